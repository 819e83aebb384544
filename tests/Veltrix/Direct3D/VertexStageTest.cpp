// The generated vertex stage: fixed-function lighting, texture-coordinate generation and texture transforms.
#include "Support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Support::ChannelsNear;
using Support::HeadlessDeviceTest;

// The field order and the 32-byte size are the vertex format that SetUp gives SetFVF: position,
// normal, diffuse, specular. DrawMiddle also passes sizeof(LitVertex) as the stride, so a new or
// moved field needs the FVF changed with it.
struct LitVertex {
  float x, y, z;
  float nx, ny, nz;
  DWORD diffuse, specular;
};

D3DMATRIX Identity() {
  D3DMATRIX aMatrix{};
  aMatrix._11 = aMatrix._22 = aMatrix._33 = aMatrix._44 = 1.0f;
  return aMatrix;
}

// Levels outside 0 to 1 are clamped before rounding, so none can spill into a neighbouring
// channel. Halves round up: Gray(0.5) is 127.5, hence 0xFF808080, and Gray(1.0 / 3) is 0xFF555555.
uint32_t Gray(double theLevel) {
  const uint32_t aValue = uint32_t(std::lround(std::clamp(theLevel, 0.0, 1.0) * 255.0));
  return 0xFF000000u | aValue << 16 | aValue << 8 | aValue;
}

// Identity world, view and projection: a small quad at z 0.5 round the middle of the back buffer, facing the
// viewer, so each vertex is lit almost alike and the middle pixel shows the lighting of the point (0, 0,
// 0.5).
class VertexStageTest : public HeadlessDeviceTest {
 protected:
  // The base SetUp comes first because the lines after it already use mDevice. D3DRS_LIGHTING is
  // not set here: the lighting tests rely on the Direct3D 9 default, which is on, and the others
  // turn it off themselves.
  void SetUp() override {
    HeadlessDeviceTest::SetUp();
    const D3DMATRIX anIdentity = Identity();
    for (D3DTRANSFORMSTATETYPE aType : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION})
      ASSERT_EQ(mDevice->SetTransform(aType, &anIdentity), D3D_OK);
    // DrawMiddle clears only the colour target, so the result must not depend on what an earlier
    // draw left in a depth buffer.
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZENABLE, FALSE), D3D_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    ASSERT_EQ(mDevice->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_SPECULAR), D3D_OK);
    ASSERT_EQ(mDevice->SetTexture(0, nullptr), D3D_OK);
    // All the other material colours stay zero, so only the diffuse term can light the quad until
    // a test sets a material of its own.
    D3DMATERIAL9 aMaterial{};
    aMaterial.Diffuse = {1, 1, 1, 1};
    ASSERT_EQ(mDevice->SetMaterial(&aMaterial), D3D_OK);
  }

  // The default normal faces the viewer, and the default vertex colours are pure blue (diffuse)
  // and pure green (specular), so the colour of the pixel tells which source was used. The checks
  // are EXPECT, since a gtest ASSERT cannot be used in a function that returns a value.
  uint32_t DrawMiddle(float theNX = 0, float theNY = 0, float theNZ = -1, DWORD theDiffuse = 0xFF0000FF,
                      DWORD theSpecular = 0xFF00FF00) {
    // The clear colour matches none of the expected results, so a draw that leaves the middle
    // pixel untouched cannot pass for a right one.
    EXPECT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF123456, 1.0f, 0), D3D_OK);
    const float e = 0.1f;
    // With identity matrices these are clip-space positions: from -0.1 to 0.1 is a tenth of the
    // target in each direction. The strip runs top left, top right, bottom left, bottom right.
    const LitVertex aQuad[4] = {{-e, e, 0.5f, theNX, theNY, theNZ, theDiffuse, theSpecular},
                                {e, e, 0.5f, theNX, theNY, theNZ, theDiffuse, theSpecular},
                                {-e, -e, 0.5f, theNX, theNY, theNZ, theDiffuse, theSpecular},
                                {e, -e, 0.5f, theNX, theNY, theNZ, theDiffuse, theSpecular}};
    EXPECT_EQ(mDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aQuad, sizeof(LitVertex)), D3D_OK);
    return PixelAt(kWidth / 2, kHeight / 2);
  }

  // Slot 0 is the one light these tests use, so each call replaces the light before it and
  // switches it on. A failed ASSERT here leaves only this helper; the calling test goes on.
  void Light(const D3DLIGHT9& theLight) {
    ASSERT_EQ(mDevice->SetLight(0, &theLight), D3D_OK);
    ASSERT_EQ(mDevice->LightEnable(0, TRUE), D3D_OK);
  }

  // The angle is measured between the view axis and the light's direction in the x-z plane. 0
  // degrees gives (0, 0, 1), straight onto a quad with normal (0, 0, -1); 60 gives (0.866, 0,
  // 0.5); beyond 90 the light comes from behind.
  static D3DLIGHT9 Directional(float theDegrees, D3DCOLORVALUE theDiffuse = {1, 1, 1, 1}) {
    D3DLIGHT9 aLight{};
    aLight.Type = D3DLIGHT_DIRECTIONAL;
    aLight.Diffuse = theDiffuse;
    const double aRadians = theDegrees * 3.14159265358979 / 180.0;
    aLight.Direction = {float(std::sin(aRadians)), 0.0f, float(std::cos(aRadians))};
    return aLight;
  }
};

TEST_F(VertexStageTest, ADirectionalLightShadesByTheNormalAndTheLight) {
  // By default the diffuse colour comes from the vertex, which is blue here. Taking it from the
  // white material leaves just the light's colour times the cosine.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL), D3D_OK);
  for (double aDegrees : {0.0, 30.0, 60.0, 75.0, 90.0, 135.0}) {
    Light(Directional(float(aDegrees), {1.0f, 0.5f, 0.25f, 1.0f}));
    // At 60 degrees the cosine is 0.5, so the light (1, 0.5, 0.25) gives about (128, 64, 32). At
    // 135 degrees the cosine is negative and max holds it at 0, which also keeps a negative number
    // out of the unsigned shifts below.
    const double aDot = std::max(0.0, std::cos(aDegrees * 3.14159265358979 / 180.0));
    const uint32_t anExpected = 0xFF000000u | uint32_t(std::lround(aDot * 255)) << 16 |
                                uint32_t(std::lround(aDot * 127.5)) << 8 |
                                uint32_t(std::lround(aDot * 63.75));
    EXPECT_TRUE(ChannelsNear(DrawMiddle(), anExpected)) << aDegrees << " degrees";
  }
  // The world turns the quad's normal 60 degrees away from the light; the view turns normal and light alike.
  Light(Directional(0));
  // Vectors are rows multiplied from the left. This view turns the light's direction (0, 0, 1)
  // into (0.866, 0, 0.5).
  D3DMATRIX aTurn = Identity();
  aTurn._11 = aTurn._33 = 0.5f;
  aTurn._13 = -0.8660254f;
  aTurn._31 = 0.8660254f;
  ASSERT_EQ(mDevice->SetTransform(D3DTS_VIEW, &aTurn), D3D_OK);
  // This is the inverse of the view's turn, so world times view is the identity: the quad stays in
  // the middle and its camera-space normal is (0, 0, -1) again. Against the turned light the
  // cosine is 0.5. A stage that left the light in world space would get 1 and draw white.
  D3DMATRIX aBack = Identity();
  aBack._11 = aBack._33 = 0.5f;
  aBack._13 = 0.8660254f;
  aBack._31 = -0.8660254f;
  ASSERT_EQ(mDevice->SetTransform(D3DTS_WORLD, &aBack), D3D_OK);
  EXPECT_TRUE(ChannelsNear(DrawMiddle(), Gray(0.5)));
  // Lighting off: the vertex colour as it is.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
  EXPECT_EQ(DrawMiddle(), 0xFF0000FFu);
}

TEST_F(VertexStageTest, APointLightFadesWithDistanceAndEndsAtItsRange) {
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL), D3D_OK);
  struct Case {
    float mConstant, mLinear, mQuadratic, mRange;
    double mExpected;  // at distance 2, straight on
  };
  // The light at z -1.5 is 2 away from the quad at z 0.5, and the attenuation is 1 / (constant +
  // linear * 2 + quadratic * 4): with (1, 1, 0) that is 1/3, with (0, 0, 1) it is 1/4. The last
  // case has no fading, but its range of 1.5 ends before the quad, so nothing is lit.
  const Case kCases[] = {
      {1, 0, 0, 100, 1.0},     {0, 1, 0, 100, 0.5},  {0, 0, 1, 100, 0.25},
      {1, 1, 0, 100, 1.0 / 3}, {1, 0, 0, 1.5f, 0.0},
  };
  for (const Case& c : kCases) {
    D3DLIGHT9 aLight{};
    aLight.Type = D3DLIGHT_POINT;
    aLight.Diffuse = {1, 1, 1, 1};
    aLight.Position = {0, 0, -1.5f};
    aLight.Range = c.mRange;
    aLight.Attenuation0 = c.mConstant;
    aLight.Attenuation1 = c.mLinear;
    aLight.Attenuation2 = c.mQuadratic;
    Light(aLight);
    EXPECT_TRUE(ChannelsNear(DrawMiddle(), Gray(c.mExpected)))
        << c.mConstant << " " << c.mLinear << " " << c.mQuadratic << " range " << c.mRange;
  }
}

TEST_F(VertexStageTest, MaterialColoursComeFromTheirSources) {
  // The vertex diffuse is blue, the vertex specular green; the material diffuse red.
  D3DMATERIAL9 aMaterial{};
  aMaterial.Diffuse = {1, 0, 0, 1};
  ASSERT_EQ(mDevice->SetMaterial(&aMaterial), D3D_OK);
  struct Case {
    const char* mName;
    BOOL mColorVertex, mLight;
    DWORD mDiffuseSource, mAmbientSource, mEmissiveSource, mAmbient;
    uint32_t mExpected;
  };
  // A source state counts only while vertex colours are on; with them off the red material is used
  // although the source still says COLOR1. The last two cases switch the light off, so that only
  // the ambient or the emissive term is left: blue times the ambient 0x80 gives 0x80 in blue.
  const Case kCases[] = {
      {"the default: diffuse from the vertex", TRUE, TRUE, D3DMCS_COLOR1, D3DMCS_MATERIAL, D3DMCS_MATERIAL, 0,
       0xFF0000FF},
      {"vertex colours off", FALSE, TRUE, D3DMCS_COLOR1, D3DMCS_MATERIAL, D3DMCS_MATERIAL, 0, 0xFFFF0000},
      {"diffuse from the material", TRUE, TRUE, D3DMCS_MATERIAL, D3DMCS_MATERIAL, D3DMCS_MATERIAL, 0,
       0xFFFF0000},
      {"diffuse from the specular colour", TRUE, TRUE, D3DMCS_COLOR2, D3DMCS_MATERIAL, D3DMCS_MATERIAL, 0,
       0xFF00FF00},
      {"ambient from the vertex times the global ambient", TRUE, FALSE, D3DMCS_COLOR1, D3DMCS_COLOR1,
       D3DMCS_MATERIAL, 0xFF808080, 0xFF000080},
      {"emissive from the specular colour", TRUE, FALSE, D3DMCS_COLOR1, D3DMCS_MATERIAL, D3DMCS_COLOR2, 0,
       0xFF00FF00},
  };
  // Each case sets every one of these states again, so no case depends on what the one before it
  // left behind.
  for (const Case& c : kCases) {
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_COLORVERTEX, c.mColorVertex), D3D_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, c.mDiffuseSource), D3D_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, c.mAmbientSource), D3D_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, c.mEmissiveSource), D3D_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_AMBIENT, c.mAmbient), D3D_OK);
    Light(Directional(0));
    // This has to follow Light, which always enables slot 0.
    ASSERT_EQ(mDevice->LightEnable(0, c.mLight), D3D_OK);
    EXPECT_TRUE(ChannelsNear(DrawMiddle(), c.mExpected)) << c.mName;
  }
}

TEST_F(VertexStageTest, SpecularHighlightsFollowThePower) {
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_SPECULARENABLE, TRUE), D3D_OK);
  // A viewer far away: the same half vector at every vertex.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_LOCALVIEWER, FALSE), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL), D3D_OK);
  // By default the specular colour would come from the vertex, which is green, and the grey
  // expected below would not appear.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL), D3D_OK);
  // The light has no diffuse colour, so the highlight is all that can reach the pixel.
  D3DLIGHT9 aLight = Directional(60, {0, 0, 0, 0});
  aLight.Specular = {1, 1, 1, 1};
  Light(aLight);
  // The half vector lies 30 degrees off the normal: cos 30 to the power.
  for (float aPower : {1.0f, 4.0f, 16.0f}) {
    D3DMATERIAL9 aMaterial{};
    aMaterial.Specular = {1, 1, 1, 1};
    aMaterial.Power = aPower;
    ASSERT_EQ(mDevice->SetMaterial(&aMaterial), D3D_OK);
    EXPECT_TRUE(ChannelsNear(DrawMiddle(), Gray(std::pow(0.8660254, aPower)), 2)) << "power " << aPower;
  }
}

TEST_F(VertexStageTest, ACubeMapSampledByReflectionShowsOneColourPerFace) {
  IDirect3DCubeTexture9* aCube = nullptr;
  ASSERT_EQ(mDevice->CreateCubeTexture(2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aCube, nullptr), D3D_OK);
  // The order is that of D3DCUBEMAP_FACES: +X, -X, +Y, -Y, +Z, -Z. Both the fill loop and the
  // checks use the enum value as the index.
  const uint32_t kFaces[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
  for (int aFace = 0; aFace < 6; ++aFace) {
    D3DLOCKED_RECT aLocked{};
    ASSERT_EQ(aCube->LockRect(D3DCUBEMAP_FACES(aFace), 0, &aLocked, nullptr, 0), D3D_OK);
    // Pitch is in bytes and may be larger than the 8 bytes of a row, so the second row starts at
    // Pitch / 4 texels: i = 3 writes index 1 + Pitch / 4.
    for (int i = 0; i < 4; ++i)
      static_cast<uint32_t*>(aLocked.pBits)[i % 2 + i / 2 * aLocked.Pitch / 4] = kFaces[aFace];
    ASSERT_EQ(aCube->UnlockRect(D3DCUBEMAP_FACES(aFace), 0), D3D_OK);
  }
  ASSERT_EQ(mDevice->SetTexture(0, aCube), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
  // SELECTARG1 passes the texture colour through alone; modulating would mix in the blue vertex
  // colour.
  ASSERT_EQ(mDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1), D3D_OK);
  ASSERT_EQ(mDevice->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR),
            D3D_OK);
  // The eye looks along +z at the quad; a normal tilted 45 degrees sends the view sideways.
  const float h = 0.70710678f;
  struct Case {
    float mNX, mNY, mNZ;
    D3DCUBEMAP_FACES mFace;
  };
  const Case kCases[] = {{0, 0, -1, D3DCUBEMAP_FACE_NEGATIVE_Z},
                         {h, 0, -h, D3DCUBEMAP_FACE_POSITIVE_X},
                         {-h, 0, -h, D3DCUBEMAP_FACE_NEGATIVE_X},
                         {0, h, -h, D3DCUBEMAP_FACE_POSITIVE_Y},
                         {0, -h, -h, D3DCUBEMAP_FACE_NEGATIVE_Y}};
  for (const Case& c : kCases)
    EXPECT_EQ(DrawMiddle(c.mNX, c.mNY, c.mNZ), kFaces[c.mFace]) << "face " << c.mFace;
  // The camera-space normal itself as the coordinates: the face it points at.
  ASSERT_EQ(mDevice->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACENORMAL), D3D_OK);
  // The +Z face is the one that no reflection case above reaches.
  EXPECT_EQ(DrawMiddle(0, 0, 1), kFaces[D3DCUBEMAP_FACE_POSITIVE_Z]);
  EXPECT_EQ(DrawMiddle(0, -1, 0), kFaces[D3DCUBEMAP_FACE_NEGATIVE_Y]);
  // A bound texture is also referenced by the device, so it is unbound before the test gives up
  // its own reference.
  ASSERT_EQ(mDevice->SetTexture(0, nullptr), D3D_OK);
  aCube->Release();
}

TEST_F(VertexStageTest, GeneratedNormalsAreNormalisedOnlyWhenAsked) {
  // Two texels across: u below one half reads red, above it green.
  IDirect3DTexture9* aTexture = nullptr;
  // An ASSERT that fails inside the helper would return only from the helper; the macro passes the
  // failure on and stops this test before it draws. The reference handed back is released at the
  // end.
  ASSERT_NO_FATAL_FAILURE(Support::SetRedGreenTexture(mDevice, &aTexture));
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
  ASSERT_EQ(mDevice->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP), D3D_OK);
  ASSERT_EQ(mDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1), D3D_OK);
  ASSERT_EQ(mDevice->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACENORMAL), D3D_OK);
  // The normal (0.3, 0, -0.1): x is 0.3 as given, 0.95 once normalised.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_NORMALIZENORMALS, FALSE), D3D_OK);
  // The normal is sqrt(0.1), about 0.316, long. Unnormalised, u is 0.3 and falls on the red texel;
  // normalised, it is 0.3 / 0.316 = 0.95 and falls on the green one.
  EXPECT_EQ(DrawMiddle(0.3f, 0, -0.1f), 0xFFFF0000u);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE), D3D_OK);
  EXPECT_EQ(DrawMiddle(0.3f, 0, -0.1f), 0xFF00FF00u);
  ASSERT_EQ(mDevice->SetTexture(0, nullptr), D3D_OK);
  aTexture->Release();
}

// This test runs on the base fixture: XYZRHW vertices are already in screen space and need none of
// the matrices, lights or materials set up above. The checks expect the texture transform to act
// on such vertices all the same.
TEST_F(HeadlessDeviceTest, TextureTransformsMoveAndGenerateCoordinates) {
  // Four texels: red, green on top; blue, white below.
  IDirect3DTexture9* aTexture = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aTexture, nullptr), D3D_OK);
  D3DLOCKED_RECT aLocked{};
  ASSERT_EQ(aTexture->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
  auto* aRows = static_cast<uint32_t*>(aLocked.pBits);
  aRows[0] = 0xFFFF0000;
  aRows[1] = 0xFF00FF00;
  aRows[aLocked.Pitch / 4] = 0xFF0000FF;
  aRows[aLocked.Pitch / 4 + 1] = 0xFFFFFFFF;
  ASSERT_EQ(aTexture->UnlockRect(0), D3D_OK);
  ASSERT_EQ(mDevice->SetTexture(0, aTexture), D3D_OK);
  ASSERT_EQ(mDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1), D3D_OK);
  ASSERT_EQ(mDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZENABLE, FALSE), D3D_OK);
  // One full-screen quad, (u, v) from (0, 0) to (1, 1).
  const float W = float(kWidth) - 0.5f, H = float(kHeight) - 0.5f;
  const float aQuad[4][6] = {{-0.5f, -0.5f, 0.5f, 1, 0, 0},
                             {W, -0.5f, 0.5f, 1, 1, 0},
                             {-0.5f, H, 0.5f, 1, 0, 1},
                             {W, H, 0.5f, 1, 1, 1}};
  // The pixel a quarter of the way in has (u, v) of about (0.25, 0.25), the middle of the red
  // texel. No clear is needed between draws because the quad covers the whole target.
  const auto TopLeft = [&] {
    EXPECT_EQ(mDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aQuad, sizeof aQuad[0]), D3D_OK);
    return PixelAt(kWidth / 4, kHeight / 4);
  };
  EXPECT_EQ(TopLeft(), 0xFFFF0000u);
  // A 2D transform carries its translation in the third row.
  D3DMATRIX aShift = Identity();
  // Two coordinates enter the matrix as (u, v, 1), so _31 is added to u: 0.25 + 0.5 = 0.75, the
  // green texel.
  aShift._31 = 0.5f;
  ASSERT_EQ(mDevice->SetTransform(D3DTS_TEXTURE0, &aShift), D3D_OK);
  EXPECT_EQ(TopLeft(), 0xFFFF0000u) << "no transform without its flags";
  ASSERT_EQ(mDevice->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2), D3D_OK);
  EXPECT_EQ(TopLeft(), 0xFF00FF00u);
  aShift._31 = 0.0f;
  // _32 is added to v in the same way: (0.25, 0.75) is the blue texel.
  aShift._32 = 0.5f;
  ASSERT_EQ(mDevice->SetTransform(D3DTS_TEXTURE0, &aShift), D3D_OK);
  EXPECT_EQ(TopLeft(), 0xFF0000FFu);
  // Projected: divided by the last counted component, here 0.5.
  D3DMATRIX aProjected = Identity();
  aProjected._31 = 0.125f;
  aProjected._32 = 0.125f;
  aProjected._33 = 0.5f;
  ASSERT_EQ(mDevice->SetTransform(D3DTS_TEXTURE0, &aProjected), D3D_OK);
  // COUNT3 makes the third component, 0.5 from _33, the divisor. Without the division the
  // coordinates would be (0.375, 0.375), still on the red texel.
  ASSERT_EQ(
      mDevice->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3 | D3DTTFF_PROJECTED),
      D3D_OK);
  EXPECT_EQ(TopLeft(), 0xFFFFFFFFu) << "(u + 0.125, v + 0.125) / 0.5 at a quarter: (0.75, 0.75)";
  ASSERT_EQ(mDevice->SetTexture(0, nullptr), D3D_OK);
  aTexture->Release();
}

}  // namespace
