// A font with fixed advances (one per character, settable, else mAdvance) and settable metrics that
// records what it is asked to draw.
#pragma once

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Rect.h"

#include <map>
#include <vector>

namespace Support {

class FakeFont final : public Fayn::Font {
 public:
  struct Drawn {
    Fayn::FaynString mText;
    int mX;
    int mY;
    Fayn::Color mColor;
    Fayn::TRect<int> mClip;
    // The context's translation at the time.
    float mTranslateX = 0;
    float mTranslateY = 0;
  };

  int mAdvance;
  std::map<wchar_t, int> mAdvances;
  std::vector<Drawn> mDrawn;

  explicit FakeFont(int theAdvance = 10, int theHeight = 20, int theAscent = 15) : mAdvance(theAdvance) {
    mHeight = theHeight;
    mAscent = theAscent;
  }

  int StringWidth(const Fayn::FaynString& theString) override {
    int aWidth = 0;
    for (wchar_t c : theString) {
      auto anItr = mAdvances.find(c);
      aWidth += anItr != mAdvances.end() ? anItr->second : mAdvance;
    }
    return aWidth;
  }
  void DrawString(Fayn::Graphics* g, int theX, int theY, const Fayn::FaynString& theString,
                  const Fayn::Color& theColor, const Fayn::TRect<int>& theClipRect) override {
    mDrawn.push_back({theString, theX, theY, theColor, theClipRect, g != nullptr ? g->mTranslateX : 0.0f,
                      g != nullptr ? g->mTranslateY : 0.0f});
  }
  Fayn::Font* Duplicate() override { return new FakeFont(*this); }
};

}  // namespace Support
