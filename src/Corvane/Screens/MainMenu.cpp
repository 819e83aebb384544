/*
 * Builds the main menu's buttons, effects and unlock rewards from the player's profile. Init makes
 * the sparkles first, because a newly unlocked Iron Frog starts an intro animation that the button
 * code checks for; then come the buttons, and RehupButtons fits them to the profile. The buttons
 * are kept in mButtons, where GetButton finds them by id, and are also widgets of the menu. Those
 * of the Iron Frog and challenge parts are placed 960 units to the left and right of the main
 * part.
 */
#include "Corvane/Screens/MainMenu.h"

#include "BorlLib/ExtraFaynButton.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/VimuUserSelDlg.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/CSButton.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "FaynAppFramework/Widgets/HyperlinkWidget.h"

namespace Fayn {

int gLastZone = 1;
int gLastLevel = 0;
int gScreenShake = 0;
int gScreenShakeTimer = 0;
// InitSparkles raises this flag and the next one when it first shows an unlock. They are globals,
// so they outlast the menu that set them.
bool gNeedsIFUnlockSound = false;
bool gNeedsOtherModeUnlockSound = false;
bool gNeedsPreCache = true;

namespace {

// The click masks' "not clickable" colour.
constexpr uint32_t kMaskValue = 0xFFFF00EA;

// A duplicate of a shared effect that keeps emitting; null when the effect did not load.
PIEffect* DuplicateEmitting(PIEffect* theEffect) {
  if (theEffect == nullptr) return nullptr;
  PIEffect* aCopy = theEffect->Duplicate();
  // The flag is set on the copy alone and the shared effect stays as it was. The menu owns the
  // copy and deletes it in its destructor.
  aCopy->mEmitAfterTimeline = true;
  return aCopy;
}

// Normal, over and down looks from cels of theImage (none without an image).
void SetButtonCels(ButtonWidget* theButton, Image* theImage, int theNormal, int theOver, int theDown) {
  theButton->mButtonImage = theImage;
  theButton->mOverImage = theImage;
  theButton->mDownImage = theImage;
  // Without an image the rectangles keep their old values, so a new button sized from mDownRect
  // gets whatever that rectangle started with.
  if (theImage == nullptr) return;
  theButton->mNormalRect = theImage->GetCelRect(theNormal);
  theButton->mOverRect = theImage->GetCelRect(theOver);
  theButton->mDownRect = theImage->GetCelRect(theDown);
}

void SetMaskImage(BorlLib::ExtraFaynButton* theButton, Image* theMask) {
  // The colour does not fit a signed int as a positive number; the cast keeps its bits, which is
  // what a comparison with pixels needs.
  theButton->SetMask(theMask != nullptr ? theMask->AsMemoryImage() : nullptr, static_cast<int>(kMaskValue));
}

// A missing image counts as size 0, so callers can size a button without testing for it.
int CelWidth(Image* theImage) { return theImage != nullptr ? theImage->GetCelWidth() : 0; }
int CelHeight(Image* theImage) { return theImage != nullptr ? theImage->GetCelHeight() : 0; }

}  // namespace

// Until another text is chosen, the hint is the one for a locked cup.
MainMenu::DefaultStringContainer::DefaultStringContainer() : mString(NonIfLocked()) {}

FaynString MainMenu::DefaultStringContainer::NonIfLocked() {
  return LocalizedText(511, L"Beat this zone in Adventure Mode to unlock this cup.");
}
FaynString MainMenu::DefaultStringContainer::IfLocked() {
  return LocalizedText(512, L"Reach this level in Vidu Redo Deridevu to play.");
}
FaynString MainMenu::DefaultStringContainer::CanPlayZone() {
  return LocalizedText(513, L"Beat an available challenge to unlock more levels.");
}
FaynString MainMenu::DefaultStringContainer::ZoneUnlocked() {
  return LocalizedText(514, L"Beat all previous challenges to unlock this cup.");
}
FaynString MainMenu::DefaultStringContainer::NothingSelected() {
  return LocalizedText(515, L"Choose a level.");
}

MainMenu::MainMenu(GameApp* theApp) : mApp(theApp) {
  // The strip is drawn a little beyond the screen's left and right edges.
  mClip = false;
}

MainMenu::~MainMenu() {
  for (PIEffect* anEffect : {mTorchFlame1, mTorchFlame2, mCandleFlame1, mCandleFlame2, mVolcanoSmoke})
    delete anEffect;
  RemoveAllWidgets(true);
  // The list holds plain pointers to widgets that were just removed, so it is emptied without
  // deleting anything; the same goes for mChallengeButtons.
  mButtons.clear();
  for (CSButton*& aButton : mChallengeButtons) aButton = nullptr;
  for (PIEffect* aSparkle : {mChallengeSparkle, mHeroicSparkle, mIronFrogSparkle}) delete aSparkle;
  if (mUserSelDlg != nullptr) {
    // The id is read from the dialog itself, so the delete has to come after this call.
    mApp->KillDialog(mUserSelDlg->mDialogId, true, false);
    delete mUserSelDlg;
    mUserSelDlg = nullptr;
  }
}

// Meant to run once for each menu: it assigns new effects and adds buttons without clearing
// earlier ones.
void MainMenu::Init() {
  mShowHat = mShowMonocle = mShowTux = mShowHair = false;
  mUpdateCount = 0;
  InitSparkles();
  mTorchFlame1 = DuplicateEmitting(PIEFFECT_NONRESIZE_LS_TIKITORCH_FLAME);
  mTorchFlame2 = DuplicateEmitting(PIEFFECT_NONRESIZE_LS_TIKITORCH_FLAME);
  mVolcanoSmoke = DuplicateEmitting(PIEFFECT_NONRESIZE_LS_VOLCANO_SMOKE);
  mCandleFlame1 = DuplicateEmitting(PIEFFECT_NONRESIZE_LITTLECANDLE);
  mCandleFlame2 = DuplicateEmitting(PIEFFECT_NONRESIZE_LITTLECANDLE);
  MakeModeButtons();
  MakeIronFrogButtons();
  MakeChallengeButtons();
  RehupButtons();
}

// Puts the button in both places it is needed: mButtons for GetButton, and the widget tree.
ButtonWidget* MainMenu::AddButton(ButtonWidget* theButton) {
  theButton->mFingerCursor = true;
  mButtons.push_back(theButton);
  AddWidget(theButton);
  return theButton;
}

void MainMenu::MakeModeButtons() {
  struct ModeButton {
    int mId;
    Image* mImage;
    int mX;
    int mY;
  };
  // The x values go through DownScaleNum and the y values through ScaleNum, so the two columns are
  // in different units and their numbers cannot be compared.
  const ModeButton kModeButtons[] = {
      {ADVENTURE_BUTTON, IMAGE_UI_MAIN_MENU_MM_ADVENTURE_BUT, mApp->DownScaleNum(1100), mApp->ScaleNum(253)},
      {CHALLENGE_BUTTON, IMAGE_UI_MAIN_MENU_MM_CHALLENGE_BUT, mApp->DownScaleNum(1102), mApp->ScaleNum(315)},
      {HEROIC_BUTTON, IMAGE_UI_MAIN_MENU_MM_HEROICFROG_BUTTON, mApp->DownScaleNum(1096), mApp->ScaleNum(376)},
      {OPTIONS_BUTTON, IMAGE_UI_MAIN_MENU_MM_OPTIONS_BUT, mApp->DownScaleNum(1100), mApp->ScaleNum(490)},
      {QUIT_BUTTON, IMAGE_UI_MAIN_MENU_MM_QUIT_BUT, mApp->DownScaleNum(1288), mApp->ScaleNum(490)},
      {TEMPLE_BUTTON, IMAGE_UI_MAIN_MENU_MM_TIKITEMPLE_BUT, mApp->DownScaleNum(1100), mApp->ScaleNum(430)}};
  // Remembers where this group starts, so that row i finds its own button even if mButtons already
  // held others.
  const size_t aFirst = mButtons.size();
  for (const ModeButton& aMode : kModeButtons) mButtons.push_back(new ButtonWidget(aMode.mId, this));
  for (size_t i = 0; i < std::size(kModeButtons); ++i) {
    ButtonWidget* aButton = mButtons[aFirst + i];
    aButton->mFingerCursor = true;
    SetButtonCels(aButton, kModeButtons[i].mImage, 0, 1, 2);
    AddWidget(aButton);
    // The size comes from the down cel, so SetButtonCels has to run first.
    aButton->Resize(kModeButtons[i].mX, kModeButtons[i].mY, aButton->mDownRect.mWidth,
                    aButton->mDownRect.mHeight);
  }

  auto* aLink = new HyperlinkWidget(CHANGE_USER_BUTTON, this);
  mButtons.push_back(aLink);
  if (FONT_MM_26 != nullptr) aLink->SetFont(FONT_MM_26);
  aLink->mFingerCursor = true;
  aLink->mLabel = LocalizedText(282, L"(Change Name)");
  aLink->mColor = Color(241, 190, 131);
  aLink->mOverColor = Color(200, 200, 200);
  aLink->mUnderlineSize = mApp->DownScaleNum(2);
  AddWidget(aLink);
  // Measured from the label, so a translated text of another length still fits and stays centred.
  // A label 150 wide gives a width of 160, and on a screen 800 wide an x of 320.
  const int aWidth = (aLink->mFont != nullptr ? aLink->mFont->StringWidth(aLink->mLabel) : 0) + 10;
  const int aHeight = (aLink->mFont != nullptr ? aLink->mFont->GetHeight() : 0) + mApp->ScaleNum(10);
  aLink->Resize((mApp->mWidth - aWidth) / 2, mApp->ScaleNum(35), aWidth, aHeight);
}

void MainMenu::MakeIronFrogButtons() {
  auto* aSign = new BorlLib::ExtraFaynButton(IRON_FROG_SIGN_BUTTON, this);
  aSign->mUseAnimators = false;
  aSign->mFingerCursor = true;
  AddWidget(aSign);
  // The sign must be in the list before the next call, which looks it up there by id.
  mButtons.push_back(aSign);
  // While the intro is pending the sign keeps its locked look, even though the profile has already
  // unlocked it.
  SetupIFButton(mApp->IronFrogUnlocked() && mIronFrogIntro == nullptr);

  auto* anEnter = new BorlLib::ExtraFaynButton(IRON_FROG_ENTER_BUTTON, this);
  anEnter->mFingerCursor = true;
  Image* anEnterImage = IMAGE_UI_MAIN_MENU_IF_ENTER_BUT;
  // The subtraction moves the button into the part left of the main one: 289 - 960 puts it 671
  // units left of the origin.
  anEnter->Resize(mApp->ScaleNum(289) - mApp->ScaleNum(960), mApp->ScaleNum(262), CelWidth(anEnterImage),
                  CelHeight(anEnterImage));
  const std::pair<BorlLib::Animator*, Image*> kLooks[] = {
      {&anEnter->mUpAnim, IMAGE_UI_MAIN_MENU_IF_ENTER_BUT},
      {&anEnter->mOverAnim, IMAGE_UI_MAIN_MENU_IF_ENTER_BUT_OVER},
      {&anEnter->mDownAnim, IMAGE_UI_MAIN_MENU_IF_ENTER_BUT_DOWN}};
  for (const auto& [aLook, anImage] : kLooks) {
    aLook->SetImage(anImage);
    aLook->SetDelay(16);
  }
  anEnter->mUseAnimators = true;
  anEnter->mButtonImage = IMAGE_UI_MAIN_MENU_IF_ENTER_BUT;
  anEnter->mOverImage = IMAGE_UI_MAIN_MENU_IF_ENTER_BUT_OVER;
  anEnter->mDownImage = IMAGE_UI_MAIN_MENU_IF_ENTER_BUT_DOWN;
  AddButton(anEnter);

  auto* aBack = new BorlLib::ExtraFaynButton(IRON_FROG_BACK_BUTTON, this);
  SetMaskImage(aBack, IMAGE_UI_MAIN_MENU_IF_GOBACK_BUTTON_MASK);
  aBack->mUseAnimators = false;
  Image* aBackImage = IMAGE_UI_MAIN_MENU_IF_GOBACK_BUT;
  SetButtonCels(aBack, aBackImage, 0, 1, 2);
  aBack->Resize(mApp->ScaleNum(541) - mApp->ScaleNum(960), mApp->ScaleNum(297), CelWidth(aBackImage),
                CelHeight(aBackImage));
  AddButton(aBack);
}

void MainMenu::MakeChallengeButtons() {
  struct ChallengeButton {
    int mId;
    Image* mImage;
    int mNormal;  // -1: no normal look
    int mOver;
    int mDown;
    int mX;
    int mY;
  };
  // The arrow pictures order their cels differently: the left one has normal, over, down as 0, 1,
  // 2, the right one as 2, 0, 1. The back button has no normal cel, so it shows only under the
  // pointer.
  const ChallengeButton kButtons[] = {{CHALLENGE_BACK_BUTTON, IMAGE_UI_MAIN_MENU_CH_GOBACK_BUT, -1, 0, 1,
                                       mApp->DownScaleNum(27), mApp->DownScaleNum(1056)},
                                      {PREV_CUP_BUTTON, IMAGE_UI_MAIN_MENU_CH_LEFTARROW, 0, 1, 2,
                                       mApp->DownScaleNum(38), mApp->DownScaleNum(53)},
                                      {NEXT_CUP_BUTTON, IMAGE_UI_MAIN_MENU_CH_RIGHTARROW, 2, 0, 1,
                                       mApp->DownScaleNum(1433), mApp->DownScaleNum(53)}};
  for (const ChallengeButton& aSpec : kButtons) {
    auto* aButton = new ButtonWidget(aSpec.mId, this);
    aButton->mPriority = 40;
    // Cel 0 stands in for -1 so that GetCelRect gets no negative index; the block below then takes
    // the normal look away again.
    SetButtonCels(aButton, aSpec.mImage, aSpec.mNormal < 0 ? 0 : aSpec.mNormal, aSpec.mOver, aSpec.mDown);
    if (aSpec.mNormal < 0) {
      aButton->mButtonImage = nullptr;
      aButton->mNormalRect = TRect<int>();
    }
    AddButton(aButton);
    // Adding 960 units puts these buttons in the part to the right of the main one.
    aButton->Resize(aSpec.mX + mApp->ScaleNum(960), aSpec.mY, aButton->mDownRect.mWidth,
                    aButton->mDownRect.mHeight);
  }
}

// Returns the first button with this id, or null if it has not been made.
ButtonWidget* MainMenu::GetButton(int theId) {
  for (ButtonWidget* aButton : mButtons) {
    if (aButton->mId == theId) return aButton;
  }
  return nullptr;
}

void MainMenu::SetupIFButton(bool unlocked) {
  auto* aSign = dynamic_cast<BorlLib::ExtraFaynButton*>(GetButton(IRON_FROG_SIGN_BUTTON));
  // Also taken when the sign does not exist yet; mIronFrogUnlockedShown then keeps its value.
  if (aSign == nullptr) return;
  mIronFrogUnlockedShown = unlocked;
  aSign->mUseAnimators = false;
  Image* anImage =
      unlocked ? IMAGE_UI_MAIN_MENU_MM_IRONFROG_BUTTON : IMAGE_UI_MAIN_MENU_MM_IRONFROGSIGN_BUTTON;
  SetButtonCels(aSign, anImage, 0, 1, 2);
  // The mask must change together with the picture, or clicks would be tested against the shape of
  // the other sign.
  SetMaskImage(aSign, unlocked ? IMAGE_UI_MAIN_MENU_MM_IRONFROGBUTTON_MASK
                               : IMAGE_UI_MAIN_MENU_MM_IRONFROGSIGN_BUTTON_MASK);
  aSign->Resize(mApp->DownScaleNum(-68), mApp->DownScaleNum(612), CelWidth(anImage), CelHeight(anImage));
}

void MainMenu::RehupButtons() {
  // With the last boss beaten and the intro present, neither branch below runs and the sign stays
  // as it is.
  UserProfile* aProfile = mApp->mProfile;
  if (aProfile == nullptr || aProfile->mAdvVars.mBossWins[AdvModeVars::kNumZones - 1] == 0)
    SetupIFButton(false);
  else if (mIronFrogIntro == nullptr)
    SetupIFButton(true);
  mShowHat = mShowMonocle = mShowTux = mShowHair = false;
  if (aProfile != nullptr) {
    // The hat needs at least six heroic zones beaten.
    mShowHat = aProfile->mHeroicVars.mZonesBeaten > 5;
    mShowMonocle = aProfile->mIronFrogTempleStats.mStats[kIronFrogBestTimeStat] > 0;
    bool allWon = true;
    bool allAced = true;
    // States 3 and 4 count as won and 4 alone as aced. One 3 among 4s gives the tux without the
    // hair, and a single 2 loses both.
    for (int32_t aState : aProfile->mChallengeStates) {
      allWon = allWon && (aState == 3 || aState == 4);
      allAced = allAced && aState == 4;
    }
    mShowTux = allWon;
    mShowHair = allAced;
  }
  RehupChallengeButtons();
}

// Each unlock is celebrated once per profile. The shown flag is set along with the sparkle, so a
// later menu skips it, and it is set even if the effect did not load.
void MainMenu::InitSparkles() {
  UserProfile* aProfile = mApp->mProfile;
  if (aProfile == nullptr) return;
  if (mHeroicSparkle == nullptr && aProfile->mAdvVars.mBossWins[AdvModeVars::kNumZones - 1] > 0 &&
      !aProfile->mSparkleShown[kHeroicSparkleShown]) {
    gNeedsOtherModeUnlockSound = true;
    aProfile->mSparkleShown[kHeroicSparkleShown] = true;
    mHeroicSparkle = DuplicateSparkle();
  }
  // Challenge mode is celebrated from level 10 on.
  if (mChallengeSparkle == nullptr && aProfile->mAdvVars.mHighestLevel > 9 &&
      !aProfile->mSparkleShown[kChallengeSparkleShown]) {
    gNeedsOtherModeUnlockSound = true;
    aProfile->mSparkleShown[kChallengeSparkleShown] = true;
    mChallengeSparkle = DuplicateSparkle();
  }
  if (mIronFrogSparkle == nullptr && mApp->IronFrogUnlocked() &&
      !aProfile->mSparkleShown[kIronFrogSparkleShown]) {
    gNeedsIFUnlockSound = true;
    aProfile->mSparkleShown[kIronFrogSparkleShown] = true;
    mIronFrogSparkle = DuplicateSparkle();
    // Replaces the plain placement made by DuplicateSparkle, stretching the sparkle to three times
    // the width and twice the height.
    PlaceSparkle(mIronFrogSparkle, 3, 2, mApp->DownScaleNum(-30), mApp->DownScaleNum(900));
    // This is the shared animation and not a duplicate, which is why the destructor does not
    // delete it.
    mIronFrogIntro = TAVRINANIM_NONRESIZE_IRONFROG_INTRO;
    if (mIronFrogIntro != nullptr) {
      mIronFrogIntro->mListener = this;
      mIronFrogIntro->Play("MAIN");
    }
  }
}

PIEffect* MainMenu::DuplicateSparkle() {
  if (PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA == nullptr) return nullptr;
  PIEffect* aSparkle = PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA->Duplicate();
  PlaceSparkle(aSparkle, 1, 1, 0, 0);
  return aSparkle;
}

void MainMenu::PlaceSparkle(PIEffect* theSparkle, float theScaleX, float theScaleY, float x, float y) {
  if (theSparkle == nullptr) return;
  FaynTransform2D& aTransform = theSparkle->mDrawTransform;
  // Starting from identity lets a sparkle be placed again without adding to its earlier transform.
  aTransform.LoadIdentity();
  // The factors multiply: with low-resolution art, the Iron Frog's 3 and 2 become 1.5 and 1.
  if (!GameUsesHighResArt()) aTransform.Scale(0.5f, 0.5f);
  if (theScaleX != 1 || theScaleY != 1) aTransform.Scale(theScaleX, theScaleY);
  aTransform.Translate(x, y);
}

}  // namespace Fayn
