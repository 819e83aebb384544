// The game-wide helpers: ball size by display mode, the board's clock, mirroring, names of colours, powers
// and trophies, the dialog look, segment crossing, and the saved-game record of a particle effect.
#include "Support/PlayfieldFixture.h"
#include "Support/PlayingEffect.h"

#include "Corvane/LevelRuntime/EffectState.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/VimuCheckbox.h"

#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "PIL/System.h"

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using GameHelpersTest = PlayfieldTest;

// The ball grows only when a display exists and its mIs3D is set: no display and a display without
// 3D both give radius 17. Size is checked as twice the radius, so 17 gives 34 and 18 gives 36.
TEST_F(GameHelpersTest, DefaultBallRadiusFollowsTheDisplayMode) {
  EXPECT_EQ(Fayn::GetDefaultBallRadius(), 17);  // no display yet
  mGame->mDDInterface = new Fayn::DDInterface(mGame);
  EXPECT_EQ(Fayn::GetDefaultBallRadius(), 17);
  EXPECT_EQ(Fayn::GetDefaultBallSize(), 34);
  mGame->mDDInterface->mIs3D = true;
  EXPECT_EQ(Fayn::GetDefaultBallRadius(), 18);
  EXPECT_EQ(Fayn::GetDefaultBallSize(), 36);
}

// One state is ten milliseconds, so 250 states read as 2500. With 300000000 states the product
// would be 3000000000, beyond the largest 32-bit int, and the clock stops at that largest value.
TEST_F(GameHelpersTest, BoardClockIsTheStateCountInMilliseconds) {
  mBoard->mStateCount = 250;
  EXPECT_EQ(Fayn::GetBoardStateCount(), 250);
  EXPECT_EQ(Fayn::GetBoardTickCount(), 2500);
  mBoard->mStateCount = 300000000;  // saturates instead of wrapping
  EXPECT_EQ(Fayn::GetBoardTickCount(), 2147483647);
  // Both clock helpers have to cope with there being no board and report 0 rather than reach
  // through it.
  RemoveBoard();
  EXPECT_EQ(Fayn::GetBoardStateCount(), 0);
  EXPECT_EQ(Fayn::GetBoardTickCount(), 0);
}

// Mirroring subtracts the coordinate from the screen's size: with a screen of 800 by 600, x 100
// becomes 800 - 100 = 700 and y 50 becomes 600 - 50 = 550.
TEST_F(GameHelpersTest, MirrorPointAcrossTheScreen) {
  mGame->mWidth = 800;
  mGame->mHeight = 600;
  struct Case {
    Fayn::MirrorType mType;
    float mX, mY;
  };
  // The last row casts a number that is none of the other mirror types; such a value must leave
  // the point where it is, just as MirrorType_None does.
  const Case kCases[] = {{Fayn::MirrorType_None, 100, 50},
                         {Fayn::MirrorType_X, 700, 50},
                         {Fayn::MirrorType_Y, 100, 550},
                         {Fayn::MirrorType_Both, 700, 550},
                         {static_cast<Fayn::MirrorType>(7), 100, 50}};
  for (const Case& aCase : kCases) {
    float x = 100, y = 50;
    Fayn::MirrorPoint(x, y, aCase.mType);
    EXPECT_EQ(x, aCase.mX) << aCase.mType;
    EXPECT_EQ(y, aCase.mY) << aCase.mType;
    // The integer overload has to agree with the float one, so the same table serves both.
    int ix = 100, iy = 50;
    Fayn::MirrorPoint(ix, iy, aCase.mType);
    EXPECT_EQ(ix, static_cast<int>(aCase.mX)) << aCase.mType;
    EXPECT_EQ(iy, static_cast<int>(aCase.mY)) << aCase.mType;
  }
}

TEST_F(GameHelpersTest, ColourNamesAndDeprecatedPowers) {
  const char* const kNames[] = {"blue", "yellow", "red", "green", "purple", "white"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Fayn::BallColorToStr(i), kNames[i]);
  EXPECT_EQ(Fayn::BallColorToStr(-1), "INVALID BALL TYPE");
  EXPECT_EQ(Fayn::BallColorToStr(6), "INVALID BALL TYPE");
  // The flagged types are gathered into one string, so a single comparison catches a type that is
  // missing as well as one flagged by mistake. The loop runs from -1 to 15 to take in values below
  // and above the flagged groups 4 to 6 and 10 to 12.
  std::string aDeprecated;
  for (int aType = -1; aType <= 15; ++aType) {
    if (Fayn::IsDeprecatedPowerUp(aType)) aDeprecated += std::to_string(aType) + " ";
  }
  EXPECT_EQ(aDeprecated, "4 5 6 10 11 12 ");
  EXPECT_EQ(Fayn::gBallColors[0], 0x1980FFu);
  EXPECT_EQ(Fayn::gBrightBallColors[2], 0xFFAAAAu);
}

TEST_F(GameHelpersTest, ColourPowerAndTrophyNames) {
  // Lookup ignores case but needs the whole word: "redd" gives -1, as does an empty name. "ZEBRA"
  // is a second name for 5, the index of white, so turning an index into a name and back does not
  // tell the two apart.
  const std::pair<std::string, int> kColors[] = {{"red", 2},    {"Red", 2},    {"GREEN", 3},  {"blue", 0},
                                                 {"yellow", 1}, {"purple", 4}, {"white", 5},  {"ZEBRA", 5},
                                                 {"", -1},      {"redd", -1},  {"orange", -1}};
  for (const auto& [aName, aColor] : kColors) EXPECT_EQ(Fayn::StrToBallColor(aName), aColor) << aName;

  struct Power {
    int mType;
    bool mUpper;
    const wchar_t* mText;
  };
  // The upper flag picks a text of its own and does not just change the case: type 0 is "PROXIMITY
  // BOMB" with it and "Bomb" without. Types without a name, such as the deprecated 5 or the
  // negative -1, give an empty string.
  const Power kPowers[] = {{0, true, L"PROXIMITY BOMB"},
                           {0, false, L"Bomb"},
                           {3, false, L"Reverse"},
                           {7, true, L"TRI-SHOT"},
                           {9, false, L"Laser"},
                           {13, true, L"BONUS BALL"},
                           {13, false, L"Bonus Ball"},
                           {14, true, L""},
                           {5, false, L""},
                           {-1, true, L""}};
  for (const Power& aPower : kPowers) {
    EXPECT_EQ(Fayn::PowerupToStr(static_cast<Fayn::PowerType>(aPower.mType), aPower.mUpper), aPower.mText)
        << aPower.mType << " " << aPower.mUpper;
  }

  // Scores come in pairs on either side of each threshold, which shows that reaching a threshold
  // exactly already earns the trophy: 9999 is bronze and 10000 silver. Negative scores count as no
  // trophy.
  const std::pair<int, const wchar_t*> kTrophies[] = {{-5, L"No Trophy"},        {4999, L"No Trophy"},
                                                      {5000, L"Bronze Trophy"},  {9999, L"Bronze Trophy"},
                                                      {10000, L"Silver Trophy"}, {14999, L"Silver Trophy"},
                                                      {15000, L"Gold Trophy"},   {INT_MAX, L"Gold Trophy"}};
  for (const auto& [aScore, aText] : kTrophies) EXPECT_EQ(Fayn::GetGauntletAwardStrFromScore(aScore), aText);
  // The current level file's thresholds: the heroic one while heroic mode is on.
  mGame->mHardLevelMgr = new Fayn::LevelMgr();
  // Gold now needs 20000, so the 15000 points that earned gold in the table above drop to silver.
  mGame->mHardLevelMgr->mPointsForGold = 20000;
  mGame->mHardModeSelected = true;
  EXPECT_EQ(Fayn::GetGauntletAwardStrFromScore(15000), L"Silver Trophy");
}

// A translation is used as a format only when it takes the same arguments as the text it replaces.
TEST_F(GameHelpersTest, TranslatedFormatsKeepTheirArguments) {
  // Each row holds a translation and the format expected back when the default is "+%d!". A
  // refused translation yields the default, because a format that reads other arguments than the
  // caller passes is undefined behaviour in the printf family.
  const std::pair<const wchar_t*, const wchar_t*> kCases[] = {
      {L"+%d points", L"+%d points"},  // same conversion
      {L"%5d%% more", L"%5d%% more"},  // width and a literal percent take nothing more
      {L"%s points", L"+%d!"},         // a string read where a number was passed
      {L"%d and %d", L"+%d!"},         // one argument too many
      {L"no number", L"+%d!"},         // one too few
      {L"%ld points", L"+%d!"},        // a wider argument than was passed
      {L"%*d points", L"+%d!"},        // a width read from the arguments
      {L"ends in %", L"+%d!"},         // a conversion cut short
  };
  for (const auto& [aTranslation, anExpected] : kCases) {
    // The same id is set again on each pass, so every row replaces the translation of the one
    // before it.
    mGame->mTavrinLoc.SetString(100, aTranslation, true);
    EXPECT_EQ(Fayn::LocalizedFormat(100, L"+%d!"), anExpected) << Fayn::FaynStringToString(aTranslation);
  }
  // Without a translation the default stands.
  EXPECT_EQ(Fayn::LocalizedFormat(9999, L"level  %d"), L"level  %d");
}

// This needs no game fixture, since the function works from its arguments alone.
TEST(GameHelpers, LinesIntersect) {
  using P = Fayn::TPoint<double>;
  struct Case {
    const char* mName;
    P a1, a2, b1, b2;
    bool mCrosses;
    P mAt;
  };
  // The rows fix the edge rules. Both ends of a belong to it, so crossings at (0, 0) and (10, 0)
  // count. A b end lying exactly on a counts with the upper side: from y 0 to 3 nothing is
  // crossed, from -3 to 0 it is. A path with a corner on the line is thus counted once as it
  // passes through. In the last row the lines would meet at (5, 5), but b already ends at (4, 6).
  const Case kCases[] = {
      {"square diagonals", P(0, 0), P(10, 10), P(0, 10), P(10, 0), true, P(5, 5)},
      {"collinear overlap", P(0, 0), P(10, 0), P(2, 0), P(8, 0), false, P()},
      {"parallel", P(0, 0), P(10, 0), P(0, 1), P(10, 1), false, P()},
      {"b beyond a's end", P(0, 0), P(10, 0), P(12, -1), P(12, 1), false, P()},
      {"b before a's start", P(0, 0), P(10, 0), P(-1, -1), P(-1, 1), false, P()},
      {"b crosses at a's start", P(0, 0), P(10, 0), P(0, -1), P(0, 1), true, P(0, 0)},
      {"b crosses at a's end", P(0, 0), P(10, 0), P(10, 1), P(10, -1), true, P(10, 0)},
      {"b touches from above only", P(0, 0), P(10, 0), P(5, 0), P(5, 3), false, P()},
      {"b ends on the line from below", P(0, 0), P(10, 0), P(5, -3), P(5, 0), true, P(5, 0)},
      {"a is a point", P(1, 1), P(1, 1), P(0, 0), P(2, 2), false, P()},
      {"b is a point", P(0, 0), P(2, 2), P(1, 1), P(1, 1), false, P()},
      {"b stops short of a", P(0, 0), P(10, 10), P(0, 10), P(4, 6), false, P()},
  };
  for (const Case& c : kCases) {
    // The odd starting value shows whether the output point was written: without a crossing it
    // must still be there.
    P anAt(-99, -99);
    EXPECT_EQ(Fayn::LinesIntersect(c.a1, c.a2, c.b1, c.b2, &anAt), c.mCrosses) << c.mName;
    // The output point is optional, and passing none must not change the answer.
    EXPECT_EQ(Fayn::LinesIntersect(c.a1, c.a2, c.b1, c.b2, nullptr), c.mCrosses) << c.mName;
    if (!c.mCrosses) {
      EXPECT_EQ(anAt.mX, -99) << c.mName;  // left alone
      continue;
    }
    EXPECT_NEAR(anAt.mX, c.mAt.mX, 1e-9) << c.mName;
    EXPECT_NEAR(anAt.mY, c.mAt.mY, 1e-9) << c.mName;
  }
}

TEST_F(GameHelpersTest, DialogButtonsDialogsAndCheckboxesGetTheGameLook) {
  // Three columns split the 12-pixel image into cels 4 wide, which is where the normal, over and
  // down rectangles at x 0, 4 and 8 come from.
  Fayn::Image* aButtonImage = InstallImage(Fayn::IMAGE_GUI_DIALOG_BUTTON_ID, 1, 3);  // 12 x 4
  Support::FakeFont* aFont = InstallFont(Fayn::FONT_DIALOG_BTN_GREEN_ID);
  InstallFont(Fayn::FONT_DIALOG_ID);

  std::unique_ptr<Fayn::DialogButton> aButton(Fayn::MakeButton(7, nullptr, L"Okay"));
  EXPECT_EQ(aButton->mId, 7);
  EXPECT_EQ(aButton->mComponentImage, aButtonImage);
  EXPECT_EQ(aButton->mLabel, L"Okay");
  EXPECT_EQ(aButton->mTranslateX, -1);
  EXPECT_EQ(aButton->mTranslateY, 1);
  EXPECT_EQ(aButton->mNormalRect, Fayn::TRect<int>(0, 0, 4, 4));
  EXPECT_EQ(aButton->mOverRect, Fayn::TRect<int>(4, 0, 4, 4));
  EXPECT_EQ(aButton->mDownRect, Fayn::TRect<int>(8, 0, 4, 4));
  EXPECT_EQ(aButton->GetColor(Fayn::ButtonWidget::COLOR_LABEL), Fayn::Color(213, 229, 32));
  EXPECT_EQ(aButton->GetColor(Fayn::ButtonWidget::COLOR_LABEL_HILITE), Fayn::Color(255, 255, 255));
  EXPECT_TRUE(aButton->mHasAlpha && aButton->mHasTransparencies);
  ASSERT_NE(aButton->mFont, nullptr);
  EXPECT_NE(aButton->mFont, aFont);  // its own copy
  // A fresh button takes the label's width and the image's height ...
  EXPECT_EQ(aButton->mWidth, 40);
  // The fake font is 10 pixels a character, so the four letters of "Okay" make the width of 40.
  EXPECT_EQ(aButton->mHeight, 4);
  // ... a button already sized keeps its size.
  aButton->Resize(5, 6, 90, 30);
  // This label would need 190 pixels, so a width still at 90 proves that the second setup did not
  // fit the button to its text again.
  aButton->mLabel = L"A much longer label";
  Fayn::SetupDialogButton(aButton.get());
  EXPECT_EQ(aButton->mWidth, 90);
  EXPECT_EQ(aButton->mHeight, 30);
  // A missing button must be accepted and ignored.
  Fayn::SetupDialogButton(nullptr);

  Fayn::Dialog aDialog(nullptr, aButtonImage, 3, true, L"Head", L"Lines", L"", Fayn::Dialog::BUTTONS_YES_NO);
  Fayn::SetupDialog(&aDialog);
  EXPECT_EQ(aDialog.mPriority, INT_MAX - 2);
  EXPECT_EQ(aDialog.GetColor(0), Fayn::Color(203, 201, 187));
  EXPECT_EQ(aDialog.GetColor(1), Fayn::Color(244, 148, 28));
  EXPECT_NE(aDialog.mHeaderFont, nullptr);
  EXPECT_NE(aDialog.mLinesFont, nullptr);
  // A yes/no dialog creates two buttons itself; setting up the dialog has to pass the game's look
  // on to both.
  for (Fayn::DialogButton* aDialogButton : {aDialog.mFirstButton, aDialog.mSecondButton}) {
    ASSERT_NE(aDialogButton, nullptr);
    EXPECT_EQ(aDialogButton->mTranslateX, -1);
    EXPECT_EQ(aDialogButton->mOverRect, Fayn::TRect<int>(4, 0, 4, 4));
  }

  InstallImage(Fayn::IMAGE_GUI_CHECK_BUTTON_OFF_ID, 1, 2);    // cels 4 wide
  InstallImage(Fayn::IMAGE_GUI_DIALOG_MARQUE_BOX_ID, 3, 20);  // 80 x 12
  InstallFont(Fayn::FONT_DIALOG_BTN_BROWN_ID);
  struct Box {
    const wchar_t* mLabel;
    int mWidth;
    int mExpected;
  };
  // A width of 210 is taken as given, while -1 asks for one derived from the label. "Fullscreen"
  // is 100 pixels of text and comes to 110; "On" is only 20, so the box picture's width of 80 is
  // the least it can be.
  const Box kBoxes[] = {{L"Fullscreen", 210, 210}, {L"Fullscreen", -1, 110}, {L"On", -1, 80}};
  for (const Box& aCase : kBoxes) {
    std::unique_ptr<Fayn::VimuCheckbox> aBox(Fayn::MakeCheckbox(9, nullptr, aCase.mLabel, aCase.mWidth));
    EXPECT_EQ(aBox->mId, 9);
    EXPECT_EQ(aBox->mLabel, aCase.mLabel);
    EXPECT_TRUE(aBox->mHasAlpha && aBox->mHasTransparencies && aBox->mDrawBox);
    EXPECT_EQ(aBox->mWidth, aCase.mExpected) << aCase.mWidth;
    EXPECT_EQ(aBox->mHeight, 12);
  }
}

// The saved-game record of a running effect, and a record followed by a field, read back.
std::vector<uint8_t> EffectRecord(Fayn::PIEffect& theEffect) {
  // The bytes are copied into a vector so that the result does not depend on the writer's buffer
  // once the local sync is gone.
  Fayn::DataSync aWriteSync;
  Fayn::DataWriter* aWriter = aWriteSync.StartWriteMemory();
  Fayn::SerializePIEffect(&theEffect, aWriteSync);
  return std::vector<uint8_t>(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
}

void ReadEffectRecord(Fayn::PIEffect& theEffect, std::vector<uint8_t> theRecord) {
  // These four bytes are the number 42, low byte first, standing for whatever a save holds after
  // the effect.
  for (uint8_t aByte : {42, 0, 0, 0}) theRecord.push_back(aByte);
  Fayn::DataSync aReadSync;
  aReadSync.StartReadMemory(theRecord.data(), uint32_t(theRecord.size()), false);
  Fayn::DeserializePIEffect(&theEffect, aReadSync);
  // Reading 42 here proves that exactly the record was consumed. This matters most for records
  // that are skipped: stopping early or late would shift every later field of the save.
  EXPECT_EQ(aReadSync.GetReader()->ReadLong(), 42u);
}

TEST(EffectStateTest, ARunningEffectComesBackAndADamagedRecordIsACorruptSave) {
  TestSupport::PlayingEffect aSource;
  // The effect emits and runs for a while first, so that the record holds live particles and a
  // frame number other than the starting one.
  aSource.SetRate(100);
  aSource.Run(30);
  const std::vector<uint8_t> aRecord = EffectRecord(aSource.mEffect);
  ASSERT_GT(aRecord.size(), 2600u);
  uint32_t aLength;
  std::memcpy(&aLength, aRecord.data(), 4);
  // The leading length does not count its own four bytes.
  EXPECT_EQ(aLength, aRecord.size() - 4);

  // The state is loaded into a duplicate, which already has the effect's definition; the record
  // brings back only the running state.
  std::unique_ptr<Fayn::PIEffect> aCopy(aSource.mEffect.Duplicate());
  ReadEffectRecord(*aCopy, aRecord);
  EXPECT_EQ(aCopy->mFrameNum, aSource.mEffect.mFrameNum);
  EXPECT_EQ(aCopy->mLayerVector[0].mEmitterInstanceVector[0].mParticleGroup.mCount, aSource.Group().mCount);

  // Saves of earlier builds hold empty records, and a record of another version of the effect's file is
  // left out: either way the effect starts over.
  // The check value follows the record's length, the block's length, its version and the empty name.
  std::vector<uint8_t> anOtherFile = aRecord;
  // Flipping one bit guarantees a different check value, whatever the original was.
  anOtherFile[4 + 4 + 2 + 2] ^= 1;
  // The copy still holds the restored run when the first of these is read, so a frame number of 0
  // means that the old state was actively cleared.
  for (const std::vector<uint8_t>& aRewound : {std::vector<uint8_t>{0, 0, 0, 0}, anOtherFile}) {
    ReadEffectRecord(*aCopy, aRewound);
    EXPECT_EQ(aCopy->mFrameNum, 0);
    EXPECT_EQ(aCopy->mLayerVector[0].mEmitterInstanceVector[0].mParticleGroup.mCount, 0);
  }

  // An effect that failed to load saves an empty record.
  Fayn::PIEffect aFailed;
  aFailed.mError = "Unable to open file: fx.ppf";
  // A failed effect writes just a zero length, the same bytes as the empty record above, so
  // loading it makes the effect start over.
  EXPECT_EQ(EffectRecord(aFailed), (std::vector<uint8_t>{0, 0, 0, 0}));

  // A damaged state, a length beyond the data or a negative one is corrupt.
  std::vector<uint8_t> aCut = aRecord;
  aCut.resize(aRecord.size() - 40);
  // The length is rewritten to match the shortened data. Otherwise the length check would refuse
  // the record, and the damage inside the state would never be reached.
  const uint32_t aCutLength = uint32_t(aCut.size() - 4);
  std::memcpy(aCut.data(), &aCutLength, 4);
  // The length of 3 is truthful here, but three bytes are too few even for the block's own
  // four-byte length.
  std::vector<uint8_t> aNoVersion = {3, 0, 0, 0, 9, 9, 9};
  for (const std::vector<uint8_t>& aBad : {aCut, aNoVersion}) {
    Fayn::DataSync aBadSync;
    aBadSync.StartReadMemory(aBad.data(), uint32_t(aBad.size()), false);
    EXPECT_THROW(Fayn::DeserializePIEffect(aCopy.get(), aBadSync), Fayn::DataReaderException);
  }
  // Only four bytes follow the length in this buffer, so 100 reaches past the end; 0xFFFFFFFF is
  // -1 when read as a signed number.
  for (uint32_t aBadLength : {100u, 0xFFFFFFFFu}) {
    uint8_t aBad[8] = {};
    std::memcpy(aBad, &aBadLength, 4);
    Fayn::DataSync aBadSync;
    aBadSync.StartReadMemory(aBad, sizeof(aBad), false);
    EXPECT_THROW(Fayn::DeserializePIEffect(aCopy.get(), aBadSync), Fayn::DataReaderException) << aBadLength;
  }
}

TEST_F(GameHelpersTest, ParticleSystemsRestoreAtTheCurrentArtScale) {
  PIL::System aSystem(64, 16);
  // Values unlike one another are used for the pool sizes and the count, so that fields restored
  // in the wrong order would show.
  aSystem.mUpdateCount = 7;
  aSystem.mDrawScale = 1.0f;  // saved with the low-resolution art
  Fayn::DataSync aWriteSync;
  Fayn::DataWriter* aWriter = aWriteSync.StartWriteMemory();
  Fayn::SerializeParticleSystem(&aSystem, aWriteSync);
  const std::vector<uint8_t> aBytes(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
  ASSERT_GT(aBytes.size(), 4u);
  // Comparing the first byte alone works because the length is stored low byte first and this
  // small system's record stays under 256 bytes.
  EXPECT_EQ(aBytes[0], aBytes.size() - 4);  // the length leads

  // The same bytes are loaded under both art sizes. The saved scale of 1 must give way to the
  // current one, so with high-resolution art the system comes back at 2, while the pool sizes and
  // count stay as saved.
  for (const bool isHighRes : {false, true}) {
    Fayn::SetGameUsesHighResArt(isHighRes);
    Fayn::DataSync aReadSync;
    aReadSync.StartReadMemory(aBytes.data(), uint32_t(aBytes.size()), false);
    // The caller owns the system that is returned.
    std::unique_ptr<PIL::System> aRead(Fayn::DeserializeParticleSystem(aReadSync));
    ASSERT_NE(aRead, nullptr);
    EXPECT_EQ(aRead->mInitialPoolSize, 64);
    EXPECT_EQ(aRead->mPoolGrowBy, 16);
    EXPECT_EQ(aRead->mUpdateCount, 7);
    EXPECT_EQ(aRead->mDrawScale, isHighRes ? 2.0f : 1.0f);
  }

  // A record cut short, one longer than the data, or one whose bytes are no system is corrupt.
  std::vector<std::vector<uint8_t>> aBad = {{aBytes.begin(), aBytes.end() - 1},
                                            {8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}};
  aBad.push_back(aBytes);
  // The low byte of the length now declares 240 bytes, more than the record has.
  aBad.back()[0] = 0xF0;
  for (const std::vector<uint8_t>& aCase : aBad) {
    Fayn::DataSync aReadSync;
    aReadSync.StartReadMemory(aCase.data(), uint32_t(aCase.size()), false);
    // Should the call return a system instead of throwing, the delete frees it, so a failing check
    // does not leak as well.
    EXPECT_THROW(delete Fayn::DeserializeParticleSystem(aReadSync), Fayn::DataReaderException)
        << aCase.size();
  }
}

}  // namespace
