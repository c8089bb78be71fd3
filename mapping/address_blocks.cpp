// The place descriptions. Four contexts describe a place with the same blocks, each from
// fields of its own: the property (P) and the declarant (D) from the movement record, a final
// holder (F) from its final-situation record, a community of goods (C) from its record. Each
// context is one table of source fields, named after the elements they feed.

#include "mapping/rule_forms.h"
#include "mapping/sections.h"

namespace trevanto::sections {
namespace {

using namespace rules;
using quelta::CSchemaString;

// The street-address code of every place: this converter never knows it.
const CSchemaString kNotApplicable(u"NOAPL");
// A kilometre point of 000,00 means the address has none.
const CSchemaString kNoKilometre(u"000,00");
// "cn" of a rustic property; any other value is an urban one.
const CSchemaString kRustic(u"RU");

template <class Record>
struct PlaceSource {
  Field<Record> cp, cm;                              // "loine": province and municipality codes
  Field<Record> np, nm, nem;                         // province, municipality and entity names
  Field<Record> tv, nv, pnp, plp, snp, slp, km, td;  // "dir": the street address
  Field<Record> bq, es, pt, pu;                      // "loint": block, stair, floor, door
};

#define MOVEMENT(X) TREVANTO_FIELD(CMOVIMIENTOType, X)
#define FINAL(X) TREVANTO_FIELD(CSITUACI_N_FINALType, X)
#define COMMUNITY(X) TREVANTO_FIELD(CCOMUNIDADES_DE_BIENESType, X)

// clang-format off
const PlaceSource<CMOVIMIENTOType> kProperty = {
    .cp = MOVEMENT(cpine), .cm = MOVEMENT(cmine),
    .np = MOVEMENT(np), .nm = MOVEMENT(nm), .nem = MOVEMENT(nem),
    .tv = MOVEMENT(tv), .nv = MOVEMENT(nv), .pnp = MOVEMENT(pnp), .plp = MOVEMENT(pl),
    .snp = MOVEMENT(snp), .slp = MOVEMENT(sl), .km = MOVEMENT(km), .td = MOVEMENT(dne),
    .bq = MOVEMENT(bq), .es = MOVEMENT(es), .pt = MOVEMENT(pl__1_), .pu = MOVEMENT(pu),
};

const PlaceSource<CMOVIMIENTOType> kDeclarant = {
    .cp = MOVEMENT(cpine__1_), .cm = MOVEMENT(cmine__1_),
    .np = MOVEMENT(np__1_), .nm = MOVEMENT(nm__1_), .nem = MOVEMENT(nem__1_),
    .tv = MOVEMENT(tvia), .nv = MOVEMENT(nv__1_), .pnp = MOVEMENT(pnp__1_), .plp = MOVEMENT(pl__2_),
    .snp = MOVEMENT(snp__1_), .slp = MOVEMENT(sl__1_), .km = MOVEMENT(km__1_),
    .td = MOVEMENT(dne__1_),
    .bq = MOVEMENT(bq__1_), .es = MOVEMENT(es__1_), .pt = MOVEMENT(pl__3_), .pu = MOVEMENT(pta),
};

const PlaceSource<CSITUACI_N_FINALType> kFinalHolder = {
    .cp = FINAL(cpine2), .cm = FINAL(cmine2),
    .np = FINAL(np2), .nm = FINAL(nm2), .nem = FINAL(nem2),
    .tv = FINAL(tv2), .nv = FINAL(nv2), .pnp = FINAL(pnp2), .plp = FINAL(pl2),
    .snp = FINAL(snp2), .slp = FINAL(sl2), .km = FINAL(km2), .td = FINAL(dne2),
    .bq = FINAL(bq2), .es = FINAL(es2), .pt = FINAL(pl__1_2), .pu = FINAL(pt),
};

const PlaceSource<CCOMUNIDADES_DE_BIENESType> kCommunity = {
    .cp = COMMUNITY(cpine3), .cm = COMMUNITY(cmine3),
    .np = COMMUNITY(np3), .nm = COMMUNITY(nmun), .nem = COMMUNITY(nem3),
    .tv = COMMUNITY(tv3), .nv = COMMUNITY(nv3), .pnp = COMMUNITY(pnp3), .plp = COMMUNITY(pl3),
    .snp = COMMUNITY(snp3), .slp = COMMUNITY(sl3), .km = COMMUNITY(km3), .td = COMMUNITY(dne3),
    .bq = COMMUNITY(bq3), .es = COMMUNITY(es3), .pt = COMMUNITY(pl__1_3), .pu = COMMUNITY(pt2),
};
// clang-format on

// The given occurrence of a field when a rule has already chosen one, else every occurrence.
template <class Parent, class Value, class Record>
void CopyChosen(Parent& parent, void (Parent::*add)(const Value&), const Record& record,
                const Field<Record>& field, const CSchemaString* chosen) {
  if (chosen != nullptr) {
    AddValue(parent, add, *chosen);
  } else {
    Copy(parent, add, record, field);
  }
}

// "loine", "np", "nm" and "nem": the first children of every place container.
template <class Container, class Record>
void AddPlaceNames(Container& container, const Record& record, const PlaceSource<Record>& source) {
  Build(container, &Container::Addloine, [&](tavrel::Cloine& loine) {
    Copy(loine, &tavrel::Cloine::Addcp, record, source.cp);
    Copy(loine, &tavrel::Cloine::Addcm, record, source.cm);
  });
  Copy(container, &Container::Addnp, record, source.np);
  Copy(container, &Container::Addnm, record, source.nm);
  CopyUnlessFiller(container, &Container::Addnem, record, source.nem, kBlanks);
}

// "dir": `notApplicableCodes` times "cv", then the street address.
template <class Container, class Record>
void AddStreetAddress(Container& container, const Record& record, const PlaceSource<Record>& source,
                      int notApplicableCodes, const CSchemaString* streetName = nullptr) {
  Build(container, &Container::Adddir, [&](auto& dir) {
    using Dir = std::remove_reference_t<decltype(dir)>;
    for (int i = 0; i < notApplicableCodes; ++i)
      AddValue(dir, &Dir::Addcv, kNotApplicable);
    Copy(dir, &Dir::Addtv, record, source.tv);
    CopyChosen(dir, &Dir::Addnv, record, source.nv, streetName);
    CopyUnlessFiller(dir, &Dir::Addpnp, record, source.pnp, kZeros);
    CopyUnlessFiller(dir, &Dir::Addplp, record, source.plp, kBlanks);
    CopyUnlessFiller(dir, &Dir::Addsnp, record, source.snp, kZeros);
    CopyUnlessFiller(dir, &Dir::Addslp, record, source.slp, kBlanks);
    ForEachOccurrence(record, source.km, [&](const CSchemaString& kilometre) {
      CSchemaString point = DecimalText(kilometre, 3, 2);
      if (!IsFiller(point, kNoKilometre))
        AddValue(dir, &Dir::Addkm, point);
    });
    CopyUnlessFiller(dir, &Dir::Addtd, record, source.td, kBlanks);
  });
}

enum class Position { kAlways, kWhenKnown };

// "loint": always, or only when some of its four fields holds more than its filler.
template <class Parent, class Record>
void AddBuildingPosition(Parent& parent, const Record& record, const PlaceSource<Record>& source,
                         Position position) {
  auto add = [&] {
    Build(parent, &Parent::Addloint, [&](tavrel::Cloint& loint) {
      CopyUnlessFiller(loint, &tavrel::Cloint::Addbq, record, source.bq, kBlanks);
      CopyUnlessFiller(loint, &tavrel::Cloint::Addes, record, source.es, kBlanks);
      CopyUnlessFiller(loint, &tavrel::Cloint::Addpt, record, source.pt, kBlanks);
      CopyUnlessFiller(loint, &tavrel::Cloint::Addpu, record, source.pu, kBlanks);
    });
  };
  if (position == Position::kAlways) {
    add();
    return;
  }
  Gate(record,
       {{source.bq, kBlanks}, {source.es, kBlanks}, {source.pt, kBlanks}, {source.pu, kBlanks}},
       add);
}

// "pos": the postal code (already chosen, or every occurrence) and the area code.
template <class Parent, class Record>
void AddPostalData(Parent& parent, const Record& record, const Field<Record>& postalCode,
                   const Field<Record>& areaCode, const CSchemaString* chosenPostalCode = nullptr) {
  Build(parent, &Parent::Addpos, [&](tavrel::Cpos& pos) {
    CopyChosen(pos, &tavrel::Cpos::Adddp, record, postalCode, chosenPostalCode);
    CopyUnlessFiller(pos, &tavrel::Cpos::Addac, record, areaCode, kZeros);
  });
}

template <class Domicile>
void FillDeclarantDomicileWith(const CMOVIMIENTOType& movement, Domicile& dfn, Position position) {
  AddPlaceNames(dfn, movement, kDeclarant);
  AddStreetAddress(dfn, movement, kDeclarant, 1);
  AddBuildingPosition(dfn, movement, kDeclarant, position);
  AddPostalData(dfn, movement, MOVEMENT(dp__1_), MOVEMENT(ac));
}

// "lourb": the urban location of the property.
template <class Parent>
void AddUrbanLocation(Parent& parent, const CMOVIMIENTOType& movement,
                      const CSchemaString* streetName = nullptr) {
  Build(parent, &Parent::Addlourb, [&](tavrel::Clourbr& lourb) {
    AddStreetAddress(lourb, movement, kProperty, 1, streetName);
    AddBuildingPosition(lourb, movement, kProperty, Position::kWhenKnown);
    CopyUnlessFiller(lourb, &tavrel::Clourbr::Adddp, movement, MOVEMENT(dp), kZeros);
  });
}

// "lorus": the rustic location of the property, polygon and parcel.
template <class Parent>
void AddRusticLocation(Parent& parent, const CMOVIMIENTOType& movement,
                       const CSchemaString* polygon = nullptr) {
  Build(parent, &Parent::Addlorus, [&](tavrel::Clorusr& lorus) {
    Build(lorus, &tavrel::Clorusr::Addcpp, [&](tavrel::Ccpp& cpp) {
      CopyChosen(cpp, &tavrel::Ccpp::Addcpo, movement, MOVEMENT(cpol), polygon);
      Copy(cpp, &tavrel::Ccpp::Addcpa, movement, MOVEMENT(cpar));
    });
    Copy(lorus, &tavrel::Clorusr::Addnpa, movement, MOVEMENT(npar));
  });
}

// An urban property, with its rustic location when it has a polygon.
void FillUrbanProperty(const CMOVIMIENTOType& movement, tavrel::ClousType& lous) {
  AddUrbanLocation(lous, movement);
  ForEachUnlessFiller(movement, MOVEMENT(cpol), kZeros, [&](const CSchemaString& polygon) {
    AddRusticLocation(lous, movement, &polygon);
  });
}

// A rustic property, with its urban location when it has a street.
void FillRusticProperty(const CMOVIMIENTOType& movement, tavrel::ClorsType& lors) {
  AddRusticLocation(lors, movement);
  ForEachUnlessFiller(movement, MOVEMENT(nv), kBlanks, [&](const CSchemaString& street) {
    AddUrbanLocation(lors, movement, &street);
  });
}

}  // namespace

void FillPropertyLocation(const CMOVIMIENTOType& movement, tavrel::CdtType& dt) {
  AddPlaceNames(dt, movement, kProperty);
  Build(dt, &tavrel::CdtType::Addlocs, [&](tavrel::Clocsr& locs) {
    ForEachOccurrence(movement, MOVEMENT(cn), [&](const CSchemaString& kind) {
      if (!quelta::Equal(kind, kRustic).ToBool()) {
        Build(locs, &tavrel::Clocsr::Addlous,
              [&](tavrel::ClousType& lous) { FillUrbanProperty(movement, lous); });
      }
    });
    ForEachOccurrence(movement, MOVEMENT(cn), [&](const CSchemaString& kind) {
      if (quelta::Equal(kind, kRustic).ToBool()) {
        Build(locs, &tavrel::Clocsr::Addlors,
              [&](tavrel::ClorsType& lors) { FillRusticProperty(movement, lors); });
      }
    });
  });
}

void FillDeclarantDomicile(const CMOVIMIENTOType& movement, tavrel::CdfnType& dfn) {
  FillDeclarantDomicileWith(movement, dfn, Position::kWhenKnown);
}

void FillDeclarantDomicile(const CMOVIMIENTOType& movement, tavrel::CdfnType2& dfn) {
  FillDeclarantDomicileWith(movement, dfn, Position::kAlways);
}

void FillHolderDomicile(const CSITUACI_N_FINALType& holder, tavrel::CdfType& df) {
  AddPlaceNames(df, holder, kFinalHolder);
  AddStreetAddress(df, holder, kFinalHolder, 1);
  AddBuildingPosition(df, holder, kFinalHolder, Position::kWhenKnown);
  ForEachUnlessFiller(holder, FINAL(dpos), kZeros, [&](const CSchemaString& postalCode) {
    AddPostalData(df, holder, FINAL(dpos), FINAL(ac2), &postalCode);
  });
}

void FillCommunityDomicile(const CCOMUNIDADES_DE_BIENESType& community, int notApplicableCodes,
                           tavrel::CdfType2& df) {
  AddPlaceNames(df, community, kCommunity);
  AddStreetAddress(df, community, kCommunity, notApplicableCodes);
  AddBuildingPosition(df, community, kCommunity, Position::kWhenKnown);
  AddPostalData(df, community, COMMUNITY(dpos2), COMMUNITY(ac3));
}

}  // namespace trevanto::sections
