#include "mapping/rule_forms.h"

namespace trevanto::rules {

bool IsFiller(const quelta::CSchemaType& text, const quelta::CSchemaString& filler) {
  return quelta::Equal(text, filler).ToBool();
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
