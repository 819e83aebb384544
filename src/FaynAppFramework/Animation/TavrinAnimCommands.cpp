// Running a frame: nested sprites preloaded, then the frame's commands, each offered to the listener first:
// "delay" holds the sprite, "playsample" asks the listener for a sound, "addparticleeffect" attaches an
// effect. Other words are left to the listener.
#include "FaynAppFramework/Animation/TavrinAnim.h"

#include "FaynAppFramework/Animation/TavrinAnimTiming.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/MTRand.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <strings.h>

namespace Fayn {

namespace {

// The parameter's pieces between commas; a trailing comma adds nothing, an empty parameter has none.
std::vector<std::string> Pieces(const std::string& theParam) {
  // Blanks and empty pieces in the middle are kept: "a,,b" gives "a", "" and "b", while "a," gives
  // just "a".
  std::vector<std::string> aPieces;
  size_t aStart = 0;
  while (aStart < theParam.size()) {
    const size_t aComma = theParam.find(',', aStart);
    if (aComma == std::string::npos) {
      aPieces.push_back(theParam.substr(aStart));
      break;
    }
    aPieces.push_back(theParam.substr(aStart, aComma - aStart));
    aStart = aComma + 1;
  }
  return aPieces;
}

// Takes out the space character only, wherever it stands, so "volume = 0.5" reads the same as
// "volume=0.5". Tabs stay.
std::string WithoutBlanks(std::string theText) {
  theText.erase(std::remove(theText.begin(), theText.end(), ' '), theText.end());
  return theText;
}

// A prefix test that ignores case. A piece shorter than the key cannot match, so after a match the
// piece is at least as long as the key.
bool HasKey(const std::string& thePiece, const char* theKey) {
  return strncasecmp(thePiece.c_str(), theKey, std::char_traits<char>::length(theKey)) == 0;
}

// The leading integer of the text as atoi reads it, held to the int range.
int64_t LeadingInt(const std::string& theText) {
  // Text without a leading number gives 0, and strtoll holds an overflowing number to the long
  // long range before the clamp. The 64-bit result lets DelayCommand add and subtract bounds
  // without overflow.
  const long long aValue = std::strtoll(theText.c_str(), nullptr, 10);
  return std::clamp<long long>(aValue, INT_MIN, INT_MAX);
}

// To be called after HasKey has matched a key of this length: substr throws when the length
// exceeds the piece.
double DoubleAfter(const std::string& thePiece, size_t theKeyLength) {
  double aValue = 0;
  StringToDouble(thePiece.substr(theKeyLength), &aValue);
  return aValue;
}

void DelayCommand(TASpriteInst* theSpriteInst, const std::string& theParam) {
  const size_t aComma = theParam.find(',');
  if (aComma == std::string::npos) {
    // Without a comma the delay is fixed. Zero or less does not hold the sprite, as IsFrozen tests
    // for more than 0.
    theSpriteInst->mDelayFrames = static_cast<int32_t>(LeadingInt(Trim(theParam)));
    return;
  }
  const int64_t aLow = LeadingInt(Trim(theParam.substr(0, aComma)));
  int64_t aHigh = LeadingInt(Trim(theParam.substr(aComma + 1)));
  // The upper bound is exclusive, and an equal or reversed pair is widened to one value so that
  // the modulo below never divides by zero. "10,20" with a draw of 37 gives 37 % 10 + 10 = 17;
  // "5,5" becomes 5 to 6 and gives 5.
  if (aLow >= aHigh) aHigh = aLow + 1;
  const int64_t aDelay = int64_t(Rand()) % (aHigh - aLow) + aLow;
  theSpriteInst->mDelayFrames = static_cast<int32_t>(std::clamp<int64_t>(aDelay, INT_MIN, INT_MAX));
}

void PlaySampleCommand(TavrinAnimListener* theListener, const std::string& theParam) {
  // The first piece is the name, taken with its blanks. Options follow in any order, a repeated
  // one overrides the earlier, and unknown ones are ignored. "boom, volume=0.5, pan=-20" asks for
  // "boom" at volume 0.5, pan -20 and steps 0.
  const std::vector<std::string> aPieces = Pieces(theParam);
  std::string aName;
  double aVolume = 1.0;
  int aPan = 0;
  double aSteps = 0.0;
  for (size_t i = 0; i < aPieces.size(); ++i) {
    if (i == 0) {
      aName = aPieces[0];
      continue;
    }
    const std::string aPiece = WithoutBlanks(aPieces[i]);
    if (HasKey(aPiece, "volume="))
      aVolume = DoubleAfter(aPiece, 7);
    else if (HasKey(aPiece, "pan="))
      StringToInt(aPiece.substr(4), &aPan);
    else if (HasKey(aPiece, "steps="))
      aSteps = DoubleAfter(aPiece, 6);
  }
  // An empty parameter still reaches the listener, with an empty name and the defaults.
  if (theListener != nullptr) theListener->TavrinAnimPlaySample(aName, aPan, aVolume, aSteps);
}

TAParticleEffectRequest ParticleEffectRequest(const std::string& theParam) {
  TAParticleEffectRequest aRequest;
  // The name loses only its outer blanks, the options lose all of theirs. Offsets are matched by
  // prefix but the flags as whole words, so "oncemore" sets nothing. Options left out keep the
  // defaults of the request type.
  const std::vector<std::string> aPieces = Pieces(theParam);
  for (size_t i = 0; i < aPieces.size(); ++i) {
    if (i == 0) {
      aRequest.mName = Trim(aPieces[0]);
      continue;
    }
    const std::string aPiece = WithoutBlanks(Trim(aPieces[i]));
    if (HasKey(aPiece, "x="))
      aRequest.mXOfs = DoubleAfter(aPiece, 2);
    else if (HasKey(aPiece, "y="))
      aRequest.mYOfs = DoubleAfter(aPiece, 2);
    else if (strcasecmp(aPiece.c_str(), "attachemitter") == 0)
      aRequest.mAttachEmitter = true;
    else if (strcasecmp(aPiece.c_str(), "once") == 0)
      aRequest.mOnce = true;
    else if (strcasecmp(aPiece.c_str(), "behind") == 0)
      aRequest.mBehind = true;
    else if (strcasecmp(aPiece.c_str(), "transform") == 0)
      aRequest.mApplyTransform = true;
  }
  return aRequest;
}

// The comparison is exact, so "Smoke" and "smoke" count as different effects.
bool HoldsEffect(const TASpriteInst* theSpriteInst, const std::string& theName) {
  for (const TAParticleEffect& anEffect : theSpriteInst->mParticleEffectVector)
    if (anEffect.mName == theName) return true;
  return false;
}

}  // namespace

void TavrinAnim::FrameHit(TASpriteInst* theSpriteInst, TAFrame* theFrame, TAObjectPos* theObjectPos) {
  // Cleared before children are advanced and the listener is called, so a value set during that
  // work is not wiped at the end.
  theSpriteInst->mOnNewFrame = false;
  // A sprite object may enter part-way through its own animation: one frame of this sprite per count.
  const float aFrac = UpdatesPerSecond() / theSpriteInst->mDef->mAnimRate;
  for (TAObjectPos& aPos : theFrame->mFrameObjectPosVector) {
    if (!aPos.mIsSprite) continue;
    TASpriteInst* aChild = theSpriteInst->mChildren[size_t(aPos.mObjectNum)].mSpriteInst;
    if (aChild == nullptr) continue;
    // aFrac is the number of updates one frame of this sprite lasts: 100 updates and 25 frames a
    // second give 4. Frames with a preload count of 0 skip the loop.
    for (int32_t i = 0; i < aPos.mPreloadFrames; ++i) IncSpriteInstFrame(aChild, &aPos, aFrac);
  }

  for (const TACommand& aCommand : theFrame->mCommandVector) {
    // A true answer means the listener has dealt with the command, and the built-in handling is
    // skipped. The listener gets the word as written; lower-casing below is only for the built-in
    // words.
    if (mListener != nullptr &&
        mListener->TavrinAnimCommand(mId, theSpriteInst, aCommand.mCommand, aCommand.mParam))
      continue;
    const std::string aWord = StringToLower(aCommand.mCommand);
    if (aWord == "delay") {
      DelayCommand(theSpriteInst, aCommand.mParam);
    } else if (aWord == "playsample") {
      PlaySampleCommand(mListener, aCommand.mParam);
    } else if (aWord == "addparticleeffect") {
      const TAParticleEffectRequest aRequest = ParticleEffectRequest(aCommand.mParam);
      // "once" with the effect already attached skips the rest of the frame's commands.
      if (aRequest.mOnce && HoldsEffect(theSpriteInst, aRequest.mName)) return;
      AddParticleEffect(theSpriteInst, theObjectPos, aRequest);
    }
  }
}

}  // namespace Fayn
