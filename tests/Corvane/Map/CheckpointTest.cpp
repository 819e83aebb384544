// The checkpoint postcard: which level a restart card goes back to and which thumbnail it shows, the
// reached card's level line, the zoom and the fade, the clicks and buttons, and the flags the board reads.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"
#include "Support/ScopedImageOffsets.h"

#include "Corvane/Bosses/Boss.h"
#include "Corvane/Map/Checkpoint.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <climits>
#include <memory>

namespace {

using Rect = Fayn::TRect<int>;

// Most tests build a card alone and step it by hand. The board tests reach it through
// DoCheckpointEffect instead, and there the board updates the card and removes it.
class CheckpointTest : public AdventureBoardTest {
 protected:
  void SetUp() override {
    AdventureBoardTest::SetUp();
    // One thumbnail per ordinary level in running order: jungle 1 to 10, then village 1 and 2.
    for (int i = 0; i < 12; ++i) mGame->mLevelThumbnails.emplace_back(i, new Fayn::DDImage());
  }

  Fayn::Level* Definition(const char* theId) { return mGame->mLevelMgr->GetLevelById(theId); }
  // Level numbers start at 1 and the list at 0, so level 6 is entry 5. Passing 0 would wrap to a
  // huge index.
  Fayn::Image* Thumbnail(int theLevelNum) { return mGame->mLevelThumbnails[size_t(theLevelNum - 1)].second; }
  // Gives the image the manifest offset (x, y) for this test.
  void SetOffset(Fayn::ResourceId theId, int x, int y) { mOffsets.Place(theId, x, y); }
  static void Step(Fayn::Checkpoint& theCard, int theCount) {
    for (int i = 0; i < theCount; ++i) theCard.Update();
  }
  // The card over a 960 x 600 screen at the end of its zoom (75 updates), drawn into theScreen, which only
  // records.
  static void DrawZoomed(Fayn::Checkpoint& theCard, Support::RecordingImage& theScreen) {
    // A 960-wide card over the 800-wide game starts at (800 - 960) / 2 = -80, which leaves 80
    // pixels on each side.
    theCard.Resize(-80, 0, 960, 600);
    Step(theCard, 75);
    // Forwarding is turned off before the draw, so calls are recorded without being carried out on
    // the pixels.
    theScreen.mForward = false;
    Fayn::Graphics g(&theScreen);
    theCard.Draw(&g);
  }

  Support::ScopedImageOffsets mOffsets;
};

// Levels 1 to 5 of a zone go back to its first and later ones to its sixth. The number runs on
// across zones: village2 is the twelfth level, so its card shows 11, the first after jungle's ten.
TEST_F(CheckpointTest, RestartCardGoesBackToLevelOneOrSixOfTheZone) {
  struct Case {
    const char* mLevel;
    int mLevelNum;
    const wchar_t* mZone;
  };
  const Case kCases[] = {{"jungle1", 1, L"Jungle of Mystery"}, {"jungle3", 1, L"Jungle of Mystery"},
                         {"jungle5", 1, L"Jungle of Mystery"}, {"jungle6", 6, L"Jungle of Mystery"},
                         {"jungle7", 6, L"Jungle of Mystery"}, {"village2", 11, L"Quiet Village"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mLevel);
    Fayn::Checkpoint aCard(Definition(c.mLevel), 1234, true);
    EXPECT_EQ(aCard.mLevelNum, c.mLevelNum);
    EXPECT_EQ(aCard.mZoneName, c.mZone);
    EXPECT_EQ(aCard.mThumbnail, Thumbnail(c.mLevelNum));
    EXPECT_EQ(aCard.mPostcard, nullptr);
    EXPECT_EQ(aCard.mScore, 1234);
    EXPECT_FALSE(aCard.mDone);
    EXPECT_FALSE(aCard.mContinue);
  }
}

TEST_F(CheckpointTest, AnUnknownLevelOrAMissingThumbnailShowsNoThumbnail) {
  // This level is built by hand and is not one of the level manager's. The card then keeps its
  // number in the zone, 3, instead of going back to 1.
  Fayn::Level anUnknown;
  anUnknown.mId = "nowhere";
  anUnknown.mZone = 1;
  anUnknown.mNumInZone = 3;
  Fayn::Checkpoint anUnknownCard(&anUnknown, 0, true);
  EXPECT_EQ(anUnknownCard.mThumbnail, nullptr);
  EXPECT_EQ(anUnknownCard.mLevelNum, 3);
  EXPECT_EQ(anUnknownCard.mZoneName, L"Jungle of Mystery");

  // INT_MAX is the number a boss level carries, and zone 99 has no name to find.
  anUnknown.mNumInZone = INT_MAX;
  anUnknown.mZone = 99;
  Fayn::Checkpoint aBossCard(&anUnknown, 0, true);
  EXPECT_EQ(aBossCard.mThumbnail, nullptr);
  EXPECT_TRUE(aBossCard.mZoneName.empty());

  // The list stops short of village 2's checkpoint, and jungle 6's picture failed to load.
  delete mGame->mLevelThumbnails[5].second;
  // Entry 5 stays in the list but holds null, so the card must cope with an empty entry as well as
  // a short list.
  mGame->mLevelThumbnails[5].second = nullptr;
  // The list holds raw pointers, so the images have to be deleted before resize drops their
  // entries. With ten left, village2's checkpoint, level 11, would be entry 10, one past the end.
  for (size_t i = 10; i < mGame->mLevelThumbnails.size(); ++i) delete mGame->mLevelThumbnails[i].second;
  mGame->mLevelThumbnails.resize(10);
  for (const char* anId : {"village2", "jungle7"}) {
    Fayn::Checkpoint aCard(Definition(anId), 0, true);
    EXPECT_EQ(aCard.mThumbnail, nullptr) << anId;
  }
}

TEST_F(CheckpointTest, ReachedCardShowsTheZonesPostcardAndItsLevelOrBoss) {
  // The images are installed before the cards are built, because a card picks up its postcard
  // pointer in its constructor.
  Fayn::Image* aJungle = InstallImage(Fayn::IMAGE_UI_MAP_POSTCARDS_JUNGLE_ID, 1, 1);
  Fayn::Image* aVillage = InstallImage(Fayn::IMAGE_UI_MAP_POSTCARDS_VILLAGE_ID, 1, 1);
  Fayn::Checkpoint aSixth(Definition("jungle6"), 500, false);
  EXPECT_EQ(aSixth.mLevelNum, 6);
  EXPECT_EQ(aSixth.mPostcard, aJungle);
  EXPECT_EQ(aSixth.mZoneName, L"Jungle of Mystery");
  EXPECT_TRUE(aSixth.mBossLabel.empty());
  EXPECT_EQ(aSixth.mButtons[0], nullptr);
  EXPECT_EQ(Fayn::Checkpoint(Definition("village2"), 0, false).mPostcard, aVillage);

  // The boss card is made from the running board's level. Its number is INT_MAX, and unlike
  // jungle6 it has a label, the boss's name in quotes.
  StartAt("jungleboss");
  Fayn::Checkpoint aBoss(mBoard->mLevel, 500, false);
  EXPECT_EQ(aBoss.mLevelNum, INT_MAX);
  EXPECT_EQ(aBoss.mBossLabel, L"\"Boss\"");
}

TEST_F(CheckpointTest, ZoomsInOverSeventyFiveStepsAndFadesOutAfterAClick) {
  Fayn::Checkpoint aCard(Definition("jungle6"), 0, false);
  EXPECT_FALSE(aCard.mClip);
  // This click comes before the first step and must be lost: had it been kept, the card would be
  // fading by the end of the zoom.
  aCard.MouseDown(10, 10, 1);
  Step(aCard, 74);
  // mFadeDir is 1 while the card zooms in, 0 while it rests and -1 while it fades out.
  EXPECT_EQ(aCard.mFadeDir, 1);
  EXPECT_GT(aCard.mScale, 1.0f);
  aCard.MouseDown(10, 10, 1);
  Step(aCard, 1);
  EXPECT_EQ(aCard.mFadeDir, 0) << "clicks during the zoom do nothing";
  // Summed in single precision: a hair from the limits, the card's alpha full.
  EXPECT_NEAR(aCard.mAlpha, 128.0f, 1e-3);
  EXPECT_NEAR(aCard.mScale, 1.0f, 1e-4);
  // The small shortfall does not make the card translucent: 127.99992 * 2 is cut to 255, which is
  // full alpha.
  EXPECT_GE(int(aCard.mAlpha * 2), 255);
  // A hundred more updates at rest must not push alpha or scale past their limits.
  Step(aCard, 100);
  EXPECT_LE(aCard.mAlpha, 128.0f);
  EXPECT_GE(aCard.mScale, 1.0f);
  EXPECT_FALSE(aCard.mDone) << "the reached card waits for a click";

  aCard.MouseDown(10, 10, 1);
  EXPECT_EQ(aCard.mFadeDir, -1);
  // A second click during the fade must not restart it, which the step count below would reveal.
  aCard.MouseDown(10, 10, 1);
  int aSteps = 0;
  // The limit of 200 ends the loop if the card never reports itself done.
  while (!aCard.mDone && aSteps < 200) {
    aCard.Update();
    ++aSteps;
  }
  // From 127.99992 in steps of 128 / 75: a sliver is left after the 75th.
  EXPECT_EQ(aSteps, 76);
  // The last step would take alpha below zero, so it is set to exactly 0.
  EXPECT_EQ(aCard.mAlpha, 0.0f);
  EXPECT_EQ(aCard.mFadeDir, 0);
  EXPECT_NEAR(aCard.mScale, 1.0f, 1e-4) << "the fade does not zoom";
  EXPECT_FALSE(aCard.mContinue);
}

TEST_F(CheckpointTest, RestartButtonsSitOnTheCardAndWaitForTheZoom) {
  // InstallImage takes rows and then columns of 4-pixel cels, so 100 by 150 is 600 wide and 400
  // high. The art must be in place before the card is built, since the button rectangles are fixed
  // in its constructor.
  InstallImage(Fayn::IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_BASETEXT_ID, 100, 150);  // 600 x 400
  // The buttons take their size from the mouse-over art: 50 columns of 4 give 200 wide and 10 rows
  // give 40 high.
  InstallImage(Fayn::IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_MOUSEOVERCONTINUE_ID, 10, 50);
  InstallImage(Fayn::IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_MOUSEOVERMENU_ID, 10, 40);
  SetOffset(Fayn::IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_CLICKCONTINUE_ID, 80, 460);
  // The odd offset shows that halving drops the fraction: 601 / 2 = 300, so the button sits at 100
  // + 300 = 400.
  SetOffset(Fayn::IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_CLICKMENU_ID, 80, 601);
  Fayn::Checkpoint aCard(Definition("jungle7"), 0, true);
  // The card's corner: ((800 + 160 - 600) / 2, (600 - 400) / 2); the offsets are halved.
  const Rect kRects[2] = {Rect(220, 330, 200, 40), Rect(220, 400, 160, 40)};
  for (int i = 0; i < 2; ++i) {
    Fayn::ButtonWidget* aButton = aCard.mButtons[i];
    ASSERT_NE(aButton, nullptr);
    // The id equals the index, and ButtonDepress tells the buttons apart by it: 0 continues and 1
    // goes to the main menu.
    EXPECT_EQ(aButton->mId, i);
    EXPECT_EQ(Rect(aButton->mX, aButton->mY, aButton->mWidth, aButton->mHeight), kRects[i]);
    EXPECT_EQ(aButton->mButtonImage, nullptr);
    EXPECT_TRUE(aButton->mFingerCursor);
    EXPECT_TRUE(aButton->mDisabled);
  }
  aCard.MouseDown(0, 0, 1);
  Step(aCard, 74);
  EXPECT_TRUE(aCard.mButtons[0]->mDisabled);
  Step(aCard, 1);
  EXPECT_FALSE(aCard.mButtons[0]->mDisabled);
  EXPECT_FALSE(aCard.mButtons[1]->mDisabled);
  aCard.MouseDown(0, 0, 1);
  Step(aCard, 200);
  EXPECT_EQ(aCard.mFadeDir, 0) << "a restart card ignores clicks outside its buttons";
  EXPECT_FALSE(aCard.mDone);

  // Disabling the card hides it and its buttons, and enabling it brings them back. This runs after
  // the zoom, when the buttons were already usable.
  aCard.Disable(true);
  EXPECT_FALSE(aCard.mVisible);
  EXPECT_TRUE(aCard.mButtons[1]->mDisabled);
  EXPECT_FALSE(aCard.mButtons[1]->mVisible);
  aCard.Disable(false);
  EXPECT_FALSE(aCard.mButtons[1]->mDisabled);
  EXPECT_TRUE(aCard.mButtons[1]->mVisible);
}

TEST_F(CheckpointTest, ContinueRestartsTheBoardFromTheCheckpoint) {
  StartAt("jungle7");
  // Zone entry 0 is the jungle and score slot 1 its second checkpoint, level 6. Jungle7 goes back
  // there, so this is the score the card shows and the board later restores.
  Vars().mCheckpoints[0].mScores[1] = 800;
  mBoard->mNumLives = 0;
  mBoard->DoCheckpointEffect(true);
  Fayn::Checkpoint* aCard = mBoard->mCheckpoint;
  ASSERT_NE(aCard, nullptr);
  EXPECT_TRUE(aCard->mRestartMode);
  EXPECT_EQ(aCard->mScore, 800);
  EXPECT_EQ(aCard->mParent, mBoard);
  // An id that belongs to neither button must leave the card up.
  aCard->ButtonDepress(7);
  for (int i = 0; i < 200; ++i) UpdateBoard();
  EXPECT_EQ(mBoard->mCheckpoint, aCard) << "the restart card stays until a button is pressed";

  // The press only sets the two flags; the board acts on them in its next update. They are checked
  // before that update because the board then drops the card, and aCard must not be used
  // afterwards.
  aCard->ButtonDepress(0);
  EXPECT_TRUE(aCard->mDone);
  EXPECT_TRUE(aCard->mContinue);
  UpdateBoard();
  EXPECT_EQ(mBoard->mCheckpoint, nullptr);
  EXPECT_EQ(mBoard->mLevel->mId, "jungle6");
  EXPECT_EQ(mBoard->mScore, 800);
}

TEST_F(CheckpointTest, MainMenuEndsTheGame) {
  // The menu itself is not built here: its resource group is the menu tests' part.
  mGame->mMenuDefaults = [](bool) {};
  StartAt("jungle7");
  mBoard->DoCheckpointEffect(true);
  mBoard->mCheckpoint->ButtonDepress(1);
  // Leaving for the menu does not go through mDone. The game has already let go of the board here,
  // but its deletion is deferred, so mBoard can still be read.
  EXPECT_FALSE(mBoard->mCheckpoint->mDone);
  EXPECT_EQ(mGame->mScreens, std::vector<std::string>{"end game"});
  EXPECT_EQ(mGame->mBoard, nullptr);
  EXPECT_NE(mGame->mMainMenu, nullptr);
  // The board goes with the application's deferred deletion.
  mBoard = nullptr;
  // This frees the board, which is why the fixture's pointer is cleared first.
  mGame->ProcessSafeDeleteList();
}

TEST_F(CheckpointTest, TheBoardRemovesTheReachedCardOnceItHasFaded) {
  StartAt("jungle6");
  mBoard->DoCheckpointEffect(false);
  Fayn::Checkpoint* aCard = mBoard->mCheckpoint;
  ASSERT_NE(aCard, nullptr);
  EXPECT_FALSE(aCard->mRestartMode);
  // 200 updates are well past the 75 of the zoom, so the click that follows is accepted.
  for (int i = 0; i < 200 && mBoard->mCheckpoint != nullptr; ++i) UpdateBoard();
  ASSERT_EQ(mBoard->mCheckpoint, aCard) << "shown until clicked";
  aCard->MouseDown(5, 5, 1);
  // The fade needs 76 steps, so the limit is ample. The level stays jungle6 because closing a
  // reached card restarts nothing.
  for (int i = 0; i < 200 && mBoard->mCheckpoint != nullptr; ++i) UpdateBoard();
  EXPECT_EQ(mBoard->mCheckpoint, nullptr);
  EXPECT_EQ(mBoard->mLevel->mId, "jungle6");
}

TEST_F(CheckpointTest, DrawsTheDimmingAndTheRestartCardsThumbnailAndLines) {
  InstallImage(Fayn::IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_BASETEXT_ID, 100, 150);  // 600 x 400
  Support::FakeFont* aFont = InstallFont(Fayn::FONT_CHECKPOINT_CURSIVE_ID);
  // Seven digits make the score line show both thousands separators.
  Fayn::Checkpoint aCard(Definition("jungle7"), 1234567, true);
  Support::RecordingImage aScreen(960, 600);
  DrawZoomed(aCard, aScreen);
  const auto aFills = aScreen.CallsNamed("WinFillRect");
  ASSERT_FALSE(aFills.empty());
  // The dimming at the zoom's end: alpha 127.99992, cut to 127.
  EXPECT_EQ(aFills.front().mArgs, (std::vector<double>{0, 0, 960, 600, double(0x7F000000u), 0}));
  // The thumbnail, 133 x 100, at the card's corner (180, 100) + (375, 28).
  const auto aStretched = aScreen.CallsNamed("BltStretched");
  ASSERT_EQ(aStretched.size(), 1u);
  // Only the first four arguments, the destination rectangle, are compared.
  EXPECT_EQ(std::vector<double>(aStretched[0].mArgs.begin(), aStretched[0].mArgs.begin() + 4),
            (std::vector<double>{555, 128, 133, 100}));
  ASSERT_EQ(aFont->mDrawn.size(), 3u);
  const std::pair<const wchar_t*, int> kLines[] = {
      {L"Jungle of Mystery", 320}, {L"Level 6", 345}, {L"1,234,567 pts", 370}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(aFont->mDrawn[i].mText, kLines[i].first);
    // Each line is recorded at the middle of the 960-wide screen whatever its length, and the
    // lines are 25 apart.
    EXPECT_EQ(aFont->mDrawn[i].mX, 480);
    EXPECT_EQ(aFont->mDrawn[i].mY, kLines[i].second);
    EXPECT_EQ(aFont->mDrawn[i].mColor, Fayn::Color(0, 0, 0, 255));
  }
}

TEST_F(CheckpointTest, DrawsTheReachedCardsTitleLinesAndNote) {
  InstallImage(Fayn::IMAGE_UI_MAP_POSTCARDS_JUNGLE_ID, 100, 150);  // 600 x 400
  Support::FakeFont* aTitleFont = InstallFont(Fayn::FONT_MM_44_ID);
  Support::FakeFont* aFont = InstallFont(Fayn::FONT_TEXT24_ID);
  Fayn::Checkpoint aCard(Definition("jungle6"), 1500, false);
  Support::RecordingImage aScreen(960, 600);
  DrawZoomed(aCard, aScreen);
  // The postcard at (180, 100); the title's baseline its font's height above it, less 30.
  ASSERT_EQ(aTitleFont->mDrawn.size(), 1u);
  EXPECT_EQ(aTitleFont->mDrawn[0].mText, L"Checkpoint Reached!");
  // The fake font counts 10 pixels a character, so the 19 characters of the title are 190 wide.
  EXPECT_EQ(aTitleFont->mDrawn[0].mX, (960 - 190) / 2);
  EXPECT_EQ(aTitleFont->mDrawn[0].mY, 110);
  struct Line {
    const wchar_t* mText;
    int mX;
    int mY;
    Fayn::Color mColor;
  };
  const Fayn::Color kGold(240, 200, 0);
  // The box runs from 180 + 20 = 200 to 780 - 20 = 760. At 10 pixels a character, "Level 6" starts
  // at (960 - 70) / 2 = 445 and "1,500" at 760 - 50 = 710. The note has 60 characters and is
  // centred on the screen.
  const Line kLines[] = {{L"Jungle of Mystery", 200, 130, kGold},  // left in the box 20 inside the card
                         {L"Level 6", 445, 130, kGold},            // centred
                         {L"1,500", 710, 130, kGold},              // right
                         {L"If you lose all your lives, you can restart from this level!", (960 - 600) / 2,
                          540, Fayn::Color(255, 0, 0)}};
  ASSERT_EQ(aFont->mDrawn.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(aFont->mDrawn[i].mText, kLines[i].mText);
    EXPECT_EQ(aFont->mDrawn[i].mX, kLines[i].mX);
    EXPECT_EQ(aFont->mDrawn[i].mY, kLines[i].mY);
    EXPECT_EQ(aFont->mDrawn[i].mColor, kLines[i].mColor);
  }
}

}  // namespace
