#pragma once

// The column layout of each record, as constant tables made from the record and field tables:
// the template cuts records with them, and the accessors read a field straight from a record's
// line with them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "input/record_grammar.h"
#include "input/tavrel_texto_tables.h"

namespace TAVRELTEXTO {

// One field of a record: its template name and its width.
struct FieldLayout {
  std::u16string_view name;
  std::int32_t width;
};

#define TAVRELTEXTO_PLAIN_LAYOUT(name, width) FieldLayout{name, width},
#define TAVRELTEXTO_FIELD_LAYOUT(identifier, name, width) TAVRELTEXTO_PLAIN_LAYOUT(name, width)
#define TAVRELTEXTO_RECORD_LAYOUT(kind, identifier, name, type) \
  inline constexpr FieldLayout k##identifier##Layout[] = {      \
      TAVRELTEXTO_FIELDS_##identifier(TAVRELTEXTO_FIELD_LAYOUT, TAVRELTEXTO_PLAIN_LAYOUT)};
TAVRELTEXTO_RECORDS(TAVRELTEXTO_RECORD_LAYOUT)
#undef TAVRELTEXTO_RECORD_LAYOUT
#undef TAVRELTEXTO_PLAIN_LAYOUT
#undef TAVRELTEXTO_FIELD_LAYOUT

// The accessor identifiers of each record's fields, in column order.
#define TAVRELTEXTO_FIELD_IDENTIFIER(identifier, name, width) u"" #identifier,
#define TAVRELTEXTO_PLAIN_IDENTIFIER(name, width) std::u16string_view(),
#define TAVRELTEXTO_RECORD_IDENTIFIERS(kind, identifier, name, type)    \
  inline constexpr std::u16string_view k##identifier##Identifiers[] = { \
      TAVRELTEXTO_FIELDS_##identifier(TAVRELTEXTO_FIELD_IDENTIFIER,     \
                                      TAVRELTEXTO_PLAIN_IDENTIFIER)};
TAVRELTEXTO_RECORDS(TAVRELTEXTO_RECORD_IDENTIFIERS)
#undef TAVRELTEXTO_RECORD_IDENTIFIERS
#undef TAVRELTEXTO_PLAIN_IDENTIFIER
#undef TAVRELTEXTO_FIELD_IDENTIFIER

constexpr std::span<const FieldLayout> LayoutOf(RecordKind kind) {
  switch (kind) {
#define TAVRELTEXTO_LAYOUT_CASE(kind, identifier, name, type) \
  case RecordKind::kind:                                      \
    return k##identifier##Layout;
    TAVRELTEXTO_RECORDS(TAVRELTEXTO_LAYOUT_CASE)
#undef TAVRELTEXTO_LAYOUT_CASE
  }
  return {};
}

constexpr const std::u16string_view* IdentifiersOf(RecordKind kind) {
  switch (kind) {
#define TAVRELTEXTO_IDENTIFIERS_CASE(kind, identifier, name, type) \
  case RecordKind::kind:                                           \
    return k##identifier##Identifiers;
    TAVRELTEXTO_RECORDS(TAVRELTEXTO_IDENTIFIERS_CASE)
#undef TAVRELTEXTO_IDENTIFIERS_CASE
  }
  return nullptr;
}

// Where a field lies in its record: its index among the record's fields, its first column and
// its width.
struct FieldPlace {
  std::size_t index;
  std::size_t column;
  std::size_t width;
};

constexpr FieldPlace PlaceOf(RecordKind kind, std::u16string_view name) {
  std::size_t column = 0;
  std::span<const FieldLayout> layout = LayoutOf(kind);
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (layout[i].name == name)
      return {i, column, static_cast<std::size_t>(layout[i].width)};
    column += static_cast<std::size_t>(layout[i].width);
  }
  throw "no such field";  // only ever evaluated at compile time
}

// The name of the field of `kind` whose columns hold `column`; empty past the last field.
constexpr std::u16string_view FieldAtColumn(RecordKind kind, std::size_t column) {
  std::size_t start = 0;
  for (const FieldLayout& field : LayoutOf(kind)) {
    start += static_cast<std::size_t>(field.width);
    if (column < start)
      return field.name;
  }
  return {};
}

}  // namespace TAVRELTEXTO
