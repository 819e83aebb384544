/*
 * Passes 3D work from one drawing context to a 3D device that other contexts share. Operations
 * that draw or change settings select this context first, so that they don't land on whichever one
 * was used last; the capability and effect queries skip that step. Nothing is cached here beyond
 * two pointers and the handle, so the settings themselves live on the device side.
 * SetLightingEnabled and SetMasking are the two methods that turn one request into several device
 * calls.
 */
#include "FaynAppFramework/Drawing/Graphics3D.h"

#include "FaynAppFramework/Renderer/RenderDevice.h"

namespace Fayn {

// Stores borrowed pointers and a copy of the handle, and releases none of them. The object must
// therefore not outlive the Graphics that created it.
Graphics3D::Graphics3D(Graphics* theGraphics, RenderDevice3D* theRenderDevice,
                       const HRenderContext& theRenderContext)
    : mGraphics(theGraphics), mRenderDevice(theRenderDevice), mRenderContext(theRenderContext) {}

void Graphics3D::SetAsCurrentContext() { mRenderDevice->SetCurrentContext(mRenderContext); }

// Shader support is answered with a fixed true, without asking the device, unlike the map and
// texture stage queries below.
bool Graphics3D::SupportsPixelShaders() { return true; }
bool Graphics3D::SupportsVertexShaders() { return true; }
bool Graphics3D::SupportsCubeMaps() { return mRenderDevice->SupportsCubeMaps(); }
bool Graphics3D::SupportsVolumeMaps() { return mRenderDevice->SupportsVolumeMaps(); }
int Graphics3D::GetMaxTextureStages() { return mRenderDevice->GetMaxTextureStages(); }
RenderEffect* Graphics3D::GetEffect(RenderEffectDefinition* theDefinition) {
  return mRenderDevice->GetEffect(theDefinition);
}

// The matrix pointer is handed on unchanged, as it is for the view, world and texture transforms.
void Graphics3D::SetProjectionTransform(const FaynMatrix4* theTransform) {
  SetAsCurrentContext();
  mRenderDevice->SetProjectionTransform(theTransform);
}

void Graphics3D::SetViewTransform(const FaynMatrix4* theTransform) {
  SetAsCurrentContext();
  mRenderDevice->SetViewTransform(theTransform);
}

void Graphics3D::SetWorldTransform(const FaynMatrix4* theTransform) {
  SetAsCurrentContext();
  mRenderDevice->SetWorldTransform(theTransform);
}

// The colour, draw mode, offset and blend come from the arguments alone; the 2D state of mGraphics
// is not read, so a caller who wants its translation has to pass it as tx and ty.
void Graphics3D::DrawPrimitiveEx(uint32_t theVertexFormat, EPrimitiveType thePrimitiveType,
                                 const FaynVertex* theVertices, int thePrimitiveCount, const Color& theColor,
                                 int theDrawMode, float tx, float ty, bool blend) {
  SetAsCurrentContext();
  mRenderDevice->DrawPrimitiveEx(theVertexFormat, thePrimitiveType, theVertices, thePrimitiveCount, theColor,
                                 theDrawMode, tx, ty, blend);
}

void Graphics3D::Render3DObject(D3DObject* theObject, const FaynMatrix4& theWorld, const Color& theColor,
                                bool useDefaultState) {
  SetAsCurrentContext();
  mRenderDevice->Render3DObject(theObject, theWorld, theColor, useDefaultState);
}

void Graphics3D::SetBltDepth(float theDepth) {
  SetAsCurrentContext();
  mRenderDevice->SetBltDepth(theDepth);
}

void Graphics3D::PushTransform(const FaynMatrix3& theTransform, bool concatenate) {
  SetAsCurrentContext();
  mRenderDevice->PushTransform(theTransform, concatenate);
}

void Graphics3D::PopTransform() {
  SetAsCurrentContext();
  mRenderDevice->PopTransform();
}

void Graphics3D::ClearColorBuffer(const Color& theColor) {
  SetAsCurrentContext();
  mRenderDevice->ClearColorBuffer(theColor);
}

void Graphics3D::ClearDepthBuffer() {
  SetAsCurrentContext();
  mRenderDevice->ClearDepthBuffer();
}

void Graphics3D::SetDepthState(ECompareFunc theDepthTest, bool depthWriteEnabled) {
  SetAsCurrentContext();
  mRenderDevice->SetDepthState(theDepthTest, depthWriteEnabled);
}

void Graphics3D::SetAlphaTest(ECompareFunc theAlphaTest, int theRefAlpha) {
  SetAsCurrentContext();
  mRenderDevice->SetAlphaTest(theAlphaTest, theRefAlpha);
}

void Graphics3D::SetWireframe(bool wireframe) {
  SetAsCurrentContext();
  mRenderDevice->SetWireframe(wireframe);
}

void Graphics3D::SetBlend(EBlendMode theSrcBlend, EBlendMode theDestBlend) {
  SetAsCurrentContext();
  mRenderDevice->SetBlend(theSrcBlend, theDestBlend);
}

void Graphics3D::SetBackfaceCulling(bool cullClockwise, bool cullCounterClockwise) {
  SetAsCurrentContext();
  mRenderDevice->SetBackfaceCulling(cullClockwise, cullCounterClockwise);
}

void Graphics3D::SetLightingEnabled(bool enabled, bool setDefaultMaterialState) {
  SetAsCurrentContext();
  mRenderDevice->SetLightingEnabled(enabled);
  // Switching lighting off, or passing false for the second argument, leaves the materials as they
  // were. Diffuse is the one material given vertex colour component 0; the other three get -1. Any
  // material set by the caller beforehand is overwritten, so custom materials belong after this
  // call.
  if (enabled && setDefaultMaterialState) {
    SetMaterialAmbient(Color::White, -1);
    SetMaterialDiffuse(Color::White, 0);
    SetMaterialSpecular(Color::White, -1, 0.0f);
    SetMaterialEmissive(Color::Black, -1);
  }
}

void Graphics3D::SetLightEnabled(int theLightIndex, bool enabled) {
  SetAsCurrentContext();
  mRenderDevice->SetLightEnabled(theLightIndex, enabled);
}

void Graphics3D::SetPointLight(int theLightIndex, const FaynVector3& thePos, const LightColors& theColors,
                               float theRange, const FaynVector3& theAttenuation) {
  SetAsCurrentContext();
  mRenderDevice->SetPointLight(theLightIndex, thePos, theColors, theRange, theAttenuation);
}

void Graphics3D::SetDirectionalLight(int theLightIndex, const FaynVector3& theDir,
                                     const LightColors& theColors) {
  SetAsCurrentContext();
  mRenderDevice->SetDirectionalLight(theLightIndex, theDir, theColors);
}

void Graphics3D::SetGlobalAmbient(const Color& theColor) {
  SetAsCurrentContext();
  mRenderDevice->SetGlobalAmbient(theColor);
}

void Graphics3D::SetMaterialAmbient(const Color& theColor, int theVertexColorComponent) {
  SetAsCurrentContext();
  mRenderDevice->SetMaterialAmbient(theColor, theVertexColorComponent);
}

void Graphics3D::SetMaterialDiffuse(const Color& theColor, int theVertexColorComponent) {
  SetAsCurrentContext();
  mRenderDevice->SetMaterialDiffuse(theColor, theVertexColorComponent);
}

void Graphics3D::SetMaterialSpecular(const Color& theColor, int theVertexColorComponent, float thePower) {
  SetAsCurrentContext();
  mRenderDevice->SetMaterialSpecular(theColor, theVertexColorComponent, thePower);
}

void Graphics3D::SetMaterialEmissive(const Color& theColor, int theVertexColorComponent) {
  SetAsCurrentContext();
  mRenderDevice->SetMaterialEmissive(theColor, theVertexColorComponent);
}

void Graphics3D::SetTextureTransform(int theStage, const FaynMatrix4* theTransform, int theDimensions) {
  SetAsCurrentContext();
  mRenderDevice->SetTextureTransform(theStage, theTransform, theDimensions);
}

// The context is selected even when the result turns out false, so a caller can test the result
// and go on with other calls on this context.
bool Graphics3D::SetTexture(int theStage, Image* theImage) {
  SetAsCurrentContext();
  return mRenderDevice->SetTexture(theStage, theImage);
}

void Graphics3D::SetTextureWrap(int theStage, bool wrap) {
  SetAsCurrentContext();
  mRenderDevice->SetTextureWrap(theStage, wrap);
}

void Graphics3D::SetTextureLinearFilter(int theStage, bool linear) {
  SetAsCurrentContext();
  mRenderDevice->SetTextureLinearFilter(theStage, linear);
}

void Graphics3D::SetTextureCoordSource(int theStage, int theUVComponent, ETexCoordGen theTexGen) {
  SetAsCurrentContext();
  mRenderDevice->SetTextureCoordSource(theStage, theUVComponent, theTexGen);
}

void Graphics3D::SetTextureFactor(int theTextureFactor) {
  SetAsCurrentContext();
  mRenderDevice->SetTextureFactor(theTextureFactor);
}

// Sets alpha test, depth test, drawing depth and blend together from one table row, so that
// switching modes leaves nothing behind from the previous one. The mask itself is kept in the
// depth buffer: write modes store theMaskDepth there, and test modes compare theDrawDepth with it.
void Graphics3D::SetMasking(EMaskMode theMaskMode, int theAlphaRef, float theMaskDepth, float theDrawDepth) {
  SetAsCurrentContext();
  // One mode's settings. mAlphaRefFromCaller chooses between theAlphaRef and 0, and mMaskDepth
  // chooses between theMaskDepth and theDrawDepth.
  struct Row {
    ECompareFunc mAlphaTest;
    bool mAlphaRefFromCaller;
    ECompareFunc mDepthTest;
    bool mDepthWrite;
    bool mMaskDepth;
    EBlendMode mSrcBlend;
    EBlendMode mDestBlend;
  };
  // Indexed by EMaskMode, so the rows must stay in the order of the enum. The Write row blends
  // with Zero and One, which keeps the colours already there and marks depth only; WriteVisible
  // differs just in its blend, so the mask image shows as well.
  static constexpr Row kRows[] = {
      {COMPARE_Always, false, COMPARE_Always, false, false, BLEND_Default, BLEND_Default},
      {COMPARE_Greater, true, COMPARE_Always, true, true, BLEND_Zero, BLEND_One},
      {COMPARE_Greater, true, COMPARE_Always, true, true, BLEND_Default, BLEND_Default},
      {COMPARE_Greater, false, COMPARE_GreaterEqual, false, false, BLEND_Default, BLEND_Default},
      {COMPARE_Greater, false, COMPARE_LessEqual, false, false, BLEND_Default, BLEND_Default},
  };
  // Guards the table index. An unknown mode changes no setting, though the context has already
  // been selected.
  if (theMaskMode < MASKMODE_None || theMaskMode > MASKMODE_TestOutside) return;
  const Row& r = kRows[theMaskMode];
  // For example, Write with reference 128 and mask depth 0.5 marks 0.5 wherever alpha exceeds 128.
  // Test at draw depth 0.5 then passes there, as 0.5 >= 0.5, and fails where the buffer holds 1.0.
  // Mode None still sets the drawing depth to theDrawDepth.
  mRenderDevice->SetAlphaTest(r.mAlphaTest, r.mAlphaRefFromCaller ? theAlphaRef : 0);
  mRenderDevice->SetDepthState(r.mDepthTest, r.mDepthWrite);
  mRenderDevice->SetBltDepth(r.mMaskDepth ? theMaskDepth : theDrawDepth);
  mRenderDevice->SetBlend(r.mSrcBlend, r.mDestBlend);
}

void Graphics3D::ClearMask() {
  // The mask shares the depth buffer with ordinary 3D drawing, so other stored depths are lost
  // too. The alpha, depth and blend settings stay in force until SetMasking is called with
  // MASKMODE_None.
  SetAsCurrentContext();
  mRenderDevice->ClearDepthBuffer();
}

}  // namespace Fayn
