#pragma once
#include <string_view>

namespace qv::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at pos, moving pos past it. Malformed bytes give kReplacement and move
// on by one byte, so a bad name never stalls or crashes text layout.
char32_t Next(std::string_view text, size_t& pos);

}  // namespace qv::utf8
