// The main menu's drawing, its speech-bubble texts and the per-update steps that animate them.
#include "Corvane/Screens/MainMenu.h"

#include "BorlLib/TimeUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/TempleStats.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/FadingItems.h"
#include "Corvane/Screens/PulsingLava.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Renderer/SharedRenderTarget.h"
#include "FaynAppFramework/Shell/DDInterface.h"

#include <algorithm>

namespace Fayn {

namespace {

// Both ends are included: 37 ids.
constexpr int kFirstWarmedId = 538;  // IMAGE_CANNON_RING_BLUE
constexpr int kLastWarmedId = 574;   // IMAGE_BLOOM_LASER_WHITE
// The draw mode's default blend factors.
constexpr Graphics3D::EBlendMode kDefaultBlend = Graphics3D::EBlendMode(0xFFFF);

// Effects and animations that did not load are null: skipped.
void DrawMenuEffect(Graphics* g, PIEffect* theEffect) {
  if (theEffect != nullptr) theEffect->Draw(g);
}

// Lets callers pass resource images that may be null without a check of their own.
void DrawIfLoaded(Graphics* g, Image* theImage, int x, int y) {
  if (theImage != nullptr) g->DrawImage(theImage, x, y);
}

// The texts' profile figures as the records show them.
FaynString IronFrogLevelText(int theLevel) {
  // Zero or less means no record yet and reads "None", so a level of 0 is not shown as a number.
  return theLevel > 0 ? StrFormat(L"%d", theLevel) : LocalizedText(312, L"None");
}

// Follows the level's rule: a time of 0 reads "None" and is not formatted as a time.
FaynString IronFrogTimeText(int theTime) {
  return theTime > 0 ? BorlLib::UpdateToTimeStr(theTime, true, 1) : LocalizedText(314, L"None");
}

// Where the main screen's content lies for the view.
int MainScreenOffset(const MainMenu& theMenu) { return int(theMenu.mApp->ScaleNum(960 - theMenu.mViewX)); }

// Does its work once for each time gNeedsPreCache is set. Without a 3D interface it returns with
// the flag still set, so a later draw tries again.
void PreCache(Graphics* g) {
  Graphics3D* a3D = g->Get3D();
  if (!gNeedsPreCache || a3D == nullptr) return;
  gNeedsPreCache = false;
  // Zero and one: the draws only bring the textures into the renderer, nothing shows.
  a3D->SetBlend(Graphics3D::BLEND_Zero, Graphics3D::BLEND_One);
  for (Image* anImage :
       {IMAGE_PARTICLE_CLOUD, IMAGE_PARTICLE_WAVE, IMAGE_PARTICLE_FLAME_STREAK, IMAGE_PARTICLE_CLOUD_ANIM})
    DrawIfLoaded(g, anImage, 0, 0);
  // The proximity bomb's distortion images join this list with the bomb's manager.
  for (int anId = kFirstWarmedId; anId <= kLastWarmedId; ++anId) DrawIfLoaded(g, GetImageById(anId), 0, 0);
  SharedRenderTarget aTarget;
  // One target object serves both labels, so each lock is released before the next is taken.
  for (const char* aLabel : {"First", "Second"}) {
    aTarget.LockScreenImage(aLabel);
    aTarget.Unlock();
  }
  // Draw goes on with the same graphics, and under the zero and one factors the rest of the menu
  // would stay invisible.
  a3D->SetBlend(kDefaultBlend, kDefaultBlend);
}

// Each text brings its own bubble at its own alpha, which gives the cross-fade between hovered
// buttons. AddText puts the newest text first, so the older, fading bubbles are drawn over it.
void DrawSpeechBubble(const MainMenu& theMenu, Graphics* g) {
  GameApp* mApp = theMenu.mApp;
  Image* aBubble = IMAGE_UI_MAIN_MENU_MM_SPEECHBUBBLE;
  Font* aFont = FONT_MM_32;
  if (aBubble == nullptr || aFont == nullptr) return;
  const int bx = int(mApp->ScaleNum(960 - theMenu.mViewX + 325));
  const int by = mApp->ScaleNum(75);
  const int aPad = mApp->ScaleNum(5);
  g->SetColorizeImages(true);
  for (const MMText& aText : theMenu.mTexts) {
    g->SetFont(aFont);
    g->SetColor(Color(255, 255, 255, int(aText.mAlpha)));
    g->DrawImage(aBubble, bx, by);
    TRect<int> aRect(bx + aPad, 0, aBubble->GetWidth() - 2 * aPad - mApp->ScaleNum(7),
                     aBubble->GetHeight() - 2 * aPad);
    // A text with the crown starts 30 units higher to leave room for the line and icon below it;
    // the others take their own mYOffset.
    aRect.mY = aText.mShowCrown ? by + aPad - mApp->DownScaleNum(30)
                                : by + aPad + mApp->DownScaleNum(aText.mYOffset);
    // Centres the wrapped text in the bubble: in a height of 200, a text 120 high starts 40 down.
    // The sub-text and the crown are placed from this changed mY, so they move with the main text.
    aRect.mY += (aRect.mHeight - g->GetWordWrappedHeight(aRect.mWidth, aText.mText)) / 2;
    g->WriteWordWrapped(aRect, aText.mText, mApp->ScaleNum(20), 0);

    Font* aSubFont = FONT_MM_26;
    if (aSubFont != nullptr) g->SetFont(aSubFont);
    const int aSubWidth = aSubFont != nullptr ? g->StringWidth(aText.mSubText) : 0;
    const int aGap = mApp->DownScaleNum(52);
    const int anIcon = mApp->DownScaleNum(57);
    // Centres the sub-text, gap and crown as one group. In a width of 500, a sub-text of 200
    // starts at (500 - 57 - 200 - 52) / 2 = 95, the crown at 95 + 200 + 52 = 347, and it ends at
    // 404.
    const int aSubLeft = (aRect.mWidth - anIcon - aSubWidth - aGap) / 2;
    if (!aText.mSubText.empty() && aSubFont != nullptr)
      g->DrawString(aText.mSubText, aRect.mX + aSubLeft, aRect.mY + mApp->DownScaleNum(170));
    if (aText.mShowCrown && IMAGE_UI_CS_SCORE_CROWNICO != nullptr)
      g->DrawImage(IMAGE_UI_CS_SCORE_CROWNICO, aRect.mX + aSubLeft + aSubWidth + aGap,
                   aRect.mY + mApp->DownScaleNum(140), mApp->DownScaleNum(57), mApp->DownScaleNum(45));
  }
  // The tint and its alpha would otherwise carry over to the images drawn next.
  g->SetColorizeImages(false);
}

// Draws the player's best score, level and time as lines at 910, 990, 1040 and 1090, each with its
// own indent.
void DrawIronFrogRecords(const MainMenu& theMenu, Graphics* g) {
  GameApp* mApp = theMenu.mApp;
  // The iron-frog screen is reached only with a player; a menu drawn mid-slide without one shows no records.
  const UserProfile* aProfile = mApp->mProfile;
  Font* aFont = FONT_CCBATTLECRY26;
  if (aProfile == nullptr || aFont == nullptr) return;
  g->SetFont(aFont);
  g->SetColor(Color(77, 9, 6));
  // This screen lies at view 0, so xf is 0 there and goes negative as the view moves right.
  const int xf = int(mApp->ScaleNum(-theMenu.mViewX));
  int y = mApp->DownScaleNum(910);
  g->DrawString(LocalizedText(310, L"Your Best:"), xf + mApp->DownScaleNum(166), y);
  y += mApp->DownScaleNum(80);
  // The strings behind both c_str() calls are temporaries that last until the end of this
  // statement, so the pointers must not be kept in variables. A translation has to keep its single
  // %s.
  g->WriteString(StrFormat(LocalizedText(311, L"Score: %s").c_str(),
                           CommaSeperate(aProfile->mBestIronFrogScore).c_str()),
                 xf + mApp->DownScaleNum(120), y, mApp->DownScaleNum(336), -1);
  y += mApp->DownScaleNum(50);
  g->DrawString(StrFormat(LocalizedText(313, L"Level: %s").c_str(),
                          IronFrogLevelText(aProfile->mBestIronFrogLevel).c_str()),
                xf + mApp->DownScaleNum(130), y);
  y += mApp->DownScaleNum(50);
  g->DrawString(StrFormat(LocalizedText(315, L"Time: %s").c_str(),
                          IronFrogTimeText(aProfile->mIronFrogTempleStats.mStats[kIronFrogBestTime]).c_str()),
                xf + mApp->DownScaleNum(142), y);
}

}  // namespace

// Paints the sky, the foreground, the main screen's content and then whichever side screen the
// view reaches into. What must lie in front of the buttons is left to DrawOverlay, requested
// through DeferOverlay.
void MainMenu::Draw(Graphics* g) {
  // The flag is set by ButtonPress. The cursor is taken away on each draw while it holds, even
  // when the menu itself is then skipped.
  if (mApp->mHideCursorUntilSnapshot && mApp->mDDInterface != nullptr)
    mApp->mDDInterface->SetCursorImage(nullptr);
  // The credits' opaque backdrop, or a map that has all but finished zooming in, hides the menu.
  if (CreditsCoverMenu()) return;
  // Both the alpha and the zoom must be nearly done: a map that is opaque but still growing leaves
  // menu visible around it. The casts are there because the values are read through a const
  // pointer.
  const MapScreen* aMap = mApp->mMapScreen;
  if (aMap != nullptr && float(const_cast<MapScreen*>(aMap)->mAlpha.GetOutVal()) >= 0.9999f &&
      float(const_cast<MapScreen*>(aMap)->mZoom.GetOutVal()) >= 0.9999f)
    return;
  // Update waits for this step before it starts the mode. It sits below the early returns, so a
  // draw that shows nothing leaves the state at 1.
  if (mStartIronFrogState == 1) mStartIronFrogState = 2;
  // The black fill is part of DrawOverlay, so a running fade asks for a pass of its own, far above
  // the priority of 10 used below.
  if (mFadeToBlack > 0) DeferOverlay(10000);
  PreCache(g);

  // The panoramas, cut to the view.
  const TRect<int> aView(int(mApp->ScaleNum(mViewX)), 0, mWidth + mApp->ScaleNum(160), mHeight);
  // Drawn from 80 units left of the screen with a cut 160 units wider than it, so the panoramas
  // also fill a margin on both sides.
  const int aLeft = mApp->ScaleNum(-80);
  // On the challenge screen at rest the night sky takes over, so the day sky is left out. During
  // slides it stays as the layer the night fades over.
  if (mMode != MODE_CHALLENGE && IMAGE_UI_MAIN_MENU_IF_MM_CS_DAYSKY != nullptr)
    g->DrawImage(IMAGE_UI_MAIN_MENU_IF_MM_CS_DAYSKY, aLeft, 0, aView);
  // A slide from the iron-frog screen to the main one also has a positive velocity, so the mode it
  // came from is checked as well.
  const bool isTowardSelector = mMode == MODE_SLIDING && mSlideVelocity > 0 && mPrevMode == MODE_MAIN;
  const bool isFromSelector = mMode == MODE_SLIDING && mSlideVelocity < 0 && mPrevMode == MODE_CHALLENGE;
  if ((isTowardSelector || mMode == MODE_CHALLENGE || isFromSelector) &&
      IMAGE_UI_MAIN_MENU_IF_MM_CH_NIGHTSKY != nullptr) {
    // The night sky's opacity follows GetCSPct: 0.5 gives int(127.5) = 127. The clamp keeps a
    // share outside 0 to 1 within the colour's range.
    const int anAlpha = std::clamp(int(255 * GetCSPct()), 0, 255);
    // At full opacity the tint would change nothing, so it is skipped.
    if (anAlpha < 255) {
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, anAlpha));
    }
    g->DrawImage(IMAGE_UI_MAIN_MENU_IF_MM_CH_NIGHTSKY, aLeft + gScreenShake, gScreenShake, aView);
    g->SetColorizeImages(false);
  }
  if (IMAGE_UI_MAIN_MENU_BG_MM_IRON_CH != nullptr)
    g->DrawImage(IMAGE_UI_MAIN_MENU_BG_MM_IRON_CH, aLeft + gScreenShake, gScreenShake, aView);

  const bool is3D = mApp->Is3DAccelerated();
  if (is3D) DrawMenuEffect(g, mVolcanoSmoke);
  const int o = MainScreenOffset(*this);
  DrawPulsingLava(g, IMAGE_UI_MAIN_MENU_MM_LAVA, mApp->DownScaleNum(596) + o, mApp->DownScaleNum(226),
                  mPulseAlpha, is3D);
  // The same test, with the same 3D condition, decides in Update whether these flames are moved
  // and stepped, so the two should change together.
  const bool isAmbientShown = (mMode == MODE_MAIN || mSlideVelocity != 0) && is3D;
  if (isAmbientShown) {
    DrawMenuEffect(g, mTorchFlame1);
    DrawMenuEffect(g, mTorchFlame2);
  }

  if (Font* aFont = FONT_MM_44) {
    g->SetFont(aFont);
    g->SetColor(Color::White);
    const UserProfile* aProfile = mApp->mProfile;
    // The name goes between two translated pieces; without a player a separate greeting is used.
    const FaynString aWelcome = aProfile != nullptr ? LocalizedText(304, L"Welcome back, ") +
                                                          aProfile->mName + LocalizedText(305, L"!")
                                                    : LocalizedText(306, L"Welcome to Pellacord!");
    g->WriteString(aWelcome, o, mApp->ScaleNum(30), mWidth, 0);
  }

  g->SetFont(FONT_MM_32);
  if (mMode == MODE_MAIN || mMode == MODE_SLIDING) {
    if (mShowHair && IMAGE_GUI_EASTEREGGS_HAIR != nullptr)
      g->DrawImage(IMAGE_GUI_EASTEREGGS_HAIR,
                   mApp->DownScaleNum(ImgXOfs(IMAGE_GUI_EASTEREGGS_HAIR_ID) - 160) + o,
                   mApp->DownScaleNum(ImgYOfs(IMAGE_GUI_EASTEREGGS_HAIR_ID)));
    DrawSpeechBubble(*this, g);
    // Brings DrawOverlay back with priority 10, the value it checks before drawing the candles and
    // decorations.
    DeferOverlay(10);
  }
  // At exactly 960 neither side is drawn.
  if (mViewX > 960) DrawChallengeScreen(g);
  if (mViewX < 960) DrawIronFrogRecords(*this, g);
}

// Can run more than once in a frame, since Draw may request both 10 and 10000. Only the part under
// the check for 10 is tied to one pass; the crossbeam, the two button sparkles and the fade belong
// to each.
void MainMenu::DrawOverlay(Graphics* g, int thePriority) {
  const int o = MainScreenOffset(*this);
  DrawIfLoaded(g, IMAGE_UI_MAIN_MENU_CH_CROSSBEAM,
               mApp->DownScaleNum(-65) + int(mApp->ScaleNum(1920 - mViewX)), mApp->DownScaleNum(2));
  // The crossbeam just drawn covers the titles Draw painted during the slide, so they are painted
  // again on top.
  if (mMode == MODE_SLIDING) DrawCupInfo(g);
  if (thePriority == 10) {
    if (mIronFrogIntro != nullptr) {
      mIronFrogIntro->mTransform.LoadIdentity();
      mIronFrogIntro->mTransform.Translate(float(mApp->DownScaleNum(-72)), float(mApp->DownScaleNum(-2)));
      mIronFrogIntro->Draw(g);
    }
    if (mIronFrogSparkle != nullptr) {
      g->PushState();
      // Holds the sparkle to a strip 450 units wide that moves with the main screen; the height of
      // 9999 leaves it unlimited downwards.
      g->ClipRect(mApp->DownScaleNum(-10) + o, 0, mApp->DownScaleNum(450), 9999);
      mIronFrogSparkle->Draw(g);
      g->PopState();
    }
    DrawIfLoaded(g, IMAGE_UI_MAIN_MENU_MM_CANDLE01, mApp->DownScaleNum(-4) + o, mApp->DownScaleNum(1075));
    DrawIfLoaded(g, IMAGE_UI_MAIN_MENU_MM_CANDLE02, mApp->DownScaleNum(1207) + o, mApp->DownScaleNum(1099));
    if ((mMode == MODE_MAIN || mSlideVelocity != 0) && mApp->Is3DAccelerated()) {
      DrawMenuEffect(g, mCandleFlame1);
      DrawMenuEffect(g, mCandleFlame2);
    }
    // Pairs each flag with its image and the id its offsets are looked up by, so a new decoration
    // needs one more row here.
    const struct {
      bool mShown;
      Image* mImage;
      int mId;
    } kDecorations[] = {{mShowHat, IMAGE_GUI_EASTEREGGS_HAT, IMAGE_GUI_EASTEREGGS_HAT_ID},
                        {mShowMonocle, IMAGE_GUI_EASTEREGGS_MONOCLE, IMAGE_GUI_EASTEREGGS_MONOCLE_ID},
                        {mShowTux, IMAGE_GUI_EASTEREGGS_TUX, IMAGE_GUI_EASTEREGGS_TUX_ID}};
    for (const auto& aDecoration : kDecorations)
      if (aDecoration.mShown)
        DrawIfLoaded(g, aDecoration.mImage, mApp->DownScaleNum(ImgXOfs(aDecoration.mId)) + o,
                     mApp->DownScaleNum(ImgYOfs(aDecoration.mId)));
  }
  // UpdateSparkles deletes these two when they run out and nulls the members, so null is their
  // normal state later on.
  DrawMenuEffect(g, mHeroicSparkle);
  DrawMenuEffect(g, mChallengeSparkle);
  // Last in the pass, so the black also covers the candles and sparkles. Its alpha is the fade
  // counter itself, from 1 up to 255, and the fill takes in the same 80-unit margins as the
  // panoramas.
  if (mFadeToBlack > 0) {
    g->SetColor(Color(0, 0, 0, mFadeToBlack));
    g->WinFillRect(mApp->ScaleNum(-80), 0, mWidth + mApp->ScaleNum(160), mHeight);
  }
}

// Shows the hovered button's text in the speech bubble. Credits and the help dialog keep both
// sound and text away.
void MainMenu::ButtonMouseEnter(int theId) {
  if (mApp->mCredits != nullptr || mApp->mHelpDialog != nullptr) return;
  if (!mMuteNextHoverSound) mApp->PlaySample(SOUND_NEW_MENU_MOUSEOVER, 5);
  // The mute lasts for one entry. ButtonDepress sets it around some dialogs, so the next hover
  // after them is silent and the one after that is heard again.
  mMuteNextHoverSound = false;
  switch (theId) {
    case ADVENTURE_BUTTON:
      AddText(LocalizedText(296, L"Continue your\nAdventure!")).mYOffset = 0;
      break;
    case CHALLENGE_BUTTON:
      if (const UserProfile* aProfile = mApp->mProfile) {
        // Counts the challenges in state 3 or 4: states 4, 3, 2 and 0 give 2. Without a player
        // there is no count and no text is added.
        const int aWon =
            int(std::count_if(std::begin(aProfile->mChallengeStates), std::end(aProfile->mChallengeStates),
                              [](int32_t s) { return s == 3 || s == 4; }));
        // The reference points into mTexts, so it must be filled in before the next AddText.
        MMText& aText = AddText(LocalizedText(297, L"Win trophies in this fast-paced mode."));
        aText.mSubText = StrFormat(LocalizedText(298, L"Completed %d/70").c_str(), aWon);
        aText.mShowCrown = true;
      }
      break;
    case HEROIC_BUTTON:
      AddText(LocalizedText(302, L"A pulse-pounding\nreplay through\nAdventure mode!")).mYOffset = 10;
      break;
    case OPTIONS_BUTTON:
      AddText(LocalizedText(299, L"Customize the game\nto your liking."));
      break;
    case QUIT_BUTTON:
      AddText(LocalizedText(300, L"The tiki gods frown upon this option."));
      break;
    case TEMPLE_BUTTON:
      AddText(LocalizedText(301, L"Behold your Vimuic accomplishments!"));
      break;
    case IRON_FROG_SIGN_BUTTON:
      AddText(LocalizedText(303, L"Dare you enter the Vidu Redo Deridevu?!"));
      break;
    default:
      break;
  }
}

// Fades every text, the newest included, and asks for the redraw itself.
void MainMenu::ButtonMouseLeave(int) {
  if (mApp->mCredits != nullptr) return;
  FadeOutText(0);
  MarkDirty();
}

// Puts the new text at the front and sends the rest fading out from index 1, so one text at most
// is fading in. The reference returned is valid until mTexts next changes size.
MMText& MainMenu::AddText(const FaynString& theText) {
  MMText aText;
  aText.mText = theText;
  mTexts.insert(mTexts.begin(), aText);
  FadeOutText(1);
  return mTexts.front();
}

// Only turns the direction of the fade; the alpha itself is stepped by UpdateTexts. A negative
// start counts as 0, and a start past the end does nothing.
void MainMenu::FadeOutText(int theFrom) {
  for (size_t i = theFrom < 0 ? 0 : size_t(theFrom); i < mTexts.size(); ++i) mTexts[i].mFadingIn = false;
}

// Asks for a redraw only when StepFades reports one is needed, so settled texts cost no drawing.
void MainMenu::UpdateTexts() {
  if (StepFades(mTexts)) MarkDirty();
}

// Swings the alpha between 0 and 255 in steps of 2. The ends are clamped because 255 is odd:
// rising goes 254, 256, held at 255; falling goes 1, -1, held at 0. Each way takes 128 updates.
void MainMenu::UpdateLavaPulse() {
  if (mPulseRising) {
    mPulseAlpha += 2;
    if (mPulseAlpha >= 255) {
      mPulseAlpha = 255;
      mPulseRising = false;
    }
  } else {
    mPulseAlpha -= 2;
    if (mPulseAlpha <= 0) {
      mPulseAlpha = 0;
      mPulseRising = true;
    }
  }
}

// Places the effects anew before each step, since their x depends on the view and changes
// throughout a slide.
void MainMenu::UpdateAmbientEffects() {
  const int o = MainScreenOffset(*this);
  const struct {
    PIEffect* mEffect;
    int mX;
    int mY;
  } kPlaces[] = {{mTorchFlame1, 620, 850},
                 {mTorchFlame2, 970, 886},
                 {mVolcanoSmoke, 740, 200},
                 {mCandleFlame1, 80, 1100},
                 {mCandleFlame2, 1270, 1120}};
  for (const auto& aPlace : kPlaces) {
    if (aPlace.mEffect == nullptr) continue;
    PlaceSparkle(aPlace.mEffect, 1, 1, float(mApp->DownScaleNum(aPlace.mX) + o),
                 float(mApp->DownScaleNum(aPlace.mY)));
    aPlace.mEffect->Update();
  }
  // The effects are stepped without focus too, but do not ask for a redraw then.
  if (mApp->mHasFocus) MarkDirty();
}

}  // namespace Fayn
