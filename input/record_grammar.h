#pragma once

// The record grammar of the input, the one place that says which records a file holds, in
// which order, and how the driver marks them so that the template can cut a group into blocks.
//
//   file  := header(01) block* tail(90)
//   block := movement(41) final-situation(46)* joint-ownership(47)* initial-situation(49)*
//
// Each record is one line; its type is the first two characters of the line. The driver copies
// the records into the marked file, each line ended by CR LF, writing
//   - "@41#" in front of every movement,
//   - "@47#" in front of the first joint-ownership record of a run,
//   - "@49#" in front of the first initial-situation record of a run, after a line "@47#" of
//     its own when no joint-ownership record comes before it in the block,
// and then hands groups of blocks to the template (tavrel_texto_template.cpp), which reads a
// group file as: the first line the header, the last line the tail; between them a block after
// every "@41#"; in a block, the first line the movement, the lines up to "@47#" its
// final-situation records, the lines up to "\r\n@49#" its joint-ownership records, and the rest
// its initial-situation records. A 46 line thus becomes a final holder because it stands
// between its movement and the block's "@47#"; the template itself never looks at a type.

#include <cstddef>
#include <optional>
#include <string_view>

#include "input/tavrel_texto_tables.h"

namespace TAVRELTEXTO {

enum class RecordKind {
#define TAVRELTEXTO_RECORD_KIND(kind, identifier, name, type) kind,
  TAVRELTEXTO_RECORDS(TAVRELTEXTO_RECORD_KIND)
#undef TAVRELTEXTO_RECORD_KIND
};

// A short ASCII text that the driver needs as bytes and the template as UTF-16 units.
template <std::size_t N>
struct AsciiText {
  constexpr std::string_view Bytes() const { return {bytes, N}; }
  constexpr std::u16string_view Units() const { return {units, N}; }

  char bytes[N]{};
  char16_t units[N]{};
};

template <std::size_t N>
constexpr AsciiText<N> MakeAsciiText(std::string_view text) {
  AsciiText<N> ascii;
  for (std::size_t i = 0; i < N; ++i) {
    ascii.bytes[i] = text[i];
    ascii.units[i] = static_cast<char16_t>(text[i]);
  }
  return ascii;
}

template <std::size_t N, std::size_t M>
constexpr AsciiText<N + M> operator+(const AsciiText<N>& first, const AsciiText<M>& second) {
  AsciiText<N + M> joined;
  for (std::size_t i = 0; i < N + M; ++i) {
    joined.bytes[i] = i < N ? first.bytes[i] : second.bytes[i - N];
    joined.units[i] = i < N ? first.units[i] : second.units[i - N];
  }
  return joined;
}

// The type of each kind of record: the first two characters of its line.
inline constexpr std::string_view kRecordTypes[] = {
#define TAVRELTEXTO_RECORD_TYPE(kind, identifier, name, type) type,
    TAVRELTEXTO_RECORDS(TAVRELTEXTO_RECORD_TYPE)
#undef TAVRELTEXTO_RECORD_TYPE
};

constexpr std::string_view TypeOf(RecordKind kind) {
  return kRecordTypes[static_cast<std::size_t>(kind)];
}

// The kind of record a line holds, by its first two characters; none for any other type.
constexpr std::optional<RecordKind> RecordKindOf(std::string_view line) {
  for (std::size_t i = 0; i < std::size(kRecordTypes); ++i) {
    if (line.starts_with(kRecordTypes[i]))
      return static_cast<RecordKind>(i);
  }
  return std::nullopt;
}

// The marker written in front of a record of `kind`: "@", its type, "#".
constexpr AsciiText<4> MarkerOf(RecordKind kind) {
  return MakeAsciiText<1>("@") + MakeAsciiText<2>(TypeOf(kind)) + MakeAsciiText<1>("#");
}

inline constexpr AsciiText<4> kMovementMarker = MarkerOf(RecordKind::kMovimiento);
inline constexpr AsciiText<4> kJointOwnershipMarker = MarkerOf(RecordKind::kComunidadesDeBienes);
inline constexpr AsciiText<4> kInitialSituationMarker = MarkerOf(RecordKind::kSituacionesIniciales);

// How every line of the driver's files ends. The template looks for the initial-situation
// marker only at the start of a line, right after this line end.
inline constexpr AsciiText<2> kLineEnd = MakeAsciiText<2>("\r\n");
inline constexpr AsciiText<6> kInitialSituationsStart = kLineEnd + kInitialSituationMarker;

}  // namespace TAVRELTEXTO
