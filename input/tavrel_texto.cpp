// The accessor classes of the input template: their constructors, the two lookups every group
// class uses, and a compile-time check that every class is named by the naming rule. What a
// reader must know: an accessor renames the node it wraps, but lookups go by key, which keeps the
// template name, so wrapping never hides a node from later lookups.

#include "input/tavrel_texto.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "input/tavrel_texto_template.h"

namespace TAVRELTEXTO {
namespace {

using quelta::text::CTextNode;

// Every accessor leaves its mark on the node it wraps: the node takes the accessor's identifier as
// its name, so that whoever walks a tree by name sees which class stands for each node, and its
// template name as its key, which every lookup uses.
void Normalise(CTextNode& node, std::u16string_view identifier, std::u16string_view templateName,
               std::int32_t kind) {
  node.SetNameView(identifier);
  node.SetKind(kind);
  node.SetAuxFlag(0);
  node.SetAuxNumber(0);
  node.SetKeyView(templateName);
}

// ---------------------------------------------------------------------------------------
// The naming rule of the accessor classes, checked against every class name at compile
// time: the template name with each character other than an ASCII letter, digit or
// underscore replaced by "_" ("Name" in front of a leading digit), the second and later
// occurrences in template order numbered, "C" before and "Type" after.

struct Identifier {
  std::array<char, 64> text{};
  std::size_t size = 0;

  constexpr void Append(char c) { text[size++] = c; }
  constexpr void Append(std::string_view more) {
    for (char c : more)
      Append(c);
  }
  constexpr bool operator==(const Identifier&) const = default;
  constexpr bool Is(std::string_view spelled) const {
    return std::string_view(text.data(), size) == spelled;
  }
};

constexpr bool IsIdentifierUnit(char16_t unit) {
  return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
         (unit >= u'0' && unit <= u'9') || unit == u'_';
}

constexpr Identifier BaseIdentifier(std::u16string_view templateName) {
  Identifier identifier;
  if (!templateName.empty() && templateName[0] >= u'0' && templateName[0] <= u'9')
    identifier.Append("Name");
  for (char16_t unit : templateName)
    identifier.Append(IsIdentifierUnit(unit) ? static_cast<char>(unit) : '_');
  return identifier;
}

constexpr void AppendNumber(Identifier& identifier, std::size_t number) {
  char digits[20] = {};
  std::size_t count = 0;
  for (; number > 0; number /= 10)
    digits[count++] = static_cast<char>('0' + number % 10);
  while (count > 0)
    identifier.Append(digits[--count]);
}

// One entry per group and field of the template, in template order; `identifier` is the
// spelled class identifier, empty for fields without an accessor class.
struct TemplateItem {
  std::u16string_view templateName;
  std::string_view identifier;
};

// Index of the first item whose class identifier breaks the rule; the count when none does.
constexpr std::size_t FirstMisnamed(std::span<const TemplateItem> items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    Identifier expected = BaseIdentifier(items[i].templateName);
    std::size_t occurrence = 1;
    for (std::size_t j = 0; j < i; ++j)
      occurrence += BaseIdentifier(items[j].templateName) == expected ? 1 : 0;
    if (occurrence > 1)
      AppendNumber(expected, occurrence);
    if (!items[i].identifier.empty() && !expected.Is(items[i].identifier))
      return i;
  }
  return items.size();
}

#define TAVRELTEXTO_GROUP_ITEM(identifier) \
  TemplateItem{C##identifier##Type::kTemplateName, #identifier},
#define TAVRELTEXTO_FIELD_ITEM(identifier, name, width) TemplateItem{name, #identifier},
#define TAVRELTEXTO_PLAIN_ITEM(name, width) TemplateItem{name, {}},
#define TAVRELTEXTO_RECORD_ITEMS(identifier) \
  TAVRELTEXTO_GROUP_ITEM(identifier)         \
  TAVRELTEXTO_FIELDS_##identifier(TAVRELTEXTO_FIELD_ITEM, TAVRELTEXTO_PLAIN_ITEM)

// Depth first, first part before rest.
// clang-format off
constexpr TemplateItem kTemplateOrder[] = {
    TAVRELTEXTO_GROUP_ITEM(Root)
    TAVRELTEXTO_GROUP_ITEM(Split_once)
    TAVRELTEXTO_RECORD_ITEMS(CABECERA)
    TAVRELTEXTO_GROUP_ITEM(Split_once2)
    TAVRELTEXTO_GROUP_ITEM(Repeated_split)
    TAVRELTEXTO_GROUP_ITEM(Split_once3)
    TAVRELTEXTO_RECORD_ITEMS(MOVIMIENTO)
    TAVRELTEXTO_GROUP_ITEM(Split_once4)
    TAVRELTEXTO_RECORD_ITEMS(SITUACI_N_FINAL)
    TAVRELTEXTO_GROUP_ITEM(Split_once5)
    TAVRELTEXTO_RECORD_ITEMS(COMUNIDADES_DE_BIENES)
    TAVRELTEXTO_RECORD_ITEMS(SITUACIONES_INICIALES)
    TAVRELTEXTO_RECORD_ITEMS(COLA)
};
// clang-format on

#undef TAVRELTEXTO_RECORD_ITEMS
#undef TAVRELTEXTO_PLAIN_ITEM
#undef TAVRELTEXTO_FIELD_ITEM
#undef TAVRELTEXTO_GROUP_ITEM

static_assert(FirstMisnamed(kTemplateOrder) == std::size(kTemplateOrder),
              "an accessor class is not named by the naming rule");

}  // namespace

CGroupType::CGroupType(CTextNode& node, std::u16string_view identifier,
                       std::u16string_view templateName)
    : CBaseType(node) {
  Normalise(node, identifier, templateName, CTextNode::kGroupKind);
}

CGroupType::CGroupType(std::u16string_view identifier, std::u16string_view templateName)
    : CGroupType(quelta::text::CreateNamedNode(templateName, quelta::text::GetNullNode()),
                 identifier, templateName) {}

int CGroupType::CountOf(std::u16string_view key) const {
  return static_cast<int>(quelta::text::CountChildren(*node_, key));
}

CTextNode& CGroupType::ChildOf(std::u16string_view key, int index) const {
  if (index < 0)
    return quelta::text::GetNullNode();
  return quelta::text::GetChild(*node_, key, static_cast<std::size_t>(index));
}

CFieldType::CFieldType(CTextNode& node, std::u16string_view identifier,
                       std::u16string_view templateName)
    : CBaseType(node), CSchemaString(BorrowTag{}, node.GetText()) {
  Normalise(node, identifier, templateName, CTextNode::kValueKind);
}

CFieldType::CFieldType(const quelta::text::CRecordTextNode& record,
                       std::u16string_view templateName, std::u16string_view text)
    : CBaseType(record, templateName), CSchemaString(BorrowTag{}, text) {}

TAVRELTEXTODocument::TAVRELTEXTODocument() {
  SetRootCommand(GetTemplateRoot());
}

TAVRELTEXTODocument::~TAVRELTEXTODocument() = default;

CRootType TAVRELTEXTODocument::GetRootRecord() const {
  return CRootType(GetRoot());
}

}  // namespace TAVRELTEXTO
