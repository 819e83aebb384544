/*
 * Draws the image region once into a padded clear buffer, then renders that buffer sixteen times
 * at different sub-pixel offsets into copies the object owns. Draw splits a position into whole
 * pixels and fractions, and its index must use the same 4 * x + y layout as the constructor.
 */
#include "Corvane/Effects/BlendedImage.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Fayn {

namespace {

constexpr float kFirstOffset = 0.1f;  // the first copy already sits a little in, so every copy blends

MemoryImage* NewClearImage(int theWidth, int theHeight) {
  auto* anImage = new MemoryImage();
  anImage->Create(theWidth, theHeight);
  anImage->Clear();
  return anImage;
}

}  // namespace

BlendedImage::BlendedImage(Image* theImage, const TRect<int>& theRect, bool theRotated) {
  // One clear pixel before the region and two after it leave room for the largest shift, 0.775,
  // without cutting an edge.
  const int w = theRect.mWidth + 3;
  const int h = theRect.mHeight + 3;
  std::unique_ptr<MemoryImage> aRegion(NewClearImage(w, h));
  {
    Graphics g(aRegion.get());
    if (theImage != nullptr) g.DrawImage(theImage, 1, 1, theRect);
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      MemoryImage* aCopy = NewClearImage(w, h);
      Graphics g(aCopy);
      // The four steps are 0.1, 0.325, 0.55 and 0.775.
      const float x = kFirstOffset + (1 - kFirstOffset) * float(i) / 4;
      const float y = kFirstOffset + (1 - kFirstOffset) * float(j) / 4;
      if (theRotated) {
        g.DrawImageRotatedF(aRegion.get(), x, y, -1.5707);
      } else {
        g.DrawImageF(aRegion.get(), x, y);
      }
      mImages[4 * i + j] = aCopy;
    }
  }
}

BlendedImage::~BlendedImage() { DeleteImages(); }

void BlendedImage::DeleteImages() {
  for (MemoryImage*& anImage : mImages) {
    delete anImage;
    anImage = nullptr;
  }
}

int BlendedImage::FractionIndex(float theValue) {
  if (!std::isfinite(theValue)) return -1;
  // Just below a whole number the fraction rounds up to 1 in float: the last copy, not one past it.
  return std::clamp(BorlLib::TruncToInt(4 * (double(theValue) - std::floor(double(theValue)))), 0, 3);
}

void BlendedImage::Draw(Graphics* g, float x, float y) {
  const int fx = FractionIndex(x);
  const int fy = FractionIndex(y);
  if (fx < 0 || fy < 0) return;
  MemoryImage* aCopy = mImages[4 * fx + fy];
  if (aCopy == nullptr) return;
  // Floor keeps negative positions right: -0.25 gives pixel -1 and fraction 0.75, so copy 3.
  g->DrawImage(aCopy, BorlLib::TruncToInt(std::floor(x)), BorlLib::TruncToInt(std::floor(y)));
}

}  // namespace Fayn
