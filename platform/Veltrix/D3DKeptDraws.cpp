// Kept draws: a render target's draws wait until its picture is needed, then only the rectangles where
// they differ from its last frame's are drawn. A frame is compared draw by draw: the same state, textures
// and vertices paint the same pixels, so a draw that did not change needs no drawing where no changed draw
// reaches. Where a clear or an opaque quad painted the pixels first, the frame alone decides them; where a
// draw blends over what the target held before, it is drawn again with every frame. A target written any
// other way (a lock, a copy into it, a draw that cannot be kept) is drawn whole the next time.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "Veltrix/D3DObjects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Veltrix {
namespace {

// A frame larger than this is drawn as soon as it gets there.
constexpr size_t kMostKeptBytes = size_t(64) << 20;
constexpr size_t kMostKeptItems = 200000;
// Changed rectangles are merged into at most this many: each is one pass over the frame's draws.
constexpr size_t kMostChangedRects = 24;
// Versions of partly redrawn targets remembered for the draws that sample them.
constexpr size_t kChangeLogLength = 8;

constexpr int kTransformIndex[11] = {256, 2, 3, 16, 17, 18, 19, 20, 21, 22, 23};

TextureData* DataOf(IDirect3DBaseTexture9* theTexture) { return dynamic_cast<TextureData*>(theTexture); }

}  // namespace

// ---- Texture side ----

void TextureData::BeforeRead() {
  // Kept frames live on the context's thread only.
  if (GLContext::OnContextThread() && mRecord && !mRecord->mPending.Empty())
    mDevice->BeforeTextureRead(*this);
}

void TextureData::BeforeWrite() {
  if (mDevice && GLContext::OnContextThread()) {
    mDevice->BeforeTextureWrite(*this);
    return;
  }
  mVersion.fetch_add(1, std::memory_order_acq_rel);
}

bool TextureData::ChangedBetween(uint64_t theFrom, uint64_t theTo, std::vector<PixelRect>& outRects) const {
  if (theTo <= theFrom) return theTo == theFrom;
  for (uint64_t aVersion = theFrom + 1; aVersion <= theTo; ++aVersion) {
    const auto anIt = std::find_if(mChangeLog.begin(), mChangeLog.end(),
                                   [aVersion](const auto& theEntry) { return theEntry.first == aVersion; });
    if (anIt == mChangeLog.end()) return false;
    outRects.insert(outRects.end(), anIt->second.begin(), anIt->second.end());
  }
  return true;
}

void TextureData::NoteDrawn(const std::vector<PixelRect>& theRects) {
  const uint64_t aVersion = mVersion.fetch_add(1, std::memory_order_acq_rel) + 1;
  if (theRects.empty()) return;
  if (mChangeLog.size() >= kChangeLogLength) mChangeLog.erase(mChangeLog.begin());
  mChangeLog.emplace_back(aVersion, theRects);
}

// ---- Device side ----

void Device::BeforeTextureRead(TextureData& theTexture) { DrawKept(theTexture); }

void Device::BeforeTextureWrite(TextureData& theTexture) {
  DrawKeptSampling(theTexture);
  if (theTexture.mRecord) {
    DrawKept(theTexture);
    theTexture.mRecord->mLastValid = false;
  }
  theTexture.mVersion.fetch_add(1, std::memory_order_acq_rel);
}

bool Device::CanKeep(bool theClear) const {
  if (!mKeepDraws || !mTarget || !mTarget->IsRenderTarget()) return false;
  const TextureData& aTarget = *mTarget->mData;
  if (theClear) return true;
  // Depth is shared between targets and kept draws run out of order with other targets' draws.
  const bool aDepthFits = mDepth && mDepth->mRenderbuffer && mDepth->Width() >= aTarget.mWidth &&
                          mDepth->Height() >= aTarget.mHeight;
  if (mRenderStates[D3DRS_ZENABLE] && aDepthFits) return false;
  for (int i = 0; i < D3D_MAX_STAGES; ++i) {
    if (!mPixelShader && mStageStates[i][D3DTSS_COLOROP] == D3DTOP_DISABLE) break;
    if (DataOf(mTextures[i]) == &aTarget) return false;  // a target sampling itself
  }
  return true;
}

void Device::DrawNowInto() {
  for (int i = 0; i < D3D_MAX_STAGES; ++i) {
    if (!mPixelShader && mStageStates[i][D3DTSS_COLOROP] == D3DTOP_DISABLE) break;
    if (TextureData* aData = DataOf(mTextures[i])) DrawKept(*aData);
  }
  if (mTarget) BeforeTextureWrite(*mTarget->mData);
}

HRESULT Device::DrawOrKeep(const VertexLayout& theLayout, D3DPRIMITIVETYPE theType, UINT thePrimitiveCount,
                           const void* theVertices, UINT theStride) {
  const uint64_t aBytes = PrimitiveVertexCount(theType, thePrimitiveCount) * theStride;
  if (aBytes > 0x40000000u) return D3DERR_INVALIDCALL;
  if (CanKeep(false)) return KeepDraw(theLayout, theType, thePrimitiveCount, theVertices, theStride);
  DrawNowInto();
  const HRESULT aResult = DrawFromRing(theLayout, theType, thePrimitiveCount, theVertices, theStride);
  if (SUCCEEDED(aResult)) Hooks::CountDraw();
  return aResult;
}

uint32_t Device::KeepState(KeptFrame& theFrame) {
  FillStateBlock(mScratchState);
  if (!theFrame.mStates.empty() &&
      std::memcmp(&theFrame.mStates.back(), &mScratchState, sizeof(StateBlock)) == 0)
    return uint32_t(theFrame.mStates.size() - 1);
  theFrame.mStates.push_back(mScratchState);
  std::array<IDirect3DBaseTexture9*, D3D_MAX_STAGES> aTextures = mTextures;
  for (IDirect3DBaseTexture9* aTexture : aTextures)
    if (aTexture) aTexture->AddRef();
  theFrame.mTextures.push_back(aTextures);
  if (mPixelShader) mPixelShader->AddRef();
  theFrame.mShaders.push_back(mPixelShader);
  return uint32_t(theFrame.mStates.size() - 1);
}

HRESULT Device::KeepDraw(const VertexLayout& theLayout, D3DPRIMITIVETYPE theType, UINT thePrimitiveCount,
                         const void* theVertices, UINT theStride) {
  TextureData& aTarget = *mTarget->mData;
  // What this draw samples is drawn and uploaded now: the draw must see the texels of this moment.
  for (int i = 0; i < D3D_MAX_STAGES; ++i) {
    if (!mPixelShader && mStageStates[i][D3DTSS_COLOROP] == D3DTOP_DISABLE) break;
    if (TextureData* aData = DataOf(mTextures[i])) {
      DrawKept(*aData);
      aData->TextureForDraw();
    }
  }
  // Draws kept elsewhere that sample this target must see it as it was.
  DrawKeptSampling(aTarget);
  if (!SelectProgram(theLayout)) return D3DERR_DRIVERINTERNALERROR;

  KeptFrame& aFrame = FrameOf(*mTarget);
  KeptItem anItem;
  anItem.mState = KeepState(aFrame);
  anItem.mType = theType;
  anItem.mPrimitives = thePrimitiveCount;
  anItem.mStride = theStride;
  anItem.mVertexCount = uint32_t(PrimitiveVertexCount(theType, thePrimitiveCount));
  // At a multiple of the stride: the frame's store is drawn from as one buffer, by first vertex.
  aFrame.mVertices.resize((aFrame.mVertices.size() + theStride - 1) / theStride * theStride);
  anItem.mOffset = aFrame.mVertices.size();
  const auto* aBytes = static_cast<const uint8_t*>(theVertices);
  aFrame.mVertices.insert(aFrame.mVertices.end(), aBytes, aBytes + size_t(anItem.mVertexCount) * theStride);
  const StateBlock& aState = aFrame.mStates[anItem.mState];
  anItem.mBounds = ItemBounds(anItem, aState, aBytes, aTarget.mWidth, aTarget.mHeight);
  anItem.mReach = ItemReach(anItem, aState, aBytes, aTarget.mWidth, aTarget.mHeight);
  const BlendInputs aBlend = CurrentBlendInputs();
  HoldToVisibleTexels(anItem, aState, aBytes, aBlend);
  aFrame.NoteReach(anItem, [&](PixelRect& outCover) {
    // The blend first: the vertices are read only when it could leave the source alone.
    const bool isOpaqueOver =
        BlendLeavesSourceAlone(aBlend) &&
        DiffuseAllOpaque(theVertices, anItem.mVertexCount, theStride, theLayout.mDiffuse);
    return ItemCover(anItem, aState, aBytes, isOpaqueOver, aTarget.mWidth, aTarget.mHeight, outCover);
  });
  aFrame.mItems.push_back(anItem);
  Hooks::CountDraw();
  if (aFrame.mVertices.size() > kMostKeptBytes || aFrame.mItems.size() > kMostKeptItems) DrawKept(aTarget);
  return D3D_OK;
}

void Device::HoldToVisibleTexels(KeptItem& theItem, const StateBlock& theState, const uint8_t* theVertices,
                                 const BlendInputs& theBlend) {
  const TextureData* aTexture = DataOf(mTextures[0]);
  if (!aTexture || !aTexture->mVisibleKnown || !BlendIgnoresClearTexels(theBlend)) return;
  PixelRect aTexels = aTexture->mVisibleTexels;
  const int32_t aWidth = int32_t(aTexture->mWidth), aHeight = int32_t(aTexture->mHeight);
  if (aTexels.Contains(PixelRect{0, 0, aWidth, aHeight})) return;
  // Sampling at an edge reads the opposite one unless the coordinates are clamped.
  const auto& aSampler = theState.mSamplerStates[0];
  if (!aTexels.Empty() && aSampler[D3DSAMP_ADDRESSU] != D3DTADDRESS_CLAMP &&
      (aTexels.mLeft <= 0 || aTexels.mRight >= aWidth))
    aTexels.mLeft = 0, aTexels.mRight = aWidth;
  if (!aTexels.Empty() && aSampler[D3DSAMP_ADDRESSV] != D3DTADDRESS_CLAMP &&
      (aTexels.mTop <= 0 || aTexels.mBottom >= aHeight))
    aTexels.mTop = 0, aTexels.mBottom = aHeight;
  PixelRect aShown;
  if (!aTexels.Empty() && !MapTexelsThroughQuad(theItem, theState, theVertices, aTexture->mWidth,
                                                aTexture->mHeight, aTexels, aShown))
    return;
  theItem.mBounds = theItem.mBounds.Intersect(aShown);
  theItem.mReach = theItem.mReach.Intersect(aShown);
  theItem.mHeldToBounds = true;
}

HRESULT Device::KeepClear(DWORD theFlags, D3DCOLOR theColor, float theZ) {
  TextureData& aTarget = *mTarget->mData;
  DrawKeptSampling(aTarget);
  KeptFrame& aFrame = FrameOf(*mTarget);
  KeptItem anItem;
  anItem.mKind = KeptItem::Kind::kClear;
  anItem.mState = KeepState(aFrame);
  anItem.mFlags = theFlags;
  anItem.mColor = theColor;
  anItem.mZ = theZ;
  AddKeptItem(aTarget, aFrame, anItem);
  return D3D_OK;
}

HRESULT Device::KeepCopy(Surface& theSource, const RECT& theFrom, Surface& theDest, const RECT& theTo,
                         D3DTEXTUREFILTERTYPE theFilter) {
  TextureData& aSource = *theSource.mData;
  TextureData& aTarget = *theDest.mData;
  DrawKept(aSource);
  if ((!aSource.Framebuffer() && !aSource.TextureForDraw()) || !aTarget.Framebuffer())
    return D3DERR_INVALIDCALL;
  DrawKeptSampling(aTarget);
  KeptFrame& aFrame = FrameOf(theDest);
  KeptItem anItem;
  anItem.mKind = KeptItem::Kind::kCopy;
  anItem.mState = KeepState(aFrame);
  anItem.mSource = uint32_t(aFrame.mSources.size());
  theSource.AddRef();
  aFrame.mSources.push_back(&theSource);
  anItem.mSourceSerial = aSource.mSerial;
  anItem.mSourceVersion = aSource.mVersion.load(std::memory_order_acquire);
  anItem.mFrom = theFrom;
  anItem.mTo = theTo;
  anItem.mFilter = theFilter;
  AddKeptItem(aTarget, aFrame, anItem);
  return D3D_OK;
}

void Device::AddKeptItem(TextureData& theTarget, KeptFrame& theFrame, KeptItem& theItem) {
  const StateBlock& aState = theFrame.mStates[theItem.mState];
  theItem.mBounds = theItem.mReach =
      ItemBounds(theItem, aState, nullptr, theTarget.mWidth, theTarget.mHeight);
  theFrame.NoteReach(theItem, [&](PixelRect& outCover) {
    return ItemCover(theItem, aState, nullptr, false, theTarget.mWidth, theTarget.mHeight, outCover);
  });
  theFrame.mItems.push_back(theItem);
  if (theFrame.mItems.size() > kMostKeptItems) DrawKept(theTarget);
}

KeptFrame& Device::FrameOf(Surface& theTarget) {
  TextureData& aData = *theTarget.mData;
  if (!aData.mRecord) aData.mRecord = std::make_unique<TargetRecord>();
  TargetRecord& aRecord = *aData.mRecord;
  if (aRecord.mPending.Empty() && !aRecord.mSurface) {
    mKeptTargets.push_back(&aData);
    theTarget.AddRef();
    aRecord.mSurface = &theTarget;
  }
  return aRecord.mPending;
}

void Device::FillStateBlock(StateBlock& outBlock) const {
  for (int i = 0; i < D3D_MAX_STAGES; ++i) {
    const TextureData* aData = DataOf(mTextures[i]);
    outBlock.mTextureSerial[i] = aData ? aData->mSerial : 0;
    outBlock.mTextureVersion[i] = aData ? aData->mVersion.load(std::memory_order_acquire) : 0;
  }
  outBlock.mPixelShader = mPixelShader ? mPixelShader->mSerial : 0;
  outBlock.mRenderStates = mRenderStates;
  outBlock.mStageStates = mStageStates;
  outBlock.mSamplerStates = mSamplerStates;
  for (size_t i = 0; i < 11; ++i) outBlock.mTransforms[i] = mTransforms[kTransformIndex[i]];
  outBlock.mViewport = mViewport;
  outBlock.mScissor = mScissor;
  outBlock.mFVF = mFVF;
  for (size_t i = 0; i < outBlock.mPixelConstants.size(); ++i)
    outBlock.mPixelConstants[i] = mPixelConstants[i];
  outBlock.mLights = mLights;
  for (size_t i = 0; i < 8; ++i) outBlock.mLightEnabled[i] = mLightEnabled[i] ? 1 : 0;
  outBlock.mMaterial = mMaterial;
}

void Device::ApplyStateBlock(const StateBlock& theBlock,
                             const std::array<IDirect3DBaseTexture9*, D3D_MAX_STAGES>& theTextures,
                             IDirect3DPixelShader9* theShader) {
  for (int i = 0; i < D3D_MAX_STAGES; ++i) Rebind(mTextures[i], theTextures[i]);
  Rebind(mPixelShader, static_cast<PixelShader*>(theShader));
  // GL's fixed state is set again only when what it comes from changed.
  if (mRenderStates != theBlock.mRenderStates || mSamplerStates != theBlock.mSamplerStates ||
      std::memcmp(&mViewport, &theBlock.mViewport, sizeof mViewport) != 0 ||
      std::memcmp(&mScissor, &theBlock.mScissor, sizeof mScissor) != 0)
    mFixedStateDirty = true;
  mRenderStates = theBlock.mRenderStates;
  mStageStates = theBlock.mStageStates;
  mSamplerStates = theBlock.mSamplerStates;
  for (size_t i = 0; i < 11; ++i) mTransforms[kTransformIndex[i]] = theBlock.mTransforms[i];
  mViewport = theBlock.mViewport;
  mScissor = theBlock.mScissor;
  mFVF = theBlock.mFVF;
  for (size_t i = 0; i < theBlock.mPixelConstants.size(); ++i)
    mPixelConstants[i] = theBlock.mPixelConstants[i];
  mLights = theBlock.mLights;
  for (size_t i = 0; i < 8; ++i) mLightEnabled[i] = theBlock.mLightEnabled[i] != 0;
  mMaterial = theBlock.mMaterial;
}

std::vector<PixelRect> Device::ChangedRects(const TargetRecord& theRecord, const KeptFrame& theFrame,
                                            UINT theWidth, UINT theHeight) const {
  const KeptFrame& aLast = theRecord.mLast;
  std::vector<PixelRect> aRects;
  // The last pair of states compared, and their answer: most neighbouring draws share their states.
  uint32_t aMemoLast = UINT32_MAX, aMemoNew = UINT32_MAX;
  bool aMemoSame = false;
  constexpr size_t kAfterVersions = offsetof(StateBlock, mTextureSerial);
  const auto SameItem = [&](const KeptItem& a, const KeptItem& b) {
    if (a.mKind != b.mKind) return false;
    // A clear reads only the viewport of the state, a copy none of it.
    if (a.mKind == KeptItem::Kind::kClear) {
      const D3DVIEWPORT9& v = aLast.mStates[a.mState].mViewport;
      const D3DVIEWPORT9& w = theFrame.mStates[b.mState].mViewport;
      if (std::memcmp(&v, &w, sizeof v) != 0) return false;
    } else if (a.mKind == KeptItem::Kind::kDraw && (a.mState != aMemoLast || b.mState != aMemoNew)) {
      aMemoLast = a.mState;
      aMemoNew = b.mState;
      const auto* aLastBytes = reinterpret_cast<const uint8_t*>(&aLast.mStates[a.mState]);
      const auto* aNewBytes = reinterpret_cast<const uint8_t*>(&theFrame.mStates[b.mState]);
      aMemoSame = std::memcmp(aLastBytes + kAfterVersions, aNewBytes + kAfterVersions,
                              sizeof(StateBlock) - kAfterVersions) == 0;
    }
    if (a.mKind == KeptItem::Kind::kDraw && !aMemoSame) return false;
    if (a.mKind == KeptItem::Kind::kCopy) {
      if (a.mSourceSerial != b.mSourceSerial || a.mFilter != b.mFilter ||
          std::memcmp(&a.mFrom, &b.mFrom, sizeof a.mFrom) != 0 ||
          std::memcmp(&a.mTo, &b.mTo, sizeof a.mTo) != 0)
        return false;
      if (a.mSourceVersion == b.mSourceVersion) return true;
      // A source partly redrawn since: the copy changed where those pixels land.
      const auto* aSource = static_cast<const Surface*>(theFrame.mSources[b.mSource]);
      std::vector<PixelRect> aTexels;
      if (!aSource->mData->ChangedBetween(a.mSourceVersion, b.mSourceVersion, aTexels)) return false;
      const double aScaleX = double(b.mTo.right - b.mTo.left) / double(b.mFrom.right - b.mFrom.left);
      const double aScaleY = double(b.mTo.bottom - b.mTo.top) / double(b.mFrom.bottom - b.mFrom.top);
      const bool isOneToOne = aScaleX == 1.0 && aScaleY == 1.0;
      for (const PixelRect& t : aTexels) {
        if (isOneToOne) {
          // Unscaled, each target pixel samples one source pixel's centre: no margin is needed, so the
          // source's changed cells stay cells here and the target redraws no more than the source did.
          const int32_t aDx = int32_t(b.mTo.left - b.mFrom.left), aDy = int32_t(b.mTo.top - b.mFrom.top);
          aRects.push_back(
              PixelRect{t.mLeft + aDx, t.mTop + aDy, t.mRight + aDx, t.mBottom + aDy}.Intersect(b.mBounds));
          continue;
        }
        // One source pixel more on each side for filtering, two target pixels for rounding.
        const PixelRect aPixels{int32_t(std::floor(b.mTo.left + (t.mLeft - 1 - b.mFrom.left) * aScaleX)) - 2,
                                int32_t(std::floor(b.mTo.top + (t.mTop - 1 - b.mFrom.top) * aScaleY)) - 2,
                                int32_t(std::ceil(b.mTo.left + (t.mRight + 1 - b.mFrom.left) * aScaleX)) + 2,
                                int32_t(std::ceil(b.mTo.top + (t.mBottom + 1 - b.mFrom.top) * aScaleY)) + 2};
        aRects.push_back(aPixels.Intersect(b.mBounds));
      }
      return true;
    }
    if (a.mKind == KeptItem::Kind::kClear)
      return a.mFlags == b.mFlags && a.mColor == b.mColor && std::memcmp(&a.mZ, &b.mZ, sizeof a.mZ) == 0;
    if (a.mType != b.mType || a.mPrimitives != b.mPrimitives || a.mStride != b.mStride ||
        std::memcmp(aLast.mVertices.data() + a.mOffset, theFrame.mVertices.data() + b.mOffset,
                    size_t(b.mVertexCount) * b.mStride) != 0) {
      return false;
    }
    const StateBlock& aLastState = aLast.mStates[a.mState];
    const StateBlock& aNewState = theFrame.mStates[b.mState];
    for (int i = 0; i < D3D_MAX_STAGES; ++i) {
      if (aLastState.mTextureVersion[i] == aNewState.mTextureVersion[i]) continue;
      // A texture partly redrawn since: the draw changed only where it puts those texels.
      const TextureData* aData = DataOf(theFrame.mTextures[b.mState][size_t(i)]);
      std::vector<PixelRect> aTexels;
      if (i != 0 || b.mKind != KeptItem::Kind::kDraw || !aData ||
          !aData->ChangedBetween(aLastState.mTextureVersion[i], aNewState.mTextureVersion[i], aTexels))
        return false;
      const uint8_t* aVertices = theFrame.mVertices.data() + b.mOffset;
      for (const PixelRect& aTexelRect : aTexels) {
        PixelRect aPixels;
        if (!MapTexelsThroughQuad(b, aNewState, aVertices, aData->mWidth, aData->mHeight, aTexelRect,
                                  aPixels))
          return false;
        aRects.push_back(aPixels);
      }
    }
    return true;
  };
  const size_t aLastCount = aLast.mItems.size(), aNewCount = theFrame.mItems.size();
  size_t aPrefix = 0;
  while (aPrefix < aLastCount && aPrefix < aNewCount &&
         SameItem(aLast.mItems[aPrefix], theFrame.mItems[aPrefix]))
    ++aPrefix;
  size_t aSuffix = 0;
  while (aSuffix < aLastCount - aPrefix && aSuffix < aNewCount - aPrefix &&
         SameItem(aLast.mItems[aLastCount - 1 - aSuffix], theFrame.mItems[aNewCount - 1 - aSuffix]))
    ++aSuffix;
  const size_t aLastMiddle = aLastCount - aPrefix - aSuffix, aNewMiddle = aNewCount - aPrefix - aSuffix;
  for (size_t i = 0; i < std::max(aLastMiddle, aNewMiddle); ++i) {
    // Draws in the same place of equally long middles pair up; unpaired ones changed where they reach.
    const bool isPaired = aLastMiddle == aNewMiddle;
    if (isPaired && SameItem(aLast.mItems[aPrefix + i], theFrame.mItems[aPrefix + i])) continue;
    if (isPaired) {
      // A batch drawn with the same state changed only where its changed triangles were and are.
      const KeptItem& a = aLast.mItems[aPrefix + i];
      const KeptItem& b = theFrame.mItems[aPrefix + i];
      if (a.mKind == KeptItem::Kind::kDraw && b.mKind == KeptItem::Kind::kDraw &&
          std::memcmp(&aLast.mStates[a.mState], &theFrame.mStates[b.mState], sizeof(StateBlock)) == 0 &&
          ChangedTriangles(a, aLast.mVertices.data() + a.mOffset, b, theFrame.mVertices.data() + b.mOffset,
                           theFrame.mStates[b.mState], theWidth, theHeight, aRects))
        continue;
    }
    if (i < aLastMiddle) aRects.push_back(aLast.mItems[aPrefix + i].mBounds);
    if (i < aNewMiddle) aRects.push_back(theFrame.mItems[aPrefix + i].mBounds);
  }
  return aRects;
}

void Device::DrawKept(TextureData& theTarget) {
  if (!theTarget.mRecord || theTarget.mRecord->mPending.Empty()) return;
  TargetRecord& aRecord = *theTarget.mRecord;
  KeptFrame& aFrame = aRecord.mPending;
  mKeptTargets.erase(std::remove(mKeptTargets.begin(), mKeptTargets.end(), &theTarget), mKeptTargets.end());
  auto* aSurface = static_cast<Surface*>(aRecord.mSurface);
  aRecord.mSurface = nullptr;

  const bool isPartial = aRecord.mLastValid;
  std::vector<PixelRect> aChanged;
  if (isPartial) {
    std::vector<PixelRect> aRects = ChangedRects(aRecord, aFrame, theTarget.mWidth, theTarget.mHeight);
    aRects.insert(aRects.end(), aFrame.mUndecided.begin(), aFrame.mUndecided.end());
    aChanged = MergeDamage(aRects, theTarget.mWidth, theTarget.mHeight, kMostChangedRects);
  } else
    aChanged.push_back({0, 0, int32_t(theTarget.mWidth), int32_t(theTarget.mHeight)});

  if (!aChanged.empty()) {
    // The application's state is put back after the frame's draws.
    auto aSaved = std::make_unique<StateBlock>();
    FillStateBlock(*aSaved);
    std::array<IDirect3DBaseTexture9*, D3D_MAX_STAGES> aSavedTextures = mTextures;
    for (IDirect3DBaseTexture9* aTexture : aSavedTextures)
      if (aTexture) aTexture->AddRef();
    PixelShader* aSavedShader = mPixelShader;
    if (aSavedShader) aSavedShader->AddRef();
    Surface* aSavedTarget = mTarget;
    Surface* aSavedDepth = mDepth;
    if (aSavedTarget) aSavedTarget->AddRef();
    if (aSavedDepth) aSavedDepth->AddRef();
    Rebind(mTarget, aSurface);
    Rebind(mDepth, static_cast<Surface*>(nullptr));

    if (!aFrame.mVertices.empty()) {
      if (!mKeptBuffer) glGenBuffers(1, &mKeptBuffer);
      glBindBuffer(GL_ARRAY_BUFFER, mKeptBuffer);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(aFrame.mVertices.size()), aFrame.mVertices.data(),
                   GL_STREAM_DRAW);
    }
    for (const PixelRect& aRect : aChanged) {
      mClipToChange = isPartial;
      mChangeClip = aRect;
      mFixedStateDirty = true;
      uint32_t anApplied = UINT32_MAX;
      // What comes before the last item painting the whole rectangle whatever was there is hidden by it.
      size_t aFirst = aFrame.mItems.size();
      while (aFirst > 0 && !aFrame.mItems[aFirst - 1].mCover.Contains(aRect)) --aFirst;
      aFirst = aFirst > 0 ? aFirst - 1 : 0;
      for (size_t anIndex = aFirst; anIndex < aFrame.mItems.size(); ++anIndex) {
        const KeptItem& anItem = aFrame.mItems[anIndex];
        if (anItem.mBounds.Empty() || (isPartial && !anItem.mBounds.Intersects(aRect))) continue;
        if (anItem.mState != anApplied) {
          anApplied = anItem.mState;
          ApplyStateBlock(aFrame.mStates[anItem.mState], aFrame.mTextures[anItem.mState],
                          aFrame.mShaders[anItem.mState]);
        }
        // A sprite's clear margins are not drawn: a blend leaves the target alone there.
        const bool isHeld = anItem.mHeldToBounds && !anItem.mBounds.Contains(aRect);
        const PixelRect aClip = isHeld ? aRect.Intersect(anItem.mBounds) : aRect;
        if (mClipToChange != (isPartial || isHeld) || mChangeClip != aClip) {
          mClipToChange = isPartial || isHeld;
          mChangeClip = aClip;
          mFixedStateDirty = true;
        }
        if (anItem.mKind == KeptItem::Kind::kClear) {
          ClearNow(anItem.mFlags, anItem.mColor, anItem.mZ);
        } else if (anItem.mKind == KeptItem::Kind::kCopy) {
          CopyNow(*static_cast<Surface*>(aFrame.mSources[anItem.mSource])->mData, anItem.mFrom, theTarget,
                  anItem.mTo, anItem.mFilter);
        } else {
          DrawFromBuffer(VertexLayout::Of(mFVF), anItem.mType, anItem.mPrimitives,
                         aFrame.mVertices.data() + anItem.mOffset, anItem.mStride, mKeptBuffer, mKeptSerial,
                         UINT(anItem.mOffset / anItem.mStride));
        }
      }
    }
    mClipToChange = false;
    mFixedStateDirty = true;  // the last clip is still GL's scissor

    ApplyStateBlock(*aSaved, aSavedTextures, aSavedShader);
    Rebind(mTarget, aSavedTarget);
    Rebind(mDepth, aSavedDepth);
    for (IDirect3DBaseTexture9* aTexture : aSavedTextures)
      if (aTexture) aTexture->Release();
    if (aSavedShader) aSavedShader->Release();
    if (aSavedTarget) aSavedTarget->Release();
    if (aSavedDepth) aSavedDepth->Release();
    theTarget.NoteDrawn(isPartial ? aChanged : std::vector<PixelRect>{});
  }

  aFrame.ReleaseReferences();
  std::swap(aRecord.mLast, aFrame);
  aFrame.Clear();
  aRecord.mLastValid = true;
  if (aSurface) aSurface->Release();
}

void Device::DrawKeptSampling(const TextureData& theTexture) {
  for (size_t i = 0; i < mKeptTargets.size();) {
    TextureData* aTarget = mKeptTargets[i];
    bool isSampling = false;
    if (aTarget != &theTexture)
      for (const StateBlock& aState : aTarget->mRecord->mPending.mStates)
        for (uint64_t aSerial : aState.mTextureSerial)
          isSampling = isSampling || aSerial == theTexture.mSerial;
    if (isSampling) {
      DrawKept(*aTarget);  // leaves the list
      i = 0;
    } else {
      ++i;
    }
  }
}

void Device::DrawAllKept() {
  while (!mKeptTargets.empty()) DrawKept(*mKeptTargets.front());
}

void Device::DiscardKept() {
  for (TextureData* aTarget : mKeptTargets) {
    TargetRecord& aRecord = *aTarget->mRecord;
    aRecord.mPending.Clear();
    aRecord.mLastValid = false;
    if (aRecord.mSurface) aRecord.mSurface->Release();
    aRecord.mSurface = nullptr;
  }
  mKeptTargets.clear();
}

}  // namespace Veltrix
