// Gives images the draw offsets (ImgXOfs, ImgYOfs) a manifest would give them, for one scope; the
// previous offsets come back when it ends.
#pragma once

#include "Corvane/Resources/ResourceTableSupport.h"

#include <memory>
#include <utility>
#include <vector>

namespace Support {

class ScopedImageOffsets {
 public:
  ScopedImageOffsets() = default;
  ScopedImageOffsets(const ScopedImageOffsets&) = delete;
  ScopedImageOffsets& operator=(const ScopedImageOffsets&) = delete;
  ~ScopedImageOffsets() {
    // Newest first, so an image placed twice gets its first offset back.
    for (auto it = mReplaced.rbegin(); it != mReplaced.rend(); ++it)
      Fayn::gImgOffsets[it->first].store(it->second);
  }

  void Place(int theId, int x, int y) {
    mPlaces.push_back(std::make_unique<Fayn::Point>(x, y));
    mReplaced.emplace_back(theId, Fayn::gImgOffsets[theId].exchange(mPlaces.back().get()));
  }

 private:
  std::vector<std::unique_ptr<Fayn::Point>> mPlaces;
  std::vector<std::pair<int, const Fayn::Point*>> mReplaced;
};

}  // namespace Support
