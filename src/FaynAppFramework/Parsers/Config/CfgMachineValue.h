// The typed value that config scripts compute with: none, bool, int, float or string, each convertible
// into the others.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>

namespace Fayn {

// The order matters: the promoted type of two values is the larger code.
enum ECfgMachineValueType {
  CfgValueType_None = 0,
  CfgValueType_Bool = 1,
  CfgValueType_Int = 2,
  CfgValueType_Float = 3,
  CfgValueType_String = 4
};

class CfgMachineValue {
 public:
  ECfgMachineValueType mType;
  int32_t mInteger;  // a bool (0 or 1) or an int
  double mDouble;
  FaynString mString;

 public:
  CfgMachineValue();
  explicit CfgMachineValue(ECfgMachineValueType theType);

  void Init(ECfgMachineValueType theType);
  ECfgMachineValueType GetType() const { return mType; }
  // Replaces the tag alone; the slots keep what they hold.
  void SetType(ECfgMachineValueType theType) { mType = theType; }
  static ECfgMachineValueType GetPromotedDataType(ECfgMachineValueType theA, ECfgMachineValueType theB);

  // Getters convert from the value's own type.
  bool GetBoolean() const;
  int32_t GetInteger() const;
  double GetDouble() const;
  FaynString GetString() const;

  // Setters convert into the value's own type and never change it.
  void SetBoolean(bool theValue);
  void SetInteger(int32_t theValue);
  void SetDouble(double theValue);
  void SetString(const FaynString& theValue);
};

// Truncates toward zero; NaN gives 0 and values outside the int range saturate.
int32_t CfgDoubleToInt(double theValue);

}  // namespace Fayn
