/*
 * Answers questions about the machine and keeps the process's argument list. Machine facts are
 * fetched from SystemInfoHost() on each call, except the system version, which is cached once
 * known. The argument list is created by the first call that adds to it; lookups treat a missing
 * list as an empty one. Flag lookups return pointers into the stored strings, so the list must not
 * change while such a pointer is in use.
 */
#include "System/SysInfo.h"

#include "System/Host.h"
#include "System/SysInfoHost.h"
#include "System/TextCopy.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

namespace Halvorn {

// 0 means not yet known; a stored version is never 0 because it carries the 0x1000 mark.
uint32_t CSystem::mSystemVersion = 0;
std::vector<std::string>* CSystem::mCommandlineArguments = nullptr;

namespace {

// When the host has no name the copy is skipped, so the buffer stays as it was.
bool CopyName(const std::optional<std::string>& inName, char* outBuffer, size_t inSize) {
  return inName && CopyTextWhole(*inName, outBuffer, inSize);
}

std::vector<std::string>& Arguments() {
  if (!CSystem::mCommandlineArguments) CSystem::mCommandlineArguments = new std::vector<std::string>;
  return *CSystem::mCommandlineArguments;
}

}  // namespace

bool CSystem::IsRunningOnX() {
  // Each version part is masked to four bits: 10.6.8 becomes 0x1000 | 0xA00 | 0x60 | 0x8 = 0x1A68.
  // If the host gives no version the value stays 0, the answer is false and the next call asks
  // again.
  if (mSystemVersion == 0) {
    int major, minor, patch;
    // The host's version with the mark of the current system family (0x1000) the callers test for.
    if (SystemInfoHost().SystemVersion(major, minor, patch))
      mSystemVersion = 0x1000u | ((major & 0xFu) << 8) | ((minor & 0xFu) << 4) | (patch & 0xFu);
  }
  return mSystemVersion > 0x0FFF;
}

int32_t CSystem::GetNoOfProcessors() { return static_cast<int32_t>(SystemInfoHost().ProcessorCount()); }

int32_t CSystem::GetPageSize() { return static_cast<int32_t>(SystemInfoHost().PageSize()); }

int32_t CSystem::GetSystemArchitecture() {
  return SystemInfoHost().ArchitectureDescription().find("Intel") != std::string::npos
             ? PROCESSOR_ARCHITECTURE_INTEL
             : PROCESSOR_ARCHITECTURE_PPC;
}

bool CSystem::GetCurrentUserName(char* outBuffer, size_t inSize) {
  return CopyName(SystemInfoHost().UserName(), outBuffer, inSize);
}

bool CSystem::GetMachineName(char* outBuffer, size_t inSize) {
  return CopyName(SystemInfoHost().MachineName(), outBuffer, inSize);
}

// No size is passed in, so the caller's buffer must hold 256 bytes.
void CSystem::GetRootDirectory(char* outBuffer) {
  const std::optional<std::string> root = SystemInfoHost().RootDirectory();
  if (root) CopyTextWhole(*root, outBuffer, 256);
}

void CSystem::DisplayAlertPanel(const char* inText) { SystemInfoHost().ShowAlert(inText ? inText : ""); }

bool CSystem::ShowColorPanel(const uint16_t inInitial[3], uint16_t outColor[3]) {
  return SystemInfoHost().PickColor(inInitial, outColor);
}

// A language missing from the table adds nothing, and one listed in several rows adds a number for
// each, so positions need not line up with the host's list.
std::vector<int32_t> CSystem::GetTheWindowsLanguageCodes() {
  std::vector<int32_t> codes;
  for (const std::string& language : SystemInfoHost().PreferredLanguages())
    for (const SISOLanguageInfo& row : kISOLanguageInfo)
      if (language == row.name) codes.push_back(row.number);
  return codes;
}

void CSystem::AddArgument(const char* inText) {
  if (inText) Arguments().push_back(inText);
}

// Splits at every single space without merging runs: "a  b" gives "a", "" and "b", and an empty
// text adds one empty argument. Each piece is cut to 511 characters.
void CSystem::AddMultipleArguments(const char* inText) {
  if (!inText) return;
  const std::string text = inText;
  size_t start = 0;
  for (;;) {
    const size_t space = text.find(' ', start);
    const std::string piece =
        text.substr(start, space == std::string::npos ? std::string::npos : space - start);
    Arguments().push_back(piece.substr(0, 511));
    if (space == std::string::npos) break;
    start = space + 1;
  }
}

// A null array adds nothing, and null entries are skipped by AddArgument.
void CSystem::AddArgumentsFromParameters(int inCount, const char* const* inTexts) {
  for (int i = 0; i < inCount && inTexts; ++i) AddArgument(inTexts[i]);
}

void CSystem::addApplicationNameAsArgument() {
  std::string path = HostExecutablePath();
  // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is taken
  // as the name. "/Apps/My Game" ends up as "My_Game".
  std::string name = path.substr(path.find_last_of('/') + 1);
  for (char& c : name)
    if (c == ' ') c = '_';
  Arguments().push_back(name);
}

void CSystem::RemoveAllArguments() {
  if (mCommandlineArguments) mCommandlineArguments->clear();
}

int32_t CSystem::GetCommandCount() {
  return mCommandlineArguments ? static_cast<int32_t>(mCommandlineArguments->size()) : 0;
}

std::string CSystem::GetArguments() {
  std::string all;
  if (mCommandlineArguments)
    for (const std::string& argument : *mCommandlineArguments) all += argument + " ";
  return all;
}

bool CSystem::HasArgument(const char* inText) { return GetTheIndexOfArgument(inText) >= 0; }

// Compares whole arguments without regard to case and returns the first match, so "--width" does
// not find "--width=800".
int32_t CSystem::GetTheIndexOfArgument(const char* inText) {
  if (!inText || !mCommandlineArguments) return -1;
  for (size_t i = 0; i < mCommandlineArguments->size(); ++i)
    if (::strcasecmp((*mCommandlineArguments)[i].c_str(), inText) == 0) return static_cast<int32_t>(i);
  return -1;
}

// Unlike GetTheIndexOfArgument, this match is case-sensitive. The first argument that supplies a
// value wins; a bare flag at the end of the list has none and is passed over.
const char* CSystem::GetFlagValueAsString(const char* inName) {
  if (!inName || !mCommandlineArguments) return nullptr;
  const std::string flag = std::string("--") + inName;
  const auto& arguments = *mCommandlineArguments;
  for (size_t i = 0; i < arguments.size(); ++i) {
    // Including the "=" in the comparison stops "--width" from matching "--widths=2". For
    // "--width=800" the flag has 7 characters, so the value starts at offset 8.
    if (arguments[i].compare(0, flag.size() + 1, flag + "=") == 0)
      return arguments[i].c_str() + flag.size() + 1;
    if (arguments[i] == flag && i + 1 < arguments.size()) return arguments[i + 1].c_str();
  }
  return nullptr;
}

// An absent flag and a value that doesn't start with a number both give 0, so callers can't tell
// them from a real 0.
int32_t CSystem::GetValueAsInteger(const char* inName) {
  const char* value = GetFlagValueAsString(inName);
  return value ? static_cast<int32_t>(std::strtol(value, nullptr, 10)) : 0;
}

int32_t CSystem::GetNumberOfButtonsinMouse() {
  const std::optional<std::vector<SysMouseElement>> elements = SystemInfoHost().MouseElements();
  // Three buttons are assumed only when the host can't list the elements; an empty list gives 0.
  if (!elements) return 3;
  int32_t buttons = 0;
  for (const SysMouseElement& element : *elements)
    if (element.usagePage == 9 && element.usage >= 1 && element.usage <= 4) ++buttons;
  return buttons;
}

bool CSystem::IsMiddleMouseButtonEnabled() {
  const std::optional<int32_t> setting = SystemInfoHost().MiddleButtonSetting();
  // A missing setting counts as enabled.
  return !setting || *setting == 3;
}

// The argument list is kept; only the version is asked for again.
void CSystem::ResetCachedFacts() { mSystemVersion = 0; }

}  // namespace Halvorn
