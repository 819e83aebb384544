// The game's check box and slider: their labels and sizes, the look picked by state and hover, the panel
// and label placement, and clicks and drags reaching their listeners through the widget manager.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"
#include "Support/WidgetProbe.h"

#include "Corvane/Map/VimuCheckbox.h"
#include "Corvane/Map/VimuSlider.h"

#include "FaynAppFramework/Drawing/Graphics.h"

namespace {

using Support::CallRecorder;
using Support::Cat;

// Checks how the check box and the slider draw themselves and report input. The fixture installs
// small images of known size and a recording font, so a drawn image can be told by its dimensions
// and a label by its position. Drawing tests call Draw on a recording target and compare the blits
// and text, while the input test puts both controls in the widget manager and clicks through it.
// The art and font must be installed before a control is built, since its label is measured at
// construction.
class VimuControlsTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    // The arguments are rows and columns of 4-pixel cells: 3 rows by 20 columns give 80 wide and
    // 12 high.
    InstallImage(Fayn::IMAGE_GUI_DIALOG_MARQUE_BOX_ID, 3, 20);         // 80 x 12
    InstallImage(Fayn::IMAGE_GUI_CHECK_BUTTON_OFF_ID, 1, 2);           // 8 x 4
    InstallImage(Fayn::IMAGE_GUI_CHECK_BUTTON_OFF_ROLLOVER_ID, 1, 3);  // 12 x 4
    InstallImage(Fayn::IMAGE_GUI_CHECK_BUTTON_ON_ID, 2, 2);            // 8 x 8
    InstallImage(Fayn::IMAGE_GUI_CHECK_BUTTON_ON_ROLLOVER_ID, 2, 3);   // 12 x 8
    InstallImage(Fayn::IMAGE_GUI_SLIDER_TRACK_ID, 1, 3);
    InstallImage(Fayn::IMAGE_GUI_SLIDER_THUMB_ID, 1, 1);
    mFont = InstallFont(Fayn::FONT_DIALOG_BTN_BROWN_ID);
  }
  // The calls a widget's Draw makes on a fresh target.
  static std::vector<CallRecorder::Call> DrawCalls(Fayn::Widget& theWidget) {
    Support::RecordingImage aTarget(400, 300);
    Fayn::Graphics g(&aTarget);
    theWidget.Draw(&g);
    return aTarget.mCalls;
  }
  Support::FakeFont* mFont = nullptr;
  Support::RecordingListener mListener;
};

TEST_F(VimuControlsTest, TheCheckBoxShowsItsStateAndHoverOnThePanelWithItsLabel) {
  Fayn::VimuCheckbox aBox(3, &mListener, L"Fullscreen", 200);
  // The fake font is 10 wide per character, so the ten letters of "Fullscreen" make 100.
  EXPECT_EQ(aBox.mLabelWidth, 100);
  const struct {
    bool mChecked, mOver;
    // Each look has its own size, so the size of the blit alone tells which image was picked.
    int mStateWidth, mStateHeight;
  } kCases[] = {{false, false, 8, 4}, {false, true, 12, 4}, {true, false, 8, 8}, {true, true, 12, 8}};
  for (const auto& aCase : kCases) {
    aBox.mChecked = aCase.mChecked;
    aBox.mIsOver = aCase.mOver;
    std::vector<std::string> aBlits;
    for (const CallRecorder::Call& aCall : DrawCalls(aBox))
      if (aCall.mName == "Blt")
        aBlits.push_back(Cat(int(aCall.mArgs[2]), "x", int(aCall.mArgs[3]), " at ", int(aCall.mArgs[4]), ",",
                             int(aCall.mArgs[5])));
    // The panel at its natural size over its stretched copy, then the state look.
    ASSERT_EQ(aBlits.size(), 2u) << aCase.mChecked << aCase.mOver;
    EXPECT_EQ(aBlits[0], "80x12 at 0,0");
    EXPECT_EQ(aBlits[1], Cat(aCase.mStateWidth, "x", aCase.mStateHeight, " at 2,6"));
  }
  ASSERT_FALSE(mFont->mDrawn.empty());
  const Support::FakeFont::Drawn& aLabel = mFont->mDrawn.back();
  EXPECT_EQ(aLabel.mText, L"Fullscreen");
  // Centred in the box width and moved 14 right to clear the look: 50 + 14 = 64.
  EXPECT_EQ(aLabel.mX, (200 - 100) / 2 + 14);
  // Centring a 20-high font on the 12-high panel gives -4, so the label's y is 15 - 4 = 11.
  EXPECT_EQ(aLabel.mY, 15 + (12 - 20) / 2);
  EXPECT_EQ(aLabel.mColor, Fayn::Color(255, 255, 255));

  // Without its panel only the look is drawn.
  aBox.mDrawBox = false;
  size_t aBlitCount = 0;
  // A prefix test this time, so a stretched panel still being drawn would raise the count above
  // one.
  for (const CallRecorder::Call& aCall : DrawCalls(aBox)) aBlitCount += aCall.mName.rfind("Blt", 0) == 0;
  EXPECT_EQ(aBlitCount, 1u);
}

TEST_F(VimuControlsTest, HoverRedrawsAndAClickTogglesAndTellsTheListener) {
  auto* aBox = new Fayn::VimuCheckbox(3, &mListener, L"On");
  auto* aSlider = new Fayn::VimuSlider(4, &mListener, L"Music");
  // Placed well away from (5, 5) so that the click below can only land on the box, which takes its
  // size from construction.
  aSlider->Resize(100, 100, 120, 4);
  mGame->mWidgetManager->AddWidget(aBox);
  mGame->mWidgetManager->AddWidget(aSlider);
  for (Fayn::Widget* aWidget : {static_cast<Fayn::Widget*>(aBox), static_cast<Fayn::Widget*>(aSlider)}) {
    // Cleared before each handler, so that entering and leaving must each mark the widget by
    // itself.
    aWidget->mDirty = false;
    aWidget->MouseEnter();
    EXPECT_TRUE(aWidget->mDirty);
    aWidget->mDirty = false;
    aWidget->MouseLeave();
    EXPECT_TRUE(aWidget->mDirty);
  }
  mGame->mWidgetManager->MouseMove(5, 5);
  mGame->mWidgetManager->MouseDown(5, 5, 1);
  mGame->mWidgetManager->MouseUp(5, 5, 1);
  EXPECT_TRUE(aBox->mChecked);
  EXPECT_EQ(mListener.Named("Checked"), (Support::EventLog{"Checked 3 1"}));
  // The manager holds plain pointers to both controls, so they are taken out before they are
  // deleted.
  mGame->mWidgetManager->RemoveWidget(aBox);
  mGame->mWidgetManager->RemoveWidget(aSlider);
  delete aBox;
  delete aSlider;
}

TEST_F(VimuControlsTest, TheSliderDrawsItsPanelBeyondItselfAndItsLabelBelowTheTrack) {
  Fayn::VimuSlider aSlider(4, &mListener, L"Music");
  EXPECT_EQ(aSlider.mLabelWidth, 50);
  EXPECT_TRUE(aSlider.mHasAlpha && aSlider.mHasTransparencies);
  aSlider.Resize(0, 0, 120, 4);
  aSlider.SetValue(0.25);
  const std::vector<CallRecorder::Call> aCalls = DrawCalls(aSlider);
  std::vector<CallRecorder::Call> aBlits;
  for (const CallRecorder::Call& aCall : aCalls)
    if (aCall.mName.rfind("Blt", 0) == 0) aBlits.push_back(aCall);
  // The panel comes first, stretched from 10 left and 8 above to 20 wider and 30 higher; track and thumb
  // follow.
  ASSERT_GT(aBlits.size(), 2u);
  EXPECT_EQ(aBlits[0].mName, "BltStretched");
  // The slider is 120 by 4 at the origin, so the panel is 120 + 20 = 140 wide and 4 + 30 = 34
  // high, reaching outside the slider's own rectangle.
  EXPECT_EQ(std::vector<double>(aBlits[0].mArgs.begin(), aBlits[0].mArgs.begin() + 4),
            (std::vector<double>{-10, -8, 140, 34}));
  ASSERT_EQ(mFont->mDrawn.size(), 1u);
  EXPECT_EQ(mFont->mDrawn[0].mX, (120 + 20 - 50) / 2);
  // Works out to y = 17, below the 4-high track but still inside the panel, which ends at -8 + 34
  // = 26.
  EXPECT_EQ(mFont->mDrawn[0].mY, 15 + 4 + 30 - 12 - 20);
  EXPECT_DOUBLE_EQ(aSlider.mValue, 0.25);
}

}  // namespace
