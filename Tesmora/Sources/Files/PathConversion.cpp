#include "Files/PathConversion.h"

#include "System/PathSeparators.h"
#include "System/WideText.h"
#include "System/TextCopy.h"

#include <cctype>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Halvorn {

namespace {

bool CopyOut(const std::string& inText, char* outText, size_t inSize) {
  if (CopyTextWhole(inText, outText, inSize)) return true;
  outText[0] = '\0';
  return false;
}

}  // namespace

bool ConvertWindowsToPosixPath(const char* inWindows, char* outPosix) {
  if (outPosix == nullptr) return false;
  outPosix[0] = '\0';
  if (inWindows == nullptr || inWindows[0] == '\0') return false;
  if (inWindows[0] == '/') return CopyOut(inWindows, outPosix, MAX_PATH);

  if (std::strcmp(inWindows, ".") == 0) {
    char cwd[MAX_PATH];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return false;
    return CopyOut(cwd, outPosix, MAX_PATH);
  }

  std::string text = WithSlashes(inWindows);
  // The drive letter goes away: everything up to the last ":" is replaced by the root. Only then is a
  // doubled leading slash dropped; a relative path such as x\foo must stay relative.
  std::string::size_type colon = text.rfind(':');
  if (colon != std::string::npos) {
    text.replace(0, colon + 1, "/");
    if (text.size() > 1 && text[1] == '/') text.erase(0, 1);
  }
  return CopyOut(text, outPosix, MAX_PATH);
}

bool ConvertPosixToWindowsPath(const char* inPosix, char* outWindows, char inDrive) {
  if (outWindows == nullptr) return false;
  outWindows[0] = '\0';
  if (inPosix == nullptr) return false;
  std::string text = WithBackslashes(inPosix);
  if (text.empty()) text.push_back('\\');
  const char drive[2] = {inDrive, ':'};
  text.insert(0, drive, 2);
  return CopyOut(text, outWindows, MAX_PATH);
}

bool ConvertWindowsToPosixPathStyle(const char* inWindows, char* outPosix) {
  if (outPosix == nullptr) return false;
  outPosix[0] = '\0';
  if (inWindows == nullptr) return false;
  return CopyOut(WithSlashes(inWindows), outPosix, MAX_PATH);
}

void GetRelativePath(const char* inFrom, const char* inTo, char* outRelative, bool inFromIsFolder) {
  if (inFrom == nullptr || inTo == nullptr || outRelative == nullptr) return;
  size_t i = 0;
  long lastSlash = -1;
  while (inFrom[i] != '\0' && inTo[i] != '\0' &&
         std::tolower(static_cast<unsigned char>(inFrom[i])) ==
             std::tolower(static_cast<unsigned char>(inTo[i]))) {
    if (inFrom[i] == '\\') lastSlash = static_cast<long>(i);
    ++i;
  }
  long cut = inTo[i] == '\\' ? static_cast<long>(i) : lastSlash;

  std::string rel;
  for (size_t k = i; inFrom[k] != '\0'; ++k)
    if (inFrom[k] == '\\') rel += "..\\";
  if (inFromIsFolder) rel += "..\\";
  rel += inTo + (cut + 1);

  // The text already there must end inside the buffer; one that does not is left alone.
  const size_t have = strnlen(outRelative, MAX_PATH);
  if (have < MAX_PATH) CopyTextWhole(rel, outRelative + have, MAX_PATH - have);
}

char* GetParentDirectory(char* ioPath) {
  if (ioPath == nullptr) return nullptr;
  char* slash = std::strrchr(ioPath, '/');
  if (slash != nullptr) *slash = '\0';
  return slash;
}

bool GetDirectory(const char16_t* inPath, char* outDirectory) {
  if (outDirectory == nullptr) return false;
  std::string text = Utf8FromUtf16(inPath);
  std::string::size_type slash = text.rfind('/');
  if (slash != std::string::npos) text.erase(slash);
  return CopyOut(text, outDirectory, MAX_PATH);
}

void GetFilename(const char16_t* inPath, char16_t* outName) {
  if (inPath == nullptr || outName == nullptr) return;
  const char16_t* start = inPath;
  for (const char16_t* p = inPath; *p; ++p)
    if (*p == u'/') start = p + 1;
  while ((*outName++ = *start++) != 0) {
  }
}

size_t AppendComponents(char* ioPath, const char* inName, const char* inExtension) {
  if (ioPath == nullptr) return 0;
  const size_t have = strnlen(ioPath, MAX_PATH);
  if (have == MAX_PATH) return 0;
  std::string text(ioPath, have);
  text += '/';
  if (inName) text += inName;
  if (inExtension && inExtension[0]) {
    text += '.';
    text += inExtension;
  }
  return CopyTextWhole(text, ioPath, MAX_PATH) ? text.size() : 0;
}

bool Exists(const char* inPosixPath) {
  struct stat st;
  return inPosixPath != nullptr && ::stat(inPosixPath, &st) == 0;
}

char GetDriveLetter(const char* inPath) {
  if (inPath == nullptr) return 'C';
  const char* colon = std::strchr(inPath, ':');
  return colon != nullptr && colon > inPath ? colon[-1] : 'C';
}

}  // namespace Halvorn
