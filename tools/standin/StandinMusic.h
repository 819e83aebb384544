// The stand-in soundtrack: one tracker module whose songs start at the order positions the game plays (the
// menu at 0, the six level songs, the boss song at 127, the level-won and lost jingles at 120 to 126, and
// the rest of its song table). Each song has its own key, scale, chords, groove, lead instrument and tempo,
// and a melody walked over its scale from a seed, so no two sound alike. A looping song ends by jumping back
// to the order after its intro; a jingle jumps to its own start, where a player that does not loop stops.
// Channels 32 to 34 hold a song's danger layer, which the game keeps silent until a chain nears its hole.
#pragma once

#include "ItModuleWriter.h"

#include <cstdint>
#include <vector>

namespace Standin {

constexpr int kSoundtrackOrders = 145;
constexpr int kSoundtrackChannels = 35;
constexpr int kFirstDangerChannel = 32;

enum class SongKind : uint8_t {
  Song,  // loops: an intro when it is long enough, then its sections over and over
  Won,   // a rising jingle, played once
  Lost   // a falling jingle, played once
};

struct SongPlan {
  uint8_t mStart = 0;   // its first order
  uint8_t mOrders = 1;  // how many orders it spans, four bars each
  uint8_t mTempo = 120;
  SongKind mKind = SongKind::Song;
  uint8_t mKey = 60;     // the tonic as a note, 60 being C-5
  uint8_t mScale = 0;    // major, minor, dorian, mixolydian, harmonic minor
  uint8_t mChordsA = 0;  // the chord progressions of its two sections
  uint8_t mChordsB = 0;
  uint8_t mLead = 1;    // the lead's sample
  uint8_t mGroove = 0;  // easy, island, shuffle, drive, boss
};

// The songs by their first order; together they cover every order of the soundtrack once.
const std::vector<SongPlan>& SoundtrackSongs();

// The order a song jumps to at its end: past its intro when it has one, else its start.
int LoopOrderOf(const SongPlan& theSong);

// The whole module: every song, its samples made by the synthesiser.
ItModule::Module MakeSoundtrack();

}  // namespace Standin
