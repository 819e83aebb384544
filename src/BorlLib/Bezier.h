// The helper library's Bezier path: the framework's curve in single precision, plus a colour, a cached
// image of the curve drawn as dots, a debug rendering, and a text form in a buffer for saving paths.
#pragma once

#include "FaynAppFramework/Foundation/BezierCurve.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/FaynVector.h"

#include <memory>

namespace Fayn {
class Buffer;
class Graphics;
class MemoryImage;
}  // namespace Fayn

namespace BorlLib {

// dx² + dy² in single precision, or its square root.
float Distance(const Fayn::FaynVector2& a, const Fayn::FaynVector2& b, bool takeRoot);

class Bezier : public Fayn::BezierCurve<Fayn::FaynVector2> {
 public:
  // Hostile inputs are refused rather than drawn: more samples than this keep no image.
  static constexpr int kMaxImageSamples = 1 << 20;

  Fayn::Color mColor;
  // -1 until an image was generated.
  int mImageSamples;
  std::unique_ptr<Fayn::MemoryImage> mCurveImage;
  // Where the cached image's top-left corner lies in curve coordinates.
  int mImageX;
  int mImageY;

  Bezier();
  Bezier(const Bezier& theBezier);
  Bezier& operator=(const Bezier& theBezier);
  ~Bezier();

  // Also drops the cached image; colour, sample count and offsets stay.
  void Clean();

  // Outside the key-time range: the first or last key point.
  Fayn::FaynVector2 Velocity(float t) const { return BezierCurve::Velocity(t, true); }

  // Dots at `theSamples` evenly spaced times over the sum of the key times. Keeps no image for no samples,
  // too many, points that are not finite or far outside int, or an image larger than a memory image may be.
  void GenerateCurveImage(const Fayn::Color& theColor, int theSamples);
  // The cached image (stretched unless the scale is 1), or the curve with its key and control points.
  void Draw(Fayn::Graphics* g, float theScale);
  // Plots one cubic as single pixels by recursive subdivision.
  void SubdivideRender(Fayn::Graphics* g, const Fayn::FaynVector2& p0, const Fayn::FaynVector2& p1,
                       const Fayn::FaynVector2& p2, const Fayn::FaynVector2& p3);

  void Serialize(Fayn::Buffer* theBuffer) const;
  // Replaces the path. A count the remaining bytes cannot hold gives an empty path and false. Without
  // makeImage the saved image is not drawn again (its sample count is kept for the next save), so a
  // reader of untrusted bytes need not pay for a picture the size of the curve.
  bool Deserialize(const Fayn::Buffer* theBuffer, bool makeImage = true);

 private:
  void CopyFrom(const Bezier& theBezier);
  void SubdivideRender(Fayn::Graphics* g, const Fayn::FaynVector2& p0, const Fayn::FaynVector2& p1,
                       const Fayn::FaynVector2& p2, const Fayn::FaynVector2& p3, int theDepth);
};

}  // namespace BorlLib
