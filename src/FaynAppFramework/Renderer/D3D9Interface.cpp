/*
 * Carries out the renderer's device work on Direct3D 9: ending scenes, clearing, drawing, and
 * creating, locking and binding resources. DrawPrimitiveInternal commits pending state through
 * mStateManager, then draws from a shared dynamic vertex buffer, or straight from the caller's
 * memory when the vertices do not suit it. The Internal methods mostly cast between IUnknown and
 * the Direct3D types around a single call; those that go through mD3DDevice answer
 * D3DERR_INVALIDCALL while there is none. Methods on a resource do no such test and need a live
 * object of the matching type.
 */
#include "FaynAppFramework/Renderer/D3D9Interface.h"

#include "FaynAppFramework/Renderer/D3DDynamicVertexBuffer.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "FaynAppFramework/Renderer/D3DHelpers.h"
#include "Veltrix/Direct3D9.h"

#include <cstring>

namespace Fayn {

namespace {

int VertexCount(int thePrimitiveType, unsigned long theCount) {
  switch (thePrimitiveType) {
    case 1:
      return static_cast<int>(theCount);
    case 2:
      return static_cast<int>(theCount * 2);
    case 3:
      return static_cast<int>(theCount + 1);
    case 4:
      return static_cast<int>(theCount * 3);
    case 5:
    case 6:
      return static_cast<int>(theCount + 2);
    default:
      return 0;
  }
}

}  // namespace

D3D9Interface* CreateD3D9Interface() { return new D3D9Interface(); }

// A format outside the list becomes D3DFMT_UNKNOWN; the create methods below hand that to the
// device and leave the verdict to it.
uint32_t MakeD3DFORMAT(PixelFormat theFormat) {
  switch (theFormat) {
    case PixelFormat_A8R8G8B8:
      return D3DFMT_A8R8G8B8;
    case PixelFormat_A4R4G4B4:
      return D3DFMT_A4R4G4B4;
    case PixelFormat_R5G6B5:
      return D3DFMT_R5G6B5;
    case PixelFormat_Palette8:
      return D3DFMT_P8;
    case PixelFormat_X8R8G8B8:
      return D3DFMT_X8R8G8B8;
    default:
      return D3DFMT_UNKNOWN;
  }
}

D3D9Interface::D3D9Interface() = default;

// Runs Cleanup even if it was called before; the pointers released there are set to null, so a
// second run does not release them again.
D3D9Interface::~D3D9Interface() { Cleanup(); }

void D3D9Interface::Cleanup() {
  // The base class cleans up while the device still exists. After it the order runs from dependent
  // to owner: query, vertex buffer and depth surface before the device, and the device before the
  // Direct3D object.
  D3DInterface::Cleanup();
  if (mResourceQuery != nullptr) mResourceQuery->Release();
  mResourceQuery = nullptr;
  std::memset(mResourceStats, 0, sizeof mResourceStats);
  delete mDynamicVertexBuffer;
  mDynamicVertexBuffer = nullptr;
  ReleaseAndNull(mZBuffer);
  ReleaseAndNull(mD3DDevice);
  ReleaseAndNull(mD3D);
  // With the caps zeroed, GetMaxTextureStages answers 0 until they are filled again.
  mD3DCaps = D3DCAPS9{};
  PrintRemainingRefs();
}

// Does as much as the flags ask for and returns true in every case, also without a device or an
// open scene.
bool D3D9Interface::Flush(uint32_t theFlushFlags) {
  // Triangles still buffered belong to the scene about to end, so the scene flag brings the
  // triangle flag with it; otherwise they would miss EndScene.
  if (theFlushFlags & FLUSHF_CurrentScene) theFlushFlags |= FLUSHF_BufferedTris;
  // Happens whatever the flags are, but on the main thread only; a flush from another thread
  // leaves the queue alone.
  if (IsMainThread()) DeleteQueuedRenderData();
  if (theFlushFlags & FLUSHF_BufferedTris) FlushBufferedTriangles();
  if (theFlushFlags & FLUSHF_CurrentScene) {
    if (mSceneBegun) {
      // The context is set aside so that PopState runs with none selected, and it is put back once
      // the scene is closed.
      RenderStateManager::Context* aRemembered =
          mStateManager != nullptr ? mStateManager->GetContext() : nullptr;
      if (mStateManager != nullptr) {
        mStateManager->SetContext(nullptr);
        mStateManager->PopState();
      }
      if (mD3DDevice != nullptr) mD3DDevice->EndScene();
      mSceneBegun = false;
      sErrorString.clear();
      if (mStateManager != nullptr) mStateManager->SetContext(aRemembered);
    }
    // Outside the test for an open scene, so mFrameNumber counts flushes with the scene flag, not
    // EndScene calls.
    mTextureBytesThisFrame = 0;
    ++mFrameNumber;
  }
  // The immediate flag wins when both are given: resources are evicted now and no deferred flush
  // is noted. The other flag evicts nothing here, it only sets mDeferredFlushPending.
  if (theFlushFlags & FLUSHF_ManagedResources_Immediate) {
    if (mD3DDevice != nullptr) mD3DDevice->EvictManagedResources();
  } else if (theFlushFlags & FLUSHF_ManagedResources_OnPresent) {
    mDeferredFlushPending = true;
  }
  return true;
}

int D3D9Interface::GetMaxTextureStages() { return int(mD3DCaps.MaxTextureBlendStages); }

// Read from the present parameters rather than the device, so this works without one.
void D3D9Interface::GetBackBufferDimensions(uint32_t& theWidth, uint32_t& theHeight) {
  theWidth = mPresentParams.BackBufferWidth;
  theHeight = mPresentParams.BackBufferHeight;
}

bool D3D9Interface::CanBltSurface(bool srcSurfaceIsBackBuffer) {
  (void)srcSurfaceIsBackBuffer;
  return true;
}

void D3D9Interface::ClearColorBuffer(const Color& theColor) {
  if (mD3DDevice == nullptr) return;
  // Packs the channels as 0xAARRGGBB, each masked to 8 bits so that a value above 255 cannot spill
  // into its neighbour. Alpha 255, red 16, green 32 and blue 48 give 0xFF102030. With
  // D3DCLEAR_TARGET alone, the depth and stencil arguments have no effect.
  const D3DCOLOR aColor = (uint32_t(theColor.mAlpha & 0xFF) << 24) | (uint32_t(theColor.mRed & 0xFF) << 16) |
                          (uint32_t(theColor.mGreen & 0xFF) << 8) | uint32_t(theColor.mBlue & 0xFF);
  CheckDXError(mD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, aColor, 1.0f, 0), "ClearColorBuffer Clear");
}

void D3D9Interface::ClearDepthBuffer() {
  // Triangles buffered so far must be drawn against the old depth values, so they go out before
  // the clear.
  FlushBufferedTriangles();
  if (mD3DDevice == nullptr) return;
  CheckDXError(mD3DDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0),
               "ClearDepthBuffer Clear");
  // Reset only after a clear was issued; without a device the method has returned and the flag
  // keeps its value.
  mZBufferNeedsClear = false;
}

// Draws thePrimitiveCount primitives from theVertices, choosing between the dynamic vertex buffer
// and a direct draw from memory. The vertices are used up before it returns, so the caller may
// reuse its memory.
void D3D9Interface::DrawPrimitiveInternal(int thePrimitiveType, unsigned long thePrimitiveCount,
                                          const void* theVertices, int theStride,
                                          unsigned long theVertexFormat) {
  // State changes are held back until a draw, so they have to reach the device before any of the
  // draw calls below.
  if (mStateManager != nullptr) mStateManager->CommitState();
  if (mD3DDevice == nullptr) return;
  const auto aType = static_cast<D3DPRIMITIVETYPE>(thePrimitiveType);
  const auto aCount = static_cast<UINT>(thePrimitiveCount);
  // The dynamic buffer serves a single layout, 32 bytes per vertex in kTLVertexFormat. Anything
  // else is drawn from the caller's memory with its own stride.
  if (theStride != 32 || theVertexFormat != kTLVertexFormat) {
    CheckDXError(mD3DDevice->DrawPrimitiveUP(aType, aCount, theVertices, static_cast<UINT>(theStride)),
                 "DrawPrimitiveInternal DrawPrimitiveUP");
    return;
  }
  // Made by the first draw that needs it, then shared by later ones until Cleanup deletes it.
  if (mDynamicVertexBuffer == nullptr) {
    mDynamicVertexBuffer = new D3DDynamicVertexBuffer(1024);
    mDynamicVertexBuffer->InitBuffer(this);
  }
  const int aVertexCount = VertexCount(thePrimitiveType, thePrimitiveCount);
  // An unknown primitive type, or a list of no primitives, ends here without a draw. The
  // conversion to unsigned below relies on the count being positive.
  if (aVertexCount <= 0) return;
  // A negative start means the vertices have no place in the buffer. It stays at -1 when the draw
  // exceeds GetVertLimit, and a negative answer from Write is treated alike; both fall back to
  // drawing from memory, so a large draw is not lost.
  int aStart = -1;
  if (static_cast<unsigned long>(aVertexCount) <= mDynamicVertexBuffer->GetVertLimit())
    aStart = mDynamicVertexBuffer->Write(this, static_cast<unsigned long>(aVertexCount), theVertices);
  if (aStart < 0) {
    CheckDXError(mD3DDevice->DrawPrimitiveUP(aType, aCount, theVertices, 32),
                 "DrawPrimitiveInternal DrawPrimitiveUP (Overflow)");
    return;
  }
  // The vertices lie in the buffer from aStart on, so the buffer has to be bound before
  // DrawPrimitive reads from there.
  mDynamicVertexBuffer->ApplyToDevice(this, 0);
  CheckDXError(mD3DDevice->DrawPrimitive(aType, static_cast<UINT>(aStart), aCount), "");
}

// The Internal family: one device or resource call each, its result returned unchanged. ---------------

HRESULT D3D9Interface::InternalValidateDevice(unsigned long* thePasses) {
  // Zeroed ahead of the checks, so a caller that ignores the result does not read a stale pass
  // count when there is no device.
  if (thePasses != nullptr) *thePasses = 0;
  if (mD3DDevice == nullptr || thePasses == nullptr) return D3DERR_INVALIDCALL;
  DWORD aPasses = 0;
  const HRESULT aResult = mD3DDevice->ValidateDevice(&aPasses);
  *thePasses = aPasses;
  return aResult;
}

// Shader "functions" are the shader's source text; the device reads them as such.
HRESULT D3D9Interface::InternalCreateVertexShader(const unsigned long* theFunction, IUnknown** theShader) {
  // The out pointer is nulled before anything can fail. The typed local is needed because a
  // pointer to an IUnknown pointer cannot stand in for one to a shader pointer; the assignment
  // afterwards converts it.
  if (theShader != nullptr) *theShader = nullptr;
  if (mD3DDevice == nullptr || theShader == nullptr) return D3DERR_INVALIDCALL;
  IDirect3DVertexShader9* aShader = nullptr;
  const HRESULT aResult =
      mD3DDevice->CreateVertexShader(reinterpret_cast<const DWORD*>(theFunction), &aShader);
  *theShader = aShader;
  return aResult;
}

// Keeps the same contract as the vertex shader version: no device or no out pointer gives
// D3DERR_INVALIDCALL, and a failed create leaves null.
HRESULT D3D9Interface::InternalCreatePixelShader(const unsigned long* theFunction, IUnknown** theShader) {
  if (theShader != nullptr) *theShader = nullptr;
  if (mD3DDevice == nullptr || theShader == nullptr) return D3DERR_INVALIDCALL;
  IDirect3DPixelShader9* aShader = nullptr;
  const HRESULT aResult =
      mD3DDevice->CreatePixelShader(reinterpret_cast<const DWORD*>(theFunction), &aShader);
  *theShader = aShader;
  return aResult;
}

// A Direct3D 9 palette has 256 entries, so theEntries must point to that many; the getter below
// needs the same room to write to.
HRESULT D3D9Interface::InternalSetPaletteEntries(unsigned theNumber, const PALETTEENTRY* theEntries) {
  if (mD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  return mD3DDevice->SetPaletteEntries(theNumber, theEntries);
}

HRESULT D3D9Interface::InternalGetPaletteEntries(unsigned theNumber, PALETTEENTRY* theEntries) {
  if (mD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  return mD3DDevice->GetPaletteEntries(theNumber, theEntries);
}

// theTexture must not be null: it is written after the create call whether or not that succeeded.
// Without a device it is left as it was, so callers should go by the result. theLevels of 0 asks
// Direct3D for the full mipmap chain, for example 9 levels for a 256 by 256 texture.
HRESULT D3D9Interface::InternalCreateTexture(unsigned theWidth, unsigned theHeight, unsigned theLevels,
                                             bool renderTarget, PixelFormat theFormat, unsigned long thePool,
                                             IUnknown** theTexture) {
  if (mD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  IDirect3DTexture9* aTexture = nullptr;
  const HRESULT aResult = mD3DDevice->CreateTexture(
      theWidth, theHeight, theLevels, renderTarget ? D3DUSAGE_RENDERTARGET : 0,
      static_cast<D3DFORMAT>(MakeD3DFORMAT(theFormat)), static_cast<D3DPOOL>(thePool), &aTexture, nullptr);
  *theTexture = aTexture;
  return aResult;
}

// Takes raw usage flags where the flat version takes only a render-target switch. One edge length
// does for all six faces, which are square.
HRESULT D3D9Interface::InternalCreateCubeTexture(unsigned theEdge, unsigned theLevels, unsigned long theUsage,
                                                 PixelFormat theFormat, unsigned long thePool,
                                                 IUnknown** theTexture) {
  if (mD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  IDirect3DCubeTexture9* aTexture = nullptr;
  const HRESULT aResult = mD3DDevice->CreateCubeTexture(theEdge, theLevels, static_cast<DWORD>(theUsage),
                                                        static_cast<D3DFORMAT>(MakeD3DFORMAT(theFormat)),
                                                        static_cast<D3DPOOL>(thePool), &aTexture, nullptr);
  *theTexture = aTexture;
  return aResult;
}

HRESULT D3D9Interface::InternalCreateVolumeTexture(unsigned theWidth, unsigned theHeight, unsigned theDepth,
                                                   unsigned theLevels, unsigned long theUsage,
                                                   PixelFormat theFormat, unsigned long thePool,
                                                   IUnknown** theTexture) {
  if (mD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  IDirect3DVolumeTexture9* aTexture = nullptr;
  const HRESULT aResult = mD3DDevice->CreateVolumeTexture(
      theWidth, theHeight, theDepth, theLevels, static_cast<DWORD>(theUsage),
      static_cast<D3DFORMAT>(MakeD3DFORMAT(theFormat)), static_cast<D3DPOOL>(thePool), &aTexture, nullptr);
  *theTexture = aTexture;
  return aResult;
}

// Direct3D copies only the dirty parts, from a system-memory source to a default-pool destination.
// InternalTextureMakeDirty marks a whole texture for this.
HRESULT D3D9Interface::InternalUpdateTexture(IUnknown* theSource, IUnknown* theDest) {
  if (mD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  return mD3DDevice->UpdateTexture(static_cast<IDirect3DBaseTexture9*>(theSource),
                                   static_cast<IDirect3DBaseTexture9*>(theDest));
}

// Placed in system memory so that the CPU can lock and read it, and because GetRenderTargetData
// requires that pool for its destination.
HRESULT D3D9Interface::InternalCreateImageSurface(unsigned theWidth, unsigned theHeight,
                                                  PixelFormat theFormat, IUnknown** theSurface) {
  if (mD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  IDirect3DSurface9* aSurface = nullptr;
  const HRESULT aResult = mD3DDevice->CreateOffscreenPlainSurface(
      theWidth, theHeight, static_cast<D3DFORMAT>(MakeD3DFORMAT(theFormat)), D3DPOOL_SYSTEMMEM, &aSurface,
      nullptr);
  *theSurface = aSurface;
  return aResult;
}

// Direct3D wants theDest to match the target in size and format, so a surface from
// InternalCreateImageSurface has to be made with the target's values.
HRESULT D3D9Interface::InternalGetRenderTargetData(IUnknown* theTarget, IUnknown* theDest) {
  if (mD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  return mD3DDevice->GetRenderTargetData(static_cast<IDirect3DSurface9*>(theTarget),
                                         static_cast<IDirect3DSurface9*>(theDest));
}

// thePitch and theBits are set only on success and otherwise keep the caller's values. The pitch
// is in bytes and may exceed the width times the pixel size, so rows must be stepped by it.
HRESULT D3D9Interface::InternalSurfaceLockRect(IUnknown* theSurface, int& thePitch, void*& theBits) {
  D3DLOCKED_RECT aLocked{};
  const HRESULT aResult = static_cast<IDirect3DSurface9*>(theSurface)->LockRect(&aLocked, nullptr, 0);
  if (SUCCEEDED(aResult)) {
    thePitch = aLocked.Pitch;
    theBits = aLocked.pBits;
  }
  return aResult;
}

HRESULT D3D9Interface::InternalSurfaceUnlockRect(IUnknown* theSurface) {
  return static_cast<IDirect3DSurface9*>(theSurface)->UnlockRect();
}

// The surface comes back with a reference of its own, which the caller has to release apart from
// the texture's.
HRESULT D3D9Interface::InternalTextureGetSurfaceLevel(IUnknown* theTexture, unsigned theLevel,
                                                      IUnknown** theSurface) {
  IDirect3DSurface9* aSurface = nullptr;
  const HRESULT aResult = static_cast<IDirect3DTexture9*>(theTexture)->GetSurfaceLevel(theLevel, &aSurface);
  *theSurface = aSurface;
  return aResult;
}

// A null rectangle marks the entire top level as changed, not just a part.
HRESULT D3D9Interface::InternalTextureMakeDirty(IUnknown* theTexture) {
  return static_cast<IDirect3DTexture9*>(theTexture)->AddDirtyRect(nullptr);
}

// Locks the whole of level 0; smaller mipmap levels cannot be reached through this method. Each
// successful lock needs InternalTextureUnlockRect before the texture is used for drawing.
HRESULT D3D9Interface::InternalTextureLockRect(IUnknown* theTexture, int& thePitch, void*& theBits) {
  D3DLOCKED_RECT aLocked{};
  const HRESULT aResult = static_cast<IDirect3DTexture9*>(theTexture)->LockRect(0, &aLocked, nullptr, 0);
  if (SUCCEEDED(aResult)) {
    thePitch = aLocked.Pitch;
    theBits = aLocked.pBits;
  }
  return aResult;
}

HRESULT D3D9Interface::InternalTextureUnlockRect(IUnknown* theTexture) {
  return static_cast<IDirect3DTexture9*>(theTexture)->UnlockRect(0);
}

// Locks level 0 of a single face. theFace follows D3DCUBEMAP_FACES, 0 to 5, and the unlock has to
// name the same face.
HRESULT D3D9Interface::InternalCubeTextureLockRect(IUnknown* theTexture, unsigned long theFace, int& thePitch,
                                                   void*& theBits) {
  D3DLOCKED_RECT aLocked{};
  const HRESULT aResult = static_cast<IDirect3DCubeTexture9*>(theTexture)
                              ->LockRect(static_cast<D3DCUBEMAP_FACES>(theFace), 0, &aLocked, nullptr, 0);
  if (SUCCEEDED(aResult)) {
    thePitch = aLocked.Pitch;
    theBits = aLocked.pBits;
  }
  return aResult;
}

HRESULT D3D9Interface::InternalCubeTextureUnlockRect(IUnknown* theTexture, unsigned long theFace) {
  return static_cast<IDirect3DCubeTexture9*>(theTexture)
      ->UnlockRect(static_cast<D3DCUBEMAP_FACES>(theFace), 0);
}

// Two pitches are needed for a volume: bytes from row to row and from slice to slice. With a row
// pitch of 256 and a slice pitch of 16384, row 3 of slice 2 starts at 2 * 16384 + 3 * 256 = 33536.
HRESULT D3D9Interface::InternalVolumeTextureLockBox(IUnknown* theTexture, int& theRowPitch,
                                                    int& theSlicePitch, void*& theBits) {
  D3DLOCKED_BOX aLocked{};
  const HRESULT aResult = static_cast<IDirect3DVolumeTexture9*>(theTexture)->LockBox(0, &aLocked, nullptr, 0);
  if (SUCCEEDED(aResult)) {
    theRowPitch = aLocked.RowPitch;
    theSlicePitch = aLocked.SlicePitch;
    theBits = aLocked.pBits;
  }
  return aResult;
}

HRESULT D3D9Interface::InternalVolumeTextureUnlockBox(IUnknown* theTexture) {
  return static_cast<IDirect3DVolumeTexture9*>(theTexture)->UnlockBox(0);
}

// The cast goes through IUnknown because theSurface must have been an IUnknown pointer before it
// became void; casting straight to the surface type would skip that step. Direct3D also resets the
// viewport to the full size of the new target.
HRESULT D3D9Interface::InternalSetRenderTarget(void* theSurface) {
  if (mD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  return mD3DDevice->SetRenderTarget(0, static_cast<IDirect3DSurface9*>(static_cast<IUnknown*>(theSurface)));
}

// Leaves mSceneBegun alone. Flush calls EndScene only when that flag is set, so a caller that
// begins a scene here has to see to it.
HRESULT D3D9Interface::InternalBeginScene() {
  if (mD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  return mD3DDevice->BeginScene();
}

// Dynamic buffers are also write-only, so their contents must not be read back through a lock.
// Direct3D does not allow dynamic usage in the managed pool, so thePool has to be another one
// then. theLength is in bytes.
HRESULT D3D9Interface::InternalCreateVertexBuffer(unsigned theLength, bool dynamic,
                                                  unsigned long theVertexFormat, unsigned long thePool,
                                                  IUnknown** theBuffer) {
  if (mD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  IDirect3DVertexBuffer9* aBuffer = nullptr;
  const HRESULT aResult = mD3DDevice->CreateVertexBuffer(
      theLength, dynamic ? D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY : 0, static_cast<DWORD>(theVertexFormat),
      static_cast<D3DPOOL>(thePool), &aBuffer, nullptr);
  *theBuffer = aBuffer;
  return aResult;
}

// Indices are 16 bits wide and theLength is in bytes, so 300 indices need 600. Larger vertex
// numbers than 65535 cannot be stored.
HRESULT D3D9Interface::InternalCreateIndexBuffer(unsigned theLength, unsigned long thePool,
                                                 IUnknown** theBuffer) {
  if (mD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  IDirect3DIndexBuffer9* aBuffer = nullptr;
  const HRESULT aResult = mD3DDevice->CreateIndexBuffer(theLength, 0, D3DFMT_INDEX16,
                                                        static_cast<D3DPOOL>(thePool), &aBuffer, nullptr);
  *theBuffer = aBuffer;
  return aResult;
}

// Offset and size are in bytes; both 0 locks the whole buffer. The discard and no-overwrite flags
// are meant for buffers created as dynamic.
HRESULT D3D9Interface::InternalVertexBufferLock(IUnknown* theBuffer, unsigned theOffset, unsigned theSize,
                                                void** theData, unsigned long theFlags) {
  return static_cast<IDirect3DVertexBuffer9*>(theBuffer)->Lock(theOffset, theSize, theData,
                                                               static_cast<DWORD>(theFlags));
}

HRESULT D3D9Interface::InternalVertexBufferUnlock(IUnknown* theBuffer) {
  return static_cast<IDirect3DVertexBuffer9*>(theBuffer)->Unlock();
}

HRESULT D3D9Interface::InternalIndexBufferLock(IUnknown* theBuffer, unsigned theOffset, unsigned theSize,
                                               void** theData, unsigned long theFlags) {
  return static_cast<IDirect3DIndexBuffer9*>(theBuffer)->Lock(theOffset, theSize, theData,
                                                              static_cast<DWORD>(theFlags));
}

HRESULT D3D9Interface::InternalIndexBufferUnlock(IUnknown* theBuffer) {
  return static_cast<IDirect3DIndexBuffer9*>(theBuffer)->Unlock();
}

// The base vertex is fixed at 0, so indices count from the start of the bound vertex buffer.
// theMinIndex and theVertexCount tell the range of vertices used. Unlike DrawPrimitiveInternal
// this commits no state, so that has to be done beforehand.
HRESULT D3D9Interface::InternalDrawIndexedPrimitive(int thePrimitiveType, unsigned theMinIndex,
                                                    unsigned theVertexCount, unsigned theStartIndex,
                                                    unsigned thePrimitiveCount) {
  if (mD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  return mD3DDevice->DrawIndexedPrimitive(static_cast<D3DPRIMITIVETYPE>(thePrimitiveType), 0, theMinIndex,
                                          theVertexCount, theStartIndex, thePrimitiveCount);
}

// Vertices are read from the very start of the buffer, as the offset is fixed at 0. theStride is
// the size of one vertex in bytes.
HRESULT D3D9Interface::InternalSetStreamSource(unsigned theStream, IUnknown* theBuffer, unsigned theStride) {
  if (mD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  return mD3DDevice->SetStreamSource(theStream, static_cast<IDirect3DVertexBuffer9*>(theBuffer), 0,
                                     theStride);
}

}  // namespace Fayn
