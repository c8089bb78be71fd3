// The holders of a transfer of ownership: after it ("lsf": final holders and communities of
// goods) and before it ("lsi": initial holders). The records follow the movement record in its
// block: final holders in the block's rest, communities and initial holders in the part after
// the final holders.

#include "mapping/rule_forms.h"
#include "mapping/sections.h"

namespace trevanto::sections {
namespace {

using namespace rules;
using quelta::CSchemaString;
using TAVRELTEXTO::CSITUACIONES_INICIALESType;
using TAVRELTEXTO::CSplit_once5Type;

#define FINAL(X) TREVANTO_FIELD(CSITUACI_N_FINALType, X)
#define COMMUNITY(X) TREVANTO_FIELD(CCOMUNIDADES_DE_BIENESType, X)
#define INITIAL(X) TREVANTO_FIELD(CSITUACIONES_INICIALESType, X)

template <class Body>
void ForEachSubBlock(const CSplit_once3Type& block, Body&& body) {
  ForEachChild(block, &CSplit_once3Type::GetSplit_once4Count, &CSplit_once3Type::GetSplit_once4,
               body);
}

template <class Body>
void ForEachFinalHolder(const CSplit_once3Type& block, Body&& body) {
  ForEachSubBlock(block, [&](const CSplit_once4Type& subBlock) {
    ForEachChild(subBlock, &CSplit_once4Type::GetSITUACI_N_FINALCount,
                 &CSplit_once4Type::GetSITUACI_N_FINAL, body);
  });
}

// Runs `body` with each community of goods of one sub-block.
template <class Body>
void ForEachCommunityIn(const CSplit_once4Type& subBlock, Body&& body) {
  ForEachChild(subBlock, &CSplit_once4Type::GetSplit_once5Count, &CSplit_once4Type::GetSplit_once5,
               [&](const CSplit_once5Type& rest) {
                 ForEachChild(rest, &CSplit_once5Type::GetCOMUNIDADES_DE_BIENESCount,
                              &CSplit_once5Type::GetCOMUNIDADES_DE_BIENES, body);
               });
}

// The final holders of a sub-block without a tax number: each gives its communities one "cv".
int HoldersWithoutTaxNumber(const CSplit_once4Type& subBlock) {
  int holders = 0;
  ForEachChild(subBlock, &CSplit_once4Type::GetSITUACI_N_FINALCount,
               &CSplit_once4Type::GetSITUACI_N_FINAL, [&](const CSITUACI_N_FINALType& holder) {
                 ForEachOccurrence(holder, FINAL(nif), [&](const CSchemaString& taxNumber) {
                   if (IsFiller(taxNumber, FillerOf(FINAL(nif), kBlanks)))
                     ++holders;
                 });
               });
  return holders;
}

template <class Body>
void ForEachInitialHolder(const CSplit_once3Type& block, Body&& body) {
  ForEachSubBlock(block, [&](const CSplit_once4Type& subBlock) {
    ForEachChild(subBlock, &CSplit_once4Type::GetSplit_once5Count,
                 &CSplit_once4Type::GetSplit_once5, [&](const CSplit_once5Type& rest) {
                   ForEachChild(rest, &CSplit_once5Type::GetSITUACIONES_INICIALESCount,
                                &CSplit_once5Type::GetSITUACIONES_INICIALES, body);
                 });
  });
}

// "der": the kind of right and its percentage, three integer digits and two decimals.
template <class Holder, class Record>
void AddRight(Holder& tit, const Record& record, const Field<Record>& right,
              const Field<Record>& share) {
  Build(tit, &Holder::Addder, [&](tavrel::Cder& der) {
    Copy(der, &tavrel::Cder::Addcdr, record, right);
    ForEachOccurrence(record, share, [&](const CSchemaString& percentage) {
      AddValue(der, &tavrel::Cder::Addpct, DecimalText(percentage, 3, 2));
    });
  });
}

// "idpa": tax number, its kind, and name of a holder.
template <class Holder, class Record>
void AddIdentity(Holder& tit, const Record& record, const Field<Record>& taxNumber,
                 const Field<Record>& taxNumberKind, const Field<Record>& name) {
  Build(tit, &Holder::Addidpa, [&](auto& idpa) {
    using Identity = std::remove_reference_t<decltype(idpa)>;
    CopyUnlessFiller(idpa, &Identity::Addnif, record, taxNumber, kBlanks);
    // A kind of tax number of 0 means none is given.
    CopyUnlessFiller(idpa, &Identity::Addanif, record, taxNumberKind, kZeros);
    Copy(idpa, &Identity::Addnom, record, name);
  });
}

void FillFinalHolder(const CSITUACI_N_FINALType& holder, tavrel::CtitType& tit) {
  AddRight(tit, holder, FINAL(cder), FINAL(pct));
  Copy(tit, &tavrel::CtitType::Addord, holder, FINAL(od));
  AddIdentity(tit, holder, FINAL(nif), FINAL(anif), FINAL(nom2));
  Build(tit, &tavrel::CtitType::Adddf,
        [&](tavrel::CdfType& df) { FillHolderDomicile(holder, df); });
  // "iatit": the tax numbers of the spouse and of the holder's community, and the community's
  // name, when any of them is given.
  Gate(holder, {{FINAL(nifcy), kBlanks}, {FINAL(nifcb), kBlanks}, {FINAL(ct), kBlanks}}, [&] {
    Build(tit, &tavrel::CtitType::Addiatit, [&](tavrel::Ciatit& iatit) {
      CopyUnlessFiller(iatit, &tavrel::Ciatit::Addnifcy, holder, FINAL(nifcy), kBlanks);
      CopyUnlessFiller(iatit, &tavrel::Ciatit::Addnifcb, holder, FINAL(nifcb), kBlanks);
      CopyUnlessFiller(iatit, &tavrel::Ciatit::Addct, holder, FINAL(ct), kBlanks);
    });
  });
}

// "cbi" for a community with a tax number.
void FillCommunity(const CCOMUNIDADES_DE_BIENESType& community, const CSchemaString& taxNumber,
                   int notApplicableCodes, tavrel::CcbiType& cbi) {
  Build(cbi, &tavrel::CcbiType::Addidcbf, [&](tavrel::Cidcbf& idcbf) {
    AddValue(idcbf, &tavrel::Cidcbf::Addnifcb, taxNumber);
    Copy(idcbf, &tavrel::Cidcbf::Addnomcb, community, COMMUNITY(denom));
  });
  Build(cbi, &tavrel::CcbiType::Adddf,
        [&](tavrel::CdfType2& df) { FillCommunityDomicile(community, notApplicableCodes, df); });
}

}  // namespace

void FillFinalSituation(const CSplit_once3Type& block, tavrel::Clsfenr& lsf) {
  Build(lsf, &tavrel::Clsfenr::Addltit, [&](tavrel::CltitType& ltit) {
    ForEachFinalHolder(block, [&](const CSITUACI_N_FINALType& holder) {
      Build(ltit, &tavrel::CltitType::Addtit,
            [&](tavrel::CtitType& tit) { FillFinalHolder(holder, tit); });
    });
  });
  bool anyCommunity = false;
  ForEachSubBlock(block, [&](const CSplit_once4Type& subBlock) {
    ForEachCommunityIn(subBlock, [&](const CCOMUNIDADES_DE_BIENESType&) { anyCommunity = true; });
  });
  if (!anyCommunity)
    return;
  Build(lsf, &tavrel::Clsfenr::Addlcbi, [&](tavrel::ClcbiType& lcbi) {
    ForEachSubBlock(block, [&](const CSplit_once4Type& subBlock) {
      const int notApplicableCodes = HoldersWithoutTaxNumber(subBlock);
      ForEachCommunityIn(subBlock, [&](const CCOMUNIDADES_DE_BIENESType& community) {
        ForEachUnlessFiller(community, COMMUNITY(nif2), kBlanks,
                            [&](const CSchemaString& taxNumber) {
                              Build(lcbi, &tavrel::ClcbiType::Addcbi, [&](tavrel::CcbiType& cbi) {
                                FillCommunity(community, taxNumber, notApplicableCodes, cbi);
                              });
                            });
      });
    });
  });
}

void FillInitialSituation(const CSplit_once3Type& block, tavrel::ClsiType& lsi) {
  ForEachInitialHolder(block, [&](const CSITUACIONES_INICIALESType& holder) {
    Build(lsi, &tavrel::ClsiType::Addtit, [&](tavrel::Ctitnrsi& tit) {
      AddRight(tit, holder, INITIAL(cder2), INITIAL(pct2));
      AddIdentity(tit, holder, INITIAL(nif3), INITIAL(anif2), INITIAL(nom3));
    });
  });
}

}  // namespace trevanto::sections
