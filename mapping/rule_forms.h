#pragma once

// The forms every mapping rule takes. A rule reads fields of one input record through its
// accessor class and adds elements to one output element through its add operations:
//   - Build: a complex element, filled by its child rules and then added to its parent;
//   - Copy / CopyUnlessFiller: one element per occurrence of a field;
//   - Gate: a group built only when some of its fields hold more than their fillers;
//   - DecimalText / DateText / TimeText: texts joined from fields, converted by the element's
//     value class when it is added (dates, times, years and integers are parsed there).
// Every field of a parsed record has exactly one occurrence, yet the rules loop over the
// occurrences as the accessors report them, so a missing record or field yields nothing.

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "mapping/record_fault.h"
#include "schema/schema.h"

namespace trevanto::rules {

// One field of the record accessor class Record: how many occurrences it has, the i-th of
// them as text, the width of its columns and its name in the record's layout.
template <class Record>
struct Field {
  int (Record::*count)() const;
  quelta::CSchemaString (*read)(const Record&, int);
  int width;
  std::u16string_view name;
};

// The field X of Record, named by its accessor identifier (for example np__1_ for "np (1)").
#define TREVANTO_FIELD(Record, X)                                               \
  ::trevanto::rules::Field<Record> {                                            \
    &Record::Get##X##Count,                                                     \
        [](const Record& record, int index) -> quelta::CSchemaString {          \
          return record.Get##X##Text(index);                                    \
        },                                                                      \
        TAVRELTEXTO::C##X##Type::kWidth, TAVRELTEXTO::C##X##Type::kTemplateName \
  }

// Runs `body` on every occurrence of `field` in `record`, in order.
template <class Record, class Body>
void ForEachOccurrence(const Record& record, const Field<Record>& field, Body&& body) {
  const int count = (record.*field.count)();
  for (int index = 0; index < count; ++index)
    body(field.read(record, index));
}

// Runs `body` on every child that `count`/`get` of an accessor report, in document order. A
// value refused while a record is read leaves with the record it was read in.
template <class Accessor, class Child, class Body>
void ForEachChild(const Accessor& accessor, int (Accessor::*count)() const,
                  Child (Accessor::*get)(int) const, Body&& body) {
  const int total = (accessor.*count)();
  for (int index = 0; index < total; ++index) {
    if constexpr (requires { Child::kKind; }) {
      const Child record = (accessor.*get)(index);
      try {
        body(record);
      } catch (RecordFault& fault) {
        fault.LeaveRecord(record.RecordLine(), Child::kKind);
        throw;
      } catch (const quelta::CQueltaException& failure) {
        RecordFault::ThrowForRecord(failure, record.RecordLine(), Child::kKind);
      }
    } else {
      body((accessor.*get)(index));
    }
  }
}

// True when `text` equals `filler` exactly, that is when the field holds no information.
bool IsFiller(const quelta::CSchemaString& text, const quelta::CSchemaString& filler);

// What a field that holds nothing is filled with: blanks or zeros over its whole width.
enum class Filler { kBlanks, kZeros };
using enum Filler;

// The text of a field of `width` columns filled with `filler`.
const quelta::CSchemaString& FillerText(Filler filler, int width);

template <class Record>
const quelta::CSchemaString& FillerOf(const Field<Record>& field, Filler filler) {
  return FillerText(filler, field.width);
}

// A leaf: the element's value class takes `source` (parsing numbers, dates and times, which
// may throw) and the parent adds the element. A text value added as a text borrows it: the
// value lives only while it is added. A refused value leaves as a RecordFault with its text.
template <class Parent, class Value>
void AddValue(Parent& parent, void (Parent::*add)(const Value&),
              const quelta::CSchemaType& source) {
  try {
    Value value;
    if constexpr (std::is_base_of_v<quelta::CSchemaString, Value>) {
      if (source.IsString())
        value.AssignBorrowing(static_cast<const quelta::CSchemaString&>(source));
      else
        value.Assign(source);
    } else {
      value.Assign(source);
    }
    (parent.*add)(value);
  } catch (const quelta::CQueltaException& failure) {
    RecordFault::ThrowForValue(failure, source);
  }
}

// A complex element: built as a local node, filled by `fill`, added to its parent.
template <class Parent, class Child, class Fill>
void Build(Parent& parent, void (Parent::*add)(Child&), Fill&& fill) {
  Child child;
  fill(child);
  (parent.*add)(child);
}

// One element per occurrence of the field, with the field's text.
template <class Parent, class Value, class Record>
void Copy(Parent& parent, void (Parent::*add)(const Value&), const Record& record,
          const Field<Record>& field) {
  ForEachOccurrence(record, field,
                    [&](const quelta::CSchemaString& text) { AddValue(parent, add, text); });
}

// Runs `body` on every occurrence of `field` whose text is not the field's filler.
template <class Record, class Body>
void ForEachUnlessFiller(const Record& record, const Field<Record>& field, Filler filler,
                         Body&& body) {
  const quelta::CSchemaString& fillerText = FillerOf(field, filler);
  ForEachOccurrence(record, field, [&](const quelta::CSchemaString& text) {
    if (!IsFiller(text, fillerText))
      body(text);
  });
}

// One element per occurrence of the field whose text is not its filler.
template <class Parent, class Value, class Record>
void CopyUnlessFiller(Parent& parent, void (Parent::*add)(const Value&), const Record& record,
                      const Field<Record>& field, Filler filler) {
  ForEachUnlessFiller(record, field, filler,
                      [&](const quelta::CSchemaString& text) { AddValue(parent, add, text); });
}

// A field that guards a gated group, with the filler its text is compared with: the field's
// own filler, or the filler of a text shaped from it (a formatted decimal).
template <class Record>
struct Guard {
  using Shape = quelta::CSchemaString (*)(const quelta::CSchemaString&);

  Guard(Field<Record> guarded, Filler own) : field(guarded), filler(FillerOf(guarded, own)) {}
  Guard(Field<Record> guarded, const quelta::CSchemaString& shapedFiller, Shape shaper)
      : field(guarded), filler(shapedFiller), shape(shaper) {}

  Field<Record> field;
  const quelta::CSchemaString& filler;
  Shape shape = nullptr;
};

namespace detail {

template <class Record, class Body>
void GateFrom(const Record& record, std::initializer_list<Guard<Record>> guards,
              const Guard<Record>* next, bool allFillers, Body& body) {
  if (next == guards.end()) {
    if (!allFillers)
      body();
    return;
  }
  ForEachOccurrence(record, next->field, [&](const quelta::CSchemaString& text) {
    bool filler =
        next->shape ? IsFiller(next->shape(text), next->filler) : IsFiller(text, next->filler);
    GateFrom(record, guards, next + 1, allFillers && filler, body);
  });
}

}  // namespace detail

// A gated group: runs `body` once per combination of occurrences of the guarding fields (in
// the order given) in which at least one field is not its filler. A guarding field without
// occurrences runs nothing.
template <class Record, class Body>
void Gate(const Record& record, std::initializer_list<Guard<Record>> guards, Body&& body) {
  detail::GateFrom(record, guards, guards.begin(), true, body);
}

// The text t as a decimal number with a comma: its first `integerDigits` characters, ",", and
// the `decimals` characters after them ("00150" gives "001,50"), as Substring and Concat give
// them.
quelta::CSchemaString DecimalText(const quelta::CSchemaString& text, int integerDigits,
                                  int decimals);

// year "-" month "-" day, and hour ":" minute ":" second, joined as the texts stand, as Concat
// joins them.
quelta::CSchemaString DateText(const quelta::CSchemaString& year,
                               const quelta::CSchemaString& month,
                               const quelta::CSchemaString& day);
quelta::CSchemaString TimeText(const quelta::CSchemaString& hour,
                               const quelta::CSchemaString& minute,
                               const quelta::CSchemaString& second);

// Runs `body` with the joined text of every combination of occurrences of three fields, the
// first varying slowest (the date and time rules).
template <class Record, class Join, class Body>
void ForEachJoined(const Record& record, const Field<Record>& first, const Field<Record>& second,
                   const Field<Record>& third, Join join, Body&& body) {
  ForEachOccurrence(record, first, [&](const quelta::CSchemaString& a) {
    ForEachOccurrence(record, second, [&](const quelta::CSchemaString& b) {
      ForEachOccurrence(record, third,
                        [&](const quelta::CSchemaString& c) { body(join(a, b, c)); });
    });
  });
}

// One element per combination of occurrences of three fields, their texts joined by `join`;
// a joined text the element refuses names the three fields.
template <class Parent, class Value, class Record, class Join>
void CopyJoined(Parent& parent, void (Parent::*add)(const Value&), const Record& record,
                const Field<Record>& first, const Field<Record>& second, const Field<Record>& third,
                Join join) {
  ForEachJoined(record, first, second, third, join, [&](const quelta::CSchemaString& joined) {
    try {
      AddValue(parent, add, joined);
    } catch (RecordFault& fault) {
      fault.NameFields({first.name, second.name, third.name});
      throw;
    }
  });
}

// One date element per combination of occurrences of the year, month and day fields, their
// texts joined as "year-month-day" and read by the element's date class.
template <class Parent, class Value, class Record>
void CopyDate(Parent& parent, void (Parent::*add)(const Value&), const Record& record,
              const Field<Record>& year, const Field<Record>& month, const Field<Record>& day) {
  CopyJoined(parent, add, record, year, month, day, DateText);
}

// One time element per combination of occurrences of the hour, minute and second fields, their
// texts joined as "hour:minute:second" and read by the element's time class.
template <class Parent, class Value, class Record>
void CopyTime(Parent& parent, void (Parent::*add)(const Value&), const Record& record,
              const Field<Record>& hour, const Field<Record>& minute, const Field<Record>& second) {
  CopyJoined(parent, add, record, hour, minute, second, TimeText);
}

}  // namespace trevanto::rules
