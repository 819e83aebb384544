// Reading the sprite records of a .qam file: frames of removes, adds and moves expanded into the complete
// state of every frame, with labels, stops and commands; then the checks that make the sprite tree safe to
// play (no sprite within itself, bounded nesting, instance count and preloading).
#include "FaynAppFramework/Animation/QamCursor.h"
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Fayn {

namespace {

// The data of a frame follows in the order of these bits. Removes, adds, moves, label and commands
// carry data; a stop is the bit alone.
enum : uint8_t {
  kFrameRemoves = 0x01,
  kFrameAdds = 0x02,
  kFrameMoves = 0x04,
  kFrameLabel = 0x08,
  kFrameStop = 0x10,
  kFrameCommands = 0x20
};

// Adds and moves use the same high bits with different meanings, so a bit can be read only once
// the kind of record is known. The bits below hold the object number: 11 in an add, 10 in a move.
enum : uint16_t {
  kAddTimeScale = 1 << 11,
  kAddName = 1 << 12,
  kAddPreload = 1 << 13,
  kAddAdditive = 1 << 14,
  kAddSprite = 1 << 15,
  kMoveCel = 1 << 10,
  kMoveLongTranslation = 1 << 11,
  kMoveMatrix = 1 << 12,
  kMoveColor = 1 << 13,
  kMoveRotation = 1 << 14,
  kMoveSrcRect = 1 << 15
};

// A byte count, or after 255 the 16-bit count that replaces it; -1 for a negative one.
int32_t ReadCount(QamCursor& theCursor) {
  // A byte of 40 is the count 40, while 255 followed by the short 300 is 300. A count of exactly
  // 255 therefore needs the long form.
  int32_t aCount = theCursor.Byte();
  if (aCount == 255) aCount = theCursor.Short();
  return aCount < 0 ? -1 : aCount;
}

// This bound also limits how far one add record can grow mObjectDefVector.
bool IsObjectNumber(int32_t theNumber) { return theNumber >= 0 && theNumber < QamLimits::kObjectNumbers; }

// 16.16 fixed point: 98304 gives 1.5.
float Fixed16(int32_t theValue) { return static_cast<float>(theValue / 65536.0); }

// The structure's measures per sprite, worked out once each.
struct SpriteMeasure {
  int mState = 0;  // 0 not seen, 1 being measured, 2 done
  // Levels including the sprite itself, so a sprite with no nested sprites has depth 1.
  int mDepth = 0;
  // The sprite, one for each of its object slots, and the instances of every nested sprite.
  int64_t mInstances = 0;
  int64_t mPreloadSteps = 0;
};

// Capping at 2^40 leaves room for the next step: a 16-bit preload count times a capped value stays
// below 2^56, so int64 cannot overflow.
int64_t Saturated(int64_t theValue) { return std::min<int64_t>(theValue, int64_t(1) << 40); }

}  // namespace

// Reads one sprite, applying each frame's changes to a running state and copying that state into
// the frame. mSpriteDefVector must already have its final size, because indexes are checked
// against it and pointers to its elements are kept. A nested sprite may be one whose record has
// not been read yet.
bool TavrinAnim::LoadSpriteDef(QamCursor& theCursor, TASpriteDef* theSpriteDef) {
  if (mVersion >= 4) {
    // mName points into the pooled string, so the pool has to outlive the definition and keep its
    // strings in place as it grows.
    mMainAnimDef->mObjectNamePool.push_back(theCursor.String());
    theSpriteDef->mName = mMainAnimDef->mObjectNamePool.back().c_str();
    theSpriteDef->mAnimRate = Fixed16(theCursor.Long());
    mCRCBuffer.WriteString(mMainAnimDef->mObjectNamePool.back());
  } else {
    theSpriteDef->mName = nullptr;
    theSpriteDef->mAnimRate = static_cast<float>(mAnimRate);
  }
  const int16_t aFrameCount = theCursor.Short();
  // Before version 5 the file has no work area, and the whole sprite serves as one.
  theSpriteDef->mWorkAreaStart = mVersion >= 5 ? theCursor.Short() : 0;
  theSpriteDef->mWorkAreaDuration = mVersion >= 5 ? theCursor.Short() : aFrameCount;
  if (theCursor.Failed()) return Fail("Unexpected end of file");
  // A rate of 0 would divide the preloading step by zero; a negative one run the frames backwards.
  if (!(theSpriteDef->mAnimRate > 0)) return Fail("Invalid frame rate");
  if (aFrameCount < 0) return Fail("Invalid frame count");
  mCRCBuffer.WriteShort(aFrameCount);
  // Each frame takes at least its flag byte, so a count larger than the bytes left is refused
  // before memory is reserved for it.
  if (!theCursor.CanHold(aFrameCount, 1)) return Fail("Unexpected end of file");
  // The extra record covers an empty sprite too, which is given one frame after the loop.
  if (!theCursor.AddRecords(aFrameCount + 1)) return Fail("Animation too large");
  theSpriteDef->mFrames.resize(static_cast<size_t>(aFrameCount));

  const int32_t anImageCount = static_cast<int32_t>(mImageVector.size());
  const int32_t aSpriteCount = static_cast<int32_t>(mMainAnimDef->mSpriteDefVector.size());
  // The objects now on stage, keyed by number. The map's order makes every frame list its objects
  // by ascending number.
  std::map<int32_t, TAObjectPos> aCurrent;
  for (int aFrameNum = 0; aFrameNum < aFrameCount; ++aFrameNum) {
    TAFrame& aFrame = theSpriteDef->mFrames[size_t(aFrameNum)];
    const uint8_t aFlags = theCursor.Byte();

    // Removes come before adds, so one frame can take an object off and put another on under the
    // same number.
    if (aFlags & kFrameRemoves) {
      const int32_t aCount = ReadCount(theCursor);
      if (aCount < 0) return Fail("Invalid object count");
      if (!theCursor.CanHold(aCount, 2)) return Fail("Unexpected end of file");
      for (int32_t i = 0; i < aCount; ++i) {
        int32_t aNumber = theCursor.Short();
        // 2047 and above mean that the real number follows as a long. A negative number is never
        // on stage, so the erase below refuses it.
        if (aNumber > 2046) aNumber = theCursor.Long();
        if (theCursor.Failed()) return Fail("Unexpected end of file");
        if (aCurrent.erase(aNumber) == 0) return Fail("Invalid object reference");
      }
    }

    if (aFlags & kFrameAdds) {
      const int32_t aCount = ReadCount(theCursor);
      if (aCount < 0) return Fail("Invalid object count");
      if (!theCursor.CanHold(aCount, 3)) return Fail("Unexpected end of file");
      for (int32_t i = 0; i < aCount; ++i) {
        const uint16_t aBits = theCursor.UShort();
        // Bits 0x8005 add object 5 as a sprite. Low bits of 0x7FF mean that the number follows as
        // a long.
        int32_t aNumber = aBits & 0x7FF;
        if (aNumber == 0x7FF) aNumber = theCursor.Long();
        TAObjectPos aPos;
        aPos.mColor = Color(255, 255, 255, 255);
        aPos.mObjectNum = aNumber;
        aPos.mIsSprite = (aBits & kAddSprite) != 0;
        aPos.mIsAdditive = (aBits & kAddAdditive) != 0;
        aPos.mResNum = theCursor.Byte();
        if (aBits & kAddPreload) aPos.mPreloadFrames = theCursor.Short();
        if (aBits & kAddName) {
          mMainAnimDef->mObjectNamePool.push_back(theCursor.String());
          aPos.mName = mMainAnimDef->mObjectNamePool.back().c_str();
        }
        if (aBits & kAddTimeScale) aPos.mTimeScale = Fixed16(theCursor.Long());
        if (theCursor.Failed()) return Fail("Unexpected end of file");
        if (!IsObjectNumber(aNumber)) return Fail("Invalid object number");
        if (aPos.mIsSprite && aPos.mResNum >= aSpriteCount) return Fail("Invalid sprite index");
        if (!aPos.mIsSprite && aPos.mResNum >= anImageCount) return Fail("Invalid image index");
        // A time scale divides the nested sprite's advance.
        if (!(aPos.mTimeScale > 0)) return Fail("Invalid time scale");

        std::vector<TAObjectDef>& aDefs = theSpriteDef->mObjectDefVector;
        // Definitions are indexed by object number, so gaps become empty entries. Only the growth
        // is charged: number 100 on a table of 20 costs 81 records.
        if (size_t(aNumber) >= aDefs.size()) {
          if (!theCursor.AddRecords(int64_t(aNumber) + 1 - int64_t(aDefs.size())))
            return Fail("Animation too large");
          aDefs.resize(size_t(aNumber) + 1);
        }
        // One definition per number serves the whole sprite, so a later add under the same number
        // replaces the name, and an added sprite replaces the nested sprite too.
        aDefs[size_t(aNumber)].mName = aPos.mName;
        if (aPos.mIsSprite)
          aDefs[size_t(aNumber)].mSpriteDef = &mMainAnimDef->mSpriteDefVector[size_t(aPos.mResNum)];
        // An object already on stage under this number keeps its state, since emplace does not
        // overwrite.
        aCurrent.emplace(aNumber, aPos);
      }
    }

    if (aFlags & kFrameMoves) {
      const int32_t aCount = ReadCount(theCursor);
      if (aCount < 0) return Fail("Invalid object count");
      if (!theCursor.CanHold(aCount, 6)) return Fail("Unexpected end of file");
      for (int32_t i = 0; i < aCount; ++i) {
        const uint16_t aBits = theCursor.UShort();
        // Only ten bits here, because bit 10 is kMoveCel; numbers from 1023 up take the long form.
        int32_t aNumber = aBits & 0x3FF;
        if (aNumber == 0x3FF) aNumber = theCursor.Long();
        // Built anew for each move, so a record with only a translation does not keep an earlier
        // rotation or matrix.
        TATransform aTransform;
        FaynMatrix3& m = aTransform.mMatrix;
        // If both bits are set the matrix wins and no angle is read, which decides where the next
        // field begins.
        if (aBits & kMoveMatrix) {
          m.m[0][0] = Fixed16(theCursor.Long());
          m.m[0][1] = Fixed16(theCursor.Long());
          m.m[1][0] = Fixed16(theCursor.Long());
          m.m[1][1] = Fixed16(theCursor.Long());
        } else if (aBits & kMoveRotation) {
          // The angle is in thousandths of a radian: 1571 is about a quarter turn.
          const float anAngle = static_cast<float>(theCursor.Short() / 1000.0);
          // Version 2 files turn the other way.
          const float aSin = mVersion == 2 ? -std::sin(anAngle) : std::sin(anAngle);
          m.m[0][0] = std::cos(anAngle);
          m.m[0][1] = -aSin;
          m.m[1][0] = aSin;
          m.m[1][1] = std::cos(anAngle);
        }
        if (aBits & kMoveLongTranslation) {
          m.m[0][2] = static_cast<float>(theCursor.Long() / 20.0);
          m.m[1][2] = static_cast<float>(theCursor.Long() / 20.0);
        } else {
          m.m[0][2] = static_cast<float>(theCursor.Short() / 20.0);
          m.m[1][2] = static_cast<float>(theCursor.Short() / 20.0);
        }
        TRect<int> aSrcRect;
        // Integer division drops the fraction: 50 gives 2 here, while the same value as a
        // translation gives 2.5.
        if (aBits & kMoveSrcRect) {
          aSrcRect.mX = theCursor.Short() / 20;
          aSrcRect.mY = theCursor.Short() / 20;
          aSrcRect.mWidth = theCursor.Short() / 20;
          aSrcRect.mHeight = theCursor.Short() / 20;
        }
        Color aColor;
        if (aBits & kMoveColor) {
          aColor.mRed = theCursor.Byte();
          aColor.mGreen = theCursor.Byte();
          aColor.mBlue = theCursor.Byte();
          aColor.mAlpha = theCursor.Byte();
        }
        const int32_t aCel = (aBits & kMoveCel) ? theCursor.Short() : 0;
        if (theCursor.Failed()) return Fail("Unexpected end of file");
        // The whole record is read before the object is looked up, so a truncated one never
        // changes the state on stage.
        const auto anEntry = aCurrent.find(aNumber);
        if (anEntry == aCurrent.end()) return Fail("Invalid object reference");
        TAObjectPos& aPos = anEntry->second;
        aPos.mTransform = aTransform;
        // A move without a source rectangle switches the earlier one off, whereas a missing colour
        // or cel leaves the previous value in force.
        aPos.mHasSrcRect = (aBits & kMoveSrcRect) != 0;
        if (aPos.mHasSrcRect) aPos.mSrcRect = aSrcRect;
        if (aBits & kMoveColor) aPos.mColor = aColor;
        if (aBits & kMoveCel) aPos.mAnimFrameNum = aCel;
      }
    }

    if (aFlags & kFrameLabel) {
      const std::string aLabel = StringToUpper(Remap(theCursor.String()));
      // If a label occurs twice, the first frame carrying it is kept.
      theSpriteDef->mLabels.emplace(aLabel, aFrameNum);
    }
    if (aFlags & kFrameStop) aFrame.mHasStop = true;
    if (aFlags & kFrameCommands) {
      // A plain byte without the 16-bit extension, so a frame has at most 255 commands.
      const int32_t aCount = theCursor.Byte();
      if (!theCursor.CanHold(aCount, 4)) return Fail("Unexpected end of file");
      if (!theCursor.AddRecords(aCount)) return Fail("Animation too large");
      for (int32_t i = 0; i < aCount; ++i) {
        TACommand aCommand;
        aCommand.mCommand = Remap(theCursor.String());
        aCommand.mParam = Remap(theCursor.String());
        aFrame.mCommandVector.push_back(std::move(aCommand));
      }
    }
    // Catches a read that failed in the flag byte, the label or a command string, none of which is
    // checked on its own.
    if (theCursor.Failed()) return Fail("Unexpected end of file");

    // The frame holds the whole state, checked against the budget before it is copied.
    if (!theCursor.AddRecords(static_cast<int64_t>(aCurrent.size()))) return Fail("Animation too large");
    aFrame.mFrameObjectPosVector.reserve(aCurrent.size());
    for (auto& [aNumber, aPos] : aCurrent) {
      aFrame.mFrameObjectPosVector.push_back(aPos);
      // The copy just stored keeps the preload count and later frames get 0, so only the frame
      // where the object enters preloads it.
      aPos.mPreloadFrames = 0;
    }
  }
  // Playing code indexes the current frame without testing for an empty list, so a sprite without
  // frames gets a blank one.
  if (aFrameCount == 0) theSpriteDef->mFrames.resize(1);

  const int32_t aCount = static_cast<int32_t>(theSpriteDef->mFrames.size());
  const int32_t aStart = theSpriteDef->mWorkAreaStart;
  const int32_t aDuration = theSpriteDef->mWorkAreaDuration;
  // A duration of 0 passes only with a start of 0, as for an empty sprite from a file before
  // version 5: start 0, duration 0, one blank frame.
  if (aStart < 0 || aStart >= aCount || aDuration < 0 || aStart + aDuration > aCount ||
      (aDuration == 0 && aStart != 0))
    return Fail("Invalid work area");
  // Which objects are nested sprites goes into the check value, because saved positions are
  // written and read back along that tree. LoadState compares the value before restoring them.
  for (const TAObjectDef& aDef : theSpriteDef->mObjectDefVector)
    mCRCBuffer.WriteBoolean(aDef.mSpriteDef != nullptr);
  return true;
}

// Measures every sprite depth first, each one once, then holds depth, instances and preload steps
// against the limits. Run it only after all sprites are read, since it follows the pointers
// between them.
bool TavrinAnim::CheckSpriteTree() {
  std::vector<TASpriteDef>& aSprites = mMainAnimDef->mSpriteDefVector;
  // The extra slot is for the main sprite, whose definition lies outside the vector and so has no
  // index there.
  std::vector<SpriteMeasure> aMeasures(aSprites.size() + 1);
  auto IndexOf = [&](const TASpriteDef* theSprite) {
    return theSprite == mMainAnimDef->mMainSpriteDef ? aSprites.size() : size_t(theSprite - aSprites.data());
  };
  std::string aFault;
  // Recursion goes no deeper than the nesting allowed: a deeper chain is refused on the way down.
  auto Measure = [&](auto& theSelf, const TASpriteDef* theSprite, int theDepth) -> const SpriteMeasure* {
    SpriteMeasure& aMeasure = aMeasures[IndexOf(theSprite)];
    // Meeting a sprite that is still being measured means it is its own ancestor.
    if (aMeasure.mState == 1) {
      aFault = "Invalid sprite nesting";
      return nullptr;
    }
    // A sprite shared by many parents is measured once. Returning here skips the depth test below,
    // so Check compares the finished depth with the limit again.
    if (aMeasure.mState == 2) return &aMeasure;
    if (theDepth > QamLimits::kNesting) {
      aFault = "Sprites nested too deeply";
      return nullptr;
    }
    aMeasure.mState = 1;
    int aDepth = 1;
    // Images count as well, since each object definition gets a slot in the instance.
    int64_t anInstances = 1 + int64_t(theSprite->mObjectDefVector.size());
    int64_t aPreload = 0;
    std::vector<int64_t> aChildInstances(theSprite->mObjectDefVector.size());
    for (size_t i = 0; i < theSprite->mObjectDefVector.size(); ++i) {
      const TASpriteDef* aChild = theSprite->mObjectDefVector[i].mSpriteDef;
      if (aChild == nullptr) continue;
      const SpriteMeasure* aChildMeasure = theSelf(theSelf, aChild, theDepth + 1);
      if (aChildMeasure == nullptr) return nullptr;
      aDepth = std::max(aDepth, aChildMeasure->mDepth + 1);
      anInstances = Saturated(anInstances + aChildMeasure->mInstances);
      aPreload = Saturated(aPreload + aChildMeasure->mPreloadSteps);
      aChildInstances[i] = aChildMeasure->mInstances;
    }
    // Running a frame preloads its entering sprites: each step advances a child's whole tree.
    int64_t aFrameSteps = 0;
    // The dearest single frame counts, not the sum over frames. A child of 4 instances preloaded
    // for 30 frames costs 120 steps, and other sprites entering on the same frame add to that.
    for (const TAFrame& aFrame : theSprite->mFrames) {
      int64_t aSteps = 0;
      for (const TAObjectPos& aPos : aFrame.mFrameObjectPosVector)
        if (aPos.mIsSprite && aPos.mPreloadFrames > 0)
          aSteps =
              Saturated(aSteps + int64_t(aPos.mPreloadFrames) * aChildInstances[size_t(aPos.mObjectNum)]);
      aFrameSteps = std::max(aFrameSteps, aSteps);
    }
    aMeasure.mDepth = aDepth;
    aMeasure.mInstances = anInstances;
    // The nested sprites' own worst frames are added to this sprite's, as if they all fell
    // together, which gives an upper estimate.
    aMeasure.mPreloadSteps = Saturated(aPreload + aFrameSteps);
    aMeasure.mState = 2;
    return &aMeasure;
  };
  auto Check = [&](const TASpriteDef* theSprite) {
    const SpriteMeasure* aMeasure = Measure(Measure, theSprite, 1);
    if (aMeasure == nullptr) return Fail(aFault);
    if (aMeasure->mDepth > QamLimits::kNesting) return Fail("Sprites nested too deeply");
    if (aMeasure->mInstances > QamLimits::kInstances || aMeasure->mPreloadSteps > QamLimits::kPreloadSteps)
      return Fail("Animation too large");
    return true;
  };
  // The main sprite is measured first; the loop after it reuses its results and still checks
  // sprites that the main one never reaches.
  if (mMainAnimDef->mMainSpriteDef != nullptr && !Check(mMainAnimDef->mMainSpriteDef)) return false;
  // Without a main sprite any sprite may be played by name.
  for (const TASpriteDef& aSprite : aSprites)
    if (!Check(&aSprite)) return false;
  return true;
}

}  // namespace Fayn
