// The image blits of the 3D interface: each opens the scene, makes the image's texture record, sets the
// blend and the filter and hands the rectangle to the record, plain, clipped or through a transform.
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Images/ImageAtlas.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Renderer/D3DTextureData.h"
#include "FaynAppFramework/Renderer/D3DHelpers.h"
#include "FaynAppFramework/Renderer/DrawnImageLog.h"

namespace Fayn {

// The steps every blit starts with; null when nothing may be drawn. With a source rectangle, an image
// packed into a shared image draws from there (the rectangle moved into it), so that images drawn together
// share one texture and stay in one batch.
static D3DTextureData* PrepareBlt(D3DInterface* theInterface, Image* theImage, int theDrawMode,
                                  MemoryImage*& theMemoryImage, TRect<int>* theSrcRect = nullptr) {
  // The picture asked for, not the shared image it may be packed into.
  NoteImageDrawn(theImage);
  // This is an output parameter: callers must go on with the image and rectangle left here, not
  // with the ones they passed in, as the next step may replace both.
  theMemoryImage = theImage != nullptr ? theImage->AsMemoryImage() : nullptr;
  if (theSrcRect != nullptr) theMemoryImage = AtlasImageFor(theMemoryImage, *theSrcRect);
  // The order matters: a null image stops before PreDraw is called, and the render data fetched
  // below is used only after its creation has succeeded.
  if (theMemoryImage == nullptr || !theInterface->PreDraw() ||
      !theInterface->CreateImageRenderData(theMemoryImage))
    return nullptr;
  // Set after the checks, so a refused blit does not reach the blend setting.
  theInterface->SetupDrawMode(theDrawMode);
  return static_cast<D3DTextureData*>(theMemoryImage->GetRenderData());
}

// Asks for unfiltered drawing at whole-pixel positions. With a transform pushed, the blit is still
// filtered linearly, because BltNoClipF then takes the transformed path.
void D3DInterface::Blt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                       const Color& theColor, int theDrawMode) {
  BltNoClipF(theImage, float(theX), float(theY), theSrcRect, theColor, theDrawMode, false);
}

void D3DInterface::BltNoClipF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                              const Color& theColor, int theDrawMode, bool linearFilter) {
  // The record's plain Blt is given a position but no matrix, so a pushed transform needs the
  // route through BltClipF. The linearFilter argument has no effect there.
  if (!mTransformStack.empty()) {
    BltClipF(theImage, theX, theY, theSrcRect, nullptr, theColor, theDrawMode);
    return;
  }
  MemoryImage* aImage;
  // The caller's rectangle is const and PrepareBlt may move it, so a copy is passed.
  TRect<int> aSrcRect = theSrcRect;
  D3DTextureData* aData = PrepareBlt(this, theImage, theDrawMode, aImage, &aSrcRect);
  if (aData == nullptr) return;
  SetTextureLinearFilter(0, linearFilter);
  aData->Blt(this, aImage, theDrawMode, theX, theY, aSrcRect, theColor);
}

void D3DInterface::BltF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                        const TRect<int>& theClipRect, const Color& theColor, int theDrawMode) {
  const TRect<double> aDest(theX, theY, theSrcRect.mWidth, theSrcRect.mHeight);
  const TRect<double> aClip(theClipRect.mX, theClipRect.mY, theClipRect.mWidth, theClipRect.mHeight);
  // Chooses the cheapest way to draw. With a clip of 100 by 100 at the origin, a 10 by 10 image at
  // (50, 0) lies wholly inside and is drawn unclipped; at (95, 0) only 5 columns remain, so it is
  // clipped; at (100, 0) the width left is 0 and nothing is drawn.
  const TRect<double> aInside = aDest.Intersection(aClip);
  if (aInside.mWidth == aDest.mWidth && aInside.mHeight == aDest.mHeight)
    BltNoClipF(theImage, theX, theY, theSrcRect, theColor, theDrawMode, true);
  else if (aInside.mWidth != 0 && aInside.mHeight != 0)
    BltClipF(theImage, theX, theY, theSrcRect, &theClipRect, theColor, theDrawMode);
}

void D3DInterface::BltClipF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                            const TRect<int>* theClipRect, const Color& theColor, int theDrawMode) {
  // The position becomes a translation matrix, and the offset passed on is zero so that it is not
  // applied twice. Linear filtering is on because the position may be fractional.
  FaynTransform2D aTransform;
  aTransform.Translate(theX, theY);
  BltTransformed(theImage, theClipRect, theColor, theDrawMode, theSrcRect, aTransform, true, 0.0f, 0.0f,
                 false);
}

void D3DInterface::BltTransformed(Image* theImage, const TRect<int>* theClipRect, const Color& theColor,
                                  int theDrawMode, const TRect<int>& theSrcRect,
                                  const FaynMatrix3& theTransform, bool linearFilter, float theX, float theY,
                                  bool center) {
  MemoryImage* aImage;
  TRect<int> aSrcRect = theSrcRect;
  D3DTextureData* aData = PrepareBlt(this, theImage, theDrawMode, aImage, &aSrcRect);
  if (aData == nullptr) return;
  // With no pushed transform the record gets the matrix, offset and centring flag separately and
  // combines them itself.
  if (mTransformStack.empty()) {
    SetTextureLinearFilter(0, linearFilter);
    aData->BltTransformed(this, aImage, theDrawMode, theTransform, aSrcRect, theColor, theClipRect, theX,
                          theY, center);
    return;
  }
  // Under a pushed transform the filter is on whatever the caller asked for.
  SetTextureLinearFilter(0, true);
  const FaynMatrix3& aTop = mTransformStack.back();
  // Without an offset nothing has to come between the two matrices, so their product is enough and
  // centring is left to the record.
  if (theX == 0.0f && theY == 0.0f) {
    aData->BltTransformed(this, aImage, theDrawMode, aTop * theTransform, aSrcRect, theColor, theClipRect,
                          theX, theY, center);
    return;
  }
  // The offset must act after theTransform but before the stack's top, so everything is folded
  // into one matrix: centring, theTransform, offset, then the top. If the top doubles sizes, an
  // offset of 10 moves the image by 20; handed over separately it would not be scaled. The record
  // then gets zero offsets and no centring, as both are already in the matrix.
  FaynTransform2D aTransform;
  if (center) aTransform.Translate(float(-theSrcRect.mWidth) / 2.0f, float(-theSrcRect.mHeight) / 2.0f);
  aTransform = theTransform * aTransform;
  aTransform.Translate(theX, theY);
  aTransform = aTop * aTransform;
  aData->BltTransformed(this, aImage, theDrawMode, aTransform, aSrcRect, theColor, theClipRect, 0.0f, 0.0f,
                        false);
}

void D3DInterface::BltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                              const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                              double theRot, float theRotCenterX, float theRotCenterY) {
  FaynTransform2D aTransform;
  // Moves the pivot to the origin, turns by theRot radians, then moves the pivot to its place.
  // With theX = 100 and a pivot at 16, the pivot lands on x = 116 at any angle.
  aTransform.Translate(-theRotCenterX, -theRotCenterY);
  aTransform.RotateRad(float(theRot));
  aTransform.Translate(theX + theRotCenterX, theY + theRotCenterY);
  BltTransformed(theImage, &theClipRect, theColor, theDrawMode, theSrcRect, aTransform, true, 0.0f, 0.0f,
                 false);
}

void D3DInterface::BltStretched(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
                                const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                                bool fastStretch, bool mirror) {
  // The source width and height are divisors, so both must be non-zero.
  const float aScaleX = float(theDestRect.mWidth) / float(theSrcRect.mWidth);
  const float aScaleY = float(theDestRect.mHeight) / float(theSrcRect.mHeight);
  FaynTransform2D aTransform;
  if (mirror) {
    // Shifting left by the source width first lets the negative scale flip the image back into the
    // range from 0 to the destination width. For a source 10 wide drawn 30 wide at x = 50, the
    // left edge goes 0, -10, 30, 80 and the right edge 10, 0, 0, 50.
    aTransform.Translate(float(-theSrcRect.mWidth), 0.0f);
    aTransform.Scale(-aScaleX, aScaleY);
  } else {
    aTransform.Scale(aScaleX, aScaleY);
  }
  aTransform.Translate(float(theDestRect.mX), float(theDestRect.mY));
  BltTransformed(theImage, &theClipRect, theColor, theDrawMode, theSrcRect, aTransform, !fastStretch, 0.0f,
                 0.0f, false);
}

void D3DInterface::BltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                             const Color& theColor, int theDrawMode) {
  FaynTransform2D aTransform;
  // The same flip as in BltStretched at scale 1, without a clip: an image 20 wide at x = 5 has its
  // left edge moved to 25 and its right edge to 5.
  aTransform.Translate(float(-theSrcRect.mWidth), 0.0f);
  aTransform.Scale(-1.0f, 1.0f);
  aTransform.Translate(float(theX), float(theY));
  BltTransformed(theImage, nullptr, theColor, theDrawMode, theSrcRect, aTransform, false, 0.0f, 0.0f, false);
}

void D3DInterface::BltMatrix(Image* theImage, float theX, float theY, const FaynMatrix3& theMatrix,
                             const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                             const TRect<int>& theSrcRect, bool blend) {
  // Centring is on, so the matrix acts around the middle of the source rectangle and theX, theY
  // say where that middle goes. The blend flag only selects linear filtering here.
  BltTransformed(theImage, &theClipRect, theColor, theDrawMode, theSrcRect, theMatrix, blend, theX, theY,
                 true);
}

void D3DInterface::BltTriangles(Image* theImage, const FaynVertex2D (*theVertices)[3], int theNumTriangles,
                                const Color& theColor, int theDrawMode, float theTx, float theTy, bool blend,
                                const TRect<int>* theClipRect) {
  MemoryImage* aImage;
  // No source rectangle is passed, so the image is not exchanged for a shared one, and the
  // triangles' texture coordinates keep referring to the image itself.
  D3DTextureData* aData = PrepareBlt(this, theImage, theDrawMode, aImage);
  if (aData == nullptr) return;
  const uint32_t aColor = PackColor(theColor);
  SetTextureLinearFilter(0, blend);
  aData->BltTriangles(this, theVertices, theNumTriangles, aColor, theTx, theTy, theClipRect);
}

}  // namespace Fayn
