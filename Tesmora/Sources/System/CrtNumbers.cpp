/*
 * Turns integers into text and hands the reverse conversions to the C library. The radix
 * converters build a string first, then copy it out with its terminator; signed values pass
 * through one helper that settles sign and width, unsigned ones have their radix tested on the
 * spot. Those copies know no buffer size, so the caller provides the room: radix 2 needs up to 33
 * characters for 32 bits and 65 for 64 bits.
 */
#include "System/CrtShims.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// The digits of a magnitude in a radix of 2 to 36; the minus sign is the caller's.
std::string Digits(uint64_t inMagnitude, int inRadix) {
  std::string text;
  // The body runs before the test, so zero still gives "0". Digits come out lowest first and go in
  // at the front: 26 in radix 16 gives "a", then "1a".
  do {
    text.insert(text.begin(), kDigits[inMagnitude % static_cast<uint64_t>(inRadix)]);
    inMagnitude /= static_cast<uint64_t>(inRadix);
  } while (inMagnitude != 0);
  return text;
}

// A signed value in the radix; a minus sign only for negative values in radix 10, as the Windows library
// writes them. An unsupported radix gives the empty text.
std::string SignedText(int64_t inValue, int inRadix, int inBits) {
  if (inRadix < 2 || inRadix > 36) return std::string();
  // Negating in unsigned arithmetic keeps the lowest int64_t value defined, as its magnitude does
  // not fit the signed type.
  if (inRadix == 10 && inValue < 0) return "-" + Digits(0 - static_cast<uint64_t>(inValue), 10);
  // Other radixes show the two's complement bits: -1 at 32 bits in radix 16 is "ffffffff". 64 bits
  // are a separate case because shifting by the full width is undefined.
  const uint64_t mask = inBits == 64 ? ~0ull : ((1ull << inBits) - 1);
  return Digits(static_cast<uint64_t>(inValue) & mask, inRadix);
}

wchar_t* CopyWide(const std::string& inText, wchar_t* outBuffer) {
  if (!outBuffer) return outBuffer;
  for (size_t i = 0; i < inText.size(); ++i) outBuffer[i] = static_cast<wchar_t>(inText[i]);
  outBuffer[inText.size()] = L'\0';
  return outBuffer;
}

char* CopyNarrow(const std::string& inText, char* outBuffer) {
  if (outBuffer) std::memcpy(outBuffer, inText.c_str(), inText.size() + 1);
  return outBuffer;
}

}  // namespace

char* _itoa(int value, int width) {
  // One buffer serves every call, so a result lasts only until the next one. The width is held to
  // 29 to leave room for the terminator; a value of 7 with width 3 gives "007".
  static char buf[30];
  if (width > 29) width = 29;
  if (width < 0) width = 0;
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  return buf;
}

errno_t _itoa_s(int value, char* buffer, size_t size, int radix) {
  if (!buffer || size == 0) return 22;
  const char* format;
  switch (radix) {
    case 8:
      format = "%o";
      break;
    case 10:
      format = "%d";
      break;
    case 16:
      format = "%x";
      break;
    default:
      return 22;
  }
  // A result that does not fit returns 22 but leaves its cut, terminated beginning in the buffer.
  const int length = std::snprintf(buffer, size, format, value);
  return length >= 0 && static_cast<size_t>(length) < size ? 0 : 22;
}

wchar_t* _itow(int value, wchar_t* buffer, int radix) {
  return CopyWide(SignedText(value, radix, 32), buffer);
}

wchar_t* _ltow(LONG value, wchar_t* buffer, int radix) {
  return CopyWide(SignedText(value, radix, 32), buffer);
}

char* _ultoa(ULONG value, char* buffer, int radix) {
  // The radix is tested before the division loop, which would divide by zero at 0 and never end at
  // 1.
  return CopyNarrow(radix < 2 || radix > 36 ? std::string() : Digits(value, radix), buffer);
}

char* _ui64toa(uint64_t value, char* buffer, int radix) {
  return CopyNarrow(radix < 2 || radix > 36 ? std::string() : Digits(value, radix), buffer);
}

char* _i64toa(int64_t value, char* buffer, int radix) {
  return CopyNarrow(SignedText(value, radix, 64), buffer);
}

char* _gcvt(double value, int digits, char* buffer) { return ::gcvt(value, digits, buffer); }

int _atoi(const char* text) { return std::atoi(text); }

long _strtol(const char* text, char** end, int base) { return std::strtol(text, end, base); }

unsigned long _strtoul(const char* text, char** end, int base) { return std::strtoul(text, end, base); }

int64_t _strtoi64(const char* text, char** end, int base) { return std::strtoll(text, end, base); }

double _strtod(const char* text, char** end) { return std::strtod(text, end); }

uint32_t _byteswap_ulong(uint32_t value) { return __builtin_bswap32(value); }

int _finite(double x) { return std::isfinite(x) ? 1 : 0; }

// NaN is the one value that differs from itself.
int _isnan(double x) { return x != x; }
