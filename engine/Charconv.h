#pragma once
// Numbers to and from text, and float bits, as the standard library gives them;
// a library without floating-point from_chars/to_chars or bit_cast (the browser
// build's) gets the same through plainer code here.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace eng {

template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// As std::from_chars for a float: no leading blanks or '+', no hex, the whole
// of what reads as a number.
std::from_chars_result FromChars(const char* first, const char* last, float& value);
// As std::to_chars for a float: a short text that reads back to the same bits.
std::to_chars_result ToChars(char* first, char* last, float value);

// Whole numbers: the standard's own everywhere.
template <class T>
  requires std::is_integral_v<T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  return std::from_chars(first, last, value);
}
template <class T>
  requires std::is_integral_v<T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  return std::to_chars(first, last, value);
}

}  // namespace eng
