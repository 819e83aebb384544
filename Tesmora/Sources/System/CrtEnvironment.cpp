/*
 * Provides Windows-style C runtime calls for the environment, files, program path, dates and text
 * conversion on top of the host's POSIX functions. Most wide variants encode their arguments as
 * UTF-8, call the narrow host function and decode what comes back. The calls returning errno_t
 * give 0 or an error number, while the older ones signal failure by -1 or null. Several results
 * point into static storage that a later call of the same function overwrites, so callers must
 * copy what they keep and never free it.
 */
#include "System/CrtShims.h"

#include "System/CodePages.h"
#include "System/Host.h"
#include "System/HostText.h"
#include "System/TextCopy.h"
#include "System/TimeFunctions.h"

#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

int PutEnv(const std::string& inAssignment) {
  // Splits at the first "=", so "A=b=c" sets A to "b=c". Text without "=" or with an empty name is
  // refused.
  const size_t equals = inAssignment.find('=');
  if (equals == std::string::npos || equals == 0) return -1;
  const std::string name = inAssignment.substr(0, equals);
  const std::string value = inAssignment.substr(equals + 1);
  // "NAME=" removes the variable, as on Windows.
  const int result = value.empty() ? ::unsetenv(name.c_str()) : ::setenv(name.c_str(), value.c_str(), 1);
  return result == 0 ? 0 : -1;
}

}  // namespace

char* _getenv(const char* name) { return std::getenv(name); }

int _putenv(const char* assignment) { return assignment ? PutEnv(assignment) : -1; }

int _unlink(const char* path) { return ::unlink(path); }

int _rename(const char* from, const char* to) { return std::rename(from, to); }

int _wputenv(const wchar_t* assignment) {
  return assignment ? PutEnv(Halvorn::EncodeUtf8OrEmpty(assignment)) : -1;
}

int _wunlink(const wchar_t* path) { return ::unlink(Halvorn::EncodeUtf8OrEmpty(path).c_str()); }

int _wrename(const wchar_t* from, const wchar_t* to) {
  return std::rename(Halvorn::EncodeUtf8OrEmpty(from).c_str(), Halvorn::EncodeUtf8OrEmpty(to).c_str());
}

wchar_t* _wgetenv(const wchar_t* name) {
  // Keeps the decoded text alive after the return. The next successful lookup replaces it and may
  // move it, which invalidates the earlier pointer.
  static std::wstring returnValue;
  const char* value = name ? std::getenv(Halvorn::EncodeUtf8OrEmpty(name).c_str()) : nullptr;
  if (!value) return nullptr;
  returnValue = Halvorn::DecodeHostText(value, std::strlen(value));
  return returnValue.data();
}

// A missing variable is not an error: the result is 0 with a size of 0. A variable that exists but
// is empty reports 1, for its terminator, so the size tells the two apart.
errno_t getenv_s(size_t* outSize, char* buffer, size_t size, const char* name) {
  if (!outSize || !name) return 22;
  const char* value = std::getenv(name);
  if (!value) {
    *outSize = 0;
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  const size_t needed = std::strlen(value) + 1;
  *outSize = needed;
  // A null buffer asks for the size only.
  if (!buffer) return 0;
  if (!Halvorn::CopyTextWhole(value, buffer, size)) {
    // The size needed has already been stored, so after error 34 the caller can allocate that much
    // and call again. The test on size avoids writing into a buffer with no room.
    if (size > 0) buffer[0] = '\0';
    return 34;
  }
  return 0;
}

errno_t _wgetenv_s(size_t* outSize, wchar_t* buffer, size_t size, const wchar_t* name) {
  if (!outSize || !name) return 22;
  const char* value = std::getenv(Halvorn::EncodeUtf8OrEmpty(name).c_str());
  if (!value) {
    *outSize = 0;
    if (buffer && size > 0) buffer[0] = L'\0';
    return 0;
  }
  // Sizes here count wide characters, not the bytes of the stored value: "é" held as two UTF-8
  // bytes reports 2, one character and the terminator.
  const std::wstring wide = Halvorn::DecodeHostText(value, std::strlen(value));
  *outSize = wide.size() + 1;
  if (!buffer) return 0;
  if (!Halvorn::CopyTextWhole(wide, buffer, size)) {
    if (size > 0) buffer[0] = L'\0';
    return 34;
  }
  return 0;
}

int _wstat(const wchar_t* path, struct stat* info) {
  return ::stat(Halvorn::EncodeUtf8OrEmpty(path).c_str(), info);
}

// Yields only a name; the file itself is not created.
errno_t tmpnam_s(char* buffer, size_t size) {
  if (!buffer) return 22;
  // The temporary folder is shared with every other user: a name that could be foreseen could be taken
  // first, or planted with a link. Each name carries 64 random bits, and one that names anything yet,
  // even a dangling link, is passed over.
  std::string name;
  for (int tries = 0;; ++tries) {
    uint64_t bits = 0;
    // Gives up with 17 after sixteen names that could not be used, or at once when the random
    // source does not fill all eight bytes.
    if (tries == 16 || ::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) return 17;
    // Sixteen digits and the terminator. Zero padding keeps the length fixed, so 0x2A becomes
    // 000000000000002a.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
    name = Halvorn::HostTemporaryFolder() + "/tmp" + hex;
    struct stat info;
    // lstat looks at a link itself, not at its target, which is how a dangling link counts as
    // taken. Only ENOENT accepts the name; another failure, such as a denied search, leads to
    // another try.
    if (::lstat(name.c_str(), &info) != 0 && errno == ENOENT) break;
  }
  return Halvorn::CopyTextWhole(name, buffer, size) ? 0 : 34;
}

errno_t _get_pgmptr(char** out) {
  if (!out) return 22;
  // Assigned anew on each call; the pointer handed out refers to this string's own storage.
  static std::string sPath;
  sPath = Halvorn::HostExecutablePath();
  *out = sPath.data();
  return 0;
}

errno_t _get_wpgmptr(wchar_t** out) {
  if (!out) return 22;
  static std::wstring sPath;
  sPath = Halvorn::DecodeHostText(Halvorn::HostExecutablePath());
  *out = sPath.data();
  return 0;
}

char* _strdate(char* buffer) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  // The buffer must hold 9 characters, eight for the date and one for the terminator. The
  // remainders keep every field to two digits, so 2024 prints as 24 and the text cannot outgrow
  // that room.
  std::snprintf(buffer, 9, "%02u/%02u/%02u", now.wMonth % 100u, now.wDay % 100u, now.wYear % 100u);
  return buffer;
}

wchar_t* _wstrdate(wchar_t* buffer) {
  char narrow[9];
  _strdate(narrow);
  // Nine steps include the terminator. Digits and slashes are ASCII, so a plain cast widens them.
  for (int i = 0; i < 9; ++i) buffer[i] = static_cast<wchar_t>(narrow[i]);
  return buffer;
}

wchar_t* _wstrtime(wchar_t* buffer) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char narrow[9];
  std::snprintf(narrow, sizeof narrow, "%02u:%02u:%02u", now.wHour % 100u, now.wMinute % 100u,
                now.wSecond % 100u);
  for (int i = 0; i < 9; ++i) buffer[i] = static_cast<wchar_t>(narrow[i]);
  return buffer;
}

wchar_t* _wctime(const time_t* time) {
  static wchar_t wTime[260];
  char narrow[64];
  // ctime_r needs at least 26 bytes and returns null for a time it cannot express. Its text ends
  // in a newline, which is kept.
  if (!time || !::ctime_r(time, narrow)) return nullptr;
  const std::wstring wide = Halvorn::DecodeHostText(narrow, std::strlen(narrow));
  Halvorn::CopyTextCut(wide, wTime, 260);
  return wTime;
}

namespace {

// The conversion functions count in int; a larger room is as good as the largest int, never a wrapped one.
int ConversionRoom(size_t inCount) { return inCount > INT_MAX ? INT_MAX : static_cast<int>(inCount); }

}  // namespace

// Unlike the standard function, the count returned includes the terminator: "abc" gives 4. A count
// of 0 asks for the size needed, and a destination that is too small receives nothing and gives 0,
// as does malformed UTF-8.
size_t _mbstowcs(wchar_t* destination, const char* source, size_t count) {
  if (!source) return 0;
  const int result = MultiByteToWideChar(CP_UTF8, 0, source, -1, destination, ConversionRoom(count));
  return result > 0 ? static_cast<size_t>(result) : 0;
}

// The same counting in bytes: a single U+00E9 gives 3, two bytes and the terminator. No default
// character is passed, since the UTF-8 path would not use one.
size_t _wcstombs(char* destination, const wchar_t* source, size_t count) {
  if (!source) return 0;
  const int result =
      WideCharToMultiByte(CP_UTF8, 0, source, -1, destination, ConversionRoom(count), nullptr, nullptr);
  return result > 0 ? static_cast<size_t>(result) : 0;
}
