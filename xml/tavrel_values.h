#pragma once

// The simple value classes of the tavrel document and the restrictions of their schema types.
// Each class is one row of a table below. A restriction is checked only when Validate is
// called: values reach the document through their element's add operation unchanged, whatever
// they hold, so the conversion never rejects a value.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "schema/schema.h"

namespace tavrel {

// No upper bound on a length.
inline constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();
// The range of a 64-bit value without bounds of its own.
inline constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t kGreatest = std::numeric_limits<std::int64_t>::max();

namespace detail {

// A value without a value passes. Otherwise its length in UTF-16 code units must lie in
// [minLength, maxLength] and, when there are codes, its text must be one of them (exactly).
// Throws quelta::CXmlException "Validation error" on the first broken restriction.
void CheckString(const quelta::CSchemaString& value, std::size_t minLength, std::size_t maxLength,
                 std::initializer_list<std::u16string_view> codes);

// A value without a value passes; otherwise it must lie in [least, greatest]: the maximum is
// checked before the minimum.
void CheckInteger(const quelta::CSchemaInt64& value, std::int64_t least, std::int64_t greatest);

// The check of a generated base class, which a derived class runs before its own.
template <class Base>
void ValidateBase(const Base& value) {
  if constexpr (requires { value.Base::Validate(); })
    value.Base::Validate();
}

}  // namespace detail

// String value classes: class, base, least and greatest length, and for an enumeration its
// codes in the order they are tried. A derived class keeps the restrictions of its base.
#define TAVREL_STRING_VALUES(X)                                                                  \
  /* maximum length */                                                                           \
  X(Cnom, quelta::CSchemaString, 0, 60)                                                          \
  X(Cnomcb, quelta::CSchemaString, 0, 60)                                                        \
  X(Cnm, quelta::CSchemaString, 0, 40)                                                           \
  X(Cdfi, quelta::CSchemaString, 0, 39)                                                          \
  X(Cnem, quelta::CSchemaString, 0, 30)                                                          \
  X(Cnpa, quelta::CSchemaString, 0, 30)                                                          \
  X(Cneg, quelta::CSchemaString, 0, 27)                                                          \
  X(Cdne, quelta::CSchemaString, 0, 25)                                                          \
  X(Cnv, quelta::CSchemaString, 0, 25)                                                           \
  X(Cnp, quelta::CSchemaString, 0, 25)                                                           \
  X(Cnfi, quelta::CSchemaString, 0, 21)                                                          \
  X(Cct, quelta::CSchemaString, 0, 20)                                                           \
  X(Cac, quelta::CSchemaString, 0, 5)                                                            \
  X(Cdp, quelta::CSchemaString, 0, 5)                                                            \
  X(Ctv, quelta::CSchemaString, 0, 5)                                                            \
  X(Ccv, quelta::CSchemaString, 0, 5)                                                            \
  X(Ccpa, quelta::CSchemaString, 0, 5)                                                           \
  X(Cbq, quelta::CSchemaString, 0, 4)                                                            \
  X(Cpu, quelta::CSchemaString, 0, 3)                                                            \
  X(Cpt, quelta::CSchemaString, 0, 3)                                                            \
  X(Ccm, quelta::CSchemaString, 0, 3)                                                            \
  X(Ccpo, quelta::CSchemaString, 0, 3)                                                           \
  X(Ces, quelta::CSchemaString, 0, 2)                                                            \
  X(Ccd, quelta::CSchemaString, 0, 2)                                                            \
  /* exact length */                                                                             \
  X(Cnif, quelta::CSchemaString, 9, 9)                                                           \
  X(Ccgn, quelta::CSchemaString, 8, 8)                                                           \
  X(Cprt, quelta::CSchemaString, 6, 6)                                                           \
  X(Cfr, quelta::CSchemaString, 6, 6)                                                            \
  X(Csfr, quelta::CSchemaString, 6, 6)                                                           \
  X(Ccpb, quelta::CSchemaString, 4, 4)                                                           \
  X(Ccnt, quelta::CSchemaString, 3, 3)                                                           \
  X(Ccrp, quelta::CSchemaString, 3, 3)                                                           \
  X(Ccp, quelta::CSchemaString, 2, 2)                                                            \
  X(Csc, quelta::CSchemaString, 2, 2)                                                            \
  X(Ctnfr, quelta::CSchemaString, 1, 1)                                                          \
  X(Ctcons, quelta::CSchemaString, 1, 1)                                                         \
  /* length range */                                                                             \
  X(Csnp, quelta::CSchemaString, 1, 4)                                                           \
  X(Cpnp, quelta::CSchemaString, 1, 4)                                                           \
  X(Clrc, quelta::CSchemaString, 1, 20)                                                          \
  /* enumerations */                                                                             \
  X(Canif, quelta::CSchemaString, 0, kUnbounded, u"1", u"2", u"3", u"4", u"5", u"9")             \
  X(Canifsi, Canif, 0, kUnbounded, u"1", u"2", u"3", u"9")                                       \
  X(Canifsf, Canif, 0, kUnbounded, u"1", u"2", u"4", u"5", u"9")                                 \
  X(Ccdr, quelta::CSchemaString, 0, kUnbounded, u"PR", u"NP", u"US", u"CA", u"DS", u"DF")        \
  X(Cimp, quelta::CSchemaString, 0, kUnbounded, u"1", u"2", u"3")                                \
  X(Ctal, quelta::CSchemaString, 0, kUnbounded, u"1", u"2", u"3", u"4", u"5", u"6")              \
  X(Ctale, Ctal, 0, kUnbounded, u"2", u"3", u"4", u"5")                                          \
  X(Ctalt, Ctal, 0, kUnbounded, u"1", u"6")                                                      \
  X(Ceoe, quelta::CSchemaString, 0, kUnbounded, u"NT", u"RG")                                    \
  X(Cciur, quelta::CSchemaString, 0, kUnbounded, u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", \
    u"9", u"10", u"11", u"12", u"99")                                                            \
  X(Ccn, quelta::CSchemaString, 0, kUnbounded, u"UR", u"RU", u"BI")                              \
  X(Cteg, quelta::CSchemaString, 1, 1, u"A", u"C", u"E", u"N", u"R", u"G")                       \
  X(Ctegr, Cteg, 1, 1, u"R", u"N", u"G")                                                         \
  X(Ctfi, quelta::CSchemaString, 0, kUnbounded, u"NRGE", u"NRGC", u"CFIE", u"CFIS", u"CFIR",     \
    u"CCOM", u"CCAT", u"CVPE", u"CPAD", u"CDOC", u"WTCE", u"WTCS", u"WTAE", u"WTAS", u"WTEE",    \
    u"WTES", u"WTXE", u"WTXS")                                                                   \
  X(Ctfir, Ctfi, 0, kUnbounded, u"NRGE", u"NRGC")                                                \
  /* plain text */                                                                               \
  X(Cplp, quelta::CSchemaString, 0, kUnbounded)                                                  \
  X(Cslp, quelta::CSchemaString, 0, kUnbounded)                                                  \
  X(Ckm, quelta::CSchemaString, 0, kUnbounded)                                                   \
  X(Cvcat, quelta::CSchemaString, 0, kUnbounded)                                                 \
  X(Cpct, quelta::CSchemaString, 0, kUnbounded)

// 64-bit integer value classes: class, least and greatest value (inclusive).
#define TAVREL_INTEGER_VALUES(X) \
  X(Cerc, 1, 3)                  \
  X(Circ, 4, 5)                  \
  X(Csup, kLeast, kGreatest)     \
  X(Cord, kLeast, kGreatest)     \
  X(Ccubi, kLeast, kGreatest)

#define TAVREL_DEFINE_STRING_VALUE(Class, Base, MinLength, MaxLength, ...)                 \
  class Class : public Base {                                                              \
   public:                                                                                 \
    using BaseType = Base;                                                                 \
    using BaseType::BaseType;                                                              \
    static constexpr std::size_t kMinLength = MinLength;                                   \
    static constexpr std::size_t kMaxLength = MaxLength;                                   \
    static constexpr std::initializer_list<std::u16string_view> kCodes = {__VA_ARGS__};    \
                                                                                           \
    /* Throws quelta::CXmlException "Validation error" when the value breaks a restriction \
       of this class or of its base. */                                                    \
    void Validate() const {                                                                \
      detail::ValidateBase<BaseType>(*this);                                               \
      detail::CheckString(*this, kMinLength, kMaxLength, kCodes);                          \
    }                                                                                      \
  };

#define TAVREL_DEFINE_INTEGER_VALUE(Class, MinInclusive, MaxInclusive)                       \
  class Class : public quelta::CSchemaInt64 {                                                \
   public:                                                                                   \
    using BaseType = quelta::CSchemaInt64;                                                   \
    using BaseType::BaseType;                                                                \
    static constexpr std::int64_t kMinInclusive = MinInclusive;                              \
    static constexpr std::int64_t kMaxInclusive = MaxInclusive;                              \
                                                                                             \
    /* Throws quelta::CXmlException "Validation error" when the value lies out of bounds. */ \
    void Validate() const { detail::CheckInteger(*this, kMinInclusive, kMaxInclusive); }     \
  };

TAVREL_STRING_VALUES(TAVREL_DEFINE_STRING_VALUE)
TAVREL_INTEGER_VALUES(TAVREL_DEFINE_INTEGER_VALUE)

#undef TAVREL_DEFINE_STRING_VALUE
#undef TAVREL_DEFINE_INTEGER_VALUE

}  // namespace tavrel
