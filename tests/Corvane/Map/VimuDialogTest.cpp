// The game dialog: whole-tile sizes with odd and missing art, centring, the size around a content size,
// button widths, the carved frame and its lines, Esc and Return by button mode, the mouse bands, the
// opening and the shrinking close, and the focus hand-back.
#include "DialogFrameArt.h"

#include "Support/RecordingImage.h"
#include "Support/WidgetProbe.h"

#include "Corvane/Map/VimuDialog.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/DialogListener.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <memory>

namespace {

using MapTests::FrameTest;
using Support::Cat;

// Records the buttons a dialog reports.
class ButtonLog : public Fayn::DialogListener {
 public:
  // Kept in the order reported, so comparing the whole vector checks the number and order of the
  // answers as well as their ids.
  std::vector<int> mButtons;
  void DialogButtonDepress(int, int theButtonId) override { mButtons.push_back(theButtonId); }
};

class VimuDialogTest : public FrameTest {
 protected:
  // The dialog comes back without a layout, so a test that reads its size or its button places has
  // to call Resize first.
  std::unique_ptr<Fayn::VimuDialog> Make(int theButtonMode) {
    return std::make_unique<Fayn::VimuDialog>(7, false, L"Head", L"Body", L"Go", theButtonMode);
  }
  // Adds a dialog to the application, as its makers do; the application deletes it.
  Fayn::VimuDialog* Show(int theButtonMode) {
    // Ownership is given up before AddDialog because the application's deletion list frees the
    // dialog. A unique_ptr still holding it would free it a second time.
    Fayn::VimuDialog* aDialog = Make(theButtonMode).release();
    aDialog->Resize(0, 0, 300, 200);
    // The id has to match the one passed in Make, since the tests look the dialog up again with
    // GetDialog(7).
    mGame->AddDialog(7, aDialog);
    return aDialog;
  }
  // Steps the application's widgets and its deferred deletions.
  void Step(int theCount) {
    for (int i = 0; i < theCount; ++i) {
      // Deletions run straight after the update, so a dialog that finishes closing in a pass is
      // gone by the end of that pass. The update count of the closing test relies on this order.
      mGame->mWidgetManager->UpdateFrame();
      mGame->ProcessSafeDeleteList();
    }
  }
};

TEST_F(VimuDialogTest, ResizeTakesWholeTilesAndCentresOnlyTheFirstTime) {
  auto aDialog = Make(Fayn::Dialog::BUTTONS_NONE);
  EXPECT_EQ(aDialog->mMinWidth, 89);
  EXPECT_EQ(aDialog->mMinHeight, 76);
  // Sizes grow from 89 x 76 in steps of 26 across and 17 down, and a part step counts as a whole
  // one. For 116 x 110 the extra is 27 and 34, which gives 2 tiles each way and a frame of 89 + 52
  // = 141 by 76 + 34 = 110. A request below the minimum, even a negative one, gives no tiles.
  const struct {
    int mWidth, mHeight;
    int mHorzTiles, mVertTiles, mFrameWidth, mFrameHeight;
  } kCases[] = {{10, 10, 0, 0, 89, 76},      {89, 76, 0, 0, 89, 76},     {90, 76, 1, 0, 115, 76},
                {115, 77, 1, 1, 115, 93},    {116, 110, 2, 2, 141, 110}, {-5, -5, 0, 0, 89, 76},
                {600, 500, 20, 25, 609, 501}};
  for (const auto& aCase : kCases) {
    // Resize clears this flag, so it is set again for each case. Without that, the second case
    // would stay at 3, 4 instead of being centred.
    aDialog->mCenterOnResize = true;
    aDialog->Resize(3, 4, aCase.mWidth, aCase.mHeight);
    const std::string aLabel = Cat(aCase.mWidth, "x", aCase.mHeight);
    EXPECT_EQ(aDialog->mHorzTiles, aCase.mHorzTiles) << aLabel;
    EXPECT_EQ(aDialog->mVertTiles, aCase.mVertTiles) << aLabel;
    EXPECT_EQ(aDialog->mWidth, aCase.mFrameWidth) << aLabel;
    EXPECT_EQ(aDialog->mHeight, aCase.mFrameHeight) << aLabel;
    // The half is cut to whole pixels: a frame 89 wide lands at 711 / 2 = 355.
    EXPECT_EQ(aDialog->mX, (800 - aCase.mFrameWidth) / 2) << aLabel;
    EXPECT_EQ(aDialog->mY, (600 - aCase.mFrameHeight) / 2) << aLabel;
    EXPECT_FALSE(aDialog->mCenterOnResize);
  }
  // Later layouts, and a first one told not to centre, keep the given place.
  aDialog->Resize(3, 4, 100, 100);
  EXPECT_EQ(aDialog->GetRect(), Fayn::TRect<int>(3, 4, 115, 110));
  auto aPlaced = Make(Fayn::Dialog::BUTTONS_NONE);
  aPlaced->mCenterOnResize = false;
  aPlaced->Resize(5, 6, 89, 76);
  EXPECT_EQ(aPlaced->GetRect(), Fayn::TRect<int>(5, 6, 89, 76));
}

TEST_F(VimuDialogTest, MissingOrEmptyTileArtGivesNoTilesAndKeepsTheRequest) {
  // Each piece governs one direction. Without D11 the width stays at the requested 290, while the
  // height still rounds up from 90 to 76 + 17 = 93. Without D09 the height stays at 90 and the
  // width becomes 89 + 8 x 26 = 297.
  const struct {
    Fayn::ResourceId mId;
    bool mRemove;  // else zero-sized
    int mWidth, mHeight;
  } kCases[] = {{Fayn::IMAGE_GUI_D11_ID, true, 290, 93},
                {Fayn::IMAGE_GUI_D11_ID, false, 290, 93},
                {Fayn::IMAGE_GUI_D09_ID, true, 297, 90},
                {Fayn::IMAGE_GUI_D09_ID, false, 297, 90}};
  for (const auto& aCase : kCases) {
    // This refers to the global slot itself, so assigning through it swaps the art the dialog
    // finds, both when it is made and when it is laid out.
    Fayn::Image*& aGlobal = Fayn::GetImageRefById(aCase.mId);
    Fayn::Image* aKept = aGlobal;
    Fayn::Image anEmpty;
    aGlobal = aCase.mRemove ? nullptr : &anEmpty;
    auto aDialog = Make(Fayn::Dialog::BUTTONS_YES_NO);
    aDialog->Resize(0, 0, 290, 90);
    // Restored as soon as the layout is done, because anEmpty dies with this pass and the slot
    // must not go on pointing at it.
    aGlobal = aKept;
    const std::string aLabel = Cat(Fayn::GetStringIdById(aCase.mId), aCase.mRemove ? " missing" : " empty");
    EXPECT_EQ(aDialog->mWidth, aCase.mWidth) << aLabel;
    EXPECT_EQ(aDialog->mHeight, aCase.mHeight) << aLabel;
  }
}

TEST_F(VimuDialogTest, GetSizeAddsTheFrameMarginsAndAButtonRow) {
  for (bool isHighRes : {false, true}) {
    Fayn::SetGameUsesHighResArt(isHighRes);
    auto aDialog = Make(Fayn::Dialog::BUTTONS_FOOTER);
    int aWidth = 100, aHeight = 20;
    // The content size goes in and the size of the whole dialog comes out through the same two
    // variables. Here 100 x 20 becomes 166 x 245, or 228 x 456 with the high-resolution art: the
    // frame margins and the 40 double, while the header gap and both 4s do not.
    aDialog->GetSize(&aWidth, &aHeight);
    // Insets 16 + 18 + 14 + 14 and 4; 61 + 50 + 50 + 10, the header gap 10, the button cel 4 and 40.
    EXPECT_EQ(aWidth, isHighRes ? 100 + 124 + 4 : 100 + 62 + 4);
    EXPECT_EQ(aHeight, isHighRes ? 20 + 342 + 10 + 4 + 80 : 20 + 171 + 10 + 4 + 40);
  }
  // The flag is global, so it is put back before the normal-size checks below and for the tests
  // that run later.
  Fayn::SetGameUsesHighResArt(false);
  auto aDialog = Make(Fayn::Dialog::BUTTONS_NONE);
  aDialog->mCenterOnResize = false;
  // The request rounds up to 323 x 212, nine tiles by eight, which leaves a content width of 323 -
  // 62 = 261.
  aDialog->Resize(100, 50, 300, 200);
  EXPECT_EQ(aDialog->GetLeft(), 100 + 30);
  EXPECT_EQ(aDialog->GetTop(), 50 + 111 + 54);
  EXPECT_EQ(aDialog->GetWidth(), aDialog->mWidth - 62);
}

TEST_F(VimuDialogTest, ButtonsAreAtLeast110WideAndALoneOneSitsCentred) {
  auto aLone = Make(Fayn::Dialog::BUTTONS_FOOTER);
  aLone->Resize(0, 0, 300, 200);
  const int w = aLone->mWidth, h = aLone->mHeight;
  // With a 323 x 212 frame a 70 wide button would start at 126. Growing to 110 moves it left by
  // half the added 40, to 106, so its centre stays put. Its top is at 141, 7 higher than the
  // paired buttons get at the same height.
  EXPECT_EQ(aLone->mFirstButton->GetRect(), Fayn::TRect<int>((w - 70) / 2 - 20, h - 60 - 4 - 7, 110, 4));

  auto aPair = Make(Fayn::Dialog::BUTTONS_YES_NO);
  aPair->Resize(0, 0, 400, 200);
  // The base gives each (inner width - 2 x 30 - 100) / 2; both are widened about their centres.
  const int anInner = aPair->mWidth - 62;
  // The frame is 401 wide here, so the inner width is 339 and the base width 179 / 2 = 89.
  // Widening by 21 shifts each button left by 10, which puts them at 50 and 239.
  const int aBaseWidth = (anInner - 60 - 100) / 2;
  const int aFirstX = 30 + 30 - (110 - aBaseWidth) / 2;
  EXPECT_EQ(aPair->mFirstButton->GetRect(), Fayn::TRect<int>(aFirstX, aPair->mHeight - 64, 110, 4));
  EXPECT_EQ(aPair->mSecondButton->mX, 60 + aBaseWidth + 100 - (110 - aBaseWidth) / 2);
  EXPECT_EQ(aPair->mSecondButton->mWidth, 110);

  // Wide enough already: left as the base placed them.
  auto aWide = Make(Fayn::Dialog::BUTTONS_YES_NO);
  // The frame becomes 713 wide and the base gives each button (651 - 160) / 2 = 245, so no
  // widening takes place.
  aWide->Resize(0, 0, 700, 200);
  EXPECT_GT(aWide->mFirstButton->mWidth, 110);
  EXPECT_EQ(aWide->mFirstButton->mX, 60);
}

TEST_F(VimuDialogTest, DrawsTheCarvedFrameAndLinesInsteadOfHeaderAndBody) {
  auto aDialog = Make(Fayn::Dialog::BUTTONS_NONE);
  Support::FakeFont aFont;
  aDialog->SetHeaderFont(&aFont);
  aDialog->SetLinesFont(&aFont);
  aDialog->Resize(0, 0, 116, 110);  // 141 x 110, two tiles each way
  Support::RecordingImage aTarget(800, 600);
  Fayn::Graphics g(&aTarget);
  aDialog->Draw(&g);
  EXPECT_EQ(MapTests::FramePiecesDrawn(aTarget), MapTests::kTwoTileFrame);
  // Without lines the base draws its header and body.
  EXPECT_FALSE(aDialog->mHeaderText.empty());

  // A font of its own keeps these lines apart from the header and body, which use aFont, so mDrawn
  // below holds just the two lines.
  Support::FakeFont aLineFont(10, 20, 15);
  aDialog->mLines.push_back({Fayn::Color(1, 2, 3), L"First", 5, &aLineFont});
  aDialog->mLines.push_back({Fayn::Color(4, 5, 6), L"Second", 0, &aLineFont});
  aDialog->Draw(&g);
  // Drawing with lines present clears the plain texts for good. It is a lasting change to the
  // dialog, not just a choice made for that one drawing.
  EXPECT_TRUE(aDialog->mHeaderText.empty());
  EXPECT_TRUE(aDialog->mLinesText.empty());
  // Centred in the content width (141 - 62 = 79), one font height apart after each gap.
  ASSERT_EQ(aLineFont.mDrawn.size(), 2u);
  EXPECT_EQ(aLineFont.mDrawn[0].mText, L"First");
  EXPECT_EQ(aLineFont.mDrawn[0].mX, 30 + (79 - 50) / 2);
  EXPECT_EQ(aLineFont.mDrawn[0].mY, 111 + 5 + 15);
  EXPECT_EQ(aLineFont.mDrawn[0].mColor, Fayn::Color(1, 2, 3));
  EXPECT_EQ(aLineFont.mDrawn[1].mY, 111 + 5 + 20 + 15);
  // The plain texts stay gone once the lines are removed.
  aDialog->mLines.clear();
  aDialog->Draw(&g);
  EXPECT_TRUE(aDialog->mHeaderText.empty());
}

TEST_F(VimuDialogTest, EscAndReturnAnswerLikeNoAndYesUnlessThereAreNoButtons) {
  // Esc reports 1001 and Return 1000, in the order the keys are pressed below. Space adds no entry
  // in any mode, and the footer mode answers both keys although it shows one button.
  const struct {
    int mMode;
    std::vector<int> mButtons;
  } kCases[] = {{Fayn::Dialog::BUTTONS_NONE, {}},
                {Fayn::Dialog::BUTTONS_YES_NO, {1001, 1000}},
                {Fayn::Dialog::BUTTONS_OK_CANCEL, {1001, 1000}},
                {Fayn::Dialog::BUTTONS_FOOTER, {1001, 1000}}};
  for (const auto& aCase : kCases) {
    auto aDialog = Make(aCase.mMode);
    ButtonLog aLog;
    aDialog->mResultListener = &aLog;
    for (Fayn::KeyCode aKey : {Fayn::KEYCODE_ESCAPE, Fayn::KEYCODE_RETURN, Fayn::KEYCODE_SPACE})
      aDialog->KeyDown(aKey);
    EXPECT_EQ(aLog.mButtons, aCase.mButtons) << aCase.mMode;
  }
}

TEST_F(VimuDialogTest, TheMousePassesThroughTheFrameBandsOutsideTheCentrePieces) {
  auto aDialog = Make(Fayn::Dialog::BUTTONS_NONE);
  aDialog->Resize(0, 0, 300, 200);  // 323 x 212; the centre pieces span x 141 to 182
  // The points are relative to the dialog, which this first layout has centred on the screen. The
  // first four find the edges of the top and bottom bands at y 54 and 182, the last four the sides
  // of the centre pieces inside those bands.
  const struct {
    int x, y;
    bool mVisible;
  } kCases[] = {{10, 53, false},  {10, 54, true},  {10, 182, true},  {10, 183, false},
                {140, 10, false}, {141, 10, true}, {182, 205, true}, {183, 205, false}};
  for (const auto& aCase : kCases)
    EXPECT_EQ(aDialog->IsPointVisible(aCase.x, aCase.y), aCase.mVisible) << aCase.x << "," << aCase.y;
}

TEST_F(VimuDialogTest, OnlyTheShrinkThatEndsAtZeroRemovesTheDialog) {
  Fayn::VimuDialog* aDialog = Show(Fayn::Dialog::BUTTONS_YES_NO);
  ButtonLog aLog;
  aDialog->mResultListener = &aLog;
  // The pop runs its 30 updates and rests at full size.
  Step(40);
  EXPECT_EQ(mGame->GetDialog(7), aDialog);
  EXPECT_DOUBLE_EQ(aDialog->mScaleCurve.GetOutVal(), 1.0);

  // Kill starts the shrink and leaves the dialog registered, so the pointer stays usable until the
  // updates below have run it out.
  aDialog->Kill();
  EXPECT_NE(aDialog->mFlagsMod.mRemoveFlags & Fayn::WIDGET_FLAG_MOUSE, 0);
  // A click on its button during the shrink is ignored.
  const Fayn::TRect<int> aButton = aDialog->mFirstButton->GetRect();
  // The button's rectangle is relative to the dialog, so the dialog's place is added. An offset of
  // 2 still hits a button that is 4 high.
  const int x = aDialog->mX + aButton.mX + 2, y = aDialog->mY + aButton.mY + 2;
  mGame->mWidgetManager->MouseMove(x, y);
  mGame->mWidgetManager->MouseDown(x, y, 1);
  mGame->mWidgetManager->MouseUp(x, y, 1);
  EXPECT_TRUE(aLog.mButtons.empty());
  int anUpdates = 0;
  // The loop asks the application by id, since aDialog dangles once the dialog is deleted. The
  // limit of 100 ends the test if the dialog is never removed.
  while (mGame->GetDialog(7) != nullptr && anUpdates < 100) {
    Step(1);
    ++anUpdates;
  }
  EXPECT_GE(anUpdates, 20);
  EXPECT_LE(anUpdates, 21);
}

TEST_F(VimuDialogTest, HandsTheFocusBackWhenItGoes) {
  Support::EventLog aLog;
  Support::ProbeWidget aBefore("before", &aLog, 0, 0, 10, 10);
  mGame->mWidgetManager->AddWidget(&aBefore);
  mGame->mWidgetManager->AddWidget(mBoard);
  const struct {
    const char* mCase;
    std::function<void(Fayn::VimuDialog*)> mArrange;
    Fayn::Widget* mExpected;
  } kCases[] = {
      {"the widget it took over from", [](Fayn::VimuDialog*) {}, &aBefore},
      {"the board when asked", [](Fayn::VimuDialog* d) { d->SetFocusWidgetToBoard(); }, mBoard},
      {"nothing remembered", [](Fayn::VimuDialog* d) { d->mFocusWidget = nullptr; }, nullptr},
      {"during shutdown", [this](Fayn::VimuDialog*) { mGame->mShutdown = true; }, nullptr},
  };
  for (const auto& aCase : kCases) {
    mGame->mShutdown = false;
    // The focus has to be on aBefore before the dialog is shown, because that is when the dialog
    // remembers whom to give it back to.
    mGame->mWidgetManager->SetFocus(&aBefore);
    Fayn::VimuDialog* aDialog = Show(Fayn::Dialog::BUTTONS_YES_NO);
    EXPECT_EQ(aDialog->mFocusWidget, &aBefore) << aCase.mCase;
    mGame->mWidgetManager->SetFocus(aDialog);
    aCase.mArrange(aDialog);
    // Killing through the application needs no shrink updates: the deletion pass that follows is
    // enough for the focus to move.
    mGame->KillDialog(aDialog);
    mGame->ProcessSafeDeleteList();
    // Left alone, the focus went with the dialog.
    EXPECT_EQ(mGame->mWidgetManager->mFocusWidget, aCase.mExpected) << aCase.mCase;
  }
  // The last case leaves the shutdown flag set, so it is cleared before the widgets are taken out.
  mGame->mShutdown = false;
  mGame->mWidgetManager->RemoveWidget(mBoard);
  mGame->mWidgetManager->RemoveWidget(&aBefore);
}

TEST_F(VimuDialogTest, AWidgetGoneMeanwhileDoesNotGetTheFocus) {
  // Made on the heap so that it can be deleted while the dialog still remembers it as the widget
  // to return the focus to.
  auto* aGone = new Support::ProbeWidget("gone", nullptr);
  mGame->mWidgetManager->AddWidget(aGone);
  mGame->mWidgetManager->SetFocus(aGone);
  Fayn::VimuDialog* aDialog = Show(Fayn::Dialog::BUTTONS_YES_NO);
  mGame->mWidgetManager->SetFocus(aDialog);
  delete aGone;  // leaves the tree first
  mGame->KillDialog(aDialog);
  mGame->ProcessSafeDeleteList();
  // The remembered pointer must not be used after the widget's deletion, so the focus ends up
  // nowhere.
  EXPECT_EQ(mGame->mWidgetManager->mFocusWidget, nullptr);
}

}  // namespace
