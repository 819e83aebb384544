// A writer of the compiled render-effect format, in the reader's field order: magic 0x1234FFFF, version 1,
// the techniques with their annotations and passes (state commands, vertex and pixel shader blocks), the
// trailer -43400 and zero padding to a multiple of 4. The built-in hole effect is described here and
// turned into the C++ source of its words (byte count, then the bytes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace EffectWriter {

struct Annotation {
  // 0 unrepresentable (nothing follows), 1 bool, 2 int, 3 float, 4 four floats, 5 string.
  uint8_t mKind = 0;
  std::string mName;
  std::vector<uint8_t> mValue;  // written as it stands after the name (a string's value: its length first)

  static Annotation String(const std::string& theName, const std::string& theValue);
  static Annotation Int(const std::string& theName, int32_t theValue);
  static Annotation Bool(const std::string& theName, bool theValue);
};

struct Constant {
  // 0 skipped (a structure; nothing follows), 1 float4 registers, 2 sampler.
  uint8_t mKind = 1;
  std::string mName;
  std::string mSemantic;
  int16_t mRegister = 0;
  uint8_t mCount = 1;
};

struct Shader {
  // Empty: the block is a code size of 0 and nothing more.
  std::vector<uint8_t> mCode;
  std::vector<Constant> mConstants;
};

struct Command {
  uint8_t mKind = 1;  // 1 render state, 2 sampler state, 3 texture-stage state
  uint8_t mStage = 0;
  uint32_t mState = 0;
  uint32_t mValue = 0;

  static Command Stage(uint8_t theStage, uint32_t theState, uint32_t theValue) {
    return {3, theStage, theState, theValue};
  }
};

struct Pass {
  std::string mName = "P0";
  std::vector<Annotation> mAnnotations;
  std::vector<Command> mCommands;
  Shader mVertexShader;
  Shader mPixelShader;
};

struct Technique {
  std::string mName;
  std::vector<Annotation> mAnnotations;
  std::vector<Pass> mPasses;
};

struct Effect {
  std::vector<Technique> mTechniques;
  int16_t mVersion = 1;
  uint32_t mMagic = 0x1234FFFF;
  bool mTrailer = true;
  bool mPad = true;
};

// Little-endian pieces, for tests that build streams by hand.
void PutByte(std::vector<uint8_t>& theOut, uint8_t theValue);
void PutShort(std::vector<uint8_t>& theOut, int16_t theValue);
void PutLong(std::vector<uint8_t>& theOut, uint32_t theValue);
void PutString(std::vector<uint8_t>& theOut, const std::string& theText);

std::vector<uint8_t> Write(const Effect& theEffect);

// The hole effect: "Default" (a pixel shader whose code block holds theShaderCode, samplers "Tex0" and
// "Tex1"), falling back to "Default_FB1" (two texture stages) and then "Default_FB2" (one).
Effect HoleEffect(const std::vector<uint8_t>& theShaderCode);

// A C++ source defining `const uint32_t theSymbol[]` in namespace Fayn: the byte count, then the bytes
// packed four to a little-endian word (the last one padded with zeros).
std::string WordsSource(const std::vector<uint8_t>& theBytes, const std::string& theSymbol,
                        const std::string& theHeader);

}  // namespace EffectWriter
