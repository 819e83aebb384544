#include "FaynAppFramework/Parsers/Config/CfgMachineValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Fayn::CfgMachineValue;
using Fayn::ECfgMachineValueType;

namespace {

CfgMachineValue Make(ECfgMachineValueType theType, int theInt = 0, double theDouble = 0.0,
                     const wchar_t* theText = L"") {
  CfgMachineValue aValue(theType);
  aValue.mInteger = theInt;
  aValue.mDouble = theDouble;
  aValue.mString = theText;
  return aValue;
}

}  // namespace

TEST(CfgMachineValueTest, GettersConvertFromTheValuesOwnType) {
  struct Case {
    CfgMachineValue mValue;
    bool mBool;
    int mInt;
    double mDouble;
    const wchar_t* mString;
  };
  const Case kCases[] = {
      {Make(Fayn::CfgValueType_None, 5, 5.0, L"5"), false, 0, 0.0, L""},
      {Make(Fayn::CfgValueType_Bool, 1), true, 1, 1.0, L"true"},
      {Make(Fayn::CfgValueType_Bool, 0), false, 0, 0.0, L"false"},
      {Make(Fayn::CfgValueType_Int, -7), true, -7, -7.0, L"-7"},
      {Make(Fayn::CfgValueType_Int, 0), false, 0, 0.0, L"0"},
      {Make(Fayn::CfgValueType_Float, 0, -2.75), true, -2, -2.75, L"-2.750000"},
      {Make(Fayn::CfgValueType_Float, 0, 0.0), false, 0, 0.0, L"0.000000"},
      {Make(Fayn::CfgValueType_String, 0, 0.0, L"true"), true, 0, 0.0, L"true"},
      {Make(Fayn::CfgValueType_String, 0, 0.0, L"TRUE"), false, 0, 0.0, L"TRUE"},
      {Make(Fayn::CfgValueType_String, 0, 0.0, L"1"), true, 1, 1.0, L"1"},
      {Make(Fayn::CfgValueType_String, 0, 0.0, L"0x1F"), false, 31, 0.0, L"0x1F"},
      {Make(Fayn::CfgValueType_String, 0, 0.0, L"-3.5"), false, 0, -3.5, L"-3.5"},
      {Make(Fayn::CfgValueType_String, 0, 0.0, L"1e3"), false, 0, 0.0, L"1e3"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "type " << c.mValue.GetType() << " text "
                                    << Fayn::FaynStringToString(c.mValue.mString));
    EXPECT_EQ(c.mBool, c.mValue.GetBoolean());
    EXPECT_EQ(c.mInt, c.mValue.GetInteger());
    EXPECT_EQ(c.mDouble, c.mValue.GetDouble());
    EXPECT_EQ(std::wstring(c.mString), c.mValue.GetString());
  }
}

TEST(CfgMachineValueTest, SettersConvertIntoTheValuesOwnTypeAndKeepIt) {
  struct Case {
    ECfgMachineValueType mType;
    void (*mSet)(CfgMachineValue&);
    int mInt;
    double mDouble;
    const wchar_t* mString;
  };
  const Case kCases[] = {
      {Fayn::CfgValueType_None, [](CfgMachineValue& v) { v.SetInteger(9); }, 0, 0.0, L""},
      {Fayn::CfgValueType_Bool, [](CfgMachineValue& v) { v.SetInteger(-4); }, 1, 0.0, L""},
      {Fayn::CfgValueType_Bool,
       [](CfgMachineValue& v) { v.SetDouble(std::numeric_limits<double>::quiet_NaN()); }, 1, 0.0, L""},
      {Fayn::CfgValueType_Bool, [](CfgMachineValue& v) { v.SetString(L"True"); }, 0, 0.0, L""},
      {Fayn::CfgValueType_Bool, [](CfgMachineValue& v) { v.SetString(L"1"); }, 1, 0.0, L""},
      {Fayn::CfgValueType_Int, [](CfgMachineValue& v) { v.SetBoolean(true); }, 1, 0.0, L""},
      {Fayn::CfgValueType_Int, [](CfgMachineValue& v) { v.SetDouble(-9.99); }, -9, 0.0, L""},
      {Fayn::CfgValueType_Int, [](CfgMachineValue& v) { v.SetString(L"-0x10"); }, 0, 0.0, L""},
      {Fayn::CfgValueType_Int, [](CfgMachineValue& v) { v.SetString(L"0x10"); }, 16, 0.0, L""},
      {Fayn::CfgValueType_Float, [](CfgMachineValue& v) { v.SetInteger(3); }, 0, 3.0, L""},
      {Fayn::CfgValueType_Float, [](CfgMachineValue& v) { v.SetString(L"2.5"); }, 0, 2.5, L""},
      {Fayn::CfgValueType_Float, [](CfgMachineValue& v) { v.SetString(L"x"); }, 0, 0.0, L""},
      {Fayn::CfgValueType_String, [](CfgMachineValue& v) { v.SetBoolean(false); }, 0, 0.0, L"false"},
      {Fayn::CfgValueType_String, [](CfgMachineValue& v) { v.SetInteger(-12); }, 0, 0.0, L"-12"},
      {Fayn::CfgValueType_String, [](CfgMachineValue& v) { v.SetDouble(0.5); }, 0, 0.0, L"0.500000"},
  };
  int anIndex = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(anIndex++);
    CfgMachineValue aValue(c.mType);
    c.mSet(aValue);
    EXPECT_EQ(c.mType, aValue.GetType());
    EXPECT_EQ(c.mInt, aValue.mInteger);
    EXPECT_EQ(c.mDouble, aValue.mDouble);
    EXPECT_EQ(std::wstring(c.mString), aValue.mString);
  }
}

TEST(CfgMachineValueTest, FloatToIntTruncatesAndSaturatesWithoutTrapping) {
  const double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double mIn;
    int32_t mOut;
  } kCases[] = {
      {2.9, 2},
      {-2.9, -2},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {kInf, INT32_MAX},
      {-kInf, INT32_MIN},
      {3e9, INT32_MAX},
      {-3e9, INT32_MIN},
      {2147483647.0, INT32_MAX},
      {-2147483648.0, INT32_MIN},
      {-2147483647.5, -2147483647},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.mOut, Fayn::CfgDoubleToInt(c.mIn)) << c.mIn;
    EXPECT_EQ(c.mOut, Make(Fayn::CfgValueType_Float, 0, c.mIn).GetInteger()) << c.mIn;
  }
}

TEST(CfgMachineValueTest, TypeTagAndPromotion) {
  EXPECT_EQ(Fayn::CfgValueType_String,
            CfgMachineValue::GetPromotedDataType(Fayn::CfgValueType_String, Fayn::CfgValueType_Int));
  EXPECT_EQ(Fayn::CfgValueType_Int,
            CfgMachineValue::GetPromotedDataType(Fayn::CfgValueType_Bool, Fayn::CfgValueType_Int));
  EXPECT_EQ(Fayn::CfgValueType_Bool,
            CfgMachineValue::GetPromotedDataType(Fayn::CfgValueType_None, Fayn::CfgValueType_Bool));

  // SetType swaps the tag alone; Init clears the slots; a copy carries the type.
  CfgMachineValue aValue = Make(Fayn::CfgValueType_Int, 42, 1.5, L"x");
  aValue.SetType(Fayn::CfgValueType_Float);
  EXPECT_EQ(1.5, aValue.GetDouble());
  EXPECT_EQ(42, aValue.mInteger);
  CfgMachineValue aCopy;
  aCopy = aValue;
  EXPECT_EQ(Fayn::CfgValueType_Float, aCopy.GetType());
  aCopy.Init(Fayn::CfgValueType_String);
  EXPECT_EQ(0, aCopy.mInteger);
  EXPECT_EQ(0.0, aCopy.mDouble);
  EXPECT_EQ(L"", aCopy.mString);
}
