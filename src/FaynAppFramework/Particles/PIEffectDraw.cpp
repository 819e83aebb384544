// Puts a playing effect on screen: each layer's particles (one transformed image each, with its colour,
// alpha and blending), then its blockers, and the deflectors and forces that are shown. All geometry is
// computed during the update (CalcParticleTransform, with the motion), so drawing only colours and places
// images.
#include "FaynAppFramework/Drawing/FaynVertex.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/DividePoly.h"
#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Foundation/PerfTimer.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PIEffectHelpers.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Fayn {

namespace {

// Corners past this count are left out of the blocker's outline, since DrawLayer keeps them in a
// fixed array on the stack.
constexpr int kMaxBlockerCorners = 512;
constexpr int kMaxBlockerTriangles = 256;

// Curve repeats as a count of runs, safe for any stored value.
int Runs(int theRepeat) { return theRepeat < INT_MAX ? theRepeat + 1 : INT_MAX; }

// The curve serves as a switch: the value of its last key decides, and it must exceed 0.99.
bool Shown(PIValue& theActive, float theTime) { return theActive.GetLastKeyframe(theTime) > 0.99f; }

}  // namespace

// The comparison is exact, so a matrix that is off by a rounding error does not count as the
// identity.
bool IsIdentityMatrix(const FaynMatrix3& m) {
  return m.m[0][1] == 0 && m.m[0][2] == 0 && m.m[1][0] == 0 && m.m[1][2] == 0 && m.m[2][0] == 0 &&
         m.m[2][1] == 0 && m.m[0][0] == 1 && m.m[1][1] == 1 && m.m[2][2] == 1;
}

// Tries each row count that divides theCels and keeps the sheet nearest to a square. Eight cels of
// 32×32 give a stretch of 8 in one row and 2 in two rows; four rows also give 2, which is no
// improvement, so the result is 4 columns by 2 rows. If no layout is stretched less than 100 to 1,
// the single row stays.
void GetBestStripSize(int theCels, int theWidth, int theHeight, int& theColumns, int& theRows) {
  theColumns = theCels;
  theRows = 1;
  float aBest = 100;
  for (int r = 1; r <= theCels; ++r) {
    const int k = theCels / r;
    if (k * r != theCels) continue;
    const float aRatio = float(theWidth * k) / float(theHeight * r);
    const float e = std::max(aRatio, 1 / aRatio);
    // The margin lets the earlier layout, with fewer rows, win a tie despite rounding.
    if (aBest > e + 0.0001f) {
      theRows = r;
      theColumns = k;
      aBest = e;
    }
  }
}

// A texture holds either one image per cel or a single strip. For separate images the rectangle is
// the whole image, for a strip it is the part that holds the cel. A texture or separate image that
// cannot be found gives null, and DrawParticleGroup then skips the particle.
Image* PIEffect::GetParticleCel(const PIParticleDef* theDef, const PIParticleInstance* theRecord,
                                TRect<int>& theRect) {
  theRect = TRect<int>();
  if (theDef->mTextureIdx < 0 || size_t(theDef->mTextureIdx) >= mDef->mTextureVector.size()) return nullptr;
  PITexture& aTexture = mDef->mTextureVector[size_t(theDef->mTextureIdx)];
  if (!aTexture.mImageVector.empty()) {
    const size_t aCel = size_t(theRecord->mAnimFrame);
    if (theRecord->mAnimFrame < 0 || aCel >= aTexture.mImageVector.size()) return nullptr;
    Image* anImage = aTexture.mImageVector[aCel];
    if (anImage != nullptr) theRect = TRect<int>(0, 0, anImage->mWidth, anImage->mHeight);
    return anImage;
  }
  Image* anImage = aTexture.mImageStrip;
  if (anImage != nullptr) theRect = anImage->GetCelRect(theRecord->mAnimFrame);
  return anImage;
}

// Layers are drawn in index order, so a later one lies over an earlier one.
void PIEffect::Draw(Graphics* g) {
  FaynAutoPerf aPerf("PIEffect::Draw");
  for (size_t i = 0; i < NumLayers(); ++i)
    if (mLayerVector[i].mVisible) DrawLayer(g, &mLayerVector[i]);
}

// The checks come before PushState, so an early return leaves no state pushed.
void PIEffect::DrawLayer(Graphics* g, PILayer* theLayer) {
  if (g == nullptr || theLayer == nullptr || theLayer->mLayerDef == nullptr) return;
  PILayerDef& LD = *theLayer->mLayerDef;
  const float T = mFrameNum;
  g->PushState();
  g->SetColorizeImages(true);

  for (PIEmitterInstance& anInstance : theLayer->mEmitterInstanceVector) {
    if (!anInstance.mVisible || anInstance.mEmitterInstanceDef == nullptr) continue;
    // The dark pass covers the whole instance before the coloured pass starts, so no black shape
    // lands on a coloured particle of the same instance.
    for (const bool aDark : {true, false}) {
      if (anInstance.mEmitterInstanceDef->mIsSuperEmitter) {
        // The records of a super emitter's group are free emitters, which the cast relies on. They
        // are not drawn themselves; each one's own particle group is.
        for (PIParticleInstance* aRecord = anInstance.mSuperEmitterGroup.mHead; aRecord != nullptr;
             aRecord = aRecord->mNext)
          DrawParticleGroup(g, theLayer, &anInstance,
                            &static_cast<PIFreeEmitterInstance*>(aRecord)->mEmitterPart.mParticleGroup,
                            aDark);
      } else {
        DrawParticleGroup(g, theLayer, &anInstance, &anInstance.mParticleGroup, aDark);
      }
    }
  }
  // The last particle may have left draw mode 1 set, which must not carry over to the blockers.
  g->SetDrawMode(0);

  // Blockers paint the layer's background over its particles.
  const TPoint<double> aLayerOffset = LD.mOffset.GetValueAt(T);
  const float aLayerAngle = LD.mAngle.GetValueAt(T);
  for (PIBlocker& aBlocker : LD.mBlockerVector) {
    if (!Shown(aBlocker.mActive, T)) continue;
    // The blocker turns about its own origin, moves to its position and by the layer's offset, and
    // only then turns with the layer, so the layer's angle swings the whole position round. The
    // effect's draw transform comes last.
    FaynTransform2D M;
    const float anAngle = aBlocker.mAngle.GetValueAt(T);
    if (anAngle != 0) M.RotateDeg(anAngle);
    const TPoint<double> aPos = aBlocker.mPos.GetValueAt(T);
    M.Translate(float(aPos.mX), float(aPos.mY));
    M.Translate(float(aLayerOffset.mX), float(aLayerOffset.mY));
    if (aLayerAngle != 0) M.RotateDeg(aLayerAngle);
    M = mDrawTransform * M;
    TPoint<double> aCorners[kMaxBlockerCorners];
    TPoint<double> aTriangles[kMaxBlockerTriangles][3];
    const int n = int(std::min(aBlocker.mPoints.size(), size_t(kMaxBlockerCorners)));
    for (int k = 0; k < n; ++k) aCorners[k] = TransformFPoint(M, aBlocker.mPoints[size_t(k)].GetValueAt(T));
    // Starts at 0 so that nothing is painted if the outline yields no triangles.
    int aCount = 0;
    DividePoly(aCorners, n, aTriangles, kMaxBlockerTriangles, &aCount);
    Image* aBkg = theLayer->mBkgImage;
    for (int t = 0; t < aCount; ++t) {
      // Texture coordinates come from the corner's place on screen, so the patch lines up with the
      // background around it. A corner at x 150 with a draw offset of 10 on an image 320 wide
      // gives 160 / 320 = 0.5.
      if (aBkg != nullptr && aBkg->mWidth > 0 && aBkg->mHeight > 0) {
        FaynVertex2D v[3];
        for (int c = 0; c < 3; ++c) {
          const TPoint<double>& p = aTriangles[t][c];
          v[c] = FaynVertex2D(float(p.mX), float(p.mY),
                              float((p.mX + theLayer->mBkgImgDrawOfs.mX) / aBkg->mWidth),
                              float((p.mY + theLayer->mBkgImgDrawOfs.mY) / aBkg->mHeight));
        }
        // Replaces the last particle's colour, which would otherwise tint the background.
        g->SetColor(Color::White);
        g->DrawTriangleTex(aBkg, v[0], v[1], v[2]);
      } else {
        TPoint<int> aPoints[3];
        for (int c = 0; c < 3; ++c)
          aPoints[c] = TPoint<int>(int(aTriangles[t][c].mX), int(aTriangles[t][c].mY));
        g->SetColor(mBkgColor);
        g->PolyFill(aPoints, 3, true);
      }
    }
  }

  // Shown deflectors: a line, or the band in which particles bounce.
  for (PIDeflector& aDeflector : LD.mDeflectorVector) {
    if (!aDeflector.mVisible || !Shown(aDeflector.mActive, T)) continue;
    g->SetColor(Color(255, 0, 0));
    // Each point is joined to the one before it; the line is not closed, and fewer than two points
    // draw nothing.
    for (size_t j = 1; j < aDeflector.mCurPoints.size(); ++j) {
      const TPoint<double>& q0 = aDeflector.mCurPoints[j - 1];
      const TPoint<double>& q1 = aDeflector.mCurPoints[j];
      if (aDeflector.mThickness <= 1.5f) {
        g->DrawLine(int(q0.mX), int(q0.mY), int(q1.mX), int(q1.mY));
        continue;
      }
      // The unit normal is laid off to both sides, so the band is twice the thickness wide: a
      // thickness of 4 on a level segment puts its edges 4 above and 4 below.
      const FaynVector2 n = FaynVector2(float(q1.mX - q0.mX), float(q1.mY - q0.mY)).Normalize().Perp();
      const TPoint<double> aSide(n.x * aDeflector.mThickness, n.y * aDeflector.mThickness);
      const TPoint<double> aBand[4] = {q0 + aSide, q1 + aSide, q1 - aSide, q0 - aSide};
      for (int k = 0; k < 4; ++k) {
        const TPoint<double>& a = aBand[k];
        const TPoint<double>& b = aBand[(k + 1) % 4];
        g->DrawLine(int(a.mX), int(a.mY), int(b.mX), int(b.mY));
      }
    }
  }

  // Shown forces: the area and an arrow the way it pushes.
  for (PIForce& aForce : LD.mForceVector) {
    if (!aForce.mVisible || !Shown(aForce.mActive, T)) continue;
    g->SetColor(Color(255, 0, 255));
    for (int k = 0; k < 4; ++k) {
      const TPoint<double>& a = aForce.mCurPoints[k];
      const TPoint<double>& b = aForce.mCurPoints[(k + 1) % 4];
      g->DrawLine(int(a.mX), int(a.mY), int(b.mX), int(b.mY));
    }
    // The same sum as in UpdateParticleGroup, which pushes along its cosine and sine; change both
    // together or the arrow will no longer show the real push. A direction of 90 with no angle
    // pushes towards negative y.
    const float aDir = DegToRad(-aForce.mDirection.GetValueAt(T)) + DegToRad(-aForce.mAngle.GetValueAt(T));
    Transform anArrow;
    anArrow.RotateRad(-aDir);
    // Unturned, the arrow points along positive x; its turned corners are then set around
    // mCurPoints[4], the entry after the area's four corners.
    static const TPoint<double> kArrow[3] = {{5, 0}, {-5, -10}, {-5, 10}};
    TPoint<double> aTip[3];
    for (int k = 0; k < 3; ++k)
      aTip[k] = TransformFPoint(anArrow.GetMatrix(), kArrow[k]) + aForce.mCurPoints[4];
    for (int k = 0; k < 3; ++k) {
      const TPoint<double>& a = aTip[k];
      const TPoint<double>& b = aTip[(k + 1) % 3];
      g->DrawLine(int(a.mX), int(a.mY), int(b.mX), int(b.mY));
    }
  }
  g->PopState();
}

// Goes from head to tail, so a record nearer the tail covers those before it. The dark pass draws
// only intense particles that preserve their colour, as black shapes in mode 0; the other pass
// draws all types, the intense ones in mode 1.
void PIEffect::DrawParticleGroup(Graphics* g, PILayer* theLayer, PIEmitterInstance* theInstance,
                                 PIParticleGroup* theGroup, bool theDarkPass) {
  FaynAutoPerf aPerf("PIEffect::DrawParticleGroup");
  if (!theInstance->mWasActive) return;
  PIEmitterInstanceDef& I = *theInstance->mEmitterInstanceDef;
  const float T = mFrameNum;
  // Effect and layer colours are multiplied per channel with 255 as neutral: 200 and 128 give
  // 25600 / 255 = 100.
  const Color aTint(mColor.mRed * theLayer->mColor.mRed / 255, mColor.mGreen * theLayer->mColor.mGreen / 255,
                    mColor.mBlue * theLayer->mColor.mBlue / 255,
                    mColor.mAlpha * theLayer->mColor.mAlpha / 255);
  const bool aColorize = aTint != Color::White;
  const uint32_t aTintColor = uint32_t(theInstance->mTintColor.ToInt());
  const float anInstanceVisibility = I.mValues[EMITTER_VISIBILITY].GetValueAt(T);
  const float anInstanceTint = I.mValues[EMITTER_TINT_STRENGTH].GetValueAt(T);

  for (PIParticleInstance* R = theGroup->mHead; R != nullptr; R = R->mNext) {
    PIParticleDef* P = R->mParticleDef;
    if (P == nullptr || R->mEmitter == nullptr) continue;
    if (theDarkPass && !(P->mIntense && P->mPreserveColor)) continue;
    g->SetDrawMode(P->mIntense && !theDarkPass ? 1 : 0);
    TRect<int> aRect;
    Image* anImage = GetParticleCel(P, R, aRect);
    // A cel without pixels has no size to draw at.
    if (anImage == nullptr || aRect.mWidth <= 0 || aRect.mHeight <= 0) continue;
    PIValue* E = R->mEmitter->mValues;
    const float L = R->mLifePct;

    // The colour comes from the particle's fixed random number, its running number or its life. By
    // number, particle 7 with 3 particles a colour and 4 keys takes key 7 / 3 = 2, and the keys
    // start over after the last.
    uint32_t aColor;
    const int K = int(P->mColor.mInterpolatorPointVector.size());
    if (P->mRandomStartColor) {
      // Each key gets an equal share of the random range: with 4 keys, 0.6 gives 2.4 and so key 2.
      // The limit K - 1 keeps a random value of 1 on the last key.
      if (P->mPickColorKey)
        aColor = uint32_t(
            P->mColor.GetKeyframeNum(int(std::trunc(std::min(float(K) * R->mColorRand, float(K - 1))))));
      else
        aColor = P->mColor.GetValueAt(R->mColorRand);
    } else if (P->mColorByNumber) {
      // No keys have no colour; fewer than one particle a colour counts as one.
      aColor =
          K > 0 ? uint32_t(P->mColor.GetKeyframeNum((R->mNum / std::max(P->mParticlesPerColor, 1)) % K)) : 0;
    } else {
      // A repeat of 1 means two runs: at life 0.75 the curve is read at 0.5.
      aColor = P->mColor.GetValueAt(WrapFloat(L, Runs(P->mColorRepeat)));
    }
    if (P->mGetColorFromLayer) aColor = (aColor & 0xFF000000u) | (R->mSampledColor & 0x00FFFFFFu);
    if (P->mGetAlphaFromLayer) aColor = (aColor & 0x00FFFFFFu) | (R->mSampledColor & 0xFF000000u);
    // A strength of 0.25 moves a channel of 200 towards a tint of 100 to 175.
    aColor = InterpColor(aColor, aTintColor, anInstanceTint * E[TINT_STRENGTH_SCALE].GetValueAt(T, 1));

    const float a = float(P->mAlpha.GetValueAt(WrapFloat(L, Runs(P->mAlphaRepeat))));
    // The alpha curve sets the 0 to 255 scale and the visibilities are factors on it: 200 at a
    // visibility of 0.5 gives 100.
    const float aVisibility = ((anInstanceVisibility * P->mValues[PARTICLE_VISIBILITY].GetValueAt(T)) *
                               E[VISIBILITY_SCALE].GetValueAt(T, 1)) *
                              a;
    // Held to a byte: a bright particle stays opaque instead of wrapping round to transparent.
    const uint32_t anAlpha = aVisibility > 0 ? uint32_t(std::min(aVisibility, 255.0f)) : 0;
    if (theDarkPass) aColor &= 0xFF000000u;
    Color aDrawColor = Color::FromInt((anAlpha << 24) | (aColor & 0x00FFFFFFu));
    if (aColorize)
      aDrawColor = Color(aDrawColor.mRed * aTint.mRed / 255, aDrawColor.mGreen * aTint.mGreen / 255,
                         aDrawColor.mBlue * aTint.mBlue / 255, aDrawColor.mAlpha * aTint.mAlpha / 255);
    // Skipped before mHasDrawn is set, so a particle that is still fully transparent goes on
    // sampling its layer colour in the update.
    if (aDrawColor.mAlpha == 0) continue;

    g->SetColor(aDrawColor);
    Transform aTransform;
    aTransform.SetMatrix(mDrawTransform * R->mTransform.GetMatrix());
    g->DrawImageTransform(anImage, aTransform, aRect, 0, 0);
    // Read by UpdateParticleGroup: from now on the colour taken from the layer stays fixed, unless
    // the type asks for it to be updated.
    R->mHasDrawn = true;
  }
}

}  // namespace Fayn
