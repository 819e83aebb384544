/*
 * Parses a compiled effect stream into techniques, passes, state commands and shader constants.
 * LoadCompiledEffect moves one Buffer cursor through the stream and the Local helpers read on from
 * that same cursor, so every field has to be consumed in stream order, even when its value is
 * dropped. Semantic texts become numeric codes while the constants are read. The shader reader
 * depends on the static sFileName, which the load sets before it reads anything.
 */
#include "FaynAppFramework/Renderer/RenderEffectDefinition.h"

#include "FaynAppFramework/Foundation/Buffer.h"
#include "Module/HostGlue.h"

#include <climits>
#include <cstdio>
#include <algorithm>
#include <cstring>

namespace Fayn {

std::string RenderEffectDefinition::sFileName;

namespace {

// A shader text resource larger than this is not a shader.
constexpr long kMaxTextFileBytes = 1 << 20;

struct SemanticName {
  const char* mText;
  uint32_t mCode;
};

// The codes are bit sums: world 1, view 2, projection 4, inverse 8. WORLDVIEWPROJ is 1 + 2 + 4 = 7
// and its inverse 7 + 8 = 15. A new row has to keep to this scheme and stay below 16, where the
// texture stage codes begin.
constexpr SemanticName kTransformSemantics[] = {
    {"WORLD", 1},    {"VIEW", 2},          {"PROJ", 4},         {"WORLDVIEW", 3},
    {"VIEWPROJ", 6}, {"WORLDVIEWPROJ", 7}, {"INVWORLD", 9},     {"INVVIEW", 10},
    {"INVPROJ", 12}, {"INVWORLDVIEW", 11}, {"INVVIEWPROJ", 14}, {"INVWORLDVIEWPROJ", 15}};
// Light codes run from 32 to 38 and material codes from 39 to 43, above the stage codes 16 to 31.
constexpr SemanticName kLightSemantics[] = {
    {"LIGHTAMBIENT", 32},   {"LIGHTATTENUATION", 33}, {"LIGHTDIFFUSE", 34}, {"LIGHTSPECULAR", 35},
    {"LIGHTDIRECTION", 36}, {"LIGHTPOSITION", 37},    {"LIGHTMISC", 38}};
constexpr SemanticName kMaterialSemantics[] = {{"MATERIALAMBIENT", 39},
                                               {"MATERIALDIFFUSE", 40},
                                               {"MATERIALSPECULAR", 41},
                                               {"MATERIALEMISSIVE", 42},
                                               {"MATERIALPOWER", 43}};

template <size_t N>
uint32_t Lookup(const SemanticName (&theTable)[N], const std::string& theText) {
  // Only a whole, case-sensitive match counts. No row uses code 0, which leaves it free to mean
  // "not found".
  for (const SemanticName& aRow : theTable)
    if (theText == aRow.mText) return aRow.mCode;
  return 0;
}

// "<prefix>0" to "<prefix>7" give theFirst + digit; anything else 0.
uint32_t StageSemantic(const std::string& theText, size_t thePrefixLength, uint32_t theFirst) {
  // Exactly one character may follow the prefix, which also keeps the index below in range. With
  // theFirst 16, "TEXTURETRANSFORM3" gives 19, while "TEXTURETRANSFORM10" is one character too
  // long and gives 0.
  if (theText.size() != thePrefixLength + 1) return 0;
  const char aDigit = theText[thePrefixLength];
  return aDigit >= '0' && aDigit <= '7' ? theFirst + uint32_t(aDigit - '0') : 0;
}

}  // namespace

std::string RenderEffectDefinition::Annotation::GetString() const {
  // The text ends at the first NUL; data without one is taken whole.
  const auto aEnd = std::find(mData.begin(), mData.end(), uint8_t(0));
  return std::string(mData.begin(), aEnd);
}

int32_t RenderEffectDefinition::Annotation::GetInt() const {
  // Starting from zeros lets data shorter than 4 bytes be read; longer data gives only its first
  // 4.
  uint8_t aBytes[4] = {};
  std::memcpy(aBytes, mData.data(), std::min<size_t>(mData.size(), 4));
  int32_t aValue;
  std::memcpy(&aValue, aBytes, 4);
  return aValue;
}

bool RenderEffectDefinition::Annotation::GetBool() const { return !mData.empty() && mData[0] != 0; }

uint32_t RenderEffectDefinition::SemanticCode(const std::string& theSemantic) {
  if (theSemantic.empty()) return 0;
  if (const uint32_t aCode = Lookup(kTransformSemantics, theSemantic)) return aCode;
  // compare() clips its count to the text's length, so a text shorter than the prefix just fails
  // to match.
  if (theSemantic.compare(0, 16, "TEXTURETRANSFORM") == 0) return StageSemantic(theSemantic, 16, 16);
  if (theSemantic.compare(0, 19, "INVTEXTURETRANSFORM") == 0) return StageSemantic(theSemantic, 19, 24);
  // A matching prefix settles the answer: an unknown "LIGHT..." text returns 0 from here and the
  // later tests are not tried.
  if (theSemantic.compare(0, 5, "LIGHT") == 0) return Lookup(kLightSemantics, theSemantic);
  if (theSemantic.compare(0, 8, "MATERIAL") == 0) return Lookup(kMaterialSemantics, theSemantic);
  if (theSemantic == "GLOBALAMBIENT") return 44;
  if (theSemantic == "TEXTUREFACTOR") return 45;
  return 0;
}

void RenderEffectDefinition::Local::LoadAnnotations(const Buffer& theBuffer,
                                                    std::vector<Annotation>& theAnnotations) {
  const int aCount = theBuffer.ReadByte();
  for (int i = 0; i < aCount; ++i) {
    const uint8_t aKind = theBuffer.ReadByte();
    // Kind 0 is an annotation the compiler could not represent; kinds above 5 are never written and,
    // carrying no known value, end nothing either: both store nothing and read nothing more.
    if (aKind == 0 || aKind > 5) continue;
    Annotation& aAnnotation = theAnnotations.emplace_back();
    // Stream kinds 1 to 5 map to EType 0 to 4, so kind 5, a string, becomes TYPE_String.
    aAnnotation.mType = aKind - 1u;
    aAnnotation.mName = theBuffer.ReadString();
    switch (aKind) {
      case 1:
        aAnnotation.mData.push_back(theBuffer.ReadByte());
        break;
      case 2: {
        const int32_t aValue = theBuffer.ReadLong();
        aAnnotation.mData.resize(4);
        // Copying the decoded integer stores it in host order, the form GetInt copies back.
        std::memcpy(aAnnotation.mData.data(), &aValue, 4);
        break;
      }
      case 3:
      case 4:
        // The vector must have its full size first, because ReadBytes is handed its storage and
        // length.
        aAnnotation.mData.resize(aKind == 3 ? 4 : 16);
        theBuffer.ReadBytes(aAnnotation.mData.data(), int(aAnnotation.mData.size()));
        break;
      default: {
        const std::string aText = theBuffer.ReadString();
        aAnnotation.mData.assign(aText.begin(), aText.end());
        // With the NUL added, even an empty string stores one byte.
        aAnnotation.mData.push_back(0);
        break;
      }
    }
  }
}

void RenderEffectDefinition::Local::LoadShader(const Buffer& theBuffer, Shader& theShader,
                                               int isVertexShader) {
  (void)isVertexShader;  // both kinds read alike
  const int aCodeSize = theBuffer.ReadShort();
  // A size of 0 means the pass has no such shader. No constant count follows in the stream then,
  // so reading on would eat into the next record.
  if (aCodeSize == 0) return;
  // Skipped without a copy; a negative size skips nothing.
  for (int i = 0; i < aCodeSize; ++i) theBuffer.ReadByte();
  if (sFileName == kHoleEffectName) {
    int aSize = 0;
    // Assigned as a C string, so the text ends at its first NUL. If the file cannot be read,
    // mSourceText stays empty.
    if (std::unique_ptr<char[]> aText = textFileRead(kHoleShaderFile, aSize))
      theShader.mSourceText = aText.get();
  }
  const int aCount = theBuffer.ReadShort();
  for (int i = 0; i < aCount && !theBuffer.AtEnd(); ++i) {
    const uint8_t aKind = theBuffer.ReadByte();
    // An entry of another kind consists of its kind byte alone; none of the fields below are read
    // for it.
    if (aKind == 0 || aKind > 2) continue;
    ShaderConstant& aConstant = theShader.mConstants.emplace_back();
    aConstant.mType = aKind == 1 ? ShaderConstant::TYPE_Float4 : ShaderConstant::TYPE_Sampler;
    aConstant.mName = theBuffer.ReadString();
    aConstant.mSemantic = theBuffer.ReadString();
    aConstant.mRegisterIndex = theBuffer.ReadShort();
    aConstant.mRegisterCount = theBuffer.ReadByte();
    aConstant.mSemanticCode = SemanticCode(aConstant.mSemantic);
  }
}

bool RenderEffectDefinition::LoadCompiledEffect(unsigned long theLength, const void* theData,
                                                const char* theName) {
  // Set before any parsing, because LoadShader compares it with kHoleEffectName. A null name
  // becomes an empty string.
  sFileName = theName != nullptr ? theName : "";
  mSrcFileName = sFileName;
  // Cleared ahead of the checks, so a rejected stream leaves no techniques from an earlier load.
  mTechniques.clear();
  // SetData takes the length as an int, hence the upper bound.
  if (theData == nullptr || theLength > static_cast<unsigned long>(INT_MAX)) return false;

  Buffer aBuffer;
  aBuffer.SetData(static_cast<const uint8_t*>(theData), int(theLength));
  if (uint32_t(aBuffer.ReadLong()) != kMagic) return false;
  if (aBuffer.ReadShort() != kVersion) return false;

  // Every record starts inside the data in a whole stream (the trailer follows them all); a record that
  // would start past the end would read as zeros only, so the loops stop there rather than let hostile
  // counts fill memory with empty records.
  const int aTechniqueCount = aBuffer.ReadShort();
  for (int t = 0; t < aTechniqueCount && !aBuffer.AtEnd(); ++t) {
    Technique& aTechnique = mTechniques.emplace_back();
    aTechnique.mName = aBuffer.ReadString();
    Local::LoadAnnotations(aBuffer, aTechnique.mAnnotations);
    const int aPassCount = aBuffer.ReadShort();
    for (int p = 0; p < aPassCount && !aBuffer.AtEnd(); ++p) {
      Pass& aPass = aTechnique.mPasses.emplace_back();
      aPass.mName = aBuffer.ReadString();
      Local::LoadAnnotations(aBuffer, aPass.mAnnotations);
      // Kind 0 ends the command list. Reads past the end give zeros, so a truncated stream ends
      // this loop too.
      for (uint8_t aKind = aBuffer.ReadByte(); aKind != 0; aKind = aBuffer.ReadByte()) {
        StateCommand& aCommand = aPass.mStateCommands.emplace_back();
        // Kinds above 3 are stored with the kind alone; no operands are read for them.
        aCommand.mKind = aKind;
        if (aKind == 1) {
          aCommand.mState = uint32_t(aBuffer.ReadLong());
          aCommand.mValue = uint32_t(aBuffer.ReadLong());
        } else if (aKind == 2 || aKind == 3) {
          aCommand.mStage = aBuffer.ReadByte();
          aCommand.mState = uint32_t(aBuffer.ReadLong());
          aCommand.mValue = uint32_t(aBuffer.ReadLong());
        }
      }
      // The vertex shader comes first in the stream; swapping these calls would give each shader
      // the other's data.
      Local::LoadShader(aBuffer, aPass.mVertexShader, 1);
      Local::LoadShader(aBuffer, aPass.mPixelShader, 0);
    }
  }
  // The trailer is not zero, so a stream cut off before it reads 0 here and the load fails.
  return aBuffer.ReadLong() == kTrailer;
}

std::unique_ptr<char[]> textFileRead(const char* thePath, int& theSize) {
  theSize = 0;
  if (thePath == nullptr) return nullptr;
  char aPath[kGluePathSize];
  if (GetFullResourcePath(thePath, aPath) == 0) return nullptr;
  std::FILE* aFile = std::fopen(aPath, "re");
  if (aFile == nullptr) return nullptr;
  std::unique_ptr<char[]> aText;
  if (std::fseek(aFile, 0, SEEK_END) == 0) {
    const long aLength = std::ftell(aFile);
    // The lower bound also catches ftell's -1 on failure. theSize is set only past this test, so
    // it stays 0 whenever null is returned.
    if (aLength > 0 && aLength <= kMaxTextFileBytes && std::fseek(aFile, 0, SEEK_SET) == 0) {
      theSize = int(aLength);
      aText.reset(new char[size_t(aLength) + 1]);
      const size_t aRead = std::fread(aText.get(), 1, size_t(aLength), aFile);
      // The terminator goes after the bytes actually read; the extra byte allocated above leaves
      // room for it after a full read.
      aText[aRead] = '\0';
    }
  }
  std::fclose(aFile);
  return aText;
}

}  // namespace Fayn
