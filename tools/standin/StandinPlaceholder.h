// The labelled placeholder: what an image looks like until a recipe draws it as what it stands for. Each
// cel is framed and filled in its group's colour, carries the image's short name in DejaVu where the cel
// can hold it legibly, and (when there are several cels) a bar whose length counts the cel, so an animation
// still shows that it steps.
#pragma once

#include "StandinFonts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Standin {

// The words every image id of a group shares after "IMAGE_", whole words only and never all of an id's
// words, with the final "_" ("BOSS_TIGER_" for the tiger's pieces); empty for a group of one image.
std::string GroupPrefix(const std::vector<std::string>& theImageIds);
// The id without "IMAGE_" and without theGroupPrefix when it starts with it; a rest without any letter
// ("1" of FX_FOG_1) keeps the prefix's last word ("FOG_1").
std::string ShortName(const std::string& theId, const std::string& theGroupPrefix);

class Placeholder {
 public:
  // The smallest text size written: below it the name would not read, so small cels (icons) show only
  // their frame and colours.
  static constexpr int kMinTextSize = 9;
  // The name's letters where fully covered (a dark shadow under them keeps them legible on light groups).
  static constexpr uint32_t kTextColour = 0xFFFFFFFFu;

  // Lays the name out once for cels of theCelWidth x theCelHeight (the text is shared by every pixel and
  // cel); theName's underscores are spaces where a line may break.
  Placeholder(const std::string& theName, int theCelWidth, int theCelHeight, int theCels, uint32_t theColour);

  // The pixel at (x, y) of cel theCel.
  uint32_t Pixel(int theCel, int x, int y) const;
  // Whether the name fitted (and so is written in every cel).
  bool HasText() const { return !mText.mCoverage.empty(); }

 private:
  uint8_t TextAt(int x, int y) const;

  int mWidth;
  int mHeight;
  int mCels;
  // The fill runs from mTop to mBottom down the cel, inside a black frame and a light rim.
  uint32_t mTop;
  uint32_t mBottom;
  uint32_t mRim;
  int mFrame;
  int mPad;
  // The inner area's margin on every side.
  int mLeft = 0;
  int mBarTop = 0;
  int mBarHeight = 0;
  TextPixels mText;
  int mTextLeft = 0;
  int mTextTop = 0;
  int mShadow = 1;
};

}  // namespace Standin
