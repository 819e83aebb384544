// The 3D face of a drawing context: its value vocabularies, which the 3D device hands on to the hardware
// by number, and the colours of one light.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"

namespace Fayn {

class Graphics3D {
 public:
  enum EPrimitiveType {
    PT_PointList = 1,
    PT_LineList = 2,
    PT_LineStrip = 3,
    PT_TriangleList = 4,
    PT_TriangleStrip = 5,
    PT_TriangleFan = 6
  };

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

  struct LightColors {
    Color mDiffuse;
    Color mSpecular;
    Color mAmbient;
    float mScale;

    LightColors() : mDiffuse(Color::White), mSpecular(Color::White), mAmbient(Color::Black), mScale(1.0f) {}
  };
};

}  // namespace Fayn
