// Entity decoding into a string the caller keeps, for readers that decode item after item and would
// otherwise allocate a fresh string for each.
#pragma once

#include <string>

namespace Fayn {

// The decoded form of theString (as XMLDecodeString gives it) in theResult, whose storage is reused.
// theResult must not be theString.
void XMLDecodeStringInto(const std::wstring& theString, std::wstring* theResult);

}  // namespace Fayn
