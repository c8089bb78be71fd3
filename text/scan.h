#pragma once

// Fast searches over UTF-16 text for the splitters, which look at every character of a
// parsed file. Eight units at a time where the processor allows it.

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quelta::text::scan {

// A line of text ends at LF or at CR (a CR LF pair is one line end; the splitters pair them).
constexpr bool IsLineEnd(char16_t unit) {
  return unit == u'\n' || unit == u'\r';
}

// The first CR or LF in [from, end), or `end`.
inline const char16_t* FindLineEnd(const char16_t* from, const char16_t* end) {
#if defined(__SSE2__)
  const __m128i lineFeed = _mm_set1_epi16(u'\n');
  const __m128i carriageReturn = _mm_set1_epi16(u'\r');
  for (; end - from >= 8; from += 8) {
    __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    int hits = _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi16(units, lineFeed), _mm_cmpeq_epi16(units, carriageReturn)));
    if (hits != 0)
      return from + __builtin_ctz(static_cast<unsigned>(hits)) / 2;
  }
#endif
  for (; from != end; ++from) {
    if (IsLineEnd(*from))
      return from;
  }
  return end;
}

// The first `unit` in [from, end), or `end`.
inline const char16_t* FindUnit(const char16_t* from, const char16_t* end, char16_t unit) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
  for (; end - from >= 8; from += 8) {
    __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    int hits = _mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted));
    if (hits != 0)
      return from + __builtin_ctz(static_cast<unsigned>(hits)) / 2;
  }
#endif
  for (; from != end; ++from) {
    if (*from == unit)
      return from;
  }
  return end;
}

// The end of [from, end) once every `unit` at its back is cut off; `from` when it holds nothing
// else.
inline const char16_t* TrimBack(const char16_t* from, const char16_t* end, char16_t unit) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
  for (; end - from >= 8; end -= 8) {
    __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 8));
    unsigned differing =
        ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted))) & 0xFFFFu;
    if (differing != 0)
      return end - 8 + (31 - __builtin_clz(differing)) / 2 + 1;
  }
#endif
  while (end != from && end[-1] == unit)
    --end;
  return end;
}

}  // namespace quelta::text::scan
