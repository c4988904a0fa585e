/*
 * Converts between wide strings, read one code point per element, and UTF-8 bytes, ISO 8859-1
 * bytes or UTF-16 units. No conversion fails: a character the target cannot hold becomes "_", and
 * a byte that starts no valid UTF-8 sequence decodes to the character of that byte's value, so any
 * byte string gives a result.
 */
#include "host/text.h"

namespace host::text {
namespace {

// Byte count comes from thresholds; for U+00E9 (below 0x800), 0xE9 >> 6 = 3 gives C3 and 0xE9 &
// 0x3F = 0x29 gives A9; callers pass only Unicode scalar values.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string toUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t w : text) {
    auto c = static_cast<char32_t>(w);
    // Surrogates and values beyond U+10FFFF are replaced before encoding, since appendUtf8 would
    // otherwise write bytes for them.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'_';
    appendUtf8(out, c);
  }
  return out;
}

std::wstring fromUtf8(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());  // at most one character a byte
  size_t i = 0;
  while (i < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.push_back(static_cast<wchar_t>(b));
      ++i;
      continue;
    }
    // F0 to F7 take three continuation bytes, E0 to EF two, C2 to DF one; 80 to C1 and F8 to FF
    // take none and are invalid as leads, C0 and C1 starting only overlong two-byte forms.
    int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
    bool valid = b < 0x80 || extra > 0;
    char32_t c = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : extra == 1 ? (b & 0x1F) : b;
    // The last continuation byte sits at i + extra and must exist; a sequence cut off at the end
    // is invalid.
    if (extra > 0 && i + extra < bytes.size()) {
      for (int k = 1; k <= extra; ++k) {
        auto n = static_cast<unsigned char>(bytes[i + k]);
        // Each continuation byte must have the form 10xxxxxx, or the lead byte alone is kept.
        if ((n & 0xC0) != 0x80) {
          valid = false;
          break;
        }
        c = (c << 6) | (n & 0x3F);
      }
    } else if (extra > 0) {
      valid = false;
    }
    // An overlong form (E0 80 AF for "/", E0 80 80 for a null character) is no character: its
    // bytes are kept one by one, as invalid bytes are.
    const char32_t least = extra == 3 ? 0x10000 : extra == 2 ? 0x800 : 0;
    // The range check rejects leads F5 to F7 and F4 followed by 90 or more; F0 9F 98 80 gives
    // 0x1F600, at least 0x10000, so it is kept.
    if (valid && c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(static_cast<wchar_t>(c));
      i += 1 + extra;
    } else {
      // The lead byte alone is taken and i moves by one, so each following byte is examined again
      // as a possible start.
      out.push_back(static_cast<wchar_t>(b));
      i += 1;
    }
  }
  return out;
}

std::string toLatin1(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) out.push_back(c >= 0 && c <= 0xFF ? static_cast<char>(c) : '_');
  return out;
}

std::wstring fromLatin1(const std::string& bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) out.push_back(static_cast<wchar_t>(c));
  return out;
}

std::u16string toUtf16(const std::wstring& text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    auto u = static_cast<char32_t>(c);
    // For U+1F600, 0x1F600 - 0x10000 = 0xF600; 0xF600 >> 10 = 0x3D gives D83D and 0xF600 & 0x3FF =
    // 0x200 gives DE00.
    if (u >= 0x10000 && u <= 0x10FFFF) {
      u -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (u >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (u & 0x3FF)));
    } else {
      // Values below U+10000, lone surrogates included, pass through unchanged.
      out.push_back(static_cast<char16_t>(u > 0x10FFFF ? u'_' : u));
    }
  }
  return out;
}

std::wstring fromUtf16(const std::u16string& units) {
  std::wstring out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    // A high unit joins only when a low unit follows: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    out.push_back(static_cast<wchar_t>(c));
  }
  return out;
}

}  // namespace host::text
