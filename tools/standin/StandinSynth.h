// The sound-making pieces the stand-in sounds and the soundtrack's instruments are built from: a seeded
// noise source, a one-pole filter, oscillators gliding between two pitches under an envelope, and the
// conversion to 16-bit samples. Only arithmetic on the given seed, so every run makes the same samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Standin {

constexpr uint32_t kSoundRate = 22050;

// White noise from -1 to 1; the same seed gives the same run.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t theSeed) : mState(theSeed * 2654435761u + 0x9E3779B9u) {}
  double Next();

 private:
  uint32_t mState;
};

// A one-pole low-pass filter whose cutoff may change as it runs.
class LowPass {
 public:
  void SetCutoff(double theHertz);
  double Process(double theInput);

 private:
  double mCoefficient = 1.0;
  double mState = 0.0;
};

enum class Wave : uint8_t { Sine, Square, Triangle, Saw };

// Rises linearly over mAttack seconds, then falls exponentially with time constant mDecay (0 holds), and
// fades linearly to silence over the last mRelease seconds of the sound.
struct Envelope {
  double mAttack = 0.002;
  double mDecay = 0.0;
  double mRelease = 0.01;
};

// Adds a tone from theStart for theLength seconds whose pitch glides exponentially from theFrom to theTo
// hertz; theVibrato (a fraction of the pitch) wobbles it theVibratoRate times a second.
struct Tone {
  double mStart = 0.0;
  double mLength = 0.1;
  double mFrom = 440.0;
  double mTo = 440.0;
  Wave mWave = Wave::Sine;
  double mAmplitude = 0.5;
  Envelope mEnvelope;
  double mVibrato = 0.0;
  double mVibratoRate = 6.0;
};
void AddTone(std::vector<double>& theOut, const Tone& theTone);

// Adds noise from theStart for theLength seconds through a low-pass filter whose cutoff glides from
// theFrom to theTo hertz; isHigh keeps what the filter takes away instead (a hiss).
struct Noise {
  double mStart = 0.0;
  double mLength = 0.1;
  double mFrom = 4000.0;
  double mTo = 4000.0;
  double mAmplitude = 0.5;
  Envelope mEnvelope;
  bool isHigh = false;
};
void AddNoise(std::vector<double>& theOut, const Noise& theNoise, NoiseSource& theSource);

// Builders for the recipes' one-line tones and noises.
inline Envelope Env(double theAttack, double theDecay, double theRelease) {
  Envelope anEnvelope;
  anEnvelope.mAttack = theAttack;
  anEnvelope.mDecay = theDecay;
  anEnvelope.mRelease = theRelease;
  return anEnvelope;
}

inline Tone MakeTone(double theStart, double theLength, double theFrom, double theTo, Wave theWave,
                     double theAmplitude, const Envelope& theEnvelope) {
  Tone aTone;
  aTone.mStart = theStart;
  aTone.mLength = theLength;
  aTone.mFrom = theFrom;
  aTone.mTo = theTo;
  aTone.mWave = theWave;
  aTone.mAmplitude = theAmplitude;
  aTone.mEnvelope = theEnvelope;
  return aTone;
}

inline Tone WithVibrato(Tone theTone, double theVibrato, double theRate) {
  theTone.mVibrato = theVibrato;
  theTone.mVibratoRate = theRate;
  return theTone;
}

inline Noise MakeNoise(double theStart, double theLength, double theFrom, double theTo, double theAmplitude,
                       const Envelope& theEnvelope, bool isHigh = false) {
  Noise aNoise;
  aNoise.mStart = theStart;
  aNoise.mLength = theLength;
  aNoise.mFrom = theFrom;
  aNoise.mTo = theTo;
  aNoise.mAmplitude = theAmplitude;
  aNoise.mEnvelope = theEnvelope;
  aNoise.isHigh = isHigh;
  return aNoise;
}

// theSeconds of silence to add into.
std::vector<double> Silence(double theSeconds);

// Makes theSamples loop without a click at theLength samples: what lies past it is blended over the start.
void MakeSeamless(std::vector<double>& theSamples, size_t theLength);

// The samples scaled so that the loudest is theLevel of full scale (0 to 1), as 16-bit values.
std::vector<int16_t> ToPcm16(const std::vector<double>& theSamples, double theLevel);

}  // namespace Standin
