// Conversions between the config machine's value types.
#include "FaynAppFramework/Parsers/Config/CfgMachineValue.h"

#include <cmath>
#include <limits>

namespace Fayn {

// Converts values between bool, int, float and string. The type tag decides which slot is live:
// getters read that slot and convert outward, while setters convert the input and write that slot,
// leaving the tag alone. Both sides share the same helpers for text and for narrowing doubles, so
// a conversion follows one rule in either direction. A value of type none reads as false, 0 or
// empty text, and ignores what is set.
int32_t CfgDoubleToInt(double theValue) {
  // NaN fails both range tests below and would reach the cast, which is undefined for it.
  if (std::isnan(theValue)) return 0;
  if (theValue >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (theValue <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  // The tests above leave only values that fit, as the cast needs: 2.9 gives 2, and -2.9 gives -2.
  return static_cast<int32_t>(theValue);
}

// The match is exact and case-sensitive, so "True" and "2" are false, although the int 2 is true.
static bool TextIsTrue(const FaynString& theText) { return theText == L"1" || theText == L"true"; }

static FaynString FormatInt(int32_t theValue) { return StringToFaynString(StrFormat("%d", theValue)); }
// Six decimals are written, so 0.5 becomes "0.500000" and 0.0000001 becomes "0.000000": small
// values do not survive a trip through text.
static FaynString FormatDouble(double theValue) { return StringToFaynString(StrFormat("%f", theValue)); }

CfgMachineValue::CfgMachineValue() : mType(CfgValueType_None), mInteger(0), mDouble(0.0) {}

CfgMachineValue::CfgMachineValue(ECfgMachineValueType theType) : mType(theType), mInteger(0), mDouble(0.0) {}

// Resets every slot as well as the tag, so nothing from the earlier type shows through.
void CfgMachineValue::Init(ECfgMachineValueType theType) {
  mType = theType;
  mInteger = 0;
  mDouble = 0.0;
  mString.clear();
}

ECfgMachineValueType CfgMachineValue::GetPromotedDataType(ECfgMachineValueType theA,
                                                          ECfgMachineValueType theB) {
  // Relies on the numeric order of the enum: int with float gives float, and string wins over
  // everything.
  return theA > theB ? theA : theB;
}

bool CfgMachineValue::GetBoolean() const {
  switch (mType) {
    case CfgValueType_Bool:
    case CfgValueType_Int:
      return mInteger != 0;
    case CfgValueType_Float:
      // NaN is not equal to 0, so it counts as true, matching SetDouble.
      return mDouble != 0.0;
    case CfgValueType_String:
      return TextIsTrue(mString);
    default:
      return false;
  }
}

int32_t CfgMachineValue::GetInteger() const {
  switch (mType) {
    case CfgValueType_Bool:
      return mInteger != 0 ? 1 : 0;
    case CfgValueType_Int:
      return mInteger;
    case CfgValueType_Float:
      return CfgDoubleToInt(mDouble);
    case CfgValueType_String: {
      // Starts at 0 because the return value of StringToInt is not looked at.
      int aValue = 0;
      StringToInt(mString, &aValue);
      return aValue;
    }
    default:
      return 0;
  }
}

double CfgMachineValue::GetDouble() const {
  switch (mType) {
    case CfgValueType_Bool:
      return mInteger != 0 ? 1.0 : 0.0;
    case CfgValueType_Int:
      return mInteger;
    case CfgValueType_Float:
      return mDouble;
    case CfgValueType_String: {
      double aValue = 0.0;
      StringToDouble(mString, &aValue);
      return aValue;
    }
    default:
      return 0.0;
  }
}

FaynString CfgMachineValue::GetString() const {
  switch (mType) {
    case CfgValueType_Bool:
      // The same spellings as in SetBoolean, and TextIsTrue reads "true" back as true.
      return mInteger != 0 ? L"true" : L"false";
    case CfgValueType_Int:
      return FormatInt(mInteger);
    case CfgValueType_Float:
      return FormatDouble(mDouble);
    case CfgValueType_String:
      return mString;
    default:
      return FaynString();
  }
}

void CfgMachineValue::SetBoolean(bool theValue) {
  switch (mType) {
    case CfgValueType_Bool:
    case CfgValueType_Int:
      // Bool and int share mInteger, so one assignment serves both.
      mInteger = theValue ? 1 : 0;
      break;
    case CfgValueType_Float:
      mDouble = theValue ? 1.0 : 0.0;
      break;
    case CfgValueType_String:
      mString = theValue ? L"true" : L"false";
      break;
    default:
      break;
  }
}

void CfgMachineValue::SetInteger(int32_t theValue) {
  switch (mType) {
    case CfgValueType_Bool:
      // Reduced to 0 or 1 to keep the rule for bools: 5 is stored as 1.
      mInteger = theValue != 0 ? 1 : 0;
      break;
    case CfgValueType_Int:
      mInteger = theValue;
      break;
    case CfgValueType_Float:
      mDouble = theValue;
      break;
    case CfgValueType_String:
      mString = FormatInt(theValue);
      break;
    default:
      break;
  }
}

void CfgMachineValue::SetDouble(double theValue) {
  switch (mType) {
    case CfgValueType_Bool:
      mInteger = theValue != 0.0 ? 1 : 0;  // NaN counts as not 0
      break;
    case CfgValueType_Int:
      // Goes through the saturating conversion, so 3000000000.0 is stored as 2147483647.
      mInteger = CfgDoubleToInt(theValue);
      break;
    case CfgValueType_Float:
      mDouble = theValue;
      break;
    case CfgValueType_String:
      mString = FormatDouble(theValue);
      break;
    default:
      break;
  }
}

void CfgMachineValue::SetString(const FaynString& theValue) {
  switch (mType) {
    case CfgValueType_Bool:
      mInteger = TextIsTrue(theValue) ? 1 : 0;
      break;
    case CfgValueType_Int: {
      int aValue = 0;
      StringToInt(theValue, &aValue);
      // Assigned whatever StringToInt reports, so the earlier number is overwritten in every case.
      mInteger = aValue;
      break;
    }
    case CfgValueType_Float: {
      double aValue = 0.0;
      StringToDouble(theValue, &aValue);
      mDouble = aValue;
      break;
    }
    case CfgValueType_String:
      mString = theValue;
      break;
    default:
      break;
  }
}

}  // namespace Fayn
