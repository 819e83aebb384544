/*
 * Runs a scene's ambience on a timer counted in updates. Init turns each file into a sound id and
 * notes which loads belong to the scene, StartScene fades in the loops, and Update plays one
 * random sound whenever the drawn delay has passed. The mPlayed flags carry the cycle from one
 * pick to the next. Init must succeed before the ids are used, and Cleanup gives the owned sounds
 * back.
 */
#include "Corvane/Sound/Soundscape.h"

#include "BorlLib/SafeRand.h"
#include "BorlLib/SoundPlayer.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Sound/SoundManager.h"

#include <cstdint>

namespace Fayn {

Soundscape::Soundscape(const std::string& theId, BorlLib::SoundPlayer* theSoundPlayer,
                       SoundManager* theSoundManager)
    : mId(theId), mSoundPlayer(theSoundPlayer), mSoundManager(theSoundManager) {}

// Add sounds before Init, because only Init resolves mFile to an id.
void Soundscape::AddSound(const SoundItem& theItem) { mSounds.push_back(theItem); }

void Soundscape::SetDefaults(const SoundscapeDefaults& theDefaults) { mDefaults = theDefaults; }

void Soundscape::DrawDelay() { mDelay = BorlLib::IntRange(mDefaults.mMinTime, mDefaults.mMaxTime); }

bool Soundscape::Init() {
  mUpdateCounter = 0;
  DrawDelay();
  for (SoundItem& aSound : mSounds) {
    aSound.mPlayed = false;
    // A sound that was loaded before (by the resource manager, say) is not this scene's to release.
    const int aBefore = mSoundManager->GetNumSounds();
    aSound.mSoundId = mSoundManager->LoadSound(aSound.mFile);
    // Growth of the sound count marks a new load: 12 before and 13 after means owned, 12 and 12
    // means it was already there. If a later item fails, earlier ones keep this flag, so Cleanup
    // can still release them.
    aSound.mOwnsSound = aSound.mSoundId >= 0 && mSoundManager->GetNumSounds() > aBefore;
    if (aSound.mSoundId == -1) {
      if (mPopup) mPopup("Unable to lound soundscape sound: " + aSound.mFile);
      return false;
    }
  }
  return true;
}

void Soundscape::StartScene() {
  mUpdateCounter = 0;
  DrawDelay();
  for (SoundItem& aSound : mSounds) {
    if (!aSound.mLoop) continue;
    mSoundPlayer->FadeIn(aSound.mSoundId, 0.005f, aSound.mVolume);
    aSound.mPlayed = true;
  }
}

void Soundscape::Update() {
  if (++mUpdateCounter != mDelay) return;
  mUpdateCounter = 0;
  DrawDelay();

  std::vector<SoundItem*> aCandidates;
  int64_t aTotal = 0;
  auto aCollect = [&]() {
    for (SoundItem& aSound : mSounds) {
      if (aSound.mLoop || aSound.mPlayed) continue;
      aCandidates.push_back(&aSound);
      // A weight below 1 counts as 1, so the sum is never 0.
      aTotal += aSound.mRandomWeight < 1 ? 1 : aSound.mRandomWeight;
    }
  };
  aCollect();
  // Clearing the flags and collecting again starts the next cycle. With loops only, the list stays
  // empty and the return below avoids a modulo by zero.
  if (aCandidates.empty()) {
    for (SoundItem& aSound : mSounds) {
      if (!aSound.mLoop) aSound.mPlayed = false;
    }
    aCollect();
  }
  if (aCandidates.empty()) return;

  // With weights 1, 3 and 1 the total is 5: a draw of 0 picks the first sound, 1 to 3 the second
  // and 4 the third.
  const int64_t aDraw = Rand() % aTotal;
  int64_t aRunning = 0;
  SoundItem* aChosen = aCandidates.back();
  for (SoundItem* aCandidate : aCandidates) {
    aRunning += aCandidate->mRandomWeight < 1 ? 1 : aCandidate->mRandomWeight;
    if (aRunning > aDraw) {
      aChosen = aCandidate;
      break;
    }
  }
  aChosen->mPlayed = true;
  const int aPitch = BorlLib::IntRange(aChosen->mPitchMin, aChosen->mPitchMax);
  const int aPan =
      aChosen->mPan != INT_MAX ? aChosen->mPan : BorlLib::IntRange(mDefaults.mPanMin, mDefaults.mPanMax);
  mSoundPlayer->PlayPitchShifted(aChosen->mSoundId, aPitch, aPan, 5);
}

void Soundscape::Cleanup() {
  for (SoundItem& aSound : mSounds) {
    if (aSound.mSoundId >= 0 && aSound.mOwnsSound)
      mSoundManager->ReleaseSound(static_cast<unsigned>(aSound.mSoundId));
    // With the flag cleared, a second Cleanup releases nothing.
    aSound.mOwnsSound = false;
  }
}

}  // namespace Fayn
