// A tiki of a boss fight: it slides to and fro along a band in front of its wall, fades in when armed and
// out when hit, and bursts when a shot ball hits it. The boss keeps its tikis by value, pairs tiki i with
// wall i and decides what a hit does; the picture is a composition the owning boss lends it.
#pragma once

#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>
#include <memory>

namespace AELib {
class Composition;
}

namespace Fayn {

class Boss;
class Bullet;
class Graphics;
class PIEffect;

class Tiki {
 public:
  int32_t mUpdateCount = 0;
  // x, y: where the tiki sits inside its composition; width, height: its hit size. Set with its side.
  TRect<int> mAnchor{0, 0, 0, 0};
  bool mExploding = false;
  Boss* mOwner = nullptr;  // not owned; its alpha dims the tiki
  int32_t mLeft = 0;       // the band, layout units; only left and right limit the slide
  int32_t mTop = 0;
  int32_t mRight = 0;
  int32_t mBottom = 0;
  int32_t mTime = 0;      // updates for one crossing
  int32_t mIndex = -1;    // the level file's number
  int32_t mAlphaDir = 1;  // +1 fading in (armed), -1 fading out (hit)
  int32_t mAlpha = 0;     // 0..255
  float mX = 0.0f;
  float mY = 0.0f;
  bool mHit = false;  // hit since it was last armed
  bool mIsLeft = false;
  bool mHasSide = false;                       // SetIsLeft has run
  float mXStep = 0.0f;                         // per update; the sign is the direction
  AELib::Composition* mComposition = nullptr;  // not owned
  std::unique_ptr<PIEffect> mExplosion;

 public:
  Tiki();
  // A copy never carries the explosion: two tikis would otherwise free one effect.
  Tiki(const Tiki& theOther);
  Tiki& operator=(const Tiki& theOther);
  Tiki(Tiki&& theOther) noexcept;
  Tiki& operator=(Tiki&& theOther) noexcept;
  ~Tiki();

  void Init(Boss* theOwner) { mOwner = theOwner; }
  // Sets the anchor and takes the explosion of that side.
  void SetIsLeft(bool isLeft);
  void Update();
  void Draw(Graphics* g);
  // Whether the ball hits the armed tiki; a hit starts the burst and the fade-out. *theHit tells the same.
  bool Collides(const Bullet* theBullet, bool* theHit);
  TRect<int> GetRect() const { return {int(mX), int(mY), mAnchor.mWidth, mAnchor.mHeight}; }
};

}  // namespace Fayn
