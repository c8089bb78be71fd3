// Building and saving a group document through the tavrel bindings: 100 movements of about 40
// elements each, the size of the documents the conversion saves once per group.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "xml/tavrel.h"

namespace {

using namespace tavrel;

// The values of one movement, made once: the benchmark measures the XML layer, not the making
// of values.
struct MovementValues {
  Ccn cn{u"UR"};
  Clrc lrc{u"1234567AB1234C"};
  Cerc erc;
  Ccp cp{u"28"};
  Ccm cm{u"079"};
  Cnp np{u"MADRID"};
  Cnm nm{u"MADRID"};
  Ccv cv{u"CL"};
  Ctv tv{u"CALLE"};
  Cnv nv{u"MAYOR DE LA VILLA"};
  Cpnp pnp{u"0012"};
  Cdne td{u"ESCALERA IZQUIERDA"};
  Cdp dp{u"28013"};
  Ceoe eoe{u"NT"};
  Ctale tal{u"2"};
  quelta::CSchemaDate date{u"2007-03-05"};
  quelta::CSchemaTime time{u"10:30:00"};
  Ccpb cpb{u"0079"};
  Ccnt cnt{u"123"};
  Cimp imp{u"1"};
  Cnif nif{u"12345678Z"};
  // nom holds <, > and &, which an XML writer must escape, so every saved movement also writes
  // escaped text.
  Cnom nom{u"GARCIA <LOPEZ> & HIJOS SOCIEDAD LIMITADA"};

  // erc is the one value set as a number through SetValue; every other member is built from a
  // text.
  MovementValues() { erc.SetValue(2); }
};

// Builds one "udennr" of about 40 elements.
void AddMovement(Clunr& luden, const MovementValues& v) {
  // Each element is built innermost first and filled before it is added to its parent. The same
  // MovementValues feed every call, so cp and date each appear twice in a movement: cp under loine
  // and nota, date as fm and fac.
  Cidbic idbic;
  idbic.Addcn(v.cn);
  idbic.Addlrc(v.lrc);
  idbic.Adderc(v.erc);
  Cidbis idbis;
  idbis.Addidbic(idbic);

  Cloine loine;
  loine.Addcp(v.cp);
  loine.Addcm(v.cm);
  CdirType dir;
  dir.Addcv(v.cv);
  dir.Addtv(v.tv);
  dir.Addnv(v.nv);
  dir.Addpnp(v.pnp);
  dir.Addtd(v.td);
  Clourbr lourb;
  lourb.Adddir(dir);
  lourb.Adddp(v.dp);
  ClousType lous;
  lous.Addlourb(lourb);
  Clocsr locs;
  locs.Addlous(lous);
  CdtType dt;
  dt.Addloine(loine);
  dt.Addnp(v.np);
  dt.Addnm(v.nm);
  dt.Addlocs(locs);
  Cbinr bi;
  bi.Addidbis(idbis);
  bi.Adddt(dt);

  Cfhm fhm;
  fhm.Addfm(v.date);
  fhm.Addhm(v.time);
  Cnota nota;
  nota.Addcp(v.cp);
  nota.Addcpb(v.cpb);
  nota.Addcnt(v.cnt);
  Cnpn npn;
  npn.Addnot(nota);
  Cinr inr;
  inr.Addnpn(npn);
  inr.Addimp(v.imp);
  Cidp idp;
  idp.Addnif(v.nif);
  idp.Addnom(v.nom);
  CdecType dec;
  dec.Addidp(idp);
  Cmovnr mov;
  mov.Addeoe(v.eoe);
  mov.Addtal(v.tal);
  mov.Addfac(v.date);
  mov.Addfhm(fhm);
  mov.Addinr(inr);
  mov.Adddec(dec);

  // bicec joins the property part (bi) and the movement part (mov), and each call appends one
  // udennr to the list.
  CbicecType bicec;
  bicec.Addbi(bi);
  bicec.Addmov(mov);
  Clbicenvnr udennr;
  udennr.Addbicec(bicec);
  luden.Addudennr(udennr);
}

constexpr int kMovements = 100;

// One luden of 100 udennr is added to root per call, so each timed iteration starts from a fresh
// root to keep the size fixed.
void BuildGroup(CtavrelType& root, const MovementValues& values) {
  Clunr luden;
  for (int i = 0; i < kMovements; ++i)
    AddMovement(luden, values);
  root.Addluden(luden);
}

// In memory where the machine offers it: the benchmark measures building and writing the
// document, not the disk.
std::string ScratchFile() {
  // The pid in the name keeps benchmarks running at the same time from sharing a file. /tmp is
  // used whenever /dev/shm is missing or not writable.
  std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return folder + "/bench_xml_" + std::to_string(getpid()) + ".xml";
}

void SaveGroup(CtavrelType& root, const std::string& file) {
  CtavrelDoc doc;
  doc.SetRootElementName(std::u16string(kNamespaceUri), u"tavrel");
  doc.SetSchemaLocation(std::u16string(kSchemaLocation));
  doc.SetEncoding(u"UTF-8");
  // The path is widened byte by byte into char16_t, which is only right for ASCII paths;
  // ScratchFile builds only those.
  doc.Save(root, std::u16string(file.begin(), file.end()));
}

// The elements of a group, counted as start tags in a saved group document.
int ElementsPerGroup(const MovementValues& values, const std::string& file) {
  CtavrelType root;
  BuildGroup(root, values);
  SaveGroup(root, file);
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int elements = 0;
  // Counts each '<' not followed by '/' or '?', which skips end tags and the XML declaration.
  // Empty-element tags count, and an escaped '<' in text is written as an entity, so it is not
  // counted. For example, "<?xml?><a><b/></a>" gives 2.
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1))
    elements += text[at + 1] != '/' && text[at + 1] != '?';
  return elements;
}

// Builds and saves one more group outside the timed loop. kIsIterationInvariantRate multiplies the
// count by the iterations and divides by the time, which turns it into elements per second.
void ReportElements(benchmark::State& state, const MovementValues& values) {
  const std::string file = ScratchFile();
  int elements = ElementsPerGroup(values, file);
  unlink(file.c_str());
  state.counters["elements"] = elements;
  state.counters["elements_per_second"] =
      benchmark::Counter(elements, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BuildGroup(benchmark::State& state) {
  // Binds the tavrel namespace to the empty prefix before any tree is made, as the mapping
  // benchmark does too.
  quelta::CNode::SetNamespaceBinding(kNamespaceUri, u"");
  MovementValues values;
  for (auto _ : state) {
    CtavrelType root;
    BuildGroup(root, values);
  }
  ReportElements(state, values);
}
BENCHMARK(BM_BuildGroup)->Unit(benchmark::kMicrosecond);

void BM_BuildAndSaveGroup(benchmark::State& state) {
  quelta::CNode::SetNamespaceBinding(kNamespaceUri, u"");
  MovementValues values;
  const std::string file = ScratchFile();
  // Every iteration overwrites the same file, which is removed once after the loop.
  for (auto _ : state) {
    CtavrelType root;
    BuildGroup(root, values);
    SaveGroup(root, file);
  }
  unlink(file.c_str());
  ReportElements(state, values);
}
BENCHMARK(BM_BuildAndSaveGroup)->Unit(benchmark::kMicrosecond);

}  // namespace
