#pragma once

// Accessor classes of the input template: one class per group and per read field, each
// wrapping one node of a parsed tree. A group class counts and fetches its children by
// template name (GetXCount, GetX); a field class is also the field's text as a schema
// string. All of them come from the tables of tavrel_texto_tables.h.

#include <span>
#include <string_view>

#include "input/record_layouts.h"
#include "input/tavrel_texto_tables.h"
#include "input/tavrel_texto_template.h"
#include "schema/schema.h"
#include "text/base_type.h"
#include "text/flex_commands.h"
#include "text/record_node.h"
#include "text/text_document.h"
#include "text/text_node.h"

namespace TAVRELTEXTO {

// What every group class does: normalise the wrapped node and look up its children.
class CGroupType : public quelta::text::CBaseType {
 public:
  virtual ~CGroupType() = default;

 protected:
  CGroupType(quelta::text::CTextNode& node, std::u16string_view identifier,
             std::u16string_view templateName);
  // Wraps a new, detached node of the group.
  CGroupType(std::u16string_view identifier, std::u16string_view templateName);

  int CountOf(std::u16string_view key) const;
  quelta::text::CTextNode& ChildOf(std::u16string_view key, int index) const;
};

// What every field class does: normalise the wrapped node and take its text as the value. The
// value borrows the text, which the document keeps while its accessors may be used.
class CFieldType : public quelta::text::CBaseType, public quelta::CSchemaString {
 protected:
  CFieldType(quelta::text::CTextNode& node, std::u16string_view identifier,
             std::u16string_view templateName);
  // A field read straight from its record's line.
  CFieldType(const quelta::text::CRecordTextNode& record, std::u16string_view templateName,
             std::u16string_view text);
};

// What every record class does besides: while the record has no field nodes, its fields are read
// straight from its line, without making a node per field; the record notes which accessor read
// each field, so that the nodes it makes later are named as wrapping would have named them.
template <RecordKind Kind>
class CRecordType : public CGroupType {
 public:
  static constexpr RecordKind kKind = Kind;

  // The record's line in the parsed text, without its line end; empty for a missing record.
  std::u16string_view RecordLine() const {
    return record_ != nullptr ? record_->GetLine() : std::u16string_view();
  }

 protected:
  CRecordType(quelta::text::CTextNode& node, std::u16string_view identifier,
              std::u16string_view templateName)
      : CGroupType(node, identifier, templateName), record_(RecordOf(node)) {}
  CRecordType(std::u16string_view identifier, std::u16string_view templateName)
      : CGroupType(identifier, templateName) {}

  int FieldCount(std::u16string_view key) const {
    return DirectRecord() != nullptr ? 1 : CountOf(key);
  }

  template <class Field>
  Field ReadField(int index) const {
    constexpr FieldPlace place = PlaceOf(Kind, Field::kTemplateName);
    const quelta::text::CRecordTextNode* record = DirectRecord();
    if (record == nullptr || !record->CanNote(place.index))
      return Field(ChildOf(Field::kTemplateName, index));
    if (index != 0)
      return Field(quelta::text::GetNullNode());
    record->NoteRead(place.index, IdentifiersOf(Kind));
    return Field(*record, StoredText(record->GetLine(), place));
  }

  // The field's text as its accessor class holds it, without making the accessor: what the
  // mapping reads of nearly every field of every record.
  template <class Field>
  quelta::CSchemaString ReadText(int index) const {
    constexpr FieldPlace place = PlaceOf(Kind, Field::kTemplateName);
    const quelta::text::CRecordTextNode* record = DirectRecord();
    if (record == nullptr || !record->CanNote(place.index) || index != 0)
      return ReadField<Field>(index);
    record->NoteRead(place.index, IdentifiersOf(Kind));
    return quelta::CSchemaString::Borrowing(StoredText(record->GetLine(), place));
  }

 private:
  // The record, when its fields can be read from its line: a record of this kind, cut by this
  // kind's command.
  static const quelta::text::CRecordTextNode* RecordOf(const quelta::text::CTextNode& node) {
    const quelta::text::CRecordTextNode* record = node.AsRecord();
    return record != nullptr && &record->GetCommand() == &GetRecordCommand(Kind) ? record : nullptr;
  }

  // The record while its field nodes are not made yet.
  const quelta::text::CRecordTextNode* DirectRecord() const {
    return record_ != nullptr && !record_->HasFieldNodes() ? record_ : nullptr;
  }

  // The text parsing stores for the field: its columns of the line, as its store command keeps
  // them.
  static std::u16string_view StoredText(std::u16string_view line, FieldPlace place) {
    std::u16string_view columns = place.column < line.size()
                                      ? line.substr(place.column, place.width)
                                      : line.substr(line.size());
    return StoreOf(place.index).Trimmed(columns);
  }

  // The store command of each field of this kind, looked up once.
  static const quelta::text::flex::CFlexCommandStore& StoreOf(std::size_t field) {
    static const std::span<const quelta::text::flex::CFlexCommandStore> stores =
        GetRecordStores(Kind);
    return stores[field];
  }

  const quelta::text::CRecordTextNode* record_ = nullptr;
};

// kWidth: the width of the field's columns, so that "blanks of this field" is read from the
// layout instead of being counted again wherever a rule needs it.
#define TAVRELTEXTO_FIELD_CLASS(identifier, name, width)                                       \
  class C##identifier##Type : public CFieldType {                                              \
   public:                                                                                     \
    static constexpr std::u16string_view kIdentifier = u"" #identifier;                        \
    static constexpr std::u16string_view kTemplateName = name;                                 \
    static constexpr int kWidth = width;                                                       \
    explicit C##identifier##Type(quelta::text::CTextNode& node)                                \
        : CFieldType(node, kIdentifier, kTemplateName) {}                                      \
    C##identifier##Type(const quelta::text::CRecordTextNode& record, std::u16string_view text) \
        : CFieldType(record, kTemplateName, text) {}                                           \
  };
#define TAVRELTEXTO_RECORD_FIELD_CLASSES(kind, identifier, name, type) \
  TAVRELTEXTO_FIELDS_##identifier(TAVRELTEXTO_FIELD_CLASS, TAVRELTEXTO_NO_ACCESSOR)

TAVRELTEXTO_RECORDS(TAVRELTEXTO_RECORD_FIELD_CLASSES)

#undef TAVRELTEXTO_RECORD_FIELD_CLASSES
#undef TAVRELTEXTO_FIELD_CLASS

// GetXCount: how many children the node has under the child's template name.
// GetX: the index-th of them (from 0) in its class; the null node past the last one.
#define TAVRELTEXTO_CHILD_ACCESSORS(identifier, ...)                                \
  int Get##identifier##Count() const {                                              \
    return CountOf(C##identifier##Type::kTemplateName);                             \
  }                                                                                 \
  C##identifier##Type Get##identifier(int index) const {                            \
    return C##identifier##Type(ChildOf(C##identifier##Type::kTemplateName, index)); \
  }

// The same for the fields of a record, read straight from its line while it can be.
// GetXText: the text of the index-th of them, as its accessor would hold it.
#define TAVRELTEXTO_FIELD_ACCESSORS(identifier, ...)             \
  int Get##identifier##Count() const {                           \
    return FieldCount(C##identifier##Type::kTemplateName);       \
  }                                                              \
  C##identifier##Type Get##identifier(int index) const {         \
    return ReadField<C##identifier##Type>(index);                \
  }                                                              \
  quelta::CSchemaString Get##identifier##Text(int index) const { \
    return ReadText<C##identifier##Type>(index);                 \
  }

// Base is the class the group class derives from; CHILDREN(ACCESSORS, ...) lists the children: a
// record's field table, or a group's children table.
#define TAVRELTEXTO_GROUP_CLASS_OF(Base, identifier, name, CHILDREN, ACCESSORS, ...) \
  class C##identifier##Type : public Base {                                          \
   public:                                                                           \
    static constexpr std::u16string_view kIdentifier = u"" #identifier;              \
    static constexpr std::u16string_view kTemplateName = name;                       \
    C##identifier##Type() : Base(kIdentifier, kTemplateName) {}                      \
    explicit C##identifier##Type(quelta::text::CTextNode& node)                      \
        : Base(node, kIdentifier, kTemplateName) {}                                  \
    CHILDREN(ACCESSORS __VA_OPT__(, ) __VA_ARGS__)                                   \
  };
#define TAVRELTEXTO_RECORD_CLASS(kind, identifier, name, type)                             \
  TAVRELTEXTO_GROUP_CLASS_OF(CRecordType<RecordKind::kind>, identifier, name,              \
                             TAVRELTEXTO_FIELDS_##identifier, TAVRELTEXTO_FIELD_ACCESSORS, \
                             TAVRELTEXTO_NO_ACCESSOR)
#define TAVRELTEXTO_GROUP_CLASS(identifier, name, CHILDREN) \
  TAVRELTEXTO_GROUP_CLASS_OF(CGroupType, identifier, name, CHILDREN, TAVRELTEXTO_CHILD_ACCESSORS)

TAVRELTEXTO_RECORDS(TAVRELTEXTO_RECORD_CLASS)
TAVRELTEXTO_SPLIT_GROUPS(TAVRELTEXTO_GROUP_CLASS)

#undef TAVRELTEXTO_RECORD_CLASS
#undef TAVRELTEXTO_GROUP_CLASS
#undef TAVRELTEXTO_GROUP_CLASS_OF
#undef TAVRELTEXTO_FIELD_ACCESSORS
#undef TAVRELTEXTO_CHILD_ACCESSORS

// A text document bound to the input template.
class TAVRELTEXTODocument : public quelta::text::flex::CTextDocument {
 public:
  TAVRELTEXTODocument();
  ~TAVRELTEXTODocument() override;

  // The root of the parsed tree; wraps the null node before a parse or after loading an
  // empty file.
  CRootType GetRootRecord() const;
};

}  // namespace TAVRELTEXTO
