#include "CompiledEffectWriter.h"

#include <cstdio>
#include <cstring>

namespace EffectWriter {

void PutByte(std::vector<uint8_t>& theOut, uint8_t theValue) { theOut.push_back(theValue); }

void PutShort(std::vector<uint8_t>& theOut, int16_t theValue) {
  const auto aValue = static_cast<uint16_t>(theValue);
  theOut.push_back(uint8_t(aValue & 0xFF));
  theOut.push_back(uint8_t(aValue >> 8));
}

void PutLong(std::vector<uint8_t>& theOut, uint32_t theValue) {
  for (int i = 0; i < 4; ++i) theOut.push_back(uint8_t(theValue >> (8 * i)));
}

void PutString(std::vector<uint8_t>& theOut, const std::string& theText) {
  PutShort(theOut, int16_t(theText.size()));
  theOut.insert(theOut.end(), theText.begin(), theText.end());
}

Annotation Annotation::String(const std::string& theName, const std::string& theValue) {
  Annotation aAnnotation{5, theName, {}};
  PutString(aAnnotation.mValue, theValue);
  return aAnnotation;
}

Annotation Annotation::Int(const std::string& theName, int32_t theValue) {
  Annotation aAnnotation{2, theName, {}};
  PutLong(aAnnotation.mValue, uint32_t(theValue));
  return aAnnotation;
}

Annotation Annotation::Bool(const std::string& theName, bool theValue) {
  return Annotation{1, theName, {uint8_t(theValue ? 1 : 0)}};
}

namespace {

void PutAnnotations(std::vector<uint8_t>& theOut, const std::vector<Annotation>& theAnnotations) {
  PutByte(theOut, uint8_t(theAnnotations.size()));
  for (const Annotation& aAnnotation : theAnnotations) {
    PutByte(theOut, aAnnotation.mKind);
    if (aAnnotation.mKind == 0) continue;
    PutString(theOut, aAnnotation.mName);
    theOut.insert(theOut.end(), aAnnotation.mValue.begin(), aAnnotation.mValue.end());
  }
}

void PutShader(std::vector<uint8_t>& theOut, const Shader& theShader) {
  PutShort(theOut, int16_t(theShader.mCode.size()));
  if (theShader.mCode.empty()) return;
  theOut.insert(theOut.end(), theShader.mCode.begin(), theShader.mCode.end());
  PutShort(theOut, int16_t(theShader.mConstants.size()));
  for (const Constant& aConstant : theShader.mConstants) {
    PutByte(theOut, aConstant.mKind);
    if (aConstant.mKind == 0) continue;
    PutString(theOut, aConstant.mName);
    PutString(theOut, aConstant.mSemantic);
    PutShort(theOut, aConstant.mRegister);
    PutByte(theOut, aConstant.mCount);
  }
}

}  // namespace

std::vector<uint8_t> Write(const Effect& theEffect) {
  std::vector<uint8_t> aOut;
  PutLong(aOut, theEffect.mMagic);
  PutShort(aOut, theEffect.mVersion);
  PutShort(aOut, int16_t(theEffect.mTechniques.size()));
  for (const Technique& aTechnique : theEffect.mTechniques) {
    PutString(aOut, aTechnique.mName);
    PutAnnotations(aOut, aTechnique.mAnnotations);
    PutShort(aOut, int16_t(aTechnique.mPasses.size()));
    for (const Pass& aPass : aTechnique.mPasses) {
      PutString(aOut, aPass.mName);
      PutAnnotations(aOut, aPass.mAnnotations);
      for (const Command& aCommand : aPass.mCommands) {
        PutByte(aOut, aCommand.mKind);
        if (aCommand.mKind != 1) PutByte(aOut, aCommand.mStage);
        PutLong(aOut, aCommand.mState);
        PutLong(aOut, aCommand.mValue);
      }
      PutByte(aOut, 0);
      PutShader(aOut, aPass.mVertexShader);
      PutShader(aOut, aPass.mPixelShader);
    }
  }
  if (!theEffect.mTrailer) return aOut;
  PutLong(aOut, uint32_t(int32_t(-43400)));
  while (theEffect.mPad && aOut.size() % 4 != 0) aOut.push_back(0);
  return aOut;
}

Effect HoleEffect(const std::vector<uint8_t>& theShaderCode) {
  // Texture-stage states 1-6 (colour op, arg1, arg2, alpha op, arg1, arg2) of one stage.
  auto aStage = [](uint8_t theStage, uint32_t theColorOp, uint32_t theColorArg2, uint32_t theAlphaOp,
                   uint32_t theAlphaArg2) {
    const uint32_t aTexture = 2;
    return std::vector<Command>{
        Command::Stage(theStage, 1, theColorOp),   Command::Stage(theStage, 2, aTexture),
        Command::Stage(theStage, 3, theColorArg2), Command::Stage(theStage, 4, theAlphaOp),
        Command::Stage(theStage, 5, aTexture),     Command::Stage(theStage, 6, theAlphaArg2)};
  };
  const uint32_t kDiffuse = 0, kCurrent = 1;

  Technique aDefault{"Default", {Annotation::String("rfx_fallback_technique", "Default_FB1")}, {Pass{}}};
  aDefault.mPasses[0].mPixelShader.mCode = theShaderCode;
  aDefault.mPasses[0].mPixelShader.mConstants = {{2, "Tex0", "", 0, 1}, {2, "Tex1", "", 1, 1}};

  // Stage 0: texture blended over the diffuse by its alpha, alpha from the texture; stage 1 adds the
  // second texture and keeps that alpha.
  Technique aTwoStages{
      "Default_FB1", {Annotation::String("rfx_fallback_technique", "Default_FB2")}, {Pass{}}};
  aTwoStages.mPasses[0].mCommands = aStage(0, 13, kDiffuse, 2, kDiffuse);
  const std::vector<Command> aSecond = aStage(1, 7, kCurrent, 3, kCurrent);
  aTwoStages.mPasses[0].mCommands.insert(aTwoStages.mPasses[0].mCommands.end(), aSecond.begin(),
                                         aSecond.end());

  // One stage: the texture modulated by the diffuse colour.
  Technique aOneStage{"Default_FB2", {}, {Pass{}}};
  aOneStage.mPasses[0].mCommands = aStage(0, 4, kDiffuse, 4, kDiffuse);

  Effect aEffect;
  aEffect.mTechniques = {aDefault, aTwoStages, aOneStage};
  return aEffect;
}

std::string WordsSource(const std::vector<uint8_t>& theBytes, const std::string& theSymbol,
                        const std::string& theHeader) {
  std::string aText = "// Generated by pellacord-effectwriter; do not edit.\n#include \"" + theHeader +
                      "\"\n\nnamespace Fayn {\n\nconst uint32_t " + theSymbol + "[] = {\n";
  char aWord[24];
  std::snprintf(aWord, sizeof aWord, "    %zuu,", theBytes.size());
  aText += aWord;
  for (size_t i = 0; i < theBytes.size(); i += 4) {
    uint32_t aValue = 0;
    for (size_t j = 0; j < 4 && i + j < theBytes.size(); ++j) aValue |= uint32_t(theBytes[i + j]) << (8 * j);
    std::snprintf(aWord, sizeof aWord, "%s0x%08Xu,", (i / 4) % 6 == 5 ? "\n    " : " ", unsigned(aValue));
    aText += aWord;
  }
  aText += "\n};\n\n}  // namespace Fayn\n";
  return aText;
}

}  // namespace EffectWriter
