// The loaded, device-independent form of one render effect: named techniques of passes, each pass a list
// of device-state commands with an optional vertex and pixel shader and the constants they read. Filled
// from the compiled effect format (little-endian; magic 0x1234FFFF, version 1, trailer -43400), which is
// hostile input: the reader reads zeros past the end and every value it hands on is checked by its user.
// Our device takes shader source text, not compiled code, so the code bytes are dropped; the built-in hole
// effect takes its pixel shader's text from the resource file "effects/PS/hole_Default_P0.psh".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fayn {

class Buffer;

class RenderEffectDefinition {
 public:
  struct Annotation {
    enum EType : uint32_t { TYPE_Bool = 0, TYPE_Int = 1, TYPE_Float = 2, TYPE_Float4 = 3, TYPE_String = 4 };
    uint32_t mType = TYPE_Bool;
    // 1 byte, 4 bytes (host order), 4 bytes, 16 bytes, or the string's bytes with one NUL added.
    std::vector<uint8_t> mData;
    std::string mName;

    // These read the data whatever the type; missing bytes read as zero.
    std::string GetString() const;
    int32_t GetInt() const;
    bool GetBool() const;
  };

  struct StateCommand {
    enum EKind : uint32_t { KIND_RenderState = 1, KIND_SamplerState = 2, KIND_TextureStageState = 3 };
    uint32_t mKind = 0;
    uint32_t mState = 0;
    uint32_t mStage = 0;
    uint32_t mValue = 0;
  };

  struct ShaderConstant {
    enum EType : uint32_t { TYPE_Float4 = 0, TYPE_Sampler = 1 };
    uint32_t mType = TYPE_Float4;
    std::string mName;
    std::string mSemantic;
    uint32_t mSemanticCode = 0;
    // Read from a signed 16-bit field: may be negative.
    int32_t mRegisterIndex = 0;
    uint32_t mRegisterCount = 0;
  };

  struct Shader {
    std::vector<uint8_t> mCode;
    std::vector<ShaderConstant> mConstants;
    // What the device creates the shader from; empty: the pass has no shader of this kind.
    std::string mSourceText;
  };

  struct Pass {
    std::string mName;
    std::vector<Annotation> mAnnotations;
    std::vector<StateCommand> mStateCommands;
    Shader mVertexShader;
    Shader mPixelShader;
  };

  struct Technique {
    std::string mName;
    std::vector<Annotation> mAnnotations;
    std::vector<Pass> mPasses;
  };

  static constexpr uint32_t kMagic = 0x1234FFFF;
  static constexpr int16_t kVersion = 1;
  static constexpr int32_t kTrailer = -43400;
  // The one effect whose shader text is read from the resources, and where that text is.
  static constexpr const char* kHoleEffectName = "effects/hole.fx";
  static constexpr const char* kHoleShaderFile = "effects/PS/hole_Default_P0.psh";

  std::vector<Technique> mTechniques;
  std::string mSrcFileName;
  // The name of the effect being loaded (the last one loaded); the shader reader consults it. A string,
  // so that a long name cannot overflow it.
  static std::string sFileName;

  // Replaces the content with the effect in theLength bytes at theData. True only when the whole stream
  // was read and the trailer matched; the techniques read before a failure stay.
  bool LoadCompiledEffect(unsigned long theLength, const void* theData, const char* theName);

  // The semantic code of a semantic text; 0 for an empty or unknown one (comparisons are case-sensitive).
  static uint32_t SemanticCode(const std::string& theSemantic);

  struct Local {
    static void LoadAnnotations(const Buffer& theBuffer, std::vector<Annotation>& theAnnotations);
    static void LoadShader(const Buffer& theBuffer, Shader& theShader, int isVertexShader);
  };
};

// A whole resource text file with a NUL after it, its length in theSize; null when the file cannot be
// opened, is empty or is unreasonably large for a text resource.
std::unique_ptr<char[]> textFileRead(const char* thePath, int& theSize);

}  // namespace Fayn
