// Music on the host's audio device (SDL's dummy driver, which consumes samples in real time): a generated
// module plays, cross-fades to another order on its second copy, and stops. Also run under ThreadSanitizer,
// as the device renders the modules on its own thread while the player updates on this one.
#include "FaynAppFramework/Sound/BassMusicInterface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ItModuleWriter.h"
#include "Module/HostGlue.h"
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

namespace {

// Calls Update every 10 ms, as the shell does, until theDone holds or the limit passes.
template <typename Done>
bool UpdateUntil(Fayn::BassMusicInterface& thePlayer, Done theDone, std::chrono::milliseconds theLimit) {
  const auto aEnd = std::chrono::steady_clock::now() + theLimit;
  while (!theDone()) {
    if (std::chrono::steady_clock::now() > aEnd) return false;
    thePlayer.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(SoundDevice, AModulePlaysCrossFadesByOrderAndStops) {
  TestSupport::ScopedTempFolder aTemp("musicdevice");
  TestSupport::ScopedEnv aEnv("PELLACORD_DATA", aTemp.Path().string());
  aEnv.Set("SDL_AUDIODRIVER", "dummy");
  Halvorn::ResetResourceFolderCache();
  // 16 orders of 4 rows, 20 ms a row.
  ItModule::Module aModule = ItModule::MakeSongModule(16, 35, 125, 4);
  aModule.mSpeed = 1;
  TestSupport::WriteFile((aTemp.Path() / "songs.mo3").string(), ItModule::Write(aModule));
  {
    Fayn::BassMusicInterface aPlayer(nullptr);
    ASSERT_TRUE(aPlayer.LoadMusic(1, "songs.mo3"));
    ASSERT_TRUE(aPlayer.LoadMusic(2, "SONGS.MO3"));
    aPlayer.PlayMusic(1, 2, false, uint64_t{0});
    EXPECT_TRUE(UpdateUntil(
        aPlayer, [&] { return (aPlayer.GetMusicOrder(1) & 0xFFFF) > 2; }, std::chrono::seconds(5)));
    // Cross-fade: the first copy fades out and stops, the second fades in from order 10.
    aPlayer.FadeOut(1, true, 0.05);
    aPlayer.FadeIn(2, 10, 0.05, false);
    EXPECT_TRUE(UpdateUntil(
        aPlayer, [&] { return !aPlayer.IsPlaying(1); }, std::chrono::seconds(5)));
    EXPECT_TRUE(aPlayer.IsPlaying(2));
    EXPECT_TRUE(UpdateUntil(
        aPlayer, [&] { return (aPlayer.GetMusicOrder(2) & 0xFFFF) > 10; }, std::chrono::seconds(5)));
    Fayn::BassMusicInfo aInfo;
    ASSERT_TRUE(aPlayer.GetSongInfo(2, &aInfo));
    EXPECT_EQ(aInfo.mVolume, 1.0);
    aPlayer.StopAllMusic();
    EXPECT_FALSE(aPlayer.IsPlaying(2));
  }
  aEnv.Restore();
  Halvorn::ResetResourceFolderCache();
}

}  // namespace
