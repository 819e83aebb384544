// The effect a power-up shows where its ball exploded, owned by the board once added. So far it keeps
// what it was made with and draws nothing; the gameplay effects give it its look.
#pragma once

#include <cstdint>
#include <vector>

namespace Fayn {

class DataSync;
class Graphics;

class PowerEffect {
 public:
  // A look: kind 0 bomb, 1 accuracy, 2 reverse, 3 slow, 4 cannon, 5 laser, in a ball colour's colours.
  struct DefaultEffectType {
    int32_t mKind;
    int32_t mColor;
    float mRotation;
  };

  float mX;
  float mY;
  std::vector<DefaultEffectType> mDefaultEffectTypes;
  int32_t mType = -1;  // the kind last given to AddDefaultEffectType (-1 until then)
  int32_t mBallColor = -1;
  int32_t mUpdates = 0;
  bool mDone = false;
  bool mReverseDraw = false;

 public:
  PowerEffect() : PowerEffect(0, 0) {}  // for loading
  PowerEffect(float x, float y);
  PowerEffect(const PowerEffect&) = delete;
  PowerEffect& operator=(const PowerEffect&) = delete;
  virtual ~PowerEffect();

  void AddDefaultEffectType(int theKind, int theColor, float theRotation);
  virtual void Update();
  // Without its look it has nothing left to show: finished at once.
  virtual bool IsDone() { return true; }
  virtual void Draw(Graphics* g);
  int GetType() const { return mType; }
  // The effect's record in a saved game: kind and colour (a loaded effect rebuilds its look from them),
  // then its place and progress.
  virtual void SyncState(DataSync& theSync);
};

}  // namespace Fayn
