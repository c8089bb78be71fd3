// Parsing a group file into the text tree: the step every conversion runs once per group of
// 100 movements. The file is generated from the template's own field widths.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "input/tavrel_texto.h"
#include "input/tavrel_texto_template.h"
#include "text/code_pages.h"

namespace {

using TAVRELTEXTO::GetRecordCommand;
using TAVRELTEXTO::RecordKind;

// A full-width record: each field mostly filled, its last columns blank, so that storing
// it trims like real data does.
std::string RecordLine(RecordKind kind, std::string_view type, unsigned seed) {
  std::string line(type);
  bool first = true;
  for (const auto& field : GetRecordCommand(kind).GetFields()) {
    std::size_t width = static_cast<std::size_t>(field.width);
    if (first) {  // the record type
      first = false;
      continue;
    }
    std::size_t filled = width <= 2 ? width : width - width / 4;
    for (std::size_t i = 0; i < width; ++i) {
      char value = static_cast<char>(width < 6 ? '0' + (seed + i) % 10 : 'A' + (seed + i) % 26);
      line += i < filled ? value : ' ';
    }
    ++seed;
  }
  return line;
}

// A group file as the driver writes it: header, blocks of a movement with two final
// situations (every fourth with a community of goods and an initial situation), tail.
std::string GroupFile(int movements) {
  std::string text = RecordLine(RecordKind::kCabecera, "01", 0) + "\r\n";
  for (int m = 0; m < movements; ++m) {
    unsigned seed = static_cast<unsigned>(m);
    text += "@41#" + RecordLine(RecordKind::kMovimiento, "41", seed) + "\r\n";
    text += RecordLine(RecordKind::kSituacionFinal, "46", seed + 1) + "\r\n";
    text += RecordLine(RecordKind::kSituacionFinal, "46", seed + 2) + "\r\n";
    if (m % 4 == 3) {
      text += "@47#" + RecordLine(RecordKind::kComunidadesDeBienes, "47", seed) + "\r\n";
      text += "@49#" + RecordLine(RecordKind::kSituacionesIniciales, "49", seed) + "\r\n";
    }
  }
  return text + RecordLine(RecordKind::kCola, "90", 0) + "\r\n";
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
