// What every reader of the level file shares: the attribute lookup and the conversions of attribute
// values. Values are hostile: numbers never overflow and never read as infinity or not-a-number.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
#include <string>

namespace Fayn {

class XMLElement;

// The first attribute whose name equals theName ignoring case, in the element's stored order (ascending
// by name); false, with theValue untouched, when there is none.
bool GetAttribute(XMLElement& theElement, FaynString theName, FaynString& theValue);

// Leading white space, an optional sign and decimal digits, as the C library reads them; 0 without digits,
// the rest ignored. Beyond 32 bits the value wraps as the platform's wide reader does.
int LevelAttrToInt(const std::string& theValue);
int LevelAttrToInt(const FaynString& theValue);
// The number at the start of the text, as the C library's formatted reader takes it, saturated to 32 bits;
// false, with theResult untouched, when the text does not begin with one.
bool LevelAttrToLeadingInt(const FaynString& theValue, int32_t& theResult);
// The longest decimal prefix (digits, point, exponent) read in double precision, then narrowed; 0 without
// one. Values beyond the float range stay at the largest float of their sign.
double LevelAttrToDouble(const FaynString& theValue);
float LevelAttrToFloat(const FaynString& theValue);
// "true" in any letter case, or "1".
bool LevelAttrToBool(const FaynString& theValue);

}  // namespace Fayn
