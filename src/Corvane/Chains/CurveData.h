// The contents of one curve file (magic "CURV"): the tuning block, an editor section the game carries
// through untouched, and the points. Load reads any version from 1 to the newest, treating the file as
// hostile; Save always writes the newest version.
#pragma once

#include "Corvane/Chains/CurveTuning.h"
#include "Corvane/Chains/PathPoint.h"
#include "FaynAppFramework/Foundation/Buffer.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

// The newest curve file version, the one Save writes.
extern int gVersion;
// Delta points store hundredths of a unit.
extern const float SUBPIXEL_MULT;
extern const float INV_SUBPIXEL_MULT;

class CurveData {
 public:
  std::vector<PathPoint> mPointList;
  int32_t mEditorValue;
  int32_t mVersion;
  Buffer mEditorBuffer;
  std::string mErrorString;
  CurveTuning mTuning;
  bool mEditorFlag1;
  bool mEditorFlag2;

  // Files this far out are taken as corrupt: positions are later truncated and used as indices.
  static constexpr float kMaxCoordinate = 100000.0f;
  static constexpr uint32_t kMaxEditorBytes = 1000000;
  // The outdated-file popup shows once per run; tests put it back.
  static std::atomic<bool> sOutdatedNoticeShown;

 public:
  CurveData();

  bool Load(const std::string& theFileName);
  bool Save(const std::string& theFileName);
  void Clear();
  void Copy(CurveData* theOther) const;
  bool Fail(const std::string& theError);
};

}  // namespace Fayn
