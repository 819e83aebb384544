// Textures, surfaces and buffers: their CPU copies, GL objects and locks.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "Veltrix/D3DObjects.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Veltrix {
namespace {

// Uploads and read-backs use a unit of their own so the stage bindings of draws stay as they are.
constexpr GLenum kScratchUnit = GL_TEXTURE0 + 15;

// Counting starts at 1, so 0 is not handed out short of a 64-bit wrap.
std::atomic<uint64_t> sNextSerial{1};

// Left and top are tested as signed values first, and right and bottom must exceed them, so the
// casts to UINT never see a negative number. Empty rectangles are refused: on a 64x64 texture {0,
// 0, 64, 64} passes and {10, 10, 10, 20} does not.
bool RectInside(const RECT& theRect, UINT theWidth, UINT theHeight) {
  return theRect.left >= 0 && theRect.top >= 0 && theRect.left < theRect.right &&
         theRect.top < theRect.bottom && UINT(theRect.right) <= theWidth && UINT(theRect.bottom) <= theHeight;
}

// The shared body of every QueryInterface here. Callers cast to their own interface first, so the
// address stored through the void pointer is that interface's. A match takes a reference that the
// caller must release; without one the output is left null.
template <class Interface>
HRESULT Answer(Interface* theObject, REFIID riid, void** ppvObject,
               std::initializer_list<const IID*> theIIDs) {
  if (!ppvObject) return E_POINTER;
  *ppvObject = nullptr;
  for (const IID* anIID : theIIDs) {
    if (SameIID(riid, *anIID)) {
      theObject->AddRef();
      *ppvObject = theObject;
      return S_OK;
    }
  }
  return E_NOINTERFACE;
}

// The caller gets a counted reference and has to release it.
HRESULT GiveDevice(Device* theDevice, IDirect3DDevice9** ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  theDevice->AddRef();
  *ppDevice = theDevice;
  return D3D_OK;
}

}  // namespace

// Relaxed order is enough: serials need only be distinct, and they publish no other data.
uint64_t NextSerial() { return sNextSerial.fetch_add(1, std::memory_order_relaxed); }

// ---- TextureData ----

TextureData::TextureData(Device* theDevice, bool theHoldsDevice, Shape theShape, UINT theWidth,
                         UINT theHeight, UINT theDepth, DWORD theUsage, D3DFORMAT theFormat, D3DPOOL thePool,
                         bool theLockable)
    : mShape(theShape),
      mWidth(theWidth),
      mHeight(theHeight),
      mDepth(theDepth),
      mUsage(theUsage),
      mFormat(theFormat),
      mPool(thePool),
      mLockable(theLockable),
      mDevice(theDevice),
      mHoldsDevice(theHoldsDevice) {
  // The same flag decides the drop in the destructor, so holds and drops stay paired.
  if (mHoldsDevice) mDevice->HoldInternal();
  // The copy starts as zeros, and those are what CreateStorage uploads when nothing was written
  // before the first use.
  if (KeepsCpuCopy()) mCpu.assign(FaceBytes() * Faces(), 0);
}

// The device is let go last, after both GL names are handed over for deletion.
TextureData::~TextureData() {
  GLContext::Delete(GLContext::Kind::kFramebuffer, mFramebuffer);
  GLContext::Delete(GLContext::Kind::kTexture, mTexture);
  if (mHoldsDevice) mDevice->DropInternal();
}

unsigned TextureData::GLTarget() const {
  switch (mShape) {
    case Shape::kCube:
      return GL_TEXTURE_CUBE_MAP;
    case Shape::kVolume:
      return GL_TEXTURE_3D;
    default:
      return GL_TEXTURE_2D;
  }
}

// Allocates the GL texture and fills it from the CPU copy in one step. It does nothing when the
// texture exists, and answers false for a texture that cannot be bound. After a failure mTexture
// is 0 again, so a later call starts afresh.
bool TextureData::CreateStorage() {
  if (mTexture || !CanBind()) return mTexture != 0;
  // The unsized format lets the driver keep texels in the blue-green-red-alpha order every upload uses.
  // Mesa's software rasteriser draws upright rectangles from and into such textures on fast paths only
  // (blended ones about twice as fast, opaque ones four times); a sized RGBA8 or RGB8 is stored red first.
  // X8R8G8B8 gets the same storage with its alpha held at 255 by every write, so it samples, blends and
  // reads back as a format without alpha.
  const GLenum anInternal = GL_RGBA;
  const GLenum aTarget = GLTarget();
  // Errors left by earlier GL calls are drained, or the check at the end would blame them on this
  // allocation.
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenTextures(1, &mTexture);
  glActiveTexture(kScratchUnit);
  glBindTexture(aTarget, mTexture);
  // There is one level only. With GL's default maximum level a mipmapping filter, which is also
  // the default, would find the texture incomplete.
  glTexParameteri(aTarget, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(aTarget, GL_TEXTURE_MAX_LEVEL, 0);
  // This has to come before the upload, which takes its alpha straight from the copy.
  HoldCopyAlpha();
  // Without a CPU copy the null pointer only reserves storage, whose texels are undefined until
  // something is written or drawn.
  const void* aBits = mCpu.empty() ? nullptr : mCpu.data();
  if (mShape == Shape::kVolume) {
    glTexImage3D(aTarget, 0, anInternal, mWidth, mHeight, mDepth, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 aBits);
  } else if (mShape == Shape::kCube) {
    // The six face targets are consecutive values in the order +X, -X, +Y, -Y, +Z, -Z, which is
    // also Direct3D's face order, so the index is simply added.
    for (int aFace = 0; aFace < 6; ++aFace)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + aFace, 0, anInternal, mWidth, mHeight, 0, GL_BGRA,
                   GL_UNSIGNED_INT_8_8_8_8_REV, aBits ? FaceBits(aFace) : nullptr);
  } else {
    glTexImage2D(aTarget, 0, anInternal, mWidth, mHeight, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, aBits);
  }
  glBindTexture(aTarget, 0);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &mTexture);
    mTexture = 0;
    return false;
  }
  // The whole copy has just gone up, so writes marked before this point need no second upload.
  mDirty.store(false);
  return true;
}

// Gives the GL name with pending CPU writes uploaded, or 0 if the texture cannot be bound or
// created. Storage is made on first use, and after that texels are sent only when the dirty flag
// is set. It makes GL calls, so it belongs on the context's thread.
unsigned TextureData::TextureForDraw() {
  if (!CanBind()) return 0;
  if (!mTexture) {
    if (!CreateStorage()) return 0;
    // The scan reads the CPU copy, so it must come before DropUploadedCopy, which may free it.
    NoteOpaqueTexels();
    if (!mCpu.empty()) Hooks::CountUpload();
    DropUploadedCopy();
    return mTexture;
  }
  // The flag is cleared before the texels are read, so a mark set during the upload survives and
  // causes another one at the next draw. With no copy there is nothing to send, and the flag is
  // just cleared.
  if (mDirty.exchange(false, std::memory_order_acq_rel) && !mCpu.empty()) {
    HoldCopyAlpha();
    const GLenum aTarget = GLTarget();
    glActiveTexture(kScratchUnit);
    glBindTexture(aTarget, mTexture);
    if (mShape == Shape::kVolume) {
      glTexSubImage3D(aTarget, 0, 0, 0, 0, mWidth, mHeight, mDepth, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                      mCpu.data());
    } else {
      for (int aFace = 0; aFace < Faces(); ++aFace)
        glTexSubImage2D(mShape == Shape::kCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + aFace : GL_TEXTURE_2D, 0, 0,
                        0, mWidth, mHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, FaceBits(aFace));
    }
    glBindTexture(aTarget, 0);
    NoteOpaqueTexels();
    Hooks::CountUpload();
    DropUploadedCopy();
  }
  return mTexture;
}

// Sets the fourth byte of each B, G, R, A texel, at offsets 3, 7, 11 and so on, for formats whose
// alpha must read as 255. An empty copy is left alone.
void TextureData::HoldCopyAlpha() {
  if (!HoldsOpaqueAlpha()) return;
  for (size_t i = 3; i < mCpu.size(); i += kTexelBytes) mCpu[i] = 0xFF;
}

// Works out from the CPU copy whether all texels have alpha 255 and, if not, the smallest
// rectangle around those with any alpha. Both answers are reset first, so render targets, cubes,
// volumes and textures without a full copy stay unknown rather than keep a stale result.
void TextureData::NoteOpaqueTexels() {
  mOpaqueTexels = false;
  mVisibleKnown = false;
  if (mShape != Shape::k2D || IsRenderTarget() || mCpu.size() != FaceBytes()) return;
  // The whole texture is the starting answer, and it stands for the opaque cases that return early
  // below.
  mVisibleKnown = true;
  mVisibleTexels = {0, 0, int32_t(mWidth), int32_t(mHeight)};
  if (mFormat == D3DFMT_X8R8G8B8) {
    mOpaqueTexels = true;
    return;
  }
  // Texels are stored B, G, R, A.
  bool isOpaque = true;
  // The scan ends at the first texel that is not fully opaque.
  for (size_t i = 3; i < mCpu.size() && isOpaque; i += kTexelBytes) isOpaque = mCpu[i] == 0xFF;
  mOpaqueTexels = isOpaque;
  if (isOpaque) return;
  // Each row is read from both ends up to its first texel that is not clear: a sprite's margins only.
  PixelRect aVisible{int32_t(mWidth), int32_t(mHeight), 0, 0};
  const int32_t aWidth = int32_t(mWidth);
  // The rectangle starts inverted so that the first row with a visible texel replaces every edge.
  // In an 8x8 texture with visible texels at x 2 to 5 in rows 1 to 3, {8, 8, 0, 0} becomes {2, 1,
  // 6, 2} after row 1 and ends as {2, 1, 6, 4}, right and bottom being exclusive.
  for (int32_t y = 0; y < int32_t(mHeight); ++y) {
    const uint8_t* aRow = mCpu.data() + size_t(y) * size_t(aWidth) * kTexelBytes + 3;
    int32_t aFirst = 0;
    while (aFirst < aWidth && aRow[size_t(aFirst) * kTexelBytes] == 0) ++aFirst;
    // Skipping a clear row also guards the backward scan below, which has no bound of its own and
    // relies on a visible texel to stop it.
    if (aFirst == aWidth) continue;
    int32_t aLast = aWidth - 1;
    while (aRow[size_t(aLast) * kTexelBytes] == 0) --aLast;
    // Rows are visited downwards, so the latest visible row always gives the bottom edge and needs
    // no maximum.
    aVisible = {std::min(aVisible.mLeft, aFirst), std::min(aVisible.mTop, y),
                std::max(aVisible.mRight, aLast + 1), y + 1};
  }
  // A wholly clear texture leaves the inverted start value, which is replaced by a default
  // rectangle. mVisibleKnown stays true: it is known that nothing shows.
  mVisibleTexels = aVisible.Empty() ? PixelRect{} : aVisible;
}

// Frees the CPU copy once the GL texture holds the same texels; RestoreCopy is the way back. A
// locked copy must stay because the caller has a pointer into it, and a dirty one because it holds
// writes not yet uploaded.
void TextureData::DropUploadedCopy() {
  // Only a managed 2D texture's copy goes: its locks read the texture back. Others are read or drawn
  // from their copy (system memory, dynamic textures, volumes).
  if (mPool != D3DPOOL_MANAGED || mShape != Shape::k2D || (mUsage & D3DUSAGE_DYNAMIC) != 0 || mLocked[0] ||
      mDirty.load(std::memory_order_acquire))
    return;
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<uint8_t>().swap(mCpu);
}

// Brings back a copy that DropUploadedCopy freed, so that LockRect has memory to point into. It
// answers true when there is nothing to restore, and false when memory runs out or the texels
// would have to be read from another thread than the context's.
bool TextureData::RestoreCopy() {
  if (!mCpu.empty() || !KeepsCpuCopy()) return true;
  try {
    mCpu.resize(FaceBytes() * Faces());
  } catch (const std::bad_alloc&) {
    // A failed resize leaves the vector empty, so a later lock can try again.
    return false;
  }
  // With no texture yet, the zeros from the resize are the content.
  if (!mTexture) return true;
  // The copy went once the texture held it: the texture has the texels.
  if (!GLContext::OnContextThread()) {
    // The zeros must not stay: a copy that is not empty counts as current, and Read would return
    // them in place of the texture's texels.
    std::vector<uint8_t>().swap(mCpu);
    return false;
  }
  const GLenum aTarget = GLTarget();
  glActiveTexture(kScratchUnit);
  glBindTexture(aTarget, mTexture);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // Only 2D copies are dropped, so one read of level 0 recovers everything.
  glGetTexImage(aTarget, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, mCpu.data());
  glBindTexture(aTarget, 0);
  return true;
}

// Makes the framebuffer on first use and then returns the same one. The answer is 0 for anything
// but a 2D render target, and CopyNow relies on that to tell when it needs a framebuffer of its
// own. The call that creates it also leaves it bound for both reading and drawing.
unsigned TextureData::Framebuffer() {
  if (mFramebuffer || !IsRenderTarget() || mShape != Shape::k2D) return mFramebuffer;
  if (!mTexture && !CreateStorage()) return 0;
  glGenFramebuffers(1, &mFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The name is zeroed, so callers see the failure and the next call tries again.
    glDeleteFramebuffers(1, &mFramebuffer);
    mFramebuffer = 0;
  }
  return mFramebuffer;
}

// Copies one whole face out as 32-bit pixels with alpha in the top byte, all slices in a row for a
// volume. The vector is resized before the source is chosen, so a false answer can leave it
// resized but without the texels.
bool TextureData::Read(int theFace, std::vector<uint32_t>& outPixels) {
  if (theFace < 0 || theFace >= Faces()) return false;
  const size_t aCount = size_t(mWidth) * mHeight * mDepth;
  outPixels.resize(aCount);
  // The CPU copy is current unless the GL texture is drawn into (render targets keep none).
  if (!mCpu.empty() && !IsRenderTarget()) {
    std::memcpy(outPixels.data(), FaceBits(theFace), aCount * kTexelBytes);
  } else {
    if (!mTexture || !GLContext::OnContextThread()) return false;
    BeforeRead();
    const GLenum aTarget = GLTarget();
    glActiveTexture(kScratchUnit);
    glBindTexture(aTarget, mTexture);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(mShape == Shape::kCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + theFace : aTarget, 0, GL_BGRA,
                  GL_UNSIGNED_INT_8_8_8_8_REV, outPixels.data());
    glBindTexture(aTarget, 0);
  }
  // The unused byte holds whatever the caller wrote until an upload sets it, so it is forced here
  // for both sources.
  if (mFormat == D3DFMT_X8R8G8B8)
    for (uint32_t& aPixel : outPixels) aPixel |= 0xFF000000u;
  return true;
}

// Writes a rectangle of one face from rows that lie theRowWords pixels apart, counted in 32-bit
// words and not bytes. With a CPU copy the texels go there and wait for TextureForDraw; otherwise
// they go straight to GL. Volumes are refused.
bool TextureData::Write(int theFace, const RECT& theRect, const uint32_t* thePixels, size_t theRowWords) {
  if (theFace < 0 || theFace >= Faces() || !RectInside(theRect, mWidth, mHeight) || mShape == Shape::kVolume)
    return false;
  const LONG aWidth = theRect.right - theRect.left;
  // A managed texture whose copy was dropped fails this test and is written in GL, so its texture
  // remains the one holder of its texels.
  if (!mCpu.empty() && !IsRenderTarget()) {
    uint8_t* aBase = FaceBits(theFace);
    // For a texture 256 wide and a rectangle at left 16, top 2, the first row lands at byte (2 *
    // 256 + 16) * 4 = 2112.
    for (LONG y = theRect.top; y < theRect.bottom; ++y)
      std::memcpy(aBase + (size_t(y) * mWidth + theRect.left) * kTexelBytes,
                  thePixels + size_t(y - theRect.top) * theRowWords, size_t(aWidth) * kTexelBytes);
    MarkDirty();
    return true;
  }
  if (!GLContext::OnContextThread() || (!mTexture && !CreateStorage())) return false;
  BeforeWrite();
  // What the last scan found may no longer hold after this write, and there is no full copy to
  // scan again.
  mOpaqueTexels = false;
  mVisibleKnown = false;
  const GLenum aTarget = GLTarget();
  // The unused byte of X8R8G8B8 pixels is the caller's: the texture's alpha stays 255.
  std::vector<uint32_t> anOpaque;
  // The caller's pixels are const, so alpha is set in a tightly packed duplicate. The row length
  // has to change along with the pointer.
  if (HoldsOpaqueAlpha()) {
    const LONG aHeight = theRect.bottom - theRect.top;
    try {
      anOpaque.resize(size_t(aWidth) * size_t(aHeight));
    } catch (const std::bad_alloc&) {
      return false;
    }
    for (LONG y = 0; y < aHeight; ++y)
      for (LONG x = 0; x < aWidth; ++x)
        anOpaque[size_t(y) * size_t(aWidth) + size_t(x)] =
            thePixels[size_t(y) * theRowWords + size_t(x)] | 0xFF000000u;
    thePixels = anOpaque.data();
    theRowWords = size_t(aWidth);
  }
  glActiveTexture(kScratchUnit);
  glBindTexture(aTarget, mTexture);
  // The row length lets GL step over pixels outside the rectangle. It is put back to 0 because the
  // other uploads here expect packed rows and do not set it.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(theRowWords));
  glTexSubImage2D(mShape == Shape::kCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + theFace : GL_TEXTURE_2D, 0,
                  theRect.left, theRect.top, aWidth, theRect.bottom - theRect.top, GL_BGRA,
                  GL_UNSIGNED_INT_8_8_8_8_REV, thePixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glBindTexture(aTarget, 0);
  Hooks::CountUpload();
  return true;
}

// Gives the caller a pointer into the CPU copy of one face, first restoring the copy or reading a
// render target back if need be. Each face has its own lock and cannot be locked twice. Only level
// 0 exists.
HRESULT TextureData::LockRect(int theFace, UINT theLevel, D3DLOCKED_RECT* outRect, const RECT* theRect,
                              DWORD theFlags) {
  HRESULT aResult;
  // Asked before any state changes, so an error forced here leaves the locks as they were.
  if (Hooks::Fail("LockRect", aResult)) return aResult;
  if (!outRect || theLevel != 0 || theFace < 0 || theFace >= Faces() || mShape == Shape::kVolume)
    return D3DERR_INVALIDCALL;
  const RECT aRect = theRect ? *theRect : RECT{0, 0, LONG(mWidth), LONG(mHeight)};
  if (!RectInside(aRect, mWidth, mHeight) || mLocked[theFace]) return D3DERR_INVALIDCALL;
  if (KeepsCpuCopy() && !RestoreCopy()) return D3DERR_INVALIDCALL;
  if (!KeepsCpuCopy()) {
    // Default-pool textures are written through UpdateTexture; only a lockable render target reads back.
    if (!mLockable || !GLContext::OnContextThread() || !Framebuffer()) return D3DERR_INVALIDCALL;
    // Pending work on the target has its say before the pixels are read, as in Read and
    // StretchRect.
    BeforeRead();
    // Only the locked rectangle is read back, into its place in a whole-surface copy.
    try {
      // This leaves a render target with a copy that is not empty and soon out of date, which is
      // why Read and Write test IsRenderTarget() as well as mCpu.
      mCpu.resize(FaceBytes());
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    // A row length of the full width puts each row where it belongs in the whole-surface copy, so
    // the pointer below is worked out the same way for every kind of texture.
    glPixelStorei(GL_PACK_ROW_LENGTH, GLint(mWidth));
    glReadPixels(aRect.left, aRect.top, aRect.right - aRect.left, aRect.bottom - aRect.top, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV,
                 mCpu.data() + (size_t(aRect.top) * mWidth + aRect.left) * kTexelBytes);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    if (mFormat == D3DFMT_X8R8G8B8)
      for (LONG y = aRect.top; y < aRect.bottom; ++y)
        for (LONG x = aRect.left; x < aRect.right; ++x)
          mCpu[(size_t(y) * mWidth + x) * kTexelBytes + 3] = 0xFF;
  }
  mLocked[theFace] = true;
  mLockedRect[theFace] = aRect;
  mLockedReadOnly[theFace] = (theFlags & D3DLOCK_READONLY) != 0;
  // The pitch is that of the full surface even for a partial lock: a width of 256 gives 1024
  // bytes, whatever the rectangle.
  outRect->Pitch = INT(mWidth * kTexelBytes);
  outRect->pBits = FaceBits(theFace) + (size_t(aRect.top) * mWidth + aRect.left) * kTexelBytes;
  return D3D_OK;
}

// Ends a lock and passes on what was written: textures with a CPU copy are marked for upload at
// their next draw, so several locks in between cost one upload, while render targets are written
// to GL at once.
HRESULT TextureData::UnlockRect(int theFace, UINT theLevel) {
  HRESULT aResult;
  if (Hooks::Fail("UnlockRect", aResult)) return aResult;
  if (theLevel != 0 || theFace < 0 || theFace >= Faces() || !mLocked[theFace]) return D3DERR_INVALIDCALL;
  // The lock is released before the write-back, so a failing write does not leave the face locked.
  mLocked[theFace] = false;
  // Changes made under a read-only lock are not sent to GL.
  if (mLockedReadOnly[theFace]) return D3D_OK;
  if (KeepsCpuCopy()) {
    MarkDirty();
    return D3D_OK;
  }
  // A lockable render target: write the locked rectangle back.
  const RECT& aRect = mLockedRect[theFace];
  // The arithmetic is in whole texels, matching the row step of mWidth words passed to Write.
  const auto* aPixels =
      reinterpret_cast<const uint32_t*>(mCpu.data()) + size_t(aRect.top) * mWidth + aRect.left;
  return Write(theFace, aRect, aPixels, mWidth) ? D3D_OK : D3DERR_INVALIDCALL;
}

// The volume counterpart of LockRect, using lock slot 0. It needs the CPU copy and never restores
// one: DropUploadedCopy leaves volumes alone, so an empty copy means the volume keeps none.
HRESULT TextureData::LockBox(UINT theLevel, D3DLOCKED_BOX* outBox, const D3DBOX* theBox, DWORD theFlags) {
  HRESULT aResult;
  if (Hooks::Fail("LockBox", aResult)) return aResult;
  if (!outBox || theLevel != 0 || mShape != Shape::kVolume || mLocked[0] || mCpu.empty())
    return D3DERR_INVALIDCALL;
  const D3DBOX aBox = theBox ? *theBox : D3DBOX{0, 0, mWidth, mHeight, 0, mDepth};
  // The box's fields are unsigned, so order and upper bounds are all there is to check.
  if (aBox.Left >= aBox.Right || aBox.Top >= aBox.Bottom || aBox.Front >= aBox.Back || aBox.Right > mWidth ||
      aBox.Bottom > mHeight || aBox.Back > mDepth)
    return D3DERR_INVALIDCALL;
  mLocked[0] = true;
  mLockedReadOnly[0] = (theFlags & D3DLOCK_READONLY) != 0;
  outBox->RowPitch = INT(mWidth * kTexelBytes);
  // For a 16x8x4 volume the row pitch is 64 and the slice pitch 512. A box at front 2, top 1, left
  // 3 starts at ((2 * 8 + 1) * 16 + 3) * 4 = 1100, which is 2 * 512 + 64 + 12.
  outBox->SlicePitch = INT(mWidth * mHeight * kTexelBytes);
  outBox->pBits =
      mCpu.data() + ((size_t(aBox.Front) * mHeight + aBox.Top) * mWidth + aBox.Left) * kTexelBytes;
  return D3D_OK;
}

HRESULT TextureData::UnlockBox(UINT theLevel) {
  HRESULT aResult;
  if (Hooks::Fail("UnlockBox", aResult)) return aResult;
  if (theLevel != 0 || mShape != Shape::kVolume || !mLocked[0]) return D3DERR_INVALIDCALL;
  mLocked[0] = false;
  // The box is not remembered: the next draw uploads the whole volume.
  if (!mLockedReadOnly[0]) MarkDirty();
  return D3D_OK;
}

// ---- Textures ----

Texture::Texture(Device* theDevice, UINT theWidth, UINT theHeight, DWORD theUsage, D3DFORMAT theFormat,
                 D3DPOOL thePool)
    : TextureData(theDevice, true, Shape::k2D, theWidth, theHeight, 1, theUsage, theFormat, thePool, false) {}
Texture::~Texture() = default;

HRESULT Texture::QueryInterface(REFIID riid, void** ppvObject) {
  return Answer(static_cast<IDirect3DTexture9*>(this), riid, ppvObject,
                {&IID_IUnknown, &IID_IDirect3DResource9, &IID_IDirect3DBaseTexture9, &IID_IDirect3DTexture9});
}
HRESULT Texture::GetDevice(IDirect3DDevice9** ppDevice) { return GiveDevice(mDevice, ppDevice); }

HRESULT Texture::GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) {
  if (Level != 0 || !pDesc) return D3DERR_INVALIDCALL;
  *pDesc = {mFormat, D3DRTYPE_SURFACE, mUsage, mPool, D3DMULTISAMPLE_NONE, 0, mWidth, mHeight};
  return D3D_OK;
}

// The surface is made on the first call and kept, so later calls return the same object. The
// texture is passed twice, once as the container and once as the owner of the texels.
HRESULT Texture::GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) {
  if (!ppSurfaceLevel) return D3DERR_INVALIDCALL;
  *ppSurfaceLevel = nullptr;
  if (Level != 0) return D3DERR_INVALIDCALL;
  if (!mLevel) mLevel = std::make_unique<Surface>(mDevice, this, this);
  mLevel->AddRef();
  *ppSurfaceLevel = mLevel.get();
  return D3D_OK;
}

HRESULT Texture::LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) {
  return TextureData::LockRect(0, Level, pLockedRect, pRect, Flags);
}
HRESULT Texture::UnlockRect(UINT Level) { return TextureData::UnlockRect(0, Level); }
// The rectangle is only checked; the whole texture is marked. If the copy was dropped, the next
// draw clears the mark without uploading.
HRESULT Texture::AddDirtyRect(const RECT* pDirtyRect) {
  if (pDirtyRect && !RectInside(*pDirtyRect, mWidth, mHeight)) return D3DERR_INVALIDCALL;
  MarkDirty();
  return D3D_OK;
}

CubeTexture::CubeTexture(Device* theDevice, UINT theEdge, DWORD theUsage, D3DFORMAT theFormat,
                         D3DPOOL thePool)
    : TextureData(theDevice, true, Shape::kCube, theEdge, theEdge, 1, theUsage, theFormat, thePool, false) {}
CubeTexture::~CubeTexture() = default;

HRESULT CubeTexture::QueryInterface(REFIID riid, void** ppvObject) {
  return Answer(
      static_cast<IDirect3DCubeTexture9*>(this), riid, ppvObject,
      {&IID_IUnknown, &IID_IDirect3DResource9, &IID_IDirect3DBaseTexture9, &IID_IDirect3DCubeTexture9});
}
HRESULT CubeTexture::GetDevice(IDirect3DDevice9** ppDevice) { return GiveDevice(mDevice, ppDevice); }
HRESULT CubeTexture::GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) {
  if (Level != 0 || !pDesc) return D3DERR_INVALIDCALL;
  *pDesc = {mFormat, D3DRTYPE_SURFACE, mUsage, mPool, D3DMULTISAMPLE_NONE, 0, mWidth, mHeight};
  return D3D_OK;
}
HRESULT CubeTexture::LockRect(D3DCUBEMAP_FACES FaceType, UINT Level, D3DLOCKED_RECT* pLockedRect,
                              const RECT* pRect, DWORD Flags) {
  // The last face is 5, so a value that passes serves directly as the face index.
  if (FaceType > D3DCUBEMAP_FACE_NEGATIVE_Z) return D3DERR_INVALIDCALL;
  return TextureData::LockRect(int(FaceType), Level, pLockedRect, pRect, Flags);
}
HRESULT CubeTexture::UnlockRect(D3DCUBEMAP_FACES FaceType, UINT Level) {
  if (FaceType > D3DCUBEMAP_FACE_NEGATIVE_Z) return D3DERR_INVALIDCALL;
  return TextureData::UnlockRect(int(FaceType), Level);
}
HRESULT CubeTexture::AddDirtyRect(D3DCUBEMAP_FACES FaceType, const RECT* pDirtyRect) {
  if (FaceType > D3DCUBEMAP_FACE_NEGATIVE_Z || (pDirtyRect && !RectInside(*pDirtyRect, mWidth, mHeight)))
    return D3DERR_INVALIDCALL;
  // One flag covers the cube, so all six faces are uploaded again.
  MarkDirty();
  return D3D_OK;
}

VolumeTexture::VolumeTexture(Device* theDevice, UINT theWidth, UINT theHeight, UINT theDepth, DWORD theUsage,
                             D3DFORMAT theFormat, D3DPOOL thePool)
    : TextureData(theDevice, true, Shape::kVolume, theWidth, theHeight, theDepth, theUsage, theFormat,
                  thePool, false) {}
VolumeTexture::~VolumeTexture() = default;

HRESULT VolumeTexture::QueryInterface(REFIID riid, void** ppvObject) {
  return Answer(
      static_cast<IDirect3DVolumeTexture9*>(this), riid, ppvObject,
      {&IID_IUnknown, &IID_IDirect3DResource9, &IID_IDirect3DBaseTexture9, &IID_IDirect3DVolumeTexture9});
}
HRESULT VolumeTexture::GetDevice(IDirect3DDevice9** ppDevice) { return GiveDevice(mDevice, ppDevice); }
HRESULT VolumeTexture::GetLevelDesc(UINT Level, D3DVOLUME_DESC* pDesc) {
  if (Level != 0 || !pDesc) return D3DERR_INVALIDCALL;
  *pDesc = {mFormat, D3DRTYPE_VOLUMETEXTURE, mUsage, mPool, mWidth, mHeight, mDepth};
  return D3D_OK;
}
HRESULT VolumeTexture::LockBox(UINT Level, D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags) {
  return TextureData::LockBox(Level, pLockedVolume, pBox, Flags);
}
HRESULT VolumeTexture::UnlockBox(UINT Level) { return TextureData::UnlockBox(Level); }
// The box is ignored and the whole volume marked.
HRESULT VolumeTexture::AddDirtyBox(const D3DBOX*) {
  MarkDirty();
  return D3D_OK;
}

// ---- Surfaces ----

Surface::Surface(Device* theDevice, std::unique_ptr<TextureData> theData)
    : mDevice(theDevice), mOwned(std::move(theData)), mData(mOwned.get()) {}

// A view of a texture's own texels: mOwned stays empty, so the texture must outlive the surface.
Surface::Surface(Device* theDevice, IDirect3DBaseTexture9* theContainer, TextureData* theData)
    : mDevice(theDevice), mData(theData), mContainer(theContainer) {}

// A depth surface has a renderbuffer and no TextureData, so methods must test IsDepth() before
// they touch mData.
Surface::Surface(Device* theDevice, bool theHoldsDevice, UINT theWidth, UINT theHeight, D3DFORMAT theFormat)
    : mDevice(theDevice),
      mHoldsDevice(theHoldsDevice),
      mSerial(NextSerial()),
      mDepthWidth(theWidth),
      mDepthHeight(theHeight),
      mDepthFormat(theFormat) {
  if (mHoldsDevice) mDevice->HoldInternal();
}

Surface::~Surface() {
  // Left to itself, mOwned would be destroyed after this body and so after DropInternal, while the
  // destructor of TextureData may still call the device.
  mOwned.reset();
  GLContext::Delete(GLContext::Kind::kRenderbuffer, mRenderbuffer);
  if (mHoldsDevice) mDevice->DropInternal();
}

// Allocates the renderbuffer: 16 bits for D16, 24 for any other format. Call it once per surface,
// since it does not look for an existing name. On failure the name is 0 again.
bool Surface::CreateDepthStorage() {
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenRenderbuffers(1, &mRenderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, mRenderbuffer);
  glRenderbufferStorage(GL_RENDERBUFFER,
                        mDepthFormat == D3DFMT_D16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, mDepthWidth,
                        mDepthHeight);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (glGetError() == GL_NO_ERROR) return true;
  glDeleteRenderbuffers(1, &mRenderbuffer);
  mRenderbuffer = 0;
  return false;
}

HRESULT Surface::QueryInterface(REFIID riid, void** ppvObject) {
  return Answer(static_cast<IDirect3DSurface9*>(this), riid, ppvObject,
                {&IID_IUnknown, &IID_IDirect3DResource9, &IID_IDirect3DSurface9});
}
HRESULT Surface::GetDevice(IDirect3DDevice9** ppDevice) { return GiveDevice(mDevice, ppDevice); }

// Only a surface made from a texture has a container. The container's own QueryInterface takes the
// reference for the caller.
HRESULT Surface::GetContainer(REFIID riid, void** ppContainer) {
  if (!ppContainer) return D3DERR_INVALIDCALL;
  *ppContainer = nullptr;
  if (!mContainer) return E_NOINTERFACE;
  return mContainer->QueryInterface(riid, ppContainer);
}

HRESULT Surface::GetDesc(D3DSURFACE_DESC* pDesc) {
  if (!pDesc) return D3DERR_INVALIDCALL;
  if (IsDepth())
    *pDesc = {mDepthFormat, D3DRTYPE_SURFACE, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, D3DMULTISAMPLE_NONE, 0,
              mDepthWidth,  mDepthHeight};
  else
    *pDesc = {mData->mFormat, D3DRTYPE_SURFACE, mData->mUsage, mData->mPool, D3DMULTISAMPLE_NONE, 0,
              mData->mWidth,  mData->mHeight};
  return D3D_OK;
}

// The lock state lives in the shared TextureData, so a level locked through its surface cannot be
// locked through the texture until it is unlocked.
HRESULT Surface::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) {
  if (IsDepth()) return D3DERR_INVALIDCALL;
  return mData->LockRect(0, 0, pLockedRect, pRect, Flags);
}

HRESULT Surface::UnlockRect() {
  if (IsDepth()) return D3DERR_INVALIDCALL;
  return mData->UnlockRect(0, 0);
}

// ---- Buffers ----

BufferData::BufferData(Device* theDevice, bool theIndices, UINT theLength, DWORD theUsage, D3DPOOL thePool)
    : mDevice(theDevice),
      mIndices(theIndices),
      mSerial(NextSerial()),
      mLength(theLength),
      mUsage(theUsage),
      mPool(thePool),
      mCpu(theLength, 0) {
  mDevice->HoldInternal();
}

// ForgetBuffer needs the device, so it comes before the hold is dropped.
BufferData::~BufferData() {
  mDevice->ForgetBuffer(mSerial);
  GLContext::Delete(GLContext::Kind::kBuffer, mBuffer);
  mDevice->DropInternal();
}

// Creates the GL buffer at full length from the CPU copy. The copy-write binding is used
// throughout because binding an index buffer to its usual target would change the bound vertex
// array.
bool BufferData::CreateStorage() {
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenBuffers(1, &mBuffer);
  glBindBuffer(GL_COPY_WRITE_BUFFER, mBuffer);
  glBufferData(GL_COPY_WRITE_BUFFER, mLength, mCpu.data(),
               (mUsage & D3DUSAGE_DYNAMIC) ? GL_STREAM_DRAW : GL_STATIC_DRAW);
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  if (glGetError() == GL_NO_ERROR) return true;
  glDeleteBuffers(1, &mBuffer);
  mBuffer = 0;
  return false;
}

// Gives a pointer into the CPU copy, which lives as long as the buffer, so nothing is read back
// from GL. The range and flags are kept for Unlock, and only one lock can be open at a time.
HRESULT BufferData::Lock(UINT theOffset, UINT theSize, void** outData, DWORD theFlags) {
  HRESULT aResult;
  if (Hooks::Fail("Lock", aResult)) return aResult;
  if (!outData) return D3DERR_INVALIDCALL;
  *outData = nullptr;
  // The unlock sends the data to GL, which only the context's thread may do.
  if (mLocked || !GLContext::OnContextThread()) return D3DERR_INVALIDCALL;
  // The offset is checked first so that the subtractions cannot wrap, which a sum of offset and
  // size could. With length 100 and offset 60, size 0 means the remaining 40 and size 41 is
  // refused.
  if (theOffset > mLength) return D3DERR_INVALIDCALL;
  const UINT aSize = theSize == 0 ? mLength - theOffset : theSize;
  if (aSize > mLength - theOffset) return D3DERR_INVALIDCALL;
  mLocked = true;
  mLockOffset = theOffset;
  mLockSize = aSize;
  mLockFlags = theFlags;
  *outData = mCpu.data() + theOffset;
  return D3D_OK;
}

// Sends the locked range to GL in the way the lock flags allow, except for dynamic vertex buffers,
// which wait for SyncStore.
HRESULT BufferData::Unlock() {
  HRESULT aResult;
  if (Hooks::Fail("Unlock", aResult)) return aResult;
  if (!mLocked || !GLContext::OnContextThread()) return D3DERR_INVALIDCALL;
  mLocked = false;
  if ((mLockFlags & D3DLOCK_READONLY) || mLockSize == 0) return D3D_OK;
  // However many locks come between draws, the data is then sent once. Index buffers do not take
  // this path, even dynamic ones.
  if (!mIndices && (mUsage & D3DUSAGE_DYNAMIC)) {
    mStoreStale = true;
    return D3D_OK;
  }
  glBindBuffer(GL_COPY_WRITE_BUFFER, mBuffer);
  if (mLockFlags & D3DLOCK_DISCARD) {
    // A fresh store: draws still reading the old one keep it.
    glBufferData(GL_COPY_WRITE_BUFFER, mLength, nullptr, GL_STREAM_DRAW);
    // Only the locked range is filled: the rest of the new store is undefined in GL, although the
    // CPU copy still has its old bytes.
    glBufferSubData(GL_COPY_WRITE_BUFFER, mLockOffset, mLockSize, mCpu.data() + mLockOffset);
  } else if (mLockFlags & D3DLOCK_NOOVERWRITE) {
    // The caller promises not to touch what pending draws read: no wait for them.
    void* aTarget =
        glMapBufferRange(GL_COPY_WRITE_BUFFER, mLockOffset, mLockSize,
                         GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    // The mapping discards the old contents of the range, so every byte of it must be written, as
    // this copy does. If mapping fails, the plain upload does the same job, though it may wait.
    if (aTarget) {
      std::memcpy(aTarget, mCpu.data() + mLockOffset, mLockSize);
      glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    } else {
      glBufferSubData(GL_COPY_WRITE_BUFFER, mLockOffset, mLockSize, mCpu.data() + mLockOffset);
    }
  } else {
    // GL keeps this in order with earlier draws, which still see the old bytes.
    glBufferSubData(GL_COPY_WRITE_BUFFER, mLockOffset, mLockSize, mCpu.data() + mLockOffset);
  }
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  return D3D_OK;
}

// Sends what Unlock put off for a dynamic vertex buffer. It has to run before a draw reads the
// buffer, and costs nothing when no write is pending.
void BufferData::SyncStore() {
  if (!mStoreStale) return;
  mStoreStale = false;
  // A fresh store: draws still reading the old one keep it.
  glBindBuffer(GL_COPY_WRITE_BUFFER, mBuffer);
  // The locked ranges were not added up, so the full CPU copy goes, which also leaves no part of
  // the new store undefined.
  glBufferData(GL_COPY_WRITE_BUFFER, mLength, mCpu.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

VertexBuffer::VertexBuffer(Device* theDevice, UINT theLength, DWORD theUsage, DWORD theFVF, D3DPOOL thePool)
    : BufferData(theDevice, false, theLength, theUsage, thePool), mFVF(theFVF) {}
VertexBuffer::~VertexBuffer() = default;
HRESULT VertexBuffer::QueryInterface(REFIID riid, void** ppvObject) {
  return Answer(static_cast<IDirect3DVertexBuffer9*>(this), riid, ppvObject,
                {&IID_IUnknown, &IID_IDirect3DResource9, &IID_IDirect3DVertexBuffer9});
}
HRESULT VertexBuffer::GetDevice(IDirect3DDevice9** ppDevice) { return GiveDevice(mDevice, ppDevice); }
HRESULT VertexBuffer::Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) {
  return BufferData::Lock(OffsetToLock, SizeToLock, ppbData, Flags);
}
HRESULT VertexBuffer::Unlock() { return BufferData::Unlock(); }
HRESULT VertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* pDesc) {
  if (!pDesc) return D3DERR_INVALIDCALL;
  *pDesc = {D3DFMT_UNKNOWN, D3DRTYPE_VERTEXBUFFER, mUsage, mPool, mLength, mFVF};
  return D3D_OK;
}

// Passing true marks the data as indices, which makes Unlock send each write at once.
IndexBuffer::IndexBuffer(Device* theDevice, UINT theLength, DWORD theUsage, D3DPOOL thePool)
    : BufferData(theDevice, true, theLength, theUsage, thePool) {}
IndexBuffer::~IndexBuffer() = default;
HRESULT IndexBuffer::QueryInterface(REFIID riid, void** ppvObject) {
  return Answer(static_cast<IDirect3DIndexBuffer9*>(this), riid, ppvObject,
                {&IID_IUnknown, &IID_IDirect3DResource9, &IID_IDirect3DIndexBuffer9});
}
HRESULT IndexBuffer::GetDevice(IDirect3DDevice9** ppDevice) { return GiveDevice(mDevice, ppDevice); }
HRESULT IndexBuffer::Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) {
  return BufferData::Lock(OffsetToLock, SizeToLock, ppbData, Flags);
}
HRESULT IndexBuffer::Unlock() { return BufferData::Unlock(); }
HRESULT IndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* pDesc) {
  if (!pDesc) return D3DERR_INVALIDCALL;
  *pDesc = {D3DFMT_INDEX16, D3DRTYPE_INDEXBUFFER, mUsage, mPool, mLength};
  return D3D_OK;
}

}  // namespace Veltrix
