// The drawing context every screen, widget, font and effect draws through. It applies its state
// (translation, scale, clip, colour, draw mode, switches) and hands each operation to the device chosen
// when it was made: the 3D device for a render target of the display, the destination's software face
// for a memory image, or a device that draws nothing.
#pragma once

#include "FaynAppFramework/Drawing/FaynVertex.h"
#include "FaynAppFramework/Drawing/GraphicsState.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Renderer/HRenderContext.h"

#include <list>

namespace Fayn {

class Graphics3D;
class RenderDevice;
class Transform;

class Graphics : public GraphicsState {
 public:
  // Not owned.
  RenderDevice* mRenderDevice;
  // Released by the destructor.
  HRenderContext mRenderContext;
  // Owned; null unless the device is the 3D device.
  Graphics3D* mGraphics3D;
  std::list<GraphicsState> mStateStack;

  // A null image draws into the shared empty image through the null device.
  explicit Graphics(Image* theDestImage = nullptr);
  // The other's state with an empty stack and a context of its own, derived from the other's on 3D.
  Graphics(const Graphics& theGraphics);
  // Two contexts must never release one handle.
  Graphics& operator=(const Graphics&) = delete;
  virtual ~Graphics();

  Graphics3D* Get3D() { return mGraphics3D; }
  HRenderContext GetRenderContext() const { return mRenderContext; }
  bool Is3D() const { return true; }
  // Several contexts share the 3D device, so every operation selects its own first.
  void SetAsCurrentContext();

  void PushState();
  // An empty stack leaves the state as it is; the device is told either way.
  void PopState();

  void SetFont(Font* theFont) { mFont = theFont; }
  Font* GetFont() { return mFont; }
  void SetColor(const Color& theColor) { mColor = theColor; }
  Color& GetColor() { return mColor; }
  void SetDrawMode(int theDrawMode) { mDrawMode = theDrawMode; }
  int GetDrawMode() { return mDrawMode; }
  void SetColorizeImages(bool colorizeImages) { mColorizeImages = colorizeImages; }
  bool GetColorizeImages() { return mColorizeImages; }
  void SetFastStretch(bool fastStretch) { mFastStretch = fastStretch; }
  bool GetFastStretch() { return mFastStretch; }
  void SetLinearBlend(bool linear) { mLinearBlend = linear; }
  bool GetLinearBlend() { return mLinearBlend; }

  void Translate(int theX, int theY);
  void TranslateF(float theX, float theY);
  // The origin is relative to the current translation and stored in destination coordinates.
  void SetScale(float theScaleX, float theScaleY, float theOriginX, float theOriginY);
  // The whole destination cut by the translated rectangle.
  void SetClipRect(int theX, int theY, int theWidth, int theHeight);
  void SetClipRect(const TRect<int>& theRect);
  // Only ever shrinks the clip.
  void ClipRect(int theX, int theY, int theWidth, int theHeight);
  void ClipRect(const TRect<int>& theRect);
  void ClearClipRect();

  // Images.
  void DrawImage(Image* theImage, int theX, int theY);
  void DrawImage(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect);
  void DrawImage(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect);
  void DrawImage(Image* theImage, int theX, int theY, int theStretchedWidth, int theStretchedHeight);
  void DrawImageF(Image* theImage, float theX, float theY);
  void DrawImageF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect);
  void DrawImageMirror(Image* theImage, int theX, int theY, bool mirror = true);
  void DrawImageMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, bool mirror = true);
  void DrawImageMirror(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
                       bool mirror = true);
  void DrawImageRotated(Image* theImage, int theX, int theY, double theRot,
                        const TRect<int>* theSrcRect = nullptr);
  void DrawImageRotatedF(Image* theImage, float theX, float theY, double theRot,
                         const TRect<int>* theSrcRect = nullptr);
  void DrawImageRotated(Image* theImage, int theX, int theY, double theRot, int theRotCenterX,
                        int theRotCenterY, const TRect<int>* theSrcRect = nullptr);
  void DrawImageRotatedF(Image* theImage, float theX, float theY, double theRot, float theRotCenterX,
                         float theRotCenterY, const TRect<int>* theSrcRect = nullptr);
  void DrawImageMatrix(Image* theImage, const FaynMatrix3& theMatrix, float theX = 0, float theY = 0);
  void DrawImageMatrix(Image* theImage, const FaynMatrix3& theMatrix, const TRect<int>& theSrcRect,
                       float theX, float theY);
  void DrawImageTransform(Image* theImage, const Transform& theTransform, float theX, float theY);
  void DrawImageTransform(Image* theImage, const Transform& theTransform, const TRect<int>& theSrcRect,
                          float theX, float theY);
  void DrawImageTransformF(Image* theImage, const Transform& theTransform, float theX, float theY);
  void DrawImageTransformF(Image* theImage, const Transform& theTransform, const TRect<int>& theSrcRect,
                           float theX, float theY);
  void DrawTriangleTex(Image* theImage, const FaynVertex2D& v1, const FaynVertex2D& v2,
                       const FaynVertex2D& v3);
  void DrawTrianglesTex(Image* theImage, const FaynVertex2D (*theVertices)[3], int theNumTriangles);
  // Passes exactly these to the device; the state is not read.
  void DrawTrianglesTex(Image* theImage, const FaynVertex2D (*theVertices)[3], int theNumTriangles,
                        const Color& theColor, int theDrawMode, float tx, float ty, bool blend,
                        const TRect<int>* theClipRect);
  // Triangle k is v[k], v[k + 1], v[k + 2]; sent in batches without a clip.
  void DrawTrianglesTexStrip(Image* theImage, const FaynVertex2D* theVertices, int theNumTriangles);
  void DrawTrianglesTexStrip(Image* theImage, const FaynVertex2D* theVertices, int theNumTriangles,
                             const Color& theColor, int theDrawMode, float tx, float ty, bool blend);
  void DrawImageCel(Image* theImage, int theX, int theY, int theCel);
  void DrawImageCel(Image* theImage, const TRect<int>& theDestRect, int theCel);
  void DrawImageCel(Image* theImage, int theX, int theY, int theCelCol, int theCelRow);
  void DrawImageCel(Image* theImage, const TRect<int>& theDestRect, int theCelCol, int theCelRow);
  void DrawImageAnim(Image* theImage, int theX, int theY, int theTime);
  // Nine-slice: corners kept, edges and centre tiled.
  void DrawImageBox(const TRect<int>& theDest, Image* theImage);
  void DrawImageBox(const TRect<int>& theSrc, const TRect<int>& theDest, Image* theImage);

  // Rectangles, lines and polygons; only the rectangle fills and outlines test for a zero alpha.
  void WinFillRect(int theX, int theY, int theWidth, int theHeight);
  void WinFillRect(const TRect<int>& theRect);
  void DrawRect(int theX, int theY, int theWidth, int theHeight);
  void DrawRect(const TRect<int>& theRect);
  void ClearRect(int theX, int theY, int theWidth, int theHeight);
  void ClearRect(const TRect<int>& theRect);
  void DrawLine(int theStartX, int theStartY, int theEndX, int theEndY);
  void DrawLineAA(int theStartX, int theStartY, int theEndX, int theEndY);
  // False when the segment misses the clip; otherwise moves the ends onto its last pixels.
  bool DrawLineClipHelper(double* theStartX, double* theStartY, double* theEndX, double* theEndY);
  void PolyFill(const TPoint<int>* theVertexList, int theNumVertices, bool convex = false);
  void PolyFillAA(const TPoint<int>* theVertexList, int theNumVertices, bool convex = false);

  // Text through the current font.
  void DrawString(const FaynString& theString, int theX, int theY);
  int StringWidth(const FaynString& theString);
  // Writes (or only measures) theLength characters from theOffset (to the end when negative), reading the
  // colour escapes, and returns the width written. Justification 0 centres in theWidth, 1 right-aligns,
  // anything else starts at x. theOldColor (packed; -1 the current colour) is what "^oldclr^" restores.
  // The colour of the last escape stays set.
  int WriteString(const FaynString& theString, int theX, int theY, int theWidth = -1,
                  int theJustification = -1, bool drawString = true, int theOffset = 0, int theLength = -1,
                  int theOldColor = -1);
  void DrawStringColor(const FaynString& theString, int theX, int theY, int theOldColor = -1);
  // The text wrapped into theRect's width, the first baseline at the rectangle's top plus the ascent
  // less its padding; returns the height used. theLastWidth, when given, is the first line's indent and
  // receives the last line's width; theLineCount receives the number of breaks.
  int WriteWordWrapped(const TRect<int>& theRect, const FaynString& theLine, int theLineSpacing = -1,
                       int theJustification = -1, int* theMaxWidth = nullptr, int theMaxChars = -1,
                       int* theLastWidth = nullptr, int* theLineCount = nullptr);
  // Wrapped so that the first baseline lies at y.
  int DrawStringWordWrapped(const FaynString& theLine, int theX, int theY, int theWrapWidth = 10000000,
                            int theLineSpacing = -1, int theJustification = -1, int* theMaxWidth = nullptr);
  // The height the wrapped text takes, measured without drawing.
  int GetWordWrappedHeight(int theWidth, const FaynString& theLine, int theLineSpacing = -1,
                           int* theMaxWidth = nullptr, int* theLineCount = nullptr);

 private:
  void InitRenderInfo(const Graphics* theParent);
  Color ImageColor() const { return mColorizeImages ? mColor : Color::White; }
  int DestX(int theX) const { return int(mTranslateX + float(theX)); }
  int DestY(int theY) const { return int(mTranslateY + float(theY)); }
  void DrawImageScaled(Image* theImage, int theDestX, int theDestY, int theWidth, int theHeight,
                       const TRect<int>& theSrcRect);
  void DrawImageTransformHelper(Image* theImage, const Transform& theTransform, const TRect<int>& theSrcRect,
                                float theX, float theY, bool subPixel);
  // A convex polygon through the device's own fill when it has one, any other by spans.
  void FillPolygon(const TPoint<int>* theVertexList, int theNumVertices, bool convex, bool antiAlias);
  void PolyFillSpans(const TPoint<int>* theVertexList, int theNumVertices, bool antiAlias);
};

// WriteString on g, with the range cut at theMaxChars; -1 when nothing of it may be shown.
int WriteWordWrappedHelper(Graphics* g, const FaynString& theString, int theX, int theY, int theWidth,
                           int theJustification, bool drawString, int theOffset, int theLength,
                           int theOldColor, int theMaxChars);

}  // namespace Fayn
