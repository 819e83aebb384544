/*
 * Does the arithmetic and list linking shared by the update and the drawing of particles. The
 * functions keep no changing state between calls: the geometry and colour ones work on their
 * arguments alone, while LinkRecord alters the group and the record it is handed. InterpColor
 * depends on the mixed-type min defined at the end, which compares in the type of its first
 * argument.
 */
#include "FaynAppFramework/Particles/PIEffectHelpers.h"

#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Particles/PILayer.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

float WrapFloat(float theValue, int theCount) {
  // Returned untouched so that a life of exactly 1 stays at the curve's end instead of wrapping to
  // 0.
  if (theCount == 1) return theValue;
  const float x = theValue * float(theCount);
  return x - std::trunc(x);
}

float DegToRad(float theDegrees) { return theDegrees * 3.14159f / 180; }

TPoint<double> TransformFPoint(const FaynMatrix3& theMatrix, const TPoint<double>& thePoint) {
  const FaynVector2 aPoint =
      theMatrix * FaynVector2(static_cast<float>(thePoint.mX), static_cast<float>(thePoint.mY));
  return TPoint<double>(aPoint.x, aPoint.y);
}

uint32_t InterpColor(uint32_t theColor1, uint32_t theColor2, float theT) {
  if (theT == 0) return theColor1;
  // A NaN mixes nothing in.
  const double t = theT > 0 ? double(theT) : 0.0;
  static const uint32_t kMasks[4] = {0xFF000000u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu};
  uint32_t aResult = 0;
  for (uint32_t aMask : kMasks) {
    // The channel is mixed at its place in the word, and the mask below cuts off the fraction:
    // green 1 and 2 at 0.5 give 0x180, masked to 0x100, which is 1.
    double v = double(theColor1 & aMask) * (1 - t) + double(theColor2 & aMask) * t;
    v = min(v, aMask);
    v = std::max(v, 0.0);
    aResult |= static_cast<uint32_t>(v) & aMask;
  }
  return aResult;
}

bool LineSegmentIntersects(const TPoint<double>& p1, const TPoint<double>& p2, const TPoint<double>& p3,
                           const TPoint<double>& p4, float* theT, TPoint<double>* theHit) {
  // For (0,0)-(10,0) and (4,-2)-(4,2) this is 40, ua is 16 / 40 = 0.4 and ub 20 / 40 = 0.5, a hit
  // at (4,0).
  const double aDen = (p4.mY - p3.mY) * (p2.mX - p1.mX) - (p4.mX - p3.mX) * (p2.mY - p1.mY);
  if (aDen == 0) return false;
  const double ua = ((p4.mX - p3.mX) * (p1.mY - p3.mY) - (p4.mY - p3.mY) * (p1.mX - p3.mX)) / aDen;
  if (!(ua >= 0 && ua <= 1)) return false;
  const double ub = ((p2.mX - p1.mX) * (p1.mY - p3.mY) - (p2.mY - p1.mY) * (p1.mX - p3.mX)) / aDen;
  if (!(ub >= 0 && ub <= 1)) return false;
  if (theT != nullptr) *theT = static_cast<float>(ua);
  if (theHit != nullptr) *theHit = p1 + (p2 - p1) * ua;
  return true;
}

// The record must not be in a list already, as its old links are overwritten. In an empty group it
// becomes both head and tail.
void LinkRecord(PIParticleGroup& theGroup, PIParticleInstance* theRecord, bool atHead) {
  if (atHead) {
    theRecord->mPrev = nullptr;
    theRecord->mNext = theGroup.mHead;
    if (theGroup.mHead != nullptr)
      theGroup.mHead->mPrev = theRecord;
    else
      theGroup.mTail = theRecord;
    theGroup.mHead = theRecord;
  } else {
    theRecord->mNext = nullptr;
    theRecord->mPrev = theGroup.mTail;
    if (theGroup.mTail != nullptr)
      theGroup.mTail->mNext = theRecord;
    else
      theGroup.mHead = theRecord;
    theGroup.mTail = theRecord;
  }
  ++theGroup.mCount;
}

namespace {
template <typename First, typename Second>
First SmallerAs(First theA, Second theB) {
  const First b = static_cast<First>(theB);
  return b < theA ? b : theA;
}
}  // namespace

double min(double theA, unsigned int theB) { return SmallerAs(theA, theB); }
double min(double theA, int theB) { return SmallerAs(theA, theB); }
float min(float theA, unsigned long theB) { return SmallerAs(theA, theB); }

}  // namespace Fayn
