// The classes behind the Direct3D 9 interfaces. GL object names are plain unsigned numbers here: only the
// .cpp files of this folder include GL and EGL.
#pragma once

#include "Veltrix/D3DShaderGen.h"
#include "Veltrix/Direct3D9.h"
#include "Veltrix/FrameRecord.h"
#include "Veltrix/OpaqueBlend.h"
#include "Veltrix/WindowParts.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct SDL_Window;

namespace Veltrix {

// The process's one GL context and the queue of GL objects released on other threads.
namespace GLContext {
// Makes the context on the calling thread, or takes another reference to it from its own thread.
bool Acquire();
// Drops a reference; the last one, on the context's thread, destroys the context.
void Release();
bool OnContextThread();
// Why the last Acquire got no context (which step of making it failed); empty after one that did.
std::string Failure();
// True when the context can draw into SDL windows (SDL made it).
bool CanPresent();
// Makes the context current on an SDL window (an SDL_Window*), or on its own hidden one for null.
bool UseWindow(::SDL_Window* theWindow);
enum class Kind { kTexture, kBuffer, kFramebuffer, kRenderbuffer, kVertexArray, kProgram, kSampler, kShader };
// Deletes the object now on the context's thread, else queues it for the next device call there.
void Delete(Kind theKind, unsigned theName);
// Deletes what other threads queued; called by device calls on the context's thread.
void CollectQueued();
}  // namespace GLContext

// Failure injection and counters (TestHooks.h is the tests' face of them).
namespace Hooks {
extern std::atomic<int> gArmed;
bool TakeFailure(const char* theCall, HRESULT& outResult);
// True with the result to return when a failure is armed for the call.
inline bool Fail(const char* theCall, HRESULT& outResult) {
  return gArmed.load(std::memory_order_relaxed) != 0 && TakeFailure(theCall, outResult);
}
void CountDraw();
void CountDrawn();
void CountStateSet();
void CountUpload();
void CountPartPresent();
void CountCopiedDraw();
void CountDepthClear(uint64_t thePixels);
void CountProgram();
void CountQueuedRelease();
void CountContextMade();
}  // namespace Hooks

bool SameIID(REFIID theA, REFIID theB);
// Serial numbers for objects GL names cannot identify over time (GL reuses freed names); never 0.
uint64_t NextSerial();

// Reference counting shared by every object; the count is atomic because a release may come from any thread.
template <class Interface>
class RefCounted : public Interface {
 public:
  ULONG AddRef() override { return mRefs.fetch_add(1, std::memory_order_relaxed) + 1; }
  ULONG Release() override {
    const ULONG aLeft = mRefs.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (aLeft == 0) delete this;
    return aLeft;
  }
  ULONG References() const { return mRefs.load(std::memory_order_acquire); }

 protected:
  std::atomic<ULONG> mRefs{1};
};

class Device;
class Surface;

// Points a holding slot at another object: the new one gains a reference, the old one loses its.
template <class T>
void Rebind(T*& theSlot, T* theNew) {
  if (theNew) theNew->AddRef();
  if (theSlot) theSlot->Release();
  theSlot = theNew;
}

// Bytes per texel of every format this device keeps: 32-bit colours only.
constexpr int kTexelBytes = 4;

// The pixels of a texture (2D, cube or volume) or of a standalone surface: a CPU copy where the pool keeps
// one, a GL texture where the pool draws, and a framebuffer for render targets.
class TextureData {
 public:
  enum class Shape { k2D, kCube, kVolume };
  // theHoldsDevice: a reference to the device, released after the GL objects (the device's own back buffer
  // holds none).
  TextureData(Device* theDevice, bool theHoldsDevice, Shape theShape, UINT theWidth, UINT theHeight,
              UINT theDepth, DWORD theUsage, D3DFORMAT theFormat, D3DPOOL thePool, bool theLockable);
  virtual ~TextureData();
  TextureData(const TextureData&) = delete;
  TextureData& operator=(const TextureData&) = delete;

  // Makes the GL texture of a default-pool resource; false when GL refuses.
  bool CreateStorage();

  Shape mShape;
  UINT mWidth, mHeight, mDepth;
  DWORD mUsage;
  D3DFORMAT mFormat;
  D3DPOOL mPool;
  bool mLockable;  // a render target whose locks read back

  bool IsRenderTarget() const { return (mUsage & D3DUSAGE_RENDERTARGET) != 0; }
  // X8R8G8B8 is stored with an alpha channel held at 255 (see CreateStorage): every write keeps it so.
  bool HoldsOpaqueAlpha() const { return mFormat == D3DFMT_X8R8G8B8; }
  // Sets the unused byte of every texel of the CPU copy to 255 before an upload (X8R8G8B8 only).
  void HoldCopyAlpha();
  bool KeepsCpuCopy() const {
    return mPool == D3DPOOL_MANAGED || mPool == D3DPOOL_SYSTEMMEM || (mUsage & D3DUSAGE_DYNAMIC) != 0;
  }
  bool CanBind() const { return mPool != D3DPOOL_SYSTEMMEM; }
  int Faces() const { return mShape == Shape::kCube ? 6 : 1; }
  size_t FaceBytes() const { return size_t(mWidth) * mHeight * mDepth * kTexelBytes; }
  uint8_t* FaceBits(int theFace) { return mCpu.data() + FaceBytes() * theFace; }
  unsigned GLTarget() const;

  // Locks of one face (cube) or the whole resource; pitch width x 4.
  HRESULT LockRect(int theFace, UINT theLevel, D3DLOCKED_RECT* outRect, const RECT* theRect, DWORD theFlags);
  HRESULT UnlockRect(int theFace, UINT theLevel);
  HRESULT LockBox(UINT theLevel, D3DLOCKED_BOX* outBox, const D3DBOX* theBox, DWORD theFlags);
  HRESULT UnlockBox(UINT theLevel);
  // The CPU copy changed: draws kept over the old texels are drawn first.
  void MarkDirty() {
    BeforeWrite();
    mDirty.store(true, std::memory_order_release);
  }
  // Before the texels are read: draws kept for this target are drawn.
  void BeforeRead();
  // Before the texels change: draws kept that sample them, and draws kept for this target, are drawn.
  void BeforeWrite();
  // The rectangles that changed from version theFrom to theTo, when every change between was a kept frame
  // drawn over part of the target; false when any change may have touched every texel.
  bool ChangedBetween(uint64_t theFrom, uint64_t theTo, std::vector<PixelRect>& outRects) const;
  // Notes a kept frame drawn over theRects (empty: over everything) as the next version.
  void NoteDrawn(const std::vector<PixelRect>& theRects);

  // For drawing, on the context's thread: the GL texture with the CPU copy uploaded when it changed. A
  // managed 2D texture's copy is dropped once uploaded (the texture holds the texels: no picture is kept
  // twice); a lock reads it back first.
  unsigned TextureForDraw();
  void DropUploadedCopy();
  // Sets mOpaqueTexels and mVisibleTexels from the CPU copy just uploaded.
  void NoteOpaqueTexels();
  // The CPU copy back from the GL texture when it was dropped; false when it cannot be (off the context's
  // thread, or out of memory).
  bool RestoreCopy();
  // The framebuffer of a render target (made on first use), or 0.
  unsigned Framebuffer();
  // The pixels of a face, top row first, as 0xAARRGGBB words (alpha forced for X8R8G8B8).
  bool Read(int theFace, std::vector<uint32_t>& outPixels);
  // Replaces a rectangle of a face from top-down 0xAARRGGBB rows.
  bool Write(int theFace, const RECT& theRect, const uint32_t* thePixels, size_t theRowWords);

  Device* mDevice;
  bool mHoldsDevice;
  std::vector<uint8_t> mCpu;
  std::atomic<bool> mDirty{false};
  // Every texel of the GL texture has alpha 255: known from the last upload of the whole CPU copy, and
  // forgotten by any write that does not come through it (a draw target, a rectangle written to GL).
  bool mOpaqueTexels = false;
  // The bounds of the texels whose alpha is not 0, known (mVisibleKnown) and forgotten as mOpaqueTexels is.
  PixelRect mVisibleTexels;
  bool mVisibleKnown = false;
  unsigned mTexture = 0;
  unsigned mFramebuffer = 0;
  uint64_t mAttachedDepth = 0;  // the serial of the depth buffer attached to the framebuffer
  std::array<bool, 6> mLocked{};
  std::array<RECT, 6> mLockedRect{};
  std::array<bool, 6> mLockedReadOnly{};
  const uint64_t mSerial = NextSerial();  // never reused, unlike GL names and addresses
  // Counts every change of the texels; kept draws compare it to know a texture they sample changed.
  std::atomic<uint64_t> mVersion{1};
  // The last versions made by kept frames drawn over part of the target, with the rectangles they drew.
  std::vector<std::pair<uint64_t, std::vector<PixelRect>>> mChangeLog;
  std::unique_ptr<TargetRecord> mRecord;  // render targets with draws kept, made by the first
};

class Texture final : public RefCounted<IDirect3DTexture9>, public TextureData {
 public:
  Texture(Device* theDevice, UINT theWidth, UINT theHeight, DWORD theUsage, D3DFORMAT theFormat,
          D3DPOOL thePool);
  ~Texture() override;
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
  DWORD GetLevelCount() override { return 1; }
  HRESULT GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
  HRESULT GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) override;
  HRESULT LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
  HRESULT UnlockRect(UINT Level) override;
  HRESULT AddDirtyRect(const RECT* pDirtyRect) override;

 private:
  std::unique_ptr<Surface> mLevel;  // made by the first GetSurfaceLevel
};

class CubeTexture final : public RefCounted<IDirect3DCubeTexture9>, public TextureData {
 public:
  CubeTexture(Device* theDevice, UINT theEdge, DWORD theUsage, D3DFORMAT theFormat, D3DPOOL thePool);
  ~CubeTexture() override;
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_CUBETEXTURE; }
  DWORD GetLevelCount() override { return 1; }
  HRESULT GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
  HRESULT LockRect(D3DCUBEMAP_FACES FaceType, UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect,
                   DWORD Flags) override;
  HRESULT UnlockRect(D3DCUBEMAP_FACES FaceType, UINT Level) override;
  HRESULT AddDirtyRect(D3DCUBEMAP_FACES FaceType, const RECT* pDirtyRect) override;
};

class VolumeTexture final : public RefCounted<IDirect3DVolumeTexture9>, public TextureData {
 public:
  VolumeTexture(Device* theDevice, UINT theWidth, UINT theHeight, UINT theDepth, DWORD theUsage,
                D3DFORMAT theFormat, D3DPOOL thePool);
  ~VolumeTexture() override;
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_VOLUMETEXTURE; }
  DWORD GetLevelCount() override { return 1; }
  HRESULT GetLevelDesc(UINT Level, D3DVOLUME_DESC* pDesc) override;
  HRESULT LockBox(UINT Level, D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags) override;
  HRESULT UnlockBox(UINT Level) override;
  HRESULT AddDirtyBox(const D3DBOX* pDirtyBox) override;
};

// A surface: a level of a texture (holding its container), a standalone colour surface (back buffer,
// render target, off-screen plain) owning its pixels, or a depth buffer.
class Surface final : public RefCounted<IDirect3DSurface9> {
 public:
  // A standalone colour surface (its data holds the device or not).
  Surface(Device* theDevice, std::unique_ptr<TextureData> theData);
  // A level of a texture, owned by it: the surface counts its references on the container, so it is the
  // same object for every GetSurfaceLevel and keeps the texture alive while it is held.
  Surface(Device* theDevice, IDirect3DBaseTexture9* theContainer, TextureData* theData);
  // A depth buffer; theHoldsDevice as for TextureData.
  Surface(Device* theDevice, bool theHoldsDevice, UINT theWidth, UINT theHeight, D3DFORMAT theFormat);
  // Makes the renderbuffer of a depth buffer; false when GL refuses.
  bool CreateDepthStorage();
  ~Surface() override;
  ULONG AddRef() override { return mContainer ? mContainer->AddRef() : RefCounted::AddRef(); }
  ULONG Release() override { return mContainer ? mContainer->Release() : RefCounted::Release(); }
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
  HRESULT GetContainer(REFIID riid, void** ppContainer) override;
  HRESULT GetDesc(D3DSURFACE_DESC* pDesc) override;
  HRESULT LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
  HRESULT UnlockRect() override;

  bool IsDepth() const { return mData == nullptr; }
  bool IsRenderTarget() const {
    return mData && mData->IsRenderTarget() && mData->mShape == TextureData::Shape::k2D;
  }
  UINT Width() const { return mData ? mData->mWidth : mDepthWidth; }
  UINT Height() const { return mData ? mData->mHeight : mDepthHeight; }

  Device* mDevice;
  std::unique_ptr<TextureData> mOwned;
  TextureData* mData = nullptr;
  IDirect3DBaseTexture9* mContainer = nullptr;  // the owning texture of a level
  // Depth buffers only.
  bool mHoldsDevice = false;
  uint64_t mSerial = 0;  // never reused, unlike GL names: what a framebuffer remembers as attached
  UINT mDepthWidth = 0, mDepthHeight = 0;
  D3DFORMAT mDepthFormat = D3DFMT_UNKNOWN;
  unsigned mRenderbuffer = 0;
  // Every depth value outside mDepthDirty is mDepthValue: the whole buffer was cleared to it, and since then
  // depth was written only inside mDepthDirty (empty when nowhere). A clear to the same value then has only
  // that rectangle to do.
  bool mDepthKnown = false;
  float mDepthValue = 0.0f;
  PixelRect mDepthDirty;
};

// Vertex and index buffers: a CPU copy the locks hand out, sent to a GL buffer on unlock.
class BufferData {
 public:
  BufferData(Device* theDevice, bool theIndices, UINT theLength, DWORD theUsage, D3DPOOL thePool);
  virtual ~BufferData();
  BufferData(const BufferData&) = delete;
  BufferData& operator=(const BufferData&) = delete;
  bool CreateStorage();
  HRESULT Lock(UINT theOffset, UINT theSize, void** outData, DWORD theFlags);
  HRESULT Unlock();
  // Brings the GL store up to mCpu before a draw reads it.
  void SyncStore();

  Device* mDevice;  // one reference, released after the GL buffer
  bool mIndices;
  uint64_t mSerial;  // never reused, unlike GL names: keys the device's vertex layouts
  UINT mLength;
  DWORD mUsage;
  D3DPOOL mPool;
  std::vector<uint8_t> mCpu;
  unsigned mBuffer = 0;
  bool mLocked = false;
  UINT mLockOffset = 0, mLockSize = 0;
  DWORD mLockFlags = 0;
  // A dynamic vertex buffer's GL store is written only when a draw reads it (indexed draws): plain draws
  // stream its vertices from mCpu.
  bool mStoreStale = false;
};

class VertexBuffer final : public RefCounted<IDirect3DVertexBuffer9>, public BufferData {
 public:
  VertexBuffer(Device* theDevice, UINT theLength, DWORD theUsage, DWORD theFVF, D3DPOOL thePool);
  ~VertexBuffer() override;
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
  HRESULT Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) override;
  HRESULT Unlock() override;
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC* pDesc) override;
  DWORD mFVF;
};

class IndexBuffer final : public RefCounted<IDirect3DIndexBuffer9>, public BufferData {
 public:
  IndexBuffer(Device* theDevice, UINT theLength, DWORD theUsage, D3DPOOL thePool);
  ~IndexBuffer() override;
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
  HRESULT Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) override;
  HRESULT Unlock() override;
  HRESULT GetDesc(D3DINDEXBUFFER_DESC* pDesc) override;
};

// Byte layout of one flexible vertex format; size 0 when the format is not one this device draws.
struct VertexLayout {
  UINT mSize = 0;
  bool mPreTransformed = false;
  int mNormal = -1, mDiffuse = -1, mSpecular = -1;
  int mTexCount = 0;
  std::array<int, 8> mTexOffset{};
  std::array<int, 8> mTexSize{};
  static VertexLayout Of(DWORD theFVF);
};
// Every bit a flexible vertex format code may carry here.
bool IsKnownFVF(DWORD theFVF);

// What selects a generated stage program.
struct ProgramKey {
  std::string mText;  // a compact encoding; equal texts give equal programs
};

// Uniform locations of one generated program.
struct Program {
  unsigned mName = 0;
  int mViewport = -1, mWorld = -1, mView = -1, mProj = -1, mFactor = -1, mAlphaRef = -1;
  int mTexMatrix = -1, mAlphaFunc = -1, mConstants = -1;
  int mLightDiffuse = -1, mLightSpecular = -1, mLightAmbient = -1, mLightPosition = -1, mLightDirection = -1,
      mLightAttenuation = -1, mLightSpot = -1, mMaterial = -1, mPower = -1, mGlobalAmbient = -1;
};

// A pixel shader: our GLSL form wrapped and compiled into a fragment shader, linked with the generated
// vertex stage at draw time.
class PixelShader final : public RefCounted<IDirect3DPixelShader9> {
 public:
  explicit PixelShader(unsigned theFragment) : mFragment(theFragment), mSerial(NextSerial()) {}
  ~PixelShader() override;
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  unsigned mFragment;
  uint64_t mSerial;
};

class Device;
// Drops the device as the source of CaptureLastPresent.
void ForgetPresented(Device* theDevice);

// The caps of the context's device: what GL offers, within what this layer emulates.
void FillCaps(D3DCAPS9& outCaps);

class Direct3D9 final : public RefCounted<IDirect3D9> {
 public:
  Direct3D9();
  ~Direct3D9() override;
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  UINT GetAdapterCount() override { return 1; }
  HRESULT GetAdapterIdentifier(UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER9* pIdentifier) override;
  UINT GetAdapterModeCount(UINT Adapter, D3DFORMAT Format) override;
  HRESULT EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode) override;
  HRESULT GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) override;
  HRESULT CheckDeviceType(UINT Adapter, D3DDEVTYPE DevType, D3DFORMAT AdapterFormat,
                          D3DFORMAT BackBufferFormat, BOOL bWindowed) override;
  HRESULT CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage,
                            D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) override;
  HRESULT GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) override;
  HRESULT CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
                       D3DPRESENT_PARAMETERS* pPresentationParameters,
                       IDirect3DDevice9** ppReturnedDeviceInterface) override;
};

class Device final : public RefCounted<IDirect3DDevice9> {
 public:
  Device(IDirect3D9* theDirect3D, const D3DPRESENT_PARAMETERS& theParameters);
  ~Device() override;
  // The application's references: the last one unbinds everything, so that resources bound to the device
  // (which hold it internally) can go; the device itself goes when the resources have gone too.
  ULONG Release() override;
  void HoldInternal() { mInternal.fetch_add(1, std::memory_order_relaxed); }
  void DropInternal();
  // Makes the back buffer and the automatic depth buffer; false when GL cannot.
  bool Init();

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z,
                DWORD Stencil) override;
  HRESULT GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                        IDirect3DSurface9** ppBackBuffer) override;
  HRESULT SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) override;
  HRESULT GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) override;
  HRESULT SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) override;
  HRESULT GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface) override;
  HRESULT CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                        IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) override;
  HRESULT CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                            IDirect3DCubeTexture9** ppCubeTexture, HANDLE* pSharedHandle) override;
  HRESULT CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage, D3DFORMAT Format,
                              D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture,
                              HANDLE* pSharedHandle) override;
  HRESULT CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                      IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override;
  HRESULT CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                             DWORD MultisampleQuality, BOOL Lockable, IDirect3DSurface9** ppSurface,
                             HANDLE* pSharedHandle) override;
  HRESULT CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                    D3DMULTISAMPLE_TYPE MultiSample, DWORD MultisampleQuality, BOOL Discard,
                                    IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override;
  HRESULT CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                             IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle) override;
  HRESULT CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                            IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) override;
  HRESULT UpdateTexture(IDirect3DBaseTexture9* pSourceTexture,
                        IDirect3DBaseTexture9* pDestinationTexture) override;
  HRESULT UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                        IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint) override;
  HRESULT GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) override;
  HRESULT SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override;
  HRESULT GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) override;
  HRESULT SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override;
  HRESULT GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) override;
  HRESULT SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) override;
  HRESULT SetViewport(const D3DVIEWPORT9* pViewport) override;
  HRESULT GetViewport(D3DVIEWPORT9* pViewport) override;
  HRESULT SetFVF(DWORD FVF) override;
  HRESULT GetFVF(DWORD* pFVF) override;
  HRESULT SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes,
                          UINT Stride) override;
  HRESULT SetStreamSourceFreq(UINT StreamNumber, UINT Setting) override;
  HRESULT SetIndices(IDirect3DIndexBuffer9* pIndexData) override;
  HRESULT SetScissorRect(const RECT* pRect) override;
  HRESULT SetNPatchMode(float nSegments) override;
  HRESULT SetClipPlane(DWORD Index, const float* pPlane) override;
  HRESULT SetCurrentTexturePalette(UINT PaletteNumber) override;
  HRESULT SetPaletteEntries(UINT PaletteNumber, const PALETTEENTRY* pEntries) override;
  HRESULT GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) override;
  HRESULT SetLight(DWORD Index, const D3DLIGHT9* pLight) override;
  HRESULT LightEnable(DWORD Index, BOOL Enable) override;
  HRESULT SetMaterial(const D3DMATERIAL9* pMaterial) override;
  HRESULT SetVertexShader(IDirect3DVertexShader9* pShader) override;
  HRESULT SetPixelShader(IDirect3DPixelShader9* pShader) override;
  HRESULT SetVertexShaderConstantF(UINT StartRegister, const float* pConstantData,
                                   UINT Vector4fCount) override;
  HRESULT SetPixelShaderConstantF(UINT StartRegister, const float* pConstantData,
                                  UINT Vector4fCount) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT MinVertexIndex,
                               UINT NumVertices, UINT startIndex, UINT primCount) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                          const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) override;
  HRESULT EvictManagedResources() override;
  HRESULT GetDeviceCaps(D3DCAPS9* pCaps) override;
  HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                  const void* pDirtyRegion) override;
  HRESULT TestCooperativeLevel() override;
  HRESULT Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) override;
  HRESULT StretchRect(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                      IDirect3DSurface9* pDestSurface, const RECT* pDestRect,
                      D3DTEXTUREFILTERTYPE Filter) override;
  HRESULT ValidateDevice(DWORD* pNumPasses) override;
  HRESULT CreatePixelShader(const DWORD* pFunction, IDirect3DPixelShader9** ppShader) override;
  HRESULT CreateVertexShader(const DWORD* pFunction, IDirect3DVertexShader9** ppShader) override;

  // The window the device presents to (an SDL window), or null for a headless device.
  void SetWindow(::SDL_Window* theWindow);
  // The window was shown, uncovered or resized: the next present draws it even when nothing changed.
  void NoteWindowExposed() { mWindowExposed.store(true, std::memory_order_relaxed); }
  void StopWatchingWindow();
  // The last presented picture, top-down 0xFFRRGGBB, into a theWidth x theHeight buffer (the overlap read,
  // the rest zeroed); false when the device has presented nothing.
  bool Capture(UINT theWidth, UINT theHeight, uint32_t* outPixels);

  // Forgets the vertex layouts cached over a buffer that is going away (any thread).
  void ForgetBuffer(uint64_t theSerial);

  // Kept draws (D3DKeptDraws.cpp). Before a texture's texels are read: its kept draws are drawn.
  void BeforeTextureRead(TextureData& theTexture);
  // Before they change: kept draws sampling it, then its own, are drawn; it starts a new version.
  void BeforeTextureWrite(TextureData& theTexture);

 private:
  // The common entry test of device calls: the context's thread, then an armed failure.
  bool Refuse(const char* theCall, HRESULT& outResult);
  // Refuse for a call that hands out an object: a null place for it is refused, the object is null first.
  template <class T>
  bool RefuseOut(const char* theCall, T** theOut, HRESULT& outResult) {
    if (!theOut) {
      outResult = D3DERR_INVALIDCALL;
      return true;
    }
    *theOut = nullptr;
    return Refuse(theCall, outResult);
  }
  // Binds the current target's framebuffer with the depth buffer attached when it is large enough; false
  // without a target.
  bool BindTarget(bool* outHasDepth);
  void ResetViewportToTarget();
  void ApplyFixedState();
  const Program* SelectProgram(const VertexLayout& theLayout);
  // The program of theSetup and the current pixel shader, generated on first use; null when it fails.
  const Program* FindOrMakeProgram(const ProgramSetup& theSetup);
  void BindStageTextures();
  unsigned VertexArrayFor(const VertexLayout& theLayout, DWORD theFVF, UINT theStride, uint64_t theSerial,
                          unsigned theBuffer, UINT theOffset);
  // Streams the vertices through the user-pointer ring and draws them.
  HRESULT DrawFromRing(const VertexLayout& theLayout, D3DPRIMITIVETYPE thePrimitiveType,
                       UINT thePrimitiveCount, const void* theVertices, UINT theStride);
  // Draws vertices already in a GL buffer from vertex theFirst (theVertices: the same, in memory).
  HRESULT DrawFromBuffer(const VertexLayout& theLayout, D3DPRIMITIVETYPE thePrimitiveType,
                         UINT thePrimitiveCount, const void* theVertices, UINT theStride, unsigned theBuffer,
                         uint64_t theSerial, UINT theFirst);
  // Draws an opaque, unscaled textured quad as a copy of its texels, which the software rasteriser makes a
  // memory copy; false, having drawn nothing, when the draw is not such a quad under such states.
  bool DrawAsCopy(const VertexLayout& theLayout, D3DPRIMITIVETYPE theType, uint64_t theVertexCount,
                  const void* theVertices, UINT theStride, bool theOpaqueOver);
  // The viewport within the target.
  PixelRect ViewRect() const;
  // theDepthReach: the pixels the draw may touch, when known; a draw that writes depth elsewhere than
  // there leaves the depth buffer's values unknown.
  HRESULT PrepareDraw(const VertexLayout& theLayout, UINT theStride, uint64_t theSerial, unsigned theBuffer,
                      UINT theOffset, const PixelRect* theDepthReach = nullptr);
  // The states that decide whether a source-alpha blend changes anything (OpaqueBlend.h).
  BlendInputs CurrentBlendInputs() const;
  void DrawLastPixels(D3DPRIMITIVETYPE theType, UINT theFirst, UINT theVertices, bool theIndexed,
                      UINT theStartIndex);

  // Kept draws: whether the current draw may be kept for its target, keeping it, and drawing a target's kept
  // frame over what changed since its last one.
  bool CanKeep(bool theClear) const;
  HRESULT KeepDraw(const VertexLayout& theLayout, D3DPRIMITIVETYPE theType, UINT thePrimitiveCount,
                   const void* theVertices, UINT theStride);
  HRESULT KeepClear(DWORD theFlags, D3DCOLOR theColor, float theZ);
  HRESULT KeepCopy(Surface& theSource, const RECT& theFrom, Surface& theDest, const RECT& theTo,
                   D3DTEXTUREFILTERTYPE theFilter);
  // Adds a clear or a copy (an item without vertices) to a target's kept frame.
  void AddKeptItem(TextureData& theTarget, KeptFrame& theFrame, KeptItem& theItem);
  // The frame being kept for a target, started (holding the target) by its first item.
  KeptFrame& FrameOf(Surface& theTarget);
  // The copy of StretchRect, clipped to the changed rectangle while a kept frame is drawn.
  HRESULT CopyNow(TextureData& theFrom, const RECT& theSourceRect, TextureData& theTo,
                  const RECT& theDestRect, D3DTEXTUREFILTERTYPE theFilter);
  // A scaled copy of theFrom's texels into the framebuffer bound for drawing (theToWidth x theToHeight),
  // drawn as one textured quad under the current scissor; false, having drawn nothing, without a texture.
  bool DrawScaledCopy(TextureData& theFrom, const RECT& theFromRect, UINT theToWidth, UINT theToHeight,
                      const RECT& theToRect, bool theLinear);
  uint32_t KeepState(KeptFrame& theFrame);
  void FillStateBlock(StateBlock& outBlock) const;
  void ApplyStateBlock(const StateBlock& theBlock,
                       const std::array<IDirect3DBaseTexture9*, D3D_MAX_STAGES>& theTextures,
                       IDirect3DPixelShader9* theShader);
  void DrawKept(TextureData& theTarget);
  void DrawKeptSampling(const TextureData& theTexture);
  void DrawAllKept();
  void DiscardKept();
  // Narrows a kept draw's bounds to the pixels showing its texture's texels of alpha above 0, where its blend
  // leaves the target alone under the others.
  void HoldToVisibleTexels(KeptItem& theItem, const StateBlock& theState, const uint8_t* theVertices,
                           const BlendInputs& theBlend);
  // The rectangles where theFrame may differ from the target's last frame.
  std::vector<PixelRect> ChangedRects(const TargetRecord& theRecord, const KeptFrame& theFrame, UINT theWidth,
                                      UINT theHeight) const;
  HRESULT ClearNow(DWORD theFlags, D3DCOLOR theColor, float theZ);
  // Before a draw that happens at once: what it samples and what it draws over are brought up to date.
  void DrawNowInto();
  // Draws through the ring, counted, for the application's own draws.
  HRESULT DrawOrKeep(const VertexLayout& theLayout, D3DPRIMITIVETYPE theType, UINT thePrimitiveCount,
                     const void* theVertices, UINT theStride);

  void Unbind();
  void SetLightingUniforms(const Program& theProgram);
  // The size the presented picture takes: the window's drawable, or the back buffer without a window.
  void PresentSize(int& outWidth, int& outHeight);
  // Flips theRects of the capture into the window's back buffer; theHeight is the window's.
  void ShowInWindow(const std::vector<PixelRect>& theRects, int theHeight);
  bool MakeBackBuffer(UINT theWidth, UINT theHeight, Surface*& outBackBuffer, Surface*& outDepth);
  // A present that waits for the retrace but whose swap came back at once (virtual displays, drivers that
  // ignore the swap interval) waits out the rest of the display's frame here, as the retrace would have.
  void WaitForRetrace();

  std::atomic<ULONG> mInternal{0};
  ::SDL_Window* mWindow = nullptr;
  unsigned mCaptureTexture = 0, mCaptureFramebuffer = 0;
  int mCaptureWidth = 0, mCaptureHeight = 0;
  // The capture holds no alpha (an opaque back buffer): it reads as opaque without a pass to make it so.
  bool mCaptureOpaque = false;
  bool mPresented = false;
  // Shows only the changed parts of the window where the window system can; then the window's back buffer
  // always holds the last picture (it is swapped only when the window's size changed).
  WindowParts mWindowParts;
  uint64_t mLastSwapEnd = 0;            // SDL's performance counter after the last swap with a retrace wait
  PixelShader* mPixelShader = nullptr;  // one reference
  std::thread::id mThread;              // the context's
  int mMaxTextureSize = 0, mMax3DTextureSize = 0;
  IDirect3D9* mDirect3D;  // one reference
  D3DPRESENT_PARAMETERS mParameters;
  Surface* mBackBuffer = nullptr;  // owned
  Surface* mAutoDepth = nullptr;   // owned
  Surface* mTarget = nullptr;      // one reference
  Surface* mDepth = nullptr;       // one reference
  bool mInScene = false;

  std::array<DWORD, D3DRS_COUNT> mRenderStates{};
  std::array<std::array<DWORD, D3DTSS_COUNT>, D3D_MAX_STAGES> mStageStates{};
  std::array<std::array<DWORD, D3DSAMP_COUNT>, D3D_MAX_STAGES> mSamplerStates{};
  std::array<IDirect3DBaseTexture9*, D3D_MAX_STAGES> mTextures{};  // one reference each
  std::vector<D3DMATRIX> mTransforms;
  D3DVIEWPORT9 mViewport{};
  DWORD mFVF = 0;
  VertexBuffer* mStream = nullptr;  // one reference
  UINT mStreamOffset = 0, mStreamStride = 0;
  IndexBuffer* mIndices = nullptr;  // one reference
  RECT mScissor{};
  float mNPatchSegments = 0;
  std::array<std::array<float, 4>, 4> mClipPlanes{};
  UINT mPaletteNumber = 0;
  std::map<UINT, std::array<PALETTEENTRY, 256>> mPalettes;
  std::array<D3DLIGHT9, 8> mLights{};
  std::array<bool, 8> mLightEnabled{};
  D3DMATERIAL9 mMaterial{};
  std::vector<std::array<float, 4>> mVertexConstants;
  std::vector<std::array<float, 4>> mPixelConstants;

  // GL side.
  bool mFixedStateDirty = true;
  std::array<unsigned, D3D_MAX_STAGES> mSamplers{};
  // What each sampler object was last given (address U, V, W, magnification, minification, border): GL is
  // told only what changed, not six values for every stage at every state change.
  std::array<std::array<DWORD, 6>, D3D_MAX_STAGES> mSamplerGiven{};
  std::array<bool, D3D_MAX_STAGES> mSamplerGivenValid{};
  std::unordered_map<std::string, Program> mPrograms;
  std::string mKeyScratch;
  // The programs chosen last, with the setups (and pixel shaders) that chose them: most draws repeat one
  // of a few, and comparing setups costs far less than spelling out their key.
  struct RecentProgram {
    ProgramSetup mSetup;
    uint64_t mShader = 0;
    const Program* mProgram = nullptr;
  };
  std::array<RecentProgram, 4> mRecentPrograms{};
  struct LayoutKey {
    DWORD mFVF;
    UINT mStride;
    uint64_t mSerial;
    UINT mOffset;
    bool operator<(const LayoutKey& theOther) const;
  };
  std::map<LayoutKey, unsigned> mVertexArrays;
  std::mutex mDeadLock;
  std::vector<uint64_t> mDeadBuffers;
  unsigned mRing = 0;  // the stream of user-pointer draws
  UINT mRingSize = 0, mRingUsed = 0;

  // Kept draws.
  bool mKeepDraws = true;
  std::vector<TextureData*> mKeptTargets;  // targets with a frame kept, each holding its surface
  // A kept frame's vertices go to GL once, into this buffer, for all its draws.
  unsigned mKeptBuffer = 0;
  const uint64_t mKeptSerial = NextSerial();
  unsigned mCopyFramebuffer = 0;  // reads a texture that a draw copies
  // The scaled copy's program (made on first use), its empty vertex array and its sampler.
  unsigned mScaledCopyProgram = 0, mScaledCopyArray = 0, mScaledCopySampler = 0;
  int mScaledCopyTo = -1, mScaledCopyFrom = -1;
  StateBlock mScratchState{};
  // While a kept frame is drawn over a changed rectangle: every draw and clear is clipped to it.
  bool mClipToChange = false;
  PixelRect mChangeClip;
  // What the last present showed: a present of the same back buffer version to the same place shows it again.
  uint64_t mPresentedVersion = 0;
  RECT mPresentedSource{}, mPresentedDest{};
  std::atomic<bool> mWindowExposed{true};
};

}  // namespace Veltrix
