// The soundscape file of the built stand-in data set: it loads, names a scene for each zone, and every
// sound it names is a file of the set.
#include "BorlLib/SoundPlayer.h"
#include "Corvane/Sound/Soundscape.h"
#include "Corvane/Sound/SoundscapeMgr.h"
#include "Module/HostGlue.h"
#include "Support/FakeSoundManager.h"
#include "Support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(StandinSoundscapesTest, FileLoadsWithAZoneSceneEachOnFilesOfTheSet) {
  const std::filesystem::path aData(PELLACORD_STANDIN_DATA);
  // Read as the game reads it: by its name in the resource folder.
  TestSupport::ScopedEnv anEnv("PELLACORD_DATA", PELLACORD_STANDIN_DATA);
  Halvorn::ResetResourceFolderCache();
  TestSupport::FakeSoundManager aManager;
  BorlLib::SoundPlayer aPlayer(nullptr);
  aPlayer.SetSoundManager(&aManager);
  Fayn::SoundscapeMgr aScenes(&aPlayer, &aManager);
  std::string aPopup;
  aScenes.SetPopup([&](const std::string& theText) { aPopup += theText; });
  const bool isLoaded = aScenes.LoadXMLFile("properties/soundscapes.xml");
  anEnv.Restore();
  Halvorn::ResetResourceFolderCache();
  ASSERT_TRUE(isLoaded) << aPopup;
  for (const char* aZone : {"Jungle", "Village", "City", "Coast", "Grotto", "Volcano"}) {
    const Fayn::Soundscape* aScene = aScenes.GetSoundscape(aZone);
    ASSERT_NE(aScene, nullptr) << aZone;
    EXPECT_FALSE(aScene->mSounds.empty()) << aZone;
    for (const Fayn::SoundItem& aSound : aScene->mSounds)
      EXPECT_TRUE(std::filesystem::exists(aData / aSound.mFile)) << aZone << ": " << aSound.mFile;
  }
}

}  // namespace
