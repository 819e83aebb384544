// The call log shared by the recording fakes: each call by name with its numeric arguments (rectangles as
// x, y, width, height; colours packed 0xAARRGGBB; pointers omitted), printed readably in test failures.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace Support {

class CallRecorder {
 public:
  struct Call {
    std::string mName;
    std::vector<double> mArgs;
    bool operator==(const Call& theOther) const = default;
  };

  std::vector<Call> mCalls;

  // The calls of one name, in order.
  std::vector<Call> CallsNamed(const std::string& theName) const {
    std::vector<Call> aCalls;
    for (const Call& aCall : mCalls)
      if (aCall.mName == theName) aCalls.push_back(aCall);
    return aCalls;
  }
  std::vector<std::string> CallNames() const {
    std::vector<std::string> aNames;
    for (const Call& aCall : mCalls) aNames.push_back(aCall.mName);
    return aNames;
  }

  static double Packed(const Fayn::Color& c) {
    return double((uint32_t(c.mAlpha & 0xFF) << 24) | (uint32_t(c.mRed & 0xFF) << 16) |
                  (uint32_t(c.mGreen & 0xFF) << 8) | uint32_t(c.mBlue & 0xFF));
  }
  static std::vector<double> Rect(const Fayn::TRect<int>& r, std::vector<double> theRest = {}) {
    std::vector<double> anArgs{double(r.mX), double(r.mY), double(r.mWidth), double(r.mHeight)};
    anArgs.insert(anArgs.end(), theRest.begin(), theRest.end());
    return anArgs;
  }

 protected:
  void Record(const char* theName, std::vector<double> theArgs) {
    mCalls.push_back({theName, std::move(theArgs)});
  }
};

inline void PrintTo(const CallRecorder::Call& theCall, std::ostream* theStream) {
  *theStream << theCall.mName << "(";
  for (size_t i = 0; i < theCall.mArgs.size(); ++i) {
    const double v = theCall.mArgs[i];
    if (i > 0) *theStream << ", ";
    // Packed colours read best in hexadecimal.
    if (v >= 0x1000000 && v <= 0xFFFFFFFF && v == double(uint64_t(v)))
      *theStream << "0x" << std::hex << uint64_t(v) << std::dec;
    else
      *theStream << v;
  }
  *theStream << ")";
}

}  // namespace Support
