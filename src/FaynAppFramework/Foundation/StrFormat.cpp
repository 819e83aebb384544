// printf-style formatting into a narrow string.
#include "FaynAppFramework/Foundation/Common.h"

#include "System/WideFormat.h"

#include <cstdlib>
#include <vector>

namespace Fayn {

std::string vformat(const char* fmt, va_list argPtr) {
  // The common case fits the stack buffer and allocates nothing.
  char aStackBuf[160];
  va_list anArgs;
  // Formatting consumes a va_list, so each attempt works on a fresh copy and argPtr stays usable
  // for the retries.
  va_copy(anArgs, argPtr);
  int aLen = vsnprintf(aStackBuf, sizeof(aStackBuf), fmt, anArgs);
  va_end(anArgs);
  // A length equal to the buffer size means the text was cut, since the terminator needs a place:
  // 159 characters fit here, 160 do not.
  if (aLen >= 0 && aLen < static_cast<int>(sizeof(aStackBuf))) return std::string(aStackBuf, aLen);

  int aCapacity = static_cast<int>(sizeof(aStackBuf));
  std::vector<char> aHeapBuf;
  // Capacities run 320, 640 and so on up to 1310720, the first past the limit and the last one
  // tried. A formatting error also goes through these retries and ends as an empty string.
  do {
    aCapacity *= 2;
    aHeapBuf.resize(static_cast<size_t>(aCapacity) + 1);
    va_copy(anArgs, argPtr);
    aLen = vsnprintf(aHeapBuf.data(), static_cast<size_t>(aCapacity), fmt, anArgs);
    va_end(anArgs);
    if (aLen >= 0 && aLen < aCapacity) return std::string(aHeapBuf.data(), aLen);
  } while (aCapacity <= 999999);
  return std::string();
}

FaynString vformat(const wchar_t* fmt, va_list argPtr) {
  // The layer's formatter reports -1 whenever the text and its terminator do not fit.
  wchar_t aStackBuf[160];
  va_list anArgs;
  va_copy(anArgs, argPtr);
  int aLen = _vsnwprintf(aStackBuf, 160, fmt, anArgs);
  va_end(anArgs);
  if (aLen >= 0 && aLen < 160) return FaynString(aStackBuf, aLen);

  int aCapacity = 160;
  std::vector<wchar_t> aHeapBuf;
  // A result of -1 does not tell the length needed, so the buffer is doubled until the text fits
  // or the limit is passed.
  do {
    aCapacity *= 2;
    aHeapBuf.resize(static_cast<size_t>(aCapacity) + 1);
    va_copy(anArgs, argPtr);
    aLen = _vsnwprintf(aHeapBuf.data(), static_cast<size_t>(aCapacity), fmt, anArgs);
    va_end(anArgs);
    if (aLen >= 0 && aLen < aCapacity) return FaynString(aHeapBuf.data(), aLen);
  } while (aCapacity <= 999999);
  return FaynString();
}

std::string StrFormat(const char* fmt, ...) {
  va_list anArgs;
  va_start(anArgs, fmt);
  std::string aResult = vformat(fmt, anArgs);
  va_end(anArgs);
  return aResult;
}

FaynString StrFormat(const wchar_t* fmt, ...) {
  va_list anArgs;
  va_start(anArgs, fmt);
  FaynString aResult = vformat(fmt, anArgs);
  va_end(anArgs);
  return aResult;
}

}  // namespace Fayn
