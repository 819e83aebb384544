/*
 * Turns drawing-state requests into device state and decides which surface receives the drawing.
 * The setters go through mStateManager, and those for render, sampler, stage and texture state
 * first flush the batched triangles, which belong to the old state. PreDraw begins the scene on
 * the back buffer with default state when none is open, and render-target changes pass through it.
 * A context pairs an image with its own saved state, so making it current switches both. Cleanup
 * releases the device-side data, after which the setters do nothing until a state manager exists
 * again.
 */
#include "FaynAppFramework/Renderer/D3DInterface.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3DDynamicVertexBuffer.h"
#include "FaynAppFramework/Renderer/D3DObject.h"
#include "FaynAppFramework/Renderer/D3DRenderEffect.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "FaynAppFramework/Renderer/D3DTextureData.h"
#include "FaynAppFramework/Renderer/D3DHelpers.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Module/HostStubs.h"
#include "Veltrix/Direct3D9.h"
#include "Window/WindowFunctions.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace Fayn {

// True from construction of a D3DInterface until its destruction.
bool gIs3D = false;
// Set when PreDraw cannot select the back buffer and cleared once it can; a scene that fails to
// begin does not set it.
bool gD3DInterfacePreDrawError = false;

// The texture limits start at 64 by 64 with aspect ratio 1, and each construction resets them to
// that, so real device limits have to be stored after the constructor has run.
int D3DInterface::sMinTextureWidth = 64;
int D3DInterface::sMinTextureHeight = 64;
int D3DInterface::sMaxTextureWidth = 64;
int D3DInterface::sMaxTextureHeight = 64;
int D3DInterface::sMaxTextureAspectRatio = 1;
uint32_t D3DInterface::sSupportedTextureFormats = 0;
uint32_t D3DInterface::sSupportedScreenFormats = 0;
bool D3DInterface::sTextureSizeMustBePow2 = false;
bool D3DInterface::sCanStretchRectFromTextures = false;
// One entry per tracked object, holding a file and a line for each reference recorded and not yet
// dropped.
std::map<void*, D3DInterface::PtrData> D3DInterface::sPtrData;

namespace {

// Render-state numbers of the device.
enum : unsigned long {
  RS_FillMode = 8,
  RS_ZEnable = 7,
  RS_ZWriteEnable = 14,
  RS_AlphaTestEnable = 15,
  RS_SrcBlend = 19,
  RS_DestBlend = 20,
  RS_CullMode = 22,
  RS_ZFunc = 23,
  RS_AlphaRef = 24,
  RS_AlphaFunc = 25,
  RS_TextureFactor = 60,
  RS_Lighting = 137,
  RS_Ambient = 139,
  RS_NormalizeNormals = 143
};
enum : unsigned long {
  TSS_ColorOp = 1,
  TSS_ColorArg1,
  TSS_ColorArg2,
  TSS_AlphaOp,
  TSS_AlphaArg1,
  TSS_AlphaArg2
};
enum : unsigned long { TSS_TexCoordIndex = 11, TSS_TextureTransformFlags = 24 };

D3DContext* ContextOf(const HRenderContext& theHandle) {
  return static_cast<D3DContext*>(theHandle.GetPointer());
}

}  // namespace

DDInterface* D3DDisplay() { return gFaynAppBase != nullptr ? gFaynAppBase->mDDInterface : nullptr; }

// D3DContext -----------------------------------------------------------------------------------------

D3DContext::D3DContext(Image* theImage) : mImage(theImage), mDefaultsApplied(false), mParent(nullptr) {}

// A child shares the parent's image and starts from a copy of its state. The defaults count as
// applied because CreateContext makes the parent current first; applying them again would
// overwrite the copied state.
D3DContext::D3DContext(D3DContext& theParent)
    : mImage(theParent.mImage),
      mStateContext(theParent.mStateContext),
      mDefaultsApplied(true),
      mParent(&theParent) {
  theParent.mChildren.push_back(this);
}

// Unlinks in both directions, so neither parent nor children keep a pointer to a dead context. The
// children live on without a parent.
D3DContext::~D3DContext() {
  for (D3DContext* aChild : mChildren) aChild->mParent = nullptr;
  mChildren.clear();
  if (mParent != nullptr) std::erase(mParent->mChildren, this);
}

// Construction and clean-up ----------------------------------------------------------------------------

D3DInterface::D3DInterface()
    : mBatch(new _D3DTLVERTEX[kBatchCapacity]), mMainThread(std::this_thread::get_id()) {
  ResetFreePaletteNumbers();
  sMinTextureWidth = sMinTextureHeight = sMaxTextureWidth = sMaxTextureHeight = 64;
  sMaxTextureAspectRatio = 1;
  gIs3D = true;
}

D3DInterface::~D3DInterface() {
  delete[] mBatch;
  gIs3D = false;
}

void D3DInterface::ResetFreePaletteNumbers() {
  mFreePaletteNumbers.resize(65536);
  // Entry 0 holds 65535 and entry 65535 holds 0, so numbers taken from the back come out in rising
  // order from 0.
  for (int i = 0; i < 65536; ++i) mFreePaletteNumbers[i] = 65535 - i;
}

void D3DInterface::Cleanup() {
  // The scene is flushed first, while the effects, textures and state manager it may need still
  // exist.
  Flush(FLUSHF_CurrentScene);
  for (auto& aEntry : mEffects) delete aEntry.second;
  mEffects.clear();
  for (D3DRenderEffect* aEffect : mRetiredEffects) delete aEffect;
  mRetiredEffects.clear();
  // 3D objects drop their device buffers and must be loaded again.
  if (DDInterface* aDisplay = D3DDisplay()) {
    // The display's lock is held while its object set is walked.
    AutoCrit aLock(aDisplay->mCritSect);
    for (D3DObject* aObject : aDisplay->m3DObjectSet) aObject->Cleanup();
  }
  if (mStateManager != nullptr) {
    mStateManager->Cleanup();
    delete mStateManager;
    mStateManager = nullptr;
  }
  // The test also protects the average from division by zero: 10 primitives in 4 calls print
  // 2.500.
  if (mDrawPrimitiveCalls != 0) {
    char aText[512];
    std::snprintf(
        aText, sizeof(aText),
        "D3DInterface Metrics--------------------------\r\nDraw Primitive calls: %u\r\nTotal primitives    : "
        "%u\r\nAverage prims/call  : %.3f\r\n-----------------------------------------------\r\n",
        mDrawPrimitiveCalls, mTotalPrimitives, double(mTotalPrimitives) / double(mDrawPrimitiveCalls));
    OutputDebugStringA(aText);
    mDrawPrimitiveCalls = 0;
    mTotalPrimitives = 0;
  }
  // Records queued for deletion go first, then those still attached to images. Each image's
  // pointer is set to null so that it does not refer to a deleted record.
  DeleteQueuedRenderData();
  for (MemoryImage* aImage : mImageSet) {
    delete static_cast<D3DTextureData*>(aImage->GetRenderData());
    aImage->SetRenderData(nullptr);
  }
  mImageSet.clear();
  if (mBackBufferSurface != nullptr) {
    mBackBufferSurface->Release();
    mBackBufferSurface = nullptr;
  }
  if (mRenderTargetTextureSurface != nullptr) {
    mRenderTargetTextureSurface->Release();
    mRenderTargetTextureSurface = nullptr;
  }
  // Not released here, because this pointer owns no reference of its own: SetRenderTargetSurface
  // stores it without AddRef.
  mCurrentRenderTargetSurface = nullptr;
  mCurrentRenderTargetImage = nullptr;
  mAdapterString.clear();
  mVersionString.clear();
  ResetFreePaletteNumbers();
  mTotalTextureMemory = 0;
  mTotalImageMemory = 0;
  mTextureBytesThisFrame = 0;
  mFrameNumber = 1;
}

// Cached setters ---------------------------------------------------------------------------------------

void D3DInterface::SetRenderState(unsigned long theState, unsigned long theValue) {
  // A value that is already set costs nothing and does not break up the batch. Otherwise the flush
  // has to come before the change, or triangles queued under the old value would be drawn with the
  // new one. The sampler, stage and texture setters below follow the same order.
  if (mStateManager == nullptr || mStateManager->GetRenderState(theState) == uint32_t(theValue)) return;
  FlushBufferedTriangles();
  mStateManager->SetRenderState(theState, theValue);
}

void D3DInterface::SetSamplerState(unsigned long theSampler, unsigned long theType, unsigned long theValue) {
  if (mStateManager == nullptr || mStateManager->GetSamplerState(theSampler, theType) == uint32_t(theValue))
    return;
  FlushBufferedTriangles();
  mStateManager->SetSamplerState(theSampler, theType, theValue);
}

void D3DInterface::SetTextureStageState(unsigned long theStage, unsigned long theType,
                                        unsigned long theValue) {
  if (mStateManager == nullptr ||
      mStateManager->GetTextureStageState(theStage, theType) == uint32_t(theValue))
    return;
  FlushBufferedTriangles();
  mStateManager->SetTextureStageState(theStage, theType, theValue);
}

void D3DInterface::SetTextureDirect(unsigned long theStage, void* theTexture) {
  // Compares the pointer alone, so new contents in the same texture object are not noticed here
  // and cause no flush.
  if (mStateManager == nullptr || mStateManager->GetTexture(theStage) == theTexture) return;
  FlushBufferedTriangles();
  mStateManager->SetTexture(theStage, theTexture);
}

void D3DInterface::SetTransform(unsigned long theTransform, const FaynMatrix4* theMatrix) {
  // No comparison and no flush at this level, unlike the setters above.
  if (mStateManager != nullptr) mStateManager->SetTransform(theTransform, theMatrix);
}

void D3DInterface::SetBltDepth(float theDepth) {
  if (mStateManager != nullptr) mStateManager->SetBltDepth(theDepth);
}

void D3DInterface::SetBlend(Graphics3D::EBlendMode theSrcBlend, Graphics3D::EBlendMode theDestBlend) {
  // Stores an override without touching the blend render states; SetupDrawMode reads it and sets
  // them.
  if (mStateManager != nullptr) mStateManager->SetBlendOverride(theSrcBlend, theDestBlend);
}

// Convenience setters ----------------------------------------------------------------------------------

void D3DInterface::SetAlphaTest(Graphics3D::ECompareFunc theAlphaTest, int theRefAlpha) {
  // Comparison 8 switches the test off. The function and reference value are stored either way.
  SetRenderState(RS_AlphaTestEnable, theAlphaTest != 8 ? 1 : 0);
  SetRenderState(RS_AlphaFunc, static_cast<unsigned long>(theAlphaTest));
  SetRenderState(RS_AlphaRef, static_cast<unsigned long>(static_cast<uint32_t>(theRefAlpha)));
}

void D3DInterface::SetWireframe(bool wireframe) { SetRenderState(RS_FillMode, wireframe ? 2 : 3); }

void D3DInterface::SetBackfaceCulling(bool cullClockwise, bool cullCounterClockwise) {
  // A request to cull both windings is ignored and the earlier mode stays. Culling neither gives
  // 1.
  if (cullClockwise && cullCounterClockwise) return;
  if (cullClockwise)
    SetRenderState(RS_CullMode, 2);
  else
    SetRenderState(RS_CullMode, cullCounterClockwise ? 3 : 1);
}

void D3DInterface::SetLightingEnabled(bool enabled) { SetRenderState(RS_Lighting, enabled ? 1 : 0); }

void D3DInterface::SetGlobalAmbient(const Color& theColor) {
  SetRenderState(RS_Ambient, static_cast<unsigned long>(static_cast<uint32_t>(theColor.ToInt())));
}

void D3DInterface::SetTextureFactor(int theTextureFactor) {
  SetRenderState(RS_TextureFactor, static_cast<unsigned long>(static_cast<uint32_t>(theTextureFactor)));
}

void D3DInterface::SetTextureLinearFilter(int theStage, bool linear) {
  const unsigned long aFilter = linear ? 2 : 1;
  const auto aStage = static_cast<unsigned long>(static_cast<uint32_t>(theStage));
  // One flag drives three sampler settings together, so they cannot be chosen separately through
  // this method.
  SetSamplerState(aStage, 6, aFilter);
  SetSamplerState(aStage, 5, aFilter);
  SetSamplerState(aStage, 7, aFilter);
}

void D3DInterface::SetTextureWrap(int theStage, bool wrap) {
  const unsigned long aMode = wrap ? 1 : 3;
  const auto aStage = static_cast<unsigned long>(static_cast<uint32_t>(theStage));
  SetSamplerState(aStage, 1, aMode);
  SetSamplerState(aStage, 2, aMode);
}

void D3DInterface::SetTextureCoordSource(int theStage, int theUVComponent,
                                         Graphics3D::ETexCoordGen theTexGen) {
  unsigned long aGeneration = 0;
  switch (static_cast<int>(theTexGen)) {
    case 1:
      aGeneration = 0x10000;
      break;
    case 2:
      aGeneration = 0x20000;
      break;
    case 3:
      aGeneration = 0x30000;
      break;
    default:
      break;
  }
  // The low bits hold the coordinate set and the high bits the generation mode: set 1 with
  // generation 2 becomes 0x20001. An unlisted generation value counts as none.
  SetTextureStageState(static_cast<unsigned long>(static_cast<uint32_t>(theStage)), TSS_TexCoordIndex,
                       static_cast<uint32_t>(theUVComponent) | aGeneration);
  if (mStateManager == nullptr) return;
  bool aGenerated = false;
  // A value above 15 means a stage uses generated coordinates. All eight stages are read after the
  // change above, so normalizing is switched off only when the last such stage has gone back to
  // plain coordinates.
  for (unsigned long aStage = 0; aStage < 8; ++aStage)
    if (mStateManager->GetTextureStageState(aStage, TSS_TexCoordIndex) > 15) aGenerated = true;
  SetRenderState(RS_NormalizeNormals, aGenerated ? 1 : 0);
}

// Device-transform and lighting wrappers -----------------------------------------------------------------

void D3DInterface::SetDepthState(Graphics3D::ECompareFunc theDepthTest, bool depthWriteEnabled) {
  // Direct3D writes no depth while depth testing is disabled, so a request to write keeps it
  // enabled even with comparison 8. It is switched off only for comparison 8 without writing.
  SetRenderState(RS_ZEnable, depthWriteEnabled || theDepthTest != 8 ? 1 : 0);
  SetRenderState(RS_ZWriteEnable, depthWriteEnabled ? 1 : 0);
  SetRenderState(RS_ZFunc, static_cast<unsigned long>(theDepthTest));
}

namespace {
// Lets callers pass null for "no transform". It returns a copy, so the matrix handed on is a local
// of the calling setter and lives for that call.
FaynMatrix4 IdentityOr(const FaynMatrix4* theMatrix) {
  if (theMatrix != nullptr) return *theMatrix;
  FaynMatrix4 aIdentity;
  aIdentity.LoadIdentity();
  return aIdentity;
}
}  // namespace

void D3DInterface::SetWorldTransform(const FaynMatrix4* theTransform) {
  const FaynMatrix4 aMatrix = IdentityOr(theTransform);
  SetTransform(256, &aMatrix);
}

void D3DInterface::SetViewTransform(const FaynMatrix4* theTransform) {
  const FaynMatrix4 aMatrix = IdentityOr(theTransform);
  SetTransform(2, &aMatrix);
}

void D3DInterface::SetProjectionTransform(const FaynMatrix4* theTransform) {
  const FaynMatrix4 aMatrix = IdentityOr(theTransform);
  SetTransform(3, &aMatrix);
}

void D3DInterface::SetTextureTransform(int theStage, const FaynMatrix4* theTransform, int theDimensions) {
  // Stages 0 to 7 are accepted; anything else is ignored.
  if (theStage < 0 || theStage >= 8) return;
  const auto aStage = static_cast<unsigned long>(theStage);
  if (theTransform != nullptr && theDimensions > 0) {
    // Each stage has its own matrix slot: stage 3 uses 19. With a null matrix or zero dimensions
    // only the flag is cleared, and the old matrix stays stored but unused.
    SetTransform(16 + aStage, theTransform);
    SetTextureStageState(aStage, TSS_TextureTransformFlags, static_cast<unsigned long>(theDimensions));
  } else {
    SetTextureStageState(aStage, TSS_TextureTransformFlags, 0);
  }
}

void D3DInterface::SetLightEnabled(int theLightIndex, bool enabled) {
  // A negative index is dropped here because the cast would turn it into a very large one.
  if (mStateManager != nullptr && theLightIndex >= 0)
    mStateManager->SetLightEnabled(static_cast<unsigned long>(theLightIndex), enabled);
}

void D3DInterface::SetPointLight(int theLightIndex, const FaynVector3& thePos,
                                 const Graphics3D::LightColors& theColors, float theRange,
                                 const FaynVector3& theAttenuation) {
  if (mStateManager != nullptr)
    mStateManager->SetPointLight(theLightIndex, thePos, theColors, theRange, theAttenuation);
}

void D3DInterface::SetDirectionalLight(int theLightIndex, const FaynVector3& theDir,
                                       const Graphics3D::LightColors& theColors) {
  if (mStateManager != nullptr) mStateManager->SetDirectionalLight(theLightIndex, theDir, theColors);
}

void D3DInterface::SetMaterialAmbient(const Color& theColor, int theVertexColorComponent) {
  if (mStateManager != nullptr) mStateManager->SetMaterialAmbient(theColor, theVertexColorComponent);
}

void D3DInterface::SetMaterialDiffuse(const Color& theColor, int theVertexColorComponent) {
  if (mStateManager != nullptr) mStateManager->SetMaterialDiffuse(theColor, theVertexColorComponent);
}

void D3DInterface::SetMaterialSpecular(const Color& theColor, int theVertexColorComponent, float thePower) {
  if (mStateManager != nullptr)
    mStateManager->SetMaterialSpecular(theColor, theVertexColorComponent, thePower);
}

void D3DInterface::SetMaterialEmissive(const Color& theColor, int theVertexColorComponent) {
  if (mStateManager != nullptr) mStateManager->SetMaterialEmissive(theColor, theVertexColorComponent);
}

// Default state, draw modes and the scene ----------------------------------------------------------------

int D3DInterface::GetEffectiveRenderMode() {
  // An image target with flag 0x100 is drawn in mode 0 whatever mode the display has chosen.
  // Without a display the mode is 0 too.
  if (mCurrentRenderTargetImage != nullptr && mCurrentRenderTargetImage->HasImageFlag(0x100)) return 0;
  DDInterface* aDisplay = D3DDisplay();
  return aDisplay != nullptr ? aDisplay->mRenderModeIndex : 0;
}

// Sets vertex format, viewport, projection and view for a target, and on request the stage set-up
// of the render mode. A null target means the screen, whose size comes from GetViewportSize.
// PreDraw uses it for each new scene and SetCurrentContext for the first use of a context.
void D3DInterface::SetDefaultState(Image* theTarget, bool applyRenderMode) {
  if (mStateManager == nullptr) return;
  mStateManager->SetFVF(kTLVertexFormat);

  unsigned long aWidth = 0;
  unsigned long aHeight = 0;
  if (theTarget != nullptr) {
    aWidth = static_cast<uint32_t>(theTarget->GetWidth());
    aHeight = static_cast<uint32_t>(theTarget->GetHeight());
  } else {
    GetViewportSize(aWidth, aHeight);
  }
  mStateManager->SetViewport(0, 0, aWidth, aHeight, 0.0f, 1.0f);

  // The aspect comes from the display's size, not the target's, so an image of another shape gets
  // the same projection.
  const float aAspect = float(mWidth) / float(mHeight);
  const float aHalfAngle = mFOV / 2.0f;
  // mFOV is in radians. A field of view of 90 degrees gives a vertical scale of 1, and at 800 by
  // 600 the horizontal scale is 1 / 1.333 = 0.75.
  const float aYScale = static_cast<float>(1.0 / std::tan(double(aHalfAngle)));
  const float aXScale = aYScale / aAspect;
  const float zn = mNearPlane;
  const float zf = mFarPlane;
  // Depth runs from 0 at the near plane to 1 at the far plane. With planes 1 and 101, z = 1 gives
  // (1.01 - 1.01) / 1 = 0, and z = 101 gives (102.01 - 1.01) / 101 = 1.
  const FaynMatrix4 aProjection(aXScale, 0, 0, 0, 0, aYScale, 0, 0, 0, 0, zf / (zf - zn), 1, 0, 0,
                                -zn * zf / (zf - zn), 0);
  mStateManager->SetTransform(3, &aProjection);
  // Flips z, because the projection expects positive depth in front of the viewer: a point at z =
  // -5 ends up at depth 5.
  const FaynMatrix4 aView(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1);
  mStateManager->SetTransform(2, &aView);

  if (!applyRenderMode) return;
  const int aMode = GetEffectiveRenderMode();
  // Shared by modes 1, 3, 4, 5 and 6, which differ in the alpha argument, the texture factor and
  // the extra state some of them set.
  auto aStageOverdraw = [this](unsigned long theAlphaArg1) {
    SetTextureStageState(0, TSS_ColorOp, 2);
    SetTextureStageState(0, TSS_ColorArg1, 3);
    SetTextureStageState(0, TSS_AlphaOp, 2);
    SetTextureStageState(0, TSS_AlphaArg1, theAlphaArg1);
    SetTextureStageState(1, TSS_ColorOp, 1);
    SetTextureStageState(1, TSS_AlphaOp, 1);
  };
  switch (aMode) {
    case 1:
    case 3:
      aStageOverdraw(3);
      SetRenderState(RS_TextureFactor, 0x10FFFFFF);
      break;
    case 2:
      SetTextureStageState(0, TSS_ColorOp, 4);
      SetTextureStageState(0, TSS_ColorArg1, 2);
      SetTextureStageState(0, TSS_ColorArg2, 0);
      SetTextureStageState(0, TSS_AlphaOp, 4);
      SetTextureStageState(0, TSS_AlphaArg1, 2);
      SetTextureStageState(0, TSS_AlphaArg2, 0);
      SetTextureStageState(1, TSS_ColorOp, 7);
      SetTextureStageState(1, TSS_ColorArg1, 1);
      SetTextureStageState(1, TSS_ColorArg2, 3);
      SetTextureStageState(1, TSS_AlphaOp, 7);
      SetTextureStageState(1, TSS_AlphaArg1, 1);
      SetTextureStageState(1, TSS_AlphaArg2, 3);
      SetRenderState(RS_TextureFactor, 0x20101010);
      break;
    case 4:
      aStageOverdraw(3);
      SetRenderState(RS_TextureFactor, 0x40FFFFFF);
      // The same fill value that SetWireframe(true) sets.
      SetRenderState(RS_FillMode, 2);
      break;
    case 5:
      aStageOverdraw(2);
      SetRenderState(RS_TextureFactor, 0x80808080);
      break;
    case 6:
      aStageOverdraw(3);
      // Goes through the override instead of the render states, because SetupDrawMode would
      // replace values set directly. With it in place both factors come out as 2 for any draw
      // mode.
      mStateManager->SetBlendOverride(Graphics3D::EBlendMode(2), Graphics3D::EBlendMode(2));
      SetRenderState(RS_TextureFactor, 0xFF010400);
      break;
    // Mode 0 and unknown modes leave the stages as they are.
    default:
      break;
  }
}

void D3DInterface::GetViewportSize(unsigned long& theWidth, unsigned long& theHeight) {
  RECT aClient{};
  if (mHWnd != nullptr && GetClientRect(mHWnd, &aClient)) {
    // Both client corners are mapped to the screen and subtracted, so the result is a size and the
    // window's position drops out.
    POINT aTopLeft{aClient.left, aClient.top};
    POINT aBottomRight{aClient.right, aClient.bottom};
    ClientToScreen(mHWnd, &aTopLeft);
    ClientToScreen(mHWnd, &aBottomRight);
    theWidth = static_cast<uint32_t>(aBottomRight.x - aTopLeft.x);
    theHeight = static_cast<uint32_t>(aBottomRight.y - aTopLeft.y);
    // A back buffer smaller than the window (presented pillar-boxed) refuses a viewport beyond its edges.
    uint32_t aBufferWidth = 0, aBufferHeight = 0;
    GetBackBufferDimensions(aBufferWidth, aBufferHeight);
    // A zero size means there is nothing to clamp to. Otherwise a 1920 by 1080 window over a 1440
    // by 1080 buffer gives 1440 by 1080.
    if (aBufferWidth != 0 && aBufferHeight != 0) {
      theWidth = std::min<unsigned long>(theWidth, aBufferWidth);
      theHeight = std::min<unsigned long>(theHeight, aBufferHeight);
    }
    return;
  }
  // Without a window (a headless device) the display's own size is the back buffer's.
  theWidth = static_cast<uint32_t>(mWidth);
  theHeight = static_cast<uint32_t>(mHeight);
}

void D3DInterface::SetupDrawMode(int theDrawMode) {
  if (mStateManager == nullptr) return;
  Graphics3D::EBlendMode aSrcOverride, aDestOverride;
  mStateManager->GetBlendOverride(aSrcOverride, aDestOverride);
  const auto aSrcValue = static_cast<unsigned long>(aSrcOverride);
  const auto aDestValue = static_cast<unsigned long>(aDestOverride);
  // 0xFFFF means no override, and each side is decided by itself. Without overrides draw mode 0
  // gives 5 and 6, and any other mode gives 5 and 2; a source override alone still leaves the
  // destination to the draw mode.
  const unsigned long aSrc = aSrcValue == 0xFFFF ? 5 : aSrcValue;
  unsigned long aDest = aDestValue;
  if (aDestValue == 0xFFFF) aDest = theDrawMode == 0 ? 6 : 2;
  SetRenderState(RS_SrcBlend, aSrc);
  SetRenderState(RS_DestBlend, aDest);
}

// Has to succeed before anything is drawn. The first call of a scene selects the back buffer,
// begins the scene and commits the default state; later calls return true early. False means that
// the caller must not draw.
bool D3DInterface::PreDraw() {
  if (gFaynAppBase != nullptr && gFaynAppBase->mMinimized) return false;
  // Done on each call from the main thread, even inside a scene; other threads leave the queue
  // alone.
  if (IsMainThread()) DeleteQueuedRenderData();
  if (mSceneBegun) return true;
  if (mStateManager == nullptr) return false;
  if (FAILED(InternalSetRenderTarget(mBackBufferSurface))) {
    gD3DInterfacePreDrawError = true;
    return false;
  }
  // A new scene always starts on the back buffer, so the record of an earlier image target must
  // go. Otherwise SetRenderTarget would take that image as still current and skip the switch.
  mCurrentRenderTargetImage = nullptr;
  mCurrentRenderTargetSurface = mBackBufferSurface;
  gD3DInterfacePreDrawError = false;

  RenderStateManager::Context* aRemembered = mStateManager->GetContext();
  // The current context is set aside so that the defaults below do not overwrite its saved state.
  // It is put back on the failure path as well.
  mStateManager->SetContext(nullptr);
  // A scene that did not begin draws nothing: the batch is only emptied inside a scene, so drawing on
  // would let it grow past its capacity. The next PreDraw tries again.
  if (FAILED(InternalBeginScene())) {
    mStateManager->SetContext(aRemembered);
    return false;
  }
  mSceneBegun = true;
  mStateManager->RevertState();
  mStateManager->ApplyContextDefaults();
  SetDefaultState(nullptr, true);
  // Saves the defaults just set as a level of their own, before any later change in the scene.
  mStateManager->PushState();
  const bool aCommitted = mStateManager->CommitState();
  mStateManager->SetContext(aRemembered);
  return aCommitted;
}

// Contexts -------------------------------------------------------------------------------------------------

HRenderContext D3DInterface::CreateContext(Image* theImage, const HRenderContext& theSource) {
  // The result is an invalid handle when the image cannot be a render target.
  if (!IsRenderTargetImage(theImage)) return HRenderContext();
  D3DContext* aContext;
  if (theSource.IsValid()) {
    // Makes the source current as a side effect, which gives it its defaults before its state is
    // copied. The new context takes its image from the source; theImage has only been checked.
    SetCurrentContext(theSource);
    aContext = new D3DContext(*ContextOf(theSource));
  } else {
    aContext = new D3DContext(theImage);
  }
  return HRenderContext(static_cast<void*>(aContext));
}

void D3DInterface::DeleteContext(const HRenderContext& theContext) {
  if (!theContext.IsValid()) return;
  D3DContext* aContext = ContextOf(theContext);
  // Falls back to the parent while the context still exists. Without a parent the handle is
  // invalid, which selects the screen.
  if (theContext == mCurrentContext) SetCurrentContext(HRenderContext(static_cast<void*>(aContext->mParent)));
  // Its state context may still be the manager's current one when the parent switch changed nothing.
  if (mStateManager != nullptr && mStateManager->GetContext() == &aContext->mStateContext)
    mStateManager->SetContext(nullptr);
  delete aContext;
}

void D3DInterface::SetCurrentContext(const HRenderContext& theContext) {
  if (theContext == mCurrentContext) return;
  // The batch was built for the old context, so it is drawn before target and state change.
  FlushBufferedTriangles();
  mCurrentContext = theContext;
  if (!theContext.IsValid()) {
    // No context means drawing to the screen with the manager's own state.
    SetRenderTarget(nullptr);
    if (mStateManager != nullptr) mStateManager->SetContext(nullptr);
    return;
  }
  D3DContext* aContext = ContextOf(theContext);
  MemoryImage* aImage = aContext->mImage != nullptr ? aContext->mImage->AsMemoryImage() : nullptr;
  // The target is switched before the state, since the switch may begin a scene through PreDraw,
  // and that sets and restores the manager's context itself.
  if (aImage != nullptr) SetRenderTarget(aImage);
  if (mStateManager == nullptr) return;
  mStateManager->SetContext(&aContext->mStateContext);
  // Defaults are applied on first use only, so changes made in a context survive switching away
  // and back. Without a state manager the method returns above and the flag stays false for a
  // later try.
  if (!aContext->mDefaultsApplied) {
    SetDefaultState(aImage, true);
    mStateManager->CommitState();
    aContext->mDefaultsApplied = true;
  }
}

void D3DInterface::PushState() {
  // Restoring or saving state must not affect triangles already queued, so they are drawn first,
  // here and in PopState.
  FlushBufferedTriangles();
  if (mStateManager != nullptr) mStateManager->PushState();
}

void D3DInterface::PopState() {
  FlushBufferedTriangles();
  if (mStateManager != nullptr) mStateManager->PopState();
}

bool D3DInterface::IsRenderTargetImage(Image* theImage) {
  // Asked from the loading thread too (font preparation): it answers without any device call.
  const DDImage* aImage = dynamic_cast<const DDImage*>(theImage);
  return aImage != nullptr && aImage->Is3DRenderTarget();
}

// Render targets ---------------------------------------------------------------------------------------

bool D3DInterface::SetRenderTargetSurface(IUnknown* theSurface) {
  // PreDraw comes first because beginning a scene selects the back buffer and would undo a target
  // set before it.
  if (!PreDraw()) return false;
  if (theSurface == nullptr) return false;
  if (theSurface == mCurrentRenderTargetSurface) return true;
  FlushBufferedTriangles();
  mCurrentRenderTargetImage = nullptr;
  // This reference belonged to the previous image target. The device holds its own on the bound
  // target, so it can be dropped before the switch.
  if (mRenderTargetTextureSurface != nullptr) {
    mRenderTargetTextureSurface->Release();
    mRenderTargetTextureSurface = nullptr;
  }
  if (FAILED(InternalSetRenderTarget(theSurface))) return false;
  mCurrentRenderTargetSurface = theSurface;
  return true;
}

bool D3DInterface::SetRenderTarget(Image* theImage) {
  if (theImage != nullptr && theImage == mCurrentRenderTargetImage) return true;
  if (theImage == nullptr) {
    DDInterface* aDisplay = D3DDisplay();
    // A null image stands for the screen; without a display the surface is null and the call
    // fails.
    return SetRenderTargetSurface(aDisplay != nullptr ? aDisplay->mScreenSurface : nullptr);
  }
  MemoryImage* aImage = theImage->AsMemoryImage();
  if (aImage == nullptr || !CreateImageRenderData(aImage)) return false;
  // Only the first piece of an image can be a target.
  auto* aData = static_cast<D3DTextureData*>(aImage->GetRenderData());
  if (aData->mPieces.empty() || aData->mPieces[0].mTexture == nullptr) return false;
  IUnknown* aLevel = nullptr;
  // GetSurfaceLevel adds a reference. It is either kept in mRenderTargetTextureSurface or released
  // on the failure path.
  if (FAILED(InternalTextureGetSurfaceLevel(aData->mPieces[0].mTexture, 0, &aLevel)) || aLevel == nullptr)
    return false;
  if (!SetRenderTargetSurface(aLevel)) {
    aLevel->Release();
    return false;
  }
  // The surface may already have been current (and its reference kept): keep one reference only.
  if (mRenderTargetTextureSurface != nullptr) mRenderTargetTextureSurface->Release();
  mRenderTargetTextureSurface = aLevel;
  // Stored last, because SetRenderTargetSurface clears the current image.
  mCurrentRenderTargetImage = theImage;
  return true;
}

// Exchanges the contents of the display's screen image and the given image by swapping their
// render data and surfaces, with no pixels copied. Returns the given image, or null when an image
// or the display is absent.
DDImage* D3DInterface::SwapScreenImage(DDImage*& theScreenImage, IUnknown*& theScreenSurface) {
  DDImage* aImage = theScreenImage;
  DDInterface* aDisplay = D3DDisplay();
  if (aImage == nullptr || aDisplay == nullptr || aDisplay->mScreenImage == nullptr) return nullptr;
  if (theScreenSurface == nullptr) {
    // Clearing the current image defeats the shortcut in SetRenderTarget, so the surface is looked
    // up again even if this image was the target.
    mCurrentRenderTargetImage = nullptr;
    SetRenderTarget(aImage);
    // The caller's slot needs its own reference, since the one in mRenderTargetTextureSurface goes
    // away at the next target change.
    if (mCurrentRenderTargetSurface != nullptr) mCurrentRenderTargetSurface->AddRef();
    theScreenSurface = mCurrentRenderTargetSurface;
    // A surface used for the first time has undefined contents, so it starts as opaque black.
    ClearColorBuffer(Color(0, 0, 0, 255));
  } else {
    SetRenderTargetSurface(theScreenSurface);
  }
  MemoryImage* aScreen = aDisplay->mScreenImage;
  // Display images have no surface wrappers of their own yet; the texture records and device surfaces
  // are what the two exchange.
  SwapRenderData(aScreen, aImage);
  // The surfaces have to follow the render data, or the screen surface would belong to the other
  // image's texture.
  std::swap(aDisplay->mScreenSurface, theScreenSurface);
  // The bound surface now belongs to the screen image, so the current image is changed to match
  // without another switch.
  mCurrentRenderTargetImage = aScreen;
  return aImage;
}

RenderEffect* D3DInterface::GetEffect(RenderEffectDefinition* theDefinition) {
  // Effect ids without a definition ask with null: no effect, and drawing runs once without one.
  if (theDefinition == nullptr) return nullptr;
  // One effect per definition, created on first request and owned by the map. Cleanup deletes it,
  // so callers must not keep the pointer beyond that.
  D3DRenderEffect*& aEffect = mEffects[theDefinition];
  if (aEffect == nullptr) aEffect = new D3DRenderEffect(this, theDefinition);
  return aEffect;
}

// Reference tracking -------------------------------------------------------------------------------------

void D3DInterface::D3DAddRef(void* theObject, const char* theFile, int theLine) {
  // The first reference to an object creates its entry; the two lists grow together and share
  // their indexes.
  PtrData& aData = sPtrData[theObject];
  aData.mFiles.push_back(theFile != nullptr ? theFile : "");
  aData.mLines.push_back(theLine);
}

void D3DInterface::D3DDelRef(void* theObject, const char* theFile, int theLine) {
  (void)theFile;
  (void)theLine;
  auto it = sPtrData.find(theObject);
  // An object that was never recorded is ignored.
  if (it == sPtrData.end()) return;
  if (!it->second.mFiles.empty()) {
    // The newest record is dropped, whichever place made the call, so the lines that remain give
    // the right count but not necessarily the places still holding references.
    it->second.mFiles.pop_back();
    it->second.mLines.pop_back();
  }
  // Erased with its last reference, so whatever is left in the map counts as still in memory.
  if (it->second.mFiles.empty()) sPtrData.erase(it);
}

void D3DInterface::PrintRemainingRefs() {
  if (!sPtrData.empty()) {
    char aText[512];
    // Counts objects, not references: one object held three times counts as 1 and gets three lines
    // below.
    std::snprintf(aText, sizeof(aText), "There were %d D3D objects left in memory\r\n", int(sPtrData.size()));
    OutputDebugStringA(aText);
    for (const auto& [aObject, aData] : sPtrData) {
      std::snprintf(aText, sizeof(aText),
                    "0x%08X -----------------------------------------------------------------------\r\n",
                    static_cast<unsigned>(reinterpret_cast<uintptr_t>(aObject)));
      OutputDebugStringA(aText);
      for (size_t i = 0; i < aData.mFiles.size(); ++i) {
        std::snprintf(aText, sizeof(aText), "%s(%d): %d\r\n", aData.mFiles[i].c_str(), aData.mLines[i],
                      int(i));
        OutputDebugStringA(aText);
      }
    }
  }
  // The list starts empty again, so a second call reports only objects recorded since.
  sPtrData.clear();
}

// Multiplies rows of a by columns of b and returns theResult. The cells are written while a and b
// are still being read, so theResult must be a different matrix from both. With row vectors, as in
// the projection above, a acts first and then b.
FaynMatrix4* FaynMatrixMultiply_Static(FaynMatrix4* theResult, const FaynMatrix4* a, const FaynMatrix4* b) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      theResult->m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] +
                           a->m[i][3] * b->m[3][j];
  return theResult;
}

}  // namespace Fayn
