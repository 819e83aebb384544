#include "Registry/IniFileText.h"

#include <iniparser/iniparser.h>

#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

namespace Halvorn {

namespace {

bool IsSpace(char inChar) { return std::isspace(static_cast<unsigned char>(inChar)) != 0; }

bool HasLineBreak(std::string_view inText) { return inText.find_first_of("\r\n") != std::string_view::npos; }

bool HasOuterSpace(std::string_view inText) {
  return !inText.empty() && (IsSpace(inText.front()) || IsSpace(inText.back()));
}

// The value as it must stand after "= ". iniparser stops an unquoted value at ";" or "#", trims it,
// takes a leading quote as the start of a quoted value and a trailing backslash as a line continuation.
bool ValueText(std::string_view inKey, std::string_view inValue, std::string& outText) {
  if (HasLineBreak(inValue)) return false;
  const bool plain =
      inValue.empty() || (inValue.find_first_of(";#") == std::string_view::npos && !HasOuterSpace(inValue) &&
                          inValue.front() != '"' && inValue.front() != '\'' && inValue.back() != '\\');
  if (plain) {
    outText = inValue;
    // After a key that starts with "[" a closing "]" would make the whole line a section header; an empty
    // comment ends the line instead and is not part of the value.
    if (inKey.front() == '[' && !inValue.empty() && inValue.back() == ']') outText += " ;";
    return true;
  }
  const char quote = inValue.find('"') == std::string_view::npos ? '"' : '\'';
  if (inValue.find(quote) != std::string_view::npos) return false;  // holds both kinds of quote
  outText.assign(1, quote).append(inValue).push_back(quote);
  return true;
}

bool AppendLine(std::string& ioText, const std::string& inLine) {
  if (inLine.size() > kIniLineLimit) return false;
  ioText += inLine;
  ioText += '\n';
  return true;
}

bool AppendKey(std::string& ioText, std::string_view inKey, const char* inValue) {
  std::string value;
  if (inKey.empty() || HasLineBreak(inKey) || !ValueText(inKey, inValue, value)) return false;
  return AppendLine(ioText, std::string(inKey) + " = " + value);
}

bool StartsWithSection(const char* inKey, const char* inSection, size_t inLength) {
  return std::strncmp(inKey, inSection, inLength) == 0 && inKey[inLength] == ':';
}

// Whether "[name]" reads back as the same section: iniparser trims the name and stops it at "]".
bool SectionLineReadsBack(std::string_view inName) {
  return !inName.empty() && !HasLineBreak(inName) && !HasOuterSpace(inName) &&
         inName.find(']') == std::string_view::npos;
}

}  // namespace

bool IsWritableIniSection(const char* inName) {
  if (!inName) return false;
  const std::string_view name(inName);
  // A colon would make "section:key" ambiguous for a new section; one read from the file already is.
  return SectionLineReadsBack(name) && name.find(':') == std::string_view::npos;
}

bool IsWritableIniKey(const char* inName) {
  if (!inName || !inName[0]) return false;
  const std::string_view name(inName);
  // A leading "[", ";" or "#" reads as a section or a comment; "=" ends the key.
  return !HasLineBreak(name) && !HasOuterSpace(name) && name.find_first_of("=:") == std::string_view::npos &&
         std::strchr("[;#", name.front()) == nullptr;
}

bool IniFileText(const dictionary* inDictionary, std::string& outText) {
  outText.clear();
  const dictionary* d = inDictionary;
  std::vector<ssize_t> sections;
  for (ssize_t i = 0; i < d->size; ++i)
    if (d->key[i] && !d->val[i]) sections.push_back(i);

  // Each key belongs to the longest section name it starts with; a key with a leading ":" to none.
  std::vector<std::vector<ssize_t>> keysOf(sections.size());
  std::vector<ssize_t> globalKeys;
  for (ssize_t i = 0; i < d->size; ++i) {
    if (!d->key[i] || !d->val[i]) continue;
    ssize_t owner = -1;
    size_t ownerLength = 0;
    for (size_t s = 0; s < sections.size(); ++s) {
      const char* name = d->key[sections[s]];
      const size_t length = std::strlen(name);
      if (length >= ownerLength && StartsWithSection(d->key[i], name, length)) {
        owner = static_cast<ssize_t>(s);
        ownerLength = length;
      }
    }
    if (owner >= 0) {
      keysOf[static_cast<size_t>(owner)].push_back(i);
    } else if (d->key[i][0] == ':') {
      globalKeys.push_back(i);
    } else {
      return false;  // a key without its section would be lost
    }
  }

  for (const ssize_t i : globalKeys)
    if (!AppendKey(outText, d->key[i] + 1, d->val[i])) return false;
  for (size_t s = 0; s < sections.size(); ++s) {
    const char* name = d->key[sections[s]];
    if (!outText.empty()) outText += '\n';
    // A section the file holds under a name that would not read back (empty, padded) refuses the rewrite
    // rather than renaming or dropping it.
    if (!SectionLineReadsBack(name) || !AppendLine(outText, "[" + std::string(name) + "]")) return false;
    const size_t prefix = std::strlen(name) + 1;
    for (const ssize_t i : keysOf[s])
      if (!AppendKey(outText, d->key[i] + prefix, d->val[i])) return false;
  }
  return true;
}

}  // namespace Halvorn
