// Parsing a group file into the text tree: the step every conversion runs once per group of
// 100 movements, on a file of realistic records.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/input_generator.h"
#include "input/record_grammar.h"
#include "input/tavrel_texto.h"
#include "text/code_pages.h"

namespace {

// A group file as the driver writes it: header, blocks of a movement with two final
// situations (every fourth with a community of goods and an initial situation), tail.
std::string GroupFile(int movements) {
  using namespace input_generator;
  using TAVRELTEXTO::kLineEnd;
  auto line = [](std::string_view marker, const Record& record) {
    return std::string(marker) + record.Text() + std::string(kLineEnd.Bytes());
  };
  std::string text = line({}, Header());
  for (int m = 0; m < movements; ++m) {
    text += line(TAVRELTEXTO::kMovementMarker.Bytes(), Movement());
    text += line({}, FinalHolder({{u"pct", "05000"}}));
    text += line({}, FinalHolder({{u"pct", "05000"}, {u"od", "002"}, {u"nif", "23456789D"}}));
    if (m % 4 == 3) {
      text += line(TAVRELTEXTO::kJointOwnershipMarker.Bytes(), Community());
      text += line(TAVRELTEXTO::kInitialSituationMarker.Bytes(), InitialHolder());
    }
  }
  return text + line({}, Tail());
}

const std::string& HundredMovements() {
  static const std::string file = GroupFile(100);
  return file;
}

// Parse and release of the decoded text.
void BM_ParseGroupFile(benchmark::State& state) {
  std::u16string text =
      quelta::text::DecodeText(HundredMovements(), quelta::text::kCodePageWindows1252, 1);
  for (auto _ : state) {
    TAVRELTEXTO::TAVRELTEXTODocument document;
    benchmark::DoNotOptimize(&document.Parse(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(HundredMovements().size()));
  state.counters["file_bytes"] = static_cast<double>(HundredMovements().size());
}
BENCHMARK(BM_ParseGroupFile);

// What a conversion does per group: read the file, decode code page 1252, parse, release.
void BM_LoadGroupFile(benchmark::State& state) {
  std::string path = (std::filesystem::temp_directory_path() / "bench_parse_inmuebles").string();
  std::ofstream(path, std::ios::binary) << HundredMovements();
  for (auto _ : state) {
    TAVRELTEXTO::TAVRELTEXTODocument document;
    document.SetCodePage(quelta::text::kCodePageWindows1252);
    document.SetByteOrder(1);
    benchmark::DoNotOptimize(&document.Load(path));
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(HundredMovements().size()));
}
BENCHMARK(BM_LoadGroupFile);

}  // namespace
