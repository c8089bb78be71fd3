#include <string>

#include <benchmark/benchmark.h>

#include "schema/schema.h"

namespace {

// The mapping's most frequent test: a field text against a short constant.
void BM_EqualShortStrings(benchmark::State& state) {
  const quelta::CSchemaString field(u"RU");
  const quelta::CSchemaString constant(u"RU");
  for (auto _ : state) {
    quelta::CSchemaBoolean result = quelta::Equal(field, constant);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_EqualShortStrings);

// The date rule: a joined date text parsed as a date.
void BM_ParseDate(benchmark::State& state) {
  const std::u16string text = u"2007-03-05";
  for (auto _ : state) {
    quelta::CSchemaDate date(text);
    benchmark::DoNotOptimize(date);
  }
}
BENCHMARK(BM_ParseDate);

// A value slot filled from a field text and copied, as the rules do for every field.
void BM_CopyShortString(benchmark::State& state) {
  const quelta::CSchemaString field(u"0000");
  for (auto _ : state) {
    quelta::CSchemaString copy = field;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CopyShortString);

}  // namespace
