#pragma once

// Accessor classes of the input template: one class per group and per read field, each
// wrapping one node of a parsed tree. A group class counts and fetches its children by
// template name (GetXCount, GetX); a field class is also the field's text as a schema
// string. All of them come from the tables of tavrel_texto_tables.h.

#include <string_view>

#include "input/tavrel_texto_tables.h"
#include "schema/schema.h"
#include "text/base_type.h"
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

// What every field class does: normalise the wrapped node and take its text as the value.
class CFieldType : public quelta::text::CBaseType, public quelta::CSchemaString {
 protected:
  CFieldType(quelta::text::CTextNode& node, std::u16string_view identifier,
             std::u16string_view templateName);
};

// kWidth: the width of the field's columns, so that "blanks of this field" is read from the
// layout instead of being counted again wherever a rule needs it.
#define TAVRELTEXTO_FIELD_CLASS(identifier, name, width)                \
  class C##identifier##Type : public CFieldType {                       \
   public:                                                              \
    static constexpr std::u16string_view kIdentifier = u"" #identifier; \
    static constexpr std::u16string_view kTemplateName = name;          \
    static constexpr int kWidth = width;                                \
    explicit C##identifier##Type(quelta::text::CTextNode& node)         \
        : CFieldType(node, kIdentifier, kTemplateName) {}               \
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

// CHILDREN(TAVRELTEXTO_CHILD_ACCESSORS, ...) lists the children: a record's field table, or a
// group's children table.
#define TAVRELTEXTO_GROUP_CLASS(identifier, name, CHILDREN, ...)        \
  class C##identifier##Type : public CGroupType {                       \
   public:                                                              \
    static constexpr std::u16string_view kIdentifier = u"" #identifier; \
    static constexpr std::u16string_view kTemplateName = name;          \
    C##identifier##Type() : CGroupType(kIdentifier, kTemplateName) {}   \
    explicit C##identifier##Type(quelta::text::CTextNode& node)         \
        : CGroupType(node, kIdentifier, kTemplateName) {}               \
    CHILDREN(TAVRELTEXTO_CHILD_ACCESSORS __VA_OPT__(, ) __VA_ARGS__)    \
  };
#define TAVRELTEXTO_RECORD_CLASS(kind, identifier, name, type)               \
  TAVRELTEXTO_GROUP_CLASS(identifier, name, TAVRELTEXTO_FIELDS_##identifier, \
                          TAVRELTEXTO_NO_ACCESSOR)

TAVRELTEXTO_RECORDS(TAVRELTEXTO_RECORD_CLASS)
TAVRELTEXTO_SPLIT_GROUPS(TAVRELTEXTO_GROUP_CLASS)

#undef TAVRELTEXTO_RECORD_CLASS
#undef TAVRELTEXTO_GROUP_CLASS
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
