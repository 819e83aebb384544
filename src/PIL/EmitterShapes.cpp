// Where an emitter's particles start and which way they are launched, by its shape: a point, a keyframed
// line, an ellipse ring or a rectangular area (random points, a grid or the pixels of a mask), and the
// developers' drawing of the shapes.
#include "BorlLib/CommonGraphics.h"
#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PIL/Emitter.h"
#include "PIL/EmitterSettings.h"
#include "PIL/System.h"
#include "PIL/WaypointManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PIL {

namespace {

using BorlLib::TruncToInt;

constexpr float kPi = 3.1415927f;
// White with an alpha of 0x99, so a mask drawn by DebugDraw lets the scene show through.
constexpr uint32_t kEmittingPixel = 0x99FFFFFF;

// Whether the rectangle holds the point, reckoned wide so that huge areas cannot overflow.
bool Holds(const Fayn::TRect<int>& r, int x, int y) {
  // The near edges belong to the rectangle and the far ones do not: with an x of 10 and a width of
  // 5 it holds 10 to 14, and a width of 0 holds nothing.
  return x >= r.mX && int64_t(x) < int64_t(r.mX) + r.mWidth && y >= r.mY &&
         int64_t(y) < int64_t(r.mY) + r.mHeight;
}

}  // namespace

// Picks one of theCount places, at random or in turn. In turn, a count of 4 and a counter at 6
// give place 2 and leave the counter at 7. A count of 0 gives 0 at once, as the remainder below
// would divide by zero.
int Emitter::DrawPointIndex(int theCount, int32_t& theCounter) {
  if (theCount == 0) return 0;
  if (!mSequentialPoints) return int(int64_t(Fayn::Rand()) % theCount);
  const int k = int(int64_t(theCounter) % theCount);
  // Goes back to 0 at the top of the range, since adding one there would overflow.
  theCounter = theCounter < std::numeric_limits<int32_t>::max() ? theCounter + 1 : 0;
  return k;
}

// Tells GetEmissionCoord whether line and ellipse coordinates are offsets from the emitter, to
// which its position must be added.
bool Emitter::SpawnedOrRelative() const { return mParentFreeEmitter != nullptr || mRelativeEmission; }

// An index past the end grows the list, and the points in between have no keys until they get
// their own, so UpdateLineEmitter leaves them where they are. A negative index is ignored.
void Emitter::AddLineEmitterKeyFrame(int theFrame, int theIndex, const Fayn::TPoint<int>& thePoint) {
  if (theIndex < 0) return;
  if (size_t(theIndex) >= mLinePoints.size()) mLinePoints.resize(size_t(theIndex) + 1);
  std::vector<PointKeyFrame>& aKeys = mLinePoints[size_t(theIndex)].mKeyFrames;
  aKeys.emplace_back(theFrame, thePoint);
  // Keys of one frame stay in the order they were added, and the last of them wins, as
  // UpdateLineEmitter keeps the latest key it passes.
  std::stable_sort(aKeys.begin(), aKeys.end(), SortPointKeyFrames);
}

// Moves each point in a straight line between the keys around theFrame. With keys at frame 10 (x
// 0) and frame 20 (x 50), frame 14 gives t = 0.4 and x = 20.
void Emitter::UpdateLineEmitter(int theFrame) {
  for (LineEmitterPoint& aPoint : mLinePoints) {
    // A point without key frames stays where it is.
    if (aPoint.mKeyFrames.empty()) continue;
    const PointKeyFrame* aPrev = nullptr;
    const PointKeyFrame* aNext = nullptr;
    for (const PointKeyFrame& aKey : aPoint.mKeyFrames) {
      if (aKey.first > theFrame) {
        aNext = &aKey;
        break;
      }
      aPrev = &aKey;
    }
    // Before its first key frame a point stands at that key frame's position.
    if (aPrev == nullptr) {
      // The list is not empty, so if no key was passed the loop stopped at the first one and aNext
      // is set.
      aPrev = aNext;
      aNext = nullptr;
    }
    // Outside the keys both ends become the same key, so the differences are 0 and the point rests
    // there. Between two keys the divisor is at least 1, as aNext is later than theFrame and aPrev
    // is not.
    float t = 0;
    if (aNext != nullptr)
      t = float(int64_t(theFrame) - aPrev->first) / float(int64_t(aNext->first) - aPrev->first);
    else
      aNext = aPrev;
    aPoint.mX = float(int64_t(aNext->second.mX) - aPrev->second.mX) * t + float(aPrev->second.mX);
    aPoint.mY = float(int64_t(aNext->second.mY) - aPrev->second.mY) * t + float(aPrev->second.mY);
  }
}

// Gives the place at fraction t of a segment. Its extent is cut to whole units first: from x 0 to
// 10.7, t = 0.5 gives 5. For a segment that does not exist the outputs are left alone, so callers
// set them beforehand.
void Emitter::GetXYFromLineIdx(int theSegment, float t, float* theX, float* theY) const {
  if (theSegment < 0 || size_t(theSegment) + 1 >= mLinePoints.size()) return;
  const LineEmitterPoint& a = mLinePoints[size_t(theSegment)];
  const LineEmitterPoint& b = mLinePoints[size_t(theSegment) + 1];
  *theX = float(TruncToInt(b.mX - a.mX)) * t + a.mX;
  *theY = float(TruncToInt(b.mY - a.mY)) * t + a.mY;
}

// Turns a picture into the list of pixels AreaCoord may draw from. The caller's picture is only
// remembered, for saving; the emitter deletes and replaces just its own copy. A null picture
// removes the mask.
void Emitter::SetAreaMask(Fayn::MemoryImage* theImage, bool invert) {
  delete mMaskCopy;
  mMaskCopy = nullptr;
  mMaskPoints.clear();
  mNumMaskPoints = 0;
  mMaskImage = theImage;
  mInvertMask = invert;
  if (theImage == nullptr) return;
  // The pixels are overwritten below, so the work is done on a copy and the caller's picture stays
  // as it was.
  mMaskCopy = new Fayn::MemoryImage(*theImage);
  const int w = mMaskCopy->GetWidth();
  const int h = mMaskCopy->GetHeight();
  uint32_t* aBits = w > 0 && h > 0 ? mMaskCopy->GetBits() : nullptr;
  if (aBits == nullptr) return;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t& aPixel = aBits[size_t(y) * size_t(w) + size_t(x)];
      const bool isClear = (aPixel >> 24) == 0;
      // Without invert, pixels with any alpha above 0 emit; with it, the fully clear ones do.
      if (isClear != invert) {
        aPixel = 0;
      } else {
        aPixel = kEmittingPixel;
        mMaskPoints.emplace_back(x, y);
      }
    }
  }
  mNumMaskPoints = int32_t(mMaskPoints.size());
  mMaskCopy->BitsChanged();
  mMaskCopy->CommitBits();
}

// Finds a place on the line and returns the index of its segment, from which GetLaunchSettings
// takes the line's direction, or -1 when there are no points.
int Emitter::LineCoord(float* theX, float* theY) {
  const int n = int(mLinePoints.size());
  // A line without points emits at the emitter, like a point.
  if (n == 0) return -1;
  if (n == 1) {
    *theX = mLinePoints[0].mX;
    *theY = mLinePoints[0].mY;
    return 0;
  }
  // Segments are equally likely whatever their length, so a short one is filled more densely than
  // a long one.
  if (mNumPoints == 0) {
    const int s = Fayn::Rand() % (n - 1);
    GetXYFromLineIdx(s, BorlLib::FloatRange(0, 1), theX, theY);
    return s;
  }
  // Evenly spaced points, by the segments' squared lengths.
  std::vector<int> aWeights(size_t(n - 1));
  int64_t aTotal = 0;
  for (int i = 0; i < n - 1; ++i) {
    const LineEmitterPoint& a = mLinePoints[size_t(i)];
    const LineEmitterPoint& b = mLinePoints[size_t(i) + 1];
    aWeights[size_t(i)] = TruncToInt(BorlLib::Distance(b.mX, b.mY, a.mX, a.mY, false));
    aTotal += aWeights[size_t(i)];
  }
  // Dividing by one less than the number of points puts the first at the start and the last at the
  // end. Segments of length 10 and 5 weigh 100 and 25; three points are 62.5 apart, so k = 1 aims
  // at 63 and lands on the first segment at t = 0.63, and k = 2 aims at 125, has 25 left after the
  // first and ends the second at t = 1. A single point would divide by zero and gets spacing 0.
  const float aSpacing = mNumPoints == 1 ? 0.0f : float(aTotal) / float(int64_t(mNumPoints) - 1);
  const int k = DrawPointIndex(mNumPoints, mPointCounterX);
  int64_t aTarget = TruncToInt(std::ceil(float(k) * aSpacing));
  int s = n - 2;
  for (int i = 0; i < n - 1; ++i) {
    if (aWeights[size_t(i)] >= aTarget) {
      s = i;
      break;
    }
    aTarget -= aWeights[size_t(i)];
  }
  // A segment of no length has nowhere to go along it.
  const float t = aWeights[size_t(s)] != 0 ? float(aTarget) / float(aWeights[size_t(s)]) : 0.0f;
  GetXYFromLineIdx(s, t, theX, theY);
  return s;
}

// Picks a place in the rectangle centred on the emitter: a mask pixel, a grid point or a random
// spot. The result already includes the emitter's position, and -1 makes GetLaunchSettings give up
// this launch.
int Emitter::AreaCoord(float* theX, float* theY) {
  const float w = mSettings->mWidth;
  const float h = mSettings->mHeight;
  const float cx = GetX();
  const float cy = GetY();
  int aResult = 0;
  if (mMaskCopy != nullptr) {
    // A mask without emitting pixels emits nothing.
    if (mNumMaskPoints <= 0) return -1;
    const Fayn::TPoint<int>& aPoint = mMaskPoints[size_t(Fayn::Rand() % mNumMaskPoints)];
    *theX = cx + float(aPoint.mX) - float(mMaskCopy->GetWidth()) / 2;
    *theY = cy + float(aPoint.mY) - float(mMaskCopy->GetHeight()) / 2;
    // The mask is centred but not stretched to the area, so the area crops it: with a mask 100
    // wide and an area 40 wide, a pixel drawn from the outer parts gives -1. The test comes before
    // the turn, while the area is still upright.
    const Fayn::TRect<int> anArea(TruncToInt(cx - w / 2), TruncToInt(cy - h / 2), TruncToInt(w),
                                  TruncToInt(h));
    if (!Holds(anArea, TruncToInt(*theX), TruncToInt(*theY))) aResult = -1;
  } else if (mNumPoints != 0 && mNumRows != 0) {
    // Column and row have counters of their own and both step on each draw. In sequence from zero,
    // 3 columns and 2 rows go (0,0), (1,1), (2,0), (0,1), (1,0), (2,1).
    const int aColumn = DrawPointIndex(mNumPoints, mPointCounterX);
    const int aRow = DrawPointIndex(mNumRows, mPointCounterY);
    *theX = mNumPoints == 1 ? cx : cx - w / 2 + float(aColumn) * w / float(int64_t(mNumPoints) - 1);
    *theY = mNumRows == 1 ? cy : cy - h / 2 + float(aRow) * h / float(int64_t(mNumRows) - 1);
  } else {
    // An area less than a pixel across emits at its centre along that side.
    const int aWidth = TruncToInt(w);
    const int aHeight = TruncToInt(h);
    *theX = aWidth >= 1 ? cx - w / 2 + float(Fayn::Rand() % aWidth) : cx;
    *theY = aHeight >= 1 ? cy - h / 2 + float(Fayn::Rand() % aHeight) : cy;
  }
  // The turn comes last and about the centre, so the steps above can treat the area as upright.
  if (aResult != -1) BorlLib::RotatePoint(mSettings->mRotation, theX, theY, cx, cy);
  return aResult;
}

// Chooses the place by shape. theAngle is written only for an ellipse, so the caller starts it at
// 0.
int Emitter::GetEmissionCoord(float* theX, float* theY, float* theAngle) {
  int aResult = -1;
  switch (mEmitterType) {
    case kLine:
      aResult = LineCoord(theX, theY);
      break;
    case kEllipse: {
      const float aTheta =
          mNumPoints == 0 ? BorlLib::DegreesToRadians(float(Fayn::Rand() % 360))
                          : BorlLib::DegreesToRadians(float(
                                int64_t(DrawPointIndex(mNumPoints, mPointCounterX)) * (360 / mNumPoints)));
      // This is a point of the ellipse turned by r. The y is negated because screen y grows
      // downward while the angle is reckoned upward.
      const float w = mSettings->mWidth;
      const float h = mSettings->mHeight;
      const float r = mSettings->mRotation;
      *theX = w * std::cos(aTheta) * std::cos(r) - h * std::sin(aTheta) * std::sin(r);
      *theY = -(w * std::cos(aTheta) * std::sin(r) + h * std::sin(aTheta) * std::cos(r));
      *theAngle = aTheta;
      aResult = 0;
      break;
    }
    case kArea:
      // Returns directly because AreaCoord has the emitter's position in it; the step at the end
      // would add it twice.
      return AreaCoord(theX, theY);
    default:
      *theX = GetX();
      *theY = GetY();
      // For a point emitter -1 is the normal result, and GetLaunchSettings treats it as a refusal
      // only for areas.
      return -1;
  }
  if (aResult == -1) {
    *theX = GetX();
    *theY = GetY();
  } else if (SpawnedOrRelative()) {
    *theX += GetX();
    *theY += GetY();
  }
  return aResult;
}

// Draws a launch angle and place for one particle or emitter, and returns false only when an area
// has no place to offer. The angle is bent to fit the line or ring, then turned with the shape.
bool Emitter::GetLaunchSettings(float* theAngle, float* theX, float* theY) {
  // Two draws, one taken off and one added, spread the angle evenly to both sides, with values
  // near the centre likelier than the extremes. A range of 2 gives at most 1 either way.
  const float aLess = BorlLib::FloatRange(0, mSettings->mEmissionRange / 2);
  const float aMore = BorlLib::FloatRange(0, mSettings->mEmissionRange / 2);
  float anAngle = mSettings->mEmissionAngle - aLess + aMore;
  *theX = GetX();
  *theY = GetY();
  float aRingAngle = 0;
  const int a = GetEmissionCoord(theX, theY, &aRingAngle);
  // Mode 2 takes either direction at random; the other modes draw nothing.
  auto Either = [this] { return mLaunchMode == 2 && Fayn::Rand() % 100 < 50; };
  // A line of one point also returns segment 0 but has no second point to take a direction from,
  // hence the size test.
  if (mEmitterType == kLine && mLinePoints.size() >= 2 && a >= 0) {
    const LineEmitterPoint& p = mLinePoints[size_t(a)];
    const LineEmitterPoint& q = mLinePoints[size_t(a) + 1];
    const float aPhi = BorlLib::AngleBetweenPoints(p.mX, p.mY, q.mX, q.mY);
    // Mode 0 adds the line's direction to the drawn angle and makes no extra draw; otherwise the
    // angle is mirrored, which launches to the other side of the line.
    anAngle = mLaunchMode == 0 || Either() ? anAngle + aPhi : aPhi - anAngle;
  } else if (mEmitterType == kEllipse) {
    // In mode 1 a drawn angle of a quarter turn gives back the ring angle itself; in mode 0 it
    // gives that less half a turn.
    aRingAngle += mLaunchMode == 1 || Either() ? kPi / 2 : -kPi / 2;
    anAngle = aRingAngle - anAngle;
  } else if (mEmitterType == kArea && a == -1) {
    return false;
  }
  *theAngle = anAngle + mSettings->mRotation;
  return true;
}

// Draws the shape at the system's scale, or at 1 without a system, then goes down through the
// emitters this one made.
void Emitter::DebugDraw(Fayn::Graphics* g, int theMarkerSize) const {
  const float s = mSystem != nullptr ? mSystem->mDrawScale : 1.0f;
  const float x = GetX();
  const float y = GetY();
  auto Marker = [&](int theX, int theY) {
    g->WinFillRect(theX - theMarkerSize / 2, theY - theMarkerSize / 2, theMarkerSize, theMarkerSize);
  };
  if (mWaypoints != nullptr) mWaypoints->DebugDraw(g, s);
  switch (mEmitterType) {
    case kPoint:
      Marker(TruncToInt(s * x), TruncToInt(s * y));
      break;
    case kLine: {
      const int ox = mParentFreeEmitter != nullptr ? TruncToInt(s * x) : 0;
      const int oy = mParentFreeEmitter != nullptr ? TruncToInt(s * y) : 0;
      for (size_t i = 0; i < mLinePoints.size(); ++i) {
        const int px = TruncToInt(s * mLinePoints[i].mX) + ox;
        const int py = TruncToInt(s * mLinePoints[i].mY) + oy;
        Marker(px, py);
        if (i > 0)
          g->DrawLine(TruncToInt(s * mLinePoints[i - 1].mX) + ox, TruncToInt(s * mLinePoints[i - 1].mY) + oy,
                      px, py);
      }
      break;
    }
    case kEllipse:
      BorlLib::DrawEllipse(g, s * x, s * y, s * mSettings->mWidth, s * mSettings->mHeight,
                           mSettings->mRotation, 36, false);
      break;
    case kArea:
      if (mMaskCopy != nullptr) {
        Fayn::Transform aTransform;
        aTransform.RotateRad(mSettings->mRotation);
        g->DrawImageTransformF(mMaskCopy, aTransform, s * x, s * y);
      }
      BorlLib::DrawRotatedRect(g, s * x, s * y, s * mSettings->mWidth / 2, s * mSettings->mHeight / 2,
                               mSettings->mRotation);
      break;
    default:
      break;
  }
  for (const Emitter* anEmitter : mSpawnedEmitters) {
    g->PushState();
    // Emitters that have reached the end of their life show red; a life below 1 never counts as
    // reached. The pushed state keeps the red from the next sibling.
    if (anEmitter->mLife >= 1 && anEmitter->mUpdateCount >= anEmitter->mLife)
      g->SetColor(Fayn::Color(255, 0, 0));
    BorlLib::DrawCircle(g, s * anEmitter->GetX(), s * anEmitter->GetY(), s * 4, 36, false, 6.2831855f);
    anEmitter->DebugDraw(g, theMarkerSize);
    g->PopState();
  }
}

}  // namespace PIL
