// What one player keeps while it plays: an instance per sprite in use (the main sprite and each nested
// sprite object), each with an object instance per object of its sprite. Callers reach object instances by
// name to set a transform, a colour or the drawing hooks of one object.
#pragma once

#include "FaynAppFramework/Animation/TATransform.h"
#include "FaynAppFramework/Animation/TavrinAnimDef.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"

#include <string>
#include <vector>

namespace Fayn {

class TASpriteInst;

class TAObjectInst {
 public:
  const char* mName = nullptr;          // points into the definition's names
  TASpriteInst* mSpriteInst = nullptr;  // the child instance of a sprite object; owned by the parent
  FaynTransform2D mTransform;           // the caller's, in front of the animated transform
  Color mColorMult{255, 255, 255, 255};
  bool mPredrawCallback = true;
  bool mPostdrawCallback = true;
};

class TASpriteInst {
 public:
  TASpriteInst* mParent = nullptr;
  int32_t mDelayFrames = 0;  // frame changes still held back by a "delay" command
  float mFrameNum = 0;       // its integer part is the current frame
  int32_t mFrameRepeats = 0;
  bool mOnNewFrame = true;    // the current frame's commands are still due
  int32_t mLastUpdated = -1;  // the parent's absolute frame when last prepared
  TATransform mCurTransform;
  Color mCurColor{255, 255, 255, 255};
  std::vector<TAObjectInst> mChildren;  // one per object definition of mDef
  TASpriteDef* mDef = nullptr;
  std::vector<TAParticleEffect> mParticleEffectVector;

  TASpriteInst() = default;
  TASpriteInst(const TASpriteInst&) = delete;
  TASpriteInst& operator=(const TASpriteInst&) = delete;
  // Deletes the child instances, then the attached effects from the last to the first.
  virtual ~TASpriteInst();

  // The integer part of the frame time, held to the bound sprite's frames.
  int FrameIndex() const;
  TAFrame& CurFrame() const { return mDef->mFrames[static_cast<size_t>(FrameIndex())]; }
  // "arm/hand": the object named hand in the sprite object named arm (names without regard to case);
  // null when a name is missing or the path goes through an image object.
  TAObjectInst* GetObjectInst(const std::string& thePath);
  // Deletes the child sprite instances; the object instances stay.
  void DeleteChildren();
};

}  // namespace Fayn
