// The effects whose saved states the state harness reads and its seed program writes: stand-in effects of
// three kinds (a burning flame with a stored start state, a burst of two layers, an area of sparkles),
// written into a folder and loaded from there, so that both programs hold the same files and check values.
// Their textures are blank images of the tests' disk-image effect: the state does not depend on them.
#pragma once

#include "FaynAppFramework/Particles/PIEffect.h"
#include "StandinEffects.h"
#include "Support/PIEffectFiles.h"

#include <memory>
#include <string>
#include <vector>

inline std::vector<std::unique_ptr<Fayn::PIEffect>> LoadStateEffects(const std::string& theFolder) {
  std::vector<Standin::EffectRecipe> aRecipes(3);
  aRecipes[0].mKey = "TORCHFLAME";
  aRecipes[0].mRecipe = "flame";
  aRecipes[0].mStartState = true;
  aRecipes[1].mKey = "BALL_EXPLODE";
  aRecipes[1].mRecipe = "burst";
  aRecipes[1].mLayers = {{"Cannon", 0xFFFFFFFFu, {"Large fragments", "Small fragments"}},
                         {"1", 0xFFF0F0F0u, {"Large fragments"}}};
  aRecipes[2].mKey = "GOLDSPARKLE_AREA";
  aRecipes[2].mRecipe = "sparkle";
  std::vector<std::unique_ptr<Fayn::PIEffect>> anEffects;
  for (const Standin::EffectRecipe& aRecipe : aRecipes) {
    const std::string aPath = theFolder + "/" + aRecipe.mRecipe + ".ppf";
    std::unique_ptr<Fayn::PIEffect> anEffect = std::make_unique<TestSupport::DiskImageEffect>();
    if (!Standin::WriteStandinEffect(aRecipe, {}, aPath) || !anEffect->LoadEffect(aPath)) return {};
    anEffects.push_back(std::move(anEffect));
  }
  return anEffects;
}
