// The application's glue to this host: where the per-user folder and the resource folder are, relaunching
// the application, and a few helpers the framework and the game were written against.
#pragma once

#include "System/Win32Types.h"

#include <cstdarg>
#include <string>
#include <vector>

// Size of the path buffers the glue fills, terminator included.
inline constexpr size_t kGluePathSize = 1024;

// The per-user data folder, ${XDG_DATA_HOME:-$HOME/.local/share}/ with a trailing "/", into a buffer of
// kGluePathSize bytes (cleared first). 0 when there is no such folder or it does not fit.
int GetPreferenceDirectory(char* outPath);
// The resource folder followed by the relative path as given, into a buffer of kGluePathSize bytes.
// 0 (and an empty text) when the result does not fit.
int GetFullResourcePath(const char* inRelativePath, char* outPath);
// Starts a new instance of the application once this one has exited, then ends this process with
// status 1. It does not return.
[[noreturn]] void LoadAgain();
// Starts the developer console program that lies beside the executable, when there is one.
void LoadCheatConsole();

BOOL WinSetRect(RECT* lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL WinOffsetRect(RECT* lprc, int dx, int dy);
// 0 when the first n characters match ignoring case (each character compared by its low byte), else 1.
int wcsnicmp(const wchar_t* a, const wchar_t* b, size_t n);
// Bounded: -1 for a null buffer or format, a size of 0, or a text that did not fit (the buffer then holds
// the part that fit, terminated); else the length written.
int sprintf_s(char* buffer, size_t sizeOfBuffer, const char* format, ...);
void BlockMoveData(const void* srcPtr, void* destPtr, long byteCount);

namespace Halvorn {

// The resource folder with a trailing "/": $PELLACORD_DATA when set, else Data/ beside the executable.
// Worked out on first use and kept.
std::string ResourceFolder();
// Forgets the kept resource folder, so the next use works it out again (for tests).
void ResetResourceFolderCache();

// Starts the program with the arguments (argv[0] is its path) once the calling process has exited;
// the calling process goes on. No shell is involved. False when the waiting process could not be made.
bool SpawnAfterExit(const std::vector<std::string>& inArguments);

}  // namespace Halvorn
