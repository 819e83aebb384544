// A torch of the final-boss level, held by value: a rectangle that burns until a shot puts it out. Its
// flame and its put-out puff are borrowed from the game's torch-effect pool on its first update and given
// back when it goes; a copy borrows its own.
#pragma once

#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>

namespace Fayn {

class DataSync;
class Graphics;
class PIEffect;

class Torch {
 public:
  PIEffect* mFlame = nullptr;     // borrowed; null until the first update or when it could not be had
  PIEffect* mFlameOut = nullptr;  // the puff, likewise

  // Lit, visible, not put out, with an empty rectangle.
  Torch() = default;
  // Everything but the effects: the copy borrows its own on its first update.
  Torch(const Torch& theOther);
  // Everything but the effects, which stay the target's.
  Torch& operator=(const Torch& theOther);
  // Gives the effects back.
  ~Torch();

  // The hit rectangle in layout units.
  int32_t mX = 0;
  int32_t mY = 0;
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  int32_t mLightAlpha = 0;  // 0-255, the shade the level draws over the torch's quarter
  bool mBurning = true;
  bool mVisible = true;
  bool mPutOut = false;

  // Borrows the missing effects, then plays the flame while burning or the puff once put out.
  void Update();
  // The burning flame.
  void Draw(Graphics* g);
  // The puff of a torch just put out.
  void DrawAbove(Graphics* g);
  // A burning torch whose rectangle the shot's meets (touching edges do not count) goes out: true then.
  bool CheckCollision(const TRect<int>& theShot);
  // Burning and shown again, no longer counted as put out.
  void Relight() {
    mBurning = true;
    mVisible = true;
    mPutOut = false;
  }
  // Lit, rectangle, put-out, visible and shade. A torch read back as put out stays hidden and unlit.
  void SyncState(DataSync& theSync);
};

}  // namespace Fayn
