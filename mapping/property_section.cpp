// The property "bi": its identification, its registry data, its location and its physical data,
// all from the movement record.

#include "mapping/rule_forms.h"
#include "mapping/sections.h"

namespace trevanto::sections {
namespace {

using namespace rules;
using quelta::CSchemaString;

#define MOVEMENT(X) TREVANTO_FIELD(CMOVIMIENTOType, X)

// Kinds of register ("a40") of a property identified in the cadastre.
const CSchemaString kCadastreKinds[] = {CSchemaString(u"1"), CSchemaString(u"2"),
                                        CSchemaString(u"3")};
const CSchemaString kNoText;

bool IsCadastreKind(const CSchemaString& kind) {
  return quelta::LogicalOr(quelta::LogicalOr(quelta::Equal(kind, kCadastreKinds[0]),
                                             quelta::Equal(kind, kCadastreKinds[1])),
                           quelta::Equal(kind, kCadastreKinds[2]))
      .ToBool();
}

// "idbis": "idbic" for a property of the cadastre, "idbip" for any other, each with the kind of
// register as a number.
void AddIdentification(const CMOVIMIENTOType& movement, tavrel::Cbinr& bi) {
  Build(bi, &tavrel::Cbinr::Addidbis, [&](tavrel::Cidbis& idbis) {
    ForEachOccurrence(movement, MOVEMENT(a40), [&](const CSchemaString& kind) {
      if (!IsCadastreKind(kind))
        return;
      Build(idbis, &tavrel::Cidbis::Addidbic, [&](tavrel::Cidbic& idbic) {
        Copy(idbic, &tavrel::Cidbic::Addcn, movement, MOVEMENT(cn));
        Copy(idbic, &tavrel::Cidbic::Addlrc, movement, MOVEMENT(rc));
        AddValue(idbic, &tavrel::Cidbic::Adderc, kind);
      });
    });
    ForEachOccurrence(movement, MOVEMENT(a40), [&](const CSchemaString& kind) {
      if (IsCadastreKind(kind))
        return;
      Build(idbis, &tavrel::Cidbis::Addidbip, [&](tavrel::Cidbip& idbip) {
        Copy(idbip, &tavrel::Cidbip::Addcn, movement, MOVEMENT(cn));
        AddValue(idbip, &tavrel::Cidbip::Addirc, kind);
      });
    });
  });
}

// "idad": the land registry entry, when the movement names a registry province.
void AddRegistryData(const CMOVIMIENTOType& movement, tavrel::Cbinr& bi) {
  ForEachUnlessFiller(movement, MOVEMENT(cp__1_), kZeros, [&](const CSchemaString& province) {
    Build(bi, &tavrel::Cbinr::Addidad, [&](tavrel::CidadType& idad) {
      Build(idad, &tavrel::CidadType::Addnfr, [&](tavrel::Cnfr& nfr) {
        Build(nfr, &tavrel::Cnfr::Addrp, [&](tavrel::Crp& rp) {
          AddValue(rp, &tavrel::Crp::Addcp, province);
          Copy(rp, &tavrel::Crp::Addcrp, movement, MOVEMENT(regp));
        });
        Copy(nfr, &tavrel::Cnfr::Addsc, movement, MOVEMENT(sec));
        Copy(nfr, &tavrel::Cnfr::Addfr, movement, MOVEMENT(finca));
        ForEachOccurrence(movement, MOVEMENT(sfinca), [&](const CSchemaString& subdivision) {
          if (!quelta::Equal(quelta::NormalizeSpace(subdivision), kNoText).ToBool())
            AddValue(nfr, &tavrel::Cnfr::Addsfr, subdivision);
        });
      });
    });
  });
}

// "inrbi": surface, urban use, construction and plot kinds, when any of them is known.
void AddPhysicalData(const CMOVIMIENTOType& movement, tavrel::Cbinr& bi) {
  Gate(movement,
       {{MOVEMENT(sup), kZeros},
        {MOVEMENT(ciu), kBlanks},
        {MOVEMENT(tcons), kBlanks},
        {MOVEMENT(tnfr), kBlanks}},
       [&] {
         Build(bi, &tavrel::Cbinr::Addinrbi, [&](tavrel::Cinrbi& inrbi) {
           CopyUnlessFiller(inrbi, &tavrel::Cinrbi::Addsup, movement, MOVEMENT(sup), kZeros);
           CopyUnlessFiller(inrbi, &tavrel::Cinrbi::Addciur, movement, MOVEMENT(ciu), kBlanks);
           CopyUnlessFiller(inrbi, &tavrel::Cinrbi::Addtcons, movement, MOVEMENT(tcons), kBlanks);
           CopyUnlessFiller(inrbi, &tavrel::Cinrbi::Addtnfr, movement, MOVEMENT(tnfr), kBlanks);
         });
       });
}

}  // namespace

void FillProperty(const CMOVIMIENTOType& movement, tavrel::Cbinr& bi) {
  AddIdentification(movement, bi);
  AddRegistryData(movement, bi);
  Build(bi, &tavrel::Cbinr::Adddt,
        [&](tavrel::CdtType& dt) { FillPropertyLocation(movement, dt); });
  AddPhysicalData(movement, bi);
}

}  // namespace trevanto::sections
