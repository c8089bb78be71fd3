// Realistic input records for benchmarks and end-to-end tests: every field at its columns, with
// the values a notary's office sends, taken from the input layout itself so that a change of a
// width moves the generated files with it.

#include "bench/input_generator.h"

#include <algorithm>
#include <stdexcept>

#include "schema/utf.h"

namespace input_generator {
namespace {

using Defaults = std::vector<std::pair<std::u16string_view, std::string_view>>;

// A notary's monthly file: the notary's header, a sale of a flat in Madrid with its final and
// initial holders, a community of goods, and the tail.
const Defaults kHeaderDefaults = {
    {u"teg", "N"},
    {u"cp", "28"},
    {u"1", "079"},
    {u"2", "4"},
    {u"cnot", "112"},
    {u"ngc", "NOTARIA DE LA PLAZA MAYOR"},
    {u"fgfa", "2007"},
    {u"fgfm", "03"},
    {u"fgfd", "05"},
    {u"hgfh", "09"},
    {u"hgfm", "30"},
    {u"hgfs", "00"},
    {u"tfi", "NRGE"},
    {u"dcf", "ENVIO MENSUAL DE MOVIMIENTOS DE FEBRERO"},
    {u"nfi", "N28079112200702.TXT"},
    {u"ced", "001"},
    {u"fipa", "2007"},
    {u"fipm", "02"},
    {u"fipd", "01"},
    {u"ffpa", "2007"},
    {u"ffpm", "02"},
    {u"ffpd", "28"},
};

// Set matches a name exactly and stops at the first match, so "cp", "cp (1)" and "pl (1)" each
// reach their own columns. In values such as "PE\xD1" "A", the literal is split because a hex
// escape would otherwise take the following A as one more hex digit.
const Defaults kMovementDefaults = {
    {u"claveag", "280791120070000012345"},
    {u"cn", "UR"},
    {u"rc", "9872023VH5797S0001WX"},
    {u"cpine", "28"},
    {u"np", "MADRID"},
    {u"cmine", "079"},
    {u"nm", "MADRID"},
    {u"nem", "MADRID"},
    {u"tv", "CL"},
    {u"nv", "MAYOR"},
    {u"pnp", "0012"},
    {u"snp", "0000"},
    {u"km", "00000"},
    {u"pl (1)", "02"},
    {u"pu", "B"},
    {u"dp", "28013"},
    {u"cpol", "000"},
    {u"cpar", "00000"},
    {u"tmov", "NT"},
    {u"ca", "1"},
    {u"a40", "1"},
    {u"faa", "2007"},
    {u"fam", "02"},
    {u"fad", "14"},
    {u"ffma", "2007"},
    {u"ffmm", "02"},
    {u"ffmd", "14"},
    {u"hfmh", "11"},
    {u"hfmm", "15"},
    {u"hfms", "00"},
    {u"cp (1)", "28"},
    {u"regp", "027"},
    {u"sec", "01"},
    {u"finca", "004512"},
    {u"cp", "28"},
    {u"cpob", "0794"},
    {u"cnot", "112"},
    {u"a\u00F1o", "2007"},
    {u"prot", "000357"},
    {u"pvd", "000018500000"},
    {u"sup", "0000000095"},
    {u"imp", "1"},
    {u"ciu", "01"},
    {u"tcons", "1"},
    {u"tnfr", "2"},
    {u"nifd", "12345678Z"},
    {u"nom",
     "MARTIN PE\xD1"
     "A, ELENA"},
    {u"cpine (1)", "28"},
    {u"np (1)", "MADRID"},
    {u"cmine (1)", "079"},
    {u"nm (1)", "MADRID"},
    {u"nem (1)", "MADRID"},
    {u"tvia", "AV"},
    {u"nv (1)", "DE LA ILUSTRACI\xD3N"},
    {u"pnp (1)", "0044"},
    {u"snp (1)", "0000"},
    {u"km (1)", "00000"},
    {u"pl (3)", "05"},
    {u"pta", "A"},
    {u"dp (1)", "28029"},
    {u"ac", "00000"},
};

const Defaults kFinalHolderDefaults = {
    {u"cag", "280791120070000012345"},
    {u"cn", "UR"},
    {u"rc", "9872023VH5797S0001WX"},
    {u"cder", "PR"},
    {u"pct", "10000"},
    {u"od", "001"},
    {u"nif", "12345678Z"},
    {u"nom",
     "MARTIN PE\xD1"
     "A, ELENA"},
    {u"anif", "1"},
    {u"cpine", "28"},
    {u"np", "MADRID"},
    {u"cmine", "079"},
    {u"nm", "MADRID"},
    {u"nem", "MADRID"},
    {u"tv", "AV"},
    {u"nv", "DE LA ILUSTRACI\xD3N"},
    {u"pnp", "0044"},
    {u"snp", "0000"},
    {u"km", "00000"},
    {u"pl (1)", "05"},
    {u"pt", "A"},
    {u"dpos", "28029"},
    {u"ac", "00000"},
};

const Defaults kCommunityDefaults = {
    {u"cag", "280791120070000012345"},
    {u"cn", "UR"},
    {u"rc", "9872023VH5797S0001WX"},
    {u"nif", "E87654321"},
    {u"denom", "COMUNIDAD DE BIENES HERMANOS ALCARAZ"},
    {u"cpine", "28"},
    {u"np", "MADRID"},
    {u"cmine", "079"},
    {u"nmun", "MADRID"},
    {u"nem", "MADRID"},
    {u"tv", "CL"},
    {u"nv", "SEGOVIA"},
    {u"pnp", "0003"},
    {u"snp", "0000"},
    {u"km", "00000"},
    {u"pl (1)", "01"},
    {u"dpos", "28005"},
    {u"ac", "00000"},
};

const Defaults kInitialHolderDefaults = {
    {u"cag", "280791120070000012345"},
    {u"cn", "UR"},
    {u"rc", "9872023VH5797S0001WX"},
    {u"cder", "PR"},
    {u"pct", "10000"},
    {u"nif", "50123456K"},
    {u"nom", "GIL SOTO, RAMON"},
    {u"anif", "1"},
};

// RealisticFile replaces n41 with its movement count, and HolderFile replaces n41 and n46; the
// other tail counts stay as written here.
const Defaults kTailDefaults = {
    {u"n41", "0000001"},
    {u"n46", "0000001"},
    {u"n47", "0000000"},
    {u"n49", "0000001"},
};

// The switch returns for every enumerator, so the throw is reached only by a value outside
// RecordKind, such as one made by a cast.
const Defaults& DefaultsOf(RecordKind kind) {
  switch (kind) {
    case RecordKind::kCabecera:
      return kHeaderDefaults;
    case RecordKind::kMovimiento:
      return kMovementDefaults;
    case RecordKind::kSituacionFinal:
      return kFinalHolderDefaults;
    case RecordKind::kComunidadesDeBienes:
      return kCommunityDefaults;
    case RecordKind::kSituacionesIniciales:
      return kInitialHolderDefaults;
    case RecordKind::kCola:
      return kTailDefaults;
  }
  throw std::invalid_argument("record kind");
}

// A count as the tail writes it: `width` digits, zeros in front.
std::string ZeroPadded(int value, std::size_t width) {
  // width - min(width, size) never underflows: ZeroPadded(42, 7) gives "0000042", and a value with
  // more digits than width comes back whole, with no zeros added.
  std::string digits = std::to_string(value);
  return std::string(width - std::min(width, digits.size()), '0') + digits;
}

}  // namespace

// The line starts as all blanks, as wide as the sum of the layout's field widths. The record type
// comes first, then the defaults, then the caller's changes, so a change overwrites a default for
// the same field.
Record::Record(RecordKind kind, Fields changes) : kind_(kind) {
  std::size_t width = 0;
  for (const auto& field : TAVRELTEXTO::GetRecordCommand(kind).GetFields())
    width += static_cast<std::size_t>(field.width);
  line_.assign(width, ' ');
  Set(u"tr", TAVRELTEXTO::TypeOf(kind));
  for (const auto& [name, value] : DefaultsOf(kind))
    Set(name, value);
  for (const auto& [name, value] : changes)
    Set(name, value);
}

// Walks the layout adding up widths to find the field's first column. The value is written
// left-aligned and the rest of the field blanked. For a width-5 field at column 10 and value "28",
// columns 10 to 11 get "28" and 12 to 14 get blanks. A value wider than its field, or a name
// missing from the layout, throws and leaves the line unchanged.
Record& Record::Set(std::u16string_view name, std::string_view value) {
  std::size_t column = 0;
  for (const auto& field : TAVRELTEXTO::GetRecordCommand(kind_).GetFields()) {
    std::size_t width = static_cast<std::size_t>(field.width);
    if (field.name == name) {
      if (value.size() > width)
        throw std::invalid_argument("value wider than its field");
      line_.replace(column, value.size(), value);
      line_.replace(column + value.size(), width - value.size(), width - value.size(), ' ');
      return *this;
    }
    column += width;
  }
  throw std::invalid_argument("no such field: " + quelta::ToUtf8(name));
}

Record& Record::Cut(std::size_t length) {
  // A shorter length drops the tail of the line; a longer one pads it with NUL bytes, as
  // std::string::resize does.
  line_.resize(length);
  return *this;
}

Record Header(Record::Fields changes) {
  return Record(RecordKind::kCabecera, changes);
}
Record Movement(Record::Fields changes) {
  return Record(RecordKind::kMovimiento, changes);
}
Record FinalHolder(Record::Fields changes) {
  return Record(RecordKind::kSituacionFinal, changes);
}
Record Community(Record::Fields changes) {
  return Record(RecordKind::kComunidadesDeBienes, changes);
}
Record InitialHolder(Record::Fields changes) {
  return Record(RecordKind::kSituacionesIniciales, changes);
}
Record Tail(Record::Fields changes) {
  return Record(RecordKind::kCola, changes);
}

std::string InputFile(const std::vector<Record>& records) {
  std::string file;
  // Each record ends with CR LF, the last one included.
  for (const Record& record : records)
    file += record.Text() + "\r\n";
  return file;
}

std::vector<Record> RealisticFile(int movements) {
  std::vector<Record> records = {Header()};
  for (int i = 0; i < movements; ++i) {
    // i % 4 gives the kinds 1, 1, 6, 2 for i = 0 to 3. Only kind 2 gets no holders, so three of
    // every four movements get the holder records.
    std::string kind = i % 4 == 3 ? "2" : (i % 4 == 2 ? "6" : "1");
    // Keeps the protocol at six digits: i = 5 gives "100005", and the largest remainder, 899999,
    // gives "999999".
    std::string protocol = std::to_string(100000 + i % 900000);
    records.push_back(Movement({{u"ca", kind}, {u"prot", protocol}}));
    if (kind == "2")
      continue;
    records.push_back(FinalHolder({{u"pct", "05000"}}));
    records.push_back(FinalHolder({{u"pct", "05000"},
                                   {u"od", "002"},
                                   {u"nif", "23456789D"},
                                   {u"nom", "RUIZ CALVO, JAVIER"},
                                   {u"nifcy", "12345678Z"}}));
    // The community test uses i % 3 while the kinds repeat every 4 values of i, so which kinds get
    // a community changes along the file. At i = 3 a community is due, but kind 2 has skipped it.
    if (i % 3 == 0)
      records.push_back(Community());
    records.push_back(InitialHolder());
  }
  // n41 carries the movement count in seven digits: 100 movements give "0000100".
  records.push_back(Tail({{u"n41", ZeroPadded(movements, 7)}}));
  return records;
}

std::vector<Record> HolderFile(int holders) {
  // The whole file holds a single movement, so every final holder falls in the same group however
  // large holders is.
  std::vector<Record> records = {Header(), Movement({{u"ca", "1"}})};
  for (int i = 0; i < holders; ++i)
    records.push_back(FinalHolder({{u"od", ZeroPadded(1 + i % 999, 3)}}));
  // n46 carries the holder count, for example "0250000" for 250000 holders.
  records.push_back(Tail({{u"n41", "0000001"}, {u"n46", ZeroPadded(holders, 7)}}));
  return records;
}

}  // namespace input_generator
