// Turning the playing state into pictures: each object's transform and colour interpolated between its
// frames (a jump is not smeared), nested sprites' placements stored once an update, and each image drawn
// with the cheapest blit that reproduces its transform. Players loaded mirrored draw through their own
// path about the animation rectangle's width.
#include "FaynAppFramework/Animation/TavrinAnim.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// Slack for treating a matrix as a plain move and an offset as whole pixels.
constexpr float kTranslationTolerance = 0.001f;
// Slack on the squared length of the matrix's first row, which is 1 for a pure rotation.
constexpr float kRigidTolerance = 0.01f;

TATransform FromMatrix(const FaynMatrix3& theMatrix) {
  TATransform aTransform;
  aTransform.mMatrix = theMatrix;
  return aTransform;
}

// Only the two offsets are set, so this relies on a default TATransform being the identity; Scale
// does too.
TATransform Translation(float x, float y) {
  TATransform aTransform;
  aTransform.mMatrix.m[0][2] = x;
  aTransform.mMatrix.m[1][2] = y;
  return aTransform;
}

TATransform Scale(float s) {
  TATransform aTransform;
  aTransform.mMatrix.m[0][0] = s;
  aTransform.mMatrix.m[1][1] = s;
  return aTransform;
}

// The position of the object in a frame's list (sorted by object number): at theIndex when it is there,
// else wherever it is; null when the frame lacks it.
const TAObjectPos* FindPos(const TAFrame& theFrame, size_t theIndex, int32_t theObjectNum) {
  const std::vector<TAObjectPos>& aList = theFrame.mFrameObjectPosVector;
  // Neighbouring frames often list the same objects, so the same index is tried before the binary
  // search. The size test must come first because the other frame's list may be shorter.
  if (theIndex < aList.size() && aList[theIndex].mObjectNum == theObjectNum) return &aList[theIndex];
  const auto anItr = std::lower_bound(aList.begin(), aList.end(), theObjectNum,
                                      [](const TAObjectPos& p, int32_t n) { return p.mObjectNum < n; });
  return anItr != aList.end() && anItr->mObjectNum == theObjectNum ? &*anItr : nullptr;
}

float Length(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }

// Channels of a x b x c / 65025 (or a x b / 255 without c), truncated toward zero.
Color Multiply(const Color& a, const Color& b, const Color* c) {
  // 65025 is 255 x 255, so a full channel leaves the others unchanged. Channels 200, 128 and 255
  // give 6528000 / 65025, truncated to 100.
  auto aChannel = [c](int x, int y, int z) {
    return c != nullptr ? static_cast<int>(int64_t(x) * y * z / 65025)
                        : static_cast<int>(int64_t(x) * y / 255);
  };
  return Color(aChannel(a.mRed, b.mRed, c != nullptr ? c->mRed : 0),
               aChannel(a.mGreen, b.mGreen, c != nullptr ? c->mGreen : 0),
               aChannel(a.mBlue, b.mBlue, c != nullptr ? c->mBlue : 0),
               aChannel(a.mAlpha, b.mAlpha, c != nullptr ? c->mAlpha : 0));
}

bool IsFrozen(const TASpriteInst* theSpriteInst) {
  // While a sprite is delayed or on a stop frame it is shown exactly on that frame, without
  // blending. Callers pass the result down, so its nested sprites are not blended either.
  return theSpriteInst->mDelayFrames > 0 || theSpriteInst->CurFrame().mHasStop;
}

// The animated transform and colour of the object at theIndex of the current frame: a sprite object's as
// the transform pass stored them in its instance, an image object's worked out now. False for a sprite
// object without an instance.
bool Placement(TavrinAnim& theAnim, TASpriteInst* theSpriteInst, size_t theIndex, bool frozen,
               TATransform* theTransform, Color* theColor) {
  // For a sprite object this depends on UpdateTransforms having run for the current frame, which
  // Draw sees to through mTransDirty. The stored transform already holds the whole chain of
  // parents below the main sprite; an image object's is relative to its own sprite.
  const TAObjectPos& aPos = theSpriteInst->CurFrame().mFrameObjectPosVector[theIndex];
  if (!aPos.mIsSprite) {
    theAnim.CalcObjectPos(theSpriteInst, static_cast<int>(theIndex), frozen, theTransform, theColor);
    return true;
  }
  const TASpriteInst* aChild = theSpriteInst->mChildren[size_t(aPos.mObjectNum)].mSpriteInst;
  if (aChild == nullptr) return false;
  *theTransform = aChild->mCurTransform;
  *theColor = aChild->mCurColor;
  return true;
}

}  // namespace

// Starts from the object's placement on the current frame, blends it towards the next frame by the
// fraction of a frame played, then applies the transform held in the object's instance.
void TavrinAnim::CalcObjectPos(TASpriteInst* theSpriteInst, int theObjectPosIdx, bool frozen,
                               TATransform* theTransform, Color* theColor) {
  const TASpriteDef& aDef = *theSpriteInst->mDef;
  const TAFrame& aCur = theSpriteInst->CurFrame();
  const TAObjectPos& aPos = aCur.mFrameObjectPosVector[size_t(theObjectPosIdx)];
  const TAObjectInst& anObject = theSpriteInst->mChildren[size_t(aPos.mObjectNum)];
  TATransform aTransform = aPos.mTransform;
  Color aColor = aPos.mColor;

  if (mInterpolate && !frozen) {
    const int aCount = static_cast<int>(aDef.mFrames.size());
    const int anIndex = theSpriteInst->FrameIndex();
    int aStart = 0;
    int aLength = aCount;
    // The main sprite in its work area takes its neighbours from within the work area.
    if (theSpriteInst == mMainSpriteInst && aDef.mWorkAreaDuration > 0 && anIndex >= aDef.mWorkAreaStart) {
      // Neighbours wrap round inside the loop that is playing. With a work area starting at 10 and
      // lasting 5, the frame after 14 is (14 - 10 + 1) % 5 + 10 = 10.
      aStart = aDef.mWorkAreaStart;
      aLength = aDef.mWorkAreaDuration;
    }
    auto Neighbour = [&](int theOffset) -> const TAFrame& {
      // A stop frame is its own neighbour, so there is nothing to blend towards.
      if (aCur.mHasStop) return aCur;
      return aDef.mFrames[size_t((anIndex - aStart + theOffset) % aLength + aStart)];
    };
    const size_t anAt = size_t(theObjectPosIdx);
    const TAObjectPos* aNext = FindPos(Neighbour(1), anAt, aPos.mObjectNum);
    // An object missing from the next frame keeps its current placement until it disappears.
    if (aNext != nullptr) {
      // The fraction of the way to the next frame: mFrameNum 12.25 at index 12 gives 0.25.
      float t = theSpriteInst->mFrameNum - static_cast<float>(anIndex);
      // One frame back is written as aLength - 1 forward, which keeps the modulo from going
      // negative on the first frame.
      const TAObjectPos* aPrev = FindPos(Neighbour(aLength - 1), anAt, aPos.mObjectNum);
      const TAObjectPos* anAfter = FindPos(Neighbour(2), anAt, aPos.mObjectNum);
      if (aPrev != nullptr && anAfter != nullptr) {
        const float(&p0)[3][3] = aPrev->mTransform.mMatrix.m;
        const float(&p1)[3][3] = aPos.mTransform.mMatrix.m;
        const float(&p2)[3][3] = aNext->mTransform.mMatrix.m;
        const float(&p3)[3][3] = anAfter->mTransform.mMatrix.m;
        // The step before this one (d0) and the step after the next (d2) show the object's usual
        // pace. aChange is how far the step being played differs from the one after it.
        const float d0 = Length(p1[0][2] - p0[0][2], p1[1][2] - p0[1][2]);
        const float d2 = Length(p3[0][2] - p2[0][2], p3[1][2] - p2[1][2]);
        const float aChange = Length((p3[0][2] - p2[0][2]) - (p2[0][2] - p1[0][2]),
                                     (p3[1][2] - p2[1][2]) - (p2[1][2] - p1[1][2]));
        // Positions 0, 2, 102, 104 give d0 = d2 = 2, a limit of 2 and a change of 98, above 4 x 2,
        // so the object jumps. At 0, 2, 4, 6 the change is 0 and it glides. An object at rest on
        // both sides has limit 0, so a move between is a jump.
        const float aLimit = 0.5f * std::max(d0, d2) + 0.25f * d0 + 0.25f * d2;
        // Far off its neighbours' pace the object jumps rather than moves.
        if (aChange > 4 * aLimit) t = t < 0.5f ? 0.0f : 1.0f;
      }
      aTransform = aPos.mTransform.InterpolateTo(aNext->mTransform, t);
      // The added 0.5 rounds to the nearest value: 10 to 15 at t = 0.5 gives 13.
      auto aBlend = [t](int a, int b) { return static_cast<int>(a * (1 - t) + b * t + 0.5f); };
      aColor = Color(
          aBlend(aPos.mColor.mRed, aNext->mColor.mRed), aBlend(aPos.mColor.mGreen, aNext->mColor.mGreen),
          aBlend(aPos.mColor.mBlue, aNext->mColor.mBlue), aBlend(aPos.mColor.mAlpha, aNext->mColor.mAlpha));
    }
  }
  // The instance's transform stands on the left, so it acts after the frame's placement, in the
  // coordinates of the enclosing sprite.
  theTransform->mMatrix = anObject.mTransform * aTransform.mMatrix;
  *theColor = aColor;
}

void TavrinAnim::UpdateTransforms(TASpriteInst* theSpriteInst, TATransform* theTransform,
                                  const Color& theColor, bool frozen) {
  // The main sprite is called with a null transform and stores mTransform, but its children are
  // placed without it. DrawSprite puts mTransform and the draw scale in front when it draws them.
  theSpriteInst->mCurTransform = theTransform != nullptr ? *theTransform : FromMatrix(mTransform);
  theSpriteInst->mCurColor = theColor;
  // Once set, frozen stays set for the whole subtree.
  frozen = frozen || IsFrozen(theSpriteInst);
  const std::vector<TAObjectPos>& aList = theSpriteInst->CurFrame().mFrameObjectPosVector;
  for (size_t i = 0; i < aList.size(); ++i) {
    if (!aList[i].mIsSprite) continue;
    TASpriteInst* aChild = theSpriteInst->mChildren[size_t(aList[i].mObjectNum)].mSpriteInst;
    if (aChild == nullptr) continue;
    TATransform aTransform;
    Color aColor;
    CalcObjectPos(theSpriteInst, static_cast<int>(i), frozen, &aTransform, &aColor);
    if (theTransform != nullptr) aTransform = theTransform->TransformSrc(aTransform);
    // The child gets only its own blended colour, not multiplied by its parent's; the draw pass
    // does that multiplication on the way down.
    UpdateTransforms(aChild, &aTransform, aColor, frozen);
  }
  // Comes last, when this instance and the sprites nested in it have their transforms stored.
  PlaceParticleEmitters(theSpriteInst);
}

void TavrinAnim::Draw(Graphics* g) {
  // Both draw paths use mMainSpriteInst, so nothing may be drawn until SetupSpriteInst succeeds.
  if (!mLoaded || !SetupSpriteInst()) return;
  // The transform pass must precede drawing, since nested sprites are drawn from stored
  // transforms. The flag spares repeating it when nothing has moved.
  if (mTransDirty) {
    UpdateTransforms(mMainSpriteInst, nullptr, mColor, false);
    mTransDirty = false;
  }
  if (mMirror)
    DrawSpriteMirrored(g, mMainSpriteInst, nullptr, mColor, false, false);
  else
    DrawSprite(g, mMainSpriteInst, nullptr, mColor, false, false);
}

void TavrinAnim::DrawSprite(Graphics* g, TASpriteInst* theSpriteInst, TATransform* theTransform,
                            const Color& theColor, bool additive, bool frozen) {
  frozen = frozen || IsFrozen(theSpriteInst);
  // The scale acts first and mTransform after it, so offsets in mTransform are not scaled. With a
  // scale of 2 and a move of 10, an object at 5 lands at 20.
  const TATransform aPlacement = FromMatrix(mTransform).TransformSrc(Scale(mDrawScale));
  // Effects are drawn in two passes, here before the sprite's objects and again after them, so
  // they can lie on either side of the pictures.
  DrawParticleEffects(g, theSpriteInst, theTransform, theColor, false);
  const std::vector<TAObjectPos>& aList = theSpriteInst->CurFrame().mFrameObjectPosVector;
  for (size_t i = 0; i < aList.size(); ++i) {
    const TAObjectPos& aPos = aList[i];
    TAObjectInst& anObject = theSpriteInst->mChildren[size_t(aPos.mObjectNum)];
    // The listener is handed a copy, so theColor stays the same for the drawing and the objects
    // that follow.
    Color aHookColor = theColor;
    // The answer is stored back in the flag: once the listener returns false it is not asked again
    // for this object while the flag stays false.
    if (mListener != nullptr && anObject.mPredrawCallback)
      anObject.mPredrawCallback =
          mListener->TavrinAnimObjectPredraw(mId, g, theSpriteInst, &anObject, theTransform, aHookColor);
    TATransform aTransform;
    Color aColor;
    TASpriteInst* aChild = aPos.mIsSprite ? anObject.mSpriteInst : nullptr;
    // A sprite object without an instance is passed over, and its postdraw call with it.
    if (!Placement(*this, theSpriteInst, i, frozen, &aTransform, &aColor)) continue;
    // A nested sprite's stored transform already includes its parents, so only the outer placement
    // is put in front; using theTransform would apply the parents twice. Images inside a nested
    // sprite are relative to it and do need theTransform.
    const TATransform aFull = aPos.mIsSprite || theTransform == nullptr
                                  ? aPlacement.TransformSrc(aTransform)
                                  : theTransform->TransformSrc(aTransform);
    const Color aDrawColor = Multiply(aColor, theColor, &anObject.mColorMult);
    // A fully transparent object is skipped with everything nested in it, and its postdraw call is
    // not made.
    if (aDrawColor.mAlpha == 0) continue;
    if (aChild != nullptr) {
      TATransform aChildTransform = aFull;
      // Additive drawing is inherited: one additive object makes its whole subtree additive.
      DrawSprite(g, aChild, &aChildTransform, aDrawColor, additive || aPos.mIsAdditive, frozen);
    } else {
      DrawImageObject(g, aPos, aFull, aDrawColor, additive || aPos.mIsAdditive, false);
    }
    if (mListener != nullptr && anObject.mPostdrawCallback) {
      Color aPostColor = theColor;
      anObject.mPostdrawCallback =
          mListener->TavrinAnimObjectPostdraw(mId, g, theSpriteInst, &anObject, theTransform, aPostColor);
    }
  }
  // DrawImageObject leaves colouring and draw mode set on the Graphics, so they are reset before
  // the last effects and for whatever draws next.
  g->SetColorizeImages(false);
  g->SetDrawMode(0);
  DrawParticleEffects(g, theSpriteInst, theTransform, theColor, true);
}

// Walks the tree like DrawSprite but calls no listener. Transforms stay unmirrored all the way
// down; the flip happens only in DrawImageObject, so it is applied once however deep the nesting.
void TavrinAnim::DrawSpriteMirrored(Graphics* g, TASpriteInst* theSpriteInst, TATransform* theTransform,
                                    const Color& theColor, bool additive, bool frozen) {
  frozen = frozen || IsFrozen(theSpriteInst);
  const TATransform aScale = Scale(mDrawScale);
  DrawParticleEffects(g, theSpriteInst, theTransform, theColor, false);
  const std::vector<TAObjectPos>& aList = theSpriteInst->CurFrame().mFrameObjectPosVector;
  for (size_t i = 0; i < aList.size(); ++i) {
    const TAObjectPos& aPos = aList[i];
    TAObjectInst& anObject = theSpriteInst->mChildren[size_t(aPos.mObjectNum)];
    TATransform aTransform;
    Color aColor;
    TASpriteInst* aChild = aPos.mIsSprite ? anObject.mSpriteInst : nullptr;
    if (!Placement(*this, theSpriteInst, i, frozen, &aTransform, &aColor)) continue;
    TATransform aFull = aTransform;
    if (theTransform == nullptr)
      aFull = aScale.TransformSrc(aTransform);
    else if (!aPos.mIsSprite)
      aFull = theTransform->TransformSrc(aTransform);
    // Only the object's colour and the inherited one are combined here.
    const Color aDrawColor = Multiply(aColor, theColor, nullptr);
    if (aDrawColor.mAlpha == 0) continue;
    if (aChild != nullptr)
      DrawSpriteMirrored(g, aChild, &aFull, aDrawColor, additive || aPos.mIsAdditive, frozen);
    else
      DrawImageObject(g, aPos, aFull, aDrawColor, additive || aPos.mIsAdditive, true);
  }
  g->SetColorizeImages(false);
  g->SetDrawMode(0);
  DrawParticleEffects(g, theSpriteInst, theTransform, theColor, true);
}

void TavrinAnim::DrawImageObject(Graphics* g, const TAObjectPos& thePos, TATransform theTransform,
                                 const Color& theColor, bool additive, bool mirrored) {
  const TAImage& anImage = mImageVector[size_t(thePos.mResNum)];
  const int aCel = thePos.mAnimFrameNum;
  Image* aPicture = nullptr;
  TRect<int> aRect;
  // A record with one image is a grid whose cells are the cels; with several images the cel picks
  // the image, and its first cell is used. With three images, cel 2 draws the third.
  if (aCel == 0 || anImage.mImages.size() == 1) {
    aPicture = anImage.mImages.empty() ? nullptr : static_cast<Image*>(anImage.mImages.front());
    // A cel outside the picture's grid draws nothing.
    if (aPicture == nullptr || aCel < 0 || aCel >= aPicture->GetCelCount()) return;
    aRect = aPicture->GetCelRect(aCel);
  } else {
    // A cel past the record's images draws nothing.
    if (aCel < 0 || size_t(aCel) >= anImage.mImages.size()) return;
    aPicture = static_cast<Image*>(anImage.mImages[size_t(aCel)]);
    if (aPicture == nullptr) return;
    aRect = aPicture->GetCelRect(0);
  }
  // The frame's own source rectangle replaces the cel's, in coordinates of the whole picture.
  if (thePos.mHasSrcRect) aRect = thePos.mSrcRect;
  // Never outside the picture.
  aRect = aRect.Intersection(TRect<int>(0, 0, aPicture->GetWidth(), aPicture->GetHeight()));
  if (aRect.mWidth <= 0 || aRect.mHeight <= 0) return;

  // The image's placement acts first, inside the object's own coordinates.
  TATransform aQ = theTransform.TransformSrc(anImage.mTransform);
  float(&m)[3][3] = aQ.mMatrix.m;
  // Only the scale and rotation part is divided; the offsets are already in animation units. With
  // mImgScale 2 a 200-pixel picture covers 100.
  if (mImgScale != 1.0f) {
    m[0][0] /= mImgScale;
    m[0][1] /= mImgScale;
    m[1][0] /= mImgScale;
    m[1][1] /= mImgScale;
  }
  const float aW = static_cast<float>(aRect.mWidth);
  const float aH = static_cast<float>(aRect.mHeight);
  const float anAxis = static_cast<float>(mAnimRect.mWidth);
  // The flips below subtract from the unscaled width, so this shift makes them turn about the
  // scaled one. With width 400 and scale 0.5 it adds 200, and 400 - (x + 200) is 200 - x.
  if (mirrored && mDrawScale != 1.0f) m[0][2] += (1 - mDrawScale) * anAxis;

  g->SetColorizeImages(true);
  g->SetColor(theColor);
  // An additive object or ancestor overrides the image record's own draw mode.
  g->SetDrawMode(additive ? 1 : anImage.mDrawMode);

  const bool isTranslation = mirrored ? m[0][0] == 1 && m[0][1] == 0 && m[1][0] == 0 && m[1][1] == 1
                                      : std::fabs(m[0][0] - 1) <= kTranslationTolerance &&
                                            std::fabs(m[0][1]) <= kTranslationTolerance &&
                                            std::fabs(m[1][0]) <= kTranslationTolerance &&
                                            std::fabs(m[1][1] - 1) <= kTranslationTolerance;
  if (isTranslation) {
    if (mirrored) {
      // The right edge of the unmirrored picture becomes the left edge. With width 400, a 50-wide
      // picture at 30 covers 30 to 80 and moves to 320.
      g->DrawImageF(aPicture, anAxis - aW - m[0][2], m[1][2], aRect);
      return;
    }
    // An offset of 10.0004 counts as whole and is drawn at 10; 9.9995 truncates to 9, is too far
    // from it and takes the float blit. The 1.0e9 bound keeps the casts within int.
    const float x = std::trunc(m[0][2]);
    const float y = std::trunc(m[1][2]);
    // Whole pixels take the integer blit, which the common static art needs.
    if (std::fabs(m[0][2] - x) <= kTranslationTolerance && std::fabs(m[1][2] - y) <= kTranslationTolerance &&
        std::fabs(x) < 1.0e9f && std::fabs(y) < 1.0e9f)
      g->DrawImage(aPicture, static_cast<int>(x), static_cast<int>(y), aRect);
    else
      g->DrawImageF(aPicture, m[0][2], m[1][2], aRect);
    return;
  }
  // True for a rotation without scale or skew: equal diagonal, opposite off-diagonal and unit
  // length. Version 1 files take this path whatever the matrix holds, so any scale in it has no
  // effect.
  const bool isRigid = m[0][0] == m[1][1] && m[0][1] == -m[1][0] &&
                       std::fabs(m[0][0] * m[0][0] + m[0][1] * m[0][1] - 1) < kRigidTolerance;
  if (mVersion == 1 || isRigid) {
    const float anAngle = std::atan2(m[0][1], m[0][0]);
    const float aTheta = -anAngle;
    // Finds where the picture's centre lands, then the corner of an unrotated picture with that
    // centre. With m[0][1] = 1, m[1][0] = -1, a zero diagonal, offsets 100, 100 and size 40 x 20,
    // the centre is 110, 80 and the corner 90, 70.
    const float cx = m[0][2] + std::cos(aTheta) * aW / 2 - std::sin(aTheta) * aH / 2;
    const float cy = m[1][2] + std::sin(aTheta) * aW / 2 + std::cos(aTheta) * aH / 2;
    float x = cx - aW / 2;
    const float y = cy - aH / 2;
    // A mirrored picture turns the other way, so the angle changes sign along with the position.
    if (mirrored) x = anAxis - aW - x;
    g->DrawImageRotatedF(aPicture, x, y, mirrored ? -anAngle : anAngle, &aRect);
    return;
  }
  // Moves the origin to the picture's centre. m refers to aQ's matrix, so after this assignment
  // m[0][2] is the centre's x, and the flip below needs no width.
  aQ = aQ.TransformSrc(Translation(aW / 2, aH / 2));
  if (mirrored) {
    m[0][2] = anAxis - m[0][2];
    // Reflecting both sides of the matrix reverses the off-diagonal terms and leaves the diagonal:
    // rotation and skew change direction, scale does not.
    m[0][1] = -m[0][1];
    m[1][0] = -m[1][0];
  }
  g->DrawImageMatrix(aPicture, aQ.mMatrix, aRect, 0, 0);
}

}  // namespace Fayn
