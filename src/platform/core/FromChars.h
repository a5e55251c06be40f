#pragma once
// std::from_chars for every number type the game reads. Floating-point from_chars is missing from
// the web toolchain's library (libc++ 13), so floats and doubles are read here, on every target,
// with the standard's rules: no leading space or '+', decimal or exponent form, "inf" and "nan";
// result_out_of_range (value untouched) when the number does not fit.
#include <charconv>
#include <system_error>
#include <type_traits>

namespace pw {

std::from_chars_result FromCharsFloat(const char* first, const char* last, float& value);
std::from_chars_result FromCharsFloat(const char* first, const char* last, double& value);

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return FromCharsFloat(first, last, value);
    else
        return std::from_chars(first, last, value);
}

}  // namespace pw
