// Buttons: what they report for presses, hover and held ticks, the over fade, and their looks.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/SysFont.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/HyperlinkWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Support/FakeFont.h"
#include "Support/RecordingImage.h"
#include "Support/Scoped3DDevice.h"
#include "Support/WidgetProbe.h"

#include <gtest/gtest.h>

namespace {

using Fayn::ButtonWidget;
using Fayn::TRect;
using Support::EventLog;
using Support::RecordingImage;

// Drives a button with id 7, 40 by 20 at (10, 10), through the widget manager's mouse and update
// calls, and compares what the listener logged. Take hands over the log and empties it, so an
// expectation covers just the events since the previous Take. The tests on looks set the button's
// state fields directly, draw into a recording image or device, and read back the recorded calls.
class ButtonTest : public ::testing::Test {
 protected:
  Support::ScopedWidgetDefaults mDefaults;
  Fayn::WidgetManager mManager{nullptr};
  Support::RecordingListener mListener;
  ButtonWidget mButton{7, &mListener};

  void SetUp() override {
    mManager.Resize(TRect<int>(0, 0, 200, 200), TRect<int>(0, 0, 200, 200));
    mButton.Resize(10, 10, 40, 20);
    mManager.AddWidget(&mButton);
  }
  // The button is declared after the manager and so destroyed before it; removing it here keeps
  // the manager from holding a dead pointer.
  void TearDown() override { mManager.RemoveAllWidgets(); }
  EventLog Take() { return std::exchange(mListener.mLog, {}); }
};

TEST_F(ButtonTest, OnlyAReleaseOverTheButtonActivatesIt) {
  mManager.MouseMove(15, 15);
  mManager.MouseDown(15, 15, 1);
  mManager.MouseMove(100, 100);
  mManager.MouseUp(100, 100, 1);
  // The manager takes screen positions and the log shows the button's own: 15 - 10 = 5. The
  // release at (100, 100) adds no entry, since the mouse had already left.
  EXPECT_EQ(Take(), (EventLog{"Enter 7", "Move 7 5 5", "Press 7 1", "Leave 7"}));

  mManager.MouseMove(15, 15);
  mManager.MouseDown(15, 15, 1);
  mManager.MouseMove(100, 100);
  mManager.MouseMove(16, 16);
  mManager.MouseUp(16, 16, 1);
  // Coming back with the mouse button still held logs a second Enter but no Move, and the release
  // then counts as a click although the pointer had been outside in between.
  EXPECT_EQ(Take(), (EventLog{"Enter 7", "Move 7 5 5", "Press 7 1", "Leave 7", "Enter 7", "Depress 7"}));
}

TEST_F(ButtonTest, EveryMouseButtonPressesWithItsCountAndTheInactiveApplicationActivatesNothing) {
  struct Case {
    int mPressCount;
    int mReleaseCount;
    const char* mPress;
  };
  // The reported count drops the sign, and 3 counts as a single press: -2 logs "Press 7 2" while 3
  // logs "Press 7 1". The release uses -1 or 1 even after a double click.
  for (const Case& aCase : {Case{-2, -1, "Press 7 2"}, Case{3, 3, "Press 7 1"}, Case{2, 1, "Press 7 2"}}) {
    mManager.MouseMove(15, 15);
    Take();
    mManager.MouseDown(15, 15, aCase.mPressCount);
    mManager.MouseUp(15, 15, aCase.mReleaseCount);
    EXPECT_EQ(Take(), (EventLog{aCase.mPress, "Depress 7"})) << aCase.mPressCount;
  }
  // Without application focus the press is still reported; what is held back is the activation at
  // the release.
  mManager.mAppHasFocus = false;
  mManager.MouseDown(15, 15, 1);
  mManager.MouseUp(15, 15, 1);
  EXPECT_EQ(Take(), (EventLog{"Press 7 1"}));
}

TEST_F(ButtonTest, AHeldButtonTicksOncePerUpdateWhileTheMouseIsOverIt) {
  mManager.MouseMove(15, 15);
  mManager.MouseDown(15, 15, 1);
  Take();
  for (int i = 0; i < 10; ++i) mManager.UpdateFrame();
  EXPECT_EQ(mListener.Named("Tick").size(), 10u);
  // The button is still held here, so the ticks stop because the mouse is elsewhere, not because
  // of a release.
  mManager.MouseMove(100, 100);
  Take();
  for (int i = 0; i < 10; ++i) mManager.UpdateFrame();
  EXPECT_TRUE(mListener.Named("Tick").empty());
  mManager.MouseUp(100, 100, 1);
}

TEST_F(ButtonTest, TheOverImageFadesInAndOutInSteps) {
  Fayn::MemoryImage anOver;
  anOver.Create(4, 4);
  mButton.mOverImage = &anOver;
  mButton.mOverAlphaFadeInSpeed = 0.25;
  mManager.MouseMove(15, 15);
  std::vector<double> aSteps;
  // Four steps of 0.25 reach 1 and the fifth update must stay there. Quarters are exact in binary,
  // which is why the doubles can be compared for equality.
  for (int i = 0; i < 5; ++i) {
    mManager.UpdateFrame();
    aSteps.push_back(mButton.mOverAlpha);
  }
  EXPECT_EQ(aSteps, (std::vector<double>{0.25, 0.5, 0.75, 1, 1}));

  // Without a fade-in the over image shows at once and, leaving, fades out from full strength.
  mButton.mOverAlphaFadeInSpeed = 0;
  mButton.mOverAlphaSpeed = 0.25;
  mManager.MouseMove(100, 100);
  mManager.MouseMove(15, 15);
  // While the mouse is over the button the alpha rests at 0, because no fade is running; leaving
  // raises it to 1, the value the fade out then counts down from.
  EXPECT_EQ(mButton.mOverAlpha, 0);
  mManager.MouseMove(100, 100);
  EXPECT_EQ(mButton.mOverAlpha, 1);
  aSteps.clear();
  for (int i = 0; i < 4; ++i) {
    mManager.UpdateFrame();
    aSteps.push_back(mButton.mOverAlpha);
  }
  EXPECT_EQ(aSteps, (std::vector<double>{0.75, 0.5, 0.25, 0}));
}

// The colours of the fills of one draw, packed.
std::vector<double> FillColors(ButtonWidget& theButton) {
  RecordingImage anImage(100, 100);
  Fayn::Graphics g(&anImage);
  theButton.Draw(&g);
  std::vector<double> aColors;
  // The first four arguments are the rectangle and the fifth is the colour; doubles hold 32-bit
  // colours exactly.
  for (const auto& aCall : anImage.CallsNamed("WinFillRect")) aColors.push_back(aCall.mArgs[4]);
  return aColors;
}

TEST_F(ButtonTest, TheBoxLooksPressedExactlyWhenHeldOverAndNotInverted) {
  const double kFace = 0xFFD4D4D4, kLight = 0xFFFFFFFF, kDark = 0xFF000000, kMid = 0xFF848484;
  const std::vector<double> kRaised = {kFace, kLight, kLight, kDark, kDark, kMid, kMid};
  // The fills come as the face, then edges in pairs. Pressing swaps the light pair with the dark
  // one and leaves the face and the middle tone alone.
  const std::vector<double> kPressed = {kFace, kDark, kDark, kLight, kLight, kMid, kMid};
  EXPECT_EQ(FillColors(mButton), kRaised);
  mButton.mIsDown = mButton.mIsOver = true;
  EXPECT_EQ(FillColors(mButton), kPressed);
  EXPECT_TRUE(mButton.IsButtonDown());
  mButton.mInverted = true;
  // Inversion affects the drawing alone: the held button now looks raised, yet IsButtonDown still
  // answers true.
  EXPECT_EQ(FillColors(mButton), kRaised);
  EXPECT_TRUE(mButton.IsButtonDown());
  mButton.mIsDown = mButton.mIsOver = false;
  EXPECT_EQ(FillColors(mButton), kPressed);
  mButton.mInverted = false;
  mButton.mDisabled = true;
  EXPECT_EQ(FillColors(mButton), kRaised);  // no disabled look without images
  mButton.mFrameNoDraw = true;
  EXPECT_TRUE(FillColors(mButton).empty());
}

TEST_F(ButtonTest, ImagesFollowTheStateAndTheLabelSitsOnTheFontsBaseline) {
  Fayn::MemoryImage aNormal, aDisabled;
  aNormal.Create(40, 20);
  aDisabled.Create(41, 20);
  mButton.mButtonImage = &aNormal;
  Support::FakeFont aFont(10, 20, 12);
  mButton.SetFont(&aFont);
  mButton.SetFont(mButton.mFont);  // its own font: duplicated before the old one goes
  mButton.mLabel = L"ok";
  auto aDrawn = [&] {
    RecordingImage anImage(100, 100);
    Fayn::Graphics g(&anImage);
    mButton.Draw(&g);
    const auto aBlts = anImage.CallsNamed("Blt");
    return aBlts.empty() ? -1.0 : aBlts[0].mArgs[2];  // the source width tells the image apart
  };
  EXPECT_EQ(aDrawn(), 40);
  // The text is recorded in the font the button holds, which is its own duplicate, so aFont itself
  // would show nothing.
  auto* aButtonFont = static_cast<Support::FakeFont*>(mButton.mFont);
  ASSERT_EQ(aButtonFont->mDrawn.size(), 1u);
  // x (40 - 20) / 2, y (20 + 12 - 2 - 1) / 2.
  EXPECT_EQ(aButtonFont->mDrawn[0].mX, 10);
  // The sum is 29, and integer division rounds 14.5 down.
  EXPECT_EQ(aButtonFont->mDrawn[0].mY, 14);
  mButton.mDisabled = true;
  EXPECT_EQ(aDrawn(), 40);  // no disabled image: the normal one
  mButton.mDisabledImage = &aDisabled;
  EXPECT_EQ(aDrawn(), 41);
}

TEST_F(ButtonTest, DialogButtonsShiftOnlyTheLabelWithThreeCelsAndEverythingOtherwise) {
  Support::FakeFont aFont(10, 20, 12);
  for (int aCels : {3, 4}) {
    Fayn::MemoryImage aComponent;
    aComponent.Create(30 * aCels, 30);
    // The image is 30 pixels wide per cel, so the column count decides the layout: with three cels
    // the button fills in its normal rectangle, with four that stays empty.
    aComponent.mColumns = aCels;
    Fayn::DialogButton aButton(&aComponent, 1, &mListener);
    aButton.Resize(0, 0, 60, 30);
    aButton.SetFont(&aFont);
    aButton.mLabel = L"go";
    EXPECT_EQ(aButton.mNormalRect.mWidth, aCels == 3 ? 30 : 0);
    aButton.mIsDown = aButton.mIsOver = true;
    RecordingImage anImage(100, 100);
    Fayn::Graphics g(&anImage);
    aButton.Draw(&g);
    double aMinX = 1e9, aMinSourceX = 1e9;
    for (const auto& aCall : anImage.mCalls) {
      if (aCall.mName != "Blt" && aCall.mName != "BltStretched") continue;
      // Argument 0 is the source x, read from both kinds of call; the destination x is taken from
      // plain Blt calls alone.
      aMinSourceX = std::min(aMinSourceX, aCall.mArgs[0]);
      if (aCall.mName == "Blt") aMinX = std::min(aMinX, aCall.mArgs[4]);
    }
    auto* aButtonFont = static_cast<Support::FakeFont*>(aButton.mFont);
    ASSERT_EQ(aButtonFont->mDrawn.size(), 1u);
    // "go" is 20 wide, so it is centred at (60 - 20) / 2 = 20, plus 1 for the pressed shift.
    // Adding the translation accepts the shift whether it sits in the coordinate or in the
    // context.
    EXPECT_EQ(aButtonFont->mDrawn[0].mX + aButtonFont->mDrawn[0].mTranslateX, 20 + 1) << aCels;
    if (aCels == 3) {
      EXPECT_EQ(aMinX, 0);
      EXPECT_EQ(aMinSourceX, 60);  // the down cel
    } else {
      EXPECT_EQ(aMinX, 1);
    }
    EXPECT_FALSE(aButton.GetColor(0) != Fayn::Color(255, 255, 255));
  }
}

TEST_F(ButtonTest, AHyperlinkUnderlinesItsLabelAndAsksForLinearFiltering) {
  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget(100, 100);
  Fayn::HyperlinkWidget aLink(3, &mListener);
  aLink.Resize(0, 0, 60, 20);
  Support::FakeFont aFont(10, 16, 12);
  aLink.SetFont(&aFont);
  aLink.mLabel = L"link";
  aLink.mUnderlineSize = 2;
  Fayn::Graphics g(&aTarget);
  aLink.Draw(&g);
  const auto aFilters = a3D.mDevice.CallsNamed("SetTextureLinearFilter");
  ASSERT_EQ(aFilters.size(), 1u);
  EXPECT_EQ(aFilters[0].mArgs, (std::vector<double>{0, 1}));
  // Baseline (20 + 12) / 2 - 1 = 15: rows 18 and 19, 40 wide from x 10.
  const auto aFills = a3D.mDevice.CallsNamed("WinFillRect");
  ASSERT_EQ(aFills.size(), 2u);
  // An underline is drawn as one fill a pixel high per row, so size 2 gives two fills, the first 3
  // below the baseline. Four letters of 10 make the 40.
  EXPECT_EQ(std::vector<double>(aFills[0].mArgs.begin(), aFills[0].mArgs.begin() + 4),
            (std::vector<double>{10, 18, 40, 1}));
  EXPECT_EQ(aFills[1].mArgs[1], 19);
}

TEST_F(ButtonTest, LabelsWithoutAFontDrawInAFallbackSystemFont) {
  Fayn::MemoryImage aTarget;
  aTarget.Create(100, 100);
  Fayn::Graphics g(&aTarget);

  mButton.Draw(&g);
  // The fallback is created while drawing, and for a plain button just when there is text to draw.
  EXPECT_EQ(mButton.mFont, nullptr) << "no label, no font";
  mButton.mLabel = L"OK";
  mButton.Draw(&g);
  EXPECT_NE(dynamic_cast<Fayn::SysFont*>(mButton.mFont), nullptr);

  Fayn::DialogButton aDialogButton(nullptr, 4, &mListener);
  aDialogButton.Resize(0, 0, 40, 20);
  aDialogButton.mComponentImage = &aTarget;
  aDialogButton.mLabel = L"Cancel";
  aDialogButton.Draw(&g);
  EXPECT_NE(dynamic_cast<Fayn::SysFont*>(aDialogButton.mFont), nullptr);

  Fayn::HyperlinkWidget aLink(3, &mListener);
  aLink.Resize(0, 0, 60, 20);
  aLink.Draw(&g);
  EXPECT_NE(dynamic_cast<Fayn::SysFont*>(aLink.mFont), nullptr) << "links take one even without a label";
}

TEST_F(ButtonTest, WidgetTextHelpersUseTheWidgetsColourEscapeSwitchForOneCall) {
  Fayn::MemoryImage aTarget;
  aTarget.Create(100, 100);
  Fayn::Graphics g(&aTarget);
  Support::FakeFont aFont(10, 16, 12);
  g.SetFont(&aFont);
  const Fayn::FaynString aText = L"^FF0000^ab";
  for (bool colored : {false, true}) {
    Fayn::Widget::mWriteColoredString = colored;
    // The context starts with the opposite setting, so the measured width can come only from the
    // widget's switch. With colours on, the two letters give 20; otherwise all ten characters give
    // 100.
    g.mColorEscapes = !colored;
    // Escapes read as colours take no room; read as text, each character counts.
    EXPECT_EQ(mButton.WriteString(&g, aText, 0, 20, -1, -1, false), colored ? 20 : 100);
    EXPECT_EQ(g.mColorEscapes, !colored) << "the context's own switch comes back";
  }
}

}  // namespace
