#include "mapping/rule_forms.h"

#include <map>
#include <string>
#include <utility>

namespace trevanto::rules {

bool IsFiller(const quelta::CSchemaType& text, const quelta::CSchemaString& filler) {
  return quelta::Equal(text, filler).ToBool();
}

const quelta::CSchemaString& FillerText(Filler filler, int width) {
  // Built on first use, one per filler and width; the map keeps every text where it is.
  static std::map<std::pair<Filler, int>, quelta::CSchemaString> texts;
  auto [entry, added] = texts.try_emplace({filler, width});
  if (added)
    entry->second = quelta::CSchemaString(
        std::u16string(static_cast<std::size_t>(width), filler == kBlanks ? u' ' : u'0'));
  return entry->second;
}

quelta::CSchemaString DecimalText(const quelta::CSchemaType& text, int integerDigits,
                                  int decimals) {
  const quelta::CSchemaLong one(1);
  const quelta::CSchemaLong integerLength(integerDigits);
  const quelta::CSchemaLong decimalStart(integerDigits + 1);
  const quelta::CSchemaLong decimalLength(decimals);
  const quelta::CSchemaString comma(u",");
  return quelta::Concat(quelta::Concat(quelta::Substring(text, one, integerLength), comma),
                        quelta::Substring(text, decimalStart, decimalLength));
}

namespace {

quelta::CSchemaString Join(const quelta::CSchemaType& first, const char16_t* separator,
                           const quelta::CSchemaType& second, const quelta::CSchemaType& third) {
  const quelta::CSchemaString between(separator);
  return quelta::Concat(
      quelta::Concat(quelta::Concat(quelta::Concat(first, between), second), between), third);
}

}  // namespace

quelta::CSchemaString DateText(const quelta::CSchemaType& year, const quelta::CSchemaType& month,
                               const quelta::CSchemaType& day) {
  return Join(year, u"-", month, day);
}

quelta::CSchemaString TimeText(const quelta::CSchemaType& hour, const quelta::CSchemaType& minute,
                               const quelta::CSchemaType& second) {
  return Join(hour, u":", minute, second);
}

}  // namespace trevanto::rules
