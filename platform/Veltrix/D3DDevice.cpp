// The device: scenes, targets, clears, resource creation, copies between resources and the state it keeps.
// Draws and their GL state are in D3DDraw.cpp.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "Veltrix/D3DObjects.h"
#include "Veltrix/D3DShaderGen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Veltrix {
namespace {

// Direct3D numbers its world matrices from 256 to 511, so 512 places hold every transform state by
// its own number.
constexpr UINT kTransformCount = 512;
constexpr UINT kLightCount = 8;
constexpr UINT kClipPlaneCount = 4;
constexpr UINT kVertexConstantCount = 256;
constexpr UINT kPixelConstantCount = 32;
constexpr UINT kPaletteCount = 65536;
// No one resource may take more than this: sizes come from image and model files.
constexpr uint64_t kMaxResourceBytes = uint64_t(1) << 30;

// Counts 4 bytes per texel, as both colour formats take. 16384 x 16384 makes exactly 1 GiB and
// passes, while a cube with an edge of 8192 needs 1.5 GiB over its six faces and does not. Callers
// check the sides against GL's limits first, which keeps the 64-bit product from wrapping.
bool TooLarge(uint64_t theWidth, uint64_t theHeight, uint64_t theDepth = 1, uint64_t theFaces = 1) {
  return theWidth * theHeight * theDepth * theFaces * 4 > kMaxResourceBytes;
}

// Direct3D passes float render states as the bits of the float in a DWORD: 1.0f is stored as
// 0x3F800000, not as 1.
uint32_t FloatBits(float theValue) {
  uint32_t aBits;
  std::memcpy(&aBits, &theValue, sizeof aBits);
  return aBits;
}

// The render states a fresh device holds that are not 0: what the renderer's state cache assumes, so that a
// value it believes the device holds is the one it holds. ZENABLE starts on even without an automatic depth
// buffer: with no depth buffer attached, GL's depth test passes everything.
struct Default {
  uint16_t mState;
  uint32_t mValue;
};
const Default kRenderStateDefaults[] = {
    {7, 1},    {8, 3},    {14, 1},   {19, 2},    {20, 1},    {22, 3},  {25, 8},  {137, 1},
    {16, 1},   {53, 1},   {54, 1},   {55, 1},    {136, 1},   {141, 1}, {142, 1}, {145, 1},
    {161, 1},  {171, 1},  {173, 1},  {186, 1},   {187, 1},   {188, 1}, {208, 1}, {209, 1},
    {9, 2},    {146, 2},  {207, 2},  {172, 3},   {23, 4},    {56, 8},  {189, 8}, {168, 0xF},
    {58, ~0u}, {59, ~0u}, {60, ~0u}, {162, ~0u}, {193, ~0u},
};

bool ColorFormat(D3DFORMAT theFormat) { return theFormat == D3DFMT_A8R8G8B8 || theFormat == D3DFMT_X8R8G8B8; }

// Formats the renderer names but this device does not keep.
HRESULT FormatRefusal(D3DFORMAT theFormat) { return ColorFormat(theFormat) ? D3D_OK : D3DERR_NOTAVAILABLE; }

// VELTRIX_FULL_REDRAW=1 draws every frame whole, as it comes: for comparing pictures and costs.
bool KeepingSwitchedOff() {
  const char* aValue = std::getenv("VELTRIX_FULL_REDRAW");
  return aValue != nullptr && *aValue != '\0' && *aValue != '0';
}

D3DMATRIX Identity() {
  D3DMATRIX aMatrix{};
  aMatrix._11 = aMatrix._22 = aMatrix._33 = aMatrix._44 = 1.0f;
  return aMatrix;
}

// Hands out a resource once it is made (out of memory when it cannot be allocated) and, when asked, has its
// GL storage (out of video memory when that fails; the resource is then released).
template <class Out, class Make>
HRESULT HandOut(Out** theOut, bool needsStorage, Make&& theMake) {
  // The caller's pointer is written last, so a failure does not leave it pointing to a released
  // resource.
  decltype(theMake()) aResource = nullptr;
  try {
    aResource = theMake();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  if (needsStorage && !aResource->CreateStorage()) {
    aResource->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *theOut = aResource;
  return D3D_OK;
}

// theCount vectors of theData into the registers from theStart; none when any would fall outside.
HRESULT SetConstants(std::vector<std::array<float, 4>>& theRegisters, UINT theStart, const float* theData,
                     UINT theCount) {
  const UINT aSize = UINT(theRegisters.size());
  // The start is checked first, so the subtraction cannot wrap as a sum of start and count could.
  // With 32 registers, start 30 and count 4, 4 > 2 refuses the call before anything is written.
  if (!theData || theStart >= aSize || theCount > aSize - theStart) return D3DERR_INVALIDCALL;
  for (UINT i = 0; i < theCount; ++i)
    std::copy(theData + 4 * i, theData + 4 * i + 4, theRegisters[theStart + i].begin());
  return D3D_OK;
}

}  // namespace

// Sets the Direct3D defaults without touching GL; Init does the GL work and has to succeed before
// the device is used. The constructing thread becomes the one whose calls Refuse lets through.
Device::Device(IDirect3D9* theDirect3D, const D3DPRESENT_PARAMETERS& theParameters)
    : mThread(std::this_thread::get_id()),
      mDirect3D(theDirect3D),
      mParameters(theParameters),
      mTransforms(kTransformCount, Identity()),
      mVertexConstants(kVertexConstantCount),
      mPixelConstants(kPixelConstantCount) {
  // Keeps the Direct3D object alive as long as the device; the destructor gives the reference back
  // as its last step.
  mDirect3D->AddRef();
  mKeepDraws = !KeepingSwitchedOff();
  for (const Default& aDefault : kRenderStateDefaults) mRenderStates[aDefault.mState] = aDefault.mValue;
  // These states hold floats, so their defaults go in as bits; a plain 1 would read back as a tiny
  // number.
  for (uint16_t aState : {37, 38, 155, 158, 178, 179, 182}) mRenderStates[aState] = FloatBits(1.0f);
  mRenderStates[154] = mRenderStates[166] = FloatBits(64.0f);
  for (UINT aStage = 0; aStage < D3D_MAX_STAGES; ++aStage) {
    auto& aStates = mStageStates[aStage];
    // Stage 0 multiplies the texture by the current colour and takes alpha from the texture. The
    // later stages start disabled, so they have no effect until the caller sets them up.
    aStates[D3DTSS_COLOROP] = aStage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    aStates[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    aStates[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    aStates[D3DTSS_ALPHAOP] = aStage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    aStates[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    aStates[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    // By default a stage reads the texture coordinate set with its own number.
    aStates[D3DTSS_TEXCOORDINDEX] = aStage;
    aStates[D3DTSS_COLORARG0] = aStates[D3DTSS_ALPHAARG0] = aStates[D3DTSS_RESULTARG] = D3DTA_CURRENT;
    auto& aSampler = mSamplerStates[aStage];
    aSampler[D3DSAMP_ADDRESSU] = aSampler[D3DSAMP_ADDRESSV] = aSampler[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    aSampler[D3DSAMP_MAGFILTER] = aSampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    aSampler[10] = 1;  // MAXANISOTROPY
  }
  for (D3DLIGHT9& aLight : mLights) {
    aLight.Type = D3DLIGHT_DIRECTIONAL;
    aLight.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    aLight.Direction = {0.0f, 0.0f, 1.0f};
  }
}

// Returns false when the back buffer is larger than GL allows or its storage cannot be made. What
// was made by then stays in the members, and the destructor releases it, null pointers included.
bool Device::Init() {
  GLint aSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &aSize);
  mMaxTextureSize = aSize;
  glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &aSize);
  mMax3DTextureSize = aSize;
  if (mParameters.BackBufferWidth > UINT(mMaxTextureSize) ||
      mParameters.BackBufferHeight > UINT(mMaxTextureSize))
    return false;
  if (!MakeBackBuffer(mParameters.BackBufferWidth, mParameters.BackBufferHeight, mBackBuffer, mAutoDepth))
    return false;
  // The binding is separate from mBackBuffer, which holds the surface for the device's whole life:
  // another target may replace this one without the back buffer going away.
  Rebind(mTarget, mBackBuffer);
  Rebind(mDepth, mAutoDepth);
  ResetViewportToTarget();

  // One sampler object per stage keeps the filter and wrap settings apart from the textures, as
  // Direct3D's sampler states are.
  glGenSamplers(D3D_MAX_STAGES, mSamplers.data());
  // Formats without a diffuse colour read white, without a specular one black: GL's default is 0, 0, 0, 1.
  glVertexAttrib4f(kDiffuseLocation, 1.0f, 1.0f, 1.0f, 1.0f);
  glVertexAttrib4f(kSpecularLocation, 0.0f, 0.0f, 0.0f, 0.0f);
  return true;
}

bool Device::MakeBackBuffer(UINT theWidth, UINT theHeight, Surface*& outBackBuffer, Surface*& outDepth) {
  // Both start null so that after a failure they hold either nothing or a surface the owner still
  // has to release.
  outBackBuffer = outDepth = nullptr;
  auto aData = std::make_unique<TextureData>(this, false, TextureData::Shape::k2D, theWidth, theHeight, 1,
                                             D3DUSAGE_RENDERTARGET, mParameters.BackBufferFormat,
                                             D3DPOOL_DEFAULT, true);
  // The framebuffer is asked for at once, so a target that cannot be drawn to fails here and not
  // at the first draw.
  if (!aData->CreateStorage() || !aData->Framebuffer()) return false;
  outBackBuffer = new Surface(this, std::move(aData));
  if (mParameters.EnableAutoDepthStencil) {
    outDepth = new Surface(this, false, theWidth, theHeight, mParameters.AutoDepthStencilFormat);
    if (!outDepth->CreateDepthStorage()) return false;
  }
  return true;
}

// The order matters: the window is let go and the context is back on its own before resources are
// released, and the Direct3D object goes last. Unbinding comes before the device's own references
// to the back buffer and depth surface are dropped.
Device::~Device() {
  ForgetPresented(this);
  StopWatchingWindow();
  // The window may go before the context: the context returns to its own.
  if (mWindow) GLContext::UseWindow(nullptr);
  Unbind();
  for (auto& [aKey, aProgram] : mPrograms) GLContext::Delete(GLContext::Kind::kProgram, aProgram.mName);
  for (auto& [aKey, anArray] : mVertexArrays) GLContext::Delete(GLContext::Kind::kVertexArray, anArray);
  for (unsigned aSampler : mSamplers) GLContext::Delete(GLContext::Kind::kSampler, aSampler);
  GLContext::Delete(GLContext::Kind::kBuffer, mRing);
  GLContext::Delete(GLContext::Kind::kBuffer, mKeptBuffer);
  GLContext::Delete(GLContext::Kind::kFramebuffer, mCaptureFramebuffer);
  GLContext::Delete(GLContext::Kind::kFramebuffer, mCopyFramebuffer);
  GLContext::Delete(GLContext::Kind::kProgram, mScaledCopyProgram);
  GLContext::Delete(GLContext::Kind::kVertexArray, mScaledCopyArray);
  GLContext::Delete(GLContext::Kind::kSampler, mScaledCopySampler);
  GLContext::Delete(GLContext::Kind::kTexture, mCaptureTexture);
  if (mBackBuffer) mBackBuffer->Release();
  if (mAutoDepth) mAutoDepth->Release();
  mDirect3D->Release();
}

// Kept draws go first because they are to be dropped, not drawn, while the resources they were
// made with are released. Release and the destructor both come through here, so it has to work
// with nothing bound as well.
void Device::Unbind() {
  DiscardKept();
  for (auto& aTexture : mTextures) Rebind(aTexture, static_cast<IDirect3DBaseTexture9*>(nullptr));
  Rebind(mStream, static_cast<VertexBuffer*>(nullptr));
  Rebind(mIndices, static_cast<IndexBuffer*>(nullptr));
  Rebind(mTarget, static_cast<Surface*>(nullptr));
  Rebind(mDepth, static_cast<Surface*>(nullptr));
  Rebind(mPixelShader, static_cast<PixelShader*>(nullptr));
}

// The last outside reference unbinds everything, so that bound resources do not stay alive through
// a device nobody holds. The internal hold keeps the device from being deleted during Unbind;
// DropInternal may then delete it, which is why the count is returned from a local and no member
// is read afterwards.
ULONG Device::Release() {
  const ULONG aLeft = mRefs.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (aLeft == 0) {
    HoldInternal();
    Unbind();
    DropInternal();
  }
  return aLeft;
}

void Device::DropInternal() {
  // fetch_sub gives the former value, so 1 means that the last internal hold has just gone. The
  // device is deleted only when the outside count is zero too.
  if (mInternal.fetch_sub(1, std::memory_order_acq_rel) == 1 && mRefs.load(std::memory_order_acquire) == 0)
    delete this;
}

HRESULT Device::QueryInterface(REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  *ppvObject = nullptr;
  // The out pointer is already null here, so a refused interface does not leave an old value
  // behind.
  if (!SameIID(riid, IID_IUnknown) && !SameIID(riid, IID_IDirect3DDevice9)) return E_NOINTERFACE;
  AddRef();
  *ppvObject = static_cast<IDirect3DDevice9*>(this);
  return S_OK;
}

// The gate at the start of the device's calls: true means that the caller must return outResult at
// once. The thread check comes first because CollectQueued belongs on the device's thread, and a
// call from another thread must not reach it.
bool Device::Refuse(const char* theCall, HRESULT& outResult) {
  if (std::this_thread::get_id() != mThread) {
    outResult = D3DERR_INVALIDCALL;
    return true;
  }
  GLContext::CollectQueued();
  return Hooks::Fail(theCall, outResult);
}

void Device::ForgetBuffer(uint64_t theSerial) {
  // Notes the serial under a lock and does no GL work, so a buffer may be released on another
  // thread while this one runs.
  std::lock_guard aGuard(mDeadLock);
  mDeadBuffers.push_back(theSerial);
}

// ---- Scenes, targets, clears ----

HRESULT Device::BeginScene() {
  HRESULT aResult;
  if (Refuse("BeginScene", aResult)) return aResult;
  // Scenes do not nest: a second BeginScene without an EndScene fails, and so does an EndScene
  // without a begin.
  if (mInScene) return D3DERR_INVALIDCALL;
  mInScene = true;
  return D3D_OK;
}

HRESULT Device::EndScene() {
  HRESULT aResult;
  if (Refuse("EndScene", aResult)) return aResult;
  if (!mInScene) return D3DERR_INVALIDCALL;
  mInScene = false;
  // Hands the scene's commands to the driver without waiting for them to finish.
  glFlush();
  return D3D_OK;
}

// Binds the current target's framebuffer and attaches the depth buffer when it is large enough.
// False means that nothing can be drawn; outHasDepth tells whether depth takes part and may be
// null.
bool Device::BindTarget(bool* outHasDepth) {
  if (!mTarget) return false;
  TextureData& aData = *mTarget->mData;
  const unsigned aFramebuffer = aData.Framebuffer();
  if (!aFramebuffer) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, aFramebuffer);
  // The depth buffer serves any target no larger than itself (a texture target smaller than the screen).
  const bool aFits =
      mDepth && mDepth->mRenderbuffer && mDepth->Width() >= aData.mWidth && mDepth->Height() >= aData.mHeight;
  // Serial 0 stands for no depth. Comparing serials instead of addresses keeps a new surface at a
  // freed one's address from passing for the one attached, and an unchanged pairing costs no GL
  // call.
  const uint64_t aDepth = aFits ? mDepth->mSerial : 0;
  if (aData.mAttachedDepth != aDepth) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              aFits ? mDepth->mRenderbuffer : 0);
    aData.mAttachedDepth = aDepth;
  }
  if (outHasDepth) *outHasDepth = aFits;
  return true;
}

PixelRect Device::ViewRect() const {
  // Right and bottom lie just outside the area: X 10 with Width 20 gives 10 to 30. The cut to the
  // target's size can leave an empty rectangle.
  const PixelRect aView{LONG(mViewport.X), LONG(mViewport.Y), LONG(mViewport.X + mViewport.Width),
                        LONG(mViewport.Y + mViewport.Height)};
  return mTarget ? aView.Intersect({0, 0, int32_t(mTarget->Width()), int32_t(mTarget->Height())}) : aView;
}

void Device::ResetViewportToTarget() {
  mViewport = {0, 0, mTarget ? mTarget->Width() : 0, mTarget ? mTarget->Height() : 0, 0.0f, 1.0f};
  // Tells the next draw that GL's viewport and other fixed state no longer match the members.
  mFixedStateDirty = true;
}

HRESULT Device::Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD) {
  HRESULT aResult;
  if (Refuse("Clear", aResult)) return aResult;
  // Clears of separate rectangles are not offered; a count with no rectangles passes as a clear of
  // the viewport.
  if ((Count != 0 && pRects) || (Flags & ~DWORD(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)))
    return D3DERR_INVALIDCALL;
  // Z is checked even when depth is not cleared. The comparisons alone would let NaN through,
  // hence isfinite.
  if (!std::isfinite(Z) || Z < 0.0f || Z > 1.0f) return D3DERR_INVALIDCALL;
  if (!mTarget || !mTarget->mData->Framebuffer()) return D3DERR_INVALIDCALL;
  // Depth is shared between targets: a depth clear happens at once. Kept draws neither test nor write
  // depth, so a clear of depth alone leaves them and the target's colours as they are.
  if (Flags == D3DCLEAR_TARGET && CanKeep(true)) return KeepClear(Flags, Color, Z);
  if (!(Flags & D3DCLEAR_TARGET)) return ClearNow(Flags, Color, Z);
  // Has to run before the colours change, which is why a clear that includes the target takes this
  // path and a depth clear above does not.
  BeforeTextureWrite(*mTarget->mData);
  return ClearNow(Flags, Color, Z);
}

HRESULT Device::ClearNow(DWORD Flags, D3DCOLOR Color, float Z) {
  bool aHasDepth = false;
  if (!BindTarget(&aHasDepth)) return D3DERR_INVALIDCALL;
  GLbitfield aMask = 0;
  if (Flags & D3DCLEAR_TARGET) {
    // glClear obeys the colour mask, so a mask left by an earlier draw would keep some channels
    // from being cleared.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // A target whose format has no alpha must read as opaque, so the alpha in Color is replaced by
    // 1. Otherwise 0x80FF4000 clears to red 1.0, green 0.25, blue 0 and alpha 0.5.
    const float anAlpha = mTarget->mData->HoldsOpaqueAlpha() ? 1.0f : (Color >> 24) / 255.0f;
    glClearColor(((Color >> 16) & 0xFF) / 255.0f, ((Color >> 8) & 0xFF) / 255.0f, (Color & 0xFF) / 255.0f,
                 anAlpha);
    aMask |= GL_COLOR_BUFFER_BIT;
  }
  // Direct3D clears the viewport; a whole-target clear goes unscissored, which GL clears fastest.
  PixelRect aRect = ViewRect();
  // While just the changed part of a frame is redrawn, the clear must not wipe the rest of the
  // target.
  if (mClipToChange) aRect = aRect.Intersect(mChangeClip);
  // Buffers that are not attached are skipped. Depth that holds the value everywhere but in a rectangle is
  // cleared there only (the board clears it between its layers, after masks that wrote a few tunnels'
  // worth of it or nothing; the software rasteriser fills the whole buffer at every clear).
  PixelRect aDepthRect;
  if ((Flags & D3DCLEAR_ZBUFFER) && aHasDepth) {
    Surface& aDepth = *mDepth;
    const PixelRect aWhole{0, 0, int32_t(aDepth.Width()), int32_t(aDepth.Height())};
    // The buffer holds mDepthValue everywhere outside mDepthDirty. If an 800 x 600 buffer holds
    // 1.0 except in a 100 x 50 rectangle, a whole clear to 1.0 touches those 5000 samples instead
    // of 480000.
    if (aDepth.mDepthKnown && aDepth.mDepthValue == Z) {
      aDepthRect = aRect.Intersect(aDepth.mDepthDirty);
      // The dirty rectangle is emptied only when the clear covered it whole; after a partial clear
      // it stays as it was, which may be too large but is never too small.
      if (aRect.Contains(aDepth.mDepthDirty)) aDepth.mDepthDirty = {};
    } else {
      aDepthRect = aRect;
      // A clear of the whole buffer makes its content known. The depth buffer may be larger than
      // the target, and then a clear over the entire target does not qualify.
      if (aRect.Contains(aWhole)) {
        aDepth.mDepthKnown = true;
        aDepth.mDepthValue = Z;
        aDepth.mDepthDirty = {};
      } else if (aDepth.mDepthKnown) {
        // The cleared part now holds another value than mDepthValue, so the box grows to take it
        // in. A buffer whose content was not known stays unknown.
        aDepth.mDepthDirty = aDepth.mDepthDirty.Box(aRect);
      }
    }
  }
  // glClear ignores the viewport but obeys the scissor, so the area is set that way. The sizes are
  // held at 0 or more because glScissor raises an error for negative ones and would leave the old
  // rectangle in force.
  const auto ClearIn = [this](const PixelRect& theRect, GLbitfield theMask) {
    if (theRect.mLeft == 0 && theRect.mTop == 0 && UINT(theRect.mRight) == mTarget->Width() &&
        UINT(theRect.mBottom) == mTarget->Height()) {
      glDisable(GL_SCISSOR_TEST);
    } else {
      glEnable(GL_SCISSOR_TEST);
      glScissor(theRect.mLeft, theRect.mTop, std::max(0, theRect.mRight - theRect.mLeft),
                std::max(0, theRect.mBottom - theRect.mTop));
    }
    glClear(theMask);
  };
  if (!aDepthRect.Empty()) {
    // As with colour, GL clears depth only while the depth mask is on.
    glDepthMask(GL_TRUE);
    glClearDepth(Z);
    Hooks::CountDepthClear(uint64_t(aDepthRect.mRight - aDepthRect.mLeft) *
                           uint64_t(aDepthRect.mBottom - aDepthRect.mTop));
    // With equal areas, colour and depth go in one glClear below; otherwise depth is cleared here
    // with its own scissor, and aMask keeps colour alone.
    if (aDepthRect == aRect) {
      aMask |= GL_DEPTH_BUFFER_BIT;
    } else {
      ClearIn(aDepthRect, GL_DEPTH_BUFFER_BIT);
    }
  }
  if (aMask) ClearIn(aRect, aMask);
  // The masks and the scissor were changed behind the cached state, so the next draw has to set
  // them again.
  mFixedStateDirty = true;
  return D3D_OK;
}

HRESULT Device::GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                              IDirect3DSurface9** ppBackBuffer) {
  HRESULT aResult;
  if (RefuseOut("GetBackBuffer", ppBackBuffer, aResult)) return aResult;
  if (iSwapChain != 0 || iBackBuffer != 0 || Type != D3DBACKBUFFER_TYPE_MONO) return D3DERR_INVALIDCALL;
  // The caller gets a reference of its own and must release it, as with the other getters that
  // hand out surfaces.
  mBackBuffer->AddRef();
  *ppBackBuffer = mBackBuffer;
  return D3D_OK;
}

HRESULT Device::SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) {
  HRESULT aResult;
  if (Refuse("SetRenderTarget", aResult)) return aResult;
  auto* aSurface = dynamic_cast<Surface*>(pRenderTarget);
  // A null surface fails the cast and is refused, so target 0 can be replaced but not removed.
  if (RenderTargetIndex != 0 || !aSurface || !aSurface->IsRenderTarget()) return D3DERR_INVALIDCALL;
  Rebind(mTarget, aSurface);
  // As Direct3D 9 does: a new target gets a viewport over all of it.
  ResetViewportToTarget();
  return D3D_OK;
}

HRESULT Device::GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) {
  HRESULT aResult;
  if (RefuseOut("GetRenderTarget", ppRenderTarget, aResult)) return aResult;
  if (RenderTargetIndex != 0 || !mTarget) return D3DERR_NOTFOUND;
  mTarget->AddRef();
  *ppRenderTarget = mTarget;
  return D3D_OK;
}

HRESULT Device::SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) {
  HRESULT aResult;
  if (Refuse("SetDepthStencilSurface", aResult)) return aResult;
  auto* aSurface = dynamic_cast<Surface*>(pNewZStencil);
  // Null is allowed here, unlike for the render target, and unbinds depth; a surface that is not a
  // depth surface is refused.
  if (pNewZStencil && (!aSurface || !aSurface->IsDepth())) return D3DERR_INVALIDCALL;
  Rebind(mDepth, aSurface);
  return D3D_OK;
}

HRESULT Device::GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface) {
  HRESULT aResult;
  if (RefuseOut("GetDepthStencilSurface", ppZStencilSurface, aResult)) return aResult;
  if (!mDepth) return D3DERR_NOTFOUND;
  mDepth->AddRef();
  *ppZStencilSurface = mDepth;
  return D3D_OK;
}

// ---- Creation ----

HRESULT Device::CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format,
                              D3DPOOL Pool, IDirect3DTexture9** ppTexture, HANDLE*) {
  HRESULT aResult;
  if (RefuseOut("CreateTexture", ppTexture, aResult)) return aResult;
  // Levels 0 and 1 both give a single level; longer mip chains are refused. The pool comparison
  // also refuses the scratch pool, which is numbered after system memory.
  if (Width == 0 || Height == 0 || Levels > 1 || Pool > D3DPOOL_SYSTEMMEM ||
      (Usage & ~DWORD(D3DUSAGE_RENDERTARGET | D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY)))
    return D3DERR_INVALIDCALL;
  if ((Usage & D3DUSAGE_RENDERTARGET) && (Pool != D3DPOOL_DEFAULT || (Usage & D3DUSAGE_DYNAMIC)))
    return D3DERR_INVALIDCALL;
  if ((Usage & D3DUSAGE_DYNAMIC) && Pool == D3DPOOL_MANAGED) return D3DERR_INVALIDCALL;
  if (FAILED(aResult = FormatRefusal(Format))) return aResult;
  // The sides are held to GL's limit before TooLarge multiplies them.
  if (Width > UINT(mMaxTextureSize) || Height > UINT(mMaxTextureSize)) return D3DERR_INVALIDCALL;
  if (TooLarge(Width, Height)) return D3DERR_OUTOFVIDEOMEMORY;
  // Storage in GL is made at once for the default pool alone, so for the other pools this call
  // does not report a lack of video memory.
  return HandOut(ppTexture, Pool == D3DPOOL_DEFAULT,
                 [&] { return new Texture(this, Width, Height, Usage, Format, Pool); });
}

HRESULT Device::CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                  IDirect3DCubeTexture9** ppCubeTexture, HANDLE*) {
  HRESULT aResult;
  if (RefuseOut("CreateCubeTexture", ppCubeTexture, aResult)) return aResult;
  if (EdgeLength == 0 || Levels > 1 || Pool > D3DPOOL_SYSTEMMEM || (Usage & ~DWORD(D3DUSAGE_DYNAMIC)) ||
      ((Usage & D3DUSAGE_DYNAMIC) && Pool == D3DPOOL_MANAGED))
    return D3DERR_INVALIDCALL;
  if (FAILED(aResult = FormatRefusal(Format))) return aResult;
  if (EdgeLength > UINT(mMaxTextureSize)) return D3DERR_INVALIDCALL;
  // Six faces of edge * edge texels count towards the limit together.
  if (TooLarge(EdgeLength, EdgeLength, 1, 6)) return D3DERR_OUTOFVIDEOMEMORY;
  return HandOut(ppCubeTexture, Pool == D3DPOOL_DEFAULT,
                 [&] { return new CubeTexture(this, EdgeLength, Usage, Format, Pool); });
}

HRESULT Device::CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage,
                                    D3DFORMAT Format, D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture,
                                    HANDLE*) {
  HRESULT aResult;
  if (RefuseOut("CreateVolumeTexture", ppVolumeTexture, aResult)) return aResult;
  if (Width == 0 || Height == 0 || Depth == 0 || Levels > 1 || Pool > D3DPOOL_SYSTEMMEM ||
      (Usage & ~DWORD(D3DUSAGE_DYNAMIC)) || ((Usage & D3DUSAGE_DYNAMIC) && Pool == D3DPOOL_MANAGED))
    return D3DERR_INVALIDCALL;
  if (FAILED(aResult = FormatRefusal(Format))) return aResult;
  // GL has a limit of its own for 3D textures, and depth is held to it as well as the two sides.
  const UINT aMax = UINT(mMax3DTextureSize);
  if (Width > aMax || Height > aMax || Depth > aMax) return D3DERR_INVALIDCALL;
  if (TooLarge(Width, Height, Depth)) return D3DERR_OUTOFVIDEOMEMORY;
  return HandOut(ppVolumeTexture, Pool == D3DPOOL_DEFAULT,
                 [&] { return new VolumeTexture(this, Width, Height, Depth, Usage, Format, Pool); });
}

HRESULT Device::CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                            IDirect3DSurface9** ppSurface, HANDLE*) {
  HRESULT aResult;
  if (RefuseOut("CreateOffscreenPlainSurface", ppSurface, aResult)) return aResult;
  // Off-screen plain surfaces are only ever copied to and from: they live in memory whatever the pool.
  if (Width == 0 || Height == 0 || Pool == D3DPOOL_MANAGED || Pool > D3DPOOL_SYSTEMMEM)
    return D3DERR_INVALIDCALL;
  if (FAILED(aResult = FormatRefusal(Format))) return aResult;
  if (Width > UINT(mMaxTextureSize) || Height > UINT(mMaxTextureSize)) return D3DERR_INVALIDCALL;
  if (TooLarge(Width, Height)) return D3DERR_OUTOFVIDEOMEMORY;
  try {
    // The data is marked as system memory even when the default pool was asked for. That makes the
    // surface a valid source for UpdateSurface and a valid destination for GetRenderTargetData,
    // but not a destination for UpdateSurface.
    auto aData = std::make_unique<TextureData>(this, true, TextureData::Shape::k2D, Width, Height, 1, 0,
                                               Format, D3DPOOL_SYSTEMMEM, false);
    *ppSurface = new Surface(this, std::move(aData));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return D3D_OK;
}

HRESULT Device::CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                   DWORD, BOOL Lockable, IDirect3DSurface9** ppSurface, HANDLE*) {
  HRESULT aResult;
  if (RefuseOut("CreateRenderTarget", ppSurface, aResult)) return aResult;
  if (Width == 0 || Height == 0 || MultiSample != D3DMULTISAMPLE_NONE) return D3DERR_INVALIDCALL;
  if (FAILED(aResult = FormatRefusal(Format))) return aResult;
  if (Width > UINT(mMaxTextureSize) || Height > UINT(mMaxTextureSize)) return D3DERR_INVALIDCALL;
  if (TooLarge(Width, Height)) return D3DERR_OUTOFVIDEOMEMORY;
  auto aData =
      std::make_unique<TextureData>(this, true, TextureData::Shape::k2D, Width, Height, 1,
                                    D3DUSAGE_RENDERTARGET, Format, D3DPOOL_DEFAULT, Lockable != FALSE);
  // The unique_ptr frees the half-made target on this return; the Surface takes it over
  // afterwards.
  if (!aData->CreateStorage() || !aData->Framebuffer()) return D3DERR_OUTOFVIDEOMEMORY;
  *ppSurface = new Surface(this, std::move(aData));
  return D3D_OK;
}

HRESULT Device::CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                          D3DMULTISAMPLE_TYPE MultiSample, DWORD, BOOL,
                                          IDirect3DSurface9** ppSurface, HANDLE*) {
  HRESULT aResult;
  if (RefuseOut("CreateDepthStencilSurface", ppSurface, aResult)) return aResult;
  if (Width == 0 || Height == 0 || MultiSample != D3DMULTISAMPLE_NONE) return D3DERR_INVALIDCALL;
  if (Format != D3DFMT_D16 && Format != D3DFMT_D24X8) return D3DERR_NOTAVAILABLE;
  if (Width > UINT(mMaxTextureSize) || Height > UINT(mMaxTextureSize)) return D3DERR_INVALIDCALL;
  auto* aSurface = new Surface(this, true, Width, Height, Format);
  if (!aSurface->CreateDepthStorage()) {
    // The surface came from a plain new with one reference, so Release is what destroys it here.
    aSurface->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *ppSurface = aSurface;
  return D3D_OK;
}

HRESULT Device::CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                   IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE*) {
  HRESULT aResult;
  if (RefuseOut("CreateVertexBuffer", ppVertexBuffer, aResult)) return aResult;
  // An FVF of 0 is accepted for a buffer whose layout is not stated; another value has to be one
  // the device knows.
  if (Length == 0 || Pool > D3DPOOL_SYSTEMMEM || (Usage & ~DWORD(D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY)) ||
      (FVF && !IsKnownFVF(FVF)))
    return D3DERR_INVALIDCALL;
  if (Length > kMaxResourceBytes) return D3DERR_OUTOFVIDEOMEMORY;
  // Buffers get their GL storage at once whatever the pool, unlike textures.
  return HandOut(ppVertexBuffer, true, [&] { return new VertexBuffer(this, Length, Usage, FVF, Pool); });
}

HRESULT Device::CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                  IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE*) {
  HRESULT aResult;
  if (RefuseOut("CreateIndexBuffer", ppIndexBuffer, aResult)) return aResult;
  if (Length == 0 || Pool > D3DPOOL_SYSTEMMEM || (Usage & ~DWORD(D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY)))
    return D3DERR_INVALIDCALL;
  // 32-bit indices are a real format that is not offered, so they answer "not available";
  // something that is no index format is a wrong call.
  if (Format != D3DFMT_INDEX16) return Format == D3DFMT_INDEX32 ? D3DERR_NOTAVAILABLE : D3DERR_INVALIDCALL;
  if (Length > kMaxResourceBytes) return D3DERR_OUTOFVIDEOMEMORY;
  return HandOut(ppIndexBuffer, true, [&] { return new IndexBuffer(this, Length, Usage, Pool); });
}

// ---- Copies ----

HRESULT Device::UpdateTexture(IDirect3DBaseTexture9* pSourceTexture,
                              IDirect3DBaseTexture9* pDestinationTexture) {
  HRESULT aResult;
  if (Refuse("UpdateTexture", aResult)) return aResult;
  auto* aSource = dynamic_cast<TextureData*>(pSourceTexture);
  auto* aDest = dynamic_cast<TextureData*>(pDestinationTexture);
  // The copy goes from system memory to another pool and does not scale: shape and all sizes must
  // match. A lock on a face of either texture refuses the call, since its texels may be half
  // written.
  if (!aSource || !aDest || aSource == aDest || aSource->mPool != D3DPOOL_SYSTEMMEM ||
      aDest->mPool == D3DPOOL_SYSTEMMEM || aSource->mShape != aDest->mShape ||
      aSource->mWidth != aDest->mWidth || aSource->mHeight != aDest->mHeight ||
      aSource->mDepth != aDest->mDepth ||
      (aDest->IsRenderTarget() && aDest->mShape != TextureData::Shape::k2D) ||
      aSource->mLocked != std::array<bool, 6>{} || aDest->mLocked != std::array<bool, 6>{})
    return D3DERR_INVALIDCALL;
  if (aDest->IsRenderTarget()) {
    // A target keeps no copy: the texels go straight into its GL texture.
    const RECT aWhole{0, 0, LONG(aDest->mWidth), LONG(aDest->mHeight)};
    return aDest->Write(0, aWhole, reinterpret_cast<const uint32_t*>(aSource->FaceBits(0)), aSource->mWidth)
               ? D3D_OK
               : D3DERR_INVALIDCALL;
  }
  // A texture that keeps a copy takes the new texels there and is marked dirty, so this path makes
  // no upload itself.
  if (!aDest->mCpu.empty()) {
    aDest->mCpu = aSource->mCpu;
    aDest->MarkDirty();
    return D3D_OK;
  }
  // A default-pool texture without a copy: upload straight away.
  aDest->mCpu = aSource->mCpu;
  aDest->MarkDirty();
  // The upload reads mCpu, so the copy is lent to the texture for this call and cleared
  // afterwards. Clearing it earlier would leave nothing to upload.
  aDest->TextureForDraw();
  aDest->mCpu.clear();
  // clear() keeps the vector's memory; this asks for it to be given back.
  aDest->mCpu.shrink_to_fit();
  return D3D_OK;
}

HRESULT Device::UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                              IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint) {
  HRESULT aResult;
  if (Refuse("UpdateSurface", aResult)) return aResult;
  auto* aSource = dynamic_cast<Surface*>(pSourceSurface);
  auto* aDest = dynamic_cast<Surface*>(pDestinationSurface);
  if (!aSource || !aDest || aSource->IsDepth() || aDest->IsDepth() ||
      aSource->mData->mPool != D3DPOOL_SYSTEMMEM || aDest->mData->mPool != D3DPOOL_DEFAULT ||
      aSource->mData->mLocked[0] || aDest->mData->mLocked[0])
    return D3DERR_INVALIDCALL;
  const TextureData& aFrom = *aSource->mData;
  const RECT aRect = pSourceRect ? *pSourceRect : RECT{0, 0, LONG(aFrom.mWidth), LONG(aFrom.mHeight)};
  // Left and top are tested for a sign first, and right and bottom lie above them, so the casts to
  // UINT cannot turn a negative number into a large one.
  if (aRect.left < 0 || aRect.top < 0 || aRect.left >= aRect.right || aRect.top >= aRect.bottom ||
      UINT(aRect.right) > aFrom.mWidth || UINT(aRect.bottom) > aFrom.mHeight)
    return D3DERR_INVALIDCALL;
  const POINT aAt = pDestPoint ? *pDestPoint : POINT{0, 0};
  // Added in 64 bits: a destination near the largest LONG plus the rectangle's width would
  // overflow and could pass the bounds test.
  const int64_t aRight = int64_t(aAt.x) + (aRect.right - aRect.left);
  const int64_t aBottom = int64_t(aAt.y) + (aRect.bottom - aRect.top);
  if (aAt.x < 0 || aAt.y < 0 || aRight > int64_t(aDest->Width()) || aBottom > int64_t(aDest->Height()))
    return D3DERR_INVALIDCALL;
  // Rows lie mWidth texels apart without padding: in a source 64 wide, left 8 and top 2 start at
  // texel 2 * 64 + 8 = 136.
  const auto* aPixels = reinterpret_cast<const uint32_t*>(aSource->mData->FaceBits(0)) +
                        size_t(aRect.top) * aFrom.mWidth + aRect.left;
  const RECT aTo{aAt.x, aAt.y, LONG(aRight), LONG(aBottom)};
  return aDest->mData->Write(0, aTo, aPixels, aFrom.mWidth) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device::GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) {
  HRESULT aResult;
  if (Refuse("GetRenderTargetData", aResult)) return aResult;
  auto* aSource = dynamic_cast<Surface*>(pRenderTarget);
  auto* aDest = dynamic_cast<Surface*>(pDestSurface);
  // A target or any texture level, into memory of the same size.
  if (!aSource || !aDest || aSource == aDest || aSource->IsDepth() || aDest->IsDepth() ||
      aDest->mData->mPool != D3DPOOL_SYSTEMMEM || aDest->mData->mShape != TextureData::Shape::k2D ||
      aSource->Width() != aDest->Width() || aSource->Height() != aDest->Height() || aDest->mData->mLocked[0])
    return D3DERR_INVALIDCALL;
  std::vector<uint32_t> aPixels;
  // Reads the picture back from the source into a vector first, so a failed read leaves the
  // destination's memory as it was. The equal sizes checked above make the copy fit.
  if (!aSource->mData->Read(0, aPixels)) return D3DERR_INVALIDCALL;
  std::memcpy(aDest->mData->FaceBits(0), aPixels.data(), aPixels.size() * sizeof(uint32_t));
  return D3D_OK;
}

// ---- State ----

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) {
  HRESULT aResult;
  if (Refuse("SetRenderState", aResult)) return aResult;
  if (State >= D3DRS_COUNT) return D3DERR_INVALIDCALL;
  // Only a real change marks the GL state dirty, so setting the same value again costs no state
  // update at the next draw. The hook below counts the call either way.
  if (mRenderStates[State] != Value) {
    mRenderStates[State] = Value;
    mFixedStateDirty = true;
  }
  Hooks::CountStateSet();
  return D3D_OK;
}

HRESULT Device::GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) {
  HRESULT aResult;
  if (Refuse("GetRenderState", aResult)) return aResult;
  if (State >= D3DRS_COUNT || !pValue) return D3DERR_INVALIDCALL;
  *pValue = mRenderStates[State];
  return D3D_OK;
}

HRESULT Device::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) {
  HRESULT aResult;
  if (Refuse("SetTextureStageState", aResult)) return aResult;
  if (Stage >= D3D_MAX_STAGES || Type >= D3DTSS_COUNT) return D3DERR_INVALIDCALL;
  // Stored without a dirty mark, unlike render and sampler states.
  mStageStates[Stage][Type] = Value;
  Hooks::CountStateSet();
  return D3D_OK;
}

HRESULT Device::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) {
  HRESULT aResult;
  if (Refuse("GetTextureStageState", aResult)) return aResult;
  if (Stage >= D3D_MAX_STAGES || Type >= D3DTSS_COUNT || !pValue) return D3DERR_INVALIDCALL;
  *pValue = mStageStates[Stage][Type];
  return D3D_OK;
}

HRESULT Device::SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) {
  HRESULT aResult;
  if (Refuse("SetSamplerState", aResult)) return aResult;
  if (Sampler >= D3D_MAX_STAGES || Type >= D3DSAMP_COUNT) return D3DERR_INVALIDCALL;
  // As for render states, an unchanged value does not cause GL state to be set again.
  if (mSamplerStates[Sampler][Type] != Value) {
    mSamplerStates[Sampler][Type] = Value;
    mFixedStateDirty = true;
  }
  Hooks::CountStateSet();
  return D3D_OK;
}

HRESULT Device::GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) {
  HRESULT aResult;
  if (Refuse("GetSamplerState", aResult)) return aResult;
  if (Sampler >= D3D_MAX_STAGES || Type >= D3DSAMP_COUNT || !pValue) return D3DERR_INVALIDCALL;
  *pValue = mSamplerStates[Sampler][Type];
  return D3D_OK;
}

HRESULT Device::SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) {
  HRESULT aResult;
  if (Refuse("SetTexture", aResult)) return aResult;
  if (Stage >= D3D_MAX_STAGES) return D3DERR_INVALIDCALL;
  if (pTexture) {
    // A cross-cast from the interface to the data the texture classes share; an object of another
    // implementation gives null and is refused. A null texture skips the checks and unbinds the
    // stage.
    auto* aData = dynamic_cast<TextureData*>(pTexture);
    // Memory-pool textures are never drawn from.
    if (!aData || !aData->CanBind()) return D3DERR_INVALIDCALL;
  }
  // Binding holds a reference, so a released but bound texture keeps its address.
  Rebind(mTextures[Stage], pTexture);
  return D3D_OK;
}

HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) {
  HRESULT aResult;
  if (Refuse("SetTransform", aResult)) return aResult;
  if (State >= kTransformCount || !pMatrix) return D3DERR_INVALIDCALL;
  mTransforms[State] = *pMatrix;
  Hooks::CountStateSet();
  return D3D_OK;
}

HRESULT Device::GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) {
  HRESULT aResult;
  if (Refuse("GetTransform", aResult)) return aResult;
  if (State >= kTransformCount || !pMatrix) return D3DERR_INVALIDCALL;
  *pMatrix = mTransforms[State];
  return D3D_OK;
}

HRESULT Device::SetViewport(const D3DVIEWPORT9* pViewport) {
  HRESULT aResult;
  if (Refuse("SetViewport", aResult)) return aResult;
  if (!pViewport || !mTarget) return D3DERR_INVALIDCALL;
  const D3DVIEWPORT9& v = *pViewport;
  // The sums are taken in 64 bits, since an X of 0xFFFFFFFF plus a width of 2 would wrap to 1 and
  // pass. The depth test is written as the negation of the wanted order, so NaN is refused too;
  // MinZ equal to MaxZ is allowed.
  if (v.Width == 0 || v.Height == 0 || uint64_t(v.X) + v.Width > mTarget->Width() ||
      uint64_t(v.Y) + v.Height > mTarget->Height() || !(v.MinZ >= 0.0f && v.MinZ <= v.MaxZ && v.MaxZ <= 1.0f))
    return D3DERR_INVALIDCALL;
  mViewport = v;
  mFixedStateDirty = true;
  Hooks::CountStateSet();
  return D3D_OK;
}

HRESULT Device::GetViewport(D3DVIEWPORT9* pViewport) {
  HRESULT aResult;
  if (Refuse("GetViewport", aResult)) return aResult;
  if (!pViewport) return D3DERR_INVALIDCALL;
  *pViewport = mViewport;
  return D3D_OK;
}

HRESULT Device::SetFVF(DWORD FVF) {
  HRESULT aResult;
  if (Refuse("SetFVF", aResult)) return aResult;
  if (FVF != 0 && !IsKnownFVF(FVF)) return D3DERR_INVALIDCALL;
  mFVF = FVF;
  return D3D_OK;
}

HRESULT Device::GetFVF(DWORD* pFVF) {
  HRESULT aResult;
  if (Refuse("GetFVF", aResult)) return aResult;
  if (!pFVF) return D3DERR_INVALIDCALL;
  *pFVF = mFVF;
  return D3D_OK;
}

HRESULT Device::SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes,
                                UINT Stride) {
  HRESULT aResult;
  if (Refuse("SetStreamSource", aResult)) return aResult;
  auto* aBuffer = dynamic_cast<VertexBuffer*>(pStreamData);
  // A null buffer unbinds the stream, and offset and stride are then ignored and set to 0. With a
  // buffer, the stride must not be 0 and the offset must lie inside it.
  if (StreamNumber != 0 || (pStreamData && (!aBuffer || Stride == 0 || OffsetInBytes >= aBuffer->mLength)))
    return D3DERR_INVALIDCALL;
  Rebind(mStream, aBuffer);
  mStreamOffset = aBuffer ? OffsetInBytes : 0;
  mStreamStride = aBuffer ? Stride : 0;
  return D3D_OK;
}

HRESULT Device::SetStreamSourceFreq(UINT StreamNumber, UINT Setting) {
  HRESULT aResult;
  if (Refuse("SetStreamSourceFreq", aResult)) return aResult;
  // No instancing: only the plain frequency.
  return StreamNumber == 0 && Setting == 1 ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device::SetIndices(IDirect3DIndexBuffer9* pIndexData) {
  HRESULT aResult;
  if (Refuse("SetIndices", aResult)) return aResult;
  auto* aBuffer = dynamic_cast<IndexBuffer*>(pIndexData);
  if (pIndexData && !aBuffer) return D3DERR_INVALIDCALL;
  Rebind(mIndices, aBuffer);
  return D3D_OK;
}

HRESULT Device::SetScissorRect(const RECT* pRect) {
  HRESULT aResult;
  if (Refuse("SetScissorRect", aResult)) return aResult;
  if (!pRect) return D3DERR_INVALIDCALL;
  // Kept as given, without a check against the target; the dirty mark brings it to GL with the
  // next state update.
  mScissor = *pRect;
  mFixedStateDirty = true;
  return D3D_OK;
}

HRESULT Device::SetNPatchMode(float nSegments) {
  HRESULT aResult;
  if (Refuse("SetNPatchMode", aResult)) return aResult;
  mNPatchSegments = nSegments;
  return D3D_OK;
}

HRESULT Device::SetClipPlane(DWORD Index, const float* pPlane) {
  HRESULT aResult;
  if (Refuse("SetClipPlane", aResult)) return aResult;
  if (Index >= kClipPlaneCount || !pPlane) return D3DERR_INVALIDCALL;
  // pPlane must point to four floats, the coefficients of the plane.
  std::copy(pPlane, pPlane + 4, mClipPlanes[Index].begin());
  return D3D_OK;
}

HRESULT Device::SetCurrentTexturePalette(UINT PaletteNumber) {
  HRESULT aResult;
  if (Refuse("SetCurrentTexturePalette", aResult)) return aResult;
  if (PaletteNumber >= kPaletteCount) return D3DERR_INVALIDCALL;
  mPaletteNumber = PaletteNumber;
  return D3D_OK;
}

HRESULT Device::SetPaletteEntries(UINT PaletteNumber, const PALETTEENTRY* pEntries) {
  HRESULT aResult;
  if (Refuse("SetPaletteEntries", aResult)) return aResult;
  if (PaletteNumber >= kPaletteCount || !pEntries) return D3DERR_INVALIDCALL;
  // pEntries must hold 256 entries. The palette is created on its first use, so the 65536 possible
  // numbers cost no memory until they are set.
  std::copy(pEntries, pEntries + 256, mPalettes[PaletteNumber].begin());
  return D3D_OK;
}

HRESULT Device::GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) {
  HRESULT aResult;
  if (Refuse("GetPaletteEntries", aResult)) return aResult;
  // find instead of the index operator: asking for a palette that was not set fails and does not
  // create an empty one.
  auto anIt = mPalettes.find(PaletteNumber);
  if (anIt == mPalettes.end() || !pEntries) return D3DERR_INVALIDCALL;
  std::copy(anIt->second.begin(), anIt->second.end(), pEntries);
  return D3D_OK;
}

HRESULT Device::SetLight(DWORD Index, const D3DLIGHT9* pLight) {
  HRESULT aResult;
  if (Refuse("SetLight", aResult)) return aResult;
  if (Index >= kLightCount || !pLight || pLight->Type < D3DLIGHT_POINT || pLight->Type > D3DLIGHT_DIRECTIONAL)
    return D3DERR_INVALIDCALL;
  // Setting a light does not switch it on; LightEnable does that separately, in either order.
  mLights[Index] = *pLight;
  return D3D_OK;
}

HRESULT Device::LightEnable(DWORD Index, BOOL Enable) {
  HRESULT aResult;
  if (Refuse("LightEnable", aResult)) return aResult;
  if (Index >= kLightCount) return D3DERR_INVALIDCALL;
  mLightEnabled[Index] = Enable != FALSE;
  return D3D_OK;
}

HRESULT Device::SetMaterial(const D3DMATERIAL9* pMaterial) {
  HRESULT aResult;
  if (Refuse("SetMaterial", aResult)) return aResult;
  if (!pMaterial) return D3DERR_INVALIDCALL;
  mMaterial = *pMaterial;
  return D3D_OK;
}

HRESULT Device::SetVertexShader(IDirect3DVertexShader9* pShader) {
  HRESULT aResult;
  if (Refuse("SetVertexShader", aResult)) return aResult;
  // There are no vertex shader objects, so null, which selects the fixed vertex stages, is the one
  // value that succeeds.
  return pShader ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT Device::SetPixelShader(IDirect3DPixelShader9* pShader) {
  HRESULT aResult;
  if (Refuse("SetPixelShader", aResult)) return aResult;
  // Null unbinds the shader. A shader from another implementation fails the cast and is refused,
  // and the bound one stays.
  auto* aShader = dynamic_cast<PixelShader*>(pShader);
  if (pShader && !aShader) return D3DERR_INVALIDCALL;
  Rebind(mPixelShader, aShader);
  return D3D_OK;
}

HRESULT Device::SetVertexShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) {
  HRESULT aResult;
  if (Refuse("SetVertexShaderConstantF", aResult)) return aResult;
  // All or nothing: a range that runs past the last register leaves every constant as it was.
  return SetConstants(mVertexConstants, StartRegister, pConstantData, Vector4fCount);
}

HRESULT Device::SetPixelShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) {
  HRESULT aResult;
  if (Refuse("SetPixelShaderConstantF", aResult)) return aResult;
  return SetConstants(mPixelConstants, StartRegister, pConstantData, Vector4fCount);
}

HRESULT Device::EvictManagedResources() {
  HRESULT aResult;
  if (Refuse("EvictManagedResources", aResult)) return aResult;
  // Succeeds without releasing anything; the textures keep their GL storage.
  return D3D_OK;
}

}  // namespace Veltrix
