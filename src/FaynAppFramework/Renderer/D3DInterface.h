// The device-independent core of the hardware renderer: the RenderDevice3D every drawing context with a 3D
// target talks to. Every device state passes through the state cache, so an unchanged state costs nothing
// and a changed one first draws the pending vertex batch; contexts per render target, the lazy scene
// start, the blend of the draw modes, the vertex batch with its transform stack and the untextured
// primitives live here. The device layer (D3D9Interface) derives from it and gives the device calls.
// Drawing is main-thread only.
#pragma once

#include "FaynAppFramework/Drawing/FaynVertex.h"
#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "FaynAppFramework/Renderer/RenderStateManager.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct PALETTEENTRY;

namespace Fayn {

class D3DRenderEffect;
class D3DStateManager;
class D3DDynamicVertexBuffer;

// Set by the 3D interface's constructor, cleared by its destructor.
extern bool gIs3D;
// Set when the back buffer could not be made the target at a scene start, cleared when it could.
extern bool gD3DInterfacePreDrawError;

// The pre-transformed, pre-lit vertex of every blit, line and fill (format 0x1C4); same layout as
// FaynVertex2D.
struct _D3DTLVERTEX {
  float x;
  float y;
  float z;
  float rhw;
  uint32_t diffuse;
  uint32_t specular;
  float u;
  float v;
};
static_assert(sizeof(_D3DTLVERTEX) == 32 && sizeof(_D3DTLVERTEX) == sizeof(FaynVertex2D));

// The state of one drawing context that draws into a render-target image.
class D3DContext {
 public:
  Image* mImage;
  RenderStateManager::Context mStateContext;
  bool mDefaultsApplied;
  D3DContext* mParent;
  std::vector<D3DContext*> mChildren;

  explicit D3DContext(Image* theImage);
  // A child of theParent: same image, a child state context, defaults already applied.
  D3DContext(D3DContext& theParent);
  D3DContext(const D3DContext&) = delete;
  D3DContext& operator=(const D3DContext&) = delete;
  ~D3DContext();
};

class D3DInterface : public RenderDevice3D {
 public:
  struct PtrData {
    std::vector<std::string> mFiles;
    std::vector<int> mLines;
  };

  static constexpr int kBatchCapacity = 600;
  static constexpr uint32_t kTLVertexFormat = 0x1C4;

  // Transform stack (top is the last element) and the two filter hooks.
  std::vector<FaynMatrix3> mTransformStack;
  BltFilter mBltFilter = nullptr;
  void* mBltFilterContext = nullptr;
  DrawPrimFilter mDrawPrimFilter = nullptr;
  void* mDrawPrimFilterContext = nullptr;

  HRenderContext mCurrentContext;
  std::map<RenderEffectDefinition*, D3DRenderEffect*> mEffects;
  // Instances replaced by a reload: their holders may still use them until the next clean-up.
  std::vector<D3DRenderEffect*> mRetiredEffects;
  D3DStateManager* mStateManager = nullptr;

  HWND mHWnd = nullptr;
  int mWidth = 640;
  int mHeight = 480;
  int mDisplayBitDepth = 16;
  float mFOV = 0.7853982f;
  float mNearPlane = 0.1f;
  float mFarPlane = 100.0f;
  uint32_t mDisplayFormat = 0;
  bool mSceneBegun = false;
  bool mIsWindowed = true;
  bool mZBufferNeedsClear = true;
  bool mDeferredFlushPending = false;
  D3DDynamicVertexBuffer* mDynamicVertexBuffer = nullptr;

  IUnknown* mBackBufferSurface = nullptr;
  IUnknown* mRenderTargetTextureSurface = nullptr;
  IUnknown* mCurrentRenderTargetSurface = nullptr;
  Image* mCurrentRenderTargetImage = nullptr;
  std::set<MemoryImage*> mImageSet;
  std::vector<int> mFreePaletteNumbers;
  std::string mAdapterString;
  std::string mVersionString;
  int mTotalTextureMemory = 0;
  int mTotalImageMemory = 0;
  unsigned mTextureBytesThisFrame = 0;
  unsigned mFrameNumber = 1;

  // The vertex batch: whole triangles of a triangle list only.
  _D3DTLVERTEX* mBatch;
  int mBatchCount = 0;
  int mBatchCapacity = kBatchCapacity;
  unsigned mDrawPrimitiveCalls = 0;
  unsigned mTotalPrimitives = 0;
  // Primitives refused because a flush could not make room (no scene open): never written past the batch.
  unsigned mDroppedPrimitives = 0;

  static int sMinTextureWidth;
  static int sMinTextureHeight;
  static int sMaxTextureWidth;
  static int sMaxTextureHeight;
  static int sMaxTextureAspectRatio;
  static uint32_t sSupportedTextureFormats;
  static uint32_t sSupportedScreenFormats;
  static bool sTextureSizeMustBePow2;
  static bool sCanStretchRectFromTextures;
  static std::string sErrorString;
  static std::map<void*, PtrData> sPtrData;

  D3DInterface();
  D3DInterface(const D3DInterface&) = delete;
  D3DInterface& operator=(const D3DInterface&) = delete;

  // RenderDevice.
  RenderDevice3D* Get3D() override { return this; }
  bool CanFillPoly() override { return true; }
  HRenderContext CreateContext(Image* theImage, const HRenderContext& theSource) override;
  void DeleteContext(const HRenderContext& theContext) override;
  void SetCurrentContext(const HRenderContext& theContext) override;
  HRenderContext GetCurrentContext() const override { return mCurrentContext; }
  void PushState() override;
  void PopState() override;
  void ClearRect(const TRect<int>& theRect) override;
  void WinFillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode) override;
  void FillScanLinesWithCoverage(Span* theSpans, int theCount, const Color& theColor, int theDrawMode,
                                 const unsigned char* theCoverage, int theCoverX, int theCoverY,
                                 int theCoverWidth, int theCoverHeight) override;
  void FillPoly(const TPoint<int>* thePoints, int theCount, const TRect<int>* theClipRect,
                const Color& theColor, int theDrawMode, int theOffsetX, int theOffsetY) override;
  void DrawLine(double theX1, double theY1, double theX2, double theY2, const Color& theColor,
                int theDrawMode, bool antiAlias) override;
  void Blt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
           int theDrawMode) override;
  void BltF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
            const TRect<int>& theClipRect, const Color& theColor, int theDrawMode) override;
  void BltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                  const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, double theRot,
                  float theRotCenterX, float theRotCenterY) override;
  void BltMatrix(Image* theImage, float theX, float theY, const FaynMatrix3& theMatrix,
                 const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                 const TRect<int>& theSrcRect, bool blend) override;
  void BltTriangles(Image* theImage, const FaynVertex2D (*theVertices)[3], int theNumTriangles,
                    const Color& theColor, int theDrawMode, float theTx, float theTy, bool blend,
                    const TRect<int>* theClipRect) override;
  void BltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
                 int theDrawMode) override;
  void BltStretched(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
                    const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, bool fastStretch,
                    bool mirror) override;

  // RenderDevice3D: the core's part.
  void Cleanup() override;
  bool SceneBegun() override { return mSceneBegun; }
  bool CreateImageRenderData(MemoryImage* theImage) override;
  void RemoveImageRenderData(MemoryImage* theImage) override;
  bool RecoverImageBitsFromRenderData(MemoryImage* theImage) override;
  int GetTextureMemorySize(MemoryImage* theImage) override;
  PixelFormat GetTextureFormat(MemoryImage* theImage) override;
  IUnknown* GetBackBufferSurface() override { return mBackBufferSurface; }
  bool SetRenderTargetSurface(IUnknown* theSurface) override;
  bool SetRenderTarget(Image* theImage) override;
  DDImage* SwapScreenImage(DDImage*& theScreenImage, IUnknown*& theScreenSurface) override;
  void DrawPrimitiveEx(uint32_t theVertexFormat, Graphics3D::EPrimitiveType thePrimitiveType,
                       const FaynVertex* theVertices, int thePrimitiveCount, const Color& theColor,
                       int theDrawMode, float tx, float ty, bool blend) override;
  void SetBltDepth(float theDepth) override;
  void PushTransform(const FaynMatrix3& theTransform, bool concatenate) override;
  void PopTransform() override;
  void SetDepthState(Graphics3D::ECompareFunc theDepthTest, bool depthWriteEnabled) override;
  void SetAlphaTest(Graphics3D::ECompareFunc theAlphaTest, int theRefAlpha) override;
  void SetWireframe(bool wireframe) override;
  void SetBlend(Graphics3D::EBlendMode theSrcBlend, Graphics3D::EBlendMode theDestBlend) override;
  void SetBackfaceCulling(bool cullClockwise, bool cullCounterClockwise) override;
  void SetLightingEnabled(bool enabled) override;
  void SetLightEnabled(int theLightIndex, bool enabled) override;
  void SetPointLight(int theLightIndex, const FaynVector3& thePos, const Graphics3D::LightColors& theColors,
                     float theRange, const FaynVector3& theAttenuation) override;
  void SetDirectionalLight(int theLightIndex, const FaynVector3& theDir,
                           const Graphics3D::LightColors& theColors) override;
  void SetGlobalAmbient(const Color& theColor) override;
  void SetMaterialAmbient(const Color& theColor, int theVertexColorComponent) override;
  void SetMaterialDiffuse(const Color& theColor, int theVertexColorComponent) override;
  void SetMaterialSpecular(const Color& theColor, int theVertexColorComponent, float thePower) override;
  void SetMaterialEmissive(const Color& theColor, int theVertexColorComponent) override;
  void SetWorldTransform(const FaynMatrix4* theTransform) override;
  void SetViewTransform(const FaynMatrix4* theTransform) override;
  void SetProjectionTransform(const FaynMatrix4* theTransform) override;
  void SetTextureTransform(int theStage, const FaynMatrix4* theTransform, int theDimensions) override;
  bool SetTexture(int theStage, Image* theImage) override;
  void SetTextureWrap(int theStage, bool wrap) override;
  void SetTextureLinearFilter(int theStage, bool linear) override;
  void SetTextureCoordSource(int theStage, int theUVComponent, Graphics3D::ETexCoordGen theTexGen) override;
  void SetTextureFactor(int theTextureFactor) override;
  // The one instance of the definition's effect, made on first use; null for a null definition.
  RenderEffect* GetEffect(RenderEffectDefinition* theDefinition) override;
  void SetBltFilter(BltFilter theFilter, void* theContext) override;
  void SetDrawPrimFilter(DrawPrimFilter theFilter, void* theContext) override;
  // Reads the object's file (false for a bad one); draws it with the device's transform and lighting.
  bool Load3DObject(D3DObject* theObject) override;
  void Render3DObject(D3DObject* theObject, const FaynMatrix4& theWorld, const Color& theColor,
                      bool useDefaultState) override;

  virtual ~D3DInterface();

  // Device-layer operations.
  virtual void DrawPrimitiveInternal(int thePrimitiveType, unsigned long thePrimitiveCount,
                                     const void* theVertices, int theStride,
                                     unsigned long theVertexFormat) = 0;
  virtual HRESULT InternalValidateDevice(unsigned long* thePasses) = 0;
  virtual HRESULT InternalCreateVertexShader(const unsigned long* theFunction, IUnknown** theShader) = 0;
  virtual HRESULT InternalCreatePixelShader(const unsigned long* theFunction, IUnknown** theShader) = 0;
  virtual HRESULT InternalSetPaletteEntries(unsigned theNumber, const PALETTEENTRY* theEntries) = 0;
  virtual HRESULT InternalGetPaletteEntries(unsigned theNumber, PALETTEENTRY* theEntries) = 0;
  virtual HRESULT InternalCreateTexture(unsigned theWidth, unsigned theHeight, unsigned theLevels,
                                        bool renderTarget, PixelFormat theFormat, unsigned long thePool,
                                        IUnknown** theTexture) = 0;
  virtual HRESULT InternalCreateCubeTexture(unsigned theEdge, unsigned theLevels, unsigned long theUsage,
                                            PixelFormat theFormat, unsigned long thePool,
                                            IUnknown** theTexture) = 0;
  virtual HRESULT InternalCreateVolumeTexture(unsigned theWidth, unsigned theHeight, unsigned theDepth,
                                              unsigned theLevels, unsigned long theUsage,
                                              PixelFormat theFormat, unsigned long thePool,
                                              IUnknown** theTexture) = 0;
  virtual HRESULT InternalUpdateTexture(IUnknown* theSource, IUnknown* theDest) = 0;
  virtual HRESULT InternalCreateImageSurface(unsigned theWidth, unsigned theHeight, PixelFormat theFormat,
                                             IUnknown** theSurface) = 0;
  virtual HRESULT InternalGetRenderTargetData(IUnknown* theTarget, IUnknown* theDest) = 0;
  virtual HRESULT InternalSurfaceLockRect(IUnknown* theSurface, int& thePitch, void*& theBits) = 0;
  virtual HRESULT InternalSurfaceUnlockRect(IUnknown* theSurface) = 0;
  virtual HRESULT InternalTextureGetSurfaceLevel(IUnknown* theTexture, unsigned theLevel,
                                                 IUnknown** theSurface) = 0;
  virtual HRESULT InternalTextureMakeDirty(IUnknown* theTexture) = 0;
  virtual HRESULT InternalTextureLockRect(IUnknown* theTexture, int& thePitch, void*& theBits) = 0;
  virtual HRESULT InternalTextureUnlockRect(IUnknown* theTexture) = 0;
  virtual HRESULT InternalCubeTextureLockRect(IUnknown* theTexture, unsigned long theFace, int& thePitch,
                                              void*& theBits) = 0;
  virtual HRESULT InternalCubeTextureUnlockRect(IUnknown* theTexture, unsigned long theFace) = 0;
  virtual HRESULT InternalVolumeTextureLockBox(IUnknown* theTexture, int& theRowPitch, int& theSlicePitch,
                                               void*& theBits) = 0;
  virtual HRESULT InternalVolumeTextureUnlockBox(IUnknown* theTexture) = 0;
  virtual HRESULT InternalSetRenderTarget(void* theSurface) = 0;
  virtual HRESULT InternalBeginScene() = 0;
  virtual HRESULT InternalCreateVertexBuffer(unsigned theLength, bool dynamic, unsigned long theVertexFormat,
                                             unsigned long thePool, IUnknown** theBuffer) = 0;
  virtual HRESULT InternalCreateIndexBuffer(unsigned theLength, unsigned long thePool,
                                            IUnknown** theBuffer) = 0;
  virtual HRESULT InternalVertexBufferLock(IUnknown* theBuffer, unsigned theOffset, unsigned theSize,
                                           void** theData, unsigned long theFlags) = 0;
  virtual HRESULT InternalVertexBufferUnlock(IUnknown* theBuffer) = 0;
  virtual HRESULT InternalIndexBufferLock(IUnknown* theBuffer, unsigned theOffset, unsigned theSize,
                                          void** theData, unsigned long theFlags) = 0;
  virtual HRESULT InternalIndexBufferUnlock(IUnknown* theBuffer) = 0;
  virtual HRESULT InternalDrawIndexedPrimitive(int thePrimitiveType, unsigned theMinIndex,
                                               unsigned theVertexCount, unsigned theStartIndex,
                                               unsigned thePrimitiveCount) = 0;
  virtual HRESULT InternalSetStreamSource(unsigned theStream, IUnknown* theBuffer, unsigned theStride) = 0;

  // Cached setters: compare with the cache, and only on a real change draw the batch and set.
  void SetRenderState(unsigned long theState, unsigned long theValue);
  void SetSamplerState(unsigned long theSampler, unsigned long theType, unsigned long theValue);
  void SetTextureStageState(unsigned long theStage, unsigned long theType, unsigned long theValue);
  void SetTextureDirect(unsigned long theStage, void* theTexture);
  void Call_SetRenderState(unsigned long theState, unsigned long theValue) {
    SetRenderState(theState, theValue);
  }
  void Call_SetSamplerState(unsigned long theSampler, unsigned long theType, unsigned long theValue) {
    SetSamplerState(theSampler, theType, theValue);
  }
  void Call_SetTextureStageState(unsigned long theStage, unsigned long theType, unsigned long theValue) {
    SetTextureStageState(theStage, theType, theValue);
  }
  void SetTransform(unsigned long theTransform, const FaynMatrix4* theMatrix);
  void SetDefaultState(Image* theTarget, bool applyRenderMode);
  int GetEffectiveRenderMode();
  void SetupDrawMode(int theDrawMode);
  // True when drawing may proceed: a scene is open (or could not have been and the caller must not draw).
  bool PreDraw();

  // Vertex batch.
  void BufferedDrawPrimitive(int thePrimitiveType, unsigned long thePrimitiveCount,
                             const _D3DTLVERTEX* theVertices, int theStride, unsigned long theVertexFormat);
  void FlushBufferedTriangles();
  void DrawPolyClipped(const TRect<int>* theClipRect, const class D3DVertexList& thePolygon);

  // Device failures: true when theResult is a failure, which is then named and recorded.
  static bool CheckDXError(long theResult, const char* theContext);
  static void D3DAddRef(void* theObject, const char* theFile, int theLine);
  static void D3DDelRef(void* theObject, const char* theFile, int theLine);
  static void PrintRemainingRefs();

  // Texture records freed on another thread wait here for the main thread's next scene start or flush.
  void DeleteQueuedRenderData();
  // Image blits beside the render-device ones: clipped, unclipped and through a matrix.
  void BltClipF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                const TRect<int>* theClipRect, const Color& theColor, int theDrawMode);
  void BltNoClipF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                  const Color& theColor, int theDrawMode, bool linearFilter);
  void BltTransformed(Image* theImage, const TRect<int>* theClipRect, const Color& theColor, int theDrawMode,
                      const TRect<int>& theSrcRect, const FaynMatrix3& theTransform, bool linearFilter,
                      float theX, float theY, bool center);

 protected:
  bool IsMainThread() const { return std::this_thread::get_id() == mMainThread; }
  // A display image of a 3D display with the render-target flag.
  static bool IsRenderTargetImage(Image* theImage);
  // The back buffer's size: the window's client area, or the display's size without a window.
  void GetViewportSize(unsigned long& theWidth, unsigned long& theHeight);
  void ResetFreePaletteNumbers();
  // Exchanges two images' texture records, keeping the set of images with records true.
  void SwapRenderData(MemoryImage* theFirst, MemoryImage* theSecond);

  std::thread::id mMainThread;
  std::mutex mQueuedRenderDataLock;
  std::vector<void*> mQueuedRenderData;
};

FaynMatrix4* FaynMatrixMultiply_Static(FaynMatrix4* theResult, const FaynMatrix4* a, const FaynMatrix4* b);

}  // namespace Fayn
