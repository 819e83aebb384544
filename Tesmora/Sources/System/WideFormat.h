// The wide printf of the layer. It follows the Windows argument rules rather than the host's: in a wide
// format "%s" and "%c" take wide text and characters, "%S", "%hs" and "%hc" narrow ones, "%l" integers are
// 32 bits, "%I64" and "%ll" 64 bits. Output is bounded by the count given, which includes the terminator.
#pragma once

#include "System/Win32Types.h"

#include <cstdarg>

namespace Halvorn {

// Writes at most inCount characters. Returns the length written without the terminator, or -1 when the
// text and its terminator do not fit (the buffer then holds the part that fit, unterminated).
int vsnprintfW(wchar_t* outBuffer, size_t inCount, const wchar_t* inFormat, va_list inArgs);

}  // namespace Halvorn

int _vsnwprintf(wchar_t* buffer, size_t count, const wchar_t* format, va_list argptr);
int _snwprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...);
int _swprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...);
// Unbounded form: the caller guarantees the room.
int _vswprintf(wchar_t* buffer, const wchar_t* format, va_list argptr);
