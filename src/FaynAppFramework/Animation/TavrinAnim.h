// A vector animation player: loads a .qam file into a definition its copies share, advances its tree of
// sprite instances (running frame commands and telling its listener), and draws it with transforms
// interpolated between frames. A widget, though the game mostly keeps copies outside the widget tree and
// calls Update and Draw itself.
#pragma once

#include "FaynAppFramework/Animation/TASpriteInst.h"
#include "FaynAppFramework/Animation/TavrinAnimDef.h"
#include "FaynAppFramework/Animation/TavrinAnimListener.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace Fayn {

class Graphics;
class PIEffect;
class QamCursor;

// What an "addparticleeffect" command asks for, its pieces parsed.
struct TAParticleEffectRequest {
  std::string mName;
  double mXOfs = 0;
  double mYOfs = 0;
  bool mAttachEmitter = false;
  bool mOnce = false;
  bool mBehind = false;
  bool mApplyTransform = false;
};

class TavrinAnim : public Widget {
 public:
  int mId;
  TavrinAnimListener* mListener;  // may be null; not owned
  // Folders tried for image files, relative to the .qam file's folder.
  std::vector<std::string> mImageSearchPathVector{"", "images/"};
  int32_t mVersion = 0;
  // The structure signature the reader writes; saved states are checked against its CRC.
  Buffer mCRCBuffer;
  float mDrawScale = 1.0f;  // of the whole animation when drawn
  float mImgScale = 1.0f;   // of the loaded images against the sizes the file records
  bool mLoaded = false;
  int32_t mDataStartPos = 0;
  std::string mModQamFile;
  std::string mLoadedQamFile;
  std::list<std::pair<std::string, std::string>> mRemapList;
  int32_t mAnimRate = 0;  // the header's; each sprite advances at its own rate
  TRect<int> mAnimRect;   // its width is the mirror axis
  std::string mError;     // empty after a successful load
  std::string mLastPlayedFrameLabel;
  std::vector<TAImage> mImageVector;
  TASpriteInst* mMainSpriteInst = nullptr;  // owned
  TavrinAnimDef* mMainAnimDef = nullptr;    // shared
  MTRand mRand;                             // seeds the effects frame commands add
  bool mRandUsed = false;
  FaynTransform2D mTransform;  // placement of the whole animation
  Color mColor{255, 255, 255, 255};
  bool mTransDirty = true;
  bool mAnimRunning = false;
  bool mMirror = false;
  bool mInterpolate = true;
  bool mImagesNew = false;  // set by the shared-image lookup for the image last fetched
  bool mPaused = false;

 public:
  TavrinAnim(int theId, TavrinAnimListener* theListener);
  // Shares the definition and copies the settings; the copy starts at the work area's start.
  TavrinAnim(const TavrinAnim& theSource);
  TavrinAnim& operator=(const TavrinAnim&) = delete;
  ~TavrinAnim() override;

  using Widget::SetColor;
  void Update() override;
  void UpdateF(float theFrac) override;
  void Draw(Graphics* g) override;

  virtual void DrawSprite(Graphics* g, TASpriteInst* theSpriteInst, TATransform* theTransform,
                          const Color& theColor, bool additive, bool frozen);
  virtual void DrawSpriteMirrored(Graphics* g, TASpriteInst* theSpriteInst, TATransform* theTransform,
                                  const Color& theColor, bool additive, bool frozen);
  virtual void Load_Init();
  virtual void Load_SetModQamFile(const std::string& theFileName);
  virtual void Load_AddRemap(const std::string& theWildcard, const std::string& theReplacement);
  virtual bool Load_LoadQam(const std::string& theFileName);
  virtual bool Load_LoadMod(const std::string& theFileName);
  virtual SharedImageRef Load_GetImageHook(const std::string& theFileDir, const std::string& theOrigName,
                                           const std::string& theRemappedName);
  virtual bool Load_GetImage(TAImage* theImage, const std::string& theFileDir, const std::string& theOrigName,
                             const std::string& theRemappedName);
  virtual void Load_PostImageLoadHook(TAImage* theImage);

  // ".qam", a ".txt" mod file, or a name without extension tried as both; false with mError on failure.
  bool LoadFile(const std::string& theFileName, bool mirrored = false);
  // A copy the caller owns.
  TavrinAnim* Duplicate() const { return new TavrinAnim(*this); }
  // Unloads: releases the definition, the images and the instances.
  void Clear();

  // From a frame of the main sprite; false outside its frames.
  bool Play(int theFrameNum);
  // From a label of the main sprite, or, without one, the sprite of that name from its work area's start.
  bool Play(const std::string& theFrameLabel);
  int GetLabelFrame(const std::string& theFrameLabel);
  // Back to the work area's start, stopped, without effects.
  void ResetAnim();
  // Running, or an attached effect still alive.
  bool IsActive();
  // Multiplied into everything drawn.
  void SetColor(const Color& theColor);
  TAObjectInst* GetObjectInst(const std::string& theName);
  // The main instance's frame and its sprite's frame count; 0 without a bound main instance.
  int GetMainFrameNum() const;
  int GetMainFrameCount() const;

  // The name after the first remap rule that applies.
  std::string Remap(const std::string& theString);
  // Keeps the text as the error; false.
  bool Fail(const std::string& theError);

  // Playing's steps.
  bool SetupSpriteInst(const std::string& theName = "");
  void InitSpriteInst(TASpriteInst* theSpriteInst, TASpriteDef* theSpriteDef);
  void GetToFirstFrame();
  void ResetAnimHelper(TASpriteInst* theSpriteInst);
  void AnimUpdate(float theFrac);
  void IncSpriteInstFrame(TASpriteInst* theSpriteInst, TAObjectPos* theObjectPos, float theFrac);
  void PrepSpriteInstFrame(TASpriteInst* theSpriteInst, TAObjectPos* theObjectPos);
  void DoFramesHit(TASpriteInst* theSpriteInst, TAObjectPos* theObjectPos);
  void FrameHit(TASpriteInst* theSpriteInst, TAFrame* theFrame, TAObjectPos* theObjectPos);
  // Attached effects. Adding finds, seeds, catches up and attaches the effect of a parsed
  // "addparticleeffect" command; an effect found nowhere is not attached.
  void AddParticleEffect(TASpriteInst* theSpriteInst, TAObjectPos* theObjectPos,
                         const TAParticleEffectRequest& theRequest);
  // The effect named: the listener's, a duplicate of a managed resource (its handle kept in theResRef),
  // or one loaded from the files beside the animation; null when no source has it.
  PIEffect* FindParticleEffect(const std::string& theName, ResourceRef& theResRef);
  // Moves the emitters of the instance's attach-emitter effects to their place in the sprite.
  void PlaceParticleEmitters(TASpriteInst* theSpriteInst);
  // Places, updates and retires the effects of the shown instance tree; theObjectPos is the position the
  // instance is shown through, null for the main instance.
  void UpdateParticles(TASpriteInst* theSpriteInst, TAObjectPos* theObjectPos);
  // Deletes the effects of the tree: all, or those not updated in this update.
  void CleanParticles(TASpriteInst* theSpriteInst, bool all);
  // The instance's own effects, those behind its objects (front false) or in front of them.
  void DrawParticleEffects(Graphics* g, TASpriteInst* theSpriteInst, const TATransform* theTransform,
                           const Color& theColor, bool front);
  bool HasParticles(TASpriteInst* theSpriteInst);

  // Transforms and drawing.
  void CalcObjectPos(TASpriteInst* theSpriteInst, int theObjectPosIdx, bool frozen, TATransform* theTransform,
                     Color* theColor);
  void UpdateTransforms(TASpriteInst* theSpriteInst, TATransform* theTransform, const Color& theColor,
                        bool frozen);

  // Saved state: appends one block (always true); reads one back, false when it is refused (another
  // structure, or a damaged block), with the read position after the block either way.
  bool SaveState(Buffer& theBuffer);
  bool LoadState(const Buffer& theBuffer);
  void SaveStateSpriteInst(Buffer& theBuffer, TASpriteInst* theSpriteInst);
  // False for a record that does not fit the block.
  bool LoadStateSpriteInst(const Buffer& theBuffer, TASpriteInst* theSpriteInst);

  // Reading: one sprite record.
  bool LoadSpriteDef(QamCursor& theCursor, TASpriteDef* theSpriteDef);

 private:
  bool ReadImageRecord(QamCursor& theCursor, TAImage* theImage, const std::string& theFileDir);
  // The whole structure is playable: no sprite contains itself, nesting and instance counts in bounds.
  bool CheckSpriteTree();
  // Draws one image object already placed by theTransform.
  void DrawImageObject(Graphics* g, const TAObjectPos& thePos, TATransform theTransform,
                       const Color& theColor, bool additive, bool mirrored);
};

}  // namespace Fayn
