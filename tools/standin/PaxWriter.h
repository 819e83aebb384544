// A writer of .pax composition files (versions 4 and 5) from a small model: footage items (images, and
// sounds the reader drops), compositions with image and nested-composition layers, and their properties
// with keyframes, baked per-frame samples and loops. Values are written as the file stores them
// (pixels, percent, degrees). The stand-in compositions, the tests and the fuzz seeds are written with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pax {

struct Footage {
  std::string mName;  // "layer/file.psd" for a layer of a layered file
  int32_t mId = 0;
  std::string mPath;
  int32_t mWidth = 0;
  int32_t mHeight = 0;
};

struct Key {
  int32_t mFrame = 0;  // before the layer's length / divisor stretch
  double mFirst = 0;
  double mSecond = 0;
};

enum PropertyType : int32_t { ANCHOR_POINT = 3, POSITION = 4, SCALE = 5, ROTATION = 6, OPACITY = 7 };

struct Property {
  int32_t mType = POSITION;
  double mFirst = 0;  // at frame 0
  double mSecond = 0;
  bool mLoop = false;
  int32_t mLoopMode = 10;  // 10 loop, 11 ping-pong
  int32_t mLoopStart = 0;
  std::vector<Key> mKeys;
  // Baked samples, one per frame from mFirstSample; when there are any, no keys are written.
  int32_t mFirstSample = 0;
  std::vector<std::pair<double, double>> mSamples;
};

struct Layer {
  int32_t mTag = 0;
  bool mPresent = true;  // an absent layer is written as its tag and present byte alone
  bool mImage = true;    // false: a nested composition, named by mSourceName
  int32_t mFootageId = 0;
  std::string mFirstName = "layer";
  std::string mSourceName;
  int32_t mStart = 0;
  int32_t mDivisor = 1;
  int32_t mLength = 0;
  int32_t mOffset = 0;
  bool mAdditive = false;  // written from version 5
  std::vector<Property> mProperties;
};

struct Composition {
  std::string mName;
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  int32_t mMaxDuration = 0;
  std::vector<Layer> mLayers;
};

struct File {
  int32_t mVersion = 5;
  std::vector<Footage> mFootage;
  std::vector<Composition> mCompositions;
  // Written after the compositions when set: the marker value that ends the list early (anything but 1).
  int32_t mEndMarker = 0;
  bool mWriteEndMarker = false;
};

std::string Write(const File& theFile);

}  // namespace Pax
