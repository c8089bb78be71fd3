// Building and saving a group document: 100 movements of about 40 elements each, the size of
// the documents the conversion saves once per group.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>

#include "xml/doc.h"
#include "xml/node.h"

namespace {

using quelta::CDoc;
using quelta::CNode;

constexpr char16_t kNamespace[] = u"http://www.example.org/";
constexpr int kMovements = 100;

int AddText(CNode& parent, const char* name, std::u16string_view text) {
  CNode::AppendChildText(parent, kNamespace, name, text);
  return 1;
}

int AddNode(CNode& parent, const char* name, CNode& child) {
  CNode::AppendChildNode(parent, kNamespace, name, child);
  return 1;
}

// The property of a movement: identification, registry data, location and address.
int AddProperty(CNode& parent) {
  int added = 0;
  CNode bi;
  CNode idbis;
  CNode idbic;
  added += AddText(idbic, "cn", u"UR");
  added += AddText(idbic, "lrc", u"1234567AB1234C");
  added += AddText(idbic, "erc", u"2");
  added += AddNode(idbis, "idbic", idbic);
  added += AddNode(bi, "idbis", idbis);
  CNode dt;
  CNode loine;
  added += AddText(loine, "cp", u"28");
  added += AddText(loine, "cm", u"079");
  added += AddNode(dt, "loine", loine);
  added += AddText(dt, "np", u"MADRID");
  added += AddText(dt, "nm", u"MADRID");
  CNode dir;
  for (const char* name : {"cv", "tv", "nv", "pnp", "plp", "km", "td"})
    added += AddText(dir, name, u"CALLE MAYOR");
  CNode lourb;
  added += AddNode(lourb, "dir", dir);
  added += AddText(lourb, "dp", u"28013");
  CNode lous;
  added += AddNode(lous, "lourb", lourb);
  CNode locs;
  added += AddNode(locs, "lous", lous);
  added += AddNode(dt, "locs", locs);
  added += AddNode(bi, "dt", dt);
  return added + AddNode(parent, "bi", bi);
}

// The movement data: kind, dates, notary and the declarant.
int AddMovementData(CNode& parent) {
  int added = 0;
  CNode mov;
  added += AddText(mov, "eoe", u"NT");
  added += AddText(mov, "tal", u"2");
  added += AddText(mov, "fac", u"2007-03-05");
  CNode fhm;
  added += AddText(fhm, "fm", u"2007-03-05");
  added += AddText(fhm, "hm", u"10:30:00");
  added += AddNode(mov, "fhm", fhm);
  CNode inr;
  CNode npn;
  CNode nota;
  added += AddText(nota, "cp", u"28");
  added += AddText(nota, "cpb", u"0079");
  added += AddText(nota, "cnt", u"123");
  added += AddNode(npn, "not", nota);
  added += AddNode(inr, "npn", npn);
  added += AddText(inr, "imp", u"1");
  added += AddNode(mov, "inr", inr);
  CNode dec;
  CNode idp;
  added += AddText(idp, "nif", u"12345678Z");
  added += AddText(idp, "nom", u"GARCIA <LOPEZ> & HIJOS");
  added += AddNode(dec, "idp", idp);
  added += AddNode(mov, "dec", dec);
  return added + AddNode(parent, "mov", mov);
}

int AddMovement(CNode& luden) {
  CNode udennr;
  CNode bicec;
  int added = AddProperty(bicec) + AddMovementData(bicec);
  added += AddNode(udennr, "bicec", bicec);
  return added + AddNode(luden, "udennr", udennr);
}

void BM_BuildGroup(benchmark::State& state) {
  CNode::SetNamespaceBinding(kNamespace, u"");
  int elements = 0;
  for (auto _ : state) {
    CNode root;
    CNode luden;
    elements = 2;
    for (int i = 0; i < kMovements; ++i)
      elements += AddMovement(luden);
    CNode::AppendChildNode(root, kNamespace, "luden", luden);
  }
  state.counters["elements_per_second"] =
      benchmark::Counter(elements, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildGroup)->Unit(benchmark::kMicrosecond);

void BM_BuildAndSaveGroup(benchmark::State& state) {
  CNode::SetNamespaceBinding(kNamespace, u"");
  // In memory where the machine offers it: the benchmark measures building and writing the
  // document, not the disk.
  const std::u16string folder = access("/dev/shm", W_OK) == 0 ? u"/dev/shm" : u"/tmp";
  const std::u16string file = folder + u"/bench_xml_" + [] {
    std::string pid = std::to_string(getpid());
    return std::u16string(pid.begin(), pid.end());
  }() + u".xml";
  int elements = 0;
  for (auto _ : state) {
    CNode root;
    CNode luden;
    elements = 2;
    for (int i = 0; i < kMovements; ++i)
      elements += AddMovement(luden);
    CNode::AppendChildNode(root, kNamespace, "luden", luden);
    CDoc doc;
    doc.SetRootElementName(kNamespace, u"tavrel");
    doc.SetSchemaLocation(u"http://www.example.org/ws/esquemas/tavrel.xsd");
    doc.SetEncoding(u"UTF-8");
    doc.Save(root, file);
  }
  unlink(std::string(file.begin(), file.end()).c_str());
  state.counters["elements"] = elements;
  state.counters["elements_per_second"] =
      benchmark::Counter(elements, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildAndSaveGroup)->Unit(benchmark::kMicrosecond);

}  // namespace
