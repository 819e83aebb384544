// A sound manager over a mixer the test renders by hand, with the resource folder and the per-user folder
// in a fresh temporary folder and a hand-driven clock.
#pragma once

#include "FaynAppFramework/Sound/DSoundInstance.h"
#include "FaynAppFramework/Sound/DSoundManager.h"
#include "Module/HostGlue.h"
#include "Support/FakeClock.h"
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Veltrix/Mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Gives a sound test a world of its own: the constructor points both environment variables into
// the temporary folder, drops the cached resource folder and installs the test's mixer, all before
// a manager exists. Tests then write input files, reach the manager through Manager(), and read
// PCM bytes and formats back from its source buffers, or pull mixed frames with Render. The
// destructor undoes the global changes.
class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    mEnv.Set("PELLACORD_DATA", (mTemp.Path() / "data").string());
    mEnv.Set("XDG_DATA_HOME", (mTemp.Path() / "home").string());
    std::filesystem::create_directories(mTemp.Path() / "data");
    Halvorn::ResetResourceFolderCache();
    Veltrix::UseMixer(&mMixer);
  }
  ~SoundTest() override {
    // The manager goes first, while the mixer it was built over is still installed. The folder
    // cache is dropped after the environment is restored, so that the next lookup starts from the
    // restored values.
    mManager.reset();
    Veltrix::UseMixer(nullptr);
    Veltrix::ClearDSoundFailures();
    mEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }

  static HWND Window() { return reinterpret_cast<HWND>(static_cast<uintptr_t>(1)); }
  Fayn::DSoundManager& Manager() {
    // Made on the first call, so files a test wrote earlier already exist when the constructor
    // runs.
    if (!mManager) mManager = std::make_unique<Fayn::DSoundManager>(Window(), false);
    return *mManager;
  }
  // Writes a file below the resource folder, making its folders.
  std::string WriteData(const std::string& theName, const std::string& theBytes) {
    const std::filesystem::path aPath = mTemp.Path() / "data" / theName;
    std::filesystem::create_directories(aPath.parent_path());
    TestSupport::WriteFile(aPath.string(), theBytes);
    return aPath.string();
  }
  // An Ogg Vorbis tone of theMs milliseconds below the resource folder.
  std::string WriteTone(const std::string& theName, int theMs) {
    const std::string aPath = WriteData(theName, "");
    const std::string aCommand =
        std::string(PELLACORD_OGGTONE) + " " + aPath + " 440 " + std::to_string(theMs);
    EXPECT_EQ(std::system(aCommand.c_str()), 0);
    return aPath;
  }
  std::filesystem::path CacheFile(const std::string& theName) const {
    return mTemp.Path() / "home" / "Tavrin" / "Pellacord" / "cached" / (theName + ".wav");
  }
  // The PCM bytes held under an id.
  std::string SoundBytes(unsigned int theId) {
    LPDIRECTSOUNDBUFFER aBuffer = Manager().mSourceSounds[theId];
    if (!aBuffer) return "";
    void* aData = nullptr;
    DWORD aSize = 0;
    // Starting at offset 0 and spanning just the recorded data size, the lock does not wrap round,
    // so the second region can be null.
    EXPECT_EQ(aBuffer->Lock(0, Manager().mSourceDataSizes[theId], &aData, &aSize, nullptr, nullptr, 0),
              DS_OK);
    std::string aBytes(static_cast<const char*>(aData), aSize);
    aBuffer->Unlock(aData, aSize, nullptr, 0);
    return aBytes;
  }
  WAVEFORMATEX SoundFormat(unsigned int theId) {
    WAVEFORMATEX aFormat{};
    if (Manager().mSourceSounds[theId])
      Manager().mSourceSounds[theId]->GetFormat(&aFormat, sizeof(aFormat), nullptr);
    return aFormat;
  }
  void Render(int theFrames) {
    // Two floats a frame: 100 frames need 200.
    std::vector<float> aOut(2 * static_cast<size_t>(theFrames));
    mMixer.Render(aOut.data(), theFrames);
  }

  TestSupport::ScopedTempFolder mTemp{"sound"};
  TestSupport::ScopedEnv mEnv;
  FakeClock mClock;
  Veltrix::AudioMixer mMixer;
  std::unique_ptr<Fayn::DSoundManager> mManager;
};
