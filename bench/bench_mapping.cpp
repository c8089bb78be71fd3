// Mapping one group of 100 realistic movements into its tavrel tree: the step a conversion
// runs once per group file between parsing the file and saving the document. The timed loop
// maps the parsed group into a fresh tree and releases the tree, as the conversion does; the
// file is cut and parsed once before it, and saving is left to the XML benchmark.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/driver.h"
#include "bench/input_generator.h"
#include "mapping/mapping.h"
#include "text/code_pages.h"
#include "xml/tavrel.h"

namespace {

constexpr int kMovements = 100;

void LoadTextFile(TAVRELTEXTO::TAVRELTEXTODocument& document, const char* path) {
  document.SetCodePage(quelta::text::kCodePageWindows1252);
  document.SetByteOrder(1);
  document.Load(path);
}

// Stands in for the conversion: it loads the header file and the first group file the driver
// writes, as the conversion loads them, and converts nothing. The group is loaded where it is
// written, on the driver's thread, since a text tree belongs to the thread that makes it.
class FirstGroup : public trevanto::ConversionSteps {
 public:
  explicit FirstGroup(trevanto::CMapContext& context) : context_(context) {}

  void ConvertHeader(const std::string&) override {
    LoadTextFile(context_.GetInputDocument(), trevanto::kHeaderTextFile);
  }
  trevanto::BuiltGroup BuildGroup(std::string) override { return {}; }
  void WriteGroup(const std::string&, const trevanto::BuiltGroup&) override {
    if (!loaded_)
      LoadTextFile(group_, trevanto::kGroupTextFile);
    loaded_ = true;
  }
  void CloseOutput(const std::string&) override {}

  const TAVRELTEXTO::TAVRELTEXTODocument& Group() const { return group_; }

 private:
  trevanto::CMapContext& context_;
  TAVRELTEXTO::TAVRELTEXTODocument group_;
  bool loaded_ = false;
};

// Runs the driver on a realistic file of 100 movements in a scratch folder, since it writes
// its working files into the current folder; its progress lines are dropped.
void CutFirstGroup(FirstGroup& steps) {
  namespace fs = std::filesystem;
  const fs::path home = fs::current_path();
  const fs::path scratch =
      fs::temp_directory_path() / ("bench_mapping_" + std::to_string(getpid()));
  fs::create_directories(scratch);
  fs::current_path(scratch);
  std::ofstream("entrada.txt", std::ios::binary)
      << input_generator::InputFile(input_generator::RealisticFile(kMovements));
  std::ostringstream progress;
  std::streambuf* console = std::cout.rdbuf(progress.rdbuf());
  trevanto::RunConversion(steps, "entrada.txt", "salida.xml");
  std::cout.rdbuf(console);
  fs::current_path(home);
  fs::remove_all(scratch);
}

void BM_MapGroup(benchmark::State& state) {
  trevanto::CMapContext context;
  FirstGroup steps(context);
  CutFirstGroup(steps);
  quelta::CNode::SetNamespaceBinding(tavrel::kNamespaceUri, u"");
  for (auto _ : state) {
    tavrel::CtavrelType root;
    trevanto::MapMovements(context, steps.Group(), root);
  }
  state.counters["movements"] = kMovements;
  state.counters["movements_per_second"] =
      benchmark::Counter(kMovements, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MapGroup)->Unit(benchmark::kMicrosecond);

}  // namespace
