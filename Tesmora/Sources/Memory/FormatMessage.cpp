#include "Memory/FormatMessage.h"

#include "System/LastError.h"
#include "Memory/GlobalMemory.h"
#include "System/TextCopy.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string FormatWithArguments(const char* inFormat, va_list* inArguments) {
  va_list first;
  va_copy(first, *inArguments);
  int needed = std::vsnprintf(nullptr, 0, inFormat, first);
  va_end(first);
  if (needed <= 0) return std::string();
  std::vector<char> text(static_cast<size_t>(needed) + 1);
  va_list second;
  va_copy(second, *inArguments);
  std::vsnprintf(text.data(), text.size(), inFormat, second);
  va_end(second);
  return std::string(text.data(), static_cast<size_t>(needed));
}

}  // namespace

DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD, LPSTR lpBuffer, DWORD nSize,
                     va_list* Arguments) {
  const char* source = static_cast<const char*>(lpSource);
  std::string message;
  if ((dwFlags & FORMAT_MESSAGE_FROM_STRING) != 0) {
    message = source != nullptr ? source : "";
  } else {
    const char* name = (dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) != 0    ? "System"
                       : (dwFlags & FORMAT_MESSAGE_FROM_HMODULE) != 0 ? "Module"
                                                                      : "App";
    char numbered[64];
    std::snprintf(numbered, sizeof numbered, "%s (%d)", name, static_cast<int>(dwMessageId));
    message = numbered;
  }
  // Only a string message can carry conversions; the numbered text is never used as a format. An argument
  // array is no argument list and cannot feed the formatter, so its message is left without inserts.
  if ((dwFlags & (FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ARGUMENT_ARRAY)) == 0 &&
      Arguments != nullptr && (dwFlags & FORMAT_MESSAGE_FROM_STRING) != 0) {
    message = FormatWithArguments(message.c_str(), Arguments);
  }

  if (lpBuffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if ((dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0) {
    size_t size = message.size() + 1 > nSize ? message.size() + 1 : nSize;
    HLOCAL block = LocalAlloc(LMEM_ZEROINIT, size);
    if (block == nullptr) return 0;
    char* text = static_cast<char*>(LocalLock(block));
    std::memcpy(text, message.c_str(), message.size() + 1);
    *reinterpret_cast<char**>(lpBuffer) = text;
    return static_cast<DWORD>(message.size());
  }
  if (!Halvorn::CopyTextWhole(message, lpBuffer, nSize)) {
    if (nSize > 0) lpBuffer[0] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return static_cast<DWORD>(message.size());
}
