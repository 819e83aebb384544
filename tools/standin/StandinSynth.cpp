/*
 * Mixes tones and filtered noise into a buffer of doubles, then turns the mix into 16-bit samples.
 * AddTone and AddNoise add to what the buffer already holds and never lengthen it, so Silence has
 * to make it long enough first. Sums may pass 1 meanwhile, as ToPcm16 sets the level at the end. A
 * NoiseSource carries its state from call to call, so the order of AddNoise calls sharing one
 * changes the samples.
 */
#include "StandinSynth.h"

#include <algorithm>
#include <cmath>

namespace Standin {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Expects thePhase in [0, 1), one turn of the wave; AddTone wraps it to that.
double WaveAt(Wave theWave, double thePhase) {
  switch (theWave) {
    case Wave::Sine:
      return std::sin(kTwoPi * thePhase);
    case Wave::Square:
      return thePhase < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle:
      return thePhase < 0.5 ? 4.0 * thePhase - 1.0 : 3.0 - 4.0 * thePhase;
    case Wave::Saw:
      break;
  }
  return 2.0 * thePhase - 1.0;
}

double EnvelopeAt(const Envelope& theEnvelope, double theTime, double theLength) {
  double aLevel = 1.0;
  if (theEnvelope.mAttack > 0.0 && theTime < theEnvelope.mAttack) {
    aLevel = theTime / theEnvelope.mAttack;
  } else if (theEnvelope.mDecay > 0.0) {
    // Time counts from the end of the attack, so the fall starts at full level: with mDecay 0.1 it
    // is down to about 0.37 a tenth of a second later.
    aLevel = std::exp(-(theTime - theEnvelope.mAttack) / theEnvelope.mDecay);
  }
  const double aLeft = theLength - theTime;
  if (theEnvelope.mRelease > 0.0 && aLeft < theEnvelope.mRelease)
    aLevel *= std::max(0.0, aLeft) / theEnvelope.mRelease;
  return aLevel;
}

// The sample range [first, last) of a span of theLength seconds from theStart inside theOut.
bool Span(const std::vector<double>& theOut, double theStart, double theLength, size_t& theFirst,
          size_t& theLast) {
  // Negated comparisons, so that NaN is refused too.
  if (!(theStart >= 0.0) || !(theLength > 0.0)) return false;
  theFirst = std::min(theOut.size(), size_t(theStart * kSoundRate));
  theLast = std::min(theOut.size(), theFirst + size_t(theLength * kSoundRate));
  return theFirst < theLast;
}

}  // namespace

double NoiseSource::Next() {
  mState ^= mState << 13;
  mState ^= mState >> 17;
  mState ^= mState << 5;
  // Maps 0 to -1 and the largest 32-bit value to exactly 1.
  return double(mState) / 2147483647.5 - 1.0;
}

void LowPass::SetCutoff(double theHertz) {
  const double aHertz = std::clamp(theHertz, 1.0, kSoundRate * 0.49);
  // Stays between 0 and 1, so the output moves towards the input without overshooting; 1000 Hz
  // gives about 0.25.
  mCoefficient = 1.0 - std::exp(-kTwoPi * aHertz / kSoundRate);
}

double LowPass::Process(double theInput) {
  mState += mCoefficient * (theInput - mState);
  return mState;
}

void AddTone(std::vector<double>& theOut, const Tone& theTone) {
  size_t aFirst = 0;
  size_t aLast = 0;
  if (!Span(theOut, theTone.mStart, theTone.mLength, aFirst, aLast) || !(theTone.mFrom > 0.0) ||
      !(theTone.mTo > 0.0))
    return;
  // Equal times give equal pitch ratios: 440 to 880 Hz passes 622 halfway.
  const double aRatio = std::log(theTone.mTo / theTone.mFrom);
  double aPhase = 0.0;
  for (size_t i = aFirst; i < aLast; ++i) {
    const double aTime = double(i - aFirst) / kSoundRate;
    double aHertz = theTone.mFrom * std::exp(aRatio * aTime / theTone.mLength);
    if (theTone.mVibrato != 0.0)
      aHertz *= 1.0 + theTone.mVibrato * std::sin(kTwoPi * theTone.mVibratoRate * aTime);
    theOut[i] += theTone.mAmplitude * EnvelopeAt(theTone.mEnvelope, aTime, theTone.mLength) *
                 WaveAt(theTone.mWave, aPhase);
    // Summed step by step, so the wave doesn't jump as the pitch changes.
    aPhase += aHertz / kSoundRate;
    aPhase -= std::floor(aPhase);
  }
}

void AddNoise(std::vector<double>& theOut, const Noise& theNoise, NoiseSource& theSource) {
  size_t aFirst = 0;
  size_t aLast = 0;
  if (!Span(theOut, theNoise.mStart, theNoise.mLength, aFirst, aLast) || !(theNoise.mFrom > 0.0) ||
      !(theNoise.mTo > 0.0))
    return;
  const double aRatio = std::log(theNoise.mTo / theNoise.mFrom);
  LowPass aFilter;
  for (size_t i = aFirst; i < aLast; ++i) {
    const double aTime = double(i - aFirst) / kSoundRate;
    aFilter.SetCutoff(theNoise.mFrom * std::exp(aRatio * aTime / theNoise.mLength));
    const double aWhite = theSource.Next();
    const double aLow = aFilter.Process(aWhite);
    theOut[i] += theNoise.mAmplitude * EnvelopeAt(theNoise.mEnvelope, aTime, theNoise.mLength) *
                 (theNoise.isHigh ? aWhite - aLow : aLow);
  }
}

std::vector<double> Silence(double theSeconds) {
  return std::vector<double>(size_t(std::max(0.0, theSeconds) * kSoundRate), 0.0);
}

void MakeSeamless(std::vector<double>& theSamples, size_t theLength) {
  if (theLength == 0 || theLength >= theSamples.size()) return;
  const size_t aBlend = std::min(theLength, theSamples.size() - theLength);
  for (size_t i = 0; i < aBlend; ++i) {
    const double aMix = double(i) / double(aBlend);
    // The first sample becomes the one that followed the loop's last, so the wrap is continuous.
    theSamples[i] = theSamples[i] * aMix + theSamples[theLength + i] * (1.0 - aMix);
  }
  theSamples.resize(theLength);
}

std::vector<int16_t> ToPcm16(const std::vector<double>& theSamples, double theLevel) {
  double aPeak = 0.0;
  for (const double aValue : theSamples) aPeak = std::max(aPeak, std::fabs(aValue));
  // Quiet mixes are raised as well as loud ones lowered; an all-zero mix stays zero instead of
  // dividing by zero.
  const double aScale = aPeak > 0.0 ? std::clamp(theLevel, 0.0, 1.0) * 32767.0 / aPeak : 0.0;
  std::vector<int16_t> aPcm(theSamples.size());
  for (size_t i = 0; i < theSamples.size(); ++i)
    aPcm[i] = int16_t(std::lround(std::clamp(theSamples[i] * aScale, -32767.0, 32767.0)));
  return aPcm;
}

}  // namespace Standin
