// The preferences store through the application: typed values under the application's key, the shell's
// settings read at start-up and written at exit, and the demo's recording and replay of every access.
#include "Support/ShellTestApp.h"
#include "Support/UserFolderEnvironment.h"

#include "Registry/RegistryFunctions.h"

SUPPORT_USER_FOLDER_ENVIRONMENT();

namespace {

// The store outlives the application objects a test makes, so values left under a shared key would
// reach later tests. Each test therefore works below a key of its own, and OnDisk checks what has
// reached the file rather than what the application answers.
class PreferencesTest : public ShellTest {
 protected:
  // A fresh application whose key no other test uses.
  ShellTestApp& MakeKeyedApp() {
    ShellTestApp& anApp = MakeApp();
    // The key is built from the running test's name, so a second call within one test makes a new
    // application on the same key. Loops over rows rely on this being harmless: each row
    // overwrites the values it checks before it reads them.
    anApp.mRegKey = "Tavrin\\" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    return anApp;
  }
  // The integer the store file on disk holds under the application's key, or nullopt.
  std::optional<int64_t> OnDisk(const std::string& theRegKey, const std::string& theName) {
    // Read anew at each call, so the answer is the state of the file at that moment.
    Halvorn::CRegistry aStore = Support::UserFolderEnvironment::ReadStoreFile();
    Halvorn::CRegistryNode* aNode = aStore.GetTopNode()->GetSubKeyNamed("HKEY_CURRENT_USER");
    // A missing level makes aNode null, and the null is carried through the remaining steps, so a
    // key that was never written ends as nullopt.
    for (const char* aPart : {"SOFTWARE", "Tavrin"})
      aNode = aNode != nullptr ? aNode->GetSubKeyNamed(aPart) : nullptr;
    // Drops everything up to the first backslash, as the walk is already inside "Tavrin":
    // "Tavrin\Foo" gives "Foo". With no backslash, npos + 1 wraps to 0 and the whole key is used.
    aNode = aNode != nullptr ? aNode->GetSubKeyNamed(theRegKey.substr(theRegKey.find('\\') + 1)) : nullptr;
    const Halvorn::PropertyListValue* aValue = aNode != nullptr ? aNode->GetValueNamed(theName) : nullptr;
    // A value of another type counts as absent, so a comparison with a number fails instead of
    // using a field that was not filled.
    if (aValue == nullptr || aValue->type != Halvorn::PropertyListValue::kInteger) return std::nullopt;
    return aValue->integer;
  }
};

// Nothing is stored under the key yet, so reading must leave the volumes, the window flag and the
// preferred position as the constructor set them.
TEST_F(PreferencesTest, FirstStartKeepsTheDefaultsAndPutsInProgressOnDisk) {
  ShellTestApp& anApp = MakeKeyedApp();
  anApp.ReadFromRegistry();
  EXPECT_TRUE(anApp.mReadFromRegistry);
  EXPECT_EQ(anApp.mMusicVolume, 0.85);
  EXPECT_EQ(anApp.mSfxVolume, 0.85);
  EXPECT_TRUE(anApp.mIsWindowed);
  EXPECT_EQ(anApp.mPreferredX, -1);
  EXPECT_EQ(anApp.mPreferredHeight, -1);
  // A missing marker counts as a clean exit; otherwise each first start would report a crash.
  EXPECT_TRUE(anApp.mLastShutdownClean);
  // On disk at once, not only at exit: a crash now must be seen by the next start.
  EXPECT_EQ(OnDisk(anApp.mRegKey, "InProgress"), 1);
}

TEST_F(PreferencesTest, AnUncleanRunIsSeenAndACleanExitClearsTheMarker) {
  ShellTestApp& anApp = MakeKeyedApp();
  // A stored 1 is what a run leaves when it ends without reaching WriteToRegistry.
  // ReadFromRegistry has to look at the marker before setting it for its own run, or this start
  // would see its own 1.
  ASSERT_TRUE(anApp.RegistryWriteInteger("InProgress", 1));
  anApp.ReadFromRegistry();
  EXPECT_FALSE(anApp.mLastShutdownClean);
  anApp.WriteToRegistry();
  EXPECT_EQ(OnDisk(anApp.mRegKey, "InProgress"), 0);
  // Starts at a value that is not expected, so a read that reports success without storing
  // anything is caught.
  int aValue = -1;
  EXPECT_TRUE(anApp.RegistryReadInteger("InProgress", &aValue));
  EXPECT_EQ(aValue, 0);
}

TEST_F(PreferencesTest, ScreenModeFollowsTheStoredValueAndTheForcedFullScreen) {
  struct Row {
    int mStored;
    bool mForced;
    bool mWindowed;
    bool mFScreen;
  };
  // Stored 0 means windowed unless full screen is forced. Both 1 and 2 mean full screen, and 1
  // also sets the global FScreen flag.
  const Row kRows[] = {
      {0, false, true, false}, {0, true, false, false}, {1, false, false, true}, {2, false, false, false}};
  for (const Row& aRow : kRows) {
    ShellTestApp& anApp = MakeKeyedApp();
    // FScreen is global and survives the application, so it is cleared before each row and again
    // after the loop. Without this the third row's true could show up in the fourth row, which
    // expects false.
    Fayn::FScreen = false;
    anApp.mForceFullscreen = aRow.mForced;
    ASSERT_TRUE(anApp.RegistryWriteInteger("ScreenMode", aRow.mStored));
    anApp.ReadFromRegistry();
    EXPECT_EQ(anApp.mIsWindowed, aRow.mWindowed) << aRow.mStored << " " << aRow.mForced;
    EXPECT_EQ(Fayn::FScreen, aRow.mFScreen) << aRow.mStored << " " << aRow.mForced;
  }
  Fayn::FScreen = false;
}

TEST_F(PreferencesTest, VolumesAndMuteAreKeptInHundredthsAndBroughtIntoRange) {
  struct Row {
    int mStored;
    double mVolume;
    int mMuteCount;
  };
  // Stored hundredths are divided by 100 and held between 0 and 1: 85 gives 0.85, 150 gives 1.0
  // and -20 gives 0.0. The same number is stored as "Muted", where a positive value becomes one
  // mute, not 85 or 150, and zero or less becomes none.
  const Row kRows[] = {{85, 0.85, 1}, {0, 0.0, 0}, {150, 1.0, 1}, {-20, 0.0, 0}};
  for (const Row& aRow : kRows) {
    ShellTestApp& anApp = MakeKeyedApp();
    anApp.RegistryWriteInteger("MusicVolume", aRow.mStored);
    anApp.RegistryWriteInteger("SfxVolume", aRow.mStored);
    anApp.RegistryWriteInteger("Muted", aRow.mStored);
    anApp.ReadFromRegistry();
    EXPECT_EQ(anApp.mMusicVolume, aRow.mVolume) << aRow.mStored;
    EXPECT_EQ(anApp.mSfxVolume, aRow.mVolume) << aRow.mStored;
    EXPECT_EQ(anApp.mMuteCount, aRow.mMuteCount) << aRow.mStored;
  }

  ShellTestApp& anApp = MakeKeyedApp();
  // Written volumes are cut, not rounded: 0.999 is 99.9 hundredths and is stored as 99, where
  // rounding would give 100.
  anApp.mMusicVolume = 0.999;
  anApp.mSfxVolume = 0.5;
  anApp.mMuteCount = 2;
  // Two mutes less one automatic one leave one to store. Further down the count drops to 1, the
  // difference is 0, and the same call stores 0.
  anApp.mAutoMuteCount = 1;
  anApp.mPreferredWidth = 1024;
  anApp.WriteToRegistry();
  int aValue = 0;
  EXPECT_TRUE(anApp.RegistryReadInteger("MusicVolume", &aValue));
  EXPECT_EQ(aValue, 99);
  EXPECT_TRUE(anApp.RegistryReadInteger("SfxVolume", &aValue));
  EXPECT_EQ(aValue, 50);
  EXPECT_TRUE(anApp.RegistryReadInteger("Muted", &aValue));
  EXPECT_EQ(aValue, 1);
  EXPECT_TRUE(anApp.RegistryReadInteger("PreferredWidth", &aValue));
  EXPECT_EQ(aValue, 1024);
  // Only mutes of its own count: the automatic ones come back by themselves.
  anApp.mMuteCount = 1;
  anApp.WriteToRegistry();
  EXPECT_TRUE(anApp.RegistryReadInteger("Muted", &aValue));
  EXPECT_EQ(aValue, 0);
}

TEST_F(PreferencesTest, TypedReadersAnswerOnlyForTheirOwnType) {
  ShellTestApp& anApp = MakeKeyedApp();
  ASSERT_TRUE(anApp.RegistryWriteString("Name", std::string("text")));
  ASSERT_TRUE(anApp.RegistryWriteInteger("Number", 7));
  const uint8_t kBytes[] = {1, 2, 3};
  ASSERT_TRUE(anApp.RegistryWriteData("Bytes", kBytes, sizeof(kBytes)));

  int anInt = 42;
  // The stored type is checked before the output is touched, so the caller's 42 survives a refused
  // read and can serve as a default.
  EXPECT_FALSE(anApp.RegistryReadInteger("Name", &anInt));
  EXPECT_EQ(anInt, 42);
  bool aBool = false;
  EXPECT_FALSE(anApp.RegistryReadBoolean("Missing", &aBool));
  // Booleans have no stored type of their own here: the integer 7 is accepted, and a value other
  // than zero reads as true.
  EXPECT_TRUE(anApp.RegistryReadBoolean("Number", &aBool));
  EXPECT_TRUE(aBool);
  std::string aText = "kept";
  EXPECT_FALSE(anApp.RegistryReadString("Number", &aText));
  EXPECT_EQ(aText, "kept");

  uint8_t aData[8] = {};
  // The length goes in as the room in the buffer and comes out as the bytes stored, here 8 in and
  // 3 out. It has to be set again before each further call.
  uint32_t aLength = sizeof(aData);
  EXPECT_TRUE(anApp.RegistryReadData("Bytes", aData, &aLength));
  EXPECT_EQ(aLength, 3u);
  EXPECT_EQ(aData[2], 3);
  // Room for two bytes cannot hold the three stored, and the read fails rather than handing back a
  // part.
  aLength = 2;
  EXPECT_FALSE(anApp.RegistryReadData("Bytes", aData, &aLength));
  // Full room again, so the refusal that follows comes from the integer type and not from a short
  // buffer.
  aLength = sizeof(aData);
  EXPECT_FALSE(anApp.RegistryReadData("Number", aData, &aLength));
}

TEST_F(PreferencesTest, StringsReadBackAsWrittenThroughBothReaders) {
  ShellTestApp& anApp = MakeKeyedApp();
  // A "LastUser" name keeps the low 8 bits of each character; everything else keeps the whole text.
  ASSERT_TRUE(anApp.RegistryWriteString("LastUser", Fayn::FaynString(L"Zo\u00EB")));
  // These characters lie above U+00FF, so keeping 8 bits would damage them: U+03A9 would become
  // A9.
  ASSERT_TRUE(anApp.RegistryWriteString("Title", Fayn::FaynString(L"\u03A9 \u65E5\u672C")));
  // A lone EB byte is not valid UTF-8. It still has to come back unchanged, and the wide reader
  // below turns it into U+00EB, one byte to one character.
  ASSERT_TRUE(anApp.RegistryWriteString("Narrow", std::string("Zo\xEB")));

  Fayn::FaynString aWide;
  std::string aNarrow;
  EXPECT_TRUE(anApp.RegistryReadString("LastUser", &aWide));
  EXPECT_EQ(aWide, L"Zo\u00EB");
  EXPECT_TRUE(anApp.RegistryReadString("LastUser", &aNarrow));
  EXPECT_EQ(aNarrow, "Zo\xEB");
  EXPECT_TRUE(anApp.RegistryReadString("Title", &aWide));
  EXPECT_EQ(aWide, L"\u03A9 \u65E5\u672C");
  EXPECT_TRUE(anApp.RegistryReadString("Narrow", &aNarrow));
  EXPECT_EQ(aNarrow, "Zo\xEB");
  EXPECT_TRUE(anApp.RegistryReadString("Narrow", &aWide));
  EXPECT_EQ(aWide, L"Zo\u00EB");
}

TEST_F(PreferencesTest, AValueNameWithABackslashUsesASubKey) {
  ShellTestApp& anApp = MakeKeyedApp();
  ASSERT_TRUE(anApp.RegistryWriteString("Test3D\\RuntimeError", std::string("device lost")));
  // Filled beforehand to show that the list is replaced and not added to.
  Fayn::StringVector aSubKeys = {"stale"};
  EXPECT_TRUE(anApp.RegistryGetSubKeys("", &aSubKeys));
  EXPECT_EQ(aSubKeys, Fayn::StringVector{"Test3D"});
  std::string aText;
  EXPECT_TRUE(anApp.RegistryReadString("Test3D\\RuntimeError", &aText));
  EXPECT_EQ(aText, "device lost");
  // The value lives in the subkey, so its bare name finds nothing directly under the application's
  // key.
  EXPECT_FALSE(anApp.RegistryReadString("RuntimeError", &aText));

  // Erasing the last value leaves its subkey in place, which is why the first RegistryEraseKey
  // succeeds and the second one fails.
  anApp.RegistryEraseValue(L"Test3D\\RuntimeError");
  EXPECT_FALSE(anApp.RegistryReadString("Test3D\\RuntimeError", &aText));
  EXPECT_TRUE(anApp.RegistryEraseKey(L"Test3D"));
  EXPECT_FALSE(anApp.RegistryEraseKey(L"Test3D"));
  EXPECT_TRUE(anApp.RegistryGetSubKeys("", &aSubKeys));
  EXPECT_TRUE(aSubKeys.empty());
  // A missing key is a failure, while the existing key without children, just above, is a success
  // with an empty list.
  EXPECT_FALSE(anApp.RegistryGetSubKeys("Test3D", &aSubKeys));
}

TEST_F(PreferencesTest, WithoutAKeyNothingIsReadOrWritten) {
  // MakeApp, unlike MakeKeyedApp, sets no key here. Reading still counts as done, so
  // mReadFromRegistry becomes true although no setting was taken.
  ShellTestApp& anApp = MakeApp();
  anApp.mMusicVolume = 0.3;
  anApp.ReadFromRegistry();
  EXPECT_TRUE(anApp.mReadFromRegistry);
  // 0.3 differs from the default 0.85, so a reset to the default would be noticed as well.
  EXPECT_EQ(anApp.mMusicVolume, 0.3);
  int anInt = 5;
  EXPECT_FALSE(anApp.RegistryWriteInteger("MusicVolume", 1));
  EXPECT_FALSE(anApp.RegistryReadInteger("MusicVolume", &anInt));
  EXPECT_EQ(anInt, 5);
  Fayn::StringVector aSubKeys = {"stale"};
  EXPECT_FALSE(anApp.RegistryGetSubKeys("", &aSubKeys));
  // The list is emptied even when the call fails, so a caller never goes on with old names.
  EXPECT_TRUE(aSubKeys.empty());
  EXPECT_FALSE(anApp.RegistryEraseKey(L"Any"));

  // The properties may name the key.
  anApp.SetString("RegistryKey", L"Tavrin\\FromProperties");
  // This second read takes the key from the property and puts the InProgress marker under it,
  // which the last read finds.
  anApp.ReadFromRegistry();
  EXPECT_EQ(anApp.mRegKey, "Tavrin\\FromProperties");
  EXPECT_TRUE(anApp.RegistryReadInteger("InProgress", &anInt));
}

TEST_F(PreferencesTest, PlaybackAnswersWhatTheRecordingSaw) {
  ShellTestApp& aRecorder = MakeKeyedApp();
  // Written before recording is switched on, so these two prepare the store and leave no trace in
  // the stream.
  aRecorder.RegistryWriteInteger("Number", 7);
  aRecorder.RegistryWriteString("Sub\\Name", std::string("x"));
  aRecorder.mRecordingDemoBuffer = true;
  int anInt = 0;
  std::string aText;
  Fayn::StringVector aSubKeys;
  EXPECT_TRUE(aRecorder.RegistryReadInteger("Number", &anInt));
  EXPECT_FALSE(aRecorder.RegistryReadInteger("Missing", &anInt));
  EXPECT_TRUE(aRecorder.RegistryGetSubKeys("", &aSubKeys));
  EXPECT_TRUE(aRecorder.RegistryWriteInteger("Written", 3));
  EXPECT_FALSE(aRecorder.RegistryEraseKey(L"NoSuchKey"));
  const Fayn::Buffer aStream = aRecorder.mDemoBuffer;
  const std::string aKey = aRecorder.mRegKey;

  // The store now says otherwise; playback must not look at it.
  ShellTestApp& aPlayer = MakeApp();
  aPlayer.mRegKey = aKey;
  // From here the store contradicts the recording: "Number" is 99 instead of 7, "Missing" exists
  // and "Written" is gone. An answer taken from the store would therefore be a wrong one below.
  aPlayer.RegistryWriteInteger("Number", 99);
  aPlayer.RegistryWriteInteger("Missing", 1);
  aPlayer.RegistryWriteInteger("Erased", 1);
  aPlayer.RegistryEraseValue(L"Written");
  // The stream is read from front to back, so the calls below repeat the recorded ones in the same
  // order and with the same kinds.
  aPlayer.PlayBack(aStream);
  anInt = 0;
  EXPECT_TRUE(aPlayer.RegistryReadInteger("Number", &anInt));
  EXPECT_EQ(anInt, 7);
  EXPECT_FALSE(aPlayer.RegistryReadInteger("Missing", &anInt));
  EXPECT_TRUE(aPlayer.RegistryGetSubKeys("", &aSubKeys));
  EXPECT_EQ(aSubKeys, Fayn::StringVector{"Sub"});
  // Only the recorded result is given back. The store stays without "Written", as the read after
  // playback shows.
  EXPECT_TRUE(aPlayer.RegistryWriteInteger("Written", 3));
  EXPECT_FALSE(aPlayer.RegistryEraseKey(L"NoSuchKey"));
  // Erasing a value is never replayed: it acts on the store.
  aPlayer.RegistryEraseValue(L"Erased");
  EXPECT_TRUE(aPlayer.mPlayingDemoBuffer);

  // Reads go to the store again. Both values are absent, but for different reasons: the replayed
  // write never reached it, and the erase did.
  aPlayer.mPlayingDemoBuffer = false;
  EXPECT_FALSE(aPlayer.RegistryReadInteger("Written", &anInt));
  EXPECT_FALSE(aPlayer.RegistryReadInteger("Erased", &anInt));

  // Once the window is closed the stream no longer follows the run.
  aPlayer.PlayBack(Fayn::Buffer());
  // With nothing to replay, reads fail although the store holds "Number", writes claim success,
  // and the subkey list is an empty success.
  aPlayer.mDemoWindowClosed = true;
  EXPECT_FALSE(aPlayer.RegistryReadInteger("Number", &anInt));
  EXPECT_TRUE(aPlayer.RegistryWriteInteger("Number", 1));
  EXPECT_TRUE(aPlayer.RegistryGetSubKeys("", &aSubKeys));
  EXPECT_TRUE(aSubKeys.empty());
}

TEST_F(PreferencesTest, ARecordedLengthBeyondTheStreamEndsPlayback) {
  // Code 10 is a recorded RegistryGetSubKeys and 11 a recorded RegistryRead; the same code picks
  // the matching call below.
  for (int aCode : {10, 11}) {
    ShellTestApp& anApp = MakeKeyedApp();
    Fayn::Buffer aStream;
    // The command header by hand: a delta of 0 in four bits, a 0 bit for the long form, then the
    // code in five bits.
    aStream.WriteNumBits(0, 4);
    aStream.WriteNumBits(0, 1);
    aStream.WriteNumBits(aCode, 5);
    // A recorded success, so that playback goes on to the oversized number instead of stopping at
    // a recorded failure.
    aStream.WriteNumBits(1, 1);
    if (aCode == 11) aStream.WriteLong(3);  // the type, then the length
    // Far more than the single long that follows. Playback has to notice this before it reads or
    // reserves that much, fail the call and leave playback mode.
    aStream.WriteLong(0x7FFFFFF0);
    aStream.WriteLong(0);
    anApp.PlayBack(aStream);
    uint8_t aData[8];
    uint32_t aType = 0;
    uint32_t aLength = sizeof(aData);
    Fayn::StringVector aSubKeys;
    EXPECT_FALSE(aCode == 11 ? anApp.RegistryRead("Any", &aType, aData, &aLength)
                             : anApp.RegistryGetSubKeys("", &aSubKeys))
        << aCode;
    EXPECT_FALSE(anApp.mPlayingDemoBuffer) << aCode;
  }
}

}  // namespace
