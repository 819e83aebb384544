/*
 * Gives a BezierCurve a colour, drawing and storage. GenerateCurveImage samples the curve by time
 * and plots the points into an image that Draw then shows; without that image, Draw traces the
 * segments by recursive halving and marks the key and control points. The code relies on n key
 * points having 2 * (n - 1) controls and n - 1 segment lengths: Serialize writes only n, and
 * Deserialize sizes the other lists from it.
 */
#include "BorlLib/Bezier.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace BorlLib {

using Fayn::FaynVector2;

namespace {

// Deep enough for any drawable cubic; stops runaway recursion on degenerate input.
constexpr int kMaxRenderDepth = 16;
// Points further out than this are not drawn (their truncation to int would overflow).
constexpr float kMaxDrawable = 1e9f;

// Comparisons with NaN are false, so a point with a NaN coordinate counts as not drawable too.
bool Drawable(const FaynVector2& p) { return std::fabs(p.x) < kMaxDrawable && std::fabs(p.y) < kMaxDrawable; }

// The %f format keeps six decimals, so 0.1234567 is stored as 0.123457.
void WriteFloat(Fayn::Buffer* theBuffer, float theValue) {
  theBuffer->WriteString(Fayn::StrFormat("%f", double(theValue)));
}

float ReadFloat(const Fayn::Buffer* theBuffer) { return float(std::atof(theBuffer->ReadString().c_str())); }

}  // namespace

float Distance(const FaynVector2& a, const FaynVector2& b, bool takeRoot) {
  return Fayn::BezierDistance(a, b, takeRoot);
}

// A sample count of -1 marks a curve that was never given an image; Deserialize makes none for it.
Bezier::Bezier() : mColor(0, 0, 0, 255), mImageSamples(-1), mImageX(0), mImageY(0) {}

Bezier::Bezier(const Bezier& theBezier) : Bezier() { CopyFrom(theBezier); }

Bezier& Bezier::operator=(const Bezier& theBezier) {
  if (this != &theBezier) CopyFrom(theBezier);
  return *this;
}

Bezier::~Bezier() = default;

void Bezier::CopyFrom(const Bezier& theBezier) {
  BezierCurve::operator=(theBezier);
  mColor = theBezier.mColor;
  mImageSamples = theBezier.mImageSamples;
  mImageX = theBezier.mImageX;
  mImageY = theBezier.mImageY;
  mCurveImage.reset(theBezier.mCurveImage ? new Fayn::MemoryImage(*theBezier.mCurveImage) : nullptr);
}

void Bezier::Clean() {
  BezierCurve::Clean();
  mCurveImage.reset();
}

void Bezier::GenerateCurveImage(const Fayn::Color& theColor, int theSamples) {
  mImageSamples = theSamples;
  mColor = theColor;
  // Dropped before the checks below, so each early return leaves no image and Draw falls back to
  // tracing the segments.
  mCurveImage.reset();
  if (theSamples < 1 || theSamples > kMaxImageSamples) return;

  // The sum of all key times, not the last one: samples past the end land on the last key point.
  float aSpan = 0;
  for (float aTime : mTimes) aSpan += aTime;

  std::vector<FaynVector2> aSamples(static_cast<size_t>(theSamples));
  float aMinX = 3.4028235e38f, aMinY = 3.4028235e38f, aMaxX = 0, aMaxY = 0;
  for (int j = 0; j < theSamples; ++j) {
    // Key times 0, 1 and 2 add up to 3, so six samples fall at 0, 0.5, 1, 1.5, 2 and 2.5.
    const FaynVector2 p = Evaluate((float(j) / float(theSamples)) * aSpan);
    if (!Drawable(p)) return;
    aSamples[size_t(j)] = p;
    aMinX = std::min(aMinX, p.x);
    aMinY = std::min(aMinY, p.y);
    aMaxX = std::max(aMaxX, p.x);
    aMaxY = std::max(aMaxY, p.y);
  }
  // Drawable has kept each coordinate under 1e9, so the conversions and the difference fit an int.
  // The ends are truncated separately: 10.2 to 20.9 gives 20 - 10 = 10 columns, and the clamp
  // below moves the offset 10.7 into column 9.
  const int aWidth = int(aMaxX) - int(aMinX);
  const int aHeight = int(aMaxY) - int(aMinY);
  if (aWidth > Fayn::MemoryImage::kMaxSide || aHeight > Fayn::MemoryImage::kMaxSide) return;
  mImageX = int(aMinX);
  mImageY = int(aMinY);

  mCurveImage = std::make_unique<Fayn::MemoryImage>();
  mCurveImage->Create(aWidth, aHeight);
  mCurveImage->Clear();
  Fayn::Graphics g(mCurveImage.get());
  g.SetColor(Fayn::Color(0, 0, 0, 0));
  g.WinFillRect(0, 0, aWidth, aHeight);
  g.SetColor(theColor);
  for (const FaynVector2& p : aSamples) {
    float px = p.x - aMinX, py = p.y - aMinY;
    if (px < 0) px = 0;
    if (px >= aWidth) px = float(aWidth - 1);
    if (py < 0) py = 0;
    if (py >= aHeight) py = float(aHeight - 1);
    g.WinFillRect(int(px), int(py), 1, 1);
  }
}

// theScale applies to the image only; traced segments and marks are drawn unscaled.
void Bezier::Draw(Fayn::Graphics* g, float theScale) {
  if (mCurveImage) {
    if (_eq(theScale, 1.0f))
      g->DrawImage(mCurveImage.get(), mImageX, mImageY);
    else
      g->DrawImage(mCurveImage.get(), int(mImageX * theScale), int(mImageY * theScale),
                   int(mCurveImage->GetWidth() * theScale), int(mCurveImage->GetHeight() * theScale));
    return;
  }
  // An empty path has no last key point to mark.
  if (mPoints.empty()) return;
  auto Square = [g](const FaynVector2& p) {
    if (Drawable(p)) g->WinFillRect(int(p.x - 2), int(p.y - 2), 4, 4);
  };
  g->SetColor(Fayn::Color(255, 0, 255));
  for (size_t i = 0; i + 1 < mPoints.size(); ++i)
    SubdivideRender(g, mPoints[i], mControls[2 * i], mControls[2 * i + 1], mPoints[i + 1]);
  Square(mPoints.back());
  g->SetColor(Fayn::Color(255, 0, 0));
  for (const FaynVector2& p : mPoints) Square(p);
  g->SetColor(Fayn::Color(255, 255, 0));
  for (const FaynVector2& p : mControls) Square(p);
}

void Bezier::SubdivideRender(Fayn::Graphics* g, const FaynVector2& p0, const FaynVector2& p1,
                             const FaynVector2& p2, const FaynVector2& p3) {
  SubdivideRender(g, p0, p1, p2, p3, 0);
}

// Plots the start of the piece, then halves it, so the starts of ever smaller pieces make up the
// curve. Splitting stops when both control points measure no distance, in whole pixels, from the
// line between the ends. The depth bound caps one segment at 2^17 - 1 = 131071 calls.
void Bezier::SubdivideRender(Fayn::Graphics* g, const FaynVector2& p0, const FaynVector2& p1,
                             const FaynVector2& p2, const FaynVector2& p3, int theDepth) {
  if (!Drawable(p0) || !Drawable(p1) || !Drawable(p2) || !Drawable(p3)) return;
  g->WinFillRect(int(p0.x), int(p0.y), 1, 1);
  const Fayn::TPoint<int> a(int(p0.x), int(p0.y)), b(int(p1.x), int(p1.y)), c(int(p2.x), int(p2.y)),
      d(int(p3.x), int(p3.y));
  float t = 0;
  if ((_eq(DistFromPointToLine(a, d, b, &t), 0) && _eq(DistFromPointToLine(a, d, c, &t), 0)) ||
      theDepth >= kMaxRenderDepth)
    return;
  // Midpoints of midpoints cut the cubic at its halfway parameter. On one axis, 0, 0, 8, 8 gives
  // l1 0, h 4, r2 8, l2 2, r1 6 and m 4. Both halves share m, which the second one plots as its
  // start.
  const FaynVector2 l1 = (p0 + p1) * 0.5f, h = (p1 + p2) * 0.5f, r2 = (p2 + p3) * 0.5f;
  const FaynVector2 l2 = (l1 + h) * 0.5f, r1 = (h + r2) * 0.5f, m = (l2 + r1) * 0.5f;
  SubdivideRender(g, p0, l1, l2, m, theDepth + 1);
  SubdivideRender(g, m, r1, r2, p3, theDepth + 1);
}

// Deserialize reads the fields in exactly this order, so a change here needs the same change
// there.
void Bezier::Serialize(Fayn::Buffer* theBuffer) const {
  WriteFloat(theBuffer, mTotalLength);
  const int n = GetNumPoints();
  theBuffer->WriteLong(n);
  theBuffer->WriteLong(mImageSamples);
  theBuffer->WriteLong(mColor.ToInt());
  for (int i = 0; i < n; ++i) {
    WriteFloat(theBuffer, mTimes[size_t(i)]);
    WriteFloat(theBuffer, mPoints[size_t(i)].x);
    WriteFloat(theBuffer, mPoints[size_t(i)].y);
  }
  for (const FaynVector2& c : mControls) {
    WriteFloat(theBuffer, c.x);
    WriteFloat(theBuffer, c.y);
  }
  for (float aLength : mSegLengths) WriteFloat(theBuffer, aLength);
}

bool Bezier::Deserialize(const Fayn::Buffer* theBuffer, bool makeImage) {
  Clean();
  mTotalLength = ReadFloat(theBuffer);
  const int n = theBuffer->ReadLong();
  mImageSamples = theBuffer->ReadLong();
  mColor = Fayn::Color::FromInt(uint32_t(theBuffer->ReadLong()));
  if (n > 0) {
    // Every number is at least its 2-byte length: 3 per key point, 5 per segment.
    const int64_t aLeast = 6 * int64_t(n) + 10 * (int64_t(n) - 1);
    // Tested before the lists are sized, so a damaged count cannot cause a huge allocation. Three
    // key points need at least 18 + 20 = 38 bytes; in 64 bits the sum cannot overflow for any int
    // count.
    if (aLeast > int64_t(theBuffer->GetDataLen()) - theBuffer->mReadBitPos / 8) {
      mTotalLength = 0;
      return false;
    }
    mTimes.resize(size_t(n));
    mPoints.resize(size_t(n));
    mControls.resize(2 * size_t(n - 1));
    mSegLengths.resize(size_t(n - 1));
    for (int i = 0; i < n; ++i) {
      mTimes[size_t(i)] = ReadFloat(theBuffer);
      mPoints[size_t(i)].x = ReadFloat(theBuffer);
      mPoints[size_t(i)].y = ReadFloat(theBuffer);
    }
    for (FaynVector2& c : mControls) {
      c.x = ReadFloat(theBuffer);
      c.y = ReadFloat(theBuffer);
    }
    for (float& aLength : mSegLengths) aLength = ReadFloat(theBuffer);
  }
  // A sample count above the generator's limit leaves the curve without an image, and the reading
  // still succeeds.
  if (makeImage && mImageSamples >= 1) GenerateCurveImage(mColor, mImageSamples);
  return true;
}

}  // namespace BorlLib
