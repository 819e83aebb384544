// The sound path on the host's audio device (SDL's dummy driver in the tests, which consumes samples in
// real time): a sound loaded from a file plays to its end, loops, pans and pitches. Also run under
// ThreadSanitizer, as the device renders on its own thread.
#include "FaynAppFramework/Sound/DSoundInstance.h"
#include "FaynAppFramework/Sound/DSoundManager.h"
#include "Module/HostGlue.h"
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Support/SoundFileBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

bool WaitUntilStopped(Fayn::SoundInstance* theInstance, std::chrono::milliseconds theLimit) {
  const auto aEnd = std::chrono::steady_clock::now() + theLimit;
  while (theInstance->IsPlaying()) {
    if (std::chrono::steady_clock::now() > aEnd) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(SoundDevice, ASoundFromAFilePlaysLoopsPansAndPitches) {
  TestSupport::ScopedTempFolder aTemp("sounddevice");
  TestSupport::ScopedEnv aEnv("PELLACORD_DATA", aTemp.Path().string());
  aEnv.Set("XDG_DATA_HOME", (aTemp.Path() / "home").string());
  aEnv.Set("SDL_AUDIODRIVER", "dummy");
  Halvorn::ResetResourceFolderCache();
  // A tenth of a second of a 16-bit stereo ramp at 22050 Hz.
  std::string aData;
  for (int i = 0; i < 2205; ++i) {
    for (int aChannel = 0; aChannel < 2; ++aChannel) TestSupport::AppendLE(aData, (i * 13) & 0x3FFF, 2);
  }
  TestSupport::WriteFile((aTemp.Path() / "ramp.wav").string(), TestSupport::PcmWav(2, 22050, 16, aData));
  {
    Fayn::DSoundManager aManager(reinterpret_cast<HWND>(static_cast<uintptr_t>(1)), false);
    ASSERT_TRUE(aManager.Initialized());
    const int aId = aManager.LoadSound("ramp");
    ASSERT_GE(aId, 0);

    Fayn::SoundInstance* aOnce = aManager.GetSoundInstance(aId);
    ASSERT_NE(aOnce, nullptr);
    aOnce->SetPan(-3000);
    ASSERT_TRUE(aOnce->Play(false, true));
    EXPECT_TRUE(aOnce->IsPlaying());
    EXPECT_TRUE(WaitUntilStopped(aOnce, std::chrono::seconds(5)));
    EXPECT_TRUE(aOnce->IsReleased());

    Fayn::SoundInstance* aLoop = aManager.GetSoundInstance(aId);
    ASSERT_NE(aLoop, nullptr);
    aLoop->AdjustPitch(12);
    DWORD aFrequency = 0;
    static_cast<Fayn::DSoundInstance*>(aLoop)->mSoundBuffer->GetFrequency(&aFrequency);
    EXPECT_NEAR(aFrequency, 44100, 1);
    aLoop->SetVolume(0.5);
    ASSERT_TRUE(aLoop->Play(true, false));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // several times the sound's length
    EXPECT_TRUE(aLoop->IsPlaying());
    aLoop->Stop();
    EXPECT_FALSE(aLoop->IsPlaying());
    aLoop->Release();
  }
  aEnv.Restore();
  Halvorn::ResetResourceFolderCache();
}

}  // namespace
