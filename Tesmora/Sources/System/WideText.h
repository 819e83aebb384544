// Path text between the layer's wide forms (32-bit code points, 16-bit units) and the UTF-8 the host's
// file system takes.
#pragma once

#include <cstddef>
#include <string>

namespace Halvorn {

std::string Utf8FromWide(const wchar_t* inText);
std::string Utf8FromUtf16(const char16_t* inText);
std::wstring WideFromUtf8(const char* inText);
std::u16string Utf16FromUtf8(const char* inText);

// Converts wide text to UTF-8 into a buffer of inSize bytes; false (buffer emptied) when it does not fit.
bool WideToUtf8Buffer(const wchar_t* inText, char* outText, size_t inSize);

// Writes UTF-8 text as code points into outText of inUnits wide characters, always terminated when
// inUnits > 0. Returns the number of wide characters written, terminator included, or 0 when inUnits
// is 0 or the text did not fit (the copy is then cut).
size_t Utf8ToWideBuffer(const char* inText, wchar_t* outText, size_t inUnits);

}  // namespace Halvorn
