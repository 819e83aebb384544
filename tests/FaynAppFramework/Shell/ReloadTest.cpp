// The developer reload: its progress counts, the box and how the main thread waits, and a whole reload
// against a resource folder whose files change on disk: images, fonts, animations, particle effects,
// sounds, the generator and the manifest.
#include "Support/FakeCacheProcess.h"
#include "Support/FakeFont.h"
#include "Support/FakeSoundManager.h"
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Diagnostics/FPSOverlay.h"
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Sound/DSoundManager.h"
#include "Module/HostGlue.h"
#include "QamWriter.h"
#include "Support/FileContents.h"
#include "Support/PIEffectFiles.h"
#include "Support/PictureFile.h"
#include "Support/SoundFileBytes.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Veltrix/DirectSound.h"
#include "Veltrix/Mixer.h"
#include "Window/tesmora_events.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Fayn::ReloadCounter;
using Fayn::ReloadStatus;

// Differs from each colour the tests write to picture files, so a pixel that still has it was not
// reloaded.
constexpr uint32_t kOldColor = 0xFF123456;

// Records what a reload does to the outside: boxes drawn, screen mode switches, messages and
// focus. Drawing still runs the real code, while mode switches, message boxes and focus handling
// are replaced, so a test needs nobody to answer a box.
class ReloadTestApp : public ShellTestApp {
 public:
  struct Drawn {
    std::string mState;
    std::string mDetail;
    float mProgress;
  };
  std::vector<Drawn> mDrawn;
  std::vector<bool> mModeSwitches;
  std::vector<std::string> mMessages;
  int mFocusGained = 0;

  using ShellTestApp::MsgBox;
  using ShellTestApp::ShellTestApp;
  using ShellTestApp::SwitchScreenMode;

  void ReloadAllResources_DrawStateUpdate(const std::string& theState, const std::string& theDetail,
                                          float theProgress) override {
    mDrawn.push_back({theState, theDetail, theProgress});
    // The real drawing follows the record, as the box test reads its pixels and texts.
    ShellTestApp::ReloadAllResources_DrawStateUpdate(theState, theDetail, theProgress);
  }
  void SwitchScreenMode(bool wantWindowed) override {
    mModeSwitches.push_back(wantWindowed);
    // The flag has to follow the switch, as the code under test may ask for the current mode
    // before switching back.
    mIsWindowed = wantWindowed;
  }
  int MsgBox(const std::string& theText, const std::string& theTitle, int theFlags) override {
    // Title, flags and text are joined into one string, so a test can compare whole lists of
    // messages, such as "Reload Error|16|Failed to reload image: images/gone".
    mMessages.push_back(theTitle + "|" + std::to_string(theFlags) + "|" + theText);
    return 1;
  }
  void GotFocus() override { ++mFocusGained; }
};

// A thread start that starts nothing, for tests that play the reload thread's part themselves.
uintptr_t NoThread(void (*)(void*), unsigned, void*) { return 1; }

class ReloadTest : public ShellTest {
 protected:
  // The folders are set and the remembered resource folder is dropped before the application is
  // made, so that its first file access already goes to the temporary folder.
  void SetUp() override {
    ShellTest::SetUp();
    mEnv.Set("PELLACORD_DATA", mTemp.Join("data"));
    mEnv.Set("XDG_DATA_HOME", mTemp.Join("user"));
    std::filesystem::create_directories(mTemp.Path() / "data");
    Halvorn::ResetResourceFolderCache();
    mAppRef = &MakeApp<ReloadTestApp>();
    mAppRef->mDDInterface = new Fayn::DDInterface(mAppRef);
    mAppRef->mHWnd = Create(Register(&Fayn::FaynAppBase::WindowProc), WS_OVERLAPPEDWINDOW, 0, 0, 800, 600);
    // Ties the window to the application, so a message dispatched to WindowProc can act on this
    // object. The wait test depends on it when it posts a key.
    SetWindowLongA(mAppRef->mHWnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(mAppRef));
  }
  void TearDown() override {
    // The widget manager only points at the screen image, which belongs to the fixture. The
    // pointer is cleared before the image is freed.
    if (mAppRef->mWidgetManager != nullptr) mAppRef->mWidgetManager->mScreenImage = nullptr;
    mScreen.reset();
    // The shutdown test leaves this flag set, so it is put back before the common teardown runs.
    mAppRef->mShutdown = false;
    // A sound manager of the test's mixer goes before the mixer.
    if (mMixer != nullptr) {
      delete mAppRef->mSoundManager;
      // Cleared after the delete, so the base teardown does not meet a dangling pointer.
      mAppRef->mSoundManager = nullptr;
      Veltrix::UseMixer(nullptr);
      Veltrix::ClearDSoundFailures();
    }
    ShellTest::TearDown();
    // The environment comes back first and the remembered folder is dropped after it; the other
    // way round, a lookup in between could remember this test's folder again.
    mEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }

  std::string Data(const std::string& theName) const { return mTemp.Join("data/" + theName); }
  void PutPng(const std::string& theName, uint32_t theColor) {
    ASSERT_TRUE(TestSupport::WriteSolidPng(Data(theName), theColor));
  }
  void PutText(const std::string& theName, const std::string& theText) {
    std::filesystem::create_directories(std::filesystem::path(Data(theName)).parent_path());
    TestSupport::WriteFile(Data(theName), theText);
  }
  // A display image of 2 x 2 pixels of the old colour that says it came from thePath.
  std::unique_ptr<Fayn::DDImage> OldImage(const std::string& thePath) {
    auto anImage = std::make_unique<Fayn::DDImage>(mAppRef->mDDInterface);
    const uint32_t aBits[4] = {kOldColor, kOldColor, kOldColor, kOldColor};
    anImage->SetBits(aBits, 2, 2, true);
    // The reload finds an image's file through its path, so setting it by hand makes this image
    // look as if it had been loaded from there.
    anImage->mPath = thePath;
    return anImage;
  }
  // An 800 x 600 screen image, and fake developer fonts that record their texts.
  void MakeScreen() {
    mScreen = std::make_unique<Fayn::DDImage>(mAppRef->mDDInterface);
    mScreen->Create(800, 600);
    mAppRef->mWidgetManager->mScreenImage = mScreen.get();
    // The fixture keeps these two pointers to read back the drawn texts and does not delete the
    // fonts itself.
    mLarge = new Support::FakeFont();
    mSmall = new Support::FakeFont();
    Fayn::SetDevFont(true, mLarge);
    Fayn::SetDevFont(false, mSmall);
  }
  // Drops the alpha byte, so expected colours are plain RGB. There is no range check: the position
  // has to lie within 800 x 600.
  uint32_t ScreenAt(int theX, int theY) { return mScreen->GetBits()[theY * 800 + theX] & 0xFFFFFF; }
  // The application's sound manager becomes theManager.
  template <typename T>
  T& UseSoundManager(T* theManager) {
    // The application holds one manager, so the previous one is deleted here. References to it end
    // with this call.
    delete mAppRef->mSoundManager;
    mAppRef->mSoundManager = theManager;
    return *theManager;
  }
  // A DSound manager that holds real sounds on a mixer of the test's own, with no audio device.
  Fayn::DSoundManager& UseDSound() {
    // The mixer is made once and shared by later calls, and its presence tells TearDown that there
    // is a sound manager to remove first.
    if (mMixer == nullptr) {
      mMixer = std::make_unique<Veltrix::AudioMixer>();
      Veltrix::UseMixer(mMixer.get());
    }
    return UseSoundManager(new Fayn::DSoundManager(reinterpret_cast<HWND>(uintptr_t(1)), false));
  }
  // An 8-bit mono WAV file of theSamples; an AU one, the kind the sound manager stores in the cache.
  void PutWav(const std::string& theName, const std::string& theSamples) {
    // At 8 bits and one channel each character is one sample of one byte, so the text's length is
    // the data size the tests expect: "ABCD" gives 4.
    PutText(theName, TestSupport::PcmWav(1, 8000, 8, theSamples));
  }
  void PutAu(const std::string& theName, const std::string& theSamples) {
    PutText(theName, TestSupport::AuFile(2, 8000, 1, theSamples, uint32_t(theSamples.size())));
  }
  // An animation of two empty frames whose header gives theRate.
  void PutAnim(const std::string& theName, uint8_t theRate) {
    Qam::File aFile;
    aFile.mRate = theRate;
    aFile.mRect = {0, 0, 10, 10};
    aFile.mMain = Qam::Frames("main", 2, 30);
    PutText(theName, Qam::Write(aFile));
  }

  TestSupport::ScopedTempFolder mTemp;
  TestSupport::ScopedEnv mEnv;
  ReloadTestApp* mAppRef = nullptr;
  std::unique_ptr<Fayn::DDImage> mScreen;
  Support::FakeFont* mLarge = nullptr;
  Support::FakeFont* mSmall = nullptr;
  std::unique_ptr<Veltrix::AudioMixer> mMixer;
};

TEST(ReloadCounterTest, EachStepShowsTheKindsCountAndTheShareDoneBefore) {
  ReloadCounter aCounter;
  // All objects are counted before the first step, because the progress is a share of the total of
  // four.
  for (const char* aKind : {"Image", "Image", "Font", "Sound"}) aCounter.Count(aKind);
  struct Step {
    const char* mKind;
    const char* mState;
    const char* mDetail;
    float mProgress;
  };
  const Step kSteps[] = {
      {"Image", "Loading Images...", "Image 0 of 2", 0.0f},
      {"Image", "Loading Images...", "Image 1 of 2", 0.25f},
      {"Font", "Loading Fonts...", "Font 0 of 1", 0.5f},
      {"Sound", "Loading Sounds...", "Sound 0 of 1", 0.75f},
  };
  ReloadStatus aStatus;
  // Each step shows how many were finished before it, so counts start at 0. The font comes third
  // of four: two are done, which gives 2 / 4 = 0.5, although it is "Font 0 of 1" within its own
  // kind.
  for (const Step& aStep : kSteps) {
    aCounter.Step(aStep.mKind, aStatus);
    const ReloadStatus::Snapshot aShown = aStatus.Get();
    EXPECT_EQ(aShown.mState, aStep.mState);
    EXPECT_EQ(aShown.mDetail, aStep.mDetail);
    EXPECT_FLOAT_EQ(aShown.mProgress, aStep.mProgress);
  }
}

// The main thread's wait, with the test playing the reload thread between its sleeps.
TEST_F(ReloadTest, TheBoxFollowsTheStepAndTheBarAndInputIsDispatchedThenDropped) {
  struct Case {
    const char* mName;
    bool mWindowed;
  };
  for (const Case& aCase : {Case{"in a window", true}, Case{"full screen", false}}) {
    SCOPED_TRACE(aCase.mName);
    ReloadTestApp& anApp = *mAppRef;
    anApp.mIsWindowed = aCase.mWindowed;
    anApp.mDrawn.clear();
    anApp.mModeSwitches.clear();
    anApp.mFocusGained = 0;
    anApp.mHasFocus = true;
    anApp.mCtrlDown = false;
    anApp.mRunning = false;
    // With no thread started, the wait loop goes on until the sleep function below clears
    // mReloadRunning. This makes the order of events fixed.
    anApp.mBeginThread = &NoThread;
    std::vector<bool> aRunningSeen;
    int aSleeps = 0;
    // Called once in each pass of the wait. What it does stands for the work the reload thread did
    // in that time, and the next pass shows the effect.
    anApp.mSleep = [&](uint32_t) {
      aRunningSeen.push_back(anApp.mRunning);
      switch (++aSleeps) {
        case 1:
          anApp.mReloadStatus.SetDetail("Image 0 of 4");  // the count alone: no redraw
          break;
        case 2: {
          ReloadCounter aCounter;
          for (int i = 0; i < 4; ++i) aCounter.Count("Image");
          // Both steps fall within one sleep, so the main thread sees only the second: one of four
          // done, 1 / 4 = 0.25.
          aCounter.Step("Image", anApp.mReloadStatus);
          aCounter.Step("Image", anApp.mReloadStatus);  // the bar moves to 0.25
          // Key 17 is the Control key. It has to pass through the window procedure, which sets
          // mCtrlDown, and then be dropped rather than left in the deferred messages.
          PostMessageA(anApp.mHWnd, WM_KEYDOWN, 17, 0);
          break;
        }
        case 3:
          anApp.mReloadStatus.SetState("Reparsing resources.xml...");
          EXPECT_FALSE(anApp.ReloadAllResources()) << "no reload inside a reload";
          break;
        default:
          // Ends the wait on the fourth pass; without it the loop would not return.
          anApp.mReloadRunning = false;
      }
    };
    EXPECT_TRUE(anApp.ReloadAllResources());

    // Three boxes for four passes: the first one, the one after the bar moved and the one after
    // the state changed. The new count in the first pass adds none.
    ASSERT_EQ(anApp.mDrawn.size(), 3u);
    EXPECT_EQ(anApp.mDrawn[0].mProgress, 0.0f);
    EXPECT_EQ(anApp.mDrawn[1].mProgress, 0.25f);
    EXPECT_EQ(anApp.mDrawn[1].mDetail, "Image 1 of 4");
    EXPECT_EQ(anApp.mDrawn[2].mState, "Reparsing resources.xml...");
    // mRunning was false before the call, is true in each of the four passes, and is put back to
    // false afterwards.
    EXPECT_EQ(aRunningSeen, std::vector<bool>(4, true));
    EXPECT_FALSE(anApp.mRunning);
    EXPECT_TRUE(anApp.mCtrlDown) << "the key went through the window procedure";
    EXPECT_TRUE(anApp.mDeferredMessages.empty());
    // Full screen changes to a window for the time of the reload and back at the end. In a window
    // no switch is made.
    const std::vector<bool> aSwitches =
        aCase.mWindowed ? std::vector<bool>() : std::vector<bool>{true, false};
    EXPECT_EQ(anApp.mModeSwitches, aSwitches);
    // Coming back to full screen goes through GotFocus once, and a windowed reload does not call
    // it.
    EXPECT_EQ(anApp.mFocusGained, aCase.mWindowed ? 0 : 1);
    EXPECT_TRUE(anApp.mHasFocus);
  }
}

TEST_F(ReloadTest, TheBoxIsAFramedPanelWithTheBarTextsAndTheCacheWarning) {
  MakeScreen();
  mAppRef->ReloadAllResources_DrawStateUpdate("Loading Images...", "Image 1 of 4", 0.25f);
  struct Pixel {
    const char* mName;
    int mX;
    int mY;
    uint32_t mColor;
  };
  // The panel's frame is two pixels thick: 250 and 251 are white and 252 is already black. At a
  // progress of 0.25 the done part of the bar covers 62 columns, 275 to 336, and the rest starts
  // at 337.
  const Pixel kPixels[] = {
      {"frame", 250, 225, 0xFFFFFF},     {"frame's inner edge", 251, 226, 0xFFFFFF},
      {"panel", 252, 227, 0x000000},     {"bar's frame", 273, 318, 0xFFFFFF},
      {"bar done", 275, 320, 0x808080},  {"bar's last done pixel", 336, 339, 0x808080},
      {"bar to do", 337, 320, 0x202020}, {"outside", 249, 225, 0x000000},
  };
  for (const Pixel& aPixel : kPixels)
    EXPECT_EQ(ScreenAt(aPixel.mX, aPixel.mY), aPixel.mColor) << aPixel.mName;

  ASSERT_EQ(mLarge->mDrawn.size(), 1u);
  EXPECT_EQ(mLarge->mDrawn[0].mText, L"Loading Images...");
  // The text is centred on 400. Its 17 characters at 10 pixels each are 170 wide, so it starts at
  // 400 - 85 = 315.
  EXPECT_EQ(mLarge->mDrawn[0].mX, 400 - 17 * 10 / 2);
  EXPECT_EQ(mLarge->mDrawn[0].mY, 270);
  ASSERT_EQ(mSmall->mDrawn.size(), 2u) << "no cache process: the warning is drawn";
  EXPECT_EQ(mSmall->mDrawn[0].mText, L"Image 1 of 4");
  EXPECT_EQ(mSmall->mDrawn[0].mY, 300);
  EXPECT_EQ(mSmall->mDrawn[1].mText, L"Performance warning: not loaded with FaynCache");
  EXPECT_EQ(mSmall->mDrawn[1].mColor, Fayn::Color(255, 0, 0));
  EXPECT_EQ(mSmall->mDrawn[1].mY, 365);
}

TEST_F(ReloadTest, ChangedFilesAreReloadedIntoTheLiveObjects) {
  PutPng("images/pic.png", 0xFFFF0000);
  // The application loads this one itself, from a name without an extension. The reload has to
  // change this same object, since the test keeps using its pointer.
  std::unique_ptr<Fayn::DDImage> aPic(mAppRef->GetImage("images/pic"));
  ASSERT_NE(aPic, nullptr);
  // Never reloaded: program images, resource-id names, images without a file; and one whose file is gone.
  auto aProgram = OldImage("!program");
  auto anId = OldImage("IMAGE_LOGO");
  auto aMade = OldImage("");
  // The path looks like a file's, so the reload tries it and fails; the picture must stay and one
  // error must be shown.
  auto aGone = OldImage("images/gone");

  const std::string kStrip = "CreateLayer Main;\nLayerSetImage Main 'strip.png';\n";
  PutPng("fonts/strip.png", 0xFFFFFFFF);
  PutText("fonts/f.txt", kStrip + "SetDefaultPointSize 10;\n");
  PutText("fonts/lost.txt", kStrip + "SetDefaultPointSize 10;\n");
  Fayn::ImageFont aFont(mAppRef, "fonts/f.txt");
  Fayn::ImageFont aLost(mAppRef, "fonts/lost.txt");
  ASSERT_TRUE(aFont.mFontData->mDataLoaded);
  ASSERT_TRUE(aLost.mFontData->mDataLoaded);
  // Kept to show that a failed reload leaves the font on its old data object instead of replacing
  // it by an empty one.
  Fayn::FontData* const aLostData = aLost.mFontData;

  // The files now differ from the loaded objects: the picture turns from red to blue, one font
  // gets another point size and the other font's file is removed.
  PutPng("images/pic.png", 0xFF0000FF);
  PutText("fonts/f.txt", kStrip + "SetDefaultPointSize 14;\n");
  std::filesystem::remove(Data("fonts/lost.txt"));
  Fayn::FreeDevOverlays();

  EXPECT_TRUE(mAppRef->ReloadAllResources());

  EXPECT_EQ(aPic->GetBits()[0], 0xFF0000FFu);
  // Index 3 is the last pixel of the 2 x 2 image.
  for (auto* anImage : {aProgram.get(), anId.get(), aMade.get(), aGone.get()})
    EXPECT_EQ(anImage->GetBits()[3], kOldColor) << anImage->mPath;
  EXPECT_EQ(aFont.mFontData->mDefaultPointSize, 14);
  EXPECT_EQ(aLost.mFontData, aLostData);
  EXPECT_EQ(aLost.mFontData->mDefaultPointSize, 10);
  // Exactly two messages, the image's before the font's. The images that are skipped report
  // nothing, and the first failure does not stop the rest.
  EXPECT_EQ(mAppRef->mMessages,
            (std::vector<std::string>{"Reload Error|16|Failed to reload image: images/gone",
                                      "Reload Error|16|Failed to reload font: fonts/lost.txt"}));
  EXPECT_EQ(mAppRef->mReloadStatus.Get().mState, "Reload finished, 2 failed");
  EXPECT_FALSE(mAppRef->mReloadRunning);
}

// With a cache process, what it holds is current and left alone; what was reloaded is confirmed to it.
TEST_F(ReloadTest, ACacheProcessKeepsItsCurrentImagesAndHearsOfTheReloadedOnes) {
  TestSupport::InstalledCacheProcess aProcess;
  auto aCached = OldImage("images/cached");
  auto aStale = OldImage("images/stale");
  // Both files hold a new colour, so the old one can remain only where the reload left the image
  // alone.
  PutPng("images/cached.png", 0xFF0000FF);
  PutPng("images/stale.png", 0xFF0000FF);
  const std::string aCachedPath = Fayn::GetAppFullPath("images/cached");
  const std::string aStalePath = Fayn::GetAppFullPath("images/stale");
  // An entry under the image's path is enough to make it current. Its four bytes are not a
  // picture, and nothing here loads them.
  aProcess.mObjects[{aCachedPath, "DDImage5:GetImage"}] = {1, 2, 3, 4};

  EXPECT_TRUE(mAppRef->ReloadAllResources());

  EXPECT_EQ(aCached->GetBits()[0], kOldColor);
  EXPECT_EQ(aStale->GetBits()[0], 0xFF0000FFu);
  // Confirmed under the path with "*" in place of a single entry's name. The image that was left
  // alone must not be confirmed.
  EXPECT_EQ(aProcess.mConfirmed.count({aStalePath, "*"}), 1u);
  EXPECT_EQ(aProcess.mConfirmed.count({aCachedPath, "*"}), 0u);
  EXPECT_TRUE(mAppRef->mMessages.empty());
}

TEST_F(ReloadTest, TheGeneratorRunsFirstAndTheManifestIsReadAgainEvenWhenItCannotStart) {
  const std::string aScript = mTemp.Join("gen.sh");
  // The generator writes its arguments to a file beside itself, one on each line, so the test can
  // see how they were split.
  TestSupport::WriteFile(aScript, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
  ASSERT_EQ(chmod(aScript.c_str(), 0755), 0);
  PutText("properties/resources.xml", "<ResourceManifest>\n</ResourceManifest>\n");
  Fayn::ResourceManager& aManager = *mAppRef->mResourceManager;
  // Parsed once beforehand, so there is a manifest for the reload to read again.
  ASSERT_TRUE(aManager.ParseResourcesFile("properties/resources.xml")) << aManager.GetErrorText();

  struct Case {
    std::string mGenerator;
    std::vector<std::string> mMessages;
  };
  const Case kCases[] = {
      {aScript, {}},
      {"/nonexistent/gen", {"Reload Error|16|Failed to execute ManifestCompiler at: /nonexistent/gen"}},
  };
  // The second case sets the generator anew on the same application, so it also shows a reload
  // following an earlier one.
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mGenerator);
    mAppRef->mMessages.clear();
    mAppRef->HandleCmdLineParam("-resgen", aCase.mGenerator);
    mAppRef->HandleCmdLineParam("-resgenprops", "props dir/gen.properties");
    mAppRef->HandleCmdLineParam("-resgenver", "3");
    // Taken just before the reload: a difference of exactly 1 means the manifest was read once,
    // also when the generator could not start.
    const int32_t aGeneration = aManager.mParseGeneration;
    EXPECT_TRUE(mAppRef->ReloadAllResources());
    EXPECT_EQ(mAppRef->mMessages, aCase.mMessages);
    EXPECT_EQ(aManager.mParseGeneration, aGeneration + 1);
  }
  // Written in the first case, as the second generator does not run. The space in "props dir" did
  // not split the argument, and the version 3 was passed as "-ver=3".
  EXPECT_EQ(TestSupport::ReadFile(aScript + ".args"), "props dir/gen.properties\n-ver=3\n");
}

TEST_F(ReloadTest, AGeneratorStillRunningAtShutdownIsNoLongerWaitedFor) {
  const std::string aScript = mTemp.Join("gen.sh");
  const std::string aStarted = mTemp.Join("started");
  const std::string aStop = mTemp.Join("stop");
  const std::string anEnded = mTemp.Join("ended");
  // Runs until told to stop (ten seconds at most, so that a failing test leaves nothing behind).
  TestSupport::WriteFile(aScript, "#!/bin/sh\ntouch '" + aStarted + "'\ni=0\nwhile [ ! -e '" + aStop +
                                      "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\ntouch '" +
                                      anEnded + "'\n");
  ASSERT_EQ(chmod(aScript.c_str(), 0755), 0);
  mAppRef->mResourceManager->mManifestCompilerPath = aScript;
  // The generator ends only once the reload has returned: a reload that kept waiting would not return
  // before the generator's own ten seconds.
  mAppRef->mSleep = [&](uint32_t) {
    // Shutdown is asked for only once the script has left its mark, so the generator is certainly
    // running by then.
    if (std::filesystem::exists(aStarted)) mAppRef->mShutdown = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  EXPECT_TRUE(mAppRef->ReloadAllResources());
  EXPECT_TRUE(mAppRef->mMessages.empty());
  // The reload came back while the script was still in its loop.
  EXPECT_FALSE(std::filesystem::exists(anEnded));
  // Lets the script finish. The wait below, 400 times 10 ms or about four seconds at most, gives
  // it time to end before the temporary folder goes away.
  TestSupport::WriteFile(aStop, "");
  for (int i = 0; i < 400 && !std::filesystem::exists(anEnded); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Animations have no cache entry of their own: every live one takes its file again, through its saved
// state. Effects and sounds are taken again only when the cache process holds nothing current for them:
// here those loaded before it ran. The effects taken again are confirmed to it afterwards; a sound
// taken again stores itself anew, which makes it current.
TEST_F(ReloadTest, AnimationsAlwaysAndEffectsAndSoundsWhenNotCurrentTakeTheirFilesAgain) {
  PutAnim("anims/a.qam", 30);
  Fayn::TavrinAnim anAnim(0, nullptr);
  ASSERT_TRUE(anAnim.LoadFile("anims/a.qam"));
  ASSERT_EQ(anAnim.mAnimRate, 30);

  for (const char* aName : {"stale", "current"}) {
    PutText(std::string("effects/") + aName + ".ppf", TestSupport::EmptyEffectFile(30));
    PutAu(std::string("sounds/") + aName + ".au", "ABCD");
  }
  const std::string aStaleSound = "sounds/stale";
  const std::string aCurrentSound = "sounds/current";
  Fayn::DSoundManager& aSounds = UseDSound();
  Fayn::PIEffect aStale;
  ASSERT_TRUE(aStale.LoadEffect("effects/stale.ppf")) << aStale.mError;
  ASSERT_TRUE(aSounds.LoadSound(3, aStaleSound));

  TestSupport::InstalledCacheProcess aProcess;
  Fayn::PIEffect aCurrent;
  ASSERT_TRUE(aCurrent.LoadEffect("effects/current.ppf")) << aCurrent.mError;
  ASSERT_TRUE(aSounds.LoadSound(4, aCurrentSound));
  // Effects are known by their full path with the extension. Sounds are known by the path without
  // it, and their dependency ends in ".*", which covers a file of whatever extension.
  const std::string anEffectPath = Fayn::GetAppFullPath("effects/stale.ppf");
  const std::string aCurrentEffectPath = Fayn::GetAppFullPath("effects/current.ppf");
  const std::string aSoundPath = Fayn::GetFullPath(aStaleSound);
  const std::string aCurrentSoundPath = Fayn::GetFullPath(aCurrentSound);
  {
    // Held for this block only. The reload below uses the cache process too, so the lock has to be
    // gone before it starts.
    auto aLock = aProcess.Lock();
    // Each entry goes with its file dependency, and the request blocks are let go of in between.
    const std::map<TestSupport::FakeCacheProcess::Key, std::string> aDeps = {
        {{aCurrentEffectPath, "PIEffect0"}, aCurrentEffectPath},
        {{aCurrentSoundPath, "Sound"}, aCurrentSoundPath + ".*"}};
    EXPECT_EQ(aProcess.mDeps, aDeps);
    EXPECT_EQ(aProcess.mObjects.size(), 2u);
  }

  // Every file changes, the current ones too, so an object that keeps its old value was left alone
  // on purpose and not for lack of a new file.
  PutAnim("anims/a.qam", 24);
  for (const char* aName : {"stale", "current"}) {
    PutText(std::string("effects/") + aName + ".ppf", TestSupport::EmptyEffectFile(45));
    const std::string aSound = std::string("sounds/") + aName + ".au";
    const auto aWritten = std::filesystem::last_write_time(Data(aSound));
    PutAu(aSound, "ABCDEFGH");
    // Saved later, as an editor would: the decoded copy the first load left names the older time.
    std::filesystem::last_write_time(Data(aSound), aWritten + std::chrono::seconds(2));
  }

  EXPECT_TRUE(mAppRef->ReloadAllResources());

  EXPECT_EQ(anAnim.mAnimRate, 24);
  // The stale effect goes from 30 to the new 45, and the current one keeps 30 although its file
  // says 45 as well.
  EXPECT_EQ(aStale.mLastFrameNum, 45);
  EXPECT_EQ(aCurrent.mLastFrameNum, 30);
  // The stale sound now has the eight bytes of "ABCDEFGH", the current one still the four of
  // "ABCD". The id and the source name stay the same.
  EXPECT_EQ(aSounds.GetSourceDataSize(3), 8u);
  EXPECT_EQ(aSounds.GetSourceDataSize(4), 4u);
  EXPECT_EQ(aSounds.GetSourceFileName(3), aStaleSound);
  auto aLock = aProcess.Lock();
  // The whole set is compared, so a confirmation for a sound, the animation or the current effect
  // would fail here.
  EXPECT_EQ(aProcess.mConfirmed, (std::set<TestSupport::FakeCacheProcess::Key>{{anEffectPath, "PIEffect0"}}));
  EXPECT_EQ(aProcess.mObjects.count({anEffectPath, "PIEffect0"}), 0u) << "the reload stores no effect";
  EXPECT_EQ(aProcess.mObjects.count({aSoundPath, "Sound"}), 1u);
  EXPECT_TRUE(mAppRef->mMessages.empty());
  EXPECT_EQ(mAppRef->mReloadStatus.Get().mState, "Reload finished");
}

// Sounds are found by id in the DSound manager's table of source names, to its last id; another
// manager keeps no names, and its sounds are left as they are.
TEST_F(ReloadTest, OnlyTheDSoundManagersSoundsAreLoadedAgainUpToItsLastId) {
  Fayn::DSoundManager& aSounds = UseDSound();
  PutWav("sounds/first.wav", "ABCD");
  PutWav("sounds/last.wav", "ABCD");
  // The first and the last id of the table are used, so a walk that starts late or stops early
  // misses one of them.
  ASSERT_TRUE(aSounds.LoadSound(0, "sounds/first"));
  ASSERT_TRUE(aSounds.LoadSound(Fayn::MAX_SOURCE_SOUNDS - 1, "sounds/last"));
  EXPECT_FALSE(aSounds.LoadSound(Fayn::MAX_SOURCE_SOUNDS, "sounds/last")) << "no id past the table";
  // The new sizes, 6 and 8, differ from the old 4 and from each other, so a file loaded into the
  // wrong id would show.
  PutWav("sounds/first.wav", "ABCDEF");
  PutWav("sounds/last.wav", "ABCDEFGH");
  EXPECT_TRUE(mAppRef->ReloadAllResources());
  EXPECT_EQ(aSounds.GetSourceDataSize(0), 6u);
  EXPECT_EQ(aSounds.GetSourceDataSize(Fayn::MAX_SOURCE_SOUNDS - 1), 8u);
  EXPECT_TRUE(mAppRef->mMessages.empty());

  // This deletes the DSound manager, so aSounds must not be used from here on.
  auto& aFake = UseSoundManager(new TestSupport::FakeSoundManager());
  ASSERT_TRUE(aFake.LoadSound(0, "sounds/first"));
  // Forgets the load just made by the test, so that an empty list means the reload asked for none.
  aFake.mLoads.clear();
  EXPECT_TRUE(mAppRef->ReloadAllResources());
  EXPECT_TRUE(aFake.mLoads.empty());
}

}  // namespace
