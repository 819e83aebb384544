// How an image's cels animate over time: a step sequence with per-step delays and an optional map from
// steps to cels. Filled from a manifest, so every count and sum is bounded.
#pragma once

#include <cstdint>
#include <vector>

namespace Fayn {

enum AnimType { AnimType_None = 0, AnimType_Once = 1, AnimType_PingPong = 2, AnimType_Loop = 3 };

class AnimInfo {
 public:
  // No image within the size limit has more cels in a row or column.
  static constexpr int32_t kMaxCels = 16384;

  int32_t mType = AnimType_None;
  int32_t mFrameDelay = 1;
  int32_t mCelCount = 1;
  std::vector<int32_t> mPerFrameDelays;
  std::vector<int32_t> mFrameMap;
  // Zero until Compute runs; GetCel then answers step 0's cel.
  int32_t mTotalTime = 0;

  void Compute(int theCelCount, int theBeginDelay, int theEndDelay);
  // A negative step, or one beyond the cel limit, is ignored.
  void SetPerFrameDelay(int theStep, int theDelay);
  int GetPerFrameCel(int theTime) const;
  int GetCel(int theTime) const;

 private:
  int CelOfStep(int theStep) const;
};

}  // namespace Fayn
