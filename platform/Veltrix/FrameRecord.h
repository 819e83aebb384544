// Draws into a render target are kept, not drawn at once, until something reads the target (a draw that
// samples it, a present, a read-back). Then they are compared with the target's last frame and drawn only
// over the rectangles where the two differ: an animated menu redraws its flames, not its background.
#pragma once

#include "Veltrix/Direct3D9.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veltrix {

class TextureData;

// Every device state a kept draw reads, as plain words so that two are compared with memcmp: the texture
// versions come first, so that a comparison can leave them out.
struct StateBlock {
  std::array<uint64_t, D3D_MAX_STAGES> mTextureVersion;
  std::array<uint64_t, D3D_MAX_STAGES> mTextureSerial;  // 0: no texture
  uint64_t mPixelShader;                                // its serial, or 0
  std::array<DWORD, D3DRS_COUNT> mRenderStates;
  std::array<std::array<DWORD, D3DTSS_COUNT>, D3D_MAX_STAGES> mStageStates;
  std::array<std::array<DWORD, D3DSAMP_COUNT>, D3D_MAX_STAGES> mSamplerStates;
  std::array<D3DMATRIX, 11> mTransforms;  // world, view, projection, the eight texture matrices
  D3DVIEWPORT9 mViewport;
  RECT mScissor;
  DWORD mFVF;
  std::array<std::array<float, 4>, 32> mPixelConstants;
  std::array<D3DLIGHT9, 8> mLights;
  std::array<DWORD, 8> mLightEnabled;
  D3DMATERIAL9 mMaterial;
};

// An integer rectangle of target pixels, right and bottom exclusive.
struct PixelRect {
  int32_t mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;
  bool Empty() const { return mLeft >= mRight || mTop >= mBottom; }
  bool Contains(const PixelRect& theOther) const {
    return theOther.Empty() || (mLeft <= theOther.mLeft && mTop <= theOther.mTop &&
                                theOther.mRight <= mRight && theOther.mBottom <= mBottom);
  }
  bool Intersects(const PixelRect& theOther) const {
    return mLeft < theOther.mRight && theOther.mLeft < mRight && mTop < theOther.mBottom &&
           theOther.mTop < mBottom;
  }
  PixelRect Intersect(const PixelRect& theOther) const;
  // The smallest rectangle holding both; an empty one adds nothing.
  PixelRect Box(const PixelRect& theOther) const;
  bool operator==(const PixelRect&) const = default;
};

// One kept draw, clear or copy from another surface.
struct KeptItem {
  enum class Kind : uint8_t { kDraw, kClear, kCopy } mKind = Kind::kDraw;
  uint32_t mState = 0;         // index of its StateBlock in the frame
  PixelRect mBounds;           // the pixels it may touch, with a margin
  PixelRect mReach;            // the pixels it may touch, as tight as rounding allows
  PixelRect mCover;            // the pixels it paints whatever the target held there (none when empty)
  bool mHeldToBounds = false;  // drawn under a clip to mBounds: its shape reaches further than it shows
  // Draws: vertices in the frame's store at mOffset.
  D3DPRIMITIVETYPE mType = D3DPT_TRIANGLELIST;
  UINT mPrimitives = 0, mStride = 0;
  uint32_t mVertexCount = 0;
  size_t mOffset = 0;
  // Clears.
  DWORD mFlags = 0;
  D3DCOLOR mColor = 0;
  float mZ = 0.0f;
  // Copies: the source (an index into the frame's sources), its version and the two rectangles.
  uint32_t mSource = 0;
  uint64_t mSourceSerial = 0, mSourceVersion = 0;
  RECT mFrom{}, mTo{};
  D3DTEXTUREFILTERTYPE mFilter = D3DTEXF_NONE;
  bool Clear() const { return mKind == Kind::kClear; }
};

// The draws kept for one target since it was last drawn.
struct KeptFrame {
  std::vector<StateBlock> mStates;
  // Per state block, the textures and pixel shader it binds, each holding a reference until drawn.
  std::vector<std::array<IDirect3DBaseTexture9*, D3D_MAX_STAGES>> mTextures;
  std::vector<IDirect3DPixelShader9*> mShaders;
  std::vector<IDirect3DSurface9*> mSources;  // of copies, each holding a reference until drawn
  std::vector<KeptItem> mItems;
  std::vector<uint8_t> mVertices;
  // The pixels painted whatever was there (by a clear, an opaque quad) before any other item reached them:
  // there the frame alone decides the picture. Elsewhere an item draws over what the target held, which a
  // partial redraw cannot know it repeats: those pixels are redrawn with every frame.
  std::vector<PixelRect> mDecided;
  std::vector<PixelRect> mUndecided;

  // Whether the pixels are all in mDecided.
  bool Decided(const PixelRect& theRect) const;
  // Notes the item about to be added, with its cover: theCover says whether it paints a rectangle whatever
  // was there. The pixels it covers no longer depend on what the target held, even where a blend reached
  // them before it; what it reaches outside its cover does, unless decided.
  template <class CoverTest>
  void NoteReach(KeptItem& theItem, CoverTest theCover) {
    PixelRect aCover;
    theItem.mCover = theCover(aCover) ? aCover : PixelRect{};
    if (Decided(theItem.mReach)) return;
    if (theItem.mCover.Empty()) {
      NoteUndecided(theItem.mBounds);
      return;
    }
    RemoveUndecided(theItem.mCover);
    NoteUndecidedAround(theItem.mReach, theItem.mCover);
    AddDecided(theItem.mCover);
  }
  void NoteUndecided(const PixelRect& theBounds);
  // The parts of theReach outside theCover, each as NoteUndecided.
  void NoteUndecidedAround(const PixelRect& theReach, const PixelRect& theCover);
  void RemoveUndecided(const PixelRect& theCover);
  void CapUndecided();
  void AddDecided(const PixelRect& theCover);

  void ReleaseReferences();
  void Clear();
  bool Empty() const { return mItems.empty(); }
};

// What a target keeps between frames: the frame being gathered and the last one drawn.
struct TargetRecord {
  KeptFrame mPending;
  KeptFrame mLast;                        // references released: kept for comparison only
  bool mLastValid = false;                // the target holds exactly what mLast drew
  IDirect3DSurface9* mSurface = nullptr;  // one reference while mPending is not empty
};

// The pixels a draw of pre-transformed vertices may touch within theView: the vertices' extent with a margin
// (theTight: as tight as float rounding allows), or all of theView for points and vertices that are not
// finite.
PixelRect PreTransformedExtent(const uint8_t* theVertices, D3DPRIMITIVETYPE theType, uint32_t theVertexCount,
                               UINT theStride, bool theTight, const PixelRect& theView);

// The pixels an item may touch: its vertices' extent (pre-transformed draws) or the viewport, within the
// scissor and the target (point lists keep the viewport: their size is a state of its own).
PixelRect ItemBounds(const KeptItem& theItem, const StateBlock& theState, const uint8_t* theVertices,
                     UINT theTargetWidth, UINT theTargetHeight);

// The same as tight as float rounding allows: no pixel outside can be touched.
PixelRect ItemReach(const KeptItem& theItem, const StateBlock& theState, const uint8_t* theVertices,
                    UINT theTargetWidth, UINT theTargetHeight);

// True, with the rectangle, when the item writes every pixel of a rectangle regardless of what was there.
bool ItemCover(const KeptItem& theItem, const StateBlock& theState, const uint8_t* theVertices,
               bool theOpaqueOver, UINT theTargetWidth, UINT theTargetHeight, PixelRect& outCover);

// Where the stage-0 texels inside theTexels land on the target for an item that draws one axis-aligned
// quad; false when the item is not such a quad.
bool MapTexelsThroughQuad(const KeptItem& theItem, const StateBlock& theState, const uint8_t* theVertices,
                          UINT theTextureWidth, UINT theTextureHeight, const PixelRect& theTexels,
                          PixelRect& outPixels);

// The copy an axis-aligned textured quad of pre-transformed vertices makes when every pixel it covers
// takes the texel whose centre lies under the pixel's centre: the pixels within theClip (outPixels) and
// the texels they take (outTexels, of the same size). False when the quad is no such copy: not a quad,
// scaled, flipped, its edges off the pixel grid or its texels off their centres, or reaching outside the
// texture. theCoordOffset: the byte offset of the first texture coordinate pair.
bool QuadTexelCopy(const uint8_t* theVertices, D3DPRIMITIVETYPE theType, UINT theVertexCount, UINT theStride,
                   int theCoordOffset, UINT theTextureWidth, UINT theTextureHeight, const PixelRect& theClip,
                   PixelRect& outPixels, PixelRect& outTexels);

// Where two triangle-list draws with the same state and triangle count differ: the places, before and
// after, of the triangles whose vertices changed (a batch of sprites of which some moved). False when the
// draws are not such a pair or too many triangles changed to be worth telling apart.
bool ChangedTriangles(const KeptItem& theLast, const uint8_t* theLastVertices, const KeptItem& theNew,
                      const uint8_t* theNewVertices, const StateBlock& theState, UINT theTargetWidth,
                      UINT theTargetHeight, std::vector<PixelRect>& outRects);

// Merges rectangles into at most theMost covering ones (a coarse grid of the target, then its runs).
std::vector<PixelRect> MergeDamage(const std::vector<PixelRect>& theRects, UINT theWidth, UINT theHeight,
                                   size_t theMost);

// Whether a draw of theVertexCount vertices is two triangles that can make a quad.
bool IsQuad(D3DPRIMITIVETYPE theType, uint64_t theVertexCount);

// The number of vertices a primitive count draws.
uint64_t PrimitiveVertexCount(D3DPRIMITIVETYPE theType, UINT theCount);

}  // namespace Veltrix
