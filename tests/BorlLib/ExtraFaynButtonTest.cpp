// The animated button: which look runs as the mouse comes, presses, leaves and returns (and which cel and
// timing a starting look takes over), the hover sound, what each look draws with its tint and the pulse,
// and the click mask.
#include "BorlLib/ExtraFaynButton.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Support/FakeFont.h"
#include "Support/FakeSoundManager.h"
#include "Support/RecordingImage.h"
#include "Support/ShellTestApp.h"
#include "Support/WidgetProbe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using BorlLib::Animator;
using BorlLib::ExtraFaynButton;
using Support::Cat;
using Support::RecordingImage;
using TestSupport::FakeSoundInstance;

// Records the samples the application is asked to play.
class ButtonApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  std::vector<std::string> mSamples;
  // The number is recorded as text, so that a sample can be told from a sound instance in the same
  // list.
  void PlaySample(int theSoundNum) override { mSamples.push_back(Cat("sample ", theSoundNum)); }
};

// The button at (10, 10), 40 x 20, in the application's widget manager.
class ExtraFaynButtonTest : public ShellTest {
 protected:
  Support::ScopedWidgetDefaults mDefaults;
  Support::RecordingListener mListener;
  ButtonApp* mShell = nullptr;
  Fayn::WidgetManager* mManager = nullptr;
  std::unique_ptr<ExtraFaynButton> mButton;
  // Strips of four cels, told apart by their cel widths.
  Fayn::MemoryImage mUpImage, mOverImage, mDownImage;

  // The base set-up runs first because the application is made on top of it. The images are 40, 60
  // and 80 pixels wide, and four columns give cels of 10, 15 and 20, which Drawn() uses to
  // recognise them.
  void SetUp() override {
    ShellTest::SetUp();
    mShell = &MakeApp<ButtonApp>();
    mManager = mShell->mWidgetManager;
    for (auto [anImage, aCelWidth] :
         {std::pair{&mUpImage, 10}, std::pair{&mOverImage, 15}, std::pair{&mDownImage, 20}}) {
      anImage->Create(4 * aCelWidth, 20);
      anImage->mColumns = 4;
    }
    mButton = std::make_unique<ExtraFaynButton>(7, &mListener);
    mButton->Resize(10, 10, 40, 20);
    mManager->AddWidget(mButton.get());
  }
  void TearDown() override {
    // The button goes before the base teardown, as its widget manager comes from the application.
    // The images are declared after the button, so without this reset they would be destroyed
    // while it still exists.
    mButton.reset();
    ShellTest::TearDown();
  }

  // Turns a step name into mouse input. (15, 15) lies inside the button and (80, 80) outside it.
  // The drag names send the same moves as "enter" and "leave"; only an earlier press without a
  // release makes them drags. A name that matches nothing, such as "away", sends no input and so
  // checks the starting state.
  void Event(const std::string& theEvent) {
    if (theEvent == "enter" || theEvent == "drag in")
      mManager->MouseMove(15, 15);
    else if (theEvent == "leave" || theEvent == "drag out")
      mManager->MouseMove(80, 80);
    else if (theEvent == "press")
      mManager->MouseDown(15, 15, 1);
    else if (theEvent == "release")
      mManager->MouseUp(15, 15, 1);
  }

  // The running looks: U normal, O over, D pressed.
  std::string Running() const {
    // The letters are added in a fixed order, so two running looks always read "OD" and never
    // "DO".
    std::string aText;
    if (!mButton->mUpAnim.IsPaused()) aText += 'U';
    if (!mButton->mOverAnim.IsPaused()) aText += 'O';
    if (!mButton->mDownAnim.IsPaused()) aText += 'D';
    return aText;
  }

  // Sets all three looks directly, without mouse events: a look whose letter is absent is paused,
  // so an empty string stops them all.
  void Run(const std::string& theLooks) {
    mButton->mUpAnim.PauseAnim(theLooks.find('U') == std::string::npos);
    mButton->mOverAnim.PauseAnim(theLooks.find('O') == std::string::npos);
    mButton->mDownAnim.PauseAnim(theLooks.find('D') == std::string::npos);
  }

  // Every image drawn, as "image cel at x,y colour mode".
  std::vector<std::string> Drawn() {
    // A fresh target for each call keeps earlier drawings out of the result. Only the "Blt" calls
    // are read; anything drawn another way does not appear.
    RecordingImage aTarget(100, 100);
    Fayn::Graphics g(&aTarget);
    mButton->Draw(&g);
    std::vector<std::string> aDrawn;
    for (const auto& aCall : aTarget.CallsNamed("Blt")) {
      // The width of the source part tells which image it came from, and the source x divided by
      // it gives the cel: x 30 at width 15 is cel 2 of the over image.
      const int aWidth = int(aCall.mArgs[2]);
      // Any width other than the three cel widths is reported as "up-whole", so an over or down
      // image drawn whole would get that name too.
      const char* aName = aWidth == 10 ? "up" : aWidth == 15 ? "over" : aWidth == 20 ? "down" : "up-whole";
      // Eight hex digits and the terminator fit with room to spare.
      char aColour[16];
      std::snprintf(aColour, sizeof(aColour), "%08x", unsigned(aCall.mArgs[6]));
      aDrawn.push_back(Cat(aName, " ", int(aCall.mArgs[0]) / aWidth, " at ", int(aCall.mArgs[4]), ",",
                           int(aCall.mArgs[5]), " ", aColour, " m", int(aCall.mArgs[7])));
    }
    return aDrawn;
  }
};

TEST_F(ExtraFaynButtonTest, TheLooksFollowTheMouseAndTheListenerHearsEachCrossingTwice) {
  struct Case {
    bool mDownImage;
    std::vector<std::pair<const char*, const char*>> mSteps;
  };
  const Case kCases[] = {
      {true,
       {{"away", "U"},
        {"enter", "O"},
        {"press", "D"},
        {"release", "O"},
        {"leave", "U"},
        {"enter", "O"},
        {"press", "D"},
        {"drag out", "U"},
        {"drag in", "D"},
        {"release", "O"},
        {"leave", "U"}}},
      // The over look, shifted, is the pressed look: it keeps running while the button is held.
      {false,
       {{"away", "U"},
        {"enter", "O"},
        {"press", "OD"},
        {"release", "O"},
        {"leave", "U"},
        {"enter", "O"},
        {"press", "OD"},
        {"drag out", "U"},
        {"drag in", "OD"},
        {"release", "O"},
        {"leave", "U"}}},
  };
  // One button serves both cases. That works because the steps end with the mouse away and the
  // normal look running, which is where the next case begins.
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mDownImage ? "with a down image" : "without a down image");
    mListener.mLog.clear();
    mButton->mDownImage = aCase.mDownImage ? &mDownImage : nullptr;
    for (const auto& [anEvent, aRunning] : aCase.mSteps) {
      Event(anEvent);
      EXPECT_EQ(Running(), aRunning) << anEvent;
    }
    // Three entries and three exits, each heard twice.
    EXPECT_EQ(mListener.Named("Enter"), Support::EventLog(6, "Enter 7"));
    EXPECT_EQ(mListener.Named("Leave"), Support::EventLog(6, "Leave 7"));
    // Two presses with their releases give two entries, so unlike the crossings this event is
    // heard once per click.
    EXPECT_EQ(mListener.Named("Depress"), Support::EventLog(2, "Depress 7"));
  }
}

TEST_F(ExtraFaynButtonTest, WithSyncAStartingLookTakesTheCelAndCountItReplaces) {
  struct Case {
    const char* mName;
    int mOverCels;
    int mDownCels;
    // Set just before the checked event.
    std::function<void(ExtraFaynButton&)> mBefore;
    const char* mEvent;
    // A pointer to member picks the look to check, since each case gets a new button and an
    // Animator address could not be stored in advance.
    Animator ExtraFaynButton::*mLook;
    int mFrame;
    int mCount;
  };
  // Six updates of a four-cel normal look: cel 2, count 6.
  const auto SixUpdates = [](ExtraFaynButton& b) {
    for (int i = 0; i < 6; ++i) b.Update();
  };
  // Held and dragged off: the normal look at cel 1 with count 9, the over look paused at a given cel.
  const auto HeldAway = [this](int theOverCel) {
    // The cel is captured by value because the returned function runs after HeldAway has ended.
    return [this, theOverCel](ExtraFaynButton& b) {
      Event("enter");
      Event("press");
      Event("drag out");
      // These values are set after the last crossing, since a look that starts also gets its cel
      // and count set and would overwrite them.
      b.mUpAnim.SetFrame(1);
      b.mUpAnim.mUpdateCount = 9;
      b.mOverAnim.SetFrame(theOverCel);
    };
  };
  // The cel taken must exist in the starting look. Cel 2 fits an over look of 5 cels and is kept
  // with count 6, but not one of 2 cels, which starts at 0 with count 0. In the held cases the
  // over cel is tested against the 4 pressed cels: 3 passes, so cel 1 and count 9 come from the
  // normal look, while 5 fails and gives 0 and 0.
  const Case kCases[] = {
      {"enter continues the normal look", 5, 4, SixUpdates, "enter", &ExtraFaynButton::mOverAnim, 2, 6},
      {"a look with fewer cels starts at 0", 2, 4, SixUpdates, "enter", &ExtraFaynButton::mOverAnim, 0, 0},
      // Coming back onto a held button compares the pressed look's cels with the over look's cel but takes
      // the normal look's cel and count.
      {"held re-entry takes the normal look's cel", 6, 4, HeldAway(3), "drag in", &ExtraFaynButton::mDownAnim,
       1, 9},
      {"held re-entry against a later over cel", 6, 4, HeldAway(5), "drag in", &ExtraFaynButton::mDownAnim, 0,
       0},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    // A new button for each case, so that no cel, count or paused state carries over.
    mButton = std::make_unique<ExtraFaynButton>(7, &mListener);
    mButton->Resize(10, 10, 40, 20);
    mManager->AddWidget(mButton.get());
    // With a down image the held button runs the pressed look alone, as the test above shows.
    mButton->mDownImage = &mDownImage;
    mButton->mSyncAnimFrames = true;
    mButton->mUpAnim.SetMaxFrames(4);
    mButton->mUpAnim.SetDelay(1);
    mButton->mOverAnim.SetMaxFrames(aCase.mOverCels);
    mButton->mDownAnim.SetMaxFrames(aCase.mDownCels);
    aCase.mBefore(*mButton);
    Event(aCase.mEvent);
    const Animator& aLook = (*mButton).*aCase.mLook;
    EXPECT_FALSE(aLook.IsPaused());
    EXPECT_EQ(aLook.GetFrame(), aCase.mFrame);
    EXPECT_EQ(aLook.mUpdateCount, aCase.mCount);
    // Returns the manager to no button held and the mouse away before the next case replaces the
    // widget. In the "enter" cases the release follows no press.
    Event("release");
    Event("leave");
  }
}

TEST_F(ExtraFaynButtonTest, TheHoverSoundFallsBackAndYieldsToExclusiveSounds) {
  struct Case {
    const char* mName;
    bool mGiven;
    bool mGivenPlaying;
    int mId;
    int mPitch;
    bool mExclusivePlaying;
    bool mStopOthers;
    std::vector<std::string> mHeard;
  };
  // This value means that no pitch was asked for: a given instance then plays at pitch 0, and an
  // id is played as a plain sample instead of through an instance.
  const int kNone = ExtraFaynButton::kNoPitch;
  // The order of choice is the given instance unless it is already playing, then the id. "kept"
  // means the instance was not set to release itself, as the test owns it; one obtained for an id
  // must be "released". With the stop flag off, a playing exclusive sound silences the hover
  // altogether.
  const Case kCases[] = {
      {"given instance", true, false, 5, kNone, false, true, {"given pitch 0 kept"}},
      {"given instance with a pitch", true, false, 5, 3, false, true, {"given pitch 3 kept"}},
      {"given playing: the id as a sample", true, true, 5, kNone, false, true, {"sample 5"}},
      {"given playing: the id with a pitch", true, true, 5, 3, false, true, {"instance 5 pitch 3 released"}},
      {"the id with a pitch but no instance", false, false, 9, 3, false, true, {}},
      {"nothing to play", false, false, -1, kNone, false, true, {}},
      {"an exclusive sound is stopped",
       true,
       false,
       5,
       kNone,
       true,
       true,
       {"exclusive stopped", "given pitch 0 kept"}},
      // Given up, not fallen back to the id.
      {"an exclusive sound keeps it quiet", true, false, 5, kNone, true, false, {}},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    auto* aSounds = new TestSupport::FakeSoundManager();  // the application deletes it
    // Id 9 is the one used by the case that gets no instance from the manager.
    aSounds->mSilentIds.insert(9);
    // The old manager is deleted by hand because replacing the pointer makes the application
    // forget it.
    delete mShell->mSoundManager;
    mShell->mSoundManager = aSounds;
    mShell->mSamples.clear();
    // Both instances live only for this pass of the loop, so the button's pointers to them are
    // cleared at its end.
    FakeSoundInstance aGiven(1), anExclusive(2);
    aGiven.mPlaying = aCase.mGivenPlaying;
    anExclusive.mPlaying = aCase.mExclusivePlaying;
    mButton->mHoverSound = aCase.mGiven ? &aGiven : nullptr;
    mButton->mHoverSoundId = aCase.mId;
    mButton->mHoverPitch = aCase.mPitch;
    mButton->mExclusiveSounds = {&anExclusive};
    mButton->mStopOtherSounds = aCase.mStopOthers;

    Event("enter");
    // The list is put together from the recorded state in a fixed order: exclusive, given,
    // samples, instances. It does not show which sound came first in time.
    std::vector<std::string> aHeard;
    if (aCase.mExclusivePlaying && !anExclusive.mPlaying) aHeard.push_back("exclusive stopped");
    if (aGiven.mPlays > 0)
      aHeard.push_back(
          Cat("given pitch ", int(aGiven.mPitch), aGiven.mAutoRelease || aGiven.mLooping ? " odd" : " kept"));
    for (const std::string& aSample : mShell->mSamples) aHeard.push_back(aSample);
    for (const auto& anInstance : aSounds->mInstances)
      if (anInstance->mPlays > 0)
        aHeard.push_back(Cat("instance ", anInstance->mId, " pitch ", int(anInstance->mPitch),
                             anInstance->mAutoRelease && !anInstance->mLooping ? " released" : " odd"));
    EXPECT_EQ(aHeard, aCase.mHeard);
    // The mouse must leave again, or the next "enter" would not be a crossing and would start no
    // sound.
    Event("leave");
    mButton->mHoverSound = nullptr;
    mButton->mExclusiveSounds.clear();
  }
}

TEST_F(ExtraFaynButtonTest, EachLookDrawsItsCelWithItsTint) {
  struct Case {
    const char* mName;
    std::function<void(ExtraFaynButton&)> mSetUp;
    const char* mRunning;
    std::vector<std::string> mDrawn;
  };
  // The four values are red, green, blue and alpha, while the recorded colour starts with alpha:
  // (10, 20, 30, 40) reads 280a141e and (1, 2, 3, 4) reads 04010203.
  const Fayn::Color kOverTint(10, 20, 30, 40), kDownTint(1, 2, 3, 4);
  const auto Nothing = [](ExtraFaynButton&) {};
  // The cel number tells which look chose it, the name which image was used. Without an over image
  // the result is "up 2": the normal image at the over look's cel. A tint changes the draw mode
  // from 0 to 1 along with the colour.
  const Case kCases[] = {
      {"normal", Nothing, "U", {"up 1 at 0,0 ffffffff m0"}},
      {"over, tinted", [](ExtraFaynButton& b) { b.mTintOver = true; }, "O", {"over 2 at 0,0 280a141e m1"}},
      {"over without an over image",
       [](ExtraFaynButton& b) { b.mOverImage = nullptr; },
       "O",
       {"up 2 at 0,0 ffffffff m0"}},
      {"pressed, tinted", [](ExtraFaynButton& b) { b.mTintDown = true; }, "D", {"down 3 at 0,0 04010203 m1"}},
      {"pressed without a down image: the over cel shifted",
       [](ExtraFaynButton& b) {
         // Both looks run here, but only one cel is drawn: the over image at the over look's cel,
         // moved by one pixel each way and carrying the down tint.
         b.mDownImage = nullptr;
         b.mTintDown = true;
       },
       "OD",
       {"over 2 at 1,1 04010203 m1"}},
      {"no tint while pulsing",
       [](ExtraFaynButton& b) {
         // The pulse setting alone suppresses the tint. With the mouse over the button no pulse is
         // drawn either, which leaves a single plain cel.
         b.mTintOver = true;
         b.mPulse = true;
         b.mIsOver = true;
       },
       "O",
       {"over 2 at 0,0 ffffffff m0"}},
      {"disabled: the plain button",
       [](ExtraFaynButton& b) { b.mDisabled = true; },
       "O",
       {"up-whole 0 at 0,0 ffffffff m0"}},
      {"nothing running", Nothing, "", {}},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    // This button is not added to the widget manager. Its looks are set through Run(), so no mouse
    // event can change them.
    mButton = std::make_unique<ExtraFaynButton>(7, &mListener);
    mButton->Resize(0, 0, 40, 20);
    mButton->mButtonImage = &mUpImage;
    mButton->mOverImage = &mOverImage;
    mButton->mDownImage = &mDownImage;
    mButton->mOverTint = kOverTint;
    mButton->mDownTint = kDownTint;
    int aCel = 1;
    // Each look gets its own cel, 1 for normal, 2 for over and 3 for pressed, so a cel taken from
    // the wrong look shows up in the text.
    for (Animator* anAnim : {&mButton->mUpAnim, &mButton->mOverAnim, &mButton->mDownAnim}) {
      anAnim->SetMaxFrames(4);
      anAnim->SetFrame(aCel++);
    }
    aCase.mSetUp(*mButton);
    Run(aCase.mRunning);
    EXPECT_EQ(Drawn(), aCase.mDrawn);
  }
}

TEST_F(ExtraFaynButtonTest, ThePulseBrightensAndFadesWhileTheMouseIsAway) {
  mButton->mButtonImage = &mUpImage;
  mButton->mPulse = true;
  // Alpha climbs to 255 over 50 updates and falls back over the next 50. That is 5.1 a step with
  // the fraction dropped, so counts 1 and 99 both give 5.
  for (const auto& [aCount, anAlpha] :
       std::vector<std::pair<int, int>>{{0, 0}, {1, 5}, {50, 255}, {99, 5}, {100, 0}}) {
    // The pulse follows the button's own update count, not that of a look, so setting it here is
    // enough to reach any phase.
    mButton->mUpdateCount = aCount;
    char aColour[16];
    std::snprintf(aColour, sizeof(aColour), "%02xffffff", anAlpha);
    // The cel is drawn twice, first opaque and then again at the pulse's alpha in mode 1. The
    // second drawing takes place even when alpha is 0.
    EXPECT_EQ(Drawn(),
              (std::vector<std::string>{"up 0 at 0,0 ffffffff m0", Cat("up 0 at 0,0 ", aColour, " m1")}))
        << aCount;
    EXPECT_FALSE(mButton->mIsOver);
  }
  // Without a normal image the first cel of the over image pulses over 254 updates.
  mButton->mButtonImage = nullptr;
  mButton->mOverImage = &mOverImage;
  // Here alpha is the count itself up to 127 and then 254 minus the count, so 128 gives 126 and
  // 253 gives 1. There is no opaque cel underneath, so the button fades out completely at both
  // ends.
  for (const auto& [aCount, anAlpha] :
       std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {127, 127}, {128, 126}, {253, 1}, {254, 0}}) {
    mButton->mUpdateCount = aCount;
    char aColour[16];
    std::snprintf(aColour, sizeof(aColour), "%02xffffff", anAlpha);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{Cat("over 0 at 0,0 ", aColour, " m1")})) << aCount;
  }
  // Over the button there is no pulse.
  mButton->mIsOver = true;
  // Setting mIsOver directly sends no mouse event, so the looks have to be switched by hand as
  // well.
  mButton->mUpAnim.PauseAnim(true);
  mButton->mOverAnim.PauseAnim(false);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"over 0 at 0,0 ffffffff m0"}));
}

TEST_F(ExtraFaynButtonTest, TheLabelIsCentredAndHiddenWithTheButton) {
  Support::FakeFont aFont(10, 20, 15);
  mButton->SetFont(&aFont);
  // The drawn text is read from the font the button holds, which need not be the object passed to
  // SetFont.
  auto* aDrawnFont = static_cast<Support::FakeFont*>(mButton->mFont);
  mButton->mLabel = L"ab";
  mButton->mLabelJustify = 1;
  mButton->SetColor(0, Fayn::Color(200, 0, 0));
  mButton->SetColor(1, Fayn::Color(0, 200, 0));
  mButton->mButtonImage = &mUpImage;
  for (bool isOver : {false, true}) {
    mButton->mIsOver = isOver;
    aDrawnFont->mDrawn.clear();
    Drawn();
    ASSERT_EQ(aDrawnFont->mDrawn.size(), 1u);
    // The position is relative to the button, since Drawn() paints at the origin and not at the
    // button's place in the manager.
    EXPECT_EQ(aDrawnFont->mDrawn[0].mX, 10);
    EXPECT_EQ(aDrawnFont->mDrawn[0].mY, 16);
    // Green is 0 in colour 0 and 200 in colour 1, so this one component shows which of the two was
    // used for the label.
    EXPECT_EQ(aDrawnFont->mDrawn[0].mColor.mGreen, isOver ? 200 : 0);
  }

  // Hidden, it draws nothing at all but still takes clicks.
  mButton->mIsOver = false;
  mButton->mShowButton = false;
  aDrawnFont->mDrawn.clear();
  EXPECT_TRUE(Drawn().empty());
  EXPECT_TRUE(aDrawnFont->mDrawn.empty());
  // Starts the log afresh, so that the click below is the only one counted.
  mListener.mLog.clear();
  Event("enter");
  Event("press");
  Event("release");
  EXPECT_EQ(mListener.Named("Press"), Support::EventLog{"Press 7 1"});
  EXPECT_EQ(mListener.Named("Depress"), Support::EventLog{"Depress 7"});
}

TEST_F(ExtraFaynButtonTest, WithoutAnimatorsItDrawsAsThePlainButtonWhileTheLooksAdvance) {
  // A plain button set up in the same way serves as the reference, so no drawing calls have to be
  // written out here.
  Fayn::ButtonWidget aPlain(7, nullptr);
  for (Fayn::ButtonWidget* aButton : {static_cast<Fayn::ButtonWidget*>(mButton.get()), &aPlain}) {
    aButton->Resize(0, 0, 40, 20);
    aButton->mButtonImage = &mUpImage;
    aButton->mOverImage = &mOverImage;
    aButton->mIsOver = true;
  }
  mButton->mUseAnimators = false;
  mButton->mUpAnim.SetMaxFrames(4);
  mButton->mUpAnim.SetDelay(1);
  RecordingImage aPlainTarget(100, 100), aTarget(100, 100);
  Fayn::Graphics aPlainGraphics(&aPlainTarget), aGraphics(&aTarget);
  aPlain.Draw(&aPlainGraphics);
  mButton->Draw(&aGraphics);
  // Compares every recorded call with its arguments and order. The check after it keeps two empty
  // recordings from passing as equal.
  EXPECT_EQ(aTarget.mCalls, aPlainTarget.mCalls);
  EXPECT_FALSE(aTarget.mCalls.empty());

  // The looks go on advancing although they are not drawn: with a delay of 1, one update moves to
  // cel 1.
  mButton->Update();
  EXPECT_EQ(mButton->mUpAnim.GetFrame(), 1);
  // Disabled, or without the application's focus, the looks stand still.
  mButton->mDisabled = true;
  mButton->Update();
  mButton->mDisabled = false;
  mShell->mHasFocus = false;
  mButton->Update();
  EXPECT_EQ(mButton->mUpAnim.GetFrame(), 1);
  EXPECT_EQ(mButton->mUpAnim.mUpdateCount, 1);
  mShell->mHasFocus = true;
  // Cel 2 after this update shows that the two blocked ones were skipped, not stored up to be
  // caught up later.
  mButton->Update();
  EXPECT_EQ(mButton->mUpAnim.GetFrame(), 2);
}

TEST_F(ExtraFaynButtonTest, OnlyTheMaskedPartsTakeTheMouse) {
  // Two rows of three; an unbounded read at x 3 would find the next row's clickable first value.
  uint32_t aRaw[6] = {0xFFFFFFFF, 0, 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFF, 0};
  // A pixel of exactly this value is hidden and every other value is clickable, 0 included. Its
  // top bit is set, hence the cast to int when it is passed to SetMask.
  const uint32_t kMaskValue = 0xFF00FF00;
  Fayn::MemoryImage aTrueColour;
  aTrueColour.Create(3, 1);
  aTrueColour.GetBits()[0] = kMaskValue;
  aTrueColour.GetBits()[1] = 0x12345678;
  aTrueColour.GetBits()[2] = 0;
  Fayn::MemoryImage aPalette;
  aPalette.mWidth = 2;
  aPalette.mHeight = 2;
  aPalette.mColorTable = new uint32_t[256]();
  aPalette.mColorTable[0] = kMaskValue;
  aPalette.mColorTable[1] = 0xFFFFFFFF;
  // Row by row, index 0 is the mask colour and index 1 is not, so (0, 0) and (1, 1) are hidden
  // while (1, 0) and (0, 1) take the mouse.
  aPalette.mColorIndices = new uint8_t[4]{0, 1, 1, 0};

  struct Case {
    const char* mName;
    uint32_t* mRaw;
    int mStride;
    Fayn::MemoryImage* mImage;
    std::vector<std::pair<int, int>> mVisible;
    std::vector<std::pair<int, int>> mHidden;
  };
  // In the raw mask only 0xFFFFFFFF is clickable; 0xFFFFFFFE at (2, 0) is not. When both masks are
  // set the raw one decides: the image would hide (0, 0) and show (1, 0), and the opposite is
  // expected. Points outside a mask are hidden even where the button extends beyond it.
  const Case kCases[] = {
      {"no mask", nullptr, 0, nullptr, {{0, 0}, {3, 1}}, {{-1, 0}, {0, -1}, {4, 0}, {0, 2}}},
      {"raw mask", aRaw, 3, nullptr, {{0, 0}, {0, 1}, {1, 1}}, {{1, 0}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}},
      {"raw mask over a mask image", aRaw, 3, &aTrueColour, {{0, 0}}, {{1, 0}}},
      {"a stride of 0 is no raw mask", aRaw, 0, nullptr, {{1, 0}, {3, 1}}, {}},
      {"32-bit mask image, smaller than the button",
       nullptr,
       0,
       &aTrueColour,
       {{1, 0}, {2, 0}},
       {{0, 0}, {3, 0}, {0, 1}}},
      {"8-bit mask image", nullptr, 0, &aPalette, {{1, 0}, {0, 1}}, {{0, 0}, {1, 1}, {2, 0}, {3, 1}}},
  };
  // At 4 x 2 the button is larger than each mask in at least one direction, so points past a
  // mask's edge can still lie on the button.
  ExtraFaynButton aButton(3, nullptr);
  aButton.Resize(0, 0, 4, 2);
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    // Both masks are set in every case, with null where unused, because the same button is kept
    // and an earlier mask would otherwise stay in force.
    aButton.SetMask(aCase.mRaw, aCase.mStride);
    aButton.SetMask(aCase.mImage, static_cast<int>(kMaskValue));
    for (const auto& [x, y] : aCase.mVisible) EXPECT_TRUE(aButton.IsPointVisible(x, y)) << x << "," << y;
    for (const auto& [x, y] : aCase.mHidden) EXPECT_FALSE(aButton.IsPointVisible(x, y)) << x << "," << y;
  }

  // A masked point falls through to the widget behind.
  Support::EventLog aLog;
  Support::ProbeWidget aBehind("behind", &aLog, 0, 0, 100, 100);
  mManager->AddWidget(&aBehind);
  // The probe was added last and covers the whole button, so the button must be raised above it to
  // be asked first.
  mManager->BringToFront(mButton.get());
  // The button stands at (10, 10), so the click at (11, 10) hits mask value (1, 0), which is 0,
  // and the one at (10, 10) hits the clickable (0, 0).
  mButton->SetMask(aRaw, 3);
  mManager->MouseDown(11, 10, 1);
  mManager->MouseUp(11, 10, 1);
  mManager->MouseDown(10, 10, 1);
  mManager->MouseUp(10, 10, 1);
  // The second click reaches the probe only as "Leave", because the button takes the mouse from
  // it.
  EXPECT_EQ(aLog, (Support::EventLog{"behind Enter", "behind Move 11,10", "behind Down 11,10 b0 c1",
                                     "behind Up 11,10 b0 c1", "behind Leave"}));
  EXPECT_EQ(mListener.Named("Press"), Support::EventLog{"Press 7 1"});
  // The probe is a local object and must be out of the manager before it is destroyed.
  mManager->RemoveWidget(&aBehind);
}

}  // namespace
