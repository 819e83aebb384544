// Where a placed emitter is, and where on its shape (point, line, ellipse, circle or masked area) a new
// particle starts. Area emitters share one process-wide cursor into the map sparkle list (SparkleList.h).
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PIEffectHelpers.h"
#include "FaynAppFramework/Particles/SparkleList.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Fayn {

namespace {

// kHalfPi is exactly half of kPi, and SpreadOnEllipse sets its quarter limits by one and its
// results by the other, so change both together.
constexpr float kPi = 3.14159f;
constexpr float kHalfPi = 1.570795f;

// Spreads the angles of a flattened ellipse so that its points lie more evenly along the outline.
float SpreadOnEllipse(float theta, float w, float h) {
  const double H = kHalfPi;
  const double pi = kPi;
  const double t = theta;
  // A negative base with a fractional exponent gives NaN, and rounding near plus or minus pi can
  // push a base just below 0.
  auto Pow = [](double theBase, double theExp) { return std::pow(std::max(theBase, 0.0), theExp); };
  double aResult;
  if (w > h) {
    // With w = 200 and h = 100, e is 1.3. A theta of 0.785 is half of H, 0.5 to the power 1.3 is
    // 0.406, and the result is 0.638. The ends of each quarter stay in place, while angles inside
    // it are drawn towards 0 or pi, the ends of the wide axis.
    const double e = 1 + (double(w) / double(h) - 1) * 0.3;
    if (t < -H)
      aResult = pi + Pow((t + pi) / H, e) * pi / 2;
    else if (t < 0)
      aResult = Pow(t / -H, e) * -pi / 2;
    else if (t < H)
      aResult = Pow(t / H, e) * pi / 2;
    else
      aResult = pi + Pow((pi - t) / H, e) * pi / -2;
  } else {
    const double e = 1 + (double(h) / double(w) - 1) * 0.3;
    if (t < -H)
      aResult = Pow((-H - t) / H, e) * pi / -2 - H;
    else if (t < 0)
      aResult = Pow((t + H) / H, e) * pi / 2 - H;
    else if (t < H)
      aResult = H + Pow((H - t) / H, e) * pi / -2;
    else
      aResult = H + Pow((t - H) / H, e) * pi / 2;
  }
  // A negative radius can make e negative, and 0 to a negative power is infinite; the plain angle
  // is used then.
  return std::isfinite(aResult) ? float(aResult) : theta;
}

// The pixel column (or row) for a place u (0 to 1) across a side of theSize pixels.
int MaskIndex(double u, int theSize) {
  double x = double(theSize) * u;
  // The negated test also turns NaN into 0. For 64 pixels, u = 0.5 gives 32, and u = 1 gives 64,
  // which is cut to 63.
  if (!(x >= 0)) x = 0;
  x = min(x, theSize - 1);
  return int(std::trunc(x));
}

}  // namespace

TPoint<double> PIEffect::GetEmitterPos(PIEmitterInstance* theInstance, bool theTransformed) {
  TPoint<double> aPos = theInstance->mEmitterInstanceDef->mPosition.GetValueAt(mFrameNum);
  if (!theTransformed) return aPos;
  // The instance's own transform comes before the effect's, and the offset is added last, so
  // neither matrix turns or scales it.
  aPos = TransformFPoint(theInstance->mTransform, aPos);
  aPos = TransformFPoint(mEmitterTransform, aPos);
  return aPos + theInstance->mOffset;
}

// Returns a point relative to the emitter: neither its position nor its transforms are applied
// here. The record's mNum must be set beforehand, since it picks the slot when points are evenly
// spaced. The angle is added to theAngle, and theReject is set to true or left alone, so the
// caller must initialize both; either may be null.
TPoint<double> PIEffect::GetGeomPos(PIEmitterInstance* theInstance, PIParticleInstance* theRecord,
                                    float* theAngle, bool* theReject) {
  PIEmitterInstanceDef& I = *theInstance->mEmitterInstanceDef;
  const float T = mFrameNum;
  const int k = theRecord->mNum;
  const int aNumPoints = I.mNumPoints;
  auto Side = [&]() {
    if (!I.mEmitIn) return 1.0f;
    return I.mEmitOut ? GetRandSign() : -1.0f;
  };

  switch (I.mEmitterGeom) {
    case 1: {
      const size_t aCount = I.mPoints.size();
      if (aCount < 2) return TPoint<double>();
      size_t s = 0;
      double t = 0;
      if (aNumPoints > 1) {
        // Evenly spaced by squared segment length; the sums are kept whole after each segment.
        double aTotal = 0;
        // Both passes must cut their sums alike, or targets and segments drift apart. Points
        // (0,0), (10,0), (10,20) give 100 + 400 = 500. With six points, k = 2 has the target 200,
        // which is a quarter into the second segment: (10,5).
        for (size_t i = 1; i < aCount; ++i) {
          const TPoint<double> d = I.mPoints[i].GetValueAt(T) - I.mPoints[i - 1].GetValueAt(T);
          aTotal = std::trunc(aTotal + (d.mX * d.mX + d.mY * d.mY));
        }
        const double aTarget =
            double(float(double(int64_t(k % aNumPoints)) * aTotal) / float(aNumPoints - 1));
        double anAcc = 0;
        for (size_t i = 1; i < aCount; ++i) {
          const TPoint<double> d = I.mPoints[i].GetValueAt(T) - I.mPoints[i - 1].GetValueAt(T);
          const double q = d.mX * d.mX + d.mY * d.mY;
          if (anAcc <= aTarget && aTarget <= anAcc + q) {
            s = i - 1;
            t = q > 0 ? (aTarget - anAcc) / q : 0;
            break;
          }
          anAcc = std::trunc(anAcc + q);
        }
      } else if (aNumPoints <= 0) {
        s = size_t(mRand.Next() % uint32_t(aCount - 1));
        t = GetRandFloatU();
      }
      // A single point per line takes the line's start.
      const TPoint<double> p0 = I.mPoints[s].GetValueAt(T);
      const TPoint<double> p1 = I.mPoints[s + 1].GetValueAt(T);
      const TPoint<double> g = p0 * (1 - t) + p1 * t;
      const float aSide = Side();
      if (theAngle != nullptr) {
        const TPoint<double> d = p1 - p0;
        *theAngle += aSide * kPi / 2 + float(std::atan2(d.mY, d.mX)) + kHalfPi;
      }
      return g;
    }
    case 2: {
      const float w = I.mValues[EMITTER_XRADIUS].GetValueAt(T);
      const float h = I.mValues[EMITTER_YRADIUS].GetValueAt(T);
      float aTheta;
      if (aNumPoints > 0) {
        aTheta = kPi * float(k % aNumPoints) * 2 / float(aNumPoints);
        // SpreadOnEllipse expects angles from -pi to pi. With four points, k = 3 gives 4.71, which
        // becomes -1.57.
        if (aTheta > kPi) aTheta -= 6.28318f;
      } else {
        aTheta = kPi * GetRandFloat();
      }
      if (w != h && w != 0 && h != 0) aTheta = SpreadOnEllipse(aTheta, w, h);
      const TPoint<double> g(w * std::cos(aTheta), h * std::sin(aTheta));
      if (theAngle != nullptr) *theAngle += Side() * kPi / 2 + aTheta;
      return g;
    }
    case 4: {
      const float r = I.mValues[EMITTER_XRADIUS].GetValueAt(T);
      const float aTheta =
          aNumPoints > 0 ? kPi * float(k % aNumPoints) * 2 / float(aNumPoints) : kPi * GetRandFloat();
      const TPoint<double> g(r * std::cos(aTheta), r * std::sin(aTheta));
      if (theAngle != nullptr) *theAngle += Side() * kPi / 2 + aTheta;
      return g;
    }
    case 3: {
      // Here the two values are full sides, not radii: places run from -w/2 to w/2.
      const float w = I.mValues[EMITTER_XRADIUS].GetValueAt(T);
      const float h = I.mValues[EMITTER_YRADIUS].GetValueAt(T);
      MemoryImage* aMask = theInstance->mMaskImage.GetMemoryImage();
      if (aMask != nullptr) {
        if (aMask->mPath != gFilePath) ReadSparcleFile(aMask->mPath);
        gFilePath = aMask->mPath;
      }
      TPoint<double> g;
      if (aNumPoints > 0) {
        const int aRows = std::max(I.mNumRows, 1);
        const int aColumn = k % aNumPoints;
        // Slots fill row by row. With 3 points and 2 rows, k = 4 is column 1 of row 1: the middle
        // of the bottom or top edge, at y = h/2. A lone column or row is centred.
        const int aRow = (k / aNumPoints) % aRows;
        g.mX = aNumPoints > 1 ? w * (float(aColumn) / float(aNumPoints - 1) - 0.5f) : 0;
        g.mY = aRows > 1 ? h * (float(aRow) / float(aRows - 1) - 0.5f) : 0;
      } else {
        const float r1 = GetRandFloat();
        const float r2 = GetRandFloat();
        g = TPoint<double>(r2 * w / 2, r1 * h / 2);
      }
      const bool aFromList = RepeatCount >= 0 && RepeatCount <= SparcleCount;
      if (aFromList) g = TPoint<double>(Fx[RepeatCount], Fy[RepeatCount]);
      if (aMask != nullptr && theReject != nullptr) {
        const uint32_t* aBits = aMask->mWidth > 0 && aMask->mHeight > 0 ? aMask->GetBits() : nullptr;
        if (aBits == nullptr) {
          // An empty mask has no pixel to emit from.
          *theReject = true;
        } else {
          // Maps the place back to 0 to 1 across the mask: with w = 200, x = 50 gives 0.75, column
          // 48 of 64.
          const double u = w != 0 ? 0.5 + g.mX / w : 0.5;
          const double v = h != 0 ? 0.5 + g.mY / h : 0.5;
          const int aColumn = MaskIndex(u, aMask->mWidth);
          const int aRow = MaskIndex(v, aMask->mHeight);
          uint32_t aPixel = aBits[size_t(aRow) * size_t(aMask->mWidth) + size_t(aColumn)];
          if (aFromList) aPixel = uint32_t(Co[RepeatCount]);
          const bool anOpaque = (aPixel >> 24) >= 128;
          // A plain mask keeps points on pixels with an alpha of 128 or more, an inverted one
          // keeps the others.
          if (anOpaque == I.mInvertMask) *theReject = true;
        }
      }
      // The cursor moves on for rejected points too, and stops at INT_MAX because signed overflow
      // is undefined.
      if (RepeatCount < INT_MAX) ++RepeatCount;
      return g;
    }
    default:
      return TPoint<double>();
  }
}

}  // namespace Fayn
