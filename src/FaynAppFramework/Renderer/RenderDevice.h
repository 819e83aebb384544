// The device every drawing destination implements: memory images draw in software, the 3D interface on
// the hardware. Slot order is fixed (other classes override by position in their own descriptions), and
// devices are never deleted through these interfaces: each owner deletes its concrete object.
#pragma once

#include "FaynAppFramework/Drawing/FaynVertex.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Renderer/HRenderContext.h"
#include "FaynAppFramework/Renderer/PixelFormat.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "System/Win32Types.h"

#include <cstdint>
#include <string>

struct IUnknown;

namespace Fayn {

// Named here without their headers because the interfaces use them only behind pointers.
class DDImage;
class D3DObject;
class Image;
class MemoryImage;
class RenderDevice3D;
class RenderEffect;
class RenderEffectDefinition;

// The 2D drawing calls. All slots are pure except DrawRect and FillScanLines, which are built from
// WinFillRect, so a device that fills rectangles gets both and overrides them when it has a faster
// way. Coordinates are whole pixels in the fills and in Blt, and float in calls such as BltF and
// BltRotated.
class RenderDevice {
 public:
  // One horizontal run of pixels, a single row high. The row comes first: {5, 10, 3} is row 5,
  // columns 10 to 12, so initializers written x first would swap the axes.
  struct Span {
    int mY;
    int mX;
    int mWidth;
  };

  virtual RenderDevice3D* Get3D() = 0;
  virtual bool CanFillPoly() = 0;
  // The handle is a plain value whose destruction frees nothing, so a context made here has to be
  // given back with DeleteContext. IsValid on the result tells a null handle from a usable one.
  virtual HRenderContext CreateContext(Image* theImage, const HRenderContext& theSource) = 0;
  virtual void DeleteContext(const HRenderContext& theContext) = 0;
  virtual void SetCurrentContext(const HRenderContext& theContext) = 0;
  virtual HRenderContext GetCurrentContext() const = 0;
  virtual void PushState() = 0;
  virtual void PopState() = 0;
  virtual void ClearRect(const TRect<int>& theRect) = 0;
  virtual void WinFillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode) = 0;
  // Has no body here, unlike FillScanLines: WinFillRect takes one colour for its whole rectangle
  // and has no way to pass coverage on.
  virtual void FillScanLinesWithCoverage(Span* theSpans, int theCount, const Color& theColor, int theDrawMode,
                                         const unsigned char* theCoverage, int theCoverX, int theCoverY,
                                         int theCoverWidth, int theCoverHeight) = 0;
  virtual void FillPoly(const TPoint<int>* thePoints, int theCount, const TRect<int>* theClipRect,
                        const Color& theColor, int theDrawMode, int theOffsetX, int theOffsetY) = 0;
  virtual void DrawLine(double theX1, double theY1, double theX2, double theY2, const Color& theColor,
                        int theDrawMode, bool antiAlias) = 0;
  virtual void Blt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
                   int theDrawMode) = 0;
  virtual void BltF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                    const TRect<int>& theClipRect, const Color& theColor, int theDrawMode) = 0;
  virtual void BltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                          const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                          double theRot, float theRotCenterX, float theRotCenterY) = 0;
  virtual void BltMatrix(Image* theImage, float theX, float theY, const FaynMatrix3& theMatrix,
                         const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                         const TRect<int>& theSrcRect, bool blend) = 0;
  // theVertices points to groups of three, so theVertices[i] is triangle i and the count is in
  // triangles: 2 means 6 vertices.
  virtual void BltTriangles(Image* theImage, const FaynVertex2D (*theVertices)[3], int theNumTriangles,
                            const Color& theColor, int theDrawMode, float theTx, float theTy, bool blend,
                            const TRect<int>* theClipRect) = 0;
  virtual void BltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                         const Color& theColor, int theDrawMode) = 0;
  virtual void BltStretched(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
                            const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                            bool fastStretch, bool mirror) = 0;

  // An outline covering width + 1 by height + 1 pixels; no checks of its own.
  virtual void DrawRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode) {
    // Top and bottom take the full width, corners included. For the rectangle 10, 20, 5, 3 they
    // are rows 20 and 23, each 6 pixels long from column 10.
    WinFillRect(TRect<int>(theRect.mX, theRect.mY, theRect.mWidth + 1, 1), theColor, theDrawMode);
    WinFillRect(TRect<int>(theRect.mX, theRect.mY + theRect.mHeight, theRect.mWidth + 1, 1), theColor,
                theDrawMode);
    // The sides start one row down and stop one row short, so the corners are not filled twice,
    // which would show with a translucent colour. In the same example they are columns 10 and 15,
    // rows 21 and 22; a height of 1 leaves them a height of 0.
    WinFillRect(TRect<int>(theRect.mX, theRect.mY + 1, 1, theRect.mHeight - 1), theColor, theDrawMode);
    WinFillRect(TRect<int>(theRect.mX + theRect.mWidth, theRect.mY + 1, 1, theRect.mHeight - 1), theColor,
                theDrawMode);
  }

  virtual void FillScanLines(Span* theSpans, int theCount, const Color& theColor, int theDrawMode) {
    // One fill per span, in array order; overlapping spans are drawn over each other, and a count
    // of 0 or less draws nothing.
    for (int i = 0; i < theCount; ++i)
      WinFillRect(TRect<int>(theSpans[i].mX, theSpans[i].mY, theSpans[i].mWidth, 1), theColor, theDrawMode);
  }

 protected:
  // Protected construction and copying leave these to derived classes, so outside code cannot
  // slice a device by copying it through this interface.
  RenderDevice() = default;
  RenderDevice(const RenderDevice&) = default;
  RenderDevice& operator=(const RenderDevice&) = default;
  // Being protected, it turns a delete through this interface into a compile error. Making it
  // virtual instead would add to the virtual table, whose order is fixed.
  ~RenderDevice() = default;
};

// Adds the hardware device's calls behind the 2D ones, so an implementation has to supply both
// sets. Bodies exist just for what a device may lack, such as the filters and ReloadEffects, and
// for the capability questions at the end, which are not virtual and take no slot.
class RenderDevice3D : public RenderDevice {
 public:
  // Consecutive numbers that select one text per GetInfoString call; unlike the flags below they
  // cannot be combined.
  enum EInfoString {
    INFOSTRING_Adapter = 0,
    INFOSTRING_DrvProductVersion = 1,
    INFOSTRING_DisplayMode = 2,
    INFOSTRING_BackBufferSize = 3,
    INFOSTRING_TextureMemory = 4,
    INFOSTRING_ResourceStats = 5
  };

  // Single bits, joined in the result of GetCapsFlags. With 0x28, scissor rectangles and cube maps
  // are there: 0x28 & 0x20 is not 0, while 0x28 & 0x40 is 0, so there are no volume maps.
  enum ECapsFlags : uint32_t {
    CAPF_SingleImageTexture = 0x01,
    CAPF_PixelShaders = 0x02,
    CAPF_VertexShaders = 0x04,
    CAPF_ScissorRects = 0x08,
    CAPF_RenderTargets = 0x10,
    CAPF_CubeMaps = 0x20,
    CAPF_VolumeMaps = 0x40
  };

  // Bits to be joined for Flush: 0x03 names both the buffered triangles and the current scene.
  enum EFlushFlags : uint32_t {
    FLUSHF_BufferedTris = 0x01,
    FLUSHF_CurrentScene = 0x02,
    FLUSHF_ManagedResources_Immediate = 0x04,
    FLUSHF_ManagedResources_OnPresent = 0x08
  };

  // A plain function pointer cannot carry state, so theContext has to bring it. The vertices are
  // const, but theClipRect points to the caller's pointer, so a filter can put another rectangle
  // in its place; that rectangle must then outlive the call.
  typedef bool (*BltFilter)(void* theContext, int thePrimType, uint32_t thePrimCount,
                            const FaynVertex2D* theVertices, int theVertexSize,
                            const TRect<int>** theClipRect);
  // The same shape without a clip rectangle, so the two filter types are not interchangeable.
  typedef bool (*DrawPrimFilter)(void* theContext, int thePrimType, uint32_t thePrimCount,
                                 const FaynVertex2D* theVertices, int theVertexSize);

  // Reports through its return value and through two output pointers. EResult is nested in
  // DDInterface, which is why that class needs its full header here.
  virtual bool InitFromDDInterface(DDInterface* theInterface, DDInterface::EResult* theResult, bool testOnly,
                                   bool* isRecommended) = 0;
  virtual void Cleanup() = 0;
  // Takes a joined set of EFlushFlags, passed as a plain integer because an OR of enumerators is
  // no longer of the enum's type.
  virtual bool Flush(uint32_t theFlushFlags) = 0;
  virtual bool Present(const RECT* theSrcRect, const RECT* theDestRect) = 0;
  virtual uint32_t GetCapsFlags() = 0;
  virtual int GetMaxTextureStages() = 0;
  virtual std::string GetInfoString(EInfoString theInfoString) = 0;
  virtual void GetBackBufferDimensions(uint32_t& theWidth, uint32_t& theHeight) = 0;
  virtual bool SceneBegun() = 0;
  virtual bool CreateImageRenderData(MemoryImage* theImage) = 0;
  virtual void RemoveImageRenderData(MemoryImage* theImage) = 0;
  virtual bool RecoverImageBitsFromRenderData(MemoryImage* theImage) = 0;
  virtual int GetTextureMemorySize(MemoryImage* theImage) = 0;
  virtual PixelFormat GetTextureFormat(MemoryImage* theImage) = 0;
  virtual IUnknown* GetBackBufferSurface() = 0;
  virtual IUnknown* CreateSurface(int theWidth, int theHeight, bool renderTarget, bool texture) = 0;
  virtual bool CanBltSurface(bool srcSurfaceIsBackBuffer) = 0;
  virtual void BltSurface(IUnknown* theSurface, const TRect<int>& theDest, const TRect<int>& theSrc) = 0;
  virtual bool SetRenderTargetSurface(IUnknown* theSurface) = 0;
  virtual bool SetRenderTarget(Image* theImage) = 0;
  // Both parameters are references to the caller's own pointers, so the device can replace what
  // they point to. Copies of those pointers taken before the call must be read again afterwards.
  virtual DDImage* SwapScreenImage(DDImage*& theScreenImage, IUnknown*& theScreenSurface) = 0;
  // thePrimitiveCount counts primitives, so the vertices needed depend on the type: by Direct3D's
  // rules 2 triangles take 6 vertices as a list and 4 as a strip.
  virtual void DrawPrimitiveEx(uint32_t theVertexFormat, Graphics3D::EPrimitiveType thePrimitiveType,
                               const FaynVertex* theVertices, int thePrimitiveCount, const Color& theColor,
                               int theDrawMode, float tx, float ty, bool blend) = 0;
  virtual void SetBltDepth(float theDepth) = 0;
  // Takes a 3 by 3 matrix and works as a stack with PopTransform, apart from the 4 by 4 world,
  // view and projection matrices set below.
  virtual void PushTransform(const FaynMatrix3& theTransform, bool concatenate) = 0;
  virtual void PopTransform() = 0;
  virtual void ClearColorBuffer(const Color& theColor) = 0;
  virtual void ClearDepthBuffer() = 0;
  virtual void SetDepthState(Graphics3D::ECompareFunc theDepthTest, bool depthWriteEnabled) = 0;
  virtual void SetAlphaTest(Graphics3D::ECompareFunc theAlphaTest, int theRefAlpha) = 0;
  virtual void SetWireframe(bool wireframe) = 0;
  virtual void SetBlend(Graphics3D::EBlendMode theSrcBlend, Graphics3D::EBlendMode theDestBlend) = 0;
  virtual void SetBackfaceCulling(bool cullClockwise, bool cullCounterClockwise) = 0;
  virtual void SetLightingEnabled(bool enabled) = 0;
  virtual void SetLightEnabled(int theLightIndex, bool enabled) = 0;
  virtual void SetPointLight(int theLightIndex, const FaynVector3& thePos,
                             const Graphics3D::LightColors& theColors, float theRange,
                             const FaynVector3& theAttenuation) = 0;
  virtual void SetDirectionalLight(int theLightIndex, const FaynVector3& theDir,
                                   const Graphics3D::LightColors& theColors) = 0;
  virtual void SetGlobalAmbient(const Color& theColor) = 0;
  virtual void SetMaterialAmbient(const Color& theColor, int theVertexColorComponent) = 0;
  virtual void SetMaterialDiffuse(const Color& theColor, int theVertexColorComponent) = 0;
  virtual void SetMaterialSpecular(const Color& theColor, int theVertexColorComponent, float thePower) = 0;
  virtual void SetMaterialEmissive(const Color& theColor, int theVertexColorComponent) = 0;
  virtual void SetWorldTransform(const FaynMatrix4* theTransform) = 0;
  virtual void SetViewTransform(const FaynMatrix4* theTransform) = 0;
  virtual void SetProjectionTransform(const FaynMatrix4* theTransform) = 0;
  virtual void SetTextureTransform(int theStage, const FaynMatrix4* theTransform, int theDimensions) = 0;
  virtual bool SetTexture(int theStage, Image* theImage) = 0;
  virtual void SetTextureWrap(int theStage, bool wrap) = 0;
  virtual void SetTextureLinearFilter(int theStage, bool linear) = 0;
  virtual void SetTextureCoordSource(int theStage, int theUVComponent,
                                     Graphics3D::ETexCoordGen theTexGen) = 0;
  virtual void SetTextureFactor(int theTextureFactor) = 0;
  virtual RenderEffect* GetEffect(RenderEffectDefinition* theDefinition) = 0;
  // The answer of a device that has nothing to reload; one that can reload overrides it.
  virtual bool ReloadEffects() { return false; }
  // Unless overridden, the filter is dropped without a sign to the caller, and drawing goes on
  // unfiltered.
  virtual void SetBltFilter(BltFilter theFilter, void* theContext) {
    (void)theFilter;
    (void)theContext;
  }
  // Ignored by default in the same way as the blit filter.
  virtual void SetDrawPrimFilter(DrawPrimFilter theFilter, void* theContext) {
    (void)theFilter;
    (void)theContext;
  }
  virtual bool Load3DObject(D3DObject* theObject) = 0;
  virtual void Render3DObject(D3DObject* theObject, const FaynMatrix4& theWorld, const Color& theColor,
                              bool useDefaultState) = 0;

  // Asked afresh each time: the device may change its answer when it restarts.
  bool SupportsCubeMaps() { return (GetCapsFlags() & CAPF_CubeMaps) != 0; }
  // Tests its own bit, since a device may offer cube maps without volume maps.
  bool SupportsVolumeMaps() { return (GetCapsFlags() & CAPF_VolumeMaps) != 0; }
  bool SupportsPixelShaders() { return true; }
  bool SupportsVertexShaders() { return true; }

 protected:
  RenderDevice3D() = default;
  // Protected again, because a derived class would otherwise get a public destructor and could be
  // deleted through this pointer.
  ~RenderDevice3D() = default;
};

}  // namespace Fayn
