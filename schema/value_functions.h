#pragma once

#include "schema/schema_number.h"
#include "schema/schema_string.h"
#include "schema/schema_type.h"

// The operators of the mapping rules. Each takes its operands as values of any class and
// answers a new value; the boolean results always have a value.
namespace quelta {

// Equality across classes:
//  - a value without value equals exactly the values without value (empty or null);
//  - when either is a string, the texts are compared exactly;
//  - two numbers (booleans included) compare as doubles when either is a float, double or
//    decimal, otherwise as 64-bit integers;
//  - two calendar values compare by SameCalendarValue, in the kind of a;
//  - two binary values compare their bytes;
//  - anything else compares the texts.
// A standard-library exception inside the number, calendar or binary comparison abandons it
// for the next rule; the library's own errors propagate.
CSchemaBoolean Equal(const CSchemaType& a, const CSchemaType& b);
CSchemaBoolean NotEqual(const CSchemaType& a, const CSchemaType& b);

// ToBool of both; b is not asked when a decides the result.
CSchemaBoolean LogicalAnd(const CSchemaType& a, const CSchemaType& b);
CSchemaBoolean LogicalOr(const CSchemaType& a, const CSchemaType& b);

// The text of a followed by the text of b; empty state exactly when the result is empty.
CSchemaString Concat(const CSchemaType& a, const CSchemaType& b);

// The number of UTF-16 code units of the text of a; always has a value.
CSchemaLong StringLength(const CSchemaType& a);

// The text of a with each run of space, tab, line feed and carriage return made one space,
// without white space at the start or the end.
CSchemaString NormalizeSpace(const CSchemaType& a);

// The characters of the text of a from the 1-based position start: length of them, or all the
// rest when length is less than 1. Positions before the text count as characters that are not
// there, so (abcdef, 0, 3) gives ab. A start beyond the text, or a range that ends before it,
// gives the empty value. start and length are read as 32-bit integers.
CSchemaString Substring(const CSchemaType& a, const CSchemaType& start, const CSchemaType& length);

}  // namespace quelta
