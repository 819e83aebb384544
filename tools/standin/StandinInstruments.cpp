/*
 * Builds the soundtrack's samples from sums of simple waves and noise. Each block fills a silent
 * buffer, mixes its tones into it and passes it to MakeSample, which converts it and works out its
 * tuning. The blocks must stay in the order of the Instrument enum, because a sample's place in
 * the returned list is its number less one.
 */
#include "StandinInstruments.h"

#include "StandinSynth.h"

#include <cmath>

namespace Standin {

namespace {

// An instrument recorded at theHertz, tuned so that C-5 plays middle C.
ItModule::Sample MakeSample(const char* theName, const std::vector<double>& theSamples, double theHertz) {
  ItModule::Sample aSample;
  aSample.mName = theName;
  aSample.mData = ToPcm16(theSamples, 0.9);
  // A sample recorded an octave above middle C gets half of kSoundRate, so C-5 plays it at half
  // speed; one recorded at 261.63 keeps the full rate.
  aSample.mMiddleCRate = uint32_t(std::lround(kSoundRate * 261.63 / theHertz));
  aSample.mLoop = false;
  return aSample;
}

Tone Partial(double theLength, double theHertz, Wave theWave, double theAmplitude, double theAttack,
             double theDecay) {
  // Start and end pitch are the same here; a caller wanting a glide changes mTo afterwards.
  return MakeTone(0.0, theLength, theHertz, theHertz, theWave, theAmplitude, Env(theAttack, theDecay, 0.02));
}

}  // namespace

std::vector<ItModule::Sample> MakeInstruments() {
  // Octaves are counted as the tracker does, with middle C as C-5.
  constexpr double kC6 = 523.25;
  constexpr double kC5 = 261.63;
  std::vector<ItModule::Sample> aSamples;
  NoiseSource aNoise(67);
  {
    std::vector<double> aOut = Silence(0.9);
    AddTone(aOut, Partial(0.9, kC6, Wave::Sine, 1.0, 0.001, 0.3));
    // The partial two octaves up dies away far sooner than the fundamental, leaving a bright
    // strike and then a plain tone.
    AddTone(aOut, Partial(0.9, kC6 * 4.0, Wave::Sine, 0.25, 0.001, 0.04));
    aSamples.push_back(MakeSample("marimba", aOut, kC6));
  }
  {
    std::vector<double> aOut = Silence(1.2);
    // Each row is ratio, level and decay. Higher partials are weaker and shorter, and 4.2 lies off
    // the harmonic series, which adds a metallic edge.
    const double kPartials[][3] = {{1.0, 1.0, 0.6}, {2.0, 0.35, 0.3}, {3.0, 0.2, 0.2}, {4.2, 0.1, 0.1}};
    for (const auto& [aRatio, aLevel, aDecay] : kPartials)
      AddTone(aOut, Partial(1.2, kC6 * aRatio, Wave::Sine, aLevel, 0.002, aDecay));
    aSamples.push_back(MakeSample("steel drum", aOut, kC6));
  }
  {
    std::vector<double> aOut = Silence(1.4);
    Tone aTone = Partial(1.4, kC6, Wave::Sine, 1.0, 0.05, 0.9);
    aTone.mVibrato = 0.006;
    aTone.mVibratoRate = 5.0;
    AddTone(aOut, aTone);
    // The tone is reused, so the overtone keeps the same vibrato and envelope. Both ends of the
    // pitch must be set, or it would slide.
    aTone.mFrom = aTone.mTo = kC6 * 3.0;
    aTone.mAmplitude = 0.12;
    AddTone(aOut, aTone);
    AddNoise(aOut, MakeNoise(0.0, 0.3, 2500.0, 2500.0, 0.15, Env(0.03, 0.08, 0.01)), aNoise);
    aSamples.push_back(MakeSample("flute", aOut, kC6));
  }
  {
    std::vector<double> aOut = Silence(1.2);
    // The two saws are 261.63 and about 262.68 Hz, so they beat roughly once a second.
    for (const double aDetune : {1.0, 1.004})
      AddTone(aOut, Partial(1.2, kC5 * aDetune, Wave::Saw, 0.5, 0.01, 0.5));
    LowPass aFilter;
    aFilter.SetCutoff(1800.0);
    // Runs over the finished mix in time order, as a low-pass carries its past from one value to
    // the next.
    for (double& aValue : aOut) aValue = aFilter.Process(aValue);
    aSamples.push_back(MakeSample("reed", aOut, kC5));
  }
  {
    constexpr double kC4 = 130.81;
    std::vector<double> aOut = Silence(2.8);
    const double kPartials[][2] = {{1.0, 1.0}, {1.003, 0.8}, {2.0, 0.35}, {3.0, 0.15}};
    for (const auto& [aRatio, aLevel] : kPartials)
      AddTone(aOut, Partial(2.8, kC4 * aRatio, Wave::Sine, aLevel, 0.25, 1.4));
    aSamples.push_back(MakeSample("pad", aOut, kC4));
  }
  {
    // Two octaves below middle C, so C-5 plays this at four times the rate and the one-second
    // buffer lasts a quarter of a second.
    constexpr double kC3 = 65.41;
    std::vector<double> aOut = Silence(1.0);
    AddTone(aOut, Partial(1.0, kC3, Wave::Triangle, 1.0, 0.004, 0.45));
    AddTone(aOut, Partial(1.0, kC3 * 2.0, Wave::Sine, 0.5, 0.004, 0.2));
    aSamples.push_back(MakeSample("bass", aOut, kC3));
  }
  {
    std::vector<double> aOut = Silence(0.3);
    Tone aKick = Partial(0.3, 150.0, Wave::Sine, 1.0, 0.001, 0.09);
    aKick.mTo = 42.0;
    AddTone(aOut, aKick);
    // A drum has no note to tune to; passing kC5 makes C-5 play it at its recorded speed.
    aSamples.push_back(MakeSample("kick", aOut, kC5));
  }
  {
    std::vector<double> aOut = Silence(0.22);
    AddTone(aOut, Partial(0.22, 190.0, Wave::Triangle, 0.5, 0.001, 0.05));
    AddNoise(aOut, MakeNoise(0.0, 0.22, 1500.0, 1500.0, 0.9, Env(0.002, 0.07, 0.01), true), aNoise);
    aSamples.push_back(MakeSample("snare", aOut, kC5));
  }
  {
    std::vector<double> aOut = Silence(0.08);
    AddNoise(aOut, MakeNoise(0.0, 0.08, 6000.0, 6000.0, 1.0, Env(0.004, 0.022, 0.01), true), aNoise);
    aSamples.push_back(MakeSample("shaker", aOut, kC5));
  }
  {
    std::vector<double> aOut = Silence(0.35);
    Tone aSkin = Partial(0.35, kC5 * 1.15, Wave::Sine, 1.0, 0.001, 0.12);
    // The pitch starts 15% sharp, near 301 Hz, and falls to the one the sample is tuned by.
    aSkin.mTo = kC5;
    AddTone(aOut, aSkin);
    aSamples.push_back(MakeSample("conga", aOut, kC5));
  }
  {
    std::vector<double> aOut = Silence(1.4);
    AddNoise(aOut, MakeNoise(0.0, 1.4, 4000.0, 4000.0, 1.0, Env(0.002, 0.45, 0.1), true), aNoise);
    aSamples.push_back(MakeSample("crash", aOut, kC5));
  }
  return aSamples;
}

}  // namespace Standin
