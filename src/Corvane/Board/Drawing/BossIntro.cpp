// The boss intro (game state 11): the boss's picture over the statistics screen, then the "BOSS BATTLE"
// banner that slides in, waits for the smoke to clear, loads the boss level behind it and slides away.
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "AELib/Composition.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "System/TimeFunctions.h"

#include <algorithm>
#include <cstdint>

namespace Fayn {

namespace {

constexpr int kBannerSteps = 20;
// The banner stays fully up this long from its turn, however quickly the boss level loaded.
constexpr int kBannerHoldMs = 1500;
constexpr int kTikiCount = 13;

Image* IntroPictureOf(const Level* theLevel) {
  return theLevel != nullptr ? static_cast<Image*>(theLevel->mBossIntroBg) : nullptr;
}

}  // namespace

void Board::InitBossIntroState() {
  SetGameState(11);
  mStateCount = 0;
  if (mMenuButton != nullptr) mMenuButton->SetDisabled(true);
  if (mLevel == nullptr) return;
  if (mLevel->mZone == 6) {
    delete mStoneBurstComp;
    mStoneBurstComp = nullptr;
    MakeBoss6StoneBurstComp();
  }
  Boss* aBoss = mLevel->mBoss;
  if (aBoss != nullptr && aBoss->mIntroImage == nullptr && !aBoss->mIntroImageName.empty() &&
      mApp != nullptr) {
    // A name that names no file loads nothing; the intro then simply has no picture of its own.
    aBoss->mIntroImage.reset(mApp->GetImage(aBoss->mIntroImageName, true, true));
  }
}

void Board::UpdateBossIntro() {
  if (mLevel != nullptr && mLevel->IsFinalBossLevel() && mUpdateCount % 7 == 0) {
    const Image* aTorch = IMAGE_BOSS_TORCH;
    const int aCels = aTorch != nullptr ? aTorch->GetCelCount() : 1;
    gTempTorchFrame = (gTempTorchFrame + 1) % aCels;
  }
  if (gNeedBossIntroSound && mBossIntroMotion[0] >= 20.0f) {
    gNeedBossIntroSound = false;
    if (mApp != nullptr) mApp->PlaySample(SOUND_NEW_BOSS_BATTLE_INTRO, 5);
  }

  if (mBossIntroActive && --mBossIntroTimer < 1) {
    if (mBossIntroSteps > 0) {
      mBossIntroMotion[0] += mBossIntroMotion[1];
      mBossIntroMotion[2] += mBossIntroMotion[4];
      mBossIntroMotion[3] += mBossIntroMotion[5];
    }
    --mBossIntroSteps;
    if (mBossIntroStage == 1 && mBossIntroSteps <= 0) {
      for (auto it = mIntroSmoke.begin(); it != mIntroSmoke.end();) {
        if (LevelTransition::UpdateSmokeParticle(*it)) {
          delete *it;
          it = mIntroSmoke.erase(it);
        } else {
          ++it;
        }
      }
      mBossIntroMotion[0] = 255.0f;
      if (mIntroSmoke.empty()) TurnBossIntroBanner();
    } else if (mBossIntroStage == -1 && mBossIntroSteps == 0) {
      mBossIntroActive = false;
      SetGameState(1);
      if (mMenuButton != nullptr) {
        mMenuButton->SetDisabled(false);
        mMenuButton->SetVisible(true);
      }
      delete mLevelTransition;
      mLevelTransition = nullptr;
    }
  }

  if (mLevel != nullptr) mLevel->UpdateBossIntro();
}

// Behind the black banner the boss level becomes current. The load's length decides how long the banner
// holds; it is measured on the machine's clock, so a demo keeps the measured value and a replay uses it.
void Board::TurnBossIntroBanner() {
  const uint32_t aStart = timeGetTime();
  ContinueFromStatsScreen();
  // Every level goes on through the intro's state, with or without a picture of its own: the banner must
  // leave, or it would hold the board and refuse all input for good.
  InitBossIntroState();
  int anElapsed = int(std::min<uint32_t>(timeGetTime() - aStart, INT32_MAX));
  if (mApp != nullptr) {
    mApp->ClearUpdateBacklog(true);
    mApp->DemoSyncInt(&anElapsed);
  }
  if (anElapsed < kBannerHoldMs) mBossIntroTimer = kBannerHoldMs / 10 - anElapsed / 10;

  // The level start cleared the banner's flag: it is still up, now on its way out.
  mBossIntroActive = true;
  mBossIntroStage = -1;
  mBossIntroMotion[1] = -mBossIntroMotion[1];
  mBossIntroMotion[4] = -mBossIntroMotion[4];
  mBossIntroMotion[5] = -mBossIntroMotion[5];
  mBossIntroSteps = kBannerSteps;
  mContinueOnLoad = false;
}

void Board::DrawBossIntro(Graphics* g) {
  const bool isLeaving = mBossIntroActive && mBossIntroStage == -1;
  if (!isLeaving) {
    if (Image* aPicture = IntroPictureOf(mNextLevel != nullptr ? mNextLevel : mLevel); aPicture != nullptr) {
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, std::clamp(int(255.0 * double(mBossIntroColor)), 0, 255)));
      g->DrawImage(aPicture, ScaleNum(-80), 0);
      g->SetColorizeImages(false);
    }
  }
  if (!mBossIntroActive) return;

  const int anAlpha = int(std::clamp(mBossIntroMotion[0], 0.0f, 255.0f));
  FillScreenBlack(g, anAlpha);
  g->PushState();
  g->SetColor(Color(255, 255, 255, anAlpha * 40 / 255));
  g->SetColorizeImages(true);
  for (int i = 0; i < kTikiCount; ++i) {
    const int anId = IMAGE_BOSSES_DEATH_BG_TIKIS_1_ID + i;
    if (Image* aTiki = GetImageById(anId); aTiki != nullptr)
      g->DrawImage(aTiki, mApp->DownScaleNum(ImgXOfs(anId) - 160), mApp->DownScaleNum(ImgYOfs(anId)));
  }
  g->PopState();
  g->SetColorizeImages(false);

  if (Image* aBoss = IMAGE_BOSS_INTRO_BOSS_TEXT; aBoss != nullptr)
    g->DrawImage(aBoss, (mWidth - aBoss->GetWidth()) / 2, int(mBossIntroMotion[2]));
  if (Image* aBattle = IMAGE_BOSS_INTRO_BATTLE_TEXT; aBattle != nullptr)
    g->DrawImage(aBattle, (mWidth - aBattle->GetWidth()) / 2, int(mBossIntroMotion[3]));
  for (const LTSmokeParticle* aPuff : mIntroSmoke) LevelTransition::DrawSmokeParticle(g, *aPuff);
}

}  // namespace Fayn
