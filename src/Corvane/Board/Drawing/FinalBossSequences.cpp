// The final boss's sequences: the faded transition, the fake credits, the stone head's burst and the dark
// frog with the volcano boss's melting essence. Each starts the next level of the chain while it keeps
// running over it, then hands the board back to play.
#include "Corvane/Board/Board.h"

#include "AELib/Composition.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Bosses/BossClasses.h"
#include "Corvane/Bosses/DarkFrogSequence.h"
#include "Corvane/Bosses/FakeCredits.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/FaynBassMusicInterface.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PILayer.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <algorithm>

namespace Fayn {

namespace {

// The song the game returns to once a sequence hands the board back to play.
constexpr int kAfterSequenceSong = 127;
// Updates from the melt's end to the essence hitting the frog, the last of them its flight.
constexpr int kDarkFrogTimer = 600;
constexpr int kEssenceFlight = 50;
// The essence squashes from its start scale to a flat one in 20 updates, then back to 1 in 12.
constexpr float kEssenceStartScale = 0.74f;
constexpr float kSquashX = 2.64f;
constexpr float kSquashY = 0.28f;
constexpr int kSquashUpdates = 20;
constexpr int kUnsquashUpdates = 12;
// The burst composition's update on which the stone head throws off its rocks, and from which it moves.
constexpr int kRockBurstUpdate = 35;
constexpr int kBurstMoveUpdate = 56;

BossStoneHead* StoneHeadOf(Level* theLevel) {
  return theLevel != nullptr ? dynamic_cast<BossStoneHead*>(theLevel->mBoss) : nullptr;
}

AELib::Composition* NewComposition() {
  auto* aComposition = new AELib::Composition();
  aComposition->mLoadImageFunc = &GameApp::CompositionLoadFunc;
  aComposition->mPostLoadImageFunc = &GameApp::CompositionPostLoadFunc;
  return aComposition;
}

// The sequences hand back play to this song, started on the music player itself: looping, and again
// from its start even when it plays already.
void PlayAfterSequenceSong(GameApp* theApp) {
  BorlLib::FaynBassMusicInterface* aMusic = theApp != nullptr ? theApp->GetGameMusic() : nullptr;
  if (aMusic != nullptr) aMusic->PlaySong(kAfterSequenceSong, 0.005f, true, true);
}

}  // namespace

void Board::StartFinalBossSequence() {
  const int aSequence = mLevel != nullptr ? mLevel->mEndSequence : 0;
  if (aSequence == 2) {
    SetGameState(8);
    delete mFakeCredits;
    mFakeCredits = new FakeCredits();
    mFakeCredits->Init(mGun);
    SetMenuBtnEnabled(false);
  } else if (aSequence == 3) {
    SetGameState(10);
    delete mDarkFrogSequence;
    mDarkFrogSequence = new DarkFrogSequence();
    mDarkFrogSequence->Init();
    SetMenuBtnEnabled(false);
    mDarkFrogTimer = kDarkFrogTimer;
    // The essence rises from its place in the melt composition, laid out about the boss, and flies to
    // the frog's centre in the last updates. Set, not added: a second death on this board starts afresh.
    Boss* aBoss = mLevel->mBoss;
    const int aBossX = aBoss != nullptr ? ScaleNum(aBoss->GetX()) : 0;
    const int aBossY = aBoss != nullptr ? ScaleNum(aBoss->GetY()) : 0;
    const int aWidth = mVolcanoMeltComp != nullptr ? mVolcanoMeltComp->mWidth : 0;
    const int aHeight = mVolcanoMeltComp != nullptr ? mVolcanoMeltComp->mHeight : 0;
    auto aDown = [this](int n) { return mApp != nullptr ? mApp->DownScaleNum(n) : n; };
    mDarkFrogMove[0] = float(aBossX - aDown(aWidth) / 2 + aDown(315));
    mDarkFrogMove[1] = float(aBossY - aDown(aHeight) / 2 + aDown(305));
    const float aFrogX = mGun != nullptr ? float(ScaleNum(mGun->GetCenterX())) : mDarkFrogMove[0];
    const float aFrogY = mGun != nullptr ? float(ScaleNum(mGun->GetCenterY())) : mDarkFrogMove[1];
    mDarkFrogMove[2] = (aFrogX - mDarkFrogMove[0]) / float(kEssenceFlight);
    mDarkFrogMove[3] = (aFrogY - mDarkFrogMove[1]) / float(kEssenceFlight);
    mDarkFrogCounter = 0;
    mDarkFrogScaleX = kEssenceStartScale;
    mDarkFrogScaleY = kEssenceStartScale;
  } else {
    SetGameState(7);
  }
}

void Board::UpdateBoss6Transition() {
  // The screen is black at 255: the next level starts behind it and fades in.
  if (mStateCount == 255) {
    ContinueToNextLevel(-1, true);
    mStateCount = 255;
    SetGameState(7);
  } else if (mStateCount == 510) {
    SetGameState(1);
  }
}

void Board::UpdateBoss6FakeCredits() {
  if (mFakeCredits == nullptr) {
    SetMenuBtnEnabled(true);
    SetGameState(1);
    return;
  }
  mFakeCredits->Update();
  if (mFakeCredits->CanStartNextLevel()) {
    const float aStoneBossX = mFakeCredits->mStoneBossX;
    ContinueToNextLevel(-1, true);
    // The next level's boss stands where the credits show the stone boss.
    if (mLevel != nullptr && mLevel->mBoss != nullptr && mApp != nullptr)
      mLevel->mBoss->SetX(mApp->ScreenScaleNum(aStoneBossX) + 60);
    SetGameState(8);
  } else if (mFakeCredits->Done()) {
    SetMenuBtnEnabled(true);
    SetGameState(1);
    delete mFakeCredits;
    mFakeCredits = nullptr;
    PlayAfterSequenceSong(mApp);
    mRollingSoundOn = false;
  }
}

void Board::DrawBoss6FakeCredits(Graphics* g) {
  if (mFakeCredits == nullptr) return;
  if (!mFakeCredits->HasClosedScene() && mLevel != nullptr && mLevel->mBoss != nullptr)
    mLevel->mBoss->Draw(g);
  mFakeCredits->Draw(g);
}

void Board::UpdateBoss6StoneHeadBurst() {
  if (mLevel != nullptr) mLevel->UpdateEffects();
  if (mStoneBurstComp != nullptr) {
    // The head stretches fully before it bursts; any other boss does not hold the burst back.
    BossStoneHead* aHead = StoneHeadOf(mLevel);
    if (aHead != nullptr && !aHead->UpdateDeathSequence()) return;
    mStoneBurstComp->Update();
    if (mStoneBurstComp->GetUpdateCount() == kRockBurstUpdate && aHead != nullptr)
      aHead->DoDeathRockExplosionThing();
    if (!mStoneBurstComp->Done()) return;
    ContinueToNextLevel(-1, true);
    delete mStoneBurstComp;
    mStoneBurstComp = nullptr;
    SetGameState(9);
    mStoneBurstTexts.clear();
    const FaynString aLines[2] = {LocalizedText(102, L"SO YOU HAVE UNCOVERED MY TRUE FORM."),
                                  LocalizedText(103, L"TREMBLE, MORTAL, AND NOW BURN!")};
    for (int i = 0; i < 2; ++i) {
      SimpleFadeText aText(aLines[i]);
      aText.mAlpha = i == 0 ? 255.0f : 0.0f;
      aText.mFadingIn = true;
      mStoneBurstTexts.push_back(aText);
      mStateCount = 0;
      ShakeScreen(100, 10, 10);
    }
    return;
  }

  if (mStateCount == 400) {
    if (!mStoneBurstTexts.empty()) mStoneBurstTexts.back().mAlpha = 255.0f;
    ShakeScreen(100, 10, 10);
  } else if (mStateCount == 800) {
    for (SimpleFadeText& aText : mStoneBurstTexts) aText.mFadingIn = false;
  } else if (mStateCount > 800) {
    for (SimpleFadeText& aText : mStoneBurstTexts) {
      aText.mAlpha -= 2.0f;
      if (aText.mAlpha <= 0.0f) SetGameState(1);
    }
    // Nothing left to fade out: the sequence is over too.
    if (mStoneBurstTexts.empty()) SetGameState(1);
  }
}

TPoint<int> Board::GetStoneBurstPos() {
  Boss* aBoss = mLevel != nullptr ? mLevel->mBoss : nullptr;
  const int bx = aBoss != nullptr ? aBoss->GetX() : 0;
  const int by = aBoss != nullptr ? aBoss->GetY() : 0;
  int ny = by;
  const LevelMgr* aMgr = LevelMgrOf(this);
  Level* aNext = aMgr != nullptr ? aMgr->GetLevelByIndex(mLevelNum) : nullptr;
  if (aNext != nullptr && aNext->mBoss != nullptr) ny = aNext->mBoss->GetY();
  const int w = mWidth;
  const int h = mHeight;
  TPoint<int> aPos(ScaleNum(bx) - w / 2 + ScaleNum(110), ScaleNum(by) - h / 2 + ScaleNum(110));
  const int u = mStoneBurstComp != nullptr ? mStoneBurstComp->GetUpdateCount() : 0;
  const int d = mStoneBurstComp != nullptr ? mStoneBurstComp->GetMaxDuration() : 0;
  if (u >= kBurstMoveUpdate && d > kBurstMoveUpdate) {
    const float aPart = float(u - kBurstMoveUpdate) / float(d - kBurstMoveUpdate);
    aPos.mX = int(float(aPos.mX) - aPart * float(ScaleNum(bx) - (w / 2 - ScaleNum(45))));
    aPos.mY = int(float(aPos.mY) - aPart * float(ScaleNum(by) - (ScaleNum(ny) - ScaleNum(5))));
  }
  return aPos;
}

void Board::DrawBoss6StoneHeadBurst(Graphics* g) {
  if (mApp == nullptr) return;
  Boss* aBoss = mLevel != nullptr ? mLevel->mBoss : nullptr;
  if (mStoneBurstComp != nullptr) {
    const BossStoneHead* aHead = StoneHeadOf(mLevel);
    if (aHead == nullptr || aHead->mStretch >= MAX_STONE_HEAD_STRETCH) {
      const TPoint<int> aPos = GetStoneBurstPos();
      g->PushState();
      g->Translate(aPos.mX, aPos.mY);
      mStoneBurstComp->Draw(g, nullptr, -1, mApp->DownScaleNum(1.0f));
      g->PopState();
    }
  } else if (Font* aFont = FONT_BOSS_TAUNT; aFont != nullptr) {
    g->SetFont(aFont);
    const int aBandHeight = aFont->GetHeight() + ScaleNum(6);
    int i = 0;
    for (const SimpleFadeText& aText : mStoneBurstTexts) {
      const int aTop = ScaleNum(250) + i * aBandHeight;
      ++i;
      if (aText.mAlpha <= 0.0f) continue;
      g->SetColor(Black(int(2.0f * aText.mAlpha / 3.0f)));
      g->WinFillRect(ScaleNum(-80), aTop, mWidth + ScaleNum(160), aBandHeight);
      g->SetColor(Black(int(aText.mAlpha)));
      g->DrawString(aText.mText, (mWidth - aFont->StringWidth(aText.mText)) / 2,
                    aTop + ScaleNum(3) + aFont->GetAscent());
    }
  }
  if (aBoss != nullptr && mLevel->mShowBoss) aBoss->Draw(g);
}

void Board::UpdateBoss6DarkFrog() {
  if (mVolcanoMeltComp != nullptr) {
    if (PIEffect* anEssence = mVolcanoFX[0]; anEssence != nullptr) {
      anEssence->mDrawTransform.LoadIdentity();
      if (!GameUsesHighResArt()) anEssence->mDrawTransform.Scale(0.5f, 0.5f);
    }
    if (mVolcanoMeltComp->GetUpdateCount() >= gEssenceDrawFrame) {
      if (mDarkFrogCounter < kSquashUpdates) {
        mDarkFrogScaleX += (kSquashX - kEssenceStartScale) / float(kSquashUpdates);
        mDarkFrogScaleY += (kSquashY - kEssenceStartScale) / float(kSquashUpdates);
      } else if (mDarkFrogCounter < kSquashUpdates + kUnsquashUpdates) {
        mDarkFrogScaleX += (1.0f - kSquashX) / float(kUnsquashUpdates);
        mDarkFrogScaleY += (1.0f - kSquashY) / float(kUnsquashUpdates);
      } else {
        mDarkFrogScaleX = 1.0f;
        mDarkFrogScaleY = 1.0f;
      }
      if (mVolcanoFX[0] != nullptr) mVolcanoFX[0]->mDrawTransform.Scale(mDarkFrogScaleX, mDarkFrogScaleY);
      ++mDarkFrogCounter;
    }
    if (PIEffect* anEssence = mVolcanoFX[0]; anEssence != nullptr) {
      anEssence->mDrawTransform.Translate(mDarkFrogMove[0], mDarkFrogMove[1]);
      anEssence->Update();
    }
    mVolcanoMeltComp->Update();
    if (!mVolcanoMeltComp->Done()) return;
    // The lines fade with the timer; in its last updates the essence flies to the frog.
    if (mDarkFrogTimer <= kEssenceFlight) {
      mDarkFrogMove[0] += mDarkFrogMove[2];
      mDarkFrogMove[1] += mDarkFrogMove[3];
    }
    if (--mDarkFrogTimer == 0) {
      if (mApp != nullptr) mApp->PlaySample(SOUND_BOSS_DEVIL_ESSENCE_HIT, 5);
      delete mVolcanoMeltComp;
      mVolcanoMeltComp = nullptr;
      UpdateVolcanoBossEssenceShit();
    }
    return;
  }

  UpdateVolcanoBossEssenceShit();
  DarkFrogSequence* aSequence = mDarkFrogSequence;
  if (aSequence == nullptr) {
    // Nothing left to play: the board goes back to play rather than hold in a state without input.
    SetMenuBtnEnabled(true);
    SetGameState(1);
    return;
  }
  if ((aSequence->mUpdateCnt < aSequence->mStartFrame || aSequence->FadingOut()) && mLevel != nullptr &&
      mLevel->mBoss != nullptr)
    mLevel->mBoss->Update(1.0f);
  aSequence->Update();
  if (aSequence->CanStartNextLevel()) {
    const int aFrogX = mGun != nullptr ? mGun->GetCenterX() : 0;
    const int aFrogY = mGun != nullptr ? mGun->GetCenterY() : 0;
    ContinueToNextLevel(-1, true);
    // The volcano's death marked a save to resume at the next level; that level is in play now, and a save
    // made in it must resume there.
    mContinueOnLoad = false;
    SetGameState(10);
    if (mGun != nullptr) mGun->SetPos(aFrogX, aFrogY);
  } else if (aSequence->Done()) {
    SetMenuBtnEnabled(true);
    SetGameState(1);
    delete mDarkFrogSequence;
    mDarkFrogSequence = nullptr;
    PlayAfterSequenceSong(mApp);
  }
}

void Board::UpdateVolcanoBossEssenceShit() {
  const float aMoveX = mDarkFrogSequence != nullptr ? mDarkFrogSequence->GetMoveXAmt() : 0.0f;
  const float aMoveY = mDarkFrogSequence != nullptr ? mDarkFrogSequence->GetMoveYAmt() : 0.0f;
  for (PIEffect* anExplosion : {mVolcanoFX[1], mVolcanoFX[2]}) {
    if (anExplosion == nullptr || anExplosion->mFrameNum >= float(anExplosion->mLastFrameNum)) continue;
    anExplosion->mDrawTransform.LoadIdentity();
    if (!GameUsesHighResArt()) anExplosion->mDrawTransform.Scale(0.5f, 0.5f);
    anExplosion->mDrawTransform.Translate(mApp != nullptr ? mApp->ScaleNum(aMoveX) : aMoveX,
                                          mApp != nullptr ? mApp->ScaleNum(aMoveY) : aMoveY);
    anExplosion->Update();
  }
}

void Board::DrawBoss6DarkFrog(Graphics* g) {
  if (mApp == nullptr) return;
  Boss* aBoss = mLevel != nullptr ? mLevel->mBoss : nullptr;
  if (mVolcanoMeltComp != nullptr) {
    const bool isDone = mVolcanoMeltComp->Done();
    if (mVolcanoFX[0] != nullptr && (isDone || mVolcanoMeltComp->GetUpdateCount() >= gEssenceDrawFrame))
      mVolcanoFX[0]->Draw(g);
    if (!isDone) {
      const int bx = aBoss != nullptr ? aBoss->GetX() : 0;
      const int by = aBoss != nullptr ? aBoss->GetY() : 0;
      g->PushState();
      g->Translate(ScaleNum(bx) - mApp->DownScaleNum(mVolcanoMeltComp->mWidth) / 2 + ScaleNum(5),
                   ScaleNum(by) - mApp->DownScaleNum(mVolcanoMeltComp->mHeight) / 2 + ScaleNum(35));
      mVolcanoMeltComp->Draw(g, nullptr, -1, mApp->DownScaleNum(1.0f));
      g->PopState();
    } else if (Font* aFont = FONT_BOSS_TAUNT; mDarkFrogTimer > 0 && aFont != nullptr) {
      const bool isHeroic = IsHardAdventureMode();
      const FaynString aLines[3] = {
          isHeroic ? LocalizedText(106, L"Just one more stage!")
                   : LocalizedText(104, L"Well, that didn't go quite like I planned."),
          isHeroic ? LocalizedText(107, L"Let's watch some special effects!")
                   : LocalizedText(105, L"But I'm a bad loser. And I have one more trick."),
          isHeroic ? LocalizedText(108, L"Wheeeeeeee!") : FaynString()};
      g->SetFont(aFont);
      g->SetColor(Black(std::min(mDarkFrogTimer, 255)));
      for (int i = 0; i < 3; ++i)
        g->WriteString(aLines[i], 0, mApp->DownScaleNum(550) + i * aFont->GetHeight(), mWidth, 0);
    }
    return;
  }

  if (mDarkFrogSequence != nullptr && mDarkFrogSequence->FadingOut() && aBoss != nullptr) aBoss->Draw(g);
  for (int i = 0; i < 3; ++i) {
    g->PushState();
    if (i == 0 && mVolcanoFX[1] != nullptr) mVolcanoFX[1]->Draw(g);
    if (i == 1 && mDarkFrogSequence != nullptr) mDarkFrogSequence->Draw(g);
    if (i == 2 && mVolcanoFX[2] != nullptr) mVolcanoFX[2]->Draw(g);
    g->PopState();
  }
}

bool Board::MakeBoss6StoneBurstComp() {
  mStoneBurstComp = NewComposition();
  return mStoneBurstComp->LoadFromFile("pax/BreakEasterIsland_FINAL.pax");
}

bool Board::MakeBoss6VolcanoMeltComp() {
  const bool is3D = mApp != nullptr && mApp->Is3DAccelerated();
  auto aLend = [this](const char* theName) {
    return mApp != nullptr ? mApp->GetPIEffect(theName, true) : nullptr;
  };

  FreeEffect(mApp, mVolcanoFX[0]);
  mVolcanoFX[0] = aLend("bossessence");
  if (mVolcanoFX[0] != nullptr) {
    mVolcanoFX[0]->mEmitAfterTimeline = true;
    mVolcanoFX[0]->ResetAnim();
  }

  FreeEffect(mApp, mVolcanoFX[2]);
  mVolcanoFX[2] = aLend(is3D ? "EssenceExplTop" : "EssenceExplTop2D");
  if (mVolcanoFX[2] != nullptr) {
    mVolcanoFX[2]->ResetAnim();
    // The top explosion throws off pieces of the dark frog: its front emitter takes the frog's shape.
    if (PILayer* aMain = mVolcanoFX[2]->GetLayer("Main"); aMain != nullptr) {
      if (PIEmitterInstance* aFront = aMain->GetEmitter("Essence Area front"); aFront != nullptr)
        aFront->mMaskImage = mApp->mResourceManager->GetImage("IMAGE_BOSS_DARKFROG_FRAME_4");
    }
  }

  FreeEffect(mApp, mVolcanoFX[1]);
  mVolcanoFX[1] = aLend(is3D ? "EssenceExplBottom" : "EssenceExplBottom2D");
  if (mVolcanoFX[1] != nullptr) mVolcanoFX[1]->ResetAnim();

  SetFXNumScale(mVolcanoFX[2], is3D ? 1.0f : 0.3f);
  SetFXNumScale(mVolcanoFX[1], is3D ? 1.0f : 0.3f);

  delete mVolcanoMeltComp;
  mVolcanoMeltComp = NewComposition();
  return mVolcanoMeltComp->LoadFromFile("pax/Boss6_MELT.pax");
}

int Board::GetDarkFrogLevelFadeInAlpha() const {
  if (mDarkFrogSequence == nullptr || !mDarkFrogSequence->FadingToLevel()) return -1;
  return int(mDarkFrogSequence->GetBGAlpha());
}

}  // namespace Fayn
