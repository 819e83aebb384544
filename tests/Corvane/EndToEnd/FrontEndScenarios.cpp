// The recorder's scenarios of the screens before play: a first start and the next, the menu's torches, and
// the pictures of the loading screen, the name dialog, the opening screen, the menu and its dialogs.
//   first-start        the name dialog, "Tester", Return, close
//   returning          the menu, each torch's first update and the flames from its first frame, close
//   options-to-menu    a first start, the board's options, "Main Menu", yes, the menu and its torches, close
//   shot-loading       the loading screen, done, waiting for its click
//   shot-name-dialog   a first start's name dialog with "Tester" typed
//   shot-intro         the name confirmed, held on the opening screen once a ripple shows
//   shot-main-menu     (after a first start) the menu, held; likewise shot-user-dialog (its player list),
//   shot-options       (its options) and shot-help (the power-up help the options open)
#include "BorlLib/NewUserDialog.h"
#include "Corvane/Effects/ShadowCanopy1.h"
#include "Corvane/Effects/WaterEffect1.h"
#include "Corvane/Map/OptionsDialog.h"
#include "Corvane/Resources/ResourceTable.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "RecorderScenarios.h"
#include "Support/ScriptedGameApp.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Recorder {
namespace {

using namespace Support;

// ---- The main menu's torches ----

// Where the menu's two tiki torches burn on its main screen: each flame's emitter, in the large art's
// pixels, as the menu places them.
constexpr int kTorchPlaces[][2] = {{620, 850}, {970, 886}};

// The share of the pixels around a torch's top that show its flame, in per mille; -1 without a frame. The
// flame rises from its emitter (some 20 px at the small art) and its newest particles sit a little below
// it. A flame pixel is bright and warm, from the orange of its rim through yellow to its white-hot heart:
// red at least 192, green at least a third of it, blue no more than green. Behind the torches lie the
// volcano's dark brown and the sky's blue, neither of which passes.
int TorchFlameShare(ScriptedGameApp& a, const std::vector<uint32_t>& theFrame, int theTorch) {
  if (theFrame.empty() || a.mMainMenu == nullptr) return -1;
  const int aScreenOffset = int(a.ScaleNum(960.0f - a.mMainMenu->mViewX));
  const int aTorchX = a.DownScaleNum(kTorchPlaces[theTorch][0]) + aScreenOffset;
  const int aTorchY = a.DownScaleNum(kTorchPlaces[theTorch][1]);
  const int aHalfWidth = a.DownScaleNum(32);
  long aFlame = 0;
  long anArea = 0;
  for (int y = std::max(0, aTorchY - a.DownScaleNum(64));
       y <= std::min(a.mHeight - 1, aTorchY + a.DownScaleNum(16)); ++y) {
    for (int x = std::max(0, aTorchX - aHalfWidth); x <= std::min(a.mWidth - 1, aTorchX + aHalfWidth); ++x) {
      const uint32_t aPixel = theFrame[size_t(y) * size_t(a.mWidth) + size_t(x)];
      const int r = int((aPixel >> 16) & 0xFF);
      const int g = int((aPixel >> 8) & 0xFF);
      const int b = int(aPixel & 0xFF);
      ++anArea;
      if (r >= 192 && g * 3 >= r && g <= r && b <= g) ++aFlame;
    }
  }
  return anArea > 0 ? int(aFlame * 1000 / anArea) : -1;
}

// Notes "torch N flame: S per mille" (or "torch N flame: frames: none") for each torch of the menu, from the
// frame drawn now.
void NoteTorchFlames(ScriptedGameApp& a) {
  const std::vector<uint32_t> aFrame = a.CaptureFrame();
  for (int aTorch = 0; aTorch < int(std::size(kTorchPlaces)); ++aTorch) {
    const int aShare = TorchFlameShare(a, aFrame, aTorch);
    ScriptedGameApp::Note("torch " + std::to_string(aTorch + 1) + " flame: " +
                          (aShare < 0 ? std::string("frames: none") : std::to_string(aShare) + " per mille"));
  }
}

// The particles of an effect, each one's place in the effect, in its layers' and emitters' order.
std::vector<std::pair<float, float>> ParticlePlaces(const Fayn::PIEffect& theEffect) {
  std::vector<std::pair<float, float>> aPlaces;
  for (const Fayn::PILayer& aLayer : theEffect.mLayerVector)
    for (const Fayn::PIEmitterInstance& anEmitter : aLayer.mEmitterInstanceVector)
      for (const Fayn::PIParticleInstance* r = anEmitter.mParticleGroup.mHead; r != nullptr; r = r->mNext) {
        const Fayn::FaynTransform2D aPlace = r->mTransform.GetMatrix();
        aPlaces.emplace_back(aPlace.m[0][2], aPlace.m[1][2]);
      }
  return aPlaces;
}

// Notes, at each torch's first update, whether its particles are those of the start state stored in the
// torch effect's file ("torch N at its first update: P particles, those of its saved start state", or
// "..., not those of its saved start state (S there)"): only a restored state shows them, a pre-roll or an
// effect growing from nothing shows others. A torch first seen later than its first update is noted so.
class TorchStartWatch {
 public:
  void operator()(ScriptedGameApp& a) {
    if (a.mMainMenu == nullptr) return;
    Fayn::PIEffect* const aTorches[] = {a.mMainMenu->mTorchFlame1, a.mMainMenu->mTorchFlame2};
    for (int i = 0; i < 2; ++i) {
      if (mNoted[i] || aTorches[i] == nullptr || aTorches[i]->mUpdateCnt < 1) continue;
      mNoted[i] = true;
      const std::string aTorch = "torch " + std::to_string(i + 1);
      if (aTorches[i]->mUpdateCnt > 1) {
        ScriptedGameApp::Note(aTorch + " first seen at its update " +
                              std::to_string(aTorches[i]->mUpdateCnt));
        continue;
      }
      const std::vector<std::pair<float, float>> aPlaces = ParticlePlaces(*aTorches[i]);
      std::vector<std::pair<float, float>> aSaved;
      if (Fayn::PIEFFECT_NONRESIZE_LS_TIKITORCH_FLAME != nullptr) {
        std::unique_ptr<Fayn::PIEffect> aStart(Fayn::PIEFFECT_NONRESIZE_LS_TIKITORCH_FLAME->Duplicate());
        aStart->mStartupState.SeekFront();
        if (aStart->mStartupState.GetDataLen() > 0 && aStart->LoadState(aStart->mStartupState, true))
          aSaved = ParticlePlaces(*aStart);
      }
      ScriptedGameApp::Note(
          aTorch + " at its first update: " + std::to_string(aPlaces.size()) + " particles, " +
          (!aSaved.empty() && aPlaces == aSaved
               ? std::string("those of its saved start state")
               : "not those of its saved start state (" + std::to_string(aSaved.size()) + " there)"));
    }
  }

 private:
  bool mNoted[2] = {false, false};
};

// A later start: each torch's first update noted against the start state its effect's file stores, and
// the torches' flames from the first frame once the menu shows. The menu comes up behind the loading
// screen and runs while that fades out, so by then its torches have burnt for over a second however their
// effects start: only their first update tells a restored start from another.
GameScript ReturningScript() {
  GameScript aSteps = ReturningPlayerScript();
  auto aWatch = std::make_shared<TorchStartWatch>();
  for (size_t i : {size_t(0), size_t(1)})
    aSteps[i].mMeanwhile = [aWatch](ScriptedGameApp& a) { (*aWatch)(a); };
  aSteps[1].mDo = [aWatch](ScriptedGameApp& a) {
    (*aWatch)(a);
    NoteTorchFlames(a);
  };
  return aSteps;
}

// From a first start into the first level, the board's menu button opens the options, "Main Menu" asks,
// yes ends the game, and once the menu is back with the player the window closes. Notes the torches'
// flames from the first frame the menu draws, the menu's player and whether the frame changed from the
// game's to the menu's. Nothing covers the menu's start here: the frame is drawn after the torches' first
// update, so only effects stored in full swing show their flames in it.
GameScript OptionsToMenuScript() {
  return Steps(
      IntoFirstLevelSteps("Tester"),
      GameScriptStep(
          "click the board's menu button",
          [](ScriptedGameApp& a) {
            Fayn::Board* aBoard = a.mBoard;
            return aBoard != nullptr && !aBoard->mFirstRunIntro && aBoard->mMenuButton != nullptr &&
                   aBoard->mMenuButton->mVisible && !aBoard->mMenuButton->mDisabled &&
                   a.GetDialogCount() == 0;
          },
          [](ScriptedGameApp& a) { a.ClickOn(a.mBoard->mMenuButton); }, 100),
      GameScriptStep(
          "click Main Menu",
          [](ScriptedGameApp& a) {
            Fayn::OptionsDialog* aDialog = OptionsShown(a);
            return aDialog != nullptr && aDialog->mMainMenuButton->mVisible;
          },
          [](ScriptedGameApp& a) {
            a.mSavedFrame = a.CaptureFrame();
            a.ClickOn(OptionsShown(a)->mMainMenuButton);
          },
          60),
      GameScriptStep(
          "answer yes",
          [](ScriptedGameApp& a) {
            Fayn::Dialog* aQuestion = a.GetDialog(1);
            return aQuestion != nullptr && aQuestion->mFirstButton != nullptr;
          },
          [](ScriptedGameApp& a) { a.ClickOn(a.GetDialog(1)->mFirstButton); }, 60),
      GameScriptStep(
          "see the menu again", [](ScriptedGameApp& a) { return a.mBoard == nullptr && a.MenuShown(); },
          [](ScriptedGameApp& a) {
            NoteTorchFlames(a);
            ScriptedGameApp::Note("menu after the game: " + a.CurrentPlayer());
            const int aPercent = ScriptedGameApp::DifferingPercent(a.mSavedFrame, a.CaptureFrame());
            ScriptedGameApp::Note(aPercent < 0 ? std::string("frames: none")
                                               : "frames differing: " + std::to_string(aPercent) + "%");
          },
          0),
      CloseStep(30));
}

// ---- The pictures ----

// The loading screen once loading is done and its click to continue has faded in (about five seconds
// later).
GameScript LoadingShotScript() {
  GameScriptStep aLoaded = ClickToContinueStep();
  aLoaded.mName = "see the loading done";
  aLoaded.mDo = &DoNothing;
  return Steps(aLoaded, EndStep(
                            "end on the loading screen",
                            [](ScriptedGameApp& a) {
                              return a.ShowingLoadingScreen() && a.mLoadingScreen->mClickAlpha >= 255;
                            },
                            0));
}

// A first start's name dialog with the name typed, not yet confirmed, once it has zoomed in whole (the
// welcome's zoom takes about 200 updates).
GameScript NameDialogShotScript() {
  GameScript aSteps = FirstStartScript("Tester");
  aSteps.erase(aSteps.begin() + 3, aSteps.end());  // up to the typed name
  aSteps.push_back(EndStep(
      "end with the name typed",
      [](ScriptedGameApp& a) {
        BorlLib::NewUserDialog* aDialog = a.mNewUserDialog;
        return a.NameDialogShown() && aDialog != nullptr &&
               aDialog->mScaleCurve.GetInVal() >= aDialog->mScaleCurve.mInMax;
      },
      30));
  return aSteps;
}

// A first start's opening screen: the name typed and confirmed, held once the fade from black is over and
// a ripple on the water has come well into sight (the ripples only move while the board runs, which it
// does not under the name dialog), under the canopy's swaying shadows while they are dark enough to see.
GameScript IntroShotScript() {
  constexpr float kShownCanopyAlpha = 0.22f;
  GameScript aSteps = FirstStartScript("Tester");
  aSteps.pop_back();  // no close
  aSteps.push_back(EndStep(
      "end with the opening screen's ripples in sight",
      [](ScriptedGameApp& a) {
        const Fayn::Board* aBoard = a.mBoard;
        if (a.NameDialogShown() || a.GetDialogCount() != 0 || aBoard == nullptr || !aBoard->mFirstRunIntro ||
            aBoard->mDoingIntros || aBoard->mIntroBlackAlpha > 0 || aBoard->mIntroWater == nullptr)
          return false;
        // The shadows fade between a tenth and a third of full strength: held while they show.
        if (aBoard->mIntroCanopy == nullptr || aBoard->mIntroCanopy->mShadowAlpha < kShownCanopyAlpha)
          return false;
        for (const Fayn::Ripple& aRipple : aBoard->mIntroWater->mRipples)
          if (aRipple.mDelay == 0 && aRipple.mAlpha >= 150 && aRipple.mX >= 0) return true;
        return false;
      },
      0));
  return aSteps;
}

// The menu as a later start shows it, given time to settle, then the end without a close.
GameScript MenuShotScript() {
  GameScript aSteps = ReturningPlayerScript();
  aSteps.back() = EndAfterStep("end without a close", 200);
  return aSteps;
}

// The settled menu, then theButton clicked; once theShown holds, "see <theWhat>", the recording ends a
// while later (the dialogs zoom in over about 30 updates).
GameScript MenuDialogSteps(int theButton, GameScriptStep::Condition theShown, const std::string& theWhat) {
  return Steps(MenuSettledSteps(),
               GameScriptStep(
                   "click the menu's button " + std::to_string(theButton),
                   [](ScriptedGameApp& a) { return MenuTakesPresses(a); },
                   [theButton](ScriptedGameApp& a) {
                     if (!ClickOnVisiblePoint(a, a.mMainMenu->GetButton(theButton)))
                       ScriptedGameApp::Note("the menu's button takes no clicks");
                   },
                   10),
               WaitStep("see " + theWhat, std::move(theShown)));
}

GameScript UserDialogShotScript() {
  return Steps(
      MenuDialogSteps(
          Fayn::MainMenu::CHANGE_USER_BUTTON,
          [](ScriptedGameApp& a) { return a.mMainMenu != nullptr && a.mMainMenu->mUserSelDlg != nullptr; },
          "the player list"),
      EndAfterStep("end on the player list", 80));
}

GameScript OptionsSteps() {
  return MenuDialogSteps(
      Fayn::MainMenu::OPTIONS_BUTTON, [](ScriptedGameApp& a) { return OptionsShown(a) != nullptr; },
      "the options");
}

// The menu's options, then their Help button: the power-up help.
GameScript HelpShotScript() {
  return Steps(OptionsSteps(),
               GameScriptStep(
                   "click Help",
                   [](ScriptedGameApp& a) {
                     Fayn::OptionsDialog* aDialog = OptionsShown(a);
                     return aDialog != nullptr && aDialog->mHelpButton->mVisible;
                   },
                   [](ScriptedGameApp& a) { a.ClickOn(OptionsShown(a)->mHelpButton); }, 60),
               WaitStep("see the help", [](ScriptedGameApp& a) { return a.mHelpDialog != nullptr; }),
               EndAfterStep("end on the help", 80));
}

}  // namespace

Scenarios FrontEndScenarios() {
  return {
      {"first-start", [] { return FirstStartScript("Tester"); }},
      {"returning", &ReturningScript},
      {"options-to-menu", &OptionsToMenuScript},
      {"shot-loading", &LoadingShotScript},
      {"shot-name-dialog", &NameDialogShotScript},
      {"shot-intro", &IntroShotScript},
      {"shot-main-menu", &MenuShotScript},
      {"shot-user-dialog", &UserDialogShotScript},
      {"shot-options", [] { return Steps(OptionsSteps(), EndAfterStep("end on the options", 80)); }},
      {"shot-help", &HelpShotScript},
  };
}

}  // namespace Recorder
