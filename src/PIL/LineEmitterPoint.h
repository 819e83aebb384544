// One point of a line emitter: its positions keyed by frame and its position for the current frame.
#pragma once

#include "FaynAppFramework/Foundation/Point.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace PIL {

using PointKeyFrame = std::pair<int32_t, Fayn::TPoint<int>>;

// True when a's frame is below b's.
inline bool SortPointKeyFrames(const PointKeyFrame& a, const PointKeyFrame& b) { return a.first < b.first; }

class LineEmitterPoint {
 public:
  std::vector<PointKeyFrame> mKeyFrames;  // ascending by frame
  float mX = 0;
  float mY = 0;
};

}  // namespace PIL
