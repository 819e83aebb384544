// The compiled effect reader: the built-in hole effect as the build generates it, and small hand-made
// streams for the format's corners and hostile input.
#include "FaynAppFramework/Renderer/RenderEffectDefinition.h"
#include "FaynAppFramework/Resources/HoleEffectData.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "Support/FileContents.h"
#include "Support/ProjectDataFolder.h"

#include <gtest/gtest.h>

#include "CompiledEffectWriter.h"

#include <string>
#include <vector>

namespace {

using Fayn::RenderEffectDefinition;
namespace W = EffectWriter;

// Reads the file straight from the source tree, so the comparison does not depend on the loader's
// own search. The file name joins effect, technique and pass: hole, Default, P0.
std::string HoleShaderText() {
  return TestSupport::ReadFile(std::string(PELLACORD_SOURCE_DIR) + "/data/effects/PS/hole_Default_P0.psh");
}

TEST(RenderEffectDefinitionTest, TheBuiltInHoleEffectLoadsItsThreeTechniquesAndTheShaderText) {
  // Points the loader at the project's data folder, without which the shader text would stay
  // empty.
  Support::ScopedProjectDataFolder aData;
  Fayn::DDInterface aDisplay(nullptr);
  // Element 0 holds the length of the stream, which starts at the element after it.
  const uint32_t aLength = Fayn::EFFECT_HOLE_DATA[0];
  RenderEffectDefinition aCheck;
  ASSERT_TRUE(aCheck.LoadCompiledEffect(aLength, Fayn::EFFECT_HOLE_DATA + 1, "effects/hole.fx"));

  RenderEffectDefinition* aDefinition =
      aDisplay.CreateRenderEffectDefinition(aLength, Fayn::EFFECT_HOLE_DATA + 1, "effects/hole.fx");
  ASSERT_EQ(aDisplay.mRenderEffectDefinitions, std::vector<RenderEffectDefinition*>{aDefinition});
  EXPECT_EQ(aDefinition->mSrcFileName, "effects/hole.fx");
  ASSERT_EQ(aDefinition->mTechniques.size(), 3u);

  struct Expected {
    const char* mName;
    const char* mFallback;
    size_t mCommands;
  };
  // Each technique names the one to fall back to, and the chain ends at Default_FB2, which has no
  // annotation. Default sets no states because its work is done by the pixel shader.
  const Expected kTechniques[] = {
      {"Default", "Default_FB1", 0}, {"Default_FB1", "Default_FB2", 12}, {"Default_FB2", nullptr, 6}};
  for (size_t t = 0; t < 3; ++t) {
    const RenderEffectDefinition::Technique& aTechnique = aDefinition->mTechniques[t];
    SCOPED_TRACE(aTechnique.mName);
    EXPECT_EQ(aTechnique.mName, kTechniques[t].mName);
    if (kTechniques[t].mFallback != nullptr) {
      ASSERT_EQ(aTechnique.mAnnotations.size(), 1u);
      EXPECT_EQ(aTechnique.mAnnotations[0].mName, "rfx_fallback_technique");
      EXPECT_EQ(aTechnique.mAnnotations[0].mType, RenderEffectDefinition::Annotation::TYPE_String);
      EXPECT_EQ(aTechnique.mAnnotations[0].GetString(), kTechniques[t].mFallback);
    } else {
      EXPECT_TRUE(aTechnique.mAnnotations.empty());
    }
    ASSERT_EQ(aTechnique.mPasses.size(), 1u);
    const RenderEffectDefinition::Pass& aPass = aTechnique.mPasses[0];
    EXPECT_EQ(aPass.mName, "P0");
    EXPECT_EQ(aPass.mStateCommands.size(), kTechniques[t].mCommands);
    EXPECT_TRUE(aPass.mVertexShader.mSourceText.empty());
    EXPECT_TRUE(aPass.mVertexShader.mConstants.empty());
    EXPECT_TRUE(aPass.mPixelShader.mCode.empty());
  }

  const RenderEffectDefinition::Shader& aShader = aDefinition->mTechniques[0].mPasses[0].mPixelShader;
  EXPECT_EQ(aShader.mSourceText, HoleShaderText());
  ASSERT_EQ(aShader.mConstants.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const RenderEffectDefinition::ShaderConstant& aConstant = aShader.mConstants[size_t(i)];
    EXPECT_EQ(aConstant.mName, "Tex" + std::to_string(i));
    EXPECT_EQ(aConstant.mType, 1u);
    EXPECT_EQ(aConstant.mRegisterIndex, i);
    EXPECT_EQ(aConstant.mRegisterCount, 1u);
    EXPECT_EQ(aConstant.mSemanticCode, 0u);
  }

  // Stage 1 of the two-stage fall-back adds the second texture to the current colour.
  const RenderEffectDefinition::StateCommand& aAdd = aDefinition->mTechniques[1].mPasses[0].mStateCommands[6];
  // In Direct3D's numbering, state 1 is the colour operation and value 7 is add.
  EXPECT_EQ(aAdd.mKind, 3u);
  EXPECT_EQ(aAdd.mStage, 1u);
  EXPECT_EQ(aAdd.mState, 1u);
  EXPECT_EQ(aAdd.mValue, 7u);

  // Another name reads no shader text, so its pass would run without a pixel shader.
  RenderEffectDefinition aOther;
  EXPECT_TRUE(aOther.LoadCompiledEffect(aLength, Fayn::EFFECT_HOLE_DATA + 1, "effects/other.fx"));
  EXPECT_TRUE(aOther.mTechniques[0].mPasses[0].mPixelShader.mSourceText.empty());
}

TEST(RenderEffectDefinitionTest, AMissingOrEmptyShaderFileLeavesTheTextEmpty) {
  TestSupport::ScopedEnv aEnv("PELLACORD_DATA", "/nonexistent-pellacord-data");
  // The folder is cached once found, so the cache has to be dropped after the variable changes;
  // otherwise an earlier lookup could still supply the shader text.
  Halvorn::ResetResourceFolderCache();
  RenderEffectDefinition aDefinition;
  EXPECT_TRUE(aDefinition.LoadCompiledEffect(Fayn::EFFECT_HOLE_DATA[0], Fayn::EFFECT_HOLE_DATA + 1,
                                             "effects/hole.fx"));
  EXPECT_TRUE(aDefinition.mTechniques[0].mPasses[0].mPixelShader.mSourceText.empty());
  // The variable goes back before the cache is reset, so the next lookup finds the real folder and
  // later tests are not affected.
  aEnv.Restore();
  Halvorn::ResetResourceFolderCache();
}

// Wraps one pass in an effect with a single technique, T. Magic, version and trailer keep the
// writer's valid defaults, which the broken cases then change one at a time.
W::Effect OnePass(const W::Pass& thePass) {
  W::Effect aEffect;
  aEffect.mTechniques = {W::Technique{"T", {}, {thePass}}};
  return aEffect;
}

TEST(RenderEffectDefinitionTest, StreamsWithEveryKindOfEntryReadBackInOrder) {
  W::Pass aPass;
  // Type 0 marks an empty slot that the reader drops: five annotations are written and four come
  // back, so index 0 after reading is rfx_min_texture_stages.
  aPass.mAnnotations = {W::Annotation{0, "", {}}, W::Annotation::Int("rfx_min_texture_stages", -3),
                        W::Annotation::Bool("rfx_requires_cubemaps", true),
                        W::Annotation{3, "f", {0, 0, 0x80, 0x3F}},
                        W::Annotation{4, "v", std::vector<uint8_t>(16, 1)}};
  aPass.mCommands = {{1, 0, 27, 1}, {2, 5, 1, 3}, {3, 9, 4, 2}};
  aPass.mVertexShader.mCode = {1, 2, 3};
  // Eleven constants go in and ten come out, since the entry of type 0 is dropped here too.
  // Semantic names are matched by case, so worldviewproj gets code 0, and the texture number ends
  // at 7: TEXTURETRANSFORM7 gets 23, TEXTURETRANSFORM8 gets 0.
  aPass.mVertexShader.mConstants = {
      {0, "", "", 0, 0},
      {1, "m", "WORLDVIEWPROJ", -2, 4},
      {1, "a", "worldviewproj", 0, 1},
      {1, "b", "TEXTURETRANSFORM7", 0, 1},
      {1, "c", "TEXTURETRANSFORM8", 0, 1},
      {1, "d", "INVTEXTURETRANSFORM2", 0, 1},
      {1, "e", "LIGHTFOO", 0, 1},
      {1, "g", "LIGHTMISC", 0, 1},
      {1, "h", "MATERIALPOWER", 0, 1},
      {1, "i", "TEXTUREFACTOR", 0, 1},
      {2, "s", "", 3, 1},
  };
  // Pixel shader left with code size 0: nothing follows it, so the trailer must be next.
  RenderEffectDefinition aDefinition;
  // Null data of length 0 is refused, and the same object can still load a valid stream
  // afterwards.
  EXPECT_FALSE(aDefinition.LoadCompiledEffect(0, nullptr, "x"));
  const std::vector<uint8_t> aBytes = W::Write(OnePass(aPass));
  ASSERT_TRUE(aDefinition.LoadCompiledEffect(aBytes.size(), aBytes.data(), "effects/test.fx"));
  const RenderEffectDefinition::Pass& aRead = aDefinition.mTechniques.at(0).mPasses.at(0);

  ASSERT_EQ(aRead.mAnnotations.size(), 4u);
  EXPECT_EQ(aRead.mAnnotations[0].GetInt(), -3);
  EXPECT_EQ(aRead.mAnnotations[0].mType, 1u);
  EXPECT_TRUE(aRead.mAnnotations[1].GetBool());
  EXPECT_EQ(aRead.mAnnotations[2].mData, (std::vector<uint8_t>{0, 0, 0x80, 0x3F}));
  EXPECT_EQ(aRead.mAnnotations[3].mData.size(), 16u);

  ASSERT_EQ(aRead.mStateCommands.size(), 3u);
  EXPECT_EQ(aRead.mStateCommands[0].mStage, 0u);
  EXPECT_EQ(aRead.mStateCommands[1].mStage, 5u);
  EXPECT_EQ(aRead.mStateCommands[2].mStage, 9u);
  EXPECT_EQ(aRead.mStateCommands[2].mValue, 2u);

  std::vector<std::pair<std::string, uint32_t>> aCodes;
  for (const auto& aConstant : aRead.mVertexShader.mConstants)
    aCodes.emplace_back(aConstant.mName, aConstant.mSemanticCode);
  const std::vector<std::pair<std::string, uint32_t>> kCodes = {{"m", 7},  {"a", 0}, {"b", 23}, {"c", 0},
                                                                {"d", 26}, {"e", 0}, {"g", 38}, {"h", 43},
                                                                {"i", 45}, {"s", 0}};
  EXPECT_EQ(aCodes, kCodes);
  // The register index is signed, so -2 must not come back as a large positive number.
  EXPECT_EQ(aRead.mVertexShader.mConstants[0].mRegisterIndex, -2);
  EXPECT_EQ(aRead.mVertexShader.mConstants[0].mRegisterCount, 4u);
  // The last constant was written as type 2 and reads back as type 1.
  EXPECT_EQ(aRead.mVertexShader.mConstants.back().mType, 1u);
  EXPECT_TRUE(aRead.mPixelShader.mConstants.empty());
}

// A load that fails does not undo its work, so the object may hold part of an effect and the
// return value has to be checked before use. The table says how much is left in each case.
TEST(RenderEffectDefinitionTest, BrokenStreamsFailAndKeepWhatTheyRead) {
  W::Pass aPass;
  aPass.mCommands = {{3, 0, 1, 4}};
  const W::Effect aGood = OnePass(aPass);

  struct Case {
    const char* mName;
    std::vector<uint8_t> mBytes;
    size_t mTechniques;
    size_t mCommands;  // of the first pass, when there is one
  };
  W::Effect aBadMagic = aGood;
  aBadMagic.mMagic = 0x1234FFFE;
  W::Effect aBadVersion = aGood;
  aBadVersion.mVersion = 2;
  W::Effect aNoTrailer = aGood;
  aNoTrailer.mTrailer = false;
  W::Effect aUnknownKind = OnePass(W::Pass{"P0", {}, {{7, 0, 0, 0}}, {}, {}});
  std::vector<uint8_t> aUnknown = W::Write(aUnknownKind);
  // The unknown kind reads nothing more: drop its stage, state and value so the stream stays whole.
  aUnknown.erase(aUnknown.begin() + 20, aUnknown.begin() + 29);
  // 32767 techniques announced, three bytes of them present.
  std::vector<uint8_t> aHostile = {0xFF, 0xFF, 0x34, 0x12, 1, 0, 0xFF, 0x7F, 0, 0, 0};

  // A wrong magic or version stops the read before the first technique. A missing trailer is
  // noticed at the end, when the technique and its command are already stored.
  const Case kCases[] = {
      {"wrong magic", W::Write(aBadMagic), 0, 0},      {"wrong version", W::Write(aBadVersion), 0, 0},
      {"no trailer", W::Write(aNoTrailer), 1, 1},      {"unknown command kind", aUnknown, 1, 1},
      {"counts larger than the data", aHostile, 1, 0},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    RenderEffectDefinition aDefinition;
    const bool aLoaded = aDefinition.LoadCompiledEffect(aCase.mBytes.size(), aCase.mBytes.data(), "n");
    // The unknown kind is the one case that loads: its command is kept and still counts, and
    // reading goes on after it.
    EXPECT_EQ(aLoaded, std::string(aCase.mName) == "unknown command kind");
    EXPECT_EQ(aDefinition.mSrcFileName, "n");
    ASSERT_EQ(aDefinition.mTechniques.size(), aCase.mTechniques);
    // The hostile stream ends so early that its technique may have no pass to look at.
    if (aCase.mTechniques > 0 && !aDefinition.mTechniques[0].mPasses.empty()) {
      EXPECT_EQ(aDefinition.mTechniques[0].mPasses[0].mStateCommands.size(), aCase.mCommands);
    }
  }
}

TEST(RenderEffectDefinitionTest, ALoadReplacesTheTechniquesOfTheOneBefore) {
  W::Effect aTwo;
  aTwo.mTechniques = {W::Technique{"A", {}, {W::Pass{}}}, W::Technique{"B", {}, {}}};
  const std::vector<uint8_t> aFirst = W::Write(aTwo);
  const std::vector<uint8_t> aSecond = W::Write(OnePass(W::Pass{}));
  RenderEffectDefinition aDefinition;
  ASSERT_TRUE(aDefinition.LoadCompiledEffect(aFirst.size(), aFirst.data(), "first"));
  ASSERT_EQ(aDefinition.mTechniques.size(), 2u);
  // The old list has to be emptied by the load; otherwise A, B and T would make three techniques.
  ASSERT_TRUE(aDefinition.LoadCompiledEffect(aSecond.size(), aSecond.data(), "second"));
  ASSERT_EQ(aDefinition.mTechniques.size(), 1u);
  EXPECT_EQ(aDefinition.mTechniques[0].mName, "T");
  // A long name is kept whole.
  const std::string aLong(3000, 'n');
  aDefinition.LoadCompiledEffect(aSecond.size(), aSecond.data(), aLong.c_str());
  EXPECT_EQ(aDefinition.mSrcFileName, aLong);
  // sFileName is static, so it is shared by all definitions and holds the name from the latest
  // load, here with all 3000 characters.
  EXPECT_EQ(RenderEffectDefinition::sFileName, aLong);
}

}  // namespace
