// The 3D face of a drawing context: every operation selects its context on the 3D device and forwards.
// Its value vocabularies are handed on to the hardware by number.
#pragma once

#include "FaynAppFramework/Drawing/FaynVertex.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Renderer/HRenderContext.h"

#include <cstdint>

namespace Fayn {

// Used here only through pointers and references, so declarations are enough. Color and
// HRenderContext are held by value and need their full headers.
class D3DObject;
class FaynMatrix3;
class FaynMatrix4;
class FaynVector3;
class Graphics;
class Image;
class RenderDevice3D;
class RenderEffect;
class RenderEffectDefinition;

class Graphics3D {
 public:
  // The numbers are those of Direct3D, so they must not be renumbered. The type decides how many
  // vertices a primitive count needs: two triangles take six vertices as a list, but four as a
  // strip or fan.
  enum EPrimitiveType {
    PT_PointList = 1,
    PT_LineList = 2,
    PT_LineStrip = 3,
    PT_TriangleList = 4,
    PT_TriangleStrip = 5,
    PT_TriangleFan = 6
  };

  // Serves both the depth test and the alpha test. The incoming value stands on the left:
  // COMPARE_Greater passes when it is greater than the stored depth or the reference alpha.
  enum ECompareFunc {
    COMPARE_Never = 1,
    COMPARE_Less = 2,
    COMPARE_Equal = 3,
    COMPARE_LessEqual = 4,
    COMPARE_Greater = 5,
    COMPARE_NotEqual = 6,
    COMPARE_GreaterEqual = 7,
    COMPARE_Always = 8
  };

  // Values 1 to 11 are blend factors. BLEND_Default lies far outside that range, so it cannot be
  // mistaken for one; it has to be recognised before a value is used as a factor.
  enum EBlendMode {
    BLEND_Zero = 1,
    BLEND_One = 2,
    BLEND_SrcColor = 3,
    BLEND_InvSrcColor = 4,
    BLEND_SrcAlpha = 5,
    BLEND_InvSrcAlpha = 6,
    BLEND_DestAlpha = 7,
    BLEND_InvDestAlpha = 8,
    BLEND_DestColor = 9,
    BLEND_InvDestColor = 10,
    BLEND_SrcAlphaSat = 11,
    BLEND_Default = 0xFFFF
  };

  // Each value is an index into the table in SetMasking. A new mode needs a row at the same
  // position and a wider range check there.
  enum EMaskMode {
    MASKMODE_None = 0,
    MASKMODE_Write = 1,
    MASKMODE_WriteVisible = 2,
    MASKMODE_Test = 3,
    MASKMODE_TestOutside = 4
  };

  enum ETexCoordGen {
    TEXCOORDGEN_None = 0,
    TEXCOORDGEN_CameraSpaceNormal = 1,
    TEXCOORDGEN_CameraSpacePosition = 2,
    TEXCOORDGEN_CameraSpaceReflectionVector = 3
  };

  // By default a light has white diffuse and specular colours, adds no ambient light, and has a
  // scale of 1, so callers need to set only what differs.
  struct LightColors {
    Color mDiffuse;
    Color mSpecular;
    Color mAmbient;
    float mScale;

    LightColors() : mDiffuse(Color::White), mSpecular(Color::White), mAmbient(Color::Black), mScale(1.0f) {}
  };

  // The 2D context that created this object; a back link, not owned.
  Graphics* mGraphics;
  RenderDevice3D* mRenderDevice;
  // A copy of the handle held by mGraphics, which is the one that releases it.
  HRenderContext mRenderContext;

  Graphics3D(Graphics* theGraphics, RenderDevice3D* theRenderDevice, const HRenderContext& theRenderContext);

  void SetAsCurrentContext();
  Graphics* Get2D() { return mGraphics; }

  // These ask the device without selecting the context.
  bool SupportsPixelShaders();
  // Like the pixel shader query, this does not depend on the device.
  bool SupportsVertexShaders();
  bool SupportsCubeMaps();
  bool SupportsVolumeMaps();
  int GetMaxTextureStages();
  RenderEffect* GetEffect(RenderEffectDefinition* theDefinition);

  void SetProjectionTransform(const FaynMatrix4* theTransform);
  void SetViewTransform(const FaynMatrix4* theTransform);
  void SetWorldTransform(const FaynMatrix4* theTransform);
  // The count is of primitives, not vertices.
  void DrawPrimitiveEx(uint32_t theVertexFormat, EPrimitiveType thePrimitiveType,
                       const FaynVertex* theVertices, int thePrimitiveCount, const Color& theColor,
                       int theDrawMode, float tx, float ty, bool blend);
  // Takes the format code from the vertex type, so the two cannot disagree. T must provide
  // kFormat, and a pointer to T must convert to a FaynVertex pointer. The code has to travel along
  // because the callee no longer sees the real vertex type.
  template <typename T>
  void DrawPrimitive(EPrimitiveType thePrimitiveType, const T* theVertices, int thePrimitiveCount,
                     const Color& theColor, int theDrawMode, float tx, float ty, bool blend) {
    DrawPrimitiveEx(T::kFormat, thePrimitiveType, theVertices, thePrimitiveCount, theColor, theDrawMode, tx,
                    ty, blend);
  }
  void Render3DObject(D3DObject* theObject, const FaynMatrix4& theWorld, const Color& theColor,
                      bool useDefaultState);
  void SetBltDepth(float theDepth);
  void PushTransform(const FaynMatrix3& theTransform, bool concatenate = true);
  void PopTransform();
  void ClearColorBuffer(const Color& theColor);
  void ClearDepthBuffer();
  void SetDepthState(ECompareFunc theDepthTest, bool depthWriteEnabled);
  // The reference belongs to the comparison: COMPARE_Greater with 0 rejects fully transparent
  // pixels and keeps the rest.
  void SetAlphaTest(ECompareFunc theAlphaTest, int theRefAlpha);
  void SetWireframe(bool wireframe);
  void SetBlend(EBlendMode theSrcBlend, EBlendMode theDestBlend);
  void SetBackfaceCulling(bool cullClockwise, bool cullCounterClockwise);
  // With both switches on, also sets the white material with black emission.
  void SetLightingEnabled(bool enabled, bool setDefaultMaterialState = true);
  void SetLightEnabled(int theLightIndex, bool enabled);
  void SetPointLight(int theLightIndex, const FaynVector3& thePos, const LightColors& theColors,
                     float theRange, const FaynVector3& theAttenuation);
  void SetDirectionalLight(int theLightIndex, const FaynVector3& theDir, const LightColors& theColors);
  void SetGlobalAmbient(const Color& theColor);
  void SetMaterialAmbient(const Color& theColor, int theVertexColorComponent = -1);
  // The default component is -1, whereas SetLightingEnabled passes 0 for diffuse. Calling this
  // afterwards with one argument therefore changes the component as well as the colour.
  void SetMaterialDiffuse(const Color& theColor, int theVertexColorComponent = -1);
  void SetMaterialSpecular(const Color& theColor, int theVertexColorComponent = -1, float thePower = 0.0f);
  void SetMaterialEmissive(const Color& theColor, int theVertexColorComponent = -1);
  void SetTextureTransform(int theStage, const FaynMatrix4* theTransform, int theDimensions = 2);
  // False when the image cannot become a texture.
  bool SetTexture(int theStage, Image* theImage);
  void SetTextureWrap(int theStage, bool wrap);
  void SetTextureLinearFilter(int theStage, bool linear);
  void SetTextureCoordSource(int theStage, int theUVComponent, ETexCoordGen theTexGen = TEXCOORDGEN_None);
  void SetTextureFactor(int theTextureFactor);
  // Mask depths and reference as the board uses them: modes 1 and 2 mark, 3 and 4 test, 0 ends masking.
  void SetMasking(EMaskMode theMaskMode, int theAlphaRef = 0, float theMaskDepth = 0.5f,
                  float theDrawDepth = 0.5f);
  // Clears the depth buffer but does not end masking; the tests set by SetMasking remain.
  void ClearMask();
};

}  // namespace Fayn
