// Swaying images hung from one anchor: a leaf (an image, its shadow, or both) turns by its own oscillator,
// and a tree draws all its leaves' shadows first and the leaves over them. The canopy and foliage effects
// own the trees, update them once an update and draw them in their priority layer.
#pragma once

#include "Corvane/Effects/SwayHelper.h"

#include "FaynAppFramework/Foundation/Color.h"

#include <cstdint>
#include <vector>

namespace Fayn {

class Graphics;
class Image;

struct Leaf {
  float mAngle = 0;  // radians; the sway's value is added every update
  float mMinStep = 0;
  float mMaxStep = 0;
  float mShadowAngle = 0;  // extra turn of the shadow, radians
  float mOffsetX = 0;      // from the tree's anchor, layout units
  float mOffsetY = 0;
  int32_t mMinPeriod = 0;
  int32_t mMaxPeriod = 0;
  int32_t mBrightness = 255;      // grey level of the leaf's tint
  Image* mImage = nullptr;        // shared; null: no leaf drawn
  Image* mShadowImage = nullptr;  // shared; null: no shadow drawn
  Color mColor = Color::White;
  Color mShadowColor = Color::Black;
  SwayHelper mSway;

  // One update of the sway; after every full swing a new step size and period are drawn.
  void Update();
};

class Tree {
 public:
  std::vector<Leaf> mLeaves;
  float mAnchorX;  // layout units
  float mAnchorY;
  float mMaxShadowAngle = 0;  // the shadows' turn with the sun at the horizon
  float mShadowAlphaMult = 1.0f;
  float mScale = 1.0f;  // of the shadows
  int32_t mShadowShearMult = 500;
  int32_t mLeafShearMult = 300;
  int32_t mMaxShadowAlphaDec = 128;  // opacity the shadows lose with the sun at the horizon

 public:
  Tree(float theAnchorX, float theAnchorY) : mAnchorX(theAnchorX), mAnchorY(theAnchorY) {}

  // The new leaf, valid until the next leaf is added or the leaves are removed.
  Leaf* AddLeaf(Image* theImage, Image* theShadowImage, float theAngle, float theShadowAngle,
                float theMinStep, float theMaxStep, int theMinPeriod, int theMaxPeriod, int theBrightness,
                float theSwayValue, float theOffsetX, float theOffsetY);
  void RemoveAllLeaves() { mLeaves.clear(); }
  int GetNumLeaves() const { return int(mLeaves.size()); }

  void SetShadowAlphaMult(float theMult) { mShadowAlphaMult = theMult; }
  void SetShadowShearMult(int theMult) { mShadowShearMult = theMult; }
  void SetLeafShearMult(int theMult) { mLeafShearMult = theMult; }
  void SetMaxShadowAlphaDec(int theDec) { mMaxShadowAlphaDec = theDec; }
  void SetAnchorPoint(float x, float y) {
    mAnchorX = x;
    mAnchorY = y;
  }
  float GetAnchorPointX() const { return mAnchorX; }
  float GetAnchorPointY() const { return mAnchorY; }

  // Every shadow's opacity, its colour kept.
  void SetShadowAlpha(int theAlpha);
  // Sets the shadows' turn and opacity and the leaves' shade for a sun at theSunAngle (0 and pi the two
  // horizons, pi/2 overhead); answers the shadows' turn.
  float ComputeShadowFromSunAngle(float theSunAngle);
  void Update();
  void Draw(Graphics* g);
};

}  // namespace Fayn
