// The recorder's scenarios of a match's burst on the level of "level-home", read from the frames it draws.
//   shot-explosion     the level played by the bot until a ball burst flies clear of its colour, held about
//                      ten updates after the match
//   match-burst        the same burst's colour around it read from the frames 10 and 150 updates after the
//                      match, each drawn with the burst and without it, close; replayed by the recorder,
//                      whose notes must match
//   shot-power-burst   the first chain's balls made bombs, the bot firing until one bursts, held 8 updates
//                      into the burst; replayed by the recorder, as the bombs are given by a call
#include "Corvane/Board/BallExplosion.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/LevelRuntime/Level.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "RecorderScenarios.h"
#include "Support/ScriptedGameApp.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Recorder {
namespace {

using namespace Support;

// A ball burst of "level-home"'s level in flight, about ten updates after its match, where nothing else on
// the board has its colour within kBurstClearance px: no ball of a chain, no shot in flight and not the
// frog, which holds balls of every colour. Only blue, yellow and purple bursts are shown: elsewhere on
// this level red is the ground, green the frog and white the balls' highlights. Noted "burst colour C at
// X Y" (C the ball colour: 0 blue, 1 yellow, 4 purple; X, Y in the board's drawing), which the
// screenshot's check reads.
constexpr float kBurstClearance = 110;
// How far from the frog's centre the balls it holds reach.
constexpr float kFrogHolds = 60;

struct BurstSeen {
  int mColour = -1;
  float mX = 0;
  float mY = 0;
  const Fayn::BallExplosion* mExplosion = nullptr;  // the board's, while it lives
};

bool ColourNear(ScriptedGameApp& a, int theColour, float theX, float theY) {
  const Fayn::Board& aBoard = *a.mBoard;
  const auto isNear = [&](const Fayn::Ball& theBall) {
    // A ball bursting is not drawn.
    const bool isDrawn = !theBall.GetIsExploding() || theBall.mDrawWhileExploding;
    return isDrawn && theBall.GetColorType() == theColour &&
           std::hypot(a.ScaleNum(theBall.GetX()) - theX, a.ScaleNum(theBall.GetY()) - theY) < kBurstClearance;
  };
  for (int i = 0; i < aBoard.mLevel->mNumCurves; ++i)
    for (const Fayn::Ball* aBall : aBoard.mLevel->mCurveMgr[i]->mBallList)
      if (isNear(*aBall)) return true;
  for (const Fayn::Bullet* aBullet : aBoard.mBullets)
    if (isNear(*aBullet)) return true;
  const Fayn::Gun* aGun = aBoard.GetGun();
  return aGun != nullptr &&
         std::hypot(a.ScaleNum(float(aGun->GetCenterX())) - theX,
                    a.ScaleNum(float(aGun->GetCenterY())) - theY) < kBurstClearance + kFrogHolds;
}

// The burst to show, if one is in flight now theFramesIn frames after its match (0.3 frames an update).
BurstSeen BurstToShow(ScriptedGameApp& a, float theFramesIn = 3) {
  if (LevelInPlay(a) != kLevelHomeLevel) return {};
  for (Fayn::BallExplosion* anExplosion : a.mBoard->mBallExplosions) {
    Fayn::PIEffect* anEffect = anExplosion->mEffect;
    if (anEffect == nullptr || anEffect->mFrameNum < theFramesIn || anEffect->mFrameNum > theFramesIn + 0.5f)
      continue;
    BurstSeen aBurst;
    for (int aLayer = 1; aLayer <= 6; ++aLayer) {
      const Fayn::PILayer* aFound = anEffect->GetLayer(aLayer);
      if (aFound != nullptr && aFound->mVisible) aBurst.mColour = 6 - aLayer;
    }
    // Blue, yellow and purple: the volcano's ground is red, the frog and its lily pad green.
    constexpr int kBlue = 0, kYellow = 1, kPurple = 4;
    if (aBurst.mColour != kBlue && aBurst.mColour != kYellow && aBurst.mColour != kPurple) continue;
    // Where its fragments are: the mean of their places in the board's drawing.
    double aSumX = 0, aSumY = 0;
    int aCount = 0;
    for (Fayn::PILayer& aLayer : anEffect->mLayerVector) {
      if (!aLayer.mVisible) continue;
      for (Fayn::PIEmitterInstance& anEmitter : aLayer.mEmitterInstanceVector) {
        for (Fayn::PIParticleInstance* r = anEmitter.mParticleGroup.mHead; r != nullptr; r = r->mNext) {
          const Fayn::FaynTransform2D aPlace = anEffect->mDrawTransform * r->mTransform.GetMatrix();
          aSumX += aPlace.m[0][2];
          aSumY += aPlace.m[1][2];
          ++aCount;
        }
      }
    }
    constexpr int kLeastFragments = 20;
    if (aCount < kLeastFragments) continue;
    aBurst.mX = float(aSumX / aCount);
    aBurst.mY = float(aSumY / aCount);
    aBurst.mExplosion = anExplosion;
    if (!ColourNear(a, aBurst.mColour, aBurst.mX, aBurst.mY)) return aBurst;
  }
  return {};
}

// Notes "burst colour C at X Y", which the screenshot's check reads.
void NoteBurst(const BurstSeen& theBurst) {
  ScriptedGameApp::Note("burst colour " + std::to_string(theBurst.mColour) + " at " +
                        std::to_string(int(std::lround(theBurst.mX))) + " " +
                        std::to_string(int(std::lround(theBurst.mY))));
}

// The level of "level-home" in play, played by the bot until a burst can be shown on its own.
GameScript ExplosionShotScript() {
  constexpr int kPlayUpdates = 30000;
  return Steps(
      IntoLevelSteps(kLevelHomeLevel, "see the level in play"),
      BotPlaysStep(
          "end with a burst in flight", [](ScriptedGameApp& a) { return BurstToShow(a).mColour >= 0; },
          [](ScriptedGameApp& a) {
            NoteBurst(BurstToShow(a));
            a.EndWithoutClose();
          },
          kPlayUpdates));
}

// The colours of a burst's fragments (0xRRGGBB) by ball colour: blue, yellow, red, green, purple.
constexpr uint32_t kFragmentColours[] = {0x2060F0, 0xF0D020, 0xE02020, 0x20C040, 0xA030D0};

// What a burst draws within theRadius px of (theX, theY), read from the frame drawn with it and the same
// update drawn without it, in per mille of that disc: where it changes the frame, and of those pixels
// where it brings the colour closer to its own fragments' colour than to any other ball colour's, or to
// another's. What the level draws there itself (its wisps, its fog over the track, the heads-up display's
// gold) is alike in both frames, whatever its colour. -1 throughout when a frame is missing.
struct BurstDrawing {
  int mDrawn = -1;
  int mOwnColour = -1;
  int mOtherColour = -1;
};
BurstDrawing DrawnByBurst(ScriptedGameApp& a, const std::vector<uint32_t>& theWith,
                          const std::vector<uint32_t>& theWithout, int theColour, float theX, float theY,
                          float theRadius) {
  if (theWith.empty() || theWith.size() != theWithout.size() || theColour < 0 ||
      theColour >= int(std::size(kFragmentColours)))
    return {};
  // How far a pixel must come towards a colour (in RGB steps) to count as brought towards it.
  constexpr float kLeastGain = 8;
  const auto Distance = [](uint32_t theA, uint32_t theB) {
    float aSum = 0;
    for (const int aShift : {16, 8, 0}) {
      const float d = float(int((theA >> aShift) & 0xFF) - int((theB >> aShift) & 0xFF));
      aSum += d * d;
    }
    return std::sqrt(aSum);
  };
  long anArea = 0, aDrawn = 0, anOwn = 0, anOther = 0;
  for (int y = std::max(0, int(theY - theRadius)); y <= std::min(a.mHeight - 1, int(theY + theRadius)); ++y) {
    for (int x = std::max(0, int(theX - theRadius)); x <= std::min(a.mWidth - 1, int(theX + theRadius));
         ++x) {
      if (std::hypot(float(x) - theX, float(y) - theY) > theRadius) continue;
      ++anArea;
      const size_t anAt = size_t(y) * size_t(a.mWidth) + size_t(x);
      if (theWith[anAt] == theWithout[anAt]) continue;
      ++aDrawn;
      int aNearest = -1;
      float aMostGain = kLeastGain;
      for (int c = 0; c < int(std::size(kFragmentColours)); ++c) {
        const float aGain =
            Distance(theWithout[anAt], kFragmentColours[c]) - Distance(theWith[anAt], kFragmentColours[c]);
        if (aGain > aMostGain) {
          aMostGain = aGain;
          aNearest = c;
        }
      }
      if (aNearest == theColour) ++anOwn;
      if (aNearest >= 0 && aNearest != theColour) ++anOther;
    }
  }
  if (anArea == 0) return {};
  return {int(aDrawn * 1000 / anArea), int(anOwn * 1000 / anArea), int(anOther * 1000 / anArea)};
}

// The frame of this update drawn twice, with the burst and without it (taken off the board's list for the
// second drawing and put back where it was): what differs is what the burst draws. Without the burst on
// the board (null: its effect over and deleted) the two frames are alike. Either frame is empty when none
// could be drawn and read.
std::pair<std::vector<uint32_t>, std::vector<uint32_t>> FramesWithAndWithout(
    ScriptedGameApp& a, const Fayn::BallExplosion* theExplosion) {
  std::pair<std::vector<uint32_t>, std::vector<uint32_t>> aFrames;
  aFrames.first = a.CaptureFrame();
  std::list<Fayn::BallExplosion*>& aList = a.mBoard->mBallExplosions;
  const auto anAt = std::find(aList.begin(), aList.end(), theExplosion);
  if (theExplosion == nullptr || anAt == aList.end()) {
    aFrames.second = a.CaptureFrame();
    return aFrames;
  }
  std::list<Fayn::BallExplosion*> aHeld;
  const auto aNext = std::next(anAt);
  aHeld.splice(aHeld.begin(), aList, anAt);
  aFrames.second = a.CaptureFrame();
  aList.splice(aNext, aHeld);
  return aFrames;
}

struct MatchBurstWatch {
  BurstSeen mBurst;
  float mFramesIn = 0;  // its effect's frame when last seen: a later burst in its place in memory is younger
  int mUpdates = -1;    // since the match; -1 while the bot plays
  BurstDrawing mSeen;
  int mPixelsGone = -1;
  bool mDone = false;
};

// "level-home"'s level played by the bot until a burst flies clear of its colour (as the explosion's
// picture has it) away from the level's fog. Each frame read is drawn twice, with the burst and without it:
// 10 updates after the match, what the burst draws in the disc of kMatchReach px about it and in which
// colour; 150 updates after it, when it is over, how many pixels of the whole frame it still draws. At the
// burst the bot stops and the pointer (the aim cursor, of the loaded ball's colour) goes to the far corner.
GameScript MatchBurstScript() {
  constexpr int kPlayUpdates = 30000;
  constexpr float kMatchReach = 80;
  // Seen 8 updates after the match, 2.4 frames in, so the pointer is gone by the 10th.
  constexpr float kSeenFramesIn = 2.4f;
  constexpr int kSeenAt = 8;
  constexpr int kBurstSeenAt = 10;
  constexpr int kBurstGoneAt = 150;
  // The level's fog lies along the screen's edges, 50 px deep, and washes out what is drawn under it: a
  // burst nearer an edge than that and a margin shows no colour to read.
  constexpr float kFogDepth = 60;
  auto aBot = std::make_shared<QueuedBot>();
  auto aWatch = std::make_shared<MatchBurstWatch>();
  const auto aWatchBurst = [aBot, aWatch](ScriptedGameApp& a) {
    MatchBurstWatch& w = *aWatch;
    if (w.mUpdates < 0) {
      w.mBurst = BurstToShow(a, kSeenFramesIn);
      if (w.mBurst.mColour < 0 || std::min({w.mBurst.mX, w.mBurst.mY, float(a.mWidth) - w.mBurst.mX,
                                            float(a.mHeight) - w.mBurst.mY}) < kFogDepth) {
        aBot->Act(a);
        return;
      }
      w.mUpdates = kSeenAt;
      w.mFramesIn = w.mBurst.mExplosion->mEffect->mFrameNum;
      a.PointAt(w.mBurst.mX < a.mWidth / 2 ? a.mWidth - 1 : 0,
                w.mBurst.mY < a.mHeight / 2 ? a.mHeight - 1 : 0);
      return;
    }
    ++w.mUpdates;
    // Followed each update: once the board has let go of it, it is gone for good.
    const std::list<Fayn::BallExplosion*>& aList = a.mBoard->mBallExplosions;
    if (std::find(aList.begin(), aList.end(), w.mBurst.mExplosion) == aList.end() ||
        w.mBurst.mExplosion->mEffect == nullptr || w.mBurst.mExplosion->mEffect->mFrameNum < w.mFramesIn)
      w.mBurst.mExplosion = nullptr;
    if (w.mBurst.mExplosion != nullptr) w.mFramesIn = w.mBurst.mExplosion->mEffect->mFrameNum;
    if (w.mUpdates == kBurstSeenAt) {
      const auto [aWith, aWithout] = FramesWithAndWithout(a, w.mBurst.mExplosion);
      w.mSeen = DrawnByBurst(a, aWith, aWithout, w.mBurst.mColour, w.mBurst.mX, w.mBurst.mY, kMatchReach);
    }
    if (w.mUpdates < kBurstGoneAt) return;
    const auto [aWith, aWithout] = FramesWithAndWithout(a, w.mBurst.mExplosion);
    w.mPixelsGone = int(ScriptedGameApp::DifferingPixels(aWith, aWithout));
    w.mDone = true;
  };
  return Steps(IntoLevelSteps(kLevelHomeLevel, "see the level in play"),
               GameScriptStep(
                   "see a burst come and go", [aWatch](ScriptedGameApp&) { return aWatch->mDone; },
                   [aWatch](ScriptedGameApp&) {
                     NoteBurst(aWatch->mBurst);
                     const BurstDrawing& aSeen = aWatch->mSeen;
                     const int aGone = aWatch->mPixelsGone;
                     ScriptedGameApp::Note(
                         "burst " + std::to_string(kBurstSeenAt) + " updates after the match: " +
                         (aSeen.mDrawn < 0 ? std::string("frames: none")
                                           : std::to_string(aSeen.mDrawn) + " per mille drawn, " +
                                                 std::to_string(aSeen.mOwnColour) + " towards its colour, " +
                                                 std::to_string(aSeen.mOtherColour) + " towards another"));
                     ScriptedGameApp::Note(
                         "burst " + std::to_string(kBurstGoneAt) + " updates after the match: " +
                         (aGone < 0 ? std::string("frames: none") : std::to_string(aGone) + " pixels drawn"));
                   },
                   0, aWatchBurst, kPlayUpdates),
               CloseStep(0));
}

// "level-home"'s level once it rolls, every ball of its first chain given the bomb power by a call, then
// played by the bot until one of them explodes: held 8 updates into the burst.
GameScript PowerBurstShotScript() {
  return Steps(ContinueAdventureSteps(),
               GameScriptStep(
                   "give the first chain bombs",
                   [](ScriptedGameApp& a) {
                     return LevelInPlay(a) == kLevelHomeLevel && a.mBoard->mLevel != nullptr &&
                            a.mBoard->mLevel->mNumCurves > 0 &&
                            a.mBoard->mLevel->mCurveMgr[0]->mBallList.size() >= 10;
                   },
                   [](ScriptedGameApp& a) {
                     for (Fayn::Ball* aBall : a.mBoard->mLevel->mCurveMgr[0]->mBallList)
                       aBall->SetPowerType(Fayn::PowerType_Bomb, false);
                   },
                   0),
               // A bomb's burst (kind 0): another chain's power ball may burst first, without the explosion.
               BotPlaysStep(
                   "fire until a bomb bursts",
                   [](ScriptedGameApp& a) {
                     if (a.mBoard == nullptr) return false;
                     for (const Fayn::PowerEffect* anEffect : a.mBoard->mPowerEffects)
                       if (anEffect->GetType() == 0) return true;
                     return false;
                   },
                   &DoNothing, 30000),
               EndAfterStep("end 8 updates into the burst", 8));
}

}  // namespace

Scenarios LevelBurstScenarios() {
  return {
      {"shot-explosion", &ExplosionShotScript},
      {"match-burst", &MatchBurstScript},
      {"shot-power-burst", &PowerBurstShotScript},
  };
}

}  // namespace Recorder
