// A small sprite drawn at quarter-pixel positions without filtering at draw time: sixteen copies of one
// image region, each shifted by a different fraction of a pixel in advance, of which the draw picks the
// one matching the position's fractions and draws it at the whole pixel.
#pragma once

#include "FaynAppFramework/Foundation/Rect.h"

namespace Fayn {

class Graphics;
class Image;
class MemoryImage;

class BlendedImage {
 public:
  // Entry 4i + j is shifted by i quarter steps in x and j in y; each is the region's size plus 3 in both
  // directions, the region starting one pixel in. Owned.
  MemoryImage* mImages[16] = {};

  // With theRotated the copies are turned a quarter turn clockwise about their centres.
  BlendedImage(Image* theImage, const TRect<int>& theRect, bool theRotated);
  BlendedImage(const BlendedImage&) = delete;
  BlendedImage& operator=(const BlendedImage&) = delete;
  virtual ~BlendedImage();

  // The copy's top-left lands on the whole pixel at or below (x, y). A position that is not a finite
  // number draws nothing.
  void Draw(Graphics* g, float x, float y);
  // Safe to call more than once.
  void DeleteImages();

  // The entry a position's fractions pick, 0 to 3 on each axis; -1 for a position that is not finite.
  static int FractionIndex(float theValue);
};

}  // namespace Fayn
