#include "System/CString.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>

namespace Halvorn {

namespace {

char gSharedEmptyText[1] = {0};

std::u16string DecodeOrEmpty(const char* inText, size_t inLength, unsigned long inEncoding) {
  std::u16string text;
  if (!DecodeNarrow(inText, inLength, inEncoding, text)) text.clear();
  return text;
}

std::string ToUtf8(const std::u16string& inText) {
  std::string narrow;
  EncodeNarrow(inText, kEncodingUTF8, narrow);
  return narrow;
}

// Formatter output is UTF-8 when the arguments were; anything else is kept byte for byte.
std::u16string FromFormatted(const std::string& inText) {
  std::u16string text;
  if (!DecodeNarrow(inText.data(), inText.size(), kEncodingUTF8, text))
    DecodeNarrow(inText.data(), inText.size(), kEncodingISOLatin1, text);
  return text;
}

std::string VPrintf(const char* inFormat, va_list inArgs) {
  va_list copy;
  va_copy(copy, inArgs);
  const int needed = std::vsnprintf(nullptr, 0, inFormat, copy);
  va_end(copy);
  if (needed <= 0) return std::string();
  std::string out(static_cast<size_t>(needed) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), inFormat, inArgs);
  out.resize(static_cast<size_t>(needed));
  return out;
}

template <typename T>
std::string PrintOne(const std::string& inFormat, T inValue) {
  const int needed = std::snprintf(nullptr, 0, inFormat.c_str(), inValue);
  if (needed <= 0) return std::string();
  std::string out(static_cast<size_t>(needed) + 1, '\0');
  std::snprintf(out.data(), out.size(), inFormat.c_str(), inValue);
  out.resize(static_cast<size_t>(needed));
  return out;
}

char16_t FoldCase(char16_t inUnit) {
  return static_cast<char16_t>(std::towlower(static_cast<wint_t>(inUnit)));
}

bool IsDigit(char16_t inUnit) { return inUnit >= u'0' && inUnit <= u'9'; }

// One insert of a message: where it ends, which argument it takes and with which conversion.
struct InsertSpec {
  enum Type { kLiteral, kArgument, kDrop } type = kDrop;
  std::u16string literal;
  int number = 0;          // argument number, from 1
  std::string conversion;  // between the exclamation marks; empty for wide text
  size_t end = 0;          // index just past the insert's text
};

constexpr int kMaxMessageArgs = 99;

InsertSpec ParseInsert(const std::u16string& inText, size_t inPos) {
  InsertSpec spec;
  spec.end = inPos + 1;
  if (inPos + 1 >= inText.size()) return spec;  // a lone "%" at the end is dropped
  const char16_t c = inText[inPos + 1];
  switch (c) {
    case u'%':
    case u' ':
    case u'.':
    case u'!':
      spec.type = InsertSpec::kLiteral;
      spec.literal.assign(1, c);
      spec.end = inPos + 2;
      return spec;
    case u'n':
      spec.type = InsertSpec::kLiteral;
      spec.literal = u"\r";
      spec.end = inPos + 2;
      return spec;
    case u's':
      spec.type = InsertSpec::kArgument;
      spec.number = 1;
      spec.end = inPos + 2;
      return spec;
    default:
      break;
  }
  if (!IsDigit(c)) return spec;  // unknown: only the "%" goes
  size_t p = inPos + 1;
  int number = 0;
  for (int digits = 0; p < inText.size() && IsDigit(inText[p]) && digits < 2; ++p, ++digits)
    number = number * 10 + (inText[p] - u'0');
  spec.type = InsertSpec::kArgument;
  spec.number = number;
  spec.end = p;
  if (p < inText.size() && inText[p] == u'!') {
    const size_t close = inText.find(u'!', p + 1);
    if (close != std::u16string::npos) {
      for (size_t i = p + 1; i < close; ++i)
        spec.conversion.push_back(inText[i] < 0x80 ? static_cast<char>(inText[i]) : '?');
      spec.end = close + 1;
    }
  }
  return spec;
}

// The conversion with Win32 spellings turned into the host's, and '*' (no argument for it) removed.
std::string HostConversion(const std::string& inConversion) {
  std::string out;
  for (size_t i = 0; i < inConversion.size(); ++i) {
    if (inConversion.compare(i, 3, "I64") == 0) {
      out += "ll";
      i += 2;
    } else if (inConversion[i] != '*') {
      out.push_back(inConversion[i]);
    }
  }
  return out;
}

// One printf conversion in the host's spelling: flags, a width and a precision of at most four digits,
// a length for numbers, the conversion letter. Anything else (a second conversion, "%n", a width that
// would make a huge text) inserts nothing.
bool IsSingleConversion(const std::string& inConversion) {
  const std::string& c = inConversion;
  size_t i = 0;
  while (i < c.size() && c[i] != '\0' && std::strchr("-+ #0", c[i])) ++i;
  for (int part = 0; part < 2; ++part) {
    if (part == 1) {
      if (i >= c.size() || c[i] != '.') break;
      ++i;
    }
    size_t digits = 0;
    for (; i < c.size() && c[i] >= '0' && c[i] <= '9'; ++i) ++digits;
    if (digits > 4) return false;
  }
  size_t length = 0;
  for (const char* modifier : {"hh", "ll", "h", "l", "j", "z", "t"}) {
    if (c.compare(i, std::strlen(modifier), modifier) == 0) {
      length = std::strlen(modifier);
      break;
    }
  }
  i += length;
  if (i + 1 != c.size() || c[i] == '\0') return false;
  if (std::strchr("csp", c[i])) return length == 0;
  return std::strchr("diouxXeEfFgGaA", c[i]) != nullptr;
}

bool IsWideTextConversion(const std::string& inConversion) {
  if (inConversion.empty()) return true;
  const char last = inConversion.back();
  return last == 'S' || (last == 's' && inConversion.find('l') != std::string::npos);
}

CStringMessageArg::Kind KindOf(const std::string& inConversion) {
  const std::string conversion = HostConversion(inConversion);
  if (!IsSingleConversion(conversion)) return CStringMessageArg::kPointer;
  const char last = conversion.back();
  if (std::strchr("diouxXc", last)) {
    const size_t longs = static_cast<size_t>(std::count(conversion.begin(), conversion.end(), 'l'));
    if (longs >= 2 || conversion.find('j') != std::string::npos) return CStringMessageArg::kLongLong;
    if (longs == 1 || conversion.find('z') != std::string::npos) return CStringMessageArg::kLong;
    return CStringMessageArg::kInt;
  }
  if (std::strchr("eEfFgGaA", last)) return CStringMessageArg::kDouble;
  return CStringMessageArg::kPointer;
}

std::u16string FormatInsert(const InsertSpec& inSpec, const std::vector<CStringMessageArg>& inArgs) {
  if (inSpec.number < 1 || static_cast<size_t>(inSpec.number) > inArgs.size()) return std::u16string();
  const CStringMessageArg& arg = inArgs[static_cast<size_t>(inSpec.number) - 1];
  if (IsWideTextConversion(inSpec.conversion)) {
    const auto* text = static_cast<const wchar_t*>(arg.pointer);
    if (!text) return u"(null)";
    return WideToUtf16(text, std::wcslen(text));
  }
  const std::string conversion = HostConversion(inSpec.conversion);
  if (!IsSingleConversion(conversion)) return std::u16string();
  const std::string format = "%" + conversion;
  const char last = format.back();
  switch (arg.kind) {
    case CStringMessageArg::kInt:
      return FromFormatted(PrintOne(format, static_cast<int>(arg.integer)));
    case CStringMessageArg::kLong:
      return FromFormatted(PrintOne(format, static_cast<long>(arg.integer)));
    case CStringMessageArg::kLongLong:
      return FromFormatted(PrintOne(format, arg.integer));
    case CStringMessageArg::kDouble:
      return FromFormatted(PrintOne(format, arg.real));
    case CStringMessageArg::kPointer:
      if (last == 's') {
        const char* text = static_cast<const char*>(arg.pointer);
        return FromFormatted(PrintOne(format, text ? text : "(null)"));
      }
      if (last == 'p') return FromFormatted(PrintOne(format, arg.pointer));
      return std::u16string();  // "%n" and unknown conversions insert nothing
  }
  return std::u16string();
}

// Fetches every argument the message refers to, in order, each by the type its conversion names.
// Numbers no insert refers to are taken as pointer-sized words.
std::vector<CStringMessageArg> CollectMessageArgs(const std::u16string& inFormat, va_list inArgs) {
  std::vector<CStringMessageArg::Kind> kinds;
  std::vector<bool> known;
  for (size_t pos = inFormat.find(u'%'); pos != std::u16string::npos;) {
    const InsertSpec spec = ParseInsert(inFormat, pos);
    if (spec.type == InsertSpec::kArgument && spec.number >= 1 && spec.number <= kMaxMessageArgs) {
      const auto index = static_cast<size_t>(spec.number - 1);
      if (kinds.size() <= index) {
        kinds.resize(index + 1, CStringMessageArg::kPointer);
        known.resize(index + 1, false);
      }
      if (!known[index]) {
        kinds[index] = KindOf(spec.conversion);
        known[index] = true;
      }
    }
    pos = inFormat.find(u'%', std::max(spec.end, pos + 1));
  }
  std::vector<CStringMessageArg> args(kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) {
    args[i].kind = kinds[i];
    switch (kinds[i]) {
      case CStringMessageArg::kInt:
        args[i].integer = va_arg(inArgs, int);
        break;
      case CStringMessageArg::kLong:
        args[i].integer = va_arg(inArgs, long);
        break;
      case CStringMessageArg::kLongLong:
        args[i].integer = va_arg(inArgs, long long);
        break;
      case CStringMessageArg::kDouble:
        args[i].real = va_arg(inArgs, double);
        break;
      case CStringMessageArg::kPointer:
        args[i].pointer = va_arg(inArgs, const void*);
        break;
    }
  }
  return args;
}

}  // namespace

CString::CString(const char* text, long length, unsigned long encoding) {
  if (!text) return;
  const size_t bytes = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
  mText = DecodeOrEmpty(text, bytes, encoding);
}

CString::CString(const unsigned short* text, long length) {
  if (!text) return;
  size_t units = 0;
  if (length < 0) {
    while (text[units] != 0) ++units;
  } else {
    units = static_cast<size_t>(length);
  }
  mText.assign(reinterpret_cast<const char16_t*>(text), units);
}

CString::CString(const char16_t* text, long length)
    : CString(reinterpret_cast<const unsigned short*>(text), length) {}

CString::CString(const wchar_t* text, long length) {
  if (!text) return;
  const size_t count = length < 0 ? std::wcslen(text) : static_cast<size_t>(length);
  mText = WideToUtf16(text, count);
}

CString::CString(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x80) mText.assign(1, static_cast<char16_t>(byte));
}

UniChar CString::GetAt(long index) const {
  if (index < 0 || static_cast<size_t>(index) >= mText.size()) return 0;
  return mText[static_cast<size_t>(index)];
}

int32_t CString::GetSInt32Value() const {
  size_t i = 0;
  while (i < mText.size() &&
         (mText[i] == u' ' || mText[i] == u'\t' || mText[i] == u'\n' || mText[i] == u'\r'))
    ++i;
  bool negative = false;
  if (i < mText.size() && (mText[i] == u'-' || mText[i] == u'+')) negative = mText[i++] == u'-';
  long long value = 0;
  for (; i < mText.size() && IsDigit(mText[i]); ++i) {
    value = value * 10 + (mText[i] - u'0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int32_t>(value);
}

long CString::GetSizeForEncoding(unsigned long encoding) const {
  if (mText.empty()) return 0;
  std::string narrow;
  if (!EncodeNarrow(mText, encoding, narrow)) return 0;
  return static_cast<long>(narrow.size());
}

void CString::GetNarrowInBuffer(char* buffer, long size, unsigned long encoding) const {
  if (!buffer || size <= 0) return;
  std::string narrow;
  EncodeNarrow(mText, encoding, narrow);
  size_t count = std::min(narrow.size(), static_cast<size_t>(size - 1));
  // Never cut a UTF-8 sequence in half.
  if (encoding == kEncodingUTF8 && count < narrow.size())
    while (count > 0 && (static_cast<unsigned char>(narrow[count]) & 0xC0) == 0x80) --count;
  std::memcpy(buffer, narrow.data(), count);
  buffer[count] = '\0';
}

char* CString::GetNarrow(unsigned long encoding) const {
  if (mText.empty()) return gSharedEmptyText;
  std::string narrow;
  EncodeNarrow(mText, encoding, narrow);
  auto* block = static_cast<char*>(std::calloc(narrow.size() + 17, 1));
  if (!block) return gSharedEmptyText;
  std::memcpy(block, narrow.data(), narrow.size());
  return block;
}

bool CString::IsSharedEmptyText(const char* text) { return text == gSharedEmptyText; }

int CString::Compare(const CString& other) const {
  if (mText.empty() && other.mText.empty()) return 0;
  if (mText.empty()) return -1;
  if (other.mText.empty()) return 1;
  const int result = mText.compare(other.mText);
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

bool CString::FindWithOptions(const CString& other, long start, unsigned long options,
                              CStringRange* outRange) const {
  if (outRange) *outRange = {0, 0};
  if (mText.empty() || other.mText.empty() || start < 0 || static_cast<size_t>(start) > mText.size())
    return false;
  const std::u16string& needle = other.mText;
  if (needle.size() > mText.size() - static_cast<size_t>(start)) return false;
  const bool fold = options & kCStringCompareCaseInsensitive;
  auto matchesAt = [&](size_t at) {
    for (size_t i = 0; i < needle.size(); ++i) {
      const char16_t a = mText[at + i];
      const char16_t b = needle[i];
      if (a != b && (!fold || FoldCase(a) != FoldCase(b))) return false;
    }
    return true;
  };
  const size_t first = static_cast<size_t>(start);
  const size_t last = mText.size() - needle.size();
  const bool anchored = options & kCStringCompareAnchored;
  if (options & kCStringCompareBackwards) {
    for (size_t at = last + 1; at-- > first;) {
      if (matchesAt(at)) {
        if (outRange) *outRange = {static_cast<long>(at), static_cast<long>(needle.size())};
        return true;
      }
      if (anchored) break;
    }
    return false;
  }
  for (size_t at = first; at <= last; ++at) {
    if (matchesAt(at)) {
      if (outRange) *outRange = {static_cast<long>(at), static_cast<long>(needle.size())};
      return true;
    }
    if (anchored) break;
  }
  return false;
}

long CString::Find(const CString& other, long start) const {
  CStringRange range;
  return FindWithOptions(other, start, kCStringCompareCaseInsensitive, &range) ? range.location : -1;
}

void CString::Replace(long start, long length, const CString& other) {
  if (mText.empty() || start < 0 || static_cast<size_t>(start) > mText.size() || length < 0) return;
  mText.replace(static_cast<size_t>(start), static_cast<size_t>(length), other.mText);
}

CString& CString::operator+=(const CString& other) {
  mText += other.mText;
  return *this;
}

CString CString::operator+(const CString& other) const {
  CString result(*this);
  result += other;
  return result;
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VFormat(CString(format ? format : ""), args);
  va_end(args);
}

void CString::Format(const std::u16string* format, ...) {
  va_list args;
  va_start(args, format);
  CString f;
  f.SetCFString(format);
  VFormat(f, args);
  va_end(args);
}

void CString::VFormat(const CString& format, va_list args) {
  const std::string narrowFormat = ToUtf8(format.mText);
  mText = FromFormatted(VPrintf(narrowFormat.c_str(), args));
}

void CString::FormatMessageA(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VFormatMessage(CString(format ? format : ""), args);
  va_end(args);
}

void CString::FormatMessageA(const std::u16string* format, ...) {
  va_list args;
  va_start(args, format);
  CString f;
  f.SetCFString(format);
  VFormatMessage(f, args);
  va_end(args);
}

void CString::VFormatMessage(const CString& format, va_list args) {
  mText = format.mText;
  va_list copy;
  va_copy(copy, args);
  const std::vector<CStringMessageArg> collected = CollectMessageArgs(mText, copy);
  va_end(copy);
  for (size_t pos = mText.find(u'%'); pos != std::u16string::npos;)
    pos = mText.find(u'%', static_cast<size_t>(ReplaceFormatArg(static_cast<long>(pos), collected)));
}

long CString::ReplaceFormatArg(long inPosition, const std::vector<CStringMessageArg>& inArgs) {
  if (inPosition < 0 || static_cast<size_t>(inPosition) >= mText.size()) return GetLength();
  const auto pos = static_cast<size_t>(inPosition);
  const InsertSpec spec = ParseInsert(mText, pos);
  std::u16string insert;
  if (spec.type == InsertSpec::kLiteral)
    insert = spec.literal;
  else if (spec.type == InsertSpec::kArgument)
    insert = FormatInsert(spec, inArgs);
  mText.replace(pos, spec.end - pos, insert);
  return static_cast<long>(pos + insert.size());
}

}  // namespace Halvorn
