// A boss's death: what it records and which sequence follows, the boss-death state with the frog's leap
// and fly-off, and on the adventure's last level the vortex, the win door and the bonus count.
#include "Corvane/Board/Board.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SoundPlayer.h"
#include "BorlLib/StringUtils.h"
#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Sound/MusicInterface.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Fayn {

namespace {

// The adventure temple record: the best time of a whole adventure, the best score and the time of the
// adventure in progress.
constexpr int kTempleBestTime = 1;
constexpr int kTempleBestScore = 2;
constexpr int kTempleRunningTime = 73;
// The challenge state of zone 7's first level (absolute level 61) opens with the adventure's end.
constexpr int kIronFrogFirstState = 60;
constexpr int kWinButtonId = 5;
// The poof's frame at which the frog leaps off.
constexpr float kPoofLeapFrame = 79.0f;
constexpr int kFlyOffUpdates = 200;
constexpr float kHalfPi = 1.570795f;
constexpr float kTwoPi = 6.28318f;

// Totals such as lives times points per life are worked out in 64 bits and narrowed here, so a
// huge value stops at the int32 limit instead of wrapping round to a negative one.
int32_t ClampToInt32(int64_t theValue) {
  return int32_t(std::clamp<int64_t>(theValue, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

// Centred at (x, y) under theTransform: the floating-point call on a 3D context, else the integer one.
void DrawCentred(Graphics* g, Image* theImage, const Transform& theTransform, float x, float y) {
  if (theImage == nullptr) return;
  if (g->Get3D() != nullptr)
    g->DrawImageTransformF(theImage, theTransform, x, y);
  else
    g->DrawImageTransform(theImage, theTransform, x, y);
}

// Called on each update for a running effect, so the transform is rebuilt from identity every
// time; otherwise the halving and the offset would pile up from one update to the next.
void PlaceEffect(PIEffect* theEffect, float x, float y) {
  theEffect->mDrawTransform.LoadIdentity();
  if (!GameUsesHighResArt()) theEffect->mDrawTransform.Scale(0.5f, 0.5f);
  theEffect->mDrawTransform.Translate(x, y);
}

// An effect that has played to its end and has nothing left on screen.
bool HasPlayedOut(const PIEffect* theEffect) {
  return theEffect->mFrameNum >= float(theEffect->mLastFrameNum) && theEffect->mCurNumParticles <= 0;
}

}  // namespace

// Does the bookkeeping for a boss whose HP has run out, then picks one of three ways on. Without
// death texts, zone 6 starts the final boss sequence and other zones go to state 3 with a score
// tip. With texts, state 4 begins and UpdateBossDeath takes over; an end sequence of 5 first
// closes the adventure's records and resets the board for a new one.
void Board::BossDied() {
  Boss* aBoss = mLevel != nullptr ? mLevel->mBoss : nullptr;
  if (aBoss == nullptr || aBoss->GetHP() > 0) return;

  if (mApp != nullptr) {
    mApp->SetCursorImage(0, IMAGE_CURSOR_POINTER);
    if (mApp->mMusicInterface != nullptr) mApp->mMusicInterface->FadeOutAll(true, 0.004);
  }
  // Has to come before the adventure's end below, which sets mScore to 0 and mNumLives to 3. The
  // difference is what this level alone earned.
  ReportBeatLevel(this, mScore - mLevelBeginScore, mNumLives);
  SetHallucinateTimer(0);
  if (mGun != nullptr) mGun->EmptyBullets(true);
  mLevel->mPoisonTimer = 0;

  UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  AdvModeVars* aVars = AdvVarsOf(this);
  const int aZone = mLevel->mZone;
  if (aVars != nullptr) {
    aVars->mBossFlag = true;
    aVars->mLevelLosses = 0;
    aVars->mBarFullCount = 0;
    // Zone 3 gives at least 30. The maximum keeps a replay of an early zone from lowering what was
    // already reached.
    aVars->mHighestLevel = std::max(aVars->mHighestLevel, ClampToInt32(int64_t(aZone) * 10));
  }

  const bool hasDeathTexts = !aBoss->mDeathText.empty();
  if (hasDeathTexts) {
    aBoss->MoveToDeathPosition(400, 100);
    if (mGun != nullptr) mGun->MoveToBossDeathPosition(float(FROG_DEATH_X), float(FROG_DEATH_Y));
  }

  // Both ways out of this branch return before the win counters and the adventure records, so
  // nothing below runs for a boss without texts.
  if (!hasDeathTexts) {
    if (aZone == 6) {
      mStateCount = 0;
      StartFinalBossSequence();
      return;
    }
    SetGameState(3);
    const LevelMgr* aMgr = LevelMgrOf(this);
    if (aMgr != nullptr && !aMgr->mScoreTips.empty())
      mScoreTipIdx = aMgr->GetScoreTipIdx(ClampToInt32(AbsoluteLevel(mLevel)));
    return;
  }

  // Practice levels do not count towards the adventure.
  const bool isDebugLevel = BorlLib::StrFindNoCase(mLevel->mId, "debug") != -1;
  if (aVars != nullptr && !isDebugLevel) {
    // While no adventure has been finished, the zones beaten follow the boss just killed. Once the
    // last entry is above zero the value is left alone here, so a new run through the early zones
    // does not lower it.
    if (aVars->mBossWins[AdvModeVars::kNumZones - 1] == 0) aVars->mZonesBeaten = aBoss->mBossNum;
    // Only the five zone bosses have a counter: the sixth entry counts finished adventures and the one
    // after it is the difficulty tier.
    if (aZone >= 1 && aZone <= AdvModeVars::kNumZones - 1) ++aVars->mBossWins[aZone - 1];
  }

  if (mLevel->mEndSequence == 5) {
    LevelMgr* aMgr = LevelMgrOf(this);
    const int aLifePoints = aMgr != nullptr ? aMgr->mBeatGamePointsForLife : 0;
    // Off an adventure board there is no temple record to write.
    if (int32_t* aTemple = GetAdvModeTempleStats(); aTemple != nullptr) {
      // The order matters: compare with the best time, copy for the win screen, then clear the
      // running time for the next adventure. Clearing first would record a time of 0.
      if (aTemple[kTempleRunningTime] < aTemple[kTempleBestTime])
        aTemple[kTempleBestTime] = aTemple[kTempleRunningTime];
      mAdvWinTime = aTemple[kTempleRunningTime];
      aTemple[kTempleRunningTime] = 0;
      const int32_t aFinalScore = ClampToInt32(int64_t(mScore) + int64_t(mNumLives) * aLifePoints);
      if (aFinalScore > aTemple[kTempleBestScore]) aTemple[kTempleBestScore] = aFinalScore;
    }
    // States 0 and 1 rise to 2; a higher state is progress already made and is kept.
    if (aProfile != nullptr && aProfile->mChallengeStates[kIronFrogFirstState] <= 1)
      aProfile->mChallengeStates[kIronFrogFirstState] = 2;
    if (PIEffect* aTorch = PIEFFECT_NONRESIZE_LS_TIKITORCH_FLAME; aTorch != nullptr) {
      aTorch->ResetAnim();
      aTorch->mEmitAfterTimeline = true;
    }
    // UpdateAdventureWin counts from these copies long after mNumLives and mScore have been reset
    // below, so they must be taken first. With 3 lives held, mAdvWinLives is 2; with none it stays
    // at 0.
    mAdvWinLives = std::max(mNumLives - 1, 0);
    mAdvWinScore = mScore;
    mAdvWinBonus = 0;
    mBypassFinalSequence = true;
    mLevelNum = 0;
    if (aVars != nullptr) aVars->mZonesBeaten = 6;
    if (mApp != nullptr) {
      const bool isHeroic = IsHardAdventureMode();
      mApp->SetAchievement(isHeroic ? "beat_heroic" : "beat_adventure");
      if (aProfile != nullptr) (isHeroic ? aProfile->mHeroicCompleted : aProfile->mAdvCompleted) = true;
    }
    mNumLives = 3;
    mScore = 0;
    mPointsToNextLife = aMgr != nullptr ? aMgr->mPointsForExtraLife : 0;
    if (mRollerScore != nullptr) mRollerScore->ForceScore(0);
    // The adventure's stored score has to restart together with the board's own, and the finished
    // adventure is counted last, after the zones-beaten test above has read the same entry.
    if (aVars != nullptr) {
      aVars->mScore = 0;
      ++aVars->mBossWins[AdvModeVars::kNumZones - 1];
    }
  }

  SetMenuBtnEnabled(false);
  SetGameState(4);
  aBoss->mDying = true;
  // UpdateBossDeath ends the explosions when this count equals 400, so it must start from 0 with
  // the state.
  mStateCount = 0;
  if (mGun != nullptr) mGun->LevelReset();
}

void Board::UpdateBossDeath() {
  // The length of the frog's walk in updates. UpdateDeathFrogJump uses it both as the limit of the
  // walk and as the divisor of each step, so it must be set before that call and must not be 0.
  END_BOSS_FROG_JUMP_TIME = 50;
  Boss* aBoss = mLevel != nullptr ? mLevel->mBoss : nullptr;
  if (aBoss == nullptr) return;
  aBoss->Update(1.0f);
  // Tested for equality: a count that jumped over 400 would leave the boss dying and the texts
  // held back.
  if (mStateCount == 400) {
    // The explosions end and the death texts may come in.
    aBoss->mDying = false;
    aBoss->mDeathTextHeld = false;
  }
  // Guards the back() below, which is undefined on an empty list. It also means that the frog's
  // jump never runs for a boss without texts.
  if (aBoss->mDeathText.empty()) return;

  if (aBoss->mDeathText.back().mAlpha > 0 && mLevel->mFinalLevel && mBossDeathClicked) {
    UpdateVortex(false);
    if (PIEffect* aTorch = PIEFFECT_NONRESIZE_LS_TIKITORCH_FLAME; aTorch != nullptr) {
      PlaceEffect(aTorch, float(mApp->DownScaleNum(370)), float(mApp->DownScaleNum(300)));
      aTorch->Update();
    }
    // mVortexAlpha rises twice: once while the vortex opens, then from 0 again after the dark frog
    // has shrunk away. Testing both values waits for the second rise.
    if (!mVortexOpening && mVortexAlpha >= 255.0f) UpdateAdventureWin();
  }

  if (mBossFrogJumping) UpdateDeathFrogJump();
}

// The win screen after the vortex: it fades in, the door waits, then slides up, the continue button
// appears, and the bonus for the lives left counts up.
void Board::UpdateAdventureWin() {
  // The steps run as a chain: each returns until it is finished, and later updates pass through it
  // to the next. From 0 this fade takes 85 updates.
  if (mWinFadeAlpha < 255.0f) {
    mWinFadeAlpha = std::min(mWinFadeAlpha + 3.0f, 255.0f);
    if (mWinFadeAlpha < 255.0f) return;
  }
  // Below zero marks the wait as over, so the sound plays once. The delay should be a whole
  // number, or the test for 0 is missed. From 2: the first update leaves 1 and returns, the second
  // leaves 0 and lets the door start, the third plays the drag sound and leaves -1.
  if (mWinDoorDelay > -1.0f) {
    if (mWinDoorDelay == 0.0f) mApp->PlaySample(SOUND_STONE_DRAG, 5);
    mWinDoorDelay -= 1.0f;
    if (mWinDoorDelay > 0.0f) return;
  }
  const float aDoorTop = float(-ImageHeight(IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_DOOR));
  if (mWinDoorY > aDoorTop) {
    mWinDoorY -= 2.0f;
    if (mWinDoorY > aDoorTop) return;
  }
  // From 0 the alpha reaches 256 on the 32nd update and is cut to 255. The button is made on that
  // update, and the count starts on the next one.
  if (mWinButtonAlpha < 255.0f) {
    mWinButtonAlpha += 8.0f;
    if (mWinButtonAlpha < 255.0f) return;
    mWinButtonAlpha = 255.0f;
    if (mBossDeathButton == nullptr) MakeAdventureWinButton();
    return;
  }
  const LevelMgr* aMgr = LevelMgrOf(this);
  const int64_t aLifePoints = int64_t(mAdvWinLives) * (aMgr != nullptr ? aMgr->mBeatGamePointsForLife : 0);
  const int64_t aTotal = aLifePoints + mAdvWinScore;
  // The count runs up to score plus life points, not just the points for lives. A total of 60000
  // goes up by 150 a time and takes 400 updates; a total of 100 would give a step of 0, so the
  // step is at least 1. The minimum below stops it exactly on the total.
  const int64_t aStep = std::max<int64_t>(aTotal / 400, 1);
  mAdvWinBonus = ClampToInt32(std::min(int64_t(mAdvWinBonus) + aStep, aTotal));
}

// Overwrites mBossDeathButton without deleting an earlier one, so the caller must find it null
// first, as UpdateAdventureWin does. If the image is missing the button is still added, but with
// no size.
void Board::MakeAdventureWinButton() {
  const ResourceId anId = IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_CONTINUE_BUTTON_ID;
  Image* anImage = GetImageById(anId);
  mBossDeathButton = new ButtonWidget(kWinButtonId, this);
  mBossDeathButton->mButtonImage = anImage;
  mBossDeathButton->mOverImage = anImage;
  mBossDeathButton->mDownImage = anImage;
  if (anImage != nullptr) {
    // One image holds the three looks side by side as cels: 0 at rest, 1 under the cursor, 2
    // pressed.
    mBossDeathButton->mNormalRect = anImage->GetCelRect(0);
    mBossDeathButton->mOverRect = anImage->GetCelRect(1);
    mBossDeathButton->mDownRect = anImage->GetCelRect(2);
  }
  mBossDeathButton->mFingerCursor = true;
  mBossDeathButton->mPriority = INT_MAX;
  mBossDeathButton->mZOrder = INT_MAX;
  const int aWidth = anImage != nullptr ? anImage->GetCelWidth() : 0;
  const int aHeight = anImage != nullptr ? anImage->GetCelHeight() : 0;
  mBossDeathButton->Resize(mApp->DownScaleNum(ImgXOfs(anId) - 160), mApp->DownScaleNum(ImgYOfs(anId)), aWidth,
                           aHeight);
  AddWidget(mBossDeathButton);
}

// The frog walks up to the dead boss, the boss goes up in a poof, and the frog leaps off the screen to the
// next level while the screen fades to black.
void Board::UpdateDeathFrogJump() {
  // Relies on UpdateBossDeath having checked the level and the boss for null.
  Boss& aBoss = *mLevel->mBoss;
  ++mBossFrogJumpCount;
  const float aJumpTime = float(END_BOSS_FROG_JUMP_TIME);
  // Each step adds an equal share of the way from the death position to a point 20 below the boss,
  // so the frog must start from where BossDied sent it. With the boss 100 further right, it moves
  // 2 a step for 50 steps.
  if (mBossFrogJumpCount <= END_BOSS_FROG_JUMP_TIME) {
    if (mGun != nullptr) {
      mGun->ForceX(int(float(mGun->GetCenterX()) + float(aBoss.GetX() - FROG_DEATH_X) / aJumpTime));
      mGun->ForceY(int(float(mGun->GetCenterY()) + float(aBoss.GetY() - FROG_DEATH_Y + 20) / aJumpTime));
    }
  } else {
    PIEffect* aPoof = mBossPoofFX;
    // Without a poof the frog still earns its life and leaps at once.
    if (aPoof == nullptr || aPoof->mFrameNum < float(aPoof->mLastFrameNum) || aPoof->mCurNumParticles > 0) {
      // The flag is cleared on the first update after the walk, so the life is given once. Zone 6
      // clears it without giving a life.
      if (mBossExtraLifePending) {
        if (mLevel->mZone != 6) {
          ++mNumLives;
          if (mApp->mSoundPlayer != nullptr) mApp->mSoundPlayer->PlayDelayed(SOUND_NEW_EXTRA_LIFE, 50, 0);
          mApp->PlaySample(SOUND_NEW_STOMP, 5);
        }
        mBossExtraLifePending = false;
      }
      if (aPoof != nullptr) {
        PlaceEffect(aPoof, float(ScaleNum(aBoss.GetX())), float(ScaleNum(aBoss.GetY())));
        aPoof->Update();
      }
    }
    // A poof shorter than the leap's frame lets the frog go once it has played out.
    const bool isPoofDone = aPoof == nullptr || aPoof->mFrameNum >= kPoofLeapFrame || HasPlayedOut(aPoof);
    // The poof can go on playing after its leap frame, so the null test keeps a second leap from
    // starting on the following updates.
    if (isPoofDone && mFrogFlyOff == nullptr && mGun != nullptr) {
      mFrogFlyOff = new FrogFlyOff();
      mFrogFlyOff->mNumFrames = kFlyOffUpdates;
      mFrogFlyOff->JumpOut(mGun, mWidth + ScaleNum(80) + ImageWidth(IMAGE_LARGE_FROG), mHeight, INT_MAX,
                           INT_MAX, std::numeric_limits<float>::max());
    }
  }

  if (mFrogFlyOff == nullptr) return;
  mFrogFlyOff->Update();
  if (mFrogFlyOff->mFrame <= 40) {
    mBossDeathFade = 0;
    return;
  }
  // The fade adds 5 per update: full black at 255 after 51 updates, and two more before the level
  // changes at 265. The field can therefore hold 260 for a moment.
  mBossDeathFade += 5.0f;
  if (mBossDeathFade < 265.0f) return;
  mBossDeathFade = 255.0f;
  mBossFrogJumping = false;
  // Read before ContinueToNextLevel, after which mLevel may be another level; for the same reason
  // aBoss must not be used past that call.
  const int aFinishedZone = mLevel->mZone;
  ContinueToNextLevel(-1, true);
  delete mFrogFlyOff;
  mFrogFlyOff = nullptr;
  if (aFinishedZone <= 5) SetupMapScreen(true, false);
}

void Board::DrawVortex(Graphics* g, bool theFinalFade) {
  // Once the vortex is open, mVortexAlpha belongs to the closing fade, so the backdrop and the
  // beams stay at full strength by themselves.
  const int anAlpha = mVortexOpening ? int(mVortexAlpha) : 255;
  g->PushState();
  FillScreenBlack(g, anAlpha);

  g->SetColorizeImages(true);
  // New faces are added at the back of the list, so going backwards paints the oldest and nearest
  // to full size on top.
  for (auto it = mVortexFaces.rbegin(); it != mVortexFaces.rend(); ++it) {
    const VortexFace& aFace = *it;
    const float t = float(aFace.mAge) / 100.0f;
    // UpdateVortex removes faces by scale, not age, so one past 100 can still be in the list; its
    // alpha would come out negative.
    if (t >= 1.0f) continue;
    g->SetColor(Color(255, 255, 255, int(255.0f - 255.0f * t)));
    Transform aTransform;
    aTransform.Scale(aFace.mScale, aFace.mScale);
    aTransform.RotateRad(aFace.mAngle);
    const bool isFirst = aFace.mImage == IMAGE_BOSS_VORTEX_FACE1;
    const int aStartX = isFirst ? 800 : 600;
    const int aStartY = isFirst ? 600 : 650;
    const int anEndY = isFirst ? 500 : 650;
    // At age 50 the first face is halfway from (800, 600) to (400, 500), at (600, 550), with alpha
    // 127. The second face moves from 600 to 400 across and stays at 650 down.
    const int x = int(float(aStartX) + float(400 - aStartX) * t);
    const int y = int(float(aStartY) + float(anEndY - aStartY) * t);
    DrawCentred(g, aFace.mImage, aTransform, float(mApp->DownScaleNum(x)), float(mApp->DownScaleNum(y)));
  }

  const int aFrogX = mGun != nullptr ? mGun->GetCenterX() : mWidth / 2;
  const int aFrogY = mGun != nullptr ? mGun->GetCenterY() : mHeight / 2;
  const float aCentreX = float(ScaleNum(aFrogX));
  const float aCentreY = float(ScaleNum(aFrogY));
  g->SetDrawMode(1);
  for (const VortexBeam& aBeam : mVortexBeams) {
    g->SetColor(Color(aBeam.mColor.mRed, aBeam.mColor.mGreen, aBeam.mColor.mBlue, anAlpha));
    Transform aTransform;
    aTransform.Scale(aBeam.mScale, aBeam.mScale);
    // The streak's length runs along the image's height, so a quarter turn is taken off to lay it
    // along its line of flight.
    aTransform.RotateRad(aBeam.mAngle - kHalfPi);
    DrawCentred(g, IMAGE_BOSS_VORTEX_STREAK, aTransform, aCentreX + aBeam.mX, aCentreY + aBeam.mY);
  }
  g->SetDrawMode(0);
  g->SetColorizeImages(false);

  Transform aFrogTransform;
  aFrogTransform.Scale(mVortexScale, mVortexScale);
  aFrogTransform.RotateRad(mVortexAngle);
  DrawCentred(g, IMAGE_BOSS_DARKFROG_FRAME_1, aFrogTransform,
              aCentreX + mVortexRadius * std::cos(mVortexAngle),
              aCentreY - mVortexRadius * std::sin(mVortexAngle));
  if (mGun != nullptr) mGun->DrawConfusionMarks(g);

  if (theFinalFade && !mVortexOpening && mVortexAlpha > 0) FillScreenBlack(g, int(mVortexAlpha));
  g->PopState();
}

// Runs the vortex through its phases: opening for 340 updates, the dark frog swinging out to its
// orbit, about 500 updates of shrinking back to the centre, then 170 of closing fade. The faces
// and beams keep moving through all of them.
void Board::UpdateVortex(bool) {
  if (mVortexOpening) {
    mVortexAlpha += 0.75f;
    if (mVortexAlpha >= 255.0f) {
      mVortexAlpha = 0;
      mVortexOpening = false;
    }
  }

  if (!mVortexOpening && mUpdateCount % 75 == 0) {
    VortexFace aFace;
    aFace.mAngle = BorlLib::FloatRange(0.0f, kTwoPi);
    aFace.mImage = Rand() % 2 == 0 ? IMAGE_BOSS_VORTEX_FACE1 : IMAGE_BOSS_VORTEX_FACE2;
    mVortexFaces.push_back(aFace);
  }
  for (auto it = mVortexFaces.begin(); it != mVortexFaces.end();) {
    ++it->mAge;
    it->mScale += 0.035f;
    if (it->mScale > 5.0f) {
      it = mVortexFaces.erase(it);
      continue;
    }
    it->mAngle += 0.01f;
    ++it;
  }

  // Without 3D acceleration a quarter as many beams are made, which keeps the drawing cheaper.
  const int aBeamEvery = mApp->Is3DAccelerated() ? 2 : 8;
  if (mUpdateCount % aBeamEvery == 0) AddVortexBeam();
  for (auto it = mVortexBeams.begin(); it != mVortexBeams.end();) {
    it->mX += it->mDX;
    it->mY += it->mDY;
    it->mScale -= it->mScaleStep;
    if (it->mScale <= 0) {
      it = mVortexBeams.erase(it);
      continue;
    }
    ++it;
  }

  if (gNeedsVortexSound && mVortexOpening) {
    gNeedsVortexSound = false;
    mApp->PlaySample(SOUND_BOSS_DARK_FROG_VORTEX, 5);
  }

  if (mVortexOpening && mVortexAlpha < 255.0f) return;
  const float anOrbit = float(mApp->DownScaleNum(340));
  mVortexAngle += 0.05f;
  if (mVortexGrowing) {
    mVortexRadius += 4.0f;
    if (mVortexRadius >= anOrbit) {
      mVortexRadius = anOrbit;
      mVortexGrowing = false;
    }
  } else if (mVortexScale > 0) {
    // Radius and scale both run down in 500 equal parts, so the frog vanishes just as it reaches
    // the centre.
    mVortexRadius -= anOrbit / 500.0f;
    mVortexScale = std::max(mVortexScale - 1.0f / 500.0f, 0.0f);
  } else if (mVortexAlpha < 255.0f) {
    mVortexAlpha += 1.5f;
    if (mVortexAlpha >= 255.0f) {
      mVortexAlpha = 255.0f;
      mApp->PlaySong(144, 0.005f);
    }
  }
}

// A beam starts out beyond the screen's corner and closes on the vortex's centre, where its scale runs
// out.
void Board::AddVortexBeam() {
  const float aHalfWidth = float(mWidth / 2);
  const float aHalfHeight = float(mHeight / 2);
  const float aDX = aHalfWidth - float(ScaleNum(-80));
  const float d = std::sqrt(aDX * aDX + aHalfHeight * aHalfHeight);
  const int aStreakHeight = ImageHeight(IMAGE_BOSS_VORTEX_STREAK);
  VortexBeam aBeam;
  // Stretches the streak to the length d. Without the image the scale is 0, and UpdateVortex drops
  // the beam on its next pass.
  aBeam.mScale = aStreakHeight > 0 ? d / float(aStreakHeight) : 0.0f;
  aBeam.mColor = Color(int(mApp->HSLToRGB(Rand() % 255, 255, 128)));
  float& aLastAngle = gBoardGlobals.mLastVortexAngle;
  aBeam.mAngle = BorlLib::FloatRange(0.0f, kTwoPi);
  // Two beams in a row never come from nearly the same side.
  if (std::fabs(aBeam.mAngle - aLastAngle) <= 0.35f) aBeam.mAngle += 0.35f;
  aLastAngle = aBeam.mAngle;
  const float aSpeed = BorlLib::FloatRange(5.0f, 10.0f);
  // The speed points against the starting offset, so the beam heads for the centre. The sine's
  // sign is flipped in both because screen y grows downwards.
  aBeam.mDX = -std::cos(aBeam.mAngle) * aSpeed;
  aBeam.mDY = std::sin(aBeam.mAngle) * aSpeed;
  aBeam.mX = 1.5f * d * std::cos(aBeam.mAngle);
  aBeam.mY = -1.5f * d * std::sin(aBeam.mAngle);
  // The beam starts 1.5 d out, so it needs 1.5 d / aSpeed updates to arrive, and the scale is
  // spread over that time. With d at 600 and a speed of 10 that is 90 updates, each taking a
  // ninetieth of the scale.
  aBeam.mScaleStep = aBeam.mScale / (1.5f * d / aSpeed);
  mVortexBeams.push_back(aBeam);
}

// A new shake replaces the one in progress; times and amounts are not added up.
void Board::ShakeScreen(int theTime, int theAmountX, int theAmountY) {
  mShakeTime = theTime;
  mShakeAmountX = theAmountX;
  mShakeAmountY = theAmountY;
}

// The frog slows while the vortex opens around the dark frog.
void Board::InitVortex() {
  if (mGun != nullptr) mGun->SetSlowTimer(300);
  mVortexOpening = true;
  mVortexAlpha = 0;
  mVortexRadius = 0;
  mVortexAngle = mGun != nullptr ? mGun->GetAngle() : 0;
  mVortexScale = 1.0f;
  mVortexGrowing = true;
  // Arms the sound for the next UpdateVortex, which plays it once and clears the flag.
  gNeedsVortexSound = true;
}

}  // namespace Fayn
