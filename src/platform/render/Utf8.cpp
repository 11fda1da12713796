/*
 * Decodes UTF-8 one code point at a time.
 */
#include "platform/render/Utf8.h"

namespace qv::utf8 {

// pos must be less than text.size(), since the lead byte is read unchecked.
char32_t Next(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int length = 0;
  char32_t code = 0;
  // Smallest code that needs this length; anything below it is an overlong form.
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
    minimum = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + length > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is read again as a
      // possible lead.
      ++pos;
      return kReplacement;
    }
    // C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    code = (code << 6) | (next & 0x3F);
  }
  pos += length;
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // pos is already past the sequence, so C0 80 yields one replacement for both bytes.
  if (code < minimum || code > 0x10FFFF || surrogate) return kReplacement;
  return code;
}

}  // namespace qv::utf8
