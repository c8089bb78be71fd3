#pragma once

// The element classes of the tavrel document. Each complex element class is one row of the
// table below, which names the table of its children in document order; elements that share
// their content in several contexts share one children table with the classes that differ as
// parameters. For every child the class has an add operation, "Add" followed by the element
// name:
//   - a complex child takes the filled child node, moves its content into a new last child
//     element and leaves the node standing for that element (quelta::CNode::AppendChildNode);
//   - a simple child takes a value: a null value writes nothing, any other value a last child
//     element with the value's text, so an empty value writes an empty element.
// Children appear in the order of the calls; the tables give the order the schema asks for.

#include <string_view>

#include "xml/doc.h"
#include "xml/node.h"
#include "xml/tavrel_values.h"

namespace tavrel {

// The namespace of every element and the schema location written on the document element,
// as set when the program is built (TAVREL_NAMESPACE_URI, TAVREL_SCHEMA_LOCATION).
extern const std::u16string_view kNamespaceUri;
extern const std::u16string_view kSchemaLocation;

// Children tables. P is the owning class; NODE(P, element, class) is a complex child,
// TEXT(P, element, value class) a simple one.
#define TAVREL_TAVREL(P, NODE, TEXT) NODE(P, cab, Ccabnr) NODE(P, luden, Clunr)
#define TAVREL_CAB(P, NODE, TEXT) \
  NODE(P, ieg, CiegType) NODE(P, ifi, CifiType) NODE(P, iper, Ciper) TEXT(P, cubi, Ccubi)
#define TAVREL_IEG(P, NODE, TEXT) TEXT(P, teg, Ctegr) NODE(P, ceg, CcegType) TEXT(P, neg, Cneg)
#define TAVREL_CEG(P, NODE, TEXT) NODE(P, rp, Crp) NODE(P, not, Cnota) TEXT(P, cd, Ccd)
#define TAVREL_RP(P, NODE, TEXT) TEXT(P, cp, Ccp) TEXT(P, crp, Ccrp)
#define TAVREL_NOT(P, NODE, TEXT) TEXT(P, cp, Ccp) TEXT(P, cpb, Ccpb) TEXT(P, cnt, Ccnt)
#define TAVREL_IFI(P, NODE, TEXT)   \
  TEXT(P, ffi, quelta::CSchemaDate) \
  TEXT(P, hfi, quelta::CSchemaTime) TEXT(P, tfi, Ctfir) TEXT(P, dfi, Cdfi) TEXT(P, nfi, Cnfi)
#define TAVREL_IPER(P, NODE, TEXT) \
  TEXT(P, fip, quelta::CSchemaDate) TEXT(P, ffp, quelta::CSchemaDate)
#define TAVREL_LUDEN(P, NODE, TEXT) NODE(P, udennr, Clbicenvnr)
#define TAVREL_UDENNR(P, NODE, TEXT) NODE(P, bicec, CbicecType) NODE(P, bij, CbijType)
#define TAVREL_BICEC(P, NODE, TEXT) NODE(P, bi, Cbinr) NODE(P, mov, Cmovnr)
#define TAVREL_BIJ(P, NODE, TEXT) \
  NODE(P, bi, Cbinr) NODE(P, mov, Cmovnrt) NODE(P, lsf, Clsfenr) NODE(P, lsi, ClsiType)
#define TAVREL_BI(P, NODE, TEXT) \
  NODE(P, idbis, Cidbis) NODE(P, idad, CidadType) NODE(P, dt, CdtType) NODE(P, inrbi, Cinrbi)
#define TAVREL_IDBIS(P, NODE, TEXT) NODE(P, idbic, Cidbic) NODE(P, idbip, Cidbip)
#define TAVREL_IDBIC(P, NODE, TEXT) TEXT(P, cn, Ccn) TEXT(P, lrc, Clrc) TEXT(P, erc, Cerc)
#define TAVREL_IDBIP(P, NODE, TEXT) TEXT(P, cn, Ccn) TEXT(P, irc, Circ)
#define TAVREL_IDAD(P, NODE, TEXT) NODE(P, nfr, Cnfr)
#define TAVREL_NFR(P, NODE, TEXT) \
  NODE(P, rp, Crp) TEXT(P, sc, Csc) TEXT(P, fr, Cfr) TEXT(P, sfr, Csfr)
#define TAVREL_DT(P, NODE, TEXT) \
  NODE(P, loine, Cloine) TEXT(P, np, Cnp) TEXT(P, nm, Cnm) TEXT(P, nem, Cnem) NODE(P, locs, Clocsr)
#define TAVREL_LOINE(P, NODE, TEXT) TEXT(P, cp, Ccp) TEXT(P, cm, Ccm)
#define TAVREL_LOCS(P, NODE, TEXT) NODE(P, lous, ClousType) NODE(P, lors, ClorsType)
#define TAVREL_LOUS(P, NODE, TEXT) NODE(P, lourb, Clourbr) NODE(P, lorus, Clorusr)
#define TAVREL_LORS(P, NODE, TEXT) NODE(P, lorus, Clorusr) NODE(P, lourb, Clourbr)
#define TAVREL_LOURB(P, NODE, TEXT) NODE(P, dir, CdirType) NODE(P, loint, Cloint) TEXT(P, dp, Cdp)
// clang-format off
#define TAVREL_DIR(P, NODE, TEXT)                                                     \
  TEXT(P, cv, Ccv) TEXT(P, tv, Ctv) TEXT(P, nv, Cnv) TEXT(P, pnp, Cpnp) TEXT(P, plp, Cplp) \
  TEXT(P, snp, Csnp) TEXT(P, slp, Cslp) TEXT(P, km, Ckm) TEXT(P, td, Cdne)
// clang-format on
#define TAVREL_LOINT(P, NODE, TEXT) \
  TEXT(P, bq, Cbq) TEXT(P, es, Ces) TEXT(P, pt, Cpt) TEXT(P, pu, Cpu)
#define TAVREL_LORUS(P, NODE, TEXT) NODE(P, cpp, Ccpp) TEXT(P, npa, Cnpa)
#define TAVREL_CPP(P, NODE, TEXT) TEXT(P, cpo, Ccpo) TEXT(P, cpa, Ccpa)
#define TAVREL_INRBI(P, NODE, TEXT) \
  TEXT(P, sup, Csup) TEXT(P, ciur, Cciur) TEXT(P, tcons, Ctcons) TEXT(P, tnfr, Ctnfr)
#define TAVREL_MOV(P, NODE, TEXT, TalClass, DecClass) \
  TEXT(P, eoe, Ceoe)                                  \
  TEXT(P, tal, TalClass)                              \
  TEXT(P, fac, quelta::CSchemaDate) NODE(P, fhm, Cfhm) NODE(P, inr, Cinr) NODE(P, dec, DecClass)
#define TAVREL_FHM(P, NODE, TEXT) TEXT(P, fm, quelta::CSchemaDate) TEXT(P, hm, quelta::CSchemaTime)
#define TAVREL_INR(P, NODE, TEXT) \
  NODE(P, npn, Cnpn) TEXT(P, pvd, Cvcat) TEXT(P, imp, Cimp) TEXT(P, cgn, Ccgn)
#define TAVREL_NPN(P, NODE, TEXT) NODE(P, not, Cnota) NODE(P, pn, Cpn)
#define TAVREL_PN(P, NODE, TEXT) TEXT(P, aprt, quelta::CSchemaYear) TEXT(P, prt, Cprt)
#define TAVREL_DEC(P, NODE, TEXT, DfnClass) NODE(P, idp, Cidp) NODE(P, dfn, DfnClass)
#define TAVREL_IDP(P, NODE, TEXT) TEXT(P, nif, Cnif) TEXT(P, nom, Cnom)
#define TAVREL_DFN(P, NODE, TEXT, DirClass) \
  NODE(P, loine, Cloine)                    \
  TEXT(P, np, Cnp)                          \
  TEXT(P, nm, Cnm)                          \
  TEXT(P, nem, Cnem) NODE(P, dir, DirClass) NODE(P, loint, Cloint) NODE(P, pos, Cpos)
#define TAVREL_POS(P, NODE, TEXT) TEXT(P, dp, Cdp) TEXT(P, ac, Cac)
#define TAVREL_LSF(P, NODE, TEXT) NODE(P, ltit, CltitType) NODE(P, lcbi, ClcbiType)
#define TAVREL_LTIT(P, NODE, TEXT) NODE(P, tit, CtitType)
#define TAVREL_LSI(P, NODE, TEXT) NODE(P, tit, Ctitnrsi)
// A holder of the final situation has every child; one of the initial situation only "der"
// and "idpa". FINAL_ONLY keeps or drops the children of the final situation alone.
// clang-format off
#define TAVREL_TIT(P, NODE, TEXT, IdpaClass, FINAL_ONLY) \
  NODE(P, der, Cder)                                     \
  FINAL_ONLY(TEXT(P, ord, Cord))                         \
  NODE(P, idpa, IdpaClass)                               \
  FINAL_ONLY(NODE(P, df, CdfType))                       \
  FINAL_ONLY(NODE(P, iatit, Ciatit))
// clang-format on
#define TAVREL_DER(P, NODE, TEXT) TEXT(P, cdr, Ccdr) TEXT(P, pct, Cpct)
#define TAVREL_IDPA(P, NODE, TEXT, AnifClass) \
  TEXT(P, nif, Cnif) TEXT(P, anif, AnifClass) TEXT(P, nom, Cnom)
#define TAVREL_IATIT(P, NODE, TEXT) TEXT(P, nifcy, Cnif) TEXT(P, nifcb, Cnif) TEXT(P, ct, Cct)
#define TAVREL_LCBI(P, NODE, TEXT) NODE(P, cbi, CcbiType)
#define TAVREL_CBI(P, NODE, TEXT) NODE(P, idcbf, Cidcbf) NODE(P, df, CdfType2)
#define TAVREL_IDCBF(P, NODE, TEXT) TEXT(P, nifcb, Cnif) TEXT(P, nomcb, Cnomcb)

#define TAVREL_KEEP(...) __VA_ARGS__
#define TAVREL_DROP(...)

// Complex element classes: class, children table, and the table's parameters.
#define TAVREL_COMPLEX_CLASSES(X)                  \
  X(CtavrelType, TAVREL_TAVREL)                    \
  X(Ccabnr, TAVREL_CAB)                            \
  X(CiegType, TAVREL_IEG)                          \
  X(CcegType, TAVREL_CEG)                          \
  X(Crp, TAVREL_RP)                                \
  X(Cnota, TAVREL_NOT)                             \
  X(CifiType, TAVREL_IFI)                          \
  X(Ciper, TAVREL_IPER)                            \
  X(Clunr, TAVREL_LUDEN)                           \
  X(Clbicenvnr, TAVREL_UDENNR)                     \
  X(CbicecType, TAVREL_BICEC)                      \
  X(CbijType, TAVREL_BIJ)                          \
  X(Cbinr, TAVREL_BI)                              \
  X(Cidbis, TAVREL_IDBIS)                          \
  X(Cidbic, TAVREL_IDBIC)                          \
  X(Cidbip, TAVREL_IDBIP)                          \
  X(CidadType, TAVREL_IDAD)                        \
  X(Cnfr, TAVREL_NFR)                              \
  X(CdtType, TAVREL_DT)                            \
  X(Cloine, TAVREL_LOINE)                          \
  X(Clocsr, TAVREL_LOCS)                           \
  X(ClousType, TAVREL_LOUS)                        \
  X(ClorsType, TAVREL_LORS)                        \
  X(Clourbr, TAVREL_LOURB)                         \
  X(CdirType, TAVREL_DIR)                          \
  X(CdirType5, TAVREL_DIR)                         \
  X(CdirType6, TAVREL_DIR)                         \
  X(CdirType7, TAVREL_DIR)                         \
  X(CdirType8, TAVREL_DIR)                         \
  X(Cloint, TAVREL_LOINT)                          \
  X(Clorusr, TAVREL_LORUS)                         \
  X(Ccpp, TAVREL_CPP)                              \
  X(Cinrbi, TAVREL_INRBI)                          \
  X(Cmovnr, TAVREL_MOV, Ctale, CdecType)           \
  X(Cmovnrt, TAVREL_MOV, Ctalt, CdecType2)         \
  X(Cfhm, TAVREL_FHM)                              \
  X(Cinr, TAVREL_INR)                              \
  X(Cnpn, TAVREL_NPN)                              \
  X(Cpn, TAVREL_PN)                                \
  X(CdecType, TAVREL_DEC, CdfnType)                \
  X(CdecType2, TAVREL_DEC, CdfnType2)              \
  X(Cidp, TAVREL_IDP)                              \
  X(CdfnType, TAVREL_DFN, CdirType5)               \
  X(CdfnType2, TAVREL_DFN, CdirType6)              \
  X(CdfType, TAVREL_DFN, CdirType7)                \
  X(CdfType2, TAVREL_DFN, CdirType8)               \
  X(Cpos, TAVREL_POS)                              \
  X(Clsfenr, TAVREL_LSF)                           \
  X(CltitType, TAVREL_LTIT)                        \
  X(ClsiType, TAVREL_LSI)                          \
  X(CtitType, TAVREL_TIT, CidpaType, TAVREL_KEEP)  \
  X(Ctitnrsi, TAVREL_TIT, CidpaType2, TAVREL_DROP) \
  X(Cder, TAVREL_DER)                              \
  X(CidpaType, TAVREL_IDPA, Canifsf)               \
  X(CidpaType2, TAVREL_IDPA, Canifsi)              \
  X(Ciatit, TAVREL_IATIT)                          \
  X(ClcbiType, TAVREL_LCBI)                        \
  X(CcbiType, TAVREL_CBI)                          \
  X(Cidcbf, TAVREL_IDCBF)

#define TAVREL_FORWARD_CLASS(Class, ...) class Class;
TAVREL_COMPLEX_CLASSES(TAVREL_FORWARD_CLASS)
#undef TAVREL_FORWARD_CLASS

#define TAVREL_DECLARE_ADD_NODE(P, element, Class) void Add##element(Class& child);
#define TAVREL_DECLARE_ADD_TEXT(P, element, Class) void Add##element(const Class& value);
#define TAVREL_DECLARE_CLASS(Class, CHILDREN, ...)                                               \
  class Class : public quelta::CNode {                                                           \
   public:                                                                                       \
    CHILDREN(Class, TAVREL_DECLARE_ADD_NODE, TAVREL_DECLARE_ADD_TEXT __VA_OPT__(, ) __VA_ARGS__) \
  };
TAVREL_COMPLEX_CLASSES(TAVREL_DECLARE_CLASS)
#undef TAVREL_DECLARE_CLASS
#undef TAVREL_DECLARE_ADD_TEXT
#undef TAVREL_DECLARE_ADD_NODE

// The tavrel document: its document element declares the tavrel namespace as the default one.
class CtavrelDoc : public quelta::CDoc {
 protected:
  void DeclareNamespaces(quelta::CNode& root) override;
};

}  // namespace tavrel
