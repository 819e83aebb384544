#include "StandinTrackArt.h"

#include "StandinCurves.h"
#include "StandinLevels.h"
#include "StandinMenuArt.h"
#include "StandinSet.h"
#include "StandinThumbnails.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <memory>

namespace Standin {

namespace {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t theSeed) {
  uint32_t h = x * 374761393u + y * 668265263u + theSeed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

uint32_t Scaled(uint32_t theColour, int thePercent) {
  uint32_t aResult = theColour & 0xFF000000u;
  for (int aShift = 0; aShift < 24; aShift += 8)
    aResult |= uint32_t(std::min(255, int(theColour >> aShift & 0xFF) * thePercent / 100)) << aShift;
  return aResult;
}

// Smooth noise, 0 to 255, over cells of theCell pixels: hashed corners, blended in between. The corners
// are hashed once per picture, so the ground costs a few multiplications a pixel.
class Noise {
 public:
  Noise(int theWidth, int theHeight, int theCell, uint32_t theSeed)
      : mCell(std::max(1, theCell)),
        mCols(theWidth / mCell + 2),
        mCorners(size_t(mCols) * (theHeight / mCell + 2)) {
    for (size_t i = 0; i < mCorners.size(); ++i)
      mCorners[i] = int(Hash(uint32_t(i % size_t(mCols)), uint32_t(i / size_t(mCols)), theSeed) & 0xFF);
  }
  int At(int x, int y) const {
    const int cx = x / mCell;
    const int cy = y / mCell;
    const int fx = x % mCell;
    const int fy = y % mCell;
    const int* c = &mCorners[size_t(cy) * size_t(mCols) + size_t(cx)];
    const int aTop = c[0] * (mCell - fx) + c[1] * fx;
    const int aBottom = c[mCols] * (mCell - fx) + c[mCols + 1] * fx;
    return (aTop * (mCell - fy) + aBottom * fy) / (mCell * mCell);
  }

 private:
  int mCell;
  int mCols;
  std::vector<int> mCorners;
};

// Each pixel's squared distance to the nearest stamped point of a layer, in pixels, and whether that
// point is underground. Filled by a loop here, which this file's optimisation covers: a library fill may be
// the copy an unoptimised file of the build instantiated, which took seconds a data set.
struct DistanceField {
  explicit DistanceField(size_t theSize) : mDistance(new float[theSize]), mTunnel(new uint8_t[theSize]()) {
    for (size_t i = 0; i < theSize; ++i) mDistance[i] = std::numeric_limits<float>::max();
  }
  std::unique_ptr<float[]> mDistance;
  std::unique_ptr<uint8_t[]> mTunnel;
};

// Stamps discs of theRadius pixels about every few points of one layer of a curve: close enough together
// that the edge of their union is a smooth band.
void Stamp(DistanceField& theField, int theWidth, int theHeight, float theScale, float theLeft,
           const std::vector<Fayn::PathPoint>& theCurve, bool theRaised) {
  const float aRadius = float(kTrackBank) * theScale + 1;
  const int aReach = int(aRadius) + 1;
  const size_t aStep = size_t(std::max(1, kTrackBank / 6));
  for (size_t i = 0; i < theCurve.size(); ++i) {
    const Fayn::PathPoint& p = theCurve[i];
    if ((p.mPriority > 0) != theRaised) continue;
    // Every few points, and each point where the layer or the tunnel changes, so that no edge is lost.
    const bool isEdge = i + 1 == theCurve.size() || i == 0 || theCurve[i + 1].mInTunnel != p.mInTunnel ||
                        (theCurve[i + 1].mPriority > 0) != theRaised ||
                        theCurve[i - 1].mInTunnel != p.mInTunnel;
    if (i % aStep != 0 && !isEdge) continue;
    const float cx = theLeft + p.mX * theScale;
    const float cy = p.mY * theScale;
    const int y0 = std::max(0, int(cy) - aReach);
    const int y1 = std::min(theHeight - 1, int(cy) + aReach);
    for (int y = y0; y <= y1; ++y) {
      const float dy = float(y) + 0.5f - cy;
      const float aSpan = aRadius * aRadius - dy * dy;
      if (aSpan <= 0) continue;
      const float aHalf = std::sqrt(aSpan);
      const int x0 = std::max(0, int(cx - aHalf));
      const int x1 = std::min(theWidth - 1, int(cx + aHalf));
      for (int x = x0; x <= x1; ++x) {
        const float dx = float(x) + 0.5f - cx;
        const float d2 = dx * dx + dy * dy;
        const size_t anIndex = size_t(y) * size_t(theWidth) + size_t(x);
        if (d2 < theField.mDistance[anIndex]) {
          theField.mDistance[anIndex] = d2;
          theField.mTunnel[anIndex] = p.mInTunnel ? 1 : 0;
        }
      }
    }
  }
}

// The track at theDistance field units from its middle, over theGround: a sandy groove lit along its
// middle, a pale lip, then a dark bank fading into the ground; underground all of it lies in shadow.
uint32_t TrackPixel(float theDistance, bool isTunnel, uint32_t theGround, float theScale) {
  const uint32_t aSand = Mix(0xFFC8B078u, theGround, 1, 4);
  uint32_t aColour;
  if (theDistance < float(kTrackGroove)) {
    const int t = int(theDistance * 100 / float(kTrackGroove));
    aColour = Scaled(aSand, 112 - t * t * 40 / 10000);
  } else if (theDistance < float(kTrackGroove) + 1.5f) {
    aColour = Mix(aSand, 0xFFFFFFFFu, 1, 3);
  } else {
    const int t =
        int((theDistance - float(kTrackGroove) - 1.5f) * 100 / float(kTrackBank - kTrackGroove - 1.5f));
    aColour = Scaled(theGround, 45 + std::min(100, t) * 45 / 100);
  }
  if (isTunnel) aColour = Scaled(aColour, 38);
  // The outer pixel blends into the ground.
  const float anOuter = (float(kTrackBank) - theDistance) * theScale;
  if (anOuter < 1) aColour = Mix(theGround, aColour, int(std::max(0.0f, anOuter) * 100), 100);
  return aColour;
}

void DrawGround(Fayn::MemoryImage& theImage, int theWidth, int theHeight, const std::string& theLevelId) {
  uint32_t* aBits = theImage.GetBits();
  const uint32_t aGround = GroundColour(theLevelId);
  uint32_t aSeed = 7;
  for (const char c : theLevelId) aSeed = aSeed * 31 + uint8_t(c);
  const Noise aLarge(theWidth, theHeight, std::max(4, theWidth / 12), aSeed);
  const Noise aSmall(theWidth, theHeight, std::max(2, theWidth / 64), aSeed + 1);
  for (int y = 0; y < theHeight; ++y)
    for (int x = 0; x < theWidth; ++x) {
      const int n = aLarge.At(x, y) * 2 + aSmall.At(x, y);
      aBits[size_t(y) * size_t(theWidth) + size_t(x)] = Scaled(aGround, 80 + n * 36 / 765);
    }
  // Tufts and pebbles scattered over it, lighter and darker than the ground.
  const int aCount = theWidth * theHeight / 2500;
  const int r = std::max(1, theWidth / 400);
  for (int i = 0; i < aCount; ++i) {
    const uint32_t h = Hash(uint32_t(i), 17, aSeed);
    const int cx = int(h % uint32_t(theWidth));
    const int cy = int((h >> 12) % uint32_t(theHeight));
    const int aShade = (h >> 28) % 2 == 0 ? 128 : 70;
    for (int y = std::max(0, cy - r); y <= std::min(theHeight - 1, cy + r); ++y)
      for (int x = std::max(0, cx - 2 * r); x <= std::min(theWidth - 1, cx + 2 * r); ++x)
        if ((x - cx) * (x - cx) + 4 * (y - cy) * (y - cy) <= 4 * r * r)
          aBits[size_t(y) * size_t(theWidth) + size_t(x)] = Scaled(aGround, aShade);
  }
}

}  // namespace

uint32_t GroundColour(const std::string& theLevelId) { return ThumbnailGround(theLevelId); }

bool ReadLevelTracks(const std::string& theLevelFile, const std::string& theCurveTablePath,
                     LevelTracks& theTracks) {
  std::string aText;
  std::string anError;
  std::vector<LevelCurves> aLevels;
  std::vector<CurveRecipe> aRecipes;
  if (!ReadText(theLevelFile, aText) || !ReadLevelCurves(aText, aLevels, anError)) {
    std::cerr << theLevelFile << ": " << (anError.empty() ? "cannot read" : anError) << "\n";
    return false;
  }
  if (!ReadCurveTableFile(theCurveTablePath, aRecipes)) return false;
  for (const LevelCurves& aLevel : aLevels) {
    LevelTrack& aTrack = theTracks[BackgroundIdOf(aLevel.mId)];
    aTrack.mLevelId = aLevel.mId;
    aTrack.mCurves.clear();
    for (const std::string& aCurve : aLevel.mCurves)
      if (const CurveRecipe* aRecipe = FindCurveRecipe(aRecipes, aLevel.mId + "/" + aCurve))
        aTrack.mCurves.push_back(MakeCurveShape(aRecipe->mShape));
  }
  return true;
}

void DrawLevelBackground(Fayn::MemoryImage& theImage, int theWidth, int theHeight,
                         const LevelTrack& theTrack) {
  theImage.Create(theWidth, theHeight);
  DrawGround(theImage, theWidth, theHeight, theTrack.mLevelId);
  uint32_t* aBits = theImage.GetBits();
  // The field is 600 units high; a picture wider than the field's 4:3 has the ground go on into the wide
  // screen's margins, the field in the middle.
  const float aScale = float(theHeight) / 600.0f;
  const float aLeft = (float(theWidth) - 800.0f * aScale) / 2;
  const uint32_t aGround = GroundColour(theTrack.mLevelId);
  const size_t aSize = size_t(theWidth) * size_t(theHeight);
  // The ground layer first, then the raised stretches over it.
  for (const bool isRaised : {false, true}) {
    const bool hasLayer = std::any_of(theTrack.mCurves.begin(), theTrack.mCurves.end(), [&](const auto& c) {
      return std::any_of(c.begin(), c.end(),
                         [&](const Fayn::PathPoint& p) { return (p.mPriority > 0) == isRaised; });
    });
    if (!hasLayer) continue;
    DistanceField aField(aSize);
    for (const std::vector<Fayn::PathPoint>& aCurve : theTrack.mCurves)
      Stamp(aField, theWidth, theHeight, aScale, aLeft, aCurve, isRaised);
    const float aLimit = float(kTrackBank) * aScale;
    for (size_t i = 0; i < aSize; ++i) {
      if (aField.mDistance[i] >= aLimit * aLimit) continue;
      const float aDistance = std::sqrt(aField.mDistance[i]) / aScale;
      aBits[i] = TrackPixel(aDistance, aField.mTunnel[i] != 0, Mix(aGround, aBits[i], 1, 2), aScale);
    }
  }
  theImage.BitsChanged();
}

}  // namespace Standin
