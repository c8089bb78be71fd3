// The movement data "mov": kind, dates, the notarial document with its value, and the
// declarant. Its two classes, under "bicec" and under "bij", differ only in the guards of the
// signing date and time, in how the declarant is chosen, and in the declarant's position in
// the building.

#include "mapping/rule_forms.h"
#include "mapping/sections.h"

namespace trevanto::sections {
namespace {

using namespace rules;
using quelta::CSchemaString;

#define MOVEMENT(X) TREVANTO_FIELD(CMOVIMIENTOType, X)

const CSchemaString kNoDate(u"0000-00-00");
const CSchemaString kNoTime(u"00:00:00");
const CSchemaString kNoValue(u"0000000000,00");

// The declared value as a decimal with a comma: ten integer digits and two decimals.
CSchemaString ValueText(const CSchemaString& value) {
  return DecimalText(value, 10, 2);
}

void AddSigningDate(const CMOVIMIENTOType& movement, tavrel::Cfhm& fhm) {
  CopyDate(fhm, &tavrel::Cfhm::Addfm, movement, MOVEMENT(ffma), MOVEMENT(ffmm), MOVEMENT(ffmd));
}

// "fhm" under "bicec": only for a signing date, and the time only when it is not midnight.
void AddSigning(const CMOVIMIENTOType& movement, tavrel::Cmovnr& mov) {
  ForEachJoined(movement, MOVEMENT(ffma), MOVEMENT(ffmm), MOVEMENT(ffmd), DateText,
                [&](const CSchemaString& date) {
                  if (IsFiller(date, kNoDate))
                    return;
                  Build(mov, &tavrel::Cmovnr::Addfhm, [&](tavrel::Cfhm& fhm) {
                    AddSigningDate(movement, fhm);
                    ForEachJoined(movement, MOVEMENT(hfmh), MOVEMENT(hfmm), MOVEMENT(hfms),
                                  TimeText, [&](const CSchemaString& time) {
                                    if (!IsFiller(time, kNoTime))
                                      AddValue(fhm, &tavrel::Cfhm::Addhm, time);
                                  });
                  });
                });
}

// "fhm" under "bij": always, with every date and time as they stand.
void AddSigning(const CMOVIMIENTOType& movement, tavrel::Cmovnrt& mov) {
  Build(mov, &tavrel::Cmovnrt::Addfhm, [&](tavrel::Cfhm& fhm) {
    AddSigningDate(movement, fhm);
    CopyTime(fhm, &tavrel::Cfhm::Addhm, movement, MOVEMENT(hfmh), MOVEMENT(hfmm), MOVEMENT(hfms));
  });
}

// "inr": the notary and protocol of the deed, its value, kind of tax and contract code, when
// any of them is known.
template <class Mov>
void AddNotarialDocument(const CMOVIMIENTOType& movement, Mov& mov) {
  Gate(movement,
       {{MOVEMENT(cnot2), kZeros},
        {MOVEMENT(pvd), kNoValue, ValueText},
        {MOVEMENT(imp), kBlanks},
        {MOVEMENT(con), kBlanks}},
       [&] {
         Build(mov, &Mov::Addinr, [&](tavrel::Cinr& inr) {
           ForEachUnlessFiller(movement, MOVEMENT(cnot2), kZeros, [&](const CSchemaString& notary) {
             Build(inr, &tavrel::Cinr::Addnpn, [&](tavrel::Cnpn& npn) {
               Build(npn, &tavrel::Cnpn::Addnot, [&](tavrel::Cnota& office) {
                 Copy(office, &tavrel::Cnota::Addcp, movement, MOVEMENT(cp2));
                 Copy(office, &tavrel::Cnota::Addcpb, movement, MOVEMENT(cpob));
                 AddValue(office, &tavrel::Cnota::Addcnt, notary);
               });
               Build(npn, &tavrel::Cnpn::Addpn, [&](tavrel::Cpn& protocol) {
                 Copy(protocol, &tavrel::Cpn::Addaprt, movement, MOVEMENT(a_o));
                 Copy(protocol, &tavrel::Cpn::Addprt, movement, MOVEMENT(prot));
               });
             });
           });
           ForEachOccurrence(movement, MOVEMENT(pvd), [&](const CSchemaString& value) {
             CSchemaString text = ValueText(value);
             if (!IsFiller(text, kNoValue))
               AddValue(inr, &tavrel::Cinr::Addpvd, text);
           });
           CopyUnlessFiller(inr, &tavrel::Cinr::Addimp, movement, MOVEMENT(imp), kBlanks);
           CopyUnlessFiller(inr, &tavrel::Cinr::Addcgn, movement, MOVEMENT(con), kBlanks);
         });
       });
}

// "dec" under "bicec": always, with every tax number of the declarant.
void AddDeclarant(const CMOVIMIENTOType& movement, tavrel::Cmovnr& mov) {
  Build(mov, &tavrel::Cmovnr::Adddec, [&](tavrel::CdecType& dec) {
    Build(dec, &tavrel::CdecType::Addidp, [&](tavrel::Cidp& idp) {
      Copy(idp, &tavrel::Cidp::Addnif, movement, MOVEMENT(nifd));
      Copy(idp, &tavrel::Cidp::Addnom, movement, MOVEMENT(nom));
    });
    Build(dec, &tavrel::CdecType::Adddfn,
          [&](tavrel::CdfnType& dfn) { FillDeclarantDomicile(movement, dfn); });
  });
}

// "dec" under "bij": one per tax number of the declarant that is not blank.
void AddDeclarant(const CMOVIMIENTOType& movement, tavrel::Cmovnrt& mov) {
  ForEachUnlessFiller(movement, MOVEMENT(nifd), kBlanks, [&](const CSchemaString& taxNumber) {
    Build(mov, &tavrel::Cmovnrt::Adddec, [&](tavrel::CdecType2& dec) {
      Build(dec, &tavrel::CdecType2::Addidp, [&](tavrel::Cidp& idp) {
        AddValue(idp, &tavrel::Cidp::Addnif, taxNumber);
        Copy(idp, &tavrel::Cidp::Addnom, movement, MOVEMENT(nom));
      });
      Build(dec, &tavrel::CdecType2::Adddfn,
            [&](tavrel::CdfnType2& dfn) { FillDeclarantDomicile(movement, dfn); });
    });
  });
}

template <class Mov>
void FillMovementDataOf(const CMOVIMIENTOType& movement, const CSchemaString& kind, Mov& mov) {
  Copy(mov, &Mov::Addeoe, movement, MOVEMENT(tmov));
  AddValue(mov, &Mov::Addtal, kind);
  CopyDate(mov, &Mov::Addfac, movement, MOVEMENT(faa), MOVEMENT(fam), MOVEMENT(fad));
  AddSigning(movement, mov);
  AddNotarialDocument(movement, mov);
  AddDeclarant(movement, mov);
}

}  // namespace

void FillMovementData(const CMOVIMIENTOType& movement, const CSchemaString& kind,
                      tavrel::Cmovnr& mov) {
  FillMovementDataOf(movement, kind, mov);
}

void FillMovementData(const CMOVIMIENTOType& movement, const CSchemaString& kind,
                      tavrel::Cmovnrt& mov) {
  FillMovementDataOf(movement, kind, mov);
}

}  // namespace trevanto::sections
