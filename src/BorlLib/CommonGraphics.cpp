/*
 * Steps colours, draws outline shapes, edits the raw pixels of memory images, computes gradient
 * noise and builds screen masks. The faders keep their progress in their own fields, so deltas and
 * limits must be set before Update is called. Image helpers take 32-bit pixels from GetBits, and
 * those that write them call BitsChanged afterwards. Shape functions work out corner points and
 * pass them to the given Graphics as lines, a rectangle or a filled polygon. When gFaynAppBase is
 * set, it does the mirroring and copying and supplies the screen size; Noise relies on a table
 * filled by its first call.
 */
#include "BorlLib/CommonGraphics.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "ImageLib/Image.h"
#include "ImageLib/ImageWriters.h"
#include "OmbLib/OmbCommon.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace BorlLib {

using Fayn::Color;
using Fayn::Graphics;
using Fayn::MemoryImage;
using Fayn::TPoint;
using Fayn::TRect;

namespace {

// The permutation published with the reference implementation of improved gradient noise.
constexpr int permutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The permutation twice in a row, so Noise can add a coordinate to an entry without wrapping. The
// largest index is 255 + 255 + 1 = 511, the last element.
int p[512];
bool first_time = true;

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so the noise shows no creases
// where two lattice cells meet.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
double lerp(double t, double a, double b) { return a + t * (b - a); }
// Dot product of the offset (x, y, z) with a gradient picked by the low four bits of the hash.
// Hash 0 gives x + y; hash 14 takes u = y and v = x, negates v because bit 1 is set, and gives y -
// x.
double grad(int hash, double x, double y, double z) {
  const int h = hash & 15;
  const double u = h < 8 ? x : y;
  const double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
  return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

// The test comes before the cast because converting a negative double to an unsigned type is
// undefined.
uint32_t Grey(double theValue) { return theValue <= 0 ? 0u : uint32_t(theValue); }

// Flips the image left to right in place. Without an app object it reverses each row itself, which
// relies on rows lying back to back, mWidth pixels apart.
void MirrorRows(MemoryImage* theImage) {
  if (Fayn::gFaynAppBase != nullptr) {
    Fayn::gFaynAppBase->MirrorImage(theImage);
    return;
  }
  uint32_t* aBits = theImage->GetBits();
  const size_t w = size_t(theImage->mWidth);
  for (int y = 0; y < theImage->mHeight; ++y) std::reverse(aBits + size_t(y) * w, aBits + size_t(y + 1) * w);
  theImage->BitsChanged();
}

}  // namespace

FColor& FColor::operator=(const Color& theColor) {
  mRed = float(theColor.mRed);
  mGreen = float(theColor.mGreen);
  mBlue = float(theColor.mBlue);
  mAlpha = float(theColor.mAlpha);
  return *this;
}

Color FColor::ToColor() const { return Color(int(mRed), int(mGreen), int(mBlue), int(mAlpha)); }

bool FColor::operator==(const FColor& theColor) const {
  return _eq(mRed, theColor.mRed) && _eq(mGreen, theColor.mGreen) && _eq(mBlue, theColor.mBlue) &&
         _eq(mAlpha, theColor.mAlpha);
}

namespace {

// White between transparent (the start) and opaque (the target), one leg from the given end.
void StartAlphaFade(CommonColorFader& theFader, int theStep, bool forward) {
  theFader.mActive = true;
  theFader.mForward = forward;
  theFader.mRepeat = 1;
  // The sign of theStep is dropped because mForward alone sets the direction: Update adds the
  // delta going forward and subtracts it going back.
  theFader.mDeltaA = float(std::abs(theStep));
  // A zero delta counts as arrived, so alpha alone decides when the fade ends. With a step of 50,
  // alpha runs 50, 100, 150, 200, 250 and then stops on 255 at the sixth update.
  theFader.mDeltaR = theFader.mDeltaG = theFader.mDeltaB = 0;
  theFader.mStartColor = FColor(255, 255, 255, 0);
  theFader.mTargetColor = FColor(255, 255, 255, 255);
  theFader.mColor = forward ? theFader.mStartColor : theFader.mTargetColor;
}

}  // namespace

void CommonColorFader::AlphaFadeIn(int theStep) { StartAlphaFade(*this, theStep, true); }

void CommonColorFader::AlphaFadeOut(int theStep) { StartAlphaFade(*this, theStep, false); }

// Sets the deltas only; colour, direction and mActive stay as they are. Start and target colours
// must be set first, since the deltas come from their difference.
void CommonColorFader::FadeOverTime(int theUpdates) {
  // No time at all: every component counts as arrived, so the next update snaps to the end.
  if (theUpdates == 0) {
    mDeltaR = mDeltaG = mDeltaB = mDeltaA = 0;
    return;
  }
  const float n = float(theUpdates);
  // Deltas are signed from start to target, so 255 down to 0 in 10 updates gives -25.5. The same
  // values serve the way back, where Update subtracts them.
  mDeltaR = (mTargetColor.mRed - mStartColor.mRed) / n;
  mDeltaG = (mTargetColor.mGreen - mStartColor.mGreen) / n;
  mDeltaB = (mTargetColor.mBlue - mStartColor.mBlue) / n;
  mDeltaA = (mTargetColor.mAlpha - mStartColor.mAlpha) / n;
}

bool CommonColorFader::Update() {
  if (!mActive) return false;
  float* aComponents[4] = {&mColor.mRed, &mColor.mGreen, &mColor.mBlue, &mColor.mAlpha};
  const float aDeltas[4] = {mDeltaR, mDeltaG, mDeltaB, mDeltaA};
  // Each leg has its own end: the target going forward, the start going back.
  const FColor& anEnd = mForward ? mTargetColor : mStartColor;
  const float anEnds[4] = {anEnd.mRed, anEnd.mGreen, anEnd.mBlue, anEnd.mAlpha};
  int anArrived = 0;
  for (int i = 0; i < 4; ++i) {
    float& c = *aComponents[i];
    const float d = aDeltas[i];
    bool hasArrived = false;
    if (mForward) {
      c += d;
      // The sign of the delta tells from which side the end is approached, so rising and falling
      // components both stop correctly.
      hasArrived = (c >= anEnds[i] && d > 0) || (c <= anEnds[i] && d < 0) || d == 0;
    } else {
      c -= d;
      hasArrived = (c >= anEnds[i] && d < 0) || (c <= anEnds[i] && d > 0) || d == 0;
    }
    if (hasArrived) {
      // Snapping removes overshoot and rounding drift. A component that arrives early is moved and
      // snapped again on later updates, which holds it at its end until the slowest one gets
      // there.
      c = anEnds[i];
      ++anArrived;
    }
  }
  if (anArrived < 4) return false;
  // A positive mRepeat loses one per finished leg, so 2 runs one leg out and one back. It is 0
  // when the fader stops, and 0 selects the endless branch, so a restart has to set mRepeat again
  // as well as mActive.
  if (mRepeat > 0) {
    if (--mRepeat <= 0)
      mActive = false;
    else
      mForward = !mForward;
  } else {
    mForward = !mForward;
  }
  return true;
}

// Moves alpha one step and turns round at a limit. With alpha 250, step 10 and maximum 255, the
// sum 260 is cut to 255, the step becomes -10 and mBounces goes up by one.
void AlphaFader::Update() {
  mColor.mAlpha += mAlphaStep;
  // Testing the step's sign lets an alpha that lies beyond a limit but is already heading back
  // pass without another turn.
  if (_geq(mColor.mAlpha, float(mMaxAlpha)) && mAlphaStep > 0) {
    mColor.mAlpha = float(mMaxAlpha);
    mAlphaStep = -mAlphaStep;
    ++mBounces;
  } else if (_leq(mColor.mAlpha, float(mMinAlpha)) && mAlphaStep < 0) {
    mColor.mAlpha = float(mMinAlpha);
    mAlphaStep = -mAlphaStep;
    ++mBounces;
  }
}

// One component stays at 255 while the other ramps: 0.25 gives red 255 and green 127, 0.75 gives
// red 127 and green 255. Nothing clamps thePct, so values outside 0 to 1 push a component out of
// the 0 to 255 range.
Color PctToRGB(float thePct) {
  const int aRed = int(510.0f * std::min(1.0f - thePct, 0.5f));
  const int aGreen = thePct >= 0.5f ? 255 : int(255.0f + (0.5f - thePct) * -510.0f);
  return Color(aRed, aGreen, 0, 255);
}

// Swapping red and green turns the ramp round, so 0 is green and 1 is red.
Color PctToRGBReverse(float thePct) {
  const Color aColor = PctToRGB(thePct);
  return Color(aColor.mGreen, aColor.mRed, 0, 255);
}

// Two padded hex digits per component, so (255, 128, 0) becomes "^ff8000^"; alpha is left out.
std::string ColorToRGBHex(const Color& theColor) {
  return Fayn::StrFormat("^%02x%02x%02x^", theColor.mRed, theColor.mGreen, theColor.mBlue);
}

// Rises by 2 per count in the first half of the period and falls by 2 in the second: with period
// 10, counts 3, 5 and 8 give 6, 10 and 4. The height follows the period, so a period above 255
// also gives results above 255.
int GetAlphaFromUpdateCount(int theCount, int thePeriod) {
  if (thePeriod <= 0) return 0;
  const int r = theCount % thePeriod;
  return r < thePeriod / 2 ? 2 * r : 2 * (thePeriod - r);
}

void DrawPoly(Graphics* g, const TPoint<int>* thePoints, int theCount) {
  for (int i = 0; i < theCount; ++i) {
    const TPoint<int>& a = thePoints[i];
    // The modulo joins the last point back to the first, which closes the outline.
    const TPoint<int>& b = thePoints[(i + 1) % theCount];
    g->DrawLine(a.mX, a.mY, b.mX, b.mY);
  }
}

void DrawPoly(Graphics* g, const TPoint<double>* thePoints, int theCount) {
  for (int i = 0; i < theCount; ++i) {
    const TPoint<double>& a = thePoints[i];
    const TPoint<double>& b = thePoints[(i + 1) % theCount];
    // Coordinates are cut toward zero only here, when the line is drawn.
    g->DrawLine(int(a.mX), int(a.mY), int(b.mX), int(b.mY));
  }
}

// theAngle is the whole sweep in radians, and the last point lies one step short of it. With 8
// points and a full turn the step is a quarter of pi and the closing edge completes the circle; a
// smaller sweep is closed by a straight chord.
void DrawCircle(Graphics* g, float theX, float theY, float theRadius, int theCount, bool filled,
                float theAngle) {
  // Guards the division below and the cast to size_t, which would turn a negative count into a
  // huge vector size.
  if (theCount <= 0) return;
  const float aStep = theAngle / float(theCount);
  std::vector<TPoint<int>> aPoints(static_cast<size_t>(theCount));
  float a = 0;
  for (TPoint<int>& aPoint : aPoints) {
    aPoint = TPoint<int>(int(theX + std::cos(a) * theRadius), int(theY + std::sin(a) * theRadius));
    a += aStep;
  }
  if (filled)
    g->PolyFill(aPoints.data(), theCount, false);
  else
    DrawPoly(g, aPoints.data(), theCount);
}

void DrawEllipse(Graphics* g, float theX, float theY, float theRadiusX, float theRadiusY, float theAngle,
                 int theCount, bool antialias) {
  // A step below one degree would never move on.
  if (theCount < 1 || theCount > 360) return;
  // The angle is in radians. Negating it in the sine alone is enough to rotate by -theAngle, since
  // cosine is the same for both signs.
  const float sA = std::sin(-theAngle);
  const float cA = std::cos(theAngle);
  // Whole degrees only, so the number of points can exceed theCount: 7 gives a step of 51 and 8
  // points, at 0 to 357 degrees.
  const int aStep = 360 / theCount;
  std::vector<TPoint<double>> aPoints;
  for (int d = 0; d < 360; d += aStep) {
    const float t = DegreesToRadians(float(d));
    const float x = theRadiusX * std::cos(t) * cA - theRadiusY * std::sin(t) * sA + theX;
    const float y = theRadiusY * std::sin(t) * cA + theRadiusX * std::cos(t) * sA + theY;
    aPoints.emplace_back(x, y);
  }
  for (size_t i = 0; i < aPoints.size(); ++i) {
    const TPoint<double>& a = aPoints[i];
    const TPoint<double>& b = aPoints[(i + 1) % aPoints.size()];
    if (antialias)
      g->DrawLineAA(int(a.mX), int(a.mY), int(b.mX), int(b.mY));
    else
      g->DrawLine(int(a.mX), int(a.mY), int(b.mX), int(b.mY));
  }
}

void DrawRotatedRect(Graphics* g, float theX, float theY, float theHalfWidth, float theHalfHeight,
                     float theAngle) {
  if (theAngle == 0) {
    // The half sizes are truncated before doubling, so a half width of 10.7 draws 20 wide, not 21.
    g->DrawRect(int(theX - theHalfWidth), int(theY - theHalfHeight), 2 * int(theHalfWidth),
                2 * int(theHalfHeight));
    return;
  }
  // Corners run round the rectangle in order, so joining each to the next draws the four sides and
  // no diagonal.
  float xs[4] = {theX - theHalfWidth, theX + theHalfWidth, theX + theHalfWidth, theX - theHalfWidth};
  float ys[4] = {theY - theHalfHeight, theY - theHalfHeight, theY + theHalfHeight, theY + theHalfHeight};
  // All corners are turned about the centre before any line is drawn, because every line needs two
  // finished corners.
  for (int i = 0; i < 4; ++i) RotatePoint(theAngle, &xs[i], &ys[i], theX, theY);
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    g->DrawLine(int(xs[i]), int(ys[i]), int(xs[j]), int(ys[j]));
  }
}

// Writes a clockwise quarter turn into a new image and leaves the source pixels alone; source
// column i, read from bottom to top, becomes row i. In an image 3 wide and 2 high, source pixel 3
// (bottom left) lands at index 0 and pixel 0 at index 1.
Fayn::Image* RotateImg90Degrees(MemoryImage* theImage, int theDirection) {
  const int w = theImage->mWidth;
  const int h = theImage->mHeight;
  MemoryImage* aTurned = new MemoryImage(Fayn::gFaynAppBase);
  aTurned->Create(h, w);
  // The cell grid turns with the picture, so rows and columns trade places.
  aTurned->mRows = theImage->mColumns;
  aTurned->mColumns = theImage->mRows;
  const uint32_t* aSource = theImage->GetBits();
  uint32_t* aDest = aTurned->GetBits();
  // The index arithmetic assumes exactly h by w pixels, so nothing is copied unless Create
  // produced that size.
  if (aSource != nullptr && aDest != nullptr && aTurned->mWidth == h && aTurned->mHeight == w)
    for (int i = 0; i < w; ++i)
      for (int k = 0; k < h; ++k)
        aDest[size_t(i) * size_t(h) + size_t(k)] = aSource[size_t(h - 1 - k) * size_t(w) + size_t(i)];
  aTurned->BitsChanged();
  aTurned->CommitBits();
  if (theDirection < 0) MirrorRows(aTurned);
  // Comes after any mirroring, so it works on the final pixels.
  aTurned->Palletize();
  return aTurned;
}

Fayn::Image* CutoutImageFromAlpha(MemoryImage* theImage, MemoryImage* theAlphaImage, int x, int y) {
  // The Fayn:: qualifier is essential: without it this function would call itself.
  return Fayn::CutoutImageFromAlpha(theImage, theAlphaImage, x, y);
}

TRect<int> GetImageExtents(MemoryImage* theImage, const TRect<int>* theRect) {
  const TRect<int> aWhole(0, 0, theImage->mWidth, theImage->mHeight);
  TRect<int> r = aWhole;
  if (theRect != nullptr) {
    // Only pixels of the image are scanned.
    const int aLeft = std::max(theRect->mX, 0);
    const int aTop = std::max(theRect->mY, 0);
    // The outer max keeps the size from going negative. In an image 100 wide, a rectangle at x 150
    // gets left and right both 150, so its width is 0 and no pixel is read.
    const int aRight = std::max(aLeft, std::min(theRect->mX + theRect->mWidth, aWhole.mWidth));
    const int aBottom = std::max(aTop, std::min(theRect->mY + theRect->mHeight, aWhole.mHeight));
    r = TRect<int>(aLeft, aTop, aRight - aLeft, aBottom - aTop);
  }
  // The minimum starts past the far edge and the maximum at -1, so the first hit replaces both.
  // With no hit the size comes out negative, which sets an empty result apart from a single pixel,
  // whose size is 0 by 0.
  int aMinX = r.mX + r.mWidth;
  int aMinY = r.mY + r.mHeight;
  int aMaxX = -1;
  int aMaxY = -1;
  const uint32_t* aBits = theImage->GetBits();
  for (int y = r.mY; aBits != nullptr && y < r.mY + r.mHeight; ++y)
    for (int x = r.mX; x < r.mX + r.mWidth; ++x) {
      // The whole 32-bit value is tested, so a fully transparent pixel that still holds colour
      // counts.
      if (aBits[size_t(y) * size_t(aWhole.mWidth) + size_t(x)] == 0) continue;
      aMinX = std::min(aMinX, x);
      aMaxX = std::max(aMaxX, x);
      aMinY = std::min(aMinY, y);
      aMaxY = std::max(aMaxY, y);
    }
  return TRect<int>(aMinX, aMinY, aMaxX - aMinX, aMaxY - aMinY);
}

// Works on a copy, so theImage keeps its colours. The result is null when no copy could be made.
Fayn::Image* MakeBWimage(Fayn::Image* theImage) {
  MemoryImage* aCopy = nullptr;
  if (Fayn::gFaynAppBase != nullptr)
    aCopy = Fayn::gFaynAppBase->CopyImage(theImage);
  else if (theImage != nullptr && theImage->AsMemoryImage() != nullptr)
    aCopy = new MemoryImage(*theImage->AsMemoryImage());
  if (aCopy == nullptr) return nullptr;
  uint32_t* aBits = aCopy->GetBits();
  for (size_t i = 0; aBits != nullptr && i < aCopy->PixelCount(); ++i) {
    const uint32_t c = aBits[i];
    // Weighted brightness with blue in the lowest byte; pure green gives 0.59 * 255 = 150.45,
    // stored as 150. Alpha is carried over unchanged.
    const float aGrey =
        0.11f * float(c & 0xFF) + (0.3f * float((c >> 16) & 0xFF) + 0.59f * float((c >> 8) & 0xFF));
    const uint32_t g = aGrey <= 0 ? 0u : std::min(255u, uint32_t(aGrey));
    aBits[i] = (c & 0xFF000000) | (g << 16) | (g << 8) | g;
  }
  aCopy->BitsChanged();
  return aCopy;
}

namespace {

template <class Writer>
void SaveBorrowed(MemoryImage* theImage, Writer theWriter) {
  // A temporary view of the image's own pixels. It dies with this call, so theWriter must finish
  // its work before returning.
  ImageLib::Image anImage;
  anImage.mWidth = theImage->mWidth;
  anImage.mHeight = theImage->mHeight;
  anImage.mBits = theImage->GetBits();
  theWriter(anImage);
  // Borrowed, not copied: the memory image keeps its pixels.
  anImage.mBits = nullptr;
}

}  // namespace

void SavePNGFromImage(MemoryImage* theImage, const std::string& thePath) {
  SaveBorrowed(theImage,
               [&](const ImageLib::Image& theOut) { ImageLib::WritePNGImage(thePath, &theOut, 0); });
}

void SaveJPEGFromImage(MemoryImage* theImage, const std::string& thePath, int theQuality) {
  SaveBorrowed(theImage, [&](const ImageLib::Image& theOut) {
    ImageLib::WriteJPEGImage(thePath, &theOut, theQuality);
  });
}

// Blends the gradients of the eight lattice corners around the point. The result is 0 at
// whole-number coordinates, where the only corner with any weight has a zero offset, and the
// pattern repeats every 256 units along each axis.
double Noise(double x, double y, double z) {
  if (first_time) {
    first_time = false;
    for (int i = 0; i < 256; ++i) p[i] = p[i + 256] = permutation[i];
  }
  // The cell number has to be taken before x, y and z are reduced to their fractions below.
  // Masking also brings negative cells into the table: -1 becomes 255.
  const int X = int(std::floor(x)) & 255;
  const int Y = int(std::floor(y)) & 255;
  const int Z = int(std::floor(z)) & 255;
  x -= std::floor(x);
  y -= std::floor(y);
  z -= std::floor(z);
  const double u = fade(x);
  const double v = fade(y);
  const double w = fade(z);
  // Chained lookups hash each corner: A belongs to the near x side and B to the far one, the
  // second letter does the same for y, and + 1 on the final index selects the far z side.
  const int A = p[X] + Y, AA = p[A] + Z, AB = p[A + 1] + Z;
  const int B = p[X + 1] + Y, BA = p[B] + Z, BB = p[B + 1] + Z;
  return lerp(w,
              lerp(v, lerp(u, grad(p[AA], x, y, z), grad(p[BA], x - 1, y, z)),
                   lerp(u, grad(p[AB], x, y - 1, z), grad(p[BB], x - 1, y - 1, z))),
              lerp(v, lerp(u, grad(p[AA + 1], x, y, z - 1), grad(p[BA + 1], x - 1, y, z - 1)),
                   lerp(u, grad(p[AB + 1], x, y - 1, z - 1), grad(p[BB + 1], x - 1, y - 1, z - 1))));
}

MemoryImage* MakeVolumeMap(int theSize, bool unitCube) {
  MemoryImage* anImage = new MemoryImage();
  // The product is taken in 64 bits so that a large theSize cannot overflow the test. A refused
  // size returns an image without Create having been called, not null.
  if (theSize <= 0 || int64_t(theSize) * theSize > MemoryImage::kMaxSide) return anImage;
  anImage->Create(theSize * theSize, theSize);
  {
    // The inner scope ends the drawing context before the pixels are written directly.
    Graphics g(anImage);
    g.SetColor(Color::Black);
    g.WinFillRect(0, 0, anImage->mWidth, anImage->mHeight);
  }
  uint32_t* aBits = anImage->GetBits();
  const double anInverse = 1.0 / theSize;
  const double h = theSize / 2.0;
  for (int y = 0; y < theSize; ++y)
    for (int x = 0; x < theSize * theSize; ++x) {
      // Splits the column into slice and position within it: with theSize 4, x = 6 is column 2 of
      // slice 1.
      const int s = x / theSize;
      const int k = x % theSize;
      // The unit cube samples from 0 to just below 1, inside one noise cell; otherwise coordinates
      // run from -1 to just below 1 and span eight cells. With theSize 4, the last column is 0.75
      // or 0.5.
      const double n = unitCube ? Noise(double(k) / theSize, double(y) / theSize, s * anInverse)
                                : Noise((k - h) / h, (y - h) / h, (s - h) / h);
      // Shifts noise from -1..1 to 0..255, so noise 0 becomes grey 127.
      const uint32_t g = Grey((n + 1) / 2 * 255);
      aBits[size_t(y) * size_t(theSize * theSize) + size_t(x)] = 0xFF000000u | g * 0x10000u | g * 0x100u | g;
    }
  anImage->BitsChanged();
  return anImage;
}

// Measures each line without its newline and keeps the largest width. Empty text gives 0, and a
// newline at the very end adds no further line.
int MultiLineWidestString(Fayn::Font* theFont, const Fayn::FaynString& theText) {
  int aWidest = 0;
  size_t aPos = 0;
  while (aPos < theText.size()) {
    const size_t aNewline = theText.find(L'\n', aPos);
    const size_t anEnd = aNewline == Fayn::FaynString::npos ? theText.size() : aNewline;
    aWidest = std::max(aWidest, theFont->StringWidth(theText.substr(aPos, anEnd - aPos)));
    if (aNewline == Fayn::FaynString::npos) break;
    aPos = aNewline + 1;
  }
  return aWidest;
}

// Adds up to four rectangles that do not overlap while the area lies on the screen, and keeps what
// theList already holds. On an 800 by 600 screen, the area (100, 50, 200, 100) gives (0, 0, 100,
// 600), (100, 0, 700, 50), (300, 50, 500, 100) and (100, 150, 700, 450).
void SetNonMaskedArea(int x, int y, int w, int h, std::vector<MaskedRect>& theList, int theValue) {
  const int W = Fayn::gFaynAppBase != nullptr ? Fayn::gFaynAppBase->mWidth : 0;
  const int H = Fayn::gFaynAppBase != nullptr ? Fayn::gFaynAppBase->mHeight : 0;
  if (x > 0) theList.emplace_back(TRect<int>(0, 0, x, H), theValue);
  if (y > 0) theList.emplace_back(TRect<int>(x, 0, W - x, y), theValue);
  if (x + w < W) theList.emplace_back(TRect<int>(x + w, y, W - x - w, h), theValue);
  if (y + h < H) theList.emplace_back(TRect<int>(x, y + h, W - x, H - y - h), theValue);
}

}  // namespace BorlLib
