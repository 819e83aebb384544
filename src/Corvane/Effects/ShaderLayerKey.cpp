/*
 * Splits layer keys into kind, number and suffix and reads integer settings, with one digit reader
 * behind both. ReadDigits stops growing at one past INT_MAX, and its callers clamp that to the int
 * range.
 */
#include "Corvane/Effects/ShaderLayerKey.h"

#include "FaynAppFramework/Foundation/Common.h"

#include <climits>
#include <cstdint>

namespace Fayn {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from thePos on, saturating; thePos ends past them.
int64_t ReadDigits(const std::string& theText, size_t& thePos) {
  int64_t aNumber = 0;
  for (; thePos < theText.size() && IsDigit(theText[thePos]); ++thePos) {
    aNumber = aNumber * 10 + (theText[thePos] - '0');
    if (aNumber > INT_MAX) aNumber = int64_t(INT_MAX) + 1;  // stays just past the range
  }
  return aNumber;
}

}  // namespace

// "Image2x" gives a file, 2 and "x"; a bare "image" gives number 0 and no suffix. On false,
// theLayerKey is left untouched.
bool ParseShaderLayerKey(const std::string& theKey, ShaderLayerKey& theLayerKey) {
  const std::string aLower = StringToLower(theKey.substr(0, 5));
  if (aLower != "image" && aLower != "resid") return false;
  theLayerKey.mIsFile = aLower == "image";
  size_t aPos = 5;
  const int64_t aNumber = ReadDigits(theKey, aPos);
  theLayerKey.mNumber = int32_t(aNumber > INT_MAX ? INT_MAX : aNumber);
  theLayerKey.mSuffix = theKey.substr(aPos);
  return true;
}

int32_t ShaderParamInt(const std::string& theValue) {
  size_t aPos = 0;
  while (aPos < theValue.size() &&
         (theValue[aPos] == ' ' || (theValue[aPos] >= '\t' && theValue[aPos] <= '\r')))
    ++aPos;
  bool isNegative = false;
  if (aPos < theValue.size() && (theValue[aPos] == '-' || theValue[aPos] == '+'))
    isNegative = theValue[aPos++] == '-';
  const int64_t aNumber = ReadDigits(theValue, aPos);
  // The saturated value, 2147483648, is exactly the magnitude of INT_MIN, so "-2147483648" still
  // reads correctly.
  if (isNegative) return aNumber > INT_MAX ? INT_MIN : int32_t(-aNumber);
  return aNumber > INT_MAX ? INT_MAX : int32_t(aNumber);
}

}  // namespace Fayn
