/*
 * Checks the generated particle effects on disk and the parser of the recipes that describe them.
 * The disk tests read the data set under kEffectData, so it has to be built before they run: one
 * walks the manifest's rows, one the named effect folders, and one steps a few effects by a single
 * update. Lookups by layer and emitter name guard the names that callers ask for. The last test
 * parses recipe text held in memory and touches no files.
 */
#include "StandinEffects.h"

#include "FaynAppFramework/Particles/PILayer.h"
#include "Support/PIEffectFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kEffectData = PELLACORD_STANDIN_DATA;

// A file that cannot be opened gives an empty string and no error here; for the manifest that
// shows up as zero rows, which the counts in the first test then reject.
std::string ReadEffectText(const std::filesystem::path& thePath) {
  std::ifstream aStream(thePath);
  std::ostringstream aText;
  aText << aStream.rdbuf();
  return aText.str();
}

// The manifest's effect and particle image rows: id to path.
std::map<std::string, std::string> ManifestRows(const char* theKind) {
  const std::string aManifest = ReadEffectText(kEffectData / "properties/resources.xml");
  // The pattern wants the id first and the path straight after it, one space apart. A row written
  // in another order would be skipped silently, and the exact counts in the first test are what
  // reveals that. The expression needs a name of its own because the iterators keep a pointer to
  // it.
  const std::regex aRow(std::string("<") + theKind + " id=\"([A-Z0-9_]+)\" path=\"([^\"]+)\"");
  std::map<std::string, std::string> aRows;
  // A repeated id overwrites the earlier path, so the map's size counts distinct ids, not rows.
  for (auto it = std::sregex_iterator(aManifest.begin(), aManifest.end(), aRow); it != std::sregex_iterator();
       ++it)
    aRows[(*it)[1]] = (*it)[2];
  return aRows;
}

TEST(StandinEffects, EveryEffectResourceLoadsWithItsTextures) {
  const std::map<std::string, std::string> anEffects = ManifestRows("PIEffect");
  EXPECT_EQ(anEffects.size(), 75u);
  for (const auto& [anId, aPath] : anEffects) {
    // A fresh effect for each file keeps one load's state or error from leaking into the next.
    TestSupport::DiskImageEffect anEffect;
    EXPECT_TRUE(anEffect.LoadEffect((kEffectData / aPath).string())) << anId << ": " << anEffect.mError;
    EXPECT_EQ(anEffect.mFrameRate, 30) << anId;
    EXPECT_GT(anEffect.mLastFrameNum, 0) << anId;
  }
  // The particle image rows are the effects' own textures, written beside them.
  const std::map<std::string, std::string> anImages = ManifestRows("Image");
  int aParticleImages = 0;
  for (const auto& [anId, aPath] : anImages) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (anId.rfind("IMAGE_PARTICLES_", 0) != 0) continue;
    ++aParticleImages;
    // Image paths in the manifest carry no extension, so ".png" is added before looking on disk.
    EXPECT_TRUE(std::filesystem::exists(kEffectData / (aPath + ".png"))) << anId << " at " << aPath;
  }
  EXPECT_EQ(aParticleImages, 354);
}

TEST(StandinEffects, EffectsAskedForByNameLoadWithTheirLayersAndEmitters) {
  struct Named {
    const char* mName;
    // Pairs of layer name and emitter name; with an empty list the test checks just that the
    // effect loads.
    std::vector<std::pair<const char*, const char*>> mEmitters;
  };
  const Named kNamed[] = {
      {"BOILING DEVIL HEAD", {}},
      {"GENERICBOSSPOOF", {}},
      {"LB PARTICLES 2D", {}},
      {"BPI", {{"Bottom", "Flame"}, {"Top", "Sparks"}}},
      {"ESSENCEEXPLTOP2D", {{"Main", "Essence Area front"}}},
  };
  int aCount = 0;
  for (const auto& anEntry : std::filesystem::directory_iterator(kEffectData / "images/1200/particles")) {
    // The folder's name is also the file's name: "BPI" is read from particles/BPI/BPI.ppf. A
    // folder whose file is named differently fails to load here.
    const std::string aName = anEntry.path().filename().string();
    TestSupport::DiskImageEffect anEffect;
    EXPECT_TRUE(anEffect.LoadEffect((anEntry.path() / (aName + ".ppf")).string()))
        << aName << ": " << anEffect.mError;
    ++aCount;
  }
  EXPECT_EQ(aCount, 34);
  for (const Named& aNamed : kNamed) {
    TestSupport::DiskImageEffect anEffect;
    const std::string aName = aNamed.mName;
    ASSERT_TRUE(
        anEffect.LoadEffect((kEffectData / "images/1200/particles" / aName / (aName + ".ppf")).string()))
        << aName << ": " << anEffect.mError;
    for (const auto& [aLayer, anEmitter] : aNamed.mEmitters) {
      Fayn::PILayer* aFound = anEffect.GetLayer(aLayer);
      // This has to be an ASSERT, since the next line dereferences the layer.
      ASSERT_NE(aFound, nullptr) << aName << " " << aLayer;
      EXPECT_NE(aFound->GetEmitter(anEmitter), nullptr) << aName << " " << anEmitter;
    }
  }
  // The named layers of the effects the game reaches through their resources.
  const std::pair<const char*, std::vector<std::pair<const char*, const char*>>> kRows[] = {
      {"particles/ball_explode.ppf",
       {{"Cannon", "Large fragments"}, {"1", "Small fragments"}, {"6", "Large fragments"}}},
      {"particles/death_aura.ppf", {{"lower", "Aura"}, {"upper", "Sparks"}}},
      {"particles/godlight.ppf", {{"mask", "Rays"}}},
      {"particles/goldsparkle_area_l4.ppf", {{"general sparkle", "sparkle area"}}},
  };
  for (const auto& [aPath, anEmitters] : kRows) {
    TestSupport::DiskImageEffect anEffect;
    ASSERT_TRUE(anEffect.LoadEffect((kEffectData / aPath).string())) << aPath << ": " << anEffect.mError;
    for (const auto& [aLayer, anEmitter] : anEmitters) {
      Fayn::PILayer* aFound = anEffect.GetLayer(aLayer);
      ASSERT_NE(aFound, nullptr) << aPath << " " << aLayer;
      EXPECT_NE(aFound->GetEmitter(anEmitter), nullptr) << aPath << " " << anEmitter;
    }
  }
}

TEST(StandinEffects, BurningEffectsStartFromTheirStoredStateAndBurstsFromNothing) {
  // The flag says whether the file should carry a stored startup state; the loop below picks its
  // expectations by it.
  const std::pair<const char*, bool> kEffects[] = {{"particles/torchflame.ppf", true},
                                                   {"particles/flyswarm.ppf", true},
                                                   {"particles/goldsparkle_area_l4.ppf", true},
                                                   {"particles/ball_explode.ppf", false}};
  for (const auto& [aPath, isStored] : kEffects) {
    SCOPED_TRACE(aPath);
    TestSupport::DiskImageEffect anEffect;
    ASSERT_TRUE(anEffect.LoadEffect((kEffectData / aPath).string())) << anEffect.mError;
    EXPECT_EQ(anEffect.mStartupState.GetDataLen() > 0, isStored);
    // A single update is enough to tell the two kinds apart: a stored effect lands at or past its
    // first frame number, while a burst is still short of frame 1.
    anEffect.Update();
    int aParticles = 0;
    for (Fayn::PILayer& aLayer : anEffect.mLayerVector)
      for (Fayn::PIEmitterInstance& anInstance : aLayer.mEmitterInstanceVector)
        aParticles += anInstance.mParticleGroup.mCount;
    // A stored effect is a particle life in on its first frame; a burst has only just begun.
    if (isStored) {
      EXPECT_GE(anEffect.mFrameNum, float(anEffect.mFirstFrameNum));
      EXPECT_GT(anEffect.mFirstFrameNum, 0);
      EXPECT_GT(aParticles, 2);
    } else {
      EXPECT_LT(anEffect.mFrameNum, 1.0f);
    }
  }
}

TEST(StandinEffects, RecipeLinesAreChecked) {
  std::vector<Standin::EffectRecipe> aRecipes;
  std::string anError;
  // Fields are split by bars. In the layer field, semicolons part the layers, a colon leads to the
  // emitters and commas part those. L names its own colour, so it gets 0xFF00FF00, while M names
  // none and takes the recipe's ff0000 as 0xFFFF0000; both are made opaque.
  ASSERT_TRUE(Standin::ReadEffectRecipes(
      "# c\nX | burst | ff0000 | 10 | 0.5 | A, B | L#00ff00: E1, E2; M: F\n", aRecipes, anError))
      << anError;
  ASSERT_EQ(aRecipes.size(), 1u);
  EXPECT_EQ(aRecipes[0].mNames, (std::vector<std::string>{"A", "B"}));
  ASSERT_EQ(aRecipes[0].mLayers.size(), 2u);
  EXPECT_EQ(aRecipes[0].mLayers[0].mColour, 0xFF00FF00u);
  EXPECT_EQ(aRecipes[0].mLayers[1].mColour, 0xFFFF0000u);
  EXPECT_EQ(aRecipes[0].mLayers[0].mEmitters, (std::vector<std::string>{"E1", "E2"}));
  EXPECT_FALSE(aRecipes[0].mStartState);
  // The eighth field is optional: without it, as in the recipe above, the start state stays off,
  // and the word "start" turns it on.
  ASSERT_TRUE(Standin::ReadEffectRecipes("Y | flame | ff0000 | 10 | 0.5 | | | start", aRecipes, anError))
      << anError;
  EXPECT_TRUE(aRecipes.back().mStartState);
  // In order: a missing layer field, an unknown kind, a colour that is not hex, a count of zero, a
  // layer without emitters, a layer colour that is too short, a last field other than "start", and
  // one field too many.
  for (const char* aBad :
       {"X | burst | ff0000 | 10 | 0.5 |", "X | fizz | ff0000 | 10 | 0.5 | |",
        "X | burst | red | 10 | 0.5 | |", "X | burst | ff0000 | 0 | 0.5 | |",
        "X | burst | ff0000 | 10 | 0.5 | | L", "X | burst | ff0000 | 10 | 0.5 | | L#12: E",
        "X | flame | ff0000 | 10 | 0.5 | | | soon", "X | flame | ff0000 | 10 | 0.5 | | | start |"}) {
    aRecipes.clear();
    EXPECT_FALSE(Standin::ReadEffectRecipes(aBad, aRecipes, anError)) << aBad;
    EXPECT_EQ(anError.rfind("line 1: ", 0), 0u) << anError;
  }
}

}  // namespace
