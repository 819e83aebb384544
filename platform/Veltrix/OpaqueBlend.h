// Whether a source-alpha blend leaves the source as it is: every fragment's alpha is exactly 1, so the
// blend writes src * 1 + dst * 0. Such a draw can go without blending and give the same pixels, and a
// software rasteriser then never reads the target back (most of a full-screen background's cost).
#pragma once

#include "Veltrix/Direct3D9.h"

#include <cstdint>
#include <cstring>

namespace Veltrix {

// The states that decide a fragment's alpha and how it blends.
struct BlendInputs {
  DWORD mBlendEnable = FALSE, mSrcBlend = D3DBLEND_ONE, mDestBlend = D3DBLEND_ZERO, mBlendOp = D3DBLENDOP_ADD;
  DWORD mSeparateAlpha = FALSE;
  bool mPixelShader = false;
  // Stage 0's alpha operation and arguments, and whether stage 1 is switched off.
  DWORD mAlphaOp = D3DTOP_SELECTARG1, mAlphaArg1 = D3DTA_TEXTURE, mAlphaArg2 = D3DTA_CURRENT;
  bool mStage1Off = true;
  // Stage 0's texture: bound, and every texel opaque (it samples as 1). A stage without a texture reads
  // opaque white. A border address may sample the border colour, whose alpha is the caller's.
  bool mTextureBound = false, mTextureOpaque = false, mBorderAddress = false;
};

// Whether the vertices' diffuse colours all have alpha 255 (theDiffuse: the colour's byte offset, -1 when
// the vertices carry none, which is not taken as opaque).
inline bool DiffuseAllOpaque(const void* theVertices, uint64_t theCount, UINT theStride, int theDiffuse) {
  if (theDiffuse < 0) return false;
  const auto* aBytes = static_cast<const uint8_t*>(theVertices);
  for (uint64_t i = 0; i < theCount; ++i) {
    uint32_t aColor = 0;
    std::memcpy(&aColor, aBytes + i * theStride + theDiffuse, sizeof aColor);
    if ((aColor >> 24) != 0xFF) return false;
  }
  return true;
}

// True when the blend is the plain source-over and the fragment alpha is 1 whatever the vertices' colours
// (only their alpha, checked by the caller with DiffuseAllOpaque, matters).
inline bool BlendLeavesSourceAlone(const BlendInputs& s) {
  if (!s.mBlendEnable || s.mSeparateAlpha || s.mPixelShader || !s.mStage1Off) return false;
  if (s.mSrcBlend != D3DBLEND_SRCALPHA || s.mDestBlend != D3DBLEND_INVSRCALPHA ||
      s.mBlendOp != D3DBLENDOP_ADD)
    return false;
  const bool aTextureIsOne = !s.mTextureBound || (s.mTextureOpaque && !s.mBorderAddress);
  // An argument that is exactly the texture's alpha (1) or the diffuse alpha (1 when the caller's check
  // holds); a complemented or replicated argument is not.
  auto IsOne = [&](DWORD theArg) {
    return (theArg == D3DTA_TEXTURE && aTextureIsOne) || theArg == D3DTA_DIFFUSE ||
           (theArg == D3DTA_CURRENT);  // stage 0's current is the diffuse colour
  };
  switch (s.mAlphaOp) {
    case D3DTOP_SELECTARG1:
      return IsOne(s.mAlphaArg1);
    case D3DTOP_SELECTARG2:
      return IsOne(s.mAlphaArg2);
    case D3DTOP_MODULATE:
      return IsOne(s.mAlphaArg1) && IsOne(s.mAlphaArg2);
    default:
      return false;
  }
}

// Whether a texel of alpha 0 leaves the target as it was: the source counts by its alpha, which the
// texture's alpha scales, and the target keeps its weight of one. (A border colour could be sampled too.)
inline bool BlendIgnoresClearTexels(const BlendInputs& s) {
  if (!s.mBlendEnable || s.mSeparateAlpha || s.mPixelShader || !s.mStage1Off || !s.mTextureBound ||
      s.mBorderAddress)
    return false;
  if (s.mSrcBlend != D3DBLEND_SRCALPHA ||
      (s.mDestBlend != D3DBLEND_INVSRCALPHA && s.mDestBlend != D3DBLEND_ONE) || s.mBlendOp != D3DBLENDOP_ADD)
    return false;
  switch (s.mAlphaOp) {
    case D3DTOP_SELECTARG1:
      return s.mAlphaArg1 == D3DTA_TEXTURE;
    case D3DTOP_SELECTARG2:
      return s.mAlphaArg2 == D3DTA_TEXTURE;
    case D3DTOP_MODULATE:
      return s.mAlphaArg1 == D3DTA_TEXTURE || s.mAlphaArg2 == D3DTA_TEXTURE;
    default:
      return false;
  }
}

}  // namespace Veltrix
