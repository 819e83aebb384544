// The image operations of the drawing context: what each passes to the device after applying the state.
#include "FaynAppFramework/Drawing/Graphics.h"

#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// Reads the image's size, so the overloads that supply no source rectangle need a non-null image.
TRect<int> WholeImage(const Image* theImage) {
  return TRect<int>(0, 0, theImage->GetWidth(), theImage->GetHeight());
}

// A rectangle that ends exactly on the edge is accepted: in a 32-wide image, x 10 with width 22
// passes and width 23 does not.
bool PastImageEdge(const Image* theImage, const TRect<int>& theSrcRect) {
  return theSrcRect.mX + theSrcRect.mWidth > theImage->GetWidth() ||
         theSrcRect.mY + theSrcRect.mHeight > theImage->GetHeight();
}

}  // namespace

void Graphics::DrawImage(Image* theImage, int theX, int theY) {
  DrawImage(theImage, theX, theY, WholeImage(theImage));
}

// A source reaching past the right or bottom edge drops the whole draw instead of being trimmed.
// Without scaling the clipping is done here, so the device receives a rectangle already inside the
// clip.
void Graphics::DrawImage(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect) {
  if (PastImageEdge(theImage, theSrcRect)) return;
  const int aDestX = DestX(theX);
  const int aDestY = DestY(theY);
  // Must come before the clipping below, which works on unscaled sizes. The scaled path hands the
  // clip to the device instead.
  if (mScaleX != 1 || mScaleY != 1) {
    DrawImageScaled(theImage, aDestX, aDestY, theSrcRect.mWidth, theSrcRect.mHeight, theSrcRect);
    return;
  }
  const TRect<int> aDest =
      TRect<int>(aDestX, aDestY, theSrcRect.mWidth, theSrcRect.mHeight).Intersection(mClipRect);
  if (aDest.mWidth <= 0 || aDest.mHeight <= 0) return;
  // Moves the source by as much as the clip cut from the left and top. A 20-wide image drawn at -5
  // with the clip starting at 0 gives a destination of x 0, width 15, and a source starting at
  // column 5.
  const TRect<int> aSrc(theSrcRect.mX + aDest.mX - aDestX, theSrcRect.mY + aDest.mY - aDestY, aDest.mWidth,
                        aDest.mHeight);
  SetAsCurrentContext();
  mRenderDevice->Blt(theImage, aDest.mX, aDest.mY, aSrc, ImageColor(), mDrawMode);
}

// Scales about the stored origin, which like the destination is already in destination
// coordinates. With scale 1.5 and origin 100, x 110 becomes 100 + floor(15) = 115.
void Graphics::DrawImageScaled(Image* theImage, int theDestX, int theDestY, int theWidth, int theHeight,
                               const TRect<int>& theSrcRect) {
  // Sizes round up while positions round down, so adjoining pieces overlap rather than leave a
  // gap. At scale 1.5 about 0, a 15-wide piece at 0 covers 0 to 23, and its neighbour at 15 starts
  // at 22.
  const int aWidth = int(std::ceil(mScaleX * float(theWidth)));
  const int aHeight = int(std::ceil(mScaleY * float(theHeight)));
  const int aX = int(mScaleOriginX + std::floor(mScaleX * (float(theDestX) - mScaleOriginX)));
  const int aY = int(mScaleOriginY + std::floor(mScaleY * (float(theDestY) - mScaleOriginY)));
  SetAsCurrentContext();
  mRenderDevice->BltStretched(theImage, TRect<int>(aX, aY, aWidth, aHeight), theSrcRect, mClipRect,
                              ImageColor(), mDrawMode, mFastStretch, false);
}

// The source is not checked against the image's edges here; it goes to the device whole, together
// with the clip. The destination rectangle is translated, and scaled too when a scale is set.
void Graphics::DrawImage(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect) {
  const int aDestX = DestX(theDestRect.mX);
  const int aDestY = DestY(theDestRect.mY);
  if (mScaleX != 1 || mScaleY != 1) {
    DrawImageScaled(theImage, aDestX, aDestY, theDestRect.mWidth, theDestRect.mHeight, theSrcRect);
    return;
  }
  SetAsCurrentContext();
  mRenderDevice->BltStretched(theImage, TRect<int>(aDestX, aDestY, theDestRect.mWidth, theDestRect.mHeight),
                              theSrcRect, mClipRect, ImageColor(), mDrawMode, mFastStretch, false);
}

// The caller gives the final size, so the scale of the state is not applied on this path.
void Graphics::DrawImage(Image* theImage, int theX, int theY, int theStretchedWidth, int theStretchedHeight) {
  SetAsCurrentContext();
  mRenderDevice->BltStretched(theImage,
                              TRect<int>(DestX(theX), DestY(theY), theStretchedWidth, theStretchedHeight),
                              WholeImage(theImage), mClipRect, ImageColor(), mDrawMode, mFastStretch, false);
}

void Graphics::DrawImageF(Image* theImage, float theX, float theY) {
  DrawImageF(theImage, theX, theY, WholeImage(theImage));
}

// Keeps the fraction of the position, where the integer overloads cut it off through DestX and
// DestY. The device does the clipping, and the state's scale is not read.
void Graphics::DrawImageF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect) {
  SetAsCurrentContext();
  mRenderDevice->BltF(theImage, mTranslateX + theX, mTranslateY + theY, theSrcRect, mClipRect, ImageColor(),
                      mDrawMode);
}

void Graphics::DrawImageMirror(Image* theImage, int theX, int theY, bool mirror) {
  DrawImageMirror(theImage, theX, theY, WholeImage(theImage), mirror);
}

// Mirrors within the same destination rectangle, so theX stays the left edge. Without mirroring
// the call goes to DrawImage, which also applies the scale; the mirrored path uses translation and
// clip only.
void Graphics::DrawImageMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                               bool mirror) {
  if (!mirror) {
    DrawImage(theImage, theX, theY, theSrcRect);
    return;
  }
  if (PastImageEdge(theImage, theSrcRect)) return;
  const int aDestX = DestX(theX);
  const int aDestY = DestY(theY);
  // For a 20-wide source at -5 with the clip starting at 0, width 15 remains and the source starts
  // at 20 - 15 - 5 = 0, dropping columns 15 to 19. If the clip cuts five columns on the right
  // instead, it starts at 20 - 15 - 0 = 5.
  const TRect<int> aDest =
      TRect<int>(aDestX, aDestY, theSrcRect.mWidth, theSrcRect.mHeight).Intersection(mClipRect);
  if (aDest.mWidth <= 0 || aDest.mHeight <= 0) return;
  // Mirrored, the columns cut on the left come from the source's right.
  const TRect<int> aSrc(theSrcRect.mX + theSrcRect.mWidth - aDest.mWidth - (aDest.mX - aDestX),
                        theSrcRect.mY + (aDest.mY - aDestY), aDest.mWidth, aDest.mHeight);
  SetAsCurrentContext();
  mRenderDevice->BltMirror(theImage, aDest.mX, aDest.mY, aSrc, ImageColor(), mDrawMode);
}

void Graphics::DrawImageMirror(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
                               bool mirror) {
  if (!mirror) {
    DrawImage(theImage, theDestRect, theSrcRect);
    return;
  }
  // Here the device flips the image, through the last argument, so neither the source nor the
  // destination needs adjusting for the clip.
  SetAsCurrentContext();
  mRenderDevice->BltStretched(
      theImage,
      TRect<int>(DestX(theDestRect.mX), DestY(theDestRect.mY), theDestRect.mWidth, theDestRect.mHeight),
      theSrcRect, mClipRect, ImageColor(), mDrawMode, mFastStretch, true);
}

// Without a given centre, rotation is about the middle of the source, halved in whole pixels: a
// 15-wide source turns about 7, while the float version below uses 7.5.
void Graphics::DrawImageRotated(Image* theImage, int theX, int theY, double theRot,
                                const TRect<int>* theSrcRect) {
  const TRect<int> aSrc = theSrcRect != nullptr ? *theSrcRect : WholeImage(theImage);
  DrawImageRotatedF(theImage, float(theX), float(theY), theRot, float(aSrc.mWidth / 2),
                    float(aSrc.mHeight / 2), theSrcRect);
}

void Graphics::DrawImageRotatedF(Image* theImage, float theX, float theY, double theRot,
                                 const TRect<int>* theSrcRect) {
  const TRect<int> aSrc = theSrcRect != nullptr ? *theSrcRect : WholeImage(theImage);
  DrawImageRotatedF(theImage, theX, theY, theRot, float(aSrc.mWidth / 2.0), float(aSrc.mHeight / 2.0),
                    theSrcRect);
}

void Graphics::DrawImageRotated(Image* theImage, int theX, int theY, double theRot, int theRotCenterX,
                                int theRotCenterY, const TRect<int>* theSrcRect) {
  DrawImageRotatedF(theImage, float(theX), float(theY), theRot, float(theRotCenterX), float(theRotCenterY),
                    theSrcRect);
}

// The other rotation overloads end here. The centre is an offset from the top left corner of the
// unrotated image, so theX and theY place that corner and not the centre. The angle goes to the
// device as given.
void Graphics::DrawImageRotatedF(Image* theImage, float theX, float theY, double theRot, float theRotCenterX,
                                 float theRotCenterY, const TRect<int>* theSrcRect) {
  SetAsCurrentContext();
  mRenderDevice->BltRotated(theImage, mTranslateX + theX, mTranslateY + theY,
                            theSrcRect != nullptr ? *theSrcRect : WholeImage(theImage), mClipRect,
                            ImageColor(), mDrawMode, theRot, theRotCenterX, theRotCenterY);
}

void Graphics::DrawImageMatrix(Image* theImage, const FaynMatrix3& theMatrix, float theX, float theY) {
  DrawImageMatrix(theImage, theMatrix, WholeImage(theImage), theX, theY);
}

// Besides the matrix this passes mLinearBlend, which the other image calls leave out except for
// the triangle ones. The translation is added to the position and not to the matrix.
void Graphics::DrawImageMatrix(Image* theImage, const FaynMatrix3& theMatrix, const TRect<int>& theSrcRect,
                               float theX, float theY) {
  SetAsCurrentContext();
  mRenderDevice->BltMatrix(theImage, mTranslateX + theX, mTranslateY + theY, theMatrix, mClipRect,
                           ImageColor(), mDrawMode, theSrcRect, mLinearBlend);
}

void Graphics::DrawImageTransform(Image* theImage, const Transform& theTransform, float theX, float theY) {
  DrawImageTransformHelper(theImage, theTransform, WholeImage(theImage), theX, theY, false);
}

void Graphics::DrawImageTransform(Image* theImage, const Transform& theTransform,
                                  const TRect<int>& theSrcRect, float theX, float theY) {
  DrawImageTransformHelper(theImage, theTransform, theSrcRect, theX, theY, false);
}

void Graphics::DrawImageTransformF(Image* theImage, const Transform& theTransform, float theX, float theY) {
  DrawImageTransformHelper(theImage, theTransform, WholeImage(theImage), theX, theY, true);
}

void Graphics::DrawImageTransformF(Image* theImage, const Transform& theTransform,
                                   const TRect<int>& theSrcRect, float theX, float theY) {
  DrawImageTransformHelper(theImage, theTransform, theSrcRect, theX, theY, true);
}

// Picks the simplest device call that can express the transform, testing from the most general
// case down. theX and theY name the point where the centre of the source lands before the
// transform's own offsets, so each branch has to convert that into a corner. On the 3D device,
// sub-pixel requests go straight to the matrix path.
void Graphics::DrawImageTransformHelper(Image* theImage, const Transform& theTransform,
                                        const TRect<int>& theSrcRect, float theX, float theY, bool subPixel) {
  const Transform& t = theTransform;
  const float aCenterX = float(theSrcRect.mWidth / 2.0);
  const float aCenterY = float(theSrcRect.mHeight / 2.0);
  if (t.mComplex || (subPixel && Get3D() != nullptr)) {
    DrawImageMatrix(theImage, t.GetMatrix(), theSrcRect, theX, theY);
    return;
  }
  if (t.mHasRotation) {
    // Shifting the image before rotation equals moving the centre the other way. For a 20-wide
    // source with a pre-translation of 4 the centre is 10 - 4 = 6, and at theX 100 the corner is
    // 100 - 6 + 0.5 = 94.5, or 94 once cut to an integer.
    const float aRotCenterX = aCenterX - t.mPreTransX;
    const float aRotCenterY = aCenterY - t.mPreTransY;
    const float aX = t.mPostTransX + theX - aRotCenterX + 0.5f;
    const float aY = t.mPostTransY + theY - aRotCenterY + 0.5f;
    if (subPixel)
      DrawImageRotatedF(theImage, aX, aY, t.mRotation, aRotCenterX, aRotCenterY, &theSrcRect);
    else
      DrawImageRotated(theImage, int(aX), int(aY), t.mRotation, int(aRotCenterX), int(aRotCenterY),
                       &theSrcRect);
    return;
  }
  // Adding a half makes the later cut to an integer round to the nearest pixel for positive
  // positions. A 15-wide source at theX 100 starts at 100 - 7.5 + 0.5 = 93.
  const float aX = t.mPreTransX + theX + t.mPostTransX - aCenterX + 0.5f;
  const float aY = t.mPreTransY + theY + t.mPostTransY - aCenterY + 0.5f;
  if (t.mHasScale) {
    // A pure horizontal flip keeps the size, so it can use the unstretched mirror call.
    if (t.mScaleX == -1 && t.mScaleY == 1) {
      DrawImageMirror(theImage, int(aX), int(aY), theSrcRect, true);
    } else {
      // Half sizes keep the scaled image centred: a 20-wide source at scale 2 and theX 100 has a
      // half width of 20 and covers 80 to 120.
      const float aHalfWidth = t.mScaleX * aCenterX;
      const float aHalfHeight = t.mScaleY * aCenterY;
      const TRect<int> aDest(int(t.mPostTransX + theX - aHalfWidth), int(t.mPostTransY + theY - aHalfHeight),
                             int(2 * aHalfWidth), int(2 * aHalfHeight));
      DrawImageMirror(theImage, aDest, theSrcRect, t.mScaleX == -1);
    }
    return;
  }
  if (subPixel)
    DrawImageF(theImage, aX, aY, theSrcRect);
  else
    DrawImage(theImage, int(aX), int(aY), theSrcRect);
}

void Graphics::DrawTriangleTex(Image* theImage, const FaynVertex2D& v1, const FaynVertex2D& v2,
                               const FaynVertex2D& v3) {
  // One row of three vertices, the shape the array overload expects. The copies only need to last
  // for the call.
  const FaynVertex2D aTriangle[1][3] = {{v1, v2, v3}};
  DrawTrianglesTex(theImage, aTriangle, 1);
}

void Graphics::DrawTrianglesTex(Image* theImage, const FaynVertex2D (*theVertices)[3], int theNumTriangles) {
  // The clip goes by address, and the explicit overload accepts null for no clip, as the strip
  // version uses.
  DrawTrianglesTex(theImage, theVertices, theNumTriangles, ImageColor(), mDrawMode, mTranslateX, mTranslateY,
                   mLinearBlend, &mClipRect);
}

void Graphics::DrawTrianglesTex(Image* theImage, const FaynVertex2D (*theVertices)[3], int theNumTriangles,
                                const Color& theColor, int theDrawMode, float tx, float ty, bool blend,
                                const TRect<int>* theClipRect) {
  SetAsCurrentContext();
  mRenderDevice->BltTriangles(theImage, theVertices, theNumTriangles, theColor, theDrawMode, tx, ty, blend,
                              theClipRect);
}

void Graphics::DrawTrianglesTexStrip(Image* theImage, const FaynVertex2D* theVertices, int theNumTriangles) {
  DrawTrianglesTexStrip(theImage, theVertices, theNumTriangles, ImageColor(), mDrawMode, mTranslateX,
                        mTranslateY, mLinearBlend);
}

// Expands the strip into separate triangles, because the device call takes three vertices for
// each. theVertices must hold theNumTriangles + 2 entries; a count of zero or less draws nothing.
void Graphics::DrawTrianglesTexStrip(Image* theImage, const FaynVertex2D* theVertices, int theNumTriangles,
                                     const Color& theColor, int theDrawMode, float tx, float ty, bool blend) {
  constexpr int kBatch = 100;
  FaynVertex2D aTriangles[kBatch][3];
  int aDone = 0;
  // With 250 triangles the batches are 100, 100 and 50. Indexing from aDone lets a batch reuse the
  // last two vertices of the one before, so the strip continues without a break.
  while (aDone < theNumTriangles) {
    const int aCount = std::min(kBatch, theNumTriangles - aDone);
    for (int i = 0; i < aCount; ++i)
      for (int k = 0; k < 3; ++k) aTriangles[i][k] = theVertices[aDone + i + k];
    DrawTrianglesTex(theImage, aTriangles, aCount, theColor, theDrawMode, tx, ty, blend, nullptr);
    aDone += aCount;
  }
}

// Cels are numbered row by row: with four columns, cel 6 is column 2, row 1. The column count is
// raised to at least 1, so an image without a grid does not cause a division by zero.
void Graphics::DrawImageCel(Image* theImage, int theX, int theY, int theCel) {
  const int aColumns = std::max(1, int(theImage->mColumns));
  if (theCel < 0) return;
  DrawImageCel(theImage, theX, theY, theCel % aColumns, theCel / aColumns);
}

void Graphics::DrawImageCel(Image* theImage, const TRect<int>& theDestRect, int theCel) {
  const int aColumns = std::max(1, int(theImage->mColumns));
  // Tested before the division, since a negative cel such as -1 would otherwise give row 0 with
  // four columns.
  if (theCel < 0) return;
  DrawImageCel(theImage, theDestRect, theCel % aColumns, theCel / aColumns);
}

// Cels outside the grid draw nothing. This also catches numbers too large for the overload above:
// in a grid of four by two, cel 8 becomes row 2 and is refused.
void Graphics::DrawImageCel(Image* theImage, int theX, int theY, int theCelCol, int theCelRow) {
  if (theCelCol < 0 || theCelRow < 0 || theCelCol >= std::max(1, int(theImage->mColumns)) ||
      theCelRow >= std::max(1, int(theImage->mRows)))
    return;
  DrawImage(theImage, theX, theY, theImage->GetCelRect(theCelCol, theCelRow));
}

void Graphics::DrawImageCel(Image* theImage, const TRect<int>& theDestRect, int theCelCol, int theCelRow) {
  if (theCelCol < 0 || theCelRow < 0 || theCelCol >= std::max(1, int(theImage->mColumns)) ||
      theCelRow >= std::max(1, int(theImage->mRows)))
    return;
  DrawImage(theImage, theDestRect, theImage->GetCelRect(theCelCol, theCelRow));
}

// The image turns the time into a cel number, which then passes through the same range checks as
// any other cel.
void Graphics::DrawImageAnim(Image* theImage, int theX, int theY, int theTime) {
  DrawImageCel(theImage, theX, theY, theImage->GetAnimCel(theTime));
}

void Graphics::DrawImageBox(const TRect<int>& theDest, Image* theImage) {
  DrawImageBox(WholeImage(theImage), theDest, theImage);
}

// Splits the source into thirds, with the remainder going to the middle: a width of 32 gives
// corners of 10 and a middle of 12. As the source is at least one pixel wide and high, mw and mh
// are at least 1 and can be divided by below.
void Graphics::DrawImageBox(const TRect<int>& theSrc, const TRect<int>& theDest, Image* theImage) {
  if (theSrc.mWidth <= 0 || theSrc.mHeight <= 0) return;
  const TRect<int>& s = theSrc;
  const TRect<int>& d = theDest;
  const int cw = s.mWidth / 3;
  const int ch = s.mHeight / 3;
  const int mw = s.mWidth - 2 * cw;
  const int mh = s.mHeight - 2 * ch;

  // The corners are drawn under the caller's clip, before any narrowing, and keep their source
  // size whatever the destination's size.
  DrawImage(theImage, d.mX, d.mY, TRect<int>(s.mX, s.mY, cw, ch));
  DrawImage(theImage, d.mX + d.mWidth - cw, d.mY, TRect<int>(s.mX + cw + mw, s.mY, cw, ch));
  DrawImage(theImage, d.mX, d.mY + d.mHeight - ch, TRect<int>(s.mX, s.mY + ch + mh, cw, ch));
  DrawImage(theImage, d.mX + d.mWidth - cw, d.mY + d.mHeight - ch,
            TRect<int>(s.mX + cw + mw, s.mY + ch + mh, cw, ch));

  // Rounds up so that the tiles cover the whole gap. For a destination of 100 with the sizes
  // above, (100 - 20 + 11) / 12 gives 7 tiles, or 84 pixels for a gap of 80. When the corners
  // alone fill the destination the count is zero or less, and the loops do nothing.
  const int anAcross = (d.mWidth - 2 * cw + mw - 1) / mw;
  const int aDown = (d.mHeight - 2 * ch + mh - 1) / mh;

  PushState();
  // Cuts off the part by which the last tile overruns, four pixels in that example, which would
  // otherwise paint over the right corners. Intersecting keeps the caller's own clip in force.
  ClipRect(d.mX + cw, d.mY, d.mWidth - 2 * cw, d.mHeight);
  for (int i = 0; i < anAcross; ++i) {
    DrawImage(theImage, d.mX + cw + i * mw, d.mY, TRect<int>(s.mX + cw, s.mY, mw, ch));
    DrawImage(theImage, d.mX + cw + i * mw, d.mY + d.mHeight - ch,
              TRect<int>(s.mX + cw, s.mY + ch + mh, mw, ch));
  }
  // Brings back the caller's clip. Without it the next ClipRect would intersect with the strip
  // between the corners and lose the left and right edges.
  PopState();

  PushState();
  // The same for the side edges: tiles are cut at the bottom corners, while the full width stays
  // open for both columns.
  ClipRect(d.mX, d.mY + ch, d.mWidth, d.mHeight - 2 * ch);
  for (int j = 0; j < aDown; ++j) {
    DrawImage(theImage, d.mX, d.mY + ch + j * mh, TRect<int>(s.mX, s.mY + ch, cw, mh));
    DrawImage(theImage, d.mX + d.mWidth - cw, d.mY + ch + j * mh,
              TRect<int>(s.mX + cw + mw, s.mY + ch, cw, mh));
  }
  PopState();

  PushState();
  // The centre is limited in both directions, since its tiles can overrun the right and the bottom
  // edge pieces.
  ClipRect(d.mX + cw, d.mY + ch, d.mWidth - 2 * cw, d.mHeight - 2 * ch);
  for (int i = 0; i < anAcross; ++i)
    for (int j = 0; j < aDown; ++j)
      DrawImage(theImage, d.mX + cw + i * mw, d.mY + ch + j * mh, TRect<int>(s.mX + cw, s.mY + ch, mw, mh));
  PopState();
}

}  // namespace Fayn
