/*
 * Turns a sound's string id into the bytes of a WAV file, with no recording behind it. The id is
 * looked up in an ordered rule table for a family and a loop flag, and is hashed for the noise
 * seed and, unless it ends in a digit, for the pitch. The family's tones and noise are mixed as
 * doubles, loops are folded, and the result becomes 16-bit samples behind a WAV header. Nothing is
 * kept between sounds: each gets a fresh noise source from its seed, so the order in which a
 * family draws from that source is part of how it sounds.
 */
#include "StandinSounds.h"

#include "StandinSet.h"
#include "StandinSynth.h"

#include <cctype>
#include <cmath>
#include <iterator>

namespace Standin {

namespace {

// One line of the rule table. A pattern without a star at an end is tied to that end of the id, so
// "*_BALL" takes only ids that end in _BALL. The loop flag belongs to the rule and not to the
// family: Rumble, Crackle, Zap, Warble and Chirp each appear both looped and unlooped.
struct SoundRule {
  const char* mPattern;
  SoundFamily mFamily;
  bool isLoop;
};

// The first rule whose pattern matches a sound's string id names its family; the order matters where
// names share words (a power-up's "SKELETONHIT" is no hit, a grotto's explosion is bubbles).
constexpr SoundRule kRules[] = {
    // The doctor's and the skeleton's sounds each of its own family, so that within a fight a player tells
    // the boss hurt from the frog hurt, its anger from its greeting, a shield turning a ball from a hit.
    {"*BOSS2_INTRO*", SoundFamily::Roar, false},
    {"*BOSS2_ENRAGE*", SoundFamily::Warble, false},  // its magic stirred
    {"*BOSS2_FIRE*", SoundFamily::Zap, false},       // a rune leaving a staff
    {"*BOSS2_SHIELD_HIT*", SoundFamily::Click, false},
    {"*BOSS2_PLAYER_HIT*", SoundFamily::Crackle, false},  // a rune burning the frog
    {"*BOSS2_HIT*", SoundFamily::Thud, false},
    {"*BOSS2_DIE*", SoundFamily::Explosion, false},
    {"*BOSS3_INTRO*", SoundFamily::Roar, false},
    {"*BOSS3_ENRAGE*", SoundFamily::Rumble, false},  // its bones rattling
    {"*BOSS3_FIRE*", SoundFamily::Whoosh, false},    // a head thrown
    {"*BOSS3_PLAYER_HIT*", SoundFamily::Thud, false},
    {"*BOSS3_HIT*", SoundFamily::Snap, false},  // bone cracking
    {"*BOSS3_DIE*", SoundFamily::Explosion, false},
    {"SOUND_SKELETON_HIT", SoundFamily::Pop, false},  // a mini skeleton broken
    {"*BALLFIRE*", SoundFamily::Shot, false},
    {"*BALLCLICK2*", SoundFamily::Thud, false},  // a shot landing in a chain
    {"*UNDERWATER_ROLL*", SoundFamily::Rumble, true},
    {"*UNDERWATER_*", SoundFamily::Bubble, false},
    {"*CANNON_FIRE*", SoundFamily::Explosion, false},
    {"*POWERUP_APPEARS*", SoundFamily::Appear, false},
    {"*POWERUP_DISAPPEARS*", SoundFamily::Vanish, false},
    {"*POWERUP*", SoundFamily::PowerUp, false},
    {"*EAT_BALL*", SoundFamily::Thud, false},
    {"*_BALL", SoundFamily::PowerUp, false},
    {"*TRIGGER*", SoundFamily::PowerUp, false},
    {"*SLOW*", SoundFamily::PowerUp, false},
    {"*BAR_FULL*", SoundFamily::PowerUp, false},
    {"*MULT_ACTIVATED*", SoundFamily::PowerUp, false},
    {"*MULT_LOOP*", SoundFamily::Warble, true},
    {"*BURNING*", SoundFamily::Crackle, true},
    {"*LIGHTNING_LOOP*", SoundFamily::Zap, true},
    {"*STORM*", SoundFamily::Rumble, true},
    {"*ROLLING*", SoundFamily::Rumble, true},
    {"*RUMBLE*", SoundFamily::Rumble, true},
    {"*DAIS_LOWERING*", SoundFamily::Rumble, false},
    {"*STONE_DRAG*", SoundFamily::Rumble, false},
    {"*SEAGULLS*", SoundFamily::Chirp, true},
    {"*CHICKEN*", SoundFamily::Chirp, false},
    {"*MOUSEOVER*", SoundFamily::Hover, false},
    {"*BUTTON*", SoundFamily::Click, false},
    {"*CLICK*", SoundFamily::Click, false},
    {"*CLAP*", SoundFamily::Click, false},
    {"*TALLY*", SoundFamily::Tick, false},
    {"*COUNTER*", SoundFamily::Tick, false},
    {"*COUNTDOWN*", SoundFamily::Tick, false},
    {"*TRAIL_LIGHT_END*", SoundFamily::Appear, false},
    {"*TRAIL_LIGHT*", SoundFamily::Tick, false},
    {"*BALLDESTROYED*", SoundFamily::Pop, false},
    {"*COMBO*", SoundFamily::Appear, false},
    {"*BONUS*", SoundFamily::Appear, false},
    {"*SHADOW*", SoundFamily::Warble, false},
    {"*DISAPPEAR*", SoundFamily::Vanish, false},
    {"*APPEAR*", SoundFamily::Appear, false},
    {"*WARNING*", SoundFamily::Alarm, false},
    {"*LEAP*", SoundFamily::Boing, false},
    {"*JUMP*", SoundFamily::Boing, false},
    {"*LAUNCH*", SoundFamily::Boing, false},
    {"*FLIP*", SoundFamily::Whoosh, false},
    {"*WHOOSH*", SoundFamily::Whoosh, false},
    {"*ZOOM*", SoundFamily::Whoosh, false},
    {"*EXTINGUISHED*", SoundFamily::Whoosh, false},
    {"*TELEPORT*", SoundFamily::Warble, false},
    {"*MINDWARP*", SoundFamily::Warble, false},
    {"*STUNNED*", SoundFamily::Warble, false},
    {"*VORTEX*", SoundFamily::Warble, false},
    {"*TRANSFORM*", SoundFamily::Warble, false},
    {"*FROG_FALL*", SoundFamily::Whistle, false},
    {"*COCONUT_DROP*", SoundFamily::Whistle, false},  // falls whistling, not a thud
    {"*GAME_OVER*", SoundFamily::LifeLost, false},
    {"*GAMEOVER*", SoundFamily::LifeLost, false},
    {"*TIME_UP*", SoundFamily::LifeLost, false},
    {"*SKULL_CHOMP*", SoundFamily::Snap, false},
    {"*CHOMP*", SoundFamily::Thud, false},
    {"*EXPLO*", SoundFamily::Explosion, false},
    {"*THUNDER*", SoundFamily::Explosion, false},
    {"*SHIPWRECK*", SoundFamily::Explosion, false},
    {"*SMASH*", SoundFamily::Explosion, false},
    {"*DIE*", SoundFamily::Explosion, false},
    {"*DEATH*", SoundFamily::Explosion, false},
    {"*BATTLE_INTRO*", SoundFamily::Fanfare, false},
    {"*STING*", SoundFamily::Fanfare, false},
    {"*FIGHT*", SoundFamily::Fanfare, false},
    {"*CREDITS_MUSIC*", SoundFamily::Fanfare, false},
    {"*TALK*", SoundFamily::Roar, false},
    {"*ROAR*", SoundFamily::Roar, false},
    {"*ENRAGE*", SoundFamily::Roar, false},
    {"*BERSERK*", SoundFamily::Roar, false},
    {"*RETALIATE*", SoundFamily::Roar, false},
    {"*INTRO*", SoundFamily::Roar, false},
    {"*IDOL*", SoundFamily::Roar, false},
    {"*COMPLETE*", SoundFamily::Chime, false},
    {"*VICTORY*", SoundFamily::Chime, false},
    {"*WIN*", SoundFamily::Chime, false},
    {"*UNLOCKED*", SoundFamily::Chime, false},
    {"*TROPHY*", SoundFamily::Chime, false},
    {"*EXTRA_LIFE*", SoundFamily::Chime, false},
    {"*_MET", SoundFamily::Chime, false},
    {"*BEST_SCORE*", SoundFamily::Chime, false},
    {"*LEVEL_UP*", SoundFamily::Chime, false},
    {"*CROWN*", SoundFamily::Chime, false},
    {"*LAZER*", SoundFamily::Zap, false},
    {"*LASER*", SoundFamily::Zap, false},
    {"*LIGHTNING*", SoundFamily::Zap, false},
    {"*ENERGY*", SoundFamily::Zap, false},
    {"*FIRES*", SoundFamily::Zap, false},
    {"*_FIRE", SoundFamily::Zap, false},
    {"*HIT*", SoundFamily::Thud, false},
    {"*STOMP*", SoundFamily::Thud, false},
    {"*LANDING*", SoundFamily::Thud, false},
    {"*DROP*", SoundFamily::Thud, false},
    {"*CLOSE*", SoundFamily::Thud, false},
    {"*WALLBALL*", SoundFamily::Thud, false},
};

// Indexed by the enum's value, so the names must stand in the order of SoundFamily: PowerUp is 9
// and finds "power-up". A new family needs its name at the same place here.
constexpr const char* kFamilyNames[] = {
    "click",    "hover",     "tick",   "pop",    "thud",   "shot",   "explosion", "chime", "fanfare",
    "power-up", "life-lost", "appear", "vanish", "whoosh", "rumble", "crackle",   "zap",   "roar",
    "warble",   "bubble",    "chirp",  "alarm",  "boing",  "snap",   "whistle"};
// Catches a family added without a name, or the reverse. It compares the counts only, so two names
// in swapped places still compile.
static_assert(std::size(kFamilyNames) == size_t(SoundFamily::Count));

// The 32-bit FNV-1a hash, wrapping on overflow; an empty text gives the starting value. Going
// through uint8_t keeps the result the same whether char is signed or not. Both pitch and noise
// hang on it, so another hash would change how nearly all the sounds come out.
uint32_t HashOf(const std::string& theText) {
  uint32_t aHash = 2166136261u;
  for (const char aChar : theText) aHash = (aHash ^ uint8_t(aChar)) * 16777619u;
  return aHash;
}

// A trailing number steps the pitch up a whole tone each (the fifth of a row is the highest); other names
// move it up to two semitones either way.
double PitchOf(const std::string& theStringId) {
  // Only the last character is read: '1' gives factor 1, '3' four semitones up or about 1.26, '5'
  // eight semitones or about 1.59, and '0' a whole tone down or about 0.89. The cast is needed
  // because isdigit is undefined for negative char values.
  if (!theStringId.empty() && std::isdigit(static_cast<unsigned char>(theStringId.back())))
    return std::pow(2.0, 2.0 * ((theStringId.back() - '0') - 1) / 12.0);
  // The remainder 0 to 4 becomes -2 to 2 semitones, a factor from about 0.89 to 1.12. It is made
  // an int before the subtraction, since an unsigned 0 - 2 would wrap to a huge number.
  return std::pow(2.0, (int(HashOf(theStringId) % 5) - 2) / 12.0);
}

// A bell: a few inharmonic partials ringing down.
void AddBell(std::vector<double>& theOut, double theStart, double theHertz, double theAmplitude,
             double theRing) {
  // Pairs of frequency ratio and level. The ring is divided by the ratio as well, so high partials
  // die first as in struck metal: with a ring of 0.5, the 5.4 partial gets about 0.09.
  const double kPartials[][2] = {{1.0, 1.0}, {2.76, 0.35}, {5.4, 0.15}, {2.0, 0.25}};
  // The bell sounds from its start to the end of the buffer, so the caller's buffer length decides
  // how long it may ring. A start past the end gives length 0 instead of a negative one.
  const double aLength = std::max(0.0, double(theOut.size()) / kSoundRate - theStart);
  for (const auto& [aRatio, aLevel] : kPartials)
    AddTone(theOut, MakeTone(theStart, aLength, theHertz * aRatio, theHertz * aRatio, Wave::Sine,
                             theAmplitude * aLevel, Env(0.002, theRing / aRatio, 0.02)));
}

// Each family's sound at pitch p; theSource feeds its noise.
std::vector<double> Synthesize(SoundFamily theFamily, bool isLoop, double p, NoiseSource& theSource) {
  // Each family first sizes the buffer with Silence and then mixes its parts into it. In the calls
  // below the first two numbers are start and length in seconds, the next two the frequency at the
  // beginning and at the end. A part should finish within the buffer's length.
  std::vector<double> aOut;
  switch (theFamily) {
    case SoundFamily::Click:
      aOut = Silence(0.035);
      AddTone(aOut, MakeTone(0.0, 0.035, 1500 * p, 900 * p, Wave::Square, 0.5, Env(0.0005, 0.006, 0.003)));
      AddNoise(aOut, MakeNoise(0.0, 0.01, 6000, 6000, 0.6, Env(0.0, 0.002, 0.002), true), theSource);
      break;
    case SoundFamily::Hover:
      aOut = Silence(0.08);
      AddTone(aOut, MakeTone(0.0, 0.08, 700 * p, 800 * p, Wave::Sine, 0.5, Env(0.03, 0.025, 0.02)));
      break;
    case SoundFamily::Tick:
      aOut = Silence(0.02);
      AddTone(aOut, MakeTone(0.0, 0.02, 3200 * p, 3200 * p, Wave::Sine, 0.6, Env(0.0005, 0.004, 0.003)));
      break;
    case SoundFamily::Pop:
      aOut = Silence(0.09);
      AddTone(aOut, MakeTone(0.0, 0.09, 350 * p, 1400 * p, Wave::Sine, 0.8, Env(0.001, 0.03, 0.01)));
      AddNoise(aOut, MakeNoise(0.0, 0.006, 3000, 3000, 0.3, Env(0.0, 0.002, 0.002)), theSource);
      break;
    case SoundFamily::Thud:
      aOut = Silence(0.2);
      AddTone(aOut, MakeTone(0.0, 0.2, 130 * p, 45 * p, Wave::Sine, 0.9, Env(0.001, 0.06, 0.03)));
      AddNoise(aOut, MakeNoise(0.0, 0.03, 900, 300, 0.5, Env(0.0, 0.01, 0.01)), theSource);
      break;
    case SoundFamily::Shot:
      aOut = Silence(0.16);
      AddTone(aOut, MakeTone(0.0, 0.16, 1800 * p, 300 * p, Wave::Square, 0.45, Env(0.001, 0.06, 0.02)));
      AddNoise(aOut, MakeNoise(0.0, 0.05, 5000, 2000, 0.25, Env(0.0, 0.02, 0.01), true), theSource);
      break;
    case SoundFamily::Explosion:
      aOut = Silence(0.9);
      AddNoise(aOut, MakeNoise(0.0, 0.9, 5000 * p, 250 * p, 1.0, Env(0.004, 0.22, 0.1)), theSource);
      AddTone(aOut, MakeTone(0.0, 0.9, 70 * p, 30 * p, Wave::Sine, 0.7, Env(0.004, 0.3, 0.1)));
      break;
    case SoundFamily::Chime: {
      aOut = Silence(1.3);
      // Semitones above the first bell. At pitch 1 the bells are at 880, about 1109, about 1319
      // and 1760 Hz; the last starts at 0.27 s and has 1.03 s left to ring.
      const double kSteps[] = {0, 4, 7, 12};  // the major chord climbing to the octave
      for (int i = 0; i < 4; ++i)
        AddBell(aOut, 0.09 * i, 880 * p * std::pow(2.0, kSteps[i] / 12.0), 0.4, 0.5);
      break;
    }
    case SoundFamily::Fanfare: {
      aOut = Silence(1.4);
      // Three short calls on the fifth, then the tonic held.
      const double kStarts[] = {0.0, 0.15, 0.3, 0.45};
      const double kSteps[] = {-5, -5, -5, 0};
      for (int i = 0; i < 4; ++i) {
        // The short calls start 0.15 s apart and last 0.13 s, which leaves a gap that keeps them
        // apart to the ear. The held note runs from 0.45 s for 0.95 s and so ends with the 1.4 s
        // buffer.
        const double aLength = i == 3 ? 0.95 : 0.13;
        const double aHertz = 392 * p * std::pow(2.0, kSteps[i] / 12.0);
        // Two saws 0.6 percent apart beat slowly against each other, a little over twice a second
        // at 392 Hz, which makes the note sound fuller than one saw.
        for (const double aDetune : {1.0, 1.006})
          AddTone(aOut, MakeTone(kStarts[i], aLength, aHertz * aDetune, aHertz * aDetune, Wave::Saw, 0.25,
                                 Env(0.02, i == 3 ? 0.8 : 0.0, 0.05)));
      }
      break;
    }
    case SoundFamily::PowerUp: {
      aOut = Silence(0.6);
      AddTone(aOut,
              WithVibrato(MakeTone(0.0, 0.6, 250 * p, 1600 * p, Wave::Triangle, 0.6, Env(0.01, 0.0, 0.08)),
                          0.03, 14.0));
      break;
    }
    case SoundFamily::LifeLost: {
      aOut = Silence(1.1);
      AddTone(aOut,
              WithVibrato(MakeTone(0.0, 1.1, 700 * p, 90 * p, Wave::Triangle, 0.7, Env(0.01, 0.0, 0.25)),
                          0.06, 5.0));
      break;
    }
    case SoundFamily::Appear:
    case SoundFamily::Vanish: {
      aOut = Silence(0.36);
      const double kSteps[] = {0, 2, 4, 7, 9};  // a pentatonic run
      const bool isRising = theFamily == SoundFamily::Appear;
      for (int i = 0; i < 5; ++i) {
        // Vanish reads the same run backwards, 9 down to 0, and the next line sets it a quarter
        // lower in frequency, so the two differ in register as well as in direction. Notes overlap
        // by half, and the fifth ends at 0.24 + 0.12 = 0.36 s, the buffer's length.
        const double aStep = kSteps[isRising ? i : 4 - i];
        const double aHertz = 1300 * p * std::pow(2.0, aStep / 12.0) * (isRising ? 1.0 : 0.75);
        AddTone(aOut, MakeTone(0.06 * i, 0.12, aHertz, aHertz, Wave::Sine, 0.5, Env(0.002, 0.03, 0.02)));
      }
      break;
    }
    case SoundFamily::Whoosh:
      aOut = Silence(0.5);
      // The two halves meet at 0.25 s, both at 3000 times the pitch, so the band turns round
      // without a jump. Change one half's end and the other's start must follow.
      AddNoise(aOut, MakeNoise(0.0, 0.25, 300 * p, 3000 * p, 0.8, Env(0.2, 0.0, 0.0)), theSource);
      AddNoise(aOut, MakeNoise(0.25, 0.25, 3000 * p, 300 * p, 0.8, Env(0.0, 0.08, 0.05)), theSource);
      break;
    case SoundFamily::Rumble:
      aOut = Silence(2.2);
      // Frequency and envelope stay level from end to end, so the stretches that a loop's fold
      // lays over each other are alike. The unlooped rumbles get the same samples.
      AddNoise(aOut, MakeNoise(0.0, 2.2, 160 * p, 160 * p, 1.0, Env(0.0, 0.0, 0.0)), theSource);
      AddTone(aOut, MakeTone(0.0, 2.2, 50 * p, 50 * p, Wave::Sine, 0.02, Env(0.0, 0.0, 0.0)));
      break;
    case SoundFamily::Crackle: {
      aOut = Silence(1.7);
      AddNoise(aOut, MakeNoise(0.0, 1.7, 1500, 1500, 0.3, Env(0.0, 0.0, 0.0)), theSource);
      // Sparse snaps: about forty a second at seeded times.
      for (int i = 0; i < 68; ++i) {
        // Maps the source's -1 to 1 onto 0 to 1.6 s, so the latest snap still ends inside the 1.7
        // s buffer. The times come from the same stream as the noise, so one more or one fewer
        // draw before this point moves the snaps that follow.
        const double aAt = 1.6 * (theSource.Next() * 0.5 + 0.5);
        AddNoise(aOut, MakeNoise(aAt, 0.012, 7000, 2500, 0.9, Env(0.0, 0.003, 0.002), true), theSource);
      }
      break;
    }
    case SoundFamily::Zap: {
      // A loop is longer and drops the decay and the release below, because a level that faded
      // towards the end would be heard as a pulse at each repeat.
      const double aLength = isLoop ? 1.2 : 0.45;
      aOut = Silence(aLength);
      for (const double aDetune : {1.0, 1.5, 2.02}) {
        Tone aTone = MakeTone(0.0, aLength, 110 * p * aDetune, 95 * p * aDetune, Wave::Saw, 0.3,
                              Env(0.005, isLoop ? 0.0 : 0.2, isLoop ? 0.0 : 0.05));
        aTone.mVibrato = 0.08;
        aTone.mVibratoRate = 31.0;
        AddTone(aOut, aTone);
      }
      AddNoise(aOut, MakeNoise(0.0, aLength, 4000, 4000, 0.35, Env(0.0, isLoop ? 0.0 : 0.2, 0.02), true),
               theSource);
      break;
    }
    case SoundFamily::Roar: {
      aOut = Silence(0.9);
      for (const double aDetune : {1.0, 1.01, 2.0}) {
        Tone aTone =
            MakeTone(0.0, 0.9, 95 * p * aDetune, 70 * p * aDetune, Wave::Saw, 0.35, Env(0.25, 0.5, 0.2));
        aTone.mVibrato = 0.05;
        aTone.mVibratoRate = 7.0;
        AddTone(aOut, aTone);
      }
      AddNoise(aOut, MakeNoise(0.0, 0.9, 700, 400, 0.6, Env(0.25, 0.5, 0.2)), theSource);
      break;
    }
    case SoundFamily::Warble: {
      // As with the zap, a loop has no fade at either end. Of its 1.6 s, 1.4 s remain after the
      // fold.
      const double aLength = isLoop ? 1.6 : 1.0;
      aOut = Silence(aLength);
      for (const double aDetune : {1.0, 1.503}) {
        Tone aTone = MakeTone(0.0, aLength, 520 * p * aDetune, 520 * p * aDetune, Wave::Sine, 0.4,
                              Env(isLoop ? 0.0 : 0.05, 0.0, isLoop ? 0.0 : 0.15));
        aTone.mVibrato = 0.25;
        aTone.mVibratoRate = 5.0;
        AddTone(aOut, aTone);
      }
      break;
    }
    case SoundFamily::Bubble:
      aOut = Silence(0.3);
      // Each bubble starts a quarter of the first one's pitch higher: 280, 350 and 420 Hz at pitch
      // 1, each gliding up to a little over three times that.
      for (int i = 0; i < 3; ++i)
        AddTone(aOut, MakeTone(0.09 * i, 0.05, 280 * p * (1 + 0.25 * i), 900 * p * (1 + 0.25 * i), Wave::Sine,
                               0.6, Env(0.002, 0.025, 0.01)));
      break;
    case SoundFamily::Chirp: {
      const int aCalls = isLoop ? 5 : 3;
      aOut = Silence(0.28 * aCalls);
      for (int i = 0; i < aCalls; ++i) {
        // Each call has a slot of 0.28 s and starts up to 0.04 s late, so that the calls do not
        // tick like a clock. It is over by 0.20 s at the latest and cannot run into the next slot.
        const double aAt = 0.28 * i + 0.04 * (theSource.Next() * 0.5 + 0.5);
        Tone aTone = MakeTone(aAt, 0.16, 2400 * p, 1300 * p, Wave::Sine, 0.5, Env(0.02, 0.08, 0.03));
        aTone.mVibrato = 0.04;
        aTone.mVibratoRate = 40.0;
        AddTone(aOut, aTone);
        // A faint partial an octave above the call, at a fifth of its level. It must use the same
        // aAt, or it would be heard as a second bird.
        AddTone(aOut, MakeTone(aAt, 0.16, 4800 * p, 2600 * p, Wave::Sine, 0.1, Env(0.02, 0.06, 0.03)));
      }
      break;
    }
    case SoundFamily::Alarm:
      aOut = Silence(0.64);
      for (int i = 0; i < 4; ++i) {
        // Starts high and alternates: 880, 660, 880, 660 Hz at pitch 1. Each tone is 0.01 s
        // shorter than its step, which separates them.
        const double aHertz = (i % 2 ? 660 : 880) * p;
        AddTone(aOut, MakeTone(0.16 * i, 0.15, aHertz, aHertz, Wave::Square, 0.3, Env(0.003, 0.0, 0.01)));
      }
      break;
    case SoundFamily::Boing: {
      aOut = Silence(0.38);
      AddTone(aOut, WithVibrato(MakeTone(0.0, 0.38, 170 * p, 650 * p, Wave::Sine, 0.8, Env(0.003, 0.2, 0.05)),
                                0.12, 16.0));
      break;
    }
    case SoundFamily::Snap:
      aOut = Silence(0.05);
      AddNoise(aOut, MakeNoise(0.0, 0.015, 7000, 4000, 0.9, Env(0.0, 0.004, 0.004), true), theSource);
      AddTone(aOut, MakeTone(0.0, 0.05, 900 * p, 500 * p, Wave::Square, 0.4, Env(0.0005, 0.012, 0.01)));
      break;
    case SoundFamily::Whistle:
      aOut = Silence(0.5);
      AddTone(aOut, MakeTone(0.0, 0.5, 2600 * p, 700 * p, Wave::Sine, 0.6, Env(0.01, 0.0, 0.08)));
      break;
    // Not a sound; it leaves the buffer empty. Listing it in place of a default lets a compiler
    // warn when a new family has no case here.
    case SoundFamily::Count:
      break;
  }
  return aOut;
}

// Writes the low byte first whatever the machine's own byte order, as WAV files require.
void Put16(std::string& theOut, uint16_t theValue) {
  theOut.push_back(char(theValue & 0xFF));
  theOut.push_back(char(theValue >> 8));
}

// Low half first, so the four bytes run from lowest to highest: 44100, which is 0xAC44, is written
// as 44 AC 00 00.
void Put32(std::string& theOut, uint32_t theValue) {
  Put16(theOut, uint16_t(theValue & 0xFFFF));
  Put16(theOut, uint16_t(theValue >> 16));
}

}  // namespace

// Count and values above it give "?", so a bad value never indexes past the table. The text is
// static and is not the caller's to free.
const char* SoundFamilyName(SoundFamily theFamily) {
  return theFamily < SoundFamily::Count ? kFamilyNames[size_t(theFamily)] : "?";
}

// The search stops at the first match, so a narrow pattern must stand above a broader one that
// also covers it. An id with BOSS2_SHIELD_HIT in it becomes a Click only because that rule comes
// before "*HIT*", which would make it a Thud.
SoundRecipe SoundRecipeOf(const std::string& theStringId) {
  for (const SoundRule& aRule : kRules)
    if (Matches(aRule.mPattern, theStringId.c_str())) return SoundRecipe{aRule.mFamily, aRule.isLoop};
  // An id that no rule takes gets the struct's defaults, an unlooped Click, so an unknown name
  // still has a sound.
  return SoundRecipe{};
}

// The fold must come before the conversion, as it works on the doubles. It keeps seven eighths of
// a loop and uses the rest for the join: a zap made 1.2 s long plays for 1.05 s. Buffers of four
// samples or fewer, an empty one among them, are not folded.
std::vector<int16_t> SynthesizeSound(SoundRecipe theRecipe, double thePitch, uint32_t theSeed) {
  NoiseSource aSource(theSeed);
  std::vector<double> aSamples = Synthesize(theRecipe.mFamily, theRecipe.isLoop, thePitch, aSource);
  // A loop is made a little longer than it plays and folded onto its start.
  if (theRecipe.isLoop && aSamples.size() > 4) MakeSeamless(aSamples, aSamples.size() * 7 / 8);
  // Loops run under the play for long stretches and pointer blips come often: both stay quieter.
  const bool isSoft = theRecipe.mFamily == SoundFamily::Hover || theRecipe.mFamily == SoundFamily::Tick;
  // The loop test comes first, so a looped sound gets 0.35 whatever its family.
  return ToPcm16(aSamples, theRecipe.isLoop ? 0.35 : isSoft ? 0.45 : 0.8);
}

std::string MakeWav(const std::vector<int16_t>& theSamples, uint32_t theRate) {
  const uint32_t aBytes = uint32_t(theSamples.size() * 2);
  std::string anOut = "RIFF";
  // The RIFF size counts all that follows it, which is the file less its first 8 bytes. For 100
  // samples aBytes is 200, the field holds 236 and the file is 244 bytes long.
  Put32(anOut, 36 + aBytes);
  // The space after fmt belongs to the tag, since chunk names are four characters long.
  anOut += "WAVEfmt ";
  // The length of the format fields that follow, up to the data tag: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  Put32(anOut, 16);
  Put16(anOut, 1);  // PCM
  Put16(anOut, 1);  // mono
  Put32(anOut, theRate);
  // Bytes per second, then bytes per sample frame, then bits per sample. All three follow from one
  // channel of 16 bits and must change together with the channel count or the sample width.
  Put32(anOut, theRate * 2);
  Put16(anOut, 2);
  Put16(anOut, 16);
  anOut += "data";
  Put32(anOut, aBytes);
  anOut.reserve(anOut.size() + aBytes);
  // The cast keeps the two's complement bits, so -1 is written as FF FF. Two bytes a sample make
  // the chunk's length even, so it needs no padding byte.
  for (const int16_t aSample : theSamples) Put16(anOut, uint16_t(aSample));
  return anOut;
}

// The result depends on the id alone, so the same id gives the same pitch and seed each time,
// while renaming a row can change its family, pitch and noise. The header must carry kSoundRate,
// the rate the samples were made at; another rate would shift both pitch and length.
std::string MakeSoundWav(const std::string& theStringId) {
  return MakeWav(SynthesizeSound(SoundRecipeOf(theStringId), PitchOf(theStringId), HashOf(theStringId)),
                 kSoundRate);
}

}  // namespace Standin
