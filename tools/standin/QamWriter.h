// A writer of .qam vector animations (versions 0 to 5) from a small model: image records with their tags,
// cel grids, recorded sizes and transforms; sprites whose frames remove, add and move objects, carry labels,
// stops and commands. Positions are given in pixels and angles in radians; the writer turns them into the
// file's twentieths, thousandths and fixed-point values, and takes the format's escapes (long counts,
// 32-bit object numbers, long translations) when a value needs them, or always when asked. The stand-in
// animations, the tests and the fuzz seeds are written with it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Qam {

// x' = xx x + xy y + x0, y' = yx x + yy y + y0.
struct Affine {
  float mXX = 1;
  float mXY = 0;
  float mYX = 0;
  float mYY = 1;
  float mX = 0;
  float mY = 0;
};

struct Image {
  // With its tags ("(add)glow.png", "add$glow.png"), grid ("smoke[4,2].png") and several names
  // ("a.png,b.png"); empty for the white pixel.
  std::string mName;
  int16_t mOrigWidth = -1;  // written from version 4
  int16_t mOrigHeight = -1;
  float mAngle = 0;  // the transform of a version 1 file
  Affine mTransform;
};

struct Add {
  int32_t mObjectNum = 0;
  uint8_t mResNum = 0;  // image record, or sprite index with mSprite
  bool mSprite = false;
  bool mAdditive = false;
  std::optional<int16_t> mPreload;
  std::optional<std::string> mName;
  std::optional<float> mTimeScale;
};

struct Rect {
  float mX = 0;
  float mY = 0;
  float mWidth = 0;
  float mHeight = 0;
};

struct Move {
  int32_t mObjectNum = 0;
  std::optional<std::array<float, 4>> mMatrix;  // xx, xy, yx, yy
  std::optional<float> mRotation;               // without a matrix
  float mX = 0;
  float mY = 0;
  bool mLongTranslation = false;  // also taken when the translation needs it
  std::optional<Rect> mSrcRect;
  std::optional<std::array<uint8_t, 4>> mColor;  // red, green, blue, alpha
  std::optional<int16_t> mCel;
};

struct Frame {
  std::vector<int32_t> mRemoves;
  std::vector<Add> mAdds;
  std::vector<Move> mMoves;
  std::optional<std::string> mLabel;
  bool mStop = false;
  std::vector<std::pair<std::string, std::string>> mCommands;
};

struct Sprite {
  std::string mName;  // from version 4
  float mRate = 30;   // frames per second, from version 4; earlier files use the header's
  int16_t mWorkAreaStart = 0;
  int16_t mWorkAreaDuration = -1;  // -1: to the last frame; from version 5
  std::vector<Frame> mFrames;
};

struct File {
  uint32_t mVersion = 5;
  uint8_t mRate = 30;
  Rect mRect;
  std::vector<Image> mImages;
  std::vector<Sprite> mSprites;
  // Files before version 4 always have one (an empty sprite when none is given).
  std::optional<Sprite> mMain;
  // Every count with the 255 escape, every object number with its 32-bit escape.
  bool mLongCounts = false;
  bool mLongObjectNumbers = false;
};

// The file's bytes.
std::string Write(const File& theFile);

// A move of the object to (x, y) without turn, scale, colour or cel.
inline Move MoveTo(int32_t theObject, float x, float y) {
  Move aMove;
  aMove.mObjectNum = theObject;
  aMove.mX = x;
  aMove.mY = y;
  return aMove;
}

// A sprite of theCount empty frames at theRate frames a second.
inline Sprite Frames(const std::string& theName, int theCount, float theRate = 100) {
  Sprite aSprite;
  aSprite.mName = theName;
  aSprite.mRate = theRate;
  aSprite.mFrames.resize(size_t(theCount > 0 ? theCount : 0));
  return aSprite;
}

}  // namespace Qam
