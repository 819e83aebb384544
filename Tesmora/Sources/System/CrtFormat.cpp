#include "System/CrtShims.h"

#include "System/LastError.h"
#include "System/HostText.h"

#include <cstring>
#include <string>

namespace {

// The formatter's text for a UTF-8 format; nothing when it fails.
std::string FormatText(const char* inFormat, va_list inArgs) {
  if (!inFormat) return std::string();
  va_list copy;
  va_copy(copy, inArgs);
  const int needed = std::vsnprintf(nullptr, 0, inFormat, copy);
  va_end(copy);
  if (needed <= 0) return std::string();
  std::string text(static_cast<size_t>(needed) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), inFormat, inArgs);
  text.resize(static_cast<size_t>(needed));
  return text;
}

// Cuts UTF-8 text to at most inLimit bytes without splitting a character.
void CutUtf8(std::string& ioText, size_t inLimit) {
  if (ioText.size() <= inLimit) return;
  size_t cut = inLimit;
  while (cut > 0 && (static_cast<unsigned char>(ioText[cut]) & 0xC0) == 0x80) --cut;
  ioText.resize(cut);
}

// Formats into the callers' fixed buffers of 1,024 bytes: the text is cut to fit, never inside a
// character, and copied with its terminator. Returns the text written.
std::string FormatIntoFixedBuffer(char* outBuffer, const char* inFormat, va_list inArgs) {
  std::string text = FormatText(inFormat, inArgs);
  CutUtf8(text, 1023);
  std::memcpy(outBuffer, text.c_str(), text.size() + 1);
  return text;
}

size_t Utf16Length(const std::string& inText) {
  size_t units = 0;
  for (const wchar_t c : Halvorn::DecodeHostText(inText)) units += static_cast<uint32_t>(c) > 0xFFFF ? 2 : 1;
  return units;
}

}  // namespace

int _sprintf(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatIntoFixedBuffer(buffer, format, args);
  va_end(args);
  return static_cast<int>(text.size());
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatIntoFixedBuffer(buffer, format, args);
  va_end(args);
  return static_cast<int>(Utf16Length(text));
}

int _vsprintf(char* buffer, const char* format, va_list args) { return std::vsprintf(buffer, format, args); }

int vsprintf_s(char* buffer, size_t size, const char* format, va_list args) {
  if (!buffer || !format || size == 0) return 22;
  const int length = std::vsnprintf(buffer, size, format, args);
  return length >= 0 && static_cast<size_t>(length) <= size - 1 ? length : -1;
}

int sscanf_s(const char* text, const char* format, ...) {
  if (!text || !format) {
    SetLastError(ERROR_BAD_COMMAND);
    return -1;
  }
  va_list args;
  va_start(args, format);
  const int result = std::vsscanf(text, format, args);
  va_end(args);
  return result;
}
