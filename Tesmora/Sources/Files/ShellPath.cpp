#include "Files/ShellPath.h"

#include "Files/PathConversion.h"
#include "System/WideText.h"
#include "System/LastError.h"

#include <cctype>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

bool IsDriveLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The canonical form of inPath, or false when it would not fit in MAX_PATH bytes.
bool Canonicalize(const char* inPath, std::string& outPath) {
  std::string out;
  const char* p = inPath;
  if (p[0] == '\\' && p[1] == '\\') {
    out = "\\\\";
    p += 2;
  } else if (p[0] == '\\') {
    out = "\\";
    p += 1;
  } else if (IsDriveLetter(p[0]) && p[1] == ':') {
    out.push_back(p[0]);
    out.push_back(':');
    p += 2;
    if (*p == '\\') {
      out += '\\';
      ++p;
    }
  }
  const size_t rootLen = out.size();

  while (*p != '\0') {
    bool atComponentStart = p == inPath || p[-1] == '\\' || p[-1] == ':';
    if (atComponentStart && p[0] == '.' && p[1] == '\\') {
      p += 2;
      continue;
    }
    if (atComponentStart && p[0] == '.' && p[1] == '.' && (p[2] == '\\' || p[2] == '\0')) {
      if (out.empty()) {
        p += 2;
        continue;
      }
      if (out.back() == '\\') {
        std::string::size_type prev = out.size() >= 2 ? out.rfind('\\', out.size() - 2) : std::string::npos;
        if (prev == std::string::npos) {
          out = rootLen > 0 ? out.substr(0, rootLen) : std::string("\\");
        } else {
          out.resize(prev + 1 < rootLen ? rootLen : prev + 1);
        }
        p += 2;
        if (*p == '\\') ++p;
        continue;
      }
    }
    out += *p++;
  }
  if (out.size() == 2 && IsDriveLetter(out[0]) && out[1] == ':') out += '\\';
  if (out.size() + 1 > MAX_PATH) return false;
  outPath = out;
  return true;
}

using Halvorn::ToPosix;

bool WideToPosix(LPCWSTR inPath, char* outPosix) {
  char narrow[MAX_PATH];
  return inPath != nullptr && Halvorn::WideToUtf8Buffer(inPath, narrow, sizeof narrow) &&
         Halvorn::ConvertWindowsToPosixPath(narrow, outPosix);
}

BOOL IsFolder(const char* inPosix) {
  struct stat st;
  return ::stat(inPosix, &st) == 0 && S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

}  // namespace

BOOL PathCanonicalizeA(LPSTR pszBuf, LPCSTR pszPath) {
  if (pszBuf == nullptr || pszPath == nullptr) {
    if (pszBuf != nullptr) pszBuf[0] = '\0';
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (pszPath[0] == '\0') {
    std::strcpy(pszBuf, "\\");
    return TRUE;
  }
  std::string out;
  if (!Canonicalize(pszPath, out)) {
    pszBuf[0] = '\0';
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return FALSE;
  }
  std::memcpy(pszBuf, out.c_str(), out.size() + 1);
  return TRUE;
}

BOOL PathAppendA(LPSTR pszPath, LPCSTR pszMore) {
  if (pszPath == nullptr || pszMore == nullptr || pszPath[0] == '\0' || pszMore[0] == '\0') return FALSE;
  std::string joined(pszPath);
  if (joined.back() != '\\') joined += '\\';
  joined += pszMore[0] == '\\' ? pszMore + 1 : pszMore;
  return PathCanonicalizeA(pszPath, joined.c_str());
}

LPSTR PathAddBackslashA(LPSTR pszPath) {
  if (pszPath == nullptr || pszPath[0] == '\0') return nullptr;
  size_t len = std::strlen(pszPath);
  if (pszPath[len - 1] == '\\') return pszPath + len;
  // The backslash and the terminator must both fit in MAX_PATH bytes.
  if (len + 2 > MAX_PATH) return nullptr;
  pszPath[len] = '\\';
  pszPath[len + 1] = '\0';
  return pszPath + len + 1;
}

BOOL PathRemoveFileSpecA(LPSTR pszPath) {
  if (pszPath == nullptr || pszPath[0] == '\0') return FALSE;
  char* slash = std::strrchr(pszPath, '\\');
  if (slash == nullptr || slash == pszPath || slash[-1] == ':') return FALSE;
  *slash = '\0';
  return TRUE;
}

BOOL PathRelativePathToA(LPSTR pszPath, LPCSTR pszFrom, DWORD dwAttrFrom, LPCSTR pszTo, DWORD /*dwAttrTo*/) {
  if (pszPath == nullptr || pszFrom == nullptr || pszTo == nullptr || pszFrom[0] == '\0' || pszTo[0] == '\0')
    return FALSE;
  Halvorn::GetRelativePath(pszFrom, pszTo, pszPath, dwAttrFrom == 16);
  return TRUE;
}

BOOL PathIsDirectory(LPCSTR pszPath) {
  char posix[MAX_PATH];
  return ToPosix(pszPath, posix) ? IsFolder(posix) : FALSE;
}

BOOL PathIsDirectoryW(LPCWSTR pszPath) {
  char posix[MAX_PATH];
  return WideToPosix(pszPath, posix) ? IsFolder(posix) : FALSE;
}

BOOL PathIsRelative(LPCSTR pszPath) {
  char posix[MAX_PATH];
  return ToPosix(pszPath, posix) && Halvorn::Exists(posix) ? FALSE : TRUE;
}

BOOL PathIsRelativeW(LPCWSTR pszPath) {
  char posix[MAX_PATH];
  return WideToPosix(pszPath, posix) && Halvorn::Exists(posix) ? FALSE : TRUE;
}
