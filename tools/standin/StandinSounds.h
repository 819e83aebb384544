// The stand-in sounds: every sound row is synthesised by the family its name puts it in, so that a player
// tells a button from a match, a power-up from a lost life. A small table of name rules picks the family
// (and whether the game loops the sound); the trailing number of a name, or else its letters, shifts the
// pitch a little so that the sounds of one family are not all alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Standin {

enum class SoundFamily : uint8_t {
  Click,      // a short click: buttons, balls knocking together
  Hover,      // a soft blip: the pointer over a button
  Tick,       // a tiny high tick: counters and tallies
  Pop,        // a quick rising pop: balls of a match bursting
  Thud,       // a low thud: a shot landing in a chain, hits
  Shot,       // a falling "pew": the frog firing
  Explosion,  // a noise burst with a rumble under it
  Chime,      // a bell arpeggio: a level won, a prize
  Fanfare,    // a brass call: a battle begins, a sting
  PowerUp,    // a rising sweep: a power taking hold
  LifeLost,   // a falling, wobbling sweep: a life or the game lost
  Appear,     // rising sparkles: something comes into view
  Vanish,     // falling sparkles: something goes away
  Whoosh,     // a swelling band of noise: a card or the map flying
  Rumble,     // a deep rolling noise: the chains rolling, storms, stone
  Crackle,    // a crackling fire
  Zap,        // an electric buzz: lasers, lightning, boss shots
  Roar,       // a growling voice: bosses and idols speaking
  Warble,     // a wavering tone: stuns, mind warps, magic
  Bubble,     // bubbles rising: the grotto
  Chirp,      // bird calls: seagulls, chickens
  Alarm,      // a two-tone alarm: a chain near its hole
  Boing,      // a springy rising wobble: the frog leaping
  Snap,       // a sharp bony snap: the skull's jaw shutting
  Whistle,    // a falling whistle: the frog dropping back into the shooter
  Count
};

// The family's name, for messages and tests.
const char* SoundFamilyName(SoundFamily theFamily);

struct SoundRecipe {
  SoundFamily mFamily = SoundFamily::Click;
  // The game loops it: it starts and ends without a click.
  bool isLoop = false;
};

// The recipe of a sound row by the first rule its name matches.
SoundRecipe SoundRecipeOf(const std::string& theStringId);

// The 16-bit mono samples at kSoundRate of a family's sound; thePitch scales its frequencies around 1, and
// theSeed its noise.
std::vector<int16_t> SynthesizeSound(SoundRecipe theRecipe, double thePitch, uint32_t theSeed);

// A mono 16-bit PCM WAV file of the samples.
std::string MakeWav(const std::vector<int16_t>& theSamples, uint32_t theRate);

// The WAV file of a sound row: its family's sound at the pitch its name gives.
std::string MakeSoundWav(const std::string& theStringId);

}  // namespace Standin
