#include "mapping/rule_forms.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace trevanto::rules {

bool IsFiller(const quelta::CSchemaType& text, const quelta::CSchemaString& filler) {
  // Two texts are equal exactly when they are the same text: the common case needs no value
  // object of its own.
  if (text.IsString())
    return static_cast<const quelta::CSchemaString&>(text).GetValue() == filler.GetValue();
  return quelta::Equal(text, filler).ToBool();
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

// The text of a value as Concat and Substring read it: a string's own text, any other value's
// lexical form (kept in `converted`).
std::u16string_view TextOf(const quelta::CSchemaType& value, std::u16string& converted) {
  if (value.IsString())
    return static_cast<const quelta::CSchemaString&>(value).GetValue();
  converted = value.ToString();
  return converted;
}

// Substring(text, start, length) for a start from 1 and a length from 1: the characters from
// position `start` on, `length` of them at most; none when the text is shorter.
std::u16string_view Cut(std::u16string_view text, std::size_t start, std::size_t length) {
  return start - 1 < text.size() ? text.substr(start - 1, length) : std::u16string_view();
}

// first, separator, second, separator, third joined as Concat joins them, in one string.
quelta::CSchemaString Join(const quelta::CSchemaType& first, char16_t separator,
                           const quelta::CSchemaType& second, const quelta::CSchemaType& third) {
  std::u16string converted;
  std::u16string joined(TextOf(first, converted));
  joined += separator;
  joined += TextOf(second, converted);
  joined += separator;
  joined += TextOf(third, converted);
  return quelta::CSchemaString(std::move(joined));
}

}  // namespace

quelta::CSchemaString DecimalText(const quelta::CSchemaType& text, int integerDigits,
                                  int decimals) {
  std::u16string converted;
  std::u16string_view digits = TextOf(text, converted);
  auto integers = static_cast<std::size_t>(integerDigits);
  std::u16string decimal(Cut(digits, 1, integers));
  decimal += u',';
  decimal += Cut(digits, integers + 1, static_cast<std::size_t>(decimals));
  return quelta::CSchemaString(std::move(decimal));
}

quelta::CSchemaString DateText(const quelta::CSchemaType& year, const quelta::CSchemaType& month,
                               const quelta::CSchemaType& day) {
  return Join(year, u'-', month, day);
}

quelta::CSchemaString TimeText(const quelta::CSchemaType& hour, const quelta::CSchemaType& minute,
                               const quelta::CSchemaType& second) {
  return Join(hour, u':', minute, second);
}

}  // namespace trevanto::rules
