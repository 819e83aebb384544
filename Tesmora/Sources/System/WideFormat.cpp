/*
 * Formats wide text from a wide format and an argument list, reading arguments by the Windows size
 * rules while leaving the layout of numbers to the host's narrow printf. The parser in vsnprintfW
 * copies ordinary characters into a bounded WideSink and collects the parts of a conversion in a
 * Spec. For numbers, NarrowConversion turns the Spec back into a narrow format, FormatNarrow runs
 * it, and the resulting bytes are widened into the sink. Characters and texts go to the sink
 * directly. The sink remembers an overflow, which stops the parsing and makes the result -1.
 */
#include "System/WideFormat.h"

#include "System/HostText.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace Halvorn {

namespace {

// Output cursor that never writes past the count.
class WideSink {
 public:
  // A null buffer gets a count of 0, so Put refuses the first character and Finish returns -1
  // without touching memory.
  WideSink(wchar_t* inBuffer, size_t inCount) : mBuffer(inBuffer), mCount(inBuffer ? inCount : 0) {}

  bool Put(wchar_t inChar) {
    // The overflow mark is never cleared, so the parser can test it once per round instead of
    // checking each Put.
    if (mWritten >= mCount) {
      mOverflow = true;
      return false;
    }
    mBuffer[mWritten++] = inChar;
    return true;
  }
  bool PutNarrowBytes(const char* inText, size_t inLength) {
    for (size_t i = 0; i < inLength; ++i) {
      // The step through unsigned char keeps bytes above 0x7F positive: 0xE9 becomes character
      // 0xE9, not a sign-extended value.
      if (!Put(static_cast<wchar_t>(static_cast<unsigned char>(inText[i])))) return false;
    }
    return true;
  }
  bool Overflowed() const { return mOverflow; }
  // The terminator needs a slot of its own. With a count of 3, "ab" is terminated and gives 2,
  // while "abc" fills the buffer without overflowing and still gives -1, unterminated.
  int Finish() {
    if (mWritten >= mCount) return -1;
    mBuffer[mWritten] = L'\0';
    return static_cast<int>(mWritten);
  }

 private:
  wchar_t* mBuffer;
  size_t mCount;
  size_t mWritten = 0;
  bool mOverflow = false;
};

enum class Size { Default, Short, Char, Long, LongLong, Pointer, LongDouble, Wide };

// A width or precision of -1 means none was given, which differs from 0: "%.0f" passes a precision
// of 0 on, while "%f" leaves the default to the host.
struct Spec {
  std::string mFlags;
  int mWidth = -1;
  int mPrecision = -1;
  bool mLeft = false;
  Size mSize = Size::Default;
};

// Characters and texts are written as they are: the formatter's callers rely on flags, width and
// precision being ignored for them (a width of 5 writes "ab" unpadded).
bool PutText(WideSink& ioSink, const wchar_t* inText, size_t inLength) {
  for (size_t i = 0; i < inLength; ++i) {
    if (!ioSink.Put(inText[i])) return false;
  }
  return true;
}

// Formats one value with the host's narrow printf, with no fixed-size scratch.
template <typename T>
std::string FormatNarrow(const std::string& inConversion, T inValue) {
  char local[128];
  // snprintf returns the full length even when it cuts the text. "%200d" gives 200, which does not
  // fit in 128 bytes with its terminator, so the value is formatted again into 201 bytes. A
  // negative result yields an empty text.
  int needed = std::snprintf(local, sizeof local, inConversion.c_str(), inValue);
  if (needed < 0) return std::string();
  if (static_cast<size_t>(needed) < sizeof local) return std::string(local, static_cast<size_t>(needed));
  std::vector<char> big(static_cast<size_t>(needed) + 1);
  std::snprintf(big.data(), big.size(), inConversion.c_str(), inValue);
  return std::string(big.data(), static_cast<size_t>(needed));
}

// Rebuilds the conversion in the order printf expects, with the host's length modifier in place of
// the Windows one. "%-08.3I64d" becomes "%0-8.3lld"; the minus moves behind the other flags, where
// it means the same.
std::string NarrowConversion(const Spec& inSpec, const char* inLengthModifier, char inConversion) {
  std::string text = "%" + inSpec.mFlags;
  if (inSpec.mLeft) text += '-';
  if (inSpec.mWidth >= 0) text += std::to_string(inSpec.mWidth);
  if (inSpec.mPrecision >= 0) text += "." + std::to_string(inSpec.mPrecision);
  text += inLengthModifier;
  text += inConversion;
  return text;
}

}  // namespace

// Makes one pass over the format: flags, width, precision, length modifier, then the conversion
// letter. Arguments must be fetched in exactly that order, since a "*" width or precision comes
// before the value it applies to. A null format counts as an empty one.
int vsnprintfW(wchar_t* outBuffer, size_t inCount, const wchar_t* inFormat, va_list inArgs) {
  WideSink sink(outBuffer, inCount);
  if (inFormat == nullptr) return sink.Finish();
  va_list args;
  // Reading from a copy leaves the caller's list where it was; the copy needs its own va_end, so
  // the exits after this point go through the end of the loop.
  va_copy(args, inArgs);
  const wchar_t* p = inFormat;
  while (*p != L'\0' && !sink.Overflowed()) {
    if (*p != L'%') {
      sink.Put(*p++);
      continue;
    }
    ++p;
    if (*p == L'%') {
      sink.Put(L'%');
      ++p;
      continue;
    }
    // Remembers the "%" so that an unknown conversion can be written back whole, as "%5y" is.
    const wchar_t* conversionStart = p - 1;
    Spec spec;
    for (;; ++p) {
      if (*p == L'-') {
        spec.mLeft = true;
      } else if (*p == L'0' || *p == L'+' || *p == L' ' || *p == L'#') {
        // A repeated flag is stored once, which keeps the rebuilt format short however often the
        // flag occurs.
        if (spec.mFlags.find(static_cast<char>(*p)) == std::string::npos)
          spec.mFlags += static_cast<char>(*p);
      } else {
        break;
      }
    }
    if (*p == L'*') {
      int width = va_arg(args, int);
      // A negative "*" width means left-justified with its absolute value: -8 acts as "-" and 8.
      // INT32_MIN has no positive counterpart in an int, so it becomes INT32_MAX.
      if (width < 0) {
        spec.mLeft = true;
        width = width == INT32_MIN ? INT32_MAX : -width;
      }
      spec.mWidth = width;
      ++p;
    } else {
      while (*p >= L'0' && *p <= L'9') {
        spec.mWidth = (spec.mWidth < 0 ? 0 : spec.mWidth);
        // The test before multiplying keeps the value at 999999 or less, so it cannot overflow.
        // Further digits are skipped but still consumed: "1234567" gives 123456.
        if (spec.mWidth < 100000) spec.mWidth = spec.mWidth * 10 + (*p - L'0');
        ++p;
      }
    }
    if (*p == L'.') {
      ++p;
      // A dot without digits means a precision of 0.
      spec.mPrecision = 0;
      if (*p == L'*') {
        int precision = va_arg(args, int);
        // A negative "*" precision counts as none given.
        spec.mPrecision = precision < 0 ? -1 : precision;
        ++p;
      } else {
        while (*p >= L'0' && *p <= L'9') {
          if (spec.mPrecision < 100000) spec.mPrecision = spec.mPrecision * 10 + (*p - L'0');
          ++p;
        }
      }
    }
    // Length modifiers, with their Windows meanings.
    if (*p == L'h') {
      ++p;
      spec.mSize = Size::Short;
      if (*p == L'h') {
        ++p;
        spec.mSize = Size::Char;
      }
    } else if (*p == L'l') {
      ++p;
      spec.mSize = Size::Long;
      if (*p == L'l') {
        ++p;
        spec.mSize = Size::LongLong;
      }
    } else if (*p == L'w') {
      ++p;
      spec.mSize = Size::Wide;
    } else if (*p == L'L') {
      ++p;
      spec.mSize = Size::LongDouble;
    } else if (*p == L'I') {
      ++p;
      // The second character is read only after the first has matched, so a format ending in "%I"
      // is not read past its terminator. A bare "I" means the size of a pointer.
      if (p[0] == L'6' && p[1] == L'4') {
        p += 2;
        spec.mSize = Size::LongLong;
      } else if (p[0] == L'3' && p[1] == L'2') {
        p += 2;
        spec.mSize = Size::Long;
      } else {
        spec.mSize = Size::Pointer;
      }
    } else if (*p == L'z' || *p == L't') {
      ++p;
      spec.mSize = Size::Pointer;
    } else if (*p == L'j') {
      ++p;
      spec.mSize = Size::LongLong;
    }

    const wchar_t conversion = *p;
    if (conversion == L'\0') break;  // a conversion cut off by the end of the format writes nothing
    ++p;
    switch (conversion) {
      case L'c':
      case L'C': {
        // The capital letter swaps the default: "%c" is wide unless "h" is given, "%C" is narrow
        // unless "l" or "w" is given. The same rule picks the text type for "%s" and "%S" below.
        bool narrow = (conversion == L'C') ? spec.mSize != Size::Long && spec.mSize != Size::Wide
                                           : spec.mSize == Size::Short;
        int value = va_arg(args, int);
        wchar_t ch = narrow ? static_cast<wchar_t>(static_cast<unsigned char>(value))
                            : static_cast<wchar_t>(static_cast<uint32_t>(value));
        // A zero character is written and counted like any other, so the returned length can
        // exceed what wcslen finds.
        PutText(sink, &ch, 1);
        break;
      }
      case L's':
      case L'S': {
        bool narrow = (conversion == L'S') ? spec.mSize != Size::Long && spec.mSize != Size::Wide
                                           : spec.mSize == Size::Short;
        if (narrow) {
          const char* text = va_arg(args, const char*);
          std::wstring wide;
          if (text == nullptr) {
            wide = L"(null)";
          } else {
            wide = DecodeHostText(text, std::strlen(text));
          }
          PutText(sink, wide.data(), wide.size());
        } else {
          // As the precision is ignored, the text must be terminated even for "%.3s", which writes
          // it whole.
          const wchar_t* text = va_arg(args, const wchar_t*);
          if (text == nullptr) text = L"(null)";
          PutText(sink, text, std::wcslen(text));
        }
        break;
      }
      case L'p': {
        void* pointer = va_arg(args, void*);
        // Flags, width and precision are not passed on: 0x1234 is always written as "00001234".
        std::string text =
            FormatNarrow("%08lX", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(pointer)));
        sink.PutNarrowBytes(text.data(), text.size());
        break;
      }
      case L'n':
        // Storing the count through an argument is refused, as the checked Windows library does.
        (void)va_arg(args, void*);
        break;
      case L'a':
      case L'A':
      case L'e':
      case L'E':
      case L'f':
      case L'F':
      case L'g':
      case L'G': {
        std::string text;
        if (spec.mSize == Size::LongDouble) {
          text = FormatNarrow(NarrowConversion(spec, "L", static_cast<char>(conversion)),
                              va_arg(args, long double));
        } else {
          text =
              FormatNarrow(NarrowConversion(spec, "", static_cast<char>(conversion)), va_arg(args, double));
        }
        sink.PutNarrowBytes(text.data(), text.size());
        break;
      }
      case L'd':
      case L'i':
      case L'u':
      case L'o':
      case L'x':
      case L'X': {
        const bool isSigned = conversion == L'd' || conversion == L'i';
        const char narrowConversion = static_cast<char>(conversion);
        std::string text;
        // The size read here must match what the caller passed, or the arguments that follow are
        // read from the wrong place. The pointer-sized modifiers take 64 bits only where pointers
        // have 8 bytes.
        if (spec.mSize == Size::LongLong || (spec.mSize == Size::Pointer && sizeof(void*) == 8)) {
          long long value = va_arg(args, long long);
          text = isSigned ? FormatNarrow(NarrowConversion(spec, "ll", narrowConversion), value)
                          : FormatNarrow(NarrowConversion(spec, "ll", narrowConversion),
                                         static_cast<unsigned long long>(value));
        } else {
          // Short and char arguments arrive promoted to int and are cut back to their size: "%hu"
          // with 65537 writes 1, "%hhd" with 255 writes -1.
          int value = va_arg(args, int);
          if (spec.mSize == Size::Short)
            value = isSigned ? static_cast<short>(value) : static_cast<unsigned short>(value);
          if (spec.mSize == Size::Char)
            value = isSigned ? static_cast<signed char>(value) : static_cast<unsigned char>(value);
          // "%ld" also ends here and loses its "l", because the value read is an int while the
          // host's long may be wider.
          text = isSigned ? FormatNarrow(NarrowConversion(spec, "", narrowConversion), value)
                          : FormatNarrow(NarrowConversion(spec, "", narrowConversion),
                                         static_cast<unsigned>(value));
        }
        sink.PutNarrowBytes(text.data(), text.size());
        break;
      }
      default:
        // Not a conversion: the text is written as it stands, taking no argument.
        for (const wchar_t* q = conversionStart; q < p; ++q) {
          if (!sink.Put(*q)) break;
        }
        break;
    }
  }
  va_end(args);
  // Finish would terminate only a text that fits, so an overflow returns before it.
  if (sink.Overflowed()) return -1;
  return sink.Finish();
}

}  // namespace Halvorn

int _vsnwprintf(wchar_t* buffer, size_t count, const wchar_t* format, va_list argptr) {
  return Halvorn::vsnprintfW(buffer, count, format, argptr);
}

int _snwprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  int result = Halvorn::vsnprintfW(buffer, count, format, args);
  va_end(args);
  return result;
}

int _swprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  int result = Halvorn::vsnprintfW(buffer, count, format, args);
  va_end(args);
  return result;
}

int _vswprintf(wchar_t* buffer, const wchar_t* format, va_list argptr) {
  // This is the largest count whose length still fits the int result; it does not protect the
  // buffer.
  return Halvorn::vsnprintfW(buffer, 0x7FFFFFFF, format, argptr);
}
