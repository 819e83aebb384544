// The text of an INI dictionary in the form iniparser reads back unchanged: keys outside any section first,
// then each section with its keys. Values that iniparser would cut at a comment sign, trim, or join with
// the next line are written in quotes; what cannot be written so that it reads back is refused.
#pragma once

#include <cstddef>
#include <string>

struct _dictionary_;

namespace Halvorn {

// Longest line written; iniparser refuses a whole file that has a line of 1,024 characters or more.
constexpr size_t kIniLineLimit = 1000;

// Whether a section or key name given to a write reads back as the same name.
bool IsWritableIniSection(const char* inName);
bool IsWritableIniKey(const char* inName);

// The whole file. False, with the text unspecified, when some entry cannot be written faithfully.
bool IniFileText(const _dictionary_* inDictionary, std::string& outText);

}  // namespace Halvorn
