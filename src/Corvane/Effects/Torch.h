// A torch of the final-boss level, held by value: a rectangle that burns until a shot puts it out. So far
// its state, its collision and its saved form; its flames and their drawing come with the gameplay effects.
#pragma once

#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>

namespace Fayn {

class DataSync;
class Graphics;

class Torch {
 public:
  // Lit, visible, not put out, with an empty rectangle.
  Torch() = default;

  // The hit rectangle in layout units.
  int32_t mX = 0;
  int32_t mY = 0;
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  int32_t mLightAlpha = 0;  // 0-255, the shade the level draws over the torch's quarter
  bool mBurning = true;
  bool mVisible = true;
  bool mPutOut = false;

  // One update of the flames; they come with the gameplay effects.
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
