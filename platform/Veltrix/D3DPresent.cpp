// Presenting, resetting and copies between targets. The back buffer stays an FBO; Present scales its
// source rectangle into a window-sized capture FBO (black around it) and, with a window, copies that to
// the window flipped to GL's bottom-up rows and swaps; where the window system can show a part of the
// window, only what changed is copied and shown (WindowParts.h).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>

#include "Veltrix/Capture.h"
#include "Veltrix/D3DObjects.h"
#include "Veltrix/RetracePacing.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Veltrix {
namespace {

// The device whose capture CaptureLastPresent reads.
std::atomic<Device*> sPresented{nullptr};

bool RectWithin(const RECT& theRect, UINT theWidth, UINT theHeight) {
  return theRect.left >= 0 && theRect.top >= 0 && theRect.left < theRect.right &&
         theRect.top < theRect.bottom && UINT(theRect.right) <= theWidth && UINT(theRect.bottom) <= theHeight;
}

bool SameRect(const RECT& theA, const RECT& theB) {
  return theA.left == theB.left && theA.top == theB.top && theA.right == theB.right &&
         theA.bottom == theB.bottom;
}

// Runs on the thread that pumps or pushes events: only sets the device's flag.
int WatchWindowEvents(void* theDevice, SDL_Event* theEvent) {
  if (theEvent->type != SDL_WINDOWEVENT) return 0;
  switch (theEvent->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      static_cast<Device*>(theDevice)->NoteWindowExposed();
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace

void Device::SetWindow(::SDL_Window* theWindow) {
  if (mWindow) SDL_DelEventWatch(WatchWindowEvents, this);
  mWindow = theWindow;
  if (mWindow) SDL_AddEventWatch(WatchWindowEvents, this);
  NoteWindowExposed();
}

void Device::StopWatchingWindow() {
  if (mWindow) SDL_DelEventWatch(WatchWindowEvents, this);
}

void Device::PresentSize(int& outWidth, int& outHeight) {
  outWidth = int(mParameters.BackBufferWidth);
  outHeight = int(mParameters.BackBufferHeight);
  // The window system's own size where it can tell: SDL reports a full-screen size at the request, before
  // (or without) the window taking it.
  if (mWindow && !mWindowParts.WindowSize(mWindow, outWidth, outHeight))
    SDL_GL_GetDrawableSize(mWindow, &outWidth, &outHeight);
}

void Device::ShowInWindow(const std::vector<PixelRect>& theRects, int theHeight) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, mCaptureFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  for (const PixelRect& r : theRects)
    glBlitFramebuffer(r.mLeft, r.mTop, r.mRight, r.mBottom, r.mLeft, theHeight - r.mTop, r.mRight,
                      theHeight - r.mBottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

HRESULT Device::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                        const void* pDirtyRegion) {
  HRESULT aResult;
  if (Refuse("Present", aResult)) return aResult;
  if (mInScene || hDestWindowOverride || pDirtyRegion) return D3DERR_INVALIDCALL;
  // Kept draws of every target are drawn: the back buffer's over what changed since the last frame.
  DrawAllKept();
  int aWidth = 0, aHeight = 0;
  PresentSize(aWidth, aHeight);
  if (aWidth <= 0 || aHeight <= 0) return D3D_OK;  // a minimised window shows nothing
  const UINT aBufferWidth = mBackBuffer->Width(), aBufferHeight = mBackBuffer->Height();
  const RECT aSource = pSourceRect ? *pSourceRect : RECT{0, 0, LONG(aBufferWidth), LONG(aBufferHeight)};
  const RECT aDest = pDestRect ? *pDestRect : RECT{0, 0, aWidth, aHeight};
  if (!RectWithin(aSource, aBufferWidth, aBufferHeight) || aDest.left >= aDest.right ||
      aDest.top >= aDest.bottom)
    return D3DERR_INVALIDCALL;

  const bool isOpaque = mParameters.BackBufferFormat == D3DFMT_X8R8G8B8;
  const bool waitsForRetrace = mParameters.PresentationInterval != DWORD(D3DPRESENT_INTERVAL_IMMEDIATE);
  const uint64_t aVersion = mBackBuffer->mData->mVersion.load(std::memory_order_acquire);
  const bool isExposed = mWindowExposed.exchange(false, std::memory_order_relaxed);
  if (mPresented && !isExposed && aVersion == mPresentedVersion && SameRect(aSource, mPresentedSource) &&
      SameRect(aDest, mPresentedDest) && mCaptureTexture && mCaptureWidth == aWidth &&
      mCaptureHeight == aHeight && mCaptureOpaque == isOpaque &&
      sPresented.load(std::memory_order_acquire) == this) {
    // The window already shows this picture: only the pace is kept.
    if (mWindow && waitsForRetrace) WaitForRetrace();
    return D3D_OK;
  }
  // The capture keeps the last picture: a 1:1 present of a back buffer redrawn in part copies that part.
  const bool isPlainCopy = aSource.left == aDest.left && aSource.top == aDest.top &&
                           aSource.right == aDest.right && aSource.bottom == aDest.bottom;
  std::vector<PixelRect> aChanged;
  const bool isPartCopy = isPlainCopy && mPresented && mCaptureTexture && mCaptureWidth == aWidth &&
                          mCaptureHeight == aHeight && mCaptureOpaque == isOpaque &&
                          SameRect(aSource, mPresentedSource) && SameRect(aDest, mPresentedDest) &&
                          sPresented.load(std::memory_order_acquire) == this &&
                          mBackBuffer->mData->ChangedBetween(mPresentedVersion, aVersion, aChanged);
  if (!mCaptureTexture || mCaptureWidth != aWidth || mCaptureHeight != aHeight ||
      mCaptureOpaque != isOpaque) {
    if (!mCaptureTexture) glGenTextures(1, &mCaptureTexture);
    glActiveTexture(GL_TEXTURE0 + D3D_MAX_STAGES);
    glBindTexture(GL_TEXTURE_2D, mCaptureTexture);
    // Stored as the back buffer is, so that the copies into it are plain copies; an opaque back buffer
    // holds its alpha at 255, so its capture is opaque too.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, aWidth, aHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    if (!mCaptureFramebuffer) glGenFramebuffers(1, &mCaptureFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mCaptureFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mCaptureTexture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      return D3DERR_DRIVERINTERNALERROR;
    mCaptureWidth = aWidth;
    mCaptureHeight = aHeight;
    mCaptureOpaque = isOpaque;
  }
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mCaptureFramebuffer);
  // Black shows only around a picture that does not fill the window: a covered capture is not cleared, nor
  // one whose bars are there from the last present.
  if (!isPartCopy && (aDest.left > 0 || aDest.top > 0 || aDest.right < aWidth || aDest.bottom < aHeight)) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, mBackBuffer->mData->Framebuffer());
  // Both are top-down: no flip between them. An unscaled, unscissored nearest blit is a plain memory copy
  // on the software rasteriser, a fraction of a shaded pass: each changed part is copied as its own
  // rectangle, since a scissored blit is drawn through a shader.
  if (isPartCopy) {
    for (const PixelRect& aChange : aChanged) {
      const PixelRect r =
          aChange.Intersect(PixelRect{aSource.left, aSource.top, aSource.right, aSource.bottom});
      if (!r.Empty())
        glBlitFramebuffer(r.mLeft, r.mTop, r.mRight, r.mBottom, r.mLeft, r.mTop, r.mRight, r.mBottom,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
  } else {
    const bool isScaled = aSource.right - aSource.left != aDest.right - aDest.left ||
                          aSource.bottom - aSource.top != aDest.bottom - aDest.top;
    if (!isScaled || !DrawScaledCopy(*mBackBuffer->mData, aSource, UINT(aWidth), UINT(aHeight), aDest, true))
      glBlitFramebuffer(aSource.left, aSource.top, aSource.right, aSource.bottom, aDest.left, aDest.top,
                        aDest.right, aDest.bottom, GL_COLOR_BUFFER_BIT, isPlainCopy ? GL_NEAREST : GL_LINEAR);
  }
  if (mWindow) {
    // Where the window system can show part of the window, its back buffer holds the last picture this
    // device showed (it is swapped only to take a new size): what changed is flipped into it and shown. An
    // exposed window, or one the window system can only swap, is flipped and shown whole.
    const bool isShownInParts = mWindowParts.Available(mWindow);
    const PixelRect aWhole{0, 0, aWidth, aHeight};
    // A back buffer of another size than the window (the window changed size since its last swap) is
    // swapped before anything is drawn into it: the picture drawn next is then of the window's size, and
    // shown whole by a swap.
    const bool isInStep = isShownInParts && mWindowParts.InStep(aWidth, aHeight);
    if (isShownInParts && !isInStep) {
      SDL_GL_SetSwapInterval(0);
      SDL_GL_SwapWindow(mWindow);
    }
    std::vector<PixelRect> aShown;
    if (isInStep && isPartCopy && !isExposed) {
      for (const PixelRect& r : aChanged) {
        const PixelRect aPart = r.Intersect(aWhole);
        if (!aPart.Empty()) aShown.push_back(aPart);
      }
      Hooks::CountPartPresent();
    } else {
      aShown.push_back(aWhole);
    }
    ShowInWindow(aShown, aHeight);
    glFlush();
    if (!isInStep || !mWindowParts.Show(aShown, aHeight)) {
      if (isInStep) {
        // The window system refused the parts: the whole picture is drawn after a swap, which gives the
        // back buffer the window's size again, and swapped.
        SDL_GL_SetSwapInterval(0);
        SDL_GL_SwapWindow(mWindow);
        ShowInWindow({aWhole}, aHeight);
      }
      SDL_GL_SetSwapInterval(waitsForRetrace ? 1 : 0);
      SDL_GL_SwapWindow(mWindow);
      if (isShownInParts) mWindowParts.NoteSwapped(aWidth, aHeight);
    }
    if (waitsForRetrace) WaitForRetrace();
  } else {
    glFlush();
  }
  mFixedStateDirty = true;
  mPresented = true;
  mPresentedVersion = aVersion;
  mPresentedSource = aSource;
  mPresentedDest = aDest;
  sPresented.store(this, std::memory_order_release);
  return D3D_OK;
}

void Device::WaitForRetrace() {
  SDL_DisplayMode aMode{};
  const int aDisplay = SDL_GetWindowDisplayIndex(mWindow);
  const int aRefresh =
      aDisplay >= 0 && SDL_GetCurrentDisplayMode(aDisplay, &aMode) == 0 ? aMode.refresh_rate : 0;
  const uint32_t aWaitMs =
      RetraceWaitMs(mLastSwapEnd, SDL_GetPerformanceCounter(), SDL_GetPerformanceFrequency(), aRefresh);
  if (aWaitMs > 0) SDL_Delay(aWaitMs);
  mLastSwapEnd = SDL_GetPerformanceCounter();
}

bool Device::Capture(UINT theWidth, UINT theHeight, uint32_t* outPixels) {
  if (!mPresented || !mCaptureFramebuffer) return false;
  const UINT aWidth = std::min<UINT>(theWidth, UINT(mCaptureWidth));
  const UINT aHeight = std::min<UINT>(theHeight, UINT(mCaptureHeight));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, mCaptureFramebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, GLint(theWidth));
  glReadPixels(0, 0, GLsizei(aWidth), GLsizei(aHeight), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, outPixels);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  for (UINT y = 0; y < aHeight; ++y)
    for (UINT x = 0; x < aWidth; ++x) outPixels[size_t(y) * theWidth + x] |= 0xFF000000u;
  return true;
}

bool CaptureLastPresent(UINT theWidth, UINT theHeight, uint32_t* outPixels) {
  if (!outPixels) return false;
  std::fill(outPixels, outPixels + size_t(theWidth) * theHeight, 0u);
  Device* aDevice = sPresented.load(std::memory_order_acquire);
  if (!aDevice || !GLContext::OnContextThread()) return false;
  return aDevice->Capture(theWidth, theHeight, outPixels);
}

void ForgetPresented(Device* theDevice) {
  Device* anExpected = theDevice;
  sPresented.compare_exchange_strong(anExpected, nullptr);
}

HRESULT Device::TestCooperativeLevel() {
  HRESULT aResult;
  if (Refuse("TestCooperativeLevel", aResult)) return aResult;
  return D3D_OK;
}

HRESULT Device::Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) {
  HRESULT aResult;
  if (Refuse("Reset", aResult)) return aResult;
  if (!pPresentationParameters || mInScene) return D3DERR_INVALIDCALL;
  D3DPRESENT_PARAMETERS aParameters = *pPresentationParameters;
  if (aParameters.BackBufferFormat == D3DFMT_UNKNOWN) aParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
  if (aParameters.BackBufferWidth == 0 || aParameters.BackBufferHeight == 0) {
    int aWidth = 0, aHeight = 0;
    PresentSize(aWidth, aHeight);
    if (aParameters.BackBufferWidth == 0) aParameters.BackBufferWidth = UINT(std::max(aWidth, 1));
    if (aParameters.BackBufferHeight == 0) aParameters.BackBufferHeight = UINT(std::max(aHeight, 1));
  }
  if ((aParameters.BackBufferFormat != D3DFMT_X8R8G8B8 && aParameters.BackBufferFormat != D3DFMT_A8R8G8B8) ||
      aParameters.BackBufferCount > 1 || aParameters.MultiSampleType != D3DMULTISAMPLE_NONE ||
      (aParameters.EnableAutoDepthStencil && aParameters.AutoDepthStencilFormat != D3DFMT_D16 &&
       aParameters.AutoDepthStencilFormat != D3DFMT_D24X8))
    return D3DERR_INVALIDCALL;
  if (aParameters.BackBufferWidth > UINT(mMaxTextureSize) ||
      aParameters.BackBufferHeight > UINT(mMaxTextureSize))
    return D3DERR_INVALIDCALL;
  // Kept draws hold their targets: they are drawn before the swap chain's surfaces are counted.
  DrawAllKept();
  // As on Direct3D 9: the swap chain's surfaces may not be held outside the device.
  const auto Held = [&](Surface* theSurface, bool theBound) {
    return theSurface && theSurface->References() > 1u + (theBound ? 1u : 0u);
  };
  if (Held(mBackBuffer, mTarget == mBackBuffer) || Held(mAutoDepth, mDepth == mAutoDepth))
    return D3DERR_INVALIDCALL;
  if (aParameters.BackBufferCount == 0) aParameters.BackBufferCount = 1;
  const D3DPRESENT_PARAMETERS aOld = mParameters;
  mParameters = aParameters;
  Surface* aBackBuffer = nullptr;
  Surface* aDepth = nullptr;
  if (!MakeBackBuffer(aParameters.BackBufferWidth, aParameters.BackBufferHeight, aBackBuffer, aDepth)) {
    mParameters = aOld;
    if (aBackBuffer) aBackBuffer->Release();
    if (aDepth) aDepth->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  if (mTarget == mBackBuffer) Rebind(mTarget, aBackBuffer);
  if (mDepth == mAutoDepth) Rebind(mDepth, aDepth);
  mBackBuffer->Release();
  if (mAutoDepth) mAutoDepth->Release();
  mBackBuffer = aBackBuffer;
  mAutoDepth = aDepth;
  *pPresentationParameters = aParameters;
  mPresentedVersion = 0;
  ResetViewportToTarget();
  return D3D_OK;
}

HRESULT Device::StretchRect(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                            IDirect3DSurface9* pDestSurface, const RECT* pDestRect,
                            D3DTEXTUREFILTERTYPE Filter) {
  HRESULT aResult;
  if (Refuse("StretchRect", aResult)) return aResult;
  auto* aSource = dynamic_cast<Surface*>(pSourceSurface);
  auto* aDest = dynamic_cast<Surface*>(pDestSurface);
  if (!aSource || !aDest || aSource == aDest || aSource->IsDepth() || aDest->IsDepth())
    return D3DERR_INVALIDCALL;
  if (Filter != D3DTEXF_NONE && Filter != D3DTEXF_POINT && Filter != D3DTEXF_LINEAR)
    return D3DERR_INVALIDCALL;
  TextureData& aFrom = *aSource->mData;
  TextureData& aTo = *aDest->mData;
  // Video memory on both sides, into a target: a memory-pool source is refused, as on Direct3D 9.
  if (aFrom.mPool != D3DPOOL_DEFAULT || aFrom.mShape != TextureData::Shape::k2D || !aDest->IsRenderTarget() ||
      aFrom.mLocked[0] || aTo.mLocked[0])
    return D3DERR_INVALIDCALL;
  const RECT aSourceRect = pSourceRect ? *pSourceRect : RECT{0, 0, LONG(aFrom.mWidth), LONG(aFrom.mHeight)};
  const RECT aDestRect = pDestRect ? *pDestRect : RECT{0, 0, LONG(aTo.mWidth), LONG(aTo.mHeight)};
  if (!RectWithin(aSourceRect, aFrom.mWidth, aFrom.mHeight) ||
      !RectWithin(aDestRect, aTo.mWidth, aTo.mHeight))
    return D3DERR_INVALIDCALL;
  if (mKeepDraws) return KeepCopy(*aSource, aSourceRect, *aDest, aDestRect, Filter);
  aFrom.BeforeRead();
  aTo.BeforeWrite();
  return CopyNow(aFrom, aSourceRect, aTo, aDestRect, Filter);
}

HRESULT Device::CopyNow(TextureData& theFrom, const RECT& theSourceRect, TextureData& theTo,
                        const RECT& theDestRect, D3DTEXTUREFILTERTYPE theFilter) {
  unsigned aRead = theFrom.Framebuffer();
  unsigned aScratch = 0;
  if (!aRead) {
    // A plain texture level: read through a framebuffer of its own for this copy.
    const unsigned aTexture = theFrom.TextureForDraw();
    if (!aTexture) return D3DERR_INVALIDCALL;
    glGenFramebuffers(1, &aScratch);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, aScratch);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, aTexture, 0);
    aRead = aScratch;
  }
  const unsigned aDraw = theTo.Framebuffer();
  if (!aDraw) {
    if (aScratch) glDeleteFramebuffers(1, &aScratch);
    return D3DERR_INVALIDCALL;
  }
  // An unscaled copy samples texel centres, where every filter gives the texel itself: it is copied as
  // such, clipped by its rectangles rather than by a scissor, which the software rasteriser turns into a
  // plain memory copy instead of a shaded pass.
  RECT aFrom = theSourceRect, aTo = theDestRect;
  const bool isUnscaled =
      aFrom.right - aFrom.left == aTo.right - aTo.left && aFrom.bottom - aFrom.top == aTo.bottom - aTo.top;
  if (isUnscaled && mClipToChange) {
    const PixelRect aPart = PixelRect{aTo.left, aTo.top, aTo.right, aTo.bottom}.Intersect(mChangeClip);
    if (aPart.Empty()) {
      if (aScratch) glDeleteFramebuffers(1, &aScratch);
      return D3D_OK;
    }
    aFrom = RECT{aFrom.left + aPart.mLeft - aTo.left, aFrom.top + aPart.mTop - aTo.top,
                 aFrom.left + aPart.mRight - aTo.left, aFrom.top + aPart.mBottom - aTo.top};
    aTo = RECT{aPart.mLeft, aPart.mTop, aPart.mRight, aPart.mBottom};
  }
  // A copy ignores the scissor; only a kept frame drawn over a changed rectangle clips it.
  if (mClipToChange && !isUnscaled) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(mChangeClip.mLeft, mChangeClip.mTop, std::max(0, mChangeClip.mRight - mChangeClip.mLeft),
              std::max(0, mChangeClip.mBottom - mChangeClip.mTop));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, aRead);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, aDraw);
  const bool isLinear = theFilter == D3DTEXF_LINEAR && !isUnscaled;
  if (isUnscaled || !DrawScaledCopy(theFrom, aFrom, theTo.mWidth, theTo.mHeight, aTo, isLinear))
    glBlitFramebuffer(aFrom.left, aFrom.top, aFrom.right, aFrom.bottom, aTo.left, aTo.top, aTo.right,
                      aTo.bottom, GL_COLOR_BUFFER_BIT, isLinear ? GL_LINEAR : GL_NEAREST);
  if (theTo.HoldsOpaqueAlpha() && !theFrom.HoldsOpaqueAlpha()) {
    // The source's alpha came along: a target without alpha gets 255 back where it was copied to.
    PixelRect aRect{theDestRect.left, theDestRect.top, theDestRect.right, theDestRect.bottom};
    if (mClipToChange) aRect = aRect.Intersect(mChangeClip);
    glEnable(GL_SCISSOR_TEST);
    glScissor(aRect.mLeft, aRect.mTop, std::max(0, aRect.mRight - aRect.mLeft),
              std::max(0, aRect.mBottom - aRect.mTop));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (aScratch) glDeleteFramebuffers(1, &aScratch);
  mFixedStateDirty = true;
  return D3D_OK;
}

}  // namespace Veltrix
