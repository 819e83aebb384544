// The particle effects the stand-in animations add: each "addparticleeffect" of a stand-in animation finds
// its effect as the managed resource beside the animation, where the set writes both.
#include "StandinAnims.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Module/HostGlue.h"
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/TestResourceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Lower(std::string theText) {
  for (char& c : theText) c = char(std::tolower(static_cast<unsigned char>(c)));
  return theText;
}

TEST(StandinAnimEffects, EveryEffectAStandinAnimationAddsIsTheResourceBesideIt) {
  TestSupport::ScopedEnv anEnv;
  anEnv.Set("PELLACORD_DATA", PELLACORD_STANDIN_DATA);
  Halvorn::ResetResourceFolderCache();
  Fayn::FaynAppBase anApp;
  Fayn::ResourceManager* const anAppResources = anApp.mResourceManager;
  {
    TestSupport::TestResourceManager aManager(&anApp);
    ASSERT_TRUE(aManager.ParseResourcesFile("properties/resources.xml")) << aManager.GetErrorText();
    anApp.mResourceManager = &aManager;

    std::vector<Standin::AnimRecipe> aRecipes;
    std::string anError;
    ASSERT_TRUE(Standin::ReadAnimRecipes(
        TestSupport::ReadFile(PELLACORD_SOURCE_DIR "/data/standin-anims.txt"), aRecipes, anError))
        << anError;
    int anEffects = 0;
    for (const Standin::AnimRecipe& aRecipe : aRecipes) {
      SCOPED_TRACE(aRecipe.mRow);
      const Qam::File aFile = Standin::StandinAnimation(aRecipe);
      // The player takes the animation's folder from its file, as the manifest names it.
      Fayn::TavrinAnim anAnim(0, nullptr);
      Fayn::ResourceManager::BaseRes* anAnimRes =
          aManager.GetBaseRes(Fayn::ResourceManager::ResType_TavrinAnim, "TAVRINANIM_" + aRecipe.mRow);
      ASSERT_NE(anAnimRes, nullptr);
      anAnim.mLoadedQamFile = anAnimRes->mPath;
      for (const auto& [aCommand, aParam] : aFile.mMain->mFrames[0].mCommands) {
        if (aCommand != "addparticleeffect") continue;
        const std::string aName = aParam.substr(0, aParam.find(','));
        SCOPED_TRACE(aName);
        Fayn::ResourceRef aRef;
        std::unique_ptr<Fayn::PIEffect> anEffect(anAnim.FindParticleEffect(aName, aRef));
        ASSERT_NE(anEffect, nullptr);
        ASSERT_TRUE(aRef.HasResource());
        std::string anId = "PIEFFECT_ANIMS_" + aRecipe.mRow.substr(std::string("NONRESIZE_").size()) + "_";
        for (const char c : aName) anId += char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(aRef.GetId(), anId);
        EXPECT_EQ(Lower(aRef.mRes->mPath),
                  Lower(std::filesystem::path(anAnimRes->mPath).parent_path().string() + "/" + aName + "/" +
                        aName + ".ppf"));
        ++anEffects;
      }
    }
    // Both fire-breaths' two flames, both hits, the dancer, the shadow, the iron frog and seven trophies.
    EXPECT_EQ(anEffects, 16);
    anApp.mResourceManager = anAppResources;
  }
  Halvorn::ResetResourceFolderCache();
}

}  // namespace
