// The burst a power-up ball shows where it exploded, owned by the board once added: layered images (glows,
// pulses, blooms, rings) in the ball's colours that scale, turn, fade and move on fixed per-frame tracks
// until every track has run out. The cannon and reverse effects derive from it.
#pragma once

#include "BorlLib/Component.h"
#include "FaynAppFramework/Foundation/Color.h"

#include <cstdint>
#include <vector>

namespace Fayn {

class DataSync;
class Graphics;
class Image;
class Transform;

// One image layer of an effect and its five tracks.
class EffectItem {
 public:
  Image* mImage = nullptr;  // a resource image, not owned
  // Defaults while a track is empty: scale 1, alpha 255, angle 0, offsets 0. Angles in radians, offsets in
  // layout units.
  std::vector<BorlLib::Component> mScale;
  std::vector<BorlLib::Component> mAlpha;
  std::vector<BorlLib::Component> mAngle;
  std::vector<BorlLib::Component> mOffsetX;
  std::vector<BorlLib::Component> mOffsetY;
  int32_t mCel = 0;
  Color mColor;  // multiplied into the image; its alpha comes from the alpha track
};

class PowerEffect {
 public:
  bool mReverseDraw = false;       // items drawn last to first; only ever set by a saved game
  std::vector<EffectItem> mItems;  // in drawing order
  float mX = 0;                    // the centre, layout units
  float mY = 0;
  int32_t mUpdates = 0;  // the frame every track is evaluated at
  bool mDone = false;    // every track of every item has run out
  int32_t mType = -1;    // the kind given to AddDefaultEffectType (-1 until then)
  int32_t mBallColor = -1;

 public:
  PowerEffect() = default;  // for loading
  PowerEffect(float x, float y) : mX(x), mY(y) {}
  PowerEffect(const PowerEffect&) = delete;
  PowerEffect& operator=(const PowerEffect&) = delete;
  virtual ~PowerEffect();

  // Appends an item without tracks; the pointer is good until the next AddItem.
  EffectItem* AddItem(Image* theImage, const Color& theColor, int theCel);
  // Kind 0 bomb, 1 accuracy, 2 reverse, 3 slow-down, 4 tri-shot, 5 laser, in the ball colour's tints and
  // turned by the ball's angle. Kind 4 and unknown kinds add no items.
  virtual void AddDefaultEffectType(int theKind, int theColor, float theAngle);
  virtual void Update();
  virtual void Draw(Graphics* g);
  virtual bool IsDone() const { return mDone; }
  int GetType() const { return mType; }
  // Kind and colour (a loaded effect rebuilds its items from them), place and progress, then every item's
  // cel, colour and tracks. Values that could not have been saved are a read error.
  virtual void SyncState(DataSync& theSync);

 protected:
  // The transform an item is drawn through; the base turns, moves and scales it by its tracks.
  virtual void MakeItemTransform(const EffectItem& theItem, Transform& theTransform) const;
  // The items in drawing order, additively and colourised, centred on the effect's place.
  void DrawItems(Graphics* g) const;
};

}  // namespace Fayn
