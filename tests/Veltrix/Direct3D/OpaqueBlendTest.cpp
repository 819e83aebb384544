// When a source-alpha blend may be left out: only when every fragment's alpha is provably 1.
#include "Veltrix/OpaqueBlend.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Veltrix::BlendInputs;
using Veltrix::BlendLeavesSourceAlone;
using Veltrix::DiffuseAllOpaque;

// Checks the two predicates that let a source-alpha blend be left out: one judges the blend and
// stage state, the other scans vertex colours. The state cases start from a source-over setup with
// an opaque bound texture, which passes, and change it through one small lambda each, so a wrong
// answer points at that change. Neither test needs a device.
BlendInputs OpaqueOver() {
  BlendInputs s;
  s.mBlendEnable = TRUE;
  s.mSrcBlend = D3DBLEND_SRCALPHA;
  s.mDestBlend = D3DBLEND_INVSRCALPHA;
  s.mAlphaOp = D3DTOP_MODULATE;
  s.mAlphaArg1 = D3DTA_TEXTURE;
  s.mAlphaArg2 = D3DTA_DIFFUSE;
  s.mTextureBound = true;
  s.mTextureOpaque = true;
  return s;
}

TEST(OpaqueBlendTest, OnlyAnAlphaOfOneUnderSourceOverLeavesTheBlendOut) {
  struct Case {
    const char* mName;
    void (*mChange)(BlendInputs&);
    bool mLeavesOut;
  };
  // At alpha 1 source-over gives source * 1 + target * 0, the source itself, while a target factor
  // of ONE would still add the target. The opaque flag counts only with a texture bound: clearing
  // both flags passes, clearing mTextureOpaque alone does not.
  const Case kCases[] = {
      {"texture times diffuse", [](BlendInputs&) {}, true},
      {"texture alone", [](BlendInputs& s) { s.mAlphaOp = D3DTOP_SELECTARG1; }, true},
      {"diffuse alone", [](BlendInputs& s) { s.mAlphaOp = D3DTOP_SELECTARG2; }, true},
      {"no texture bound reads white", [](BlendInputs& s) { s.mTextureBound = s.mTextureOpaque = false; },
       true},
      {"blending off", [](BlendInputs& s) { s.mBlendEnable = FALSE; }, false},
      {"translucent texels", [](BlendInputs& s) { s.mTextureOpaque = false; }, false},
      {"border colour", [](BlendInputs& s) { s.mBorderAddress = true; }, false},
      {"additive", [](BlendInputs& s) { s.mDestBlend = D3DBLEND_ONE; }, false},
      {"subtracting", [](BlendInputs& s) { s.mBlendOp = D3DBLENDOP_REVSUBTRACT; }, false},
      {"separate alpha blend", [](BlendInputs& s) { s.mSeparateAlpha = TRUE; }, false},
      {"pixel shader", [](BlendInputs& s) { s.mPixelShader = true; }, false},
      {"a second stage", [](BlendInputs& s) { s.mStage1Off = false; }, false},
      {"complemented texture alpha", [](BlendInputs& s) { s.mAlphaArg1 = D3DTA_TEXTURE | D3DTA_COMPLEMENT; },
       false},
      {"texture factor", [](BlendInputs& s) { s.mAlphaArg2 = D3DTA_TFACTOR; }, false},
      {"added alphas", [](BlendInputs& s) { s.mAlphaOp = D3DTOP_ADD; }, false},
  };
  for (const Case& c : kCases) {
    // A fresh state for each case keeps one change from leaking into the next.
    BlendInputs s = OpaqueOver();
    c.mChange(s);
    EXPECT_EQ(BlendLeavesSourceAlone(s), c.mLeavesOut) << c.mName;
  }
}

TEST(OpaqueBlendTest, EveryVertexColourMustBeOpaque) {
  struct Vertex {
    float mX, mY;
    uint32_t mDiffuse;
  };
  Vertex aVertices[3] = {{0, 0, 0xFF102030}, {1, 0, 0xFFFFFFFF}, {0, 1, 0xFF000000}};
  EXPECT_TRUE(DiffuseAllOpaque(aVertices, 3, sizeof(Vertex), 8));
  // One step below full alpha, 0xFE, must already fail. With a count of 2 the same array passes
  // again, so the scan keeps to the count. The offset 8 is where mDiffuse lies after two floats.
  aVertices[2].mDiffuse = 0xFE000000;
  EXPECT_FALSE(DiffuseAllOpaque(aVertices, 3, sizeof(Vertex), 8));
  EXPECT_TRUE(DiffuseAllOpaque(aVertices, 2, sizeof(Vertex), 8));
  // Vertices without a colour are not taken as opaque.
  EXPECT_FALSE(DiffuseAllOpaque(aVertices, 2, sizeof(Vertex), -1));
}

}  // namespace
