// The records of a loaded vector animation: a tree of sprites (timelines of frames) whose frames place
// objects, each an image or an instance of another sprite. The reader builds them, the player only reads
// them. One definition is shared by every copy of an animation; the image records are each player's own.
#pragma once

#include "FaynAppFramework/Animation/TATransform.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Images/SharedImage.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace Fayn {

class PIEffect;
struct TASpriteDef;

// A frame command: its word and its parameter text.
struct TACommand {
  std::string mCommand;
  std::string mParam;
};

// An object slot of a sprite. Names point into the definition's name pool; the sprite into its sprite list.
struct TAObjectDef {
  const char* mName = nullptr;
  TASpriteDef* mSpriteDef = nullptr;  // null for an image object
};

// The state of one object on one frame, complete: the reader expands the file's changes.
struct TAObjectPos {
  const char* mName = nullptr;
  int32_t mObjectNum = 0;
  bool mIsSprite = false;
  bool mIsAdditive = false;
  // The image record's index, or the sprite's in the definition's sprite list.
  int32_t mResNum = 0;
  // Frames a sprite object advances at once on the frame where it is added; 0 on later frames.
  int32_t mPreloadFrames = 0;
  int32_t mAnimFrameNum = 0;  // cel of an image object
  float mTimeScale = 1.0f;
  TATransform mTransform;
  bool mHasSrcRect = false;
  TRect<int> mSrcRect;
  Color mColor{0, 0, 0, 255};
};

struct TAFrame {
  // One entry per object present, in ascending object number.
  std::vector<TAObjectPos> mFrameObjectPosVector;
  bool mHasStop = false;
  std::vector<TACommand> mCommandVector;
};

// One sprite: a timeline of frames.
struct TASpriteDef {
  const char* mName = nullptr;   // null before version 4
  std::vector<TAFrame> mFrames;  // never empty once loaded
  int32_t mWorkAreaStart = 0;
  int32_t mWorkAreaDuration = 0;
  // Upper-case label to frame index.
  std::map<std::string, int32_t> mLabels;
  // Indexed by object number.
  std::vector<TAObjectDef> mObjectDefVector;
  float mAnimRate = 0.0f;  // frames per second

  // The frame of the label (looked up in upper case), or -1.
  int32_t GetLabelFrame(const std::string& theLabel) const;
};

// One loaded file, shared by the copies of an animation.
class TavrinAnimDef {
 public:
  TASpriteDef* mMainSpriteDef = nullptr;  // owned; null when the file has none
  // Sized once before the sprites are read, so its elements never move and may be pointed at.
  std::vector<TASpriteDef> mSpriteDefVector;
  // Owns the text of every sprite and object name; entries never move.
  std::list<std::string> mObjectNamePool;
  // Users beyond the first: a loading thread and a mode worker duplicate too.
  std::atomic<int32_t> mRefCount{0};

  TavrinAnimDef() = default;
  TavrinAnimDef(const TavrinAnimDef&) = delete;
  TavrinAnimDef& operator=(const TavrinAnimDef&) = delete;
  ~TavrinAnimDef() { delete mMainSpriteDef; }
};

// One image record of the file.
struct TAImage {
  // One image per comma-separated name, or the shared 1x1 white image for an empty name.
  std::vector<SharedImageRef> mImages;
  int32_t mOrigWidth = -1;  // as recorded; -1 before version 4
  int32_t mOrigHeight = -1;
  int32_t mCols = 1;
  int32_t mRows = 1;
  std::string mImageName;  // after remapping, without its tags
  int32_t mDrawMode = 0;   // 0 normal, 1 additive
  TATransform mTransform;  // placement of the image relative to its object
};

// A particle effect a frame command attached to a sprite instance. The record does not own the effect:
// the sprite instance deletes it when the record goes.
struct TAParticleEffect {
  ResourceRef mEffectResRef;  // the resource it was duplicated from, if any
  PIEffect* mEffect = nullptr;
  std::string mName;
  int32_t mLastUpdated = 0;
  bool mBehind = false;
  bool mAttachEmitter = false;
  bool mApplyTransform = false;
  double mXOfs = 0;
  double mYOfs = 0;
};

}  // namespace Fayn
