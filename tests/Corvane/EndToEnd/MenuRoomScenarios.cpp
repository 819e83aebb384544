// The recorder's scenarios of the menu's rooms, from a player past zone 1 ("rooms-home"): the credits, the
// statistics temple and the challenge selector.
//   menu-rooms            the credits held to their end and left, the temple's pages visited and left, a
//                         challenge level started from the selector, close
//   shot-credits          the roll under way; shot-credits-photos: on until a picture developing in its
//                         frame is in the middle of the screen
//   shot-temple           the temple's adventure page
//   shot-challenge        cup 1 of the challenge selector; shot-challenge-level: its open level started,
//                         held on its help
//   shot-flare            (from "cup-home") cup 1's trophy flaring as the selector pages back to it
// The menu has no entrance to the credits (the final boss's continue button opens them), so these scripts
// open them with the call that button makes; such a script is replayed by the recorder itself, whose steps
// then repeat only that call (ScriptedGameApp::Post).
#include "Corvane/Screens/CSButton.h"
#include "Corvane/Screens/Credits.h"
#include "Corvane/Screens/MainMenu.h"
#include "Corvane/Screens/TikiTemple.h"
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "RecorderScenarios.h"
#include "Support/ScriptedGameApp.h"

#include <string>
#include <utility>
#include <vector>

namespace Recorder {
namespace {

using namespace Support;

// The share of a frame's pixels that are black, in percent; -1 without a frame.
int BlackPercent(const std::vector<uint32_t>& theFrame) {
  if (theFrame.empty()) return -1;
  size_t aBlack = 0;
  for (uint32_t aPixel : theFrame) aBlack += (aPixel & 0xFFFFFFu) == 0 ? 1 : 0;
  return int(aBlack * 100 / theFrame.size());
}

// Notes "<theLabel>: frames differing P%" against the frame a step kept before (or "frames: none"), and
// keeps theNow for the next step.
void NoteFrameChange(ScriptedGameApp& a, const std::string& theLabel, std::vector<uint32_t> theNow) {
  const int aPercent = ScriptedGameApp::DifferingPercent(a.mSavedFrame, theNow);
  ScriptedGameApp::Note(theLabel + (aPercent < 0 ? std::string(": frames: none")
                                                 : ": frames differing " + std::to_string(aPercent) + "%"));
  a.mSavedFrame = std::move(theNow);
}

// The menu back from theRoom and taking presses, noted with its player and how much the screen changed.
GameScriptStep MenuAfterStep(const std::string& theRoom) {
  return {"see the menu after " + theRoom, [](ScriptedGameApp& a) { return MenuTakesPresses(a); },
          [theRoom](ScriptedGameApp& a) {
            ScriptedGameApp::Note("menu after " + theRoom + ": " + a.CurrentPlayer());
            NoteFrameChange(a, "menu after " + theRoom, a.CaptureFrame());
          },
          30};
}

// ---- The credits ----

// The credits opened over the menu (by the call the final boss's continue button makes) until their
// backdrop covers it.
GameScript CreditsOpenSteps() {
  return {
      {"open the credits", [](ScriptedGameApp& a) { return MenuTakesPresses(a); },
       [](ScriptedGameApp& a) { a.DoCredits(); }, 10},
      WaitStep("see the credits' backdrop",
               [](ScriptedGameApp& a) { return a.mCredits != nullptr && a.mCredits->mFadeAlpha >= 255; }),
  };
}

// The open credits held to their end, then left by their return button back to the menu. Notes "credits
// at their end: frames differing P%" (against the menu), "credits black: P%", "menu after the credits:
// <player>" and "menu after the credits: frames differing P%" (against the credits).
GameScript CreditsRoomSteps() {
  return Steps(CreditsOpenSteps(), CreditsHeldToTheirEndSteps(),
               GameScriptStep(
                   "click the credits' return button",
                   [](ScriptedGameApp& a) { return CreditsReturnButton(a) != nullptr; },
                   [](ScriptedGameApp& a) {
                     const std::vector<uint32_t> aFrame = a.CaptureFrame();
                     NoteFrameChange(a, "credits at their end", aFrame);
                     ScriptedGameApp::Note("credits black: " + std::to_string(BlackPercent(aFrame)) + "%");
                     a.ClickOn(CreditsReturnButton(a));
                   },
                   50),
               MenuAfterStep("the credits"));
}

// The menu, the credits opened and their roll under way at its own pace, its hint and return button in;
// the recording ends there.
GameScript CreditsShotScript() {
  return Steps(MenuSettledSteps(), CreditsOpenSteps(),
               EndStep(
                   "end with the roll under way",
                   [](ScriptedGameApp& a) {
                     return a.mCredits != nullptr && a.mCredits->mHintAlpha >= 255 &&
                            CreditsReturnButton(a) != nullptr;
                   },
                   0));
}

// The roll under way until one of its pictures, developing in its instant-photo frame as it rises, is most
// of the way there in the middle of the screen; the recording ends there.
GameScript CreditsPhotosShotScript() {
  return Steps(MenuSettledSteps(), CreditsOpenSteps(),
               EndStep(
                   "end with a picture developed in view",
                   [](ScriptedGameApp& a) {
                     if (a.mCredits == nullptr) return false;
                     for (const Fayn::CreditEntry& anEntry : a.mCredits->mEntries) {
                       const float aTop = float(anEntry.mY) + a.mCredits->mScrollY;
                       // A picture develops as it rises: most of the way there in the middle.
                       if (anEntry.IsPicture() && anEntry.mPolaroid && anEntry.mAlpha >= 150 && aTop > 80 &&
                           aTop + float(anEntry.mImage->GetHeight()) < 520)
                         return true;
                     }
                     return false;
                   },
                   0, 30000));
}

// ---- The temple ----

// The temple open, its fade over and its buttons taking presses.
bool TempleTakesPresses(ScriptedGameApp& a) {
  Fayn::TikiTemple* aTemple = a.mTikiTemple;
  return aTemple != nullptr && !aTemple->mFadeStarting &&
         aTemple->mFade.mRamp != Fayn::CurvedVal::RAMP_CURVEDATA && aTemple->mFade.GetOutVal() == 1.0 &&
         aTemple->mButtons[Fayn::TikiTemple::BACK_BUTTON] != nullptr &&
         !aTemple->mButtons[Fayn::TikiTemple::BACK_BUTTON]->mDisabled;
}

// The temple opened by its button on the menu until its opening fade is over. Notes "temple: frames
// differing P%" (against the menu before).
GameScript TempleOpenSteps() {
  return {
      {"click the temple's button", [](ScriptedGameApp& a) { return MenuTakesPresses(a); },
       [](ScriptedGameApp& a) {
         if (!ClickOnVisiblePoint(a, a.mMainMenu->GetButton(Fayn::MainMenu::TEMPLE_BUTTON)))
           ScriptedGameApp::Note("the temple's button takes no clicks");
       },
       10},
      {"see the temple", [](ScriptedGameApp& a) { return TempleTakesPresses(a); },
       [](ScriptedGameApp& a) { NoteFrameChange(a, "temple", a.CaptureFrame()); }, 10},
  };
}

// The open temple's pages visited by their buttons (it opens on the first), each once its texts have
// cross-faded, then its back button back to the menu. Notes "temple page N: pixels changed C" (against the
// page before), "temple page N: header <text>", "menu after the temple: <player>" and "menu after the
// temple: frames differing P%" (against the last page).
GameScript TempleRoomSteps() {
  // Updates for a page's texts to fade in (26) and the old ones out.
  constexpr int kCrossFadeUpdates = 60;
  GameScript aSteps = TempleOpenSteps();
  aSteps.push_back({"see the temple's first page",
                    [](ScriptedGameApp& a) {
                      return TempleTakesPresses(a) &&
                             a.mTikiTemple->mPage == Fayn::TikiTemple::ADVENTURE_PAGE;
                    },
                    [](ScriptedGameApp& a) { a.mSavedFrame = a.CaptureFrame(); }, kCrossFadeUpdates});
  for (int aPage = Fayn::TikiTemple::HEROIC_PAGE; aPage < Fayn::TikiTemple::kNumPages; ++aPage) {
    const std::string aName = std::to_string(aPage);
    aSteps.push_back({"click the temple's page " + aName,
                      [](ScriptedGameApp& a) { return TempleTakesPresses(a); },
                      [aPage](ScriptedGameApp& a) {
                        if (!ClickOnVisiblePoint(a, a.mTikiTemple->mButtons[aPage]))
                          ScriptedGameApp::Note("the temple's page button takes no clicks");
                      },
                      10});
    aSteps.push_back(
        {"see the temple's page " + aName,
         [aPage](ScriptedGameApp& a) { return TempleTakesPresses(a) && a.mTikiTemple->mPage == aPage; },
         [aName](ScriptedGameApp& a) {
           std::vector<uint32_t> aFrame = a.CaptureFrame();
           ScriptedGameApp::Note("temple page " + aName + ": pixels changed " +
                                 std::to_string(ScriptedGameApp::DifferingPixels(a.mSavedFrame, aFrame)));
           for (const Fayn::TempleText& aText : a.mTikiTemple->mTexts) {
             if (aText.mVisible && aText.mValue.empty())
               ScriptedGameApp::Note("temple page " + aName + ": header " +
                                     Fayn::FaynStringToString(aText.mText));
           }
           a.mSavedFrame = std::move(aFrame);
         },
         kCrossFadeUpdates});
  }
  return Steps(std::move(aSteps),
               GameScriptStep(
                   "click the temple's back button", [](ScriptedGameApp& a) { return TempleTakesPresses(a); },
                   [](ScriptedGameApp& a) {
                     if (!ClickOnVisiblePoint(a, a.mTikiTemple->mButtons[Fayn::TikiTemple::BACK_BUTTON]))
                       ScriptedGameApp::Note("the temple's back button takes no clicks");
                   },
                   30),
               MenuAfterStep("the temple"));
}

// ---- The challenge selector ----

// The challenge selector shown, its slide and any crown or trophy play-out over, taking presses.
bool SelectorTakesPresses(ScriptedGameApp& a) {
  return a.MenuShown() && a.GetDialogCount() == 0 && a.mMainMenu->mMode == Fayn::MainMenu::MODE_CHALLENGE &&
         a.mMainMenu->mCrownState < 0 && !a.mMainMenu->mTrophyDropping && !a.mMainMenu->mAceUpgrade;
}

// The first level button of the shown cup that starts its level and wears no crown yet; null when none.
Fayn::CSButton* OpenChallengeLevel(ScriptedGameApp& a) {
  for (Fayn::CSButton* aButton : a.mMainMenu->mChallengeButtons) {
    if (aButton != nullptr && aButton->mVisible && !aButton->mLocked && aButton->mIcon == nullptr)
      return aButton;
  }
  return nullptr;
}

// The menu's challenge button slides the strip over to the selector, whose cup's open level is clicked
// and started as a challenge game. Notes "challenge selector: frames differing P%" (against the menu
// before), "challenge selector: cup C, open N, locked L", "challenge level chosen: <id>" and "challenge
// in play: <id>".
GameScript ChallengeRoomSteps() {
  return {
      {"click the challenge button", [](ScriptedGameApp& a) { return MenuTakesPresses(a); },
       [](ScriptedGameApp& a) {
         a.mSavedFrame = a.CaptureFrame();
         if (!ClickOnVisiblePoint(a, a.mMainMenu->GetButton(Fayn::MainMenu::CHALLENGE_BUTTON)))
           ScriptedGameApp::Note("the challenge button takes no clicks");
       },
       10},
      {"see the challenge selector", [](ScriptedGameApp& a) { return SelectorTakesPresses(a); },
       [](ScriptedGameApp& a) {
         NoteFrameChange(a, "challenge selector", a.CaptureFrame());
         int anOpen = 0;
         int aLocked = 0;
         for (Fayn::CSButton* aButton : a.mMainMenu->mChallengeButtons) {
           if (aButton == nullptr) continue;
           anOpen += aButton->mLocked ? 0 : 1;
           aLocked += aButton->mLocked ? 1 : 0;
         }
         ScriptedGameApp::Note("challenge selector: cup " + std::to_string(Fayn::gLastZone) + ", open " +
                               std::to_string(anOpen) + ", locked " + std::to_string(aLocked));
       },
       30},
      {"click an open challenge level",
       [](ScriptedGameApp& a) { return SelectorTakesPresses(a) && OpenChallengeLevel(a) != nullptr; },
       [](ScriptedGameApp& a) {
         Fayn::CSButton* aButton = OpenChallengeLevel(a);
         ScriptedGameApp::Note("challenge level chosen: " + Fayn::FaynStringToString(aButton->mLevelId));
         if (!ClickOnVisiblePoint(a, aButton)) ScriptedGameApp::Note("the challenge level takes no clicks");
       },
       10},
      {"see the challenge level in play",
       [](ScriptedGameApp& a) { return !LevelInPlay(a).empty() && a.mBoard->GauntletMode(); },
       [](ScriptedGameApp& a) { ScriptedGameApp::Note("challenge in play: " + LevelInPlay(a)); }, 0},
  };
}

// The selector showing, whatever its slide.
bool OnTheSelector(ScriptedGameApp& a) {
  return a.mMainMenu != nullptr && a.mMainMenu->mMode == Fayn::MainMenu::MODE_CHALLENGE;
}

// The menu, then the challenge button slides the strip to the selector, which shows cup 1; once it has
// settled the recording ends.
GameScript ChallengeShotScript() {
  return Steps(
      MenuSettledSteps(),
      GameScriptStep(
          "click the challenge button", [](ScriptedGameApp& a) { return MenuTakesPresses(a); },
          [](ScriptedGameApp& a) { a.ClickOn(a.mMainMenu->GetButton(Fayn::MainMenu::CHALLENGE_BUTTON)); },
          10),
      EndStep("end on the selector", &OnTheSelector, 200));
}

// A complete cup's trophy flares once each time the selector shows the cup. Opened with the menu, that pass
// is over before the selector slides in: the selector pages to the next cup and back, and the recording
// ends a third of the way through the flare's pass.
GameScript FlareShotScript() {
  const auto Page = [](int theButton) {
    return [theButton](ScriptedGameApp& a) { a.ClickOn(a.mMainMenu->GetButton(theButton)); };
  };
  GameScript aSteps = ChallengeShotScript();
  aSteps.back() = {"page to cup 2", &OnTheSelector, Page(Fayn::MainMenu::NEXT_CUP_BUTTON), 60};
  return Steps(
      std::move(aSteps),
      GameScriptStep(
          "page back to cup 1", [](ScriptedGameApp& a) { return OnTheSelector(a) && Fayn::gLastZone == 2; },
          Page(Fayn::MainMenu::PREV_CUP_BUTTON), 60),
      EndStep(
          "end with the trophy flaring",
          [](ScriptedGameApp& a) {
            const Fayn::TavrinAnim* aFlare = a.mMainMenu != nullptr ? a.mMainMenu->mTrophyFlare : nullptr;
            return Fayn::gLastZone == 1 && aFlare != nullptr &&
                   3 * aFlare->GetMainFrameNum() >= aFlare->GetMainFrameCount();
          },
          0));
}

}  // namespace

Scenarios MenuRoomScenarios() {
  return {
      {"menu-rooms",
       [] {
         return Steps(MenuSettledSteps(), CreditsRoomSteps(), TempleRoomSteps(), ChallengeRoomSteps(),
                      CloseStep(30));
       }},
      {"shot-credits", &CreditsShotScript},
      {"shot-credits-photos", &CreditsPhotosShotScript},
      {"shot-temple",
       [] { return Steps(MenuSettledSteps(), TempleOpenSteps(), EndAfterStep("end on the temple", 100)); }},
      {"shot-challenge", &ChallengeShotScript},
      {"shot-challenge-level",
       [] {
         return Steps(MenuSettledSteps(), ChallengeRoomSteps(),
                      EndAfterStep("end with the chains rolling in", 400));
       }},
      {"shot-flare", &FlareShotScript},
  };
}

}  // namespace Recorder
