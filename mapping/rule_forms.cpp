#include "mapping/rule_forms.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace trevanto::rules {

bool IsFiller(const quelta::CSchemaString& text, const quelta::CSchemaString& filler) {
  return text.GetValue() == filler.GetValue();
}

namespace {

// Fillers exist for fields up to this width (the widest field is 60 characters).
constexpr std::size_t kWidestFiller = 128;

using FillerTexts = std::array<quelta::CSchemaString, kWidestFiller + 1>;

FillerTexts MakeFillerTexts(char16_t unit) {
  FillerTexts texts;
  for (std::size_t width = 0; width < texts.size(); ++width)
    texts[width] = quelta::CSchemaString(std::u16string(width, unit));
  return texts;
}

}  // namespace

const quelta::CSchemaString& FillerText(Filler filler, int width) {
  static const FillerTexts blanks = MakeFillerTexts(u' ');
  static const FillerTexts zeros = MakeFillerTexts(u'0');
  return (filler == kBlanks ? blanks : zeros).at(static_cast<std::size_t>(width));
}

namespace {

// Substring(text, start, length) for a start from 1 and a length from 1: the characters from
// position `start` on, `length` of them at most; none when the text is shorter.
std::u16string_view Cut(std::u16string_view text, std::size_t start, std::size_t length) {
  return start - 1 < text.size() ? text.substr(start - 1, length) : std::u16string_view();
}

// first, separator, second, separator, third joined as Concat joins them, in one string.
quelta::CSchemaString Join(const quelta::CSchemaString& first, char16_t separator,
                           const quelta::CSchemaString& second,
                           const quelta::CSchemaString& third) {
  std::u16string joined(first.GetValue());
  joined += separator;
  joined += second.GetValue();
  joined += separator;
  joined += third.GetValue();
  return quelta::CSchemaString(std::move(joined));
}

}  // namespace

quelta::CSchemaString DecimalText(const quelta::CSchemaString& text, int integerDigits,
                                  int decimals) {
  std::u16string_view digits = text.GetValue();
  auto integers = static_cast<std::size_t>(integerDigits);
  std::u16string decimal(Cut(digits, 1, integers));
  decimal += u',';
  decimal += Cut(digits, integers + 1, static_cast<std::size_t>(decimals));
  return quelta::CSchemaString(std::move(decimal));
}

quelta::CSchemaString DateText(const quelta::CSchemaString& year,
                               const quelta::CSchemaString& month,
                               const quelta::CSchemaString& day) {
  return Join(year, u'-', month, day);
}

quelta::CSchemaString TimeText(const quelta::CSchemaString& hour,
                               const quelta::CSchemaString& minute,
                               const quelta::CSchemaString& second) {
  return Join(hour, u':', minute, second);
}

}  // namespace trevanto::rules
