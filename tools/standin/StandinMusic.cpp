#include "StandinMusic.h"

#include "StandinInstruments.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <map>
#include <utility>

namespace Standin {

namespace {

constexpr uint16_t kRowsPerOrder = 64;  // four bars of sixteen steps
constexpr uint16_t kJingleRows = 48;
constexpr uint8_t kSpeed = 6;  // ticks a row: four rows a beat at the song's tempo

// The channels of the parts.
enum Channel : uint8_t {
  kLead,
  kEcho,
  kPad1,
  kPad2,
  kPad3,
  kBassLine,
  kKickDrum,
  kSnareDrum,
  kHats,
  kCongas,
  kArp,
  kCymbal
};

enum Scale : uint8_t { kMajor, kMinor, kDorian, kMixolydian, kHarmonicMinor };
constexpr int kScales[][7] = {{0, 2, 4, 5, 7, 9, 11},
                              {0, 2, 3, 5, 7, 8, 10},
                              {0, 2, 3, 5, 7, 9, 10},
                              {0, 2, 4, 5, 7, 9, 10},
                              {0, 2, 3, 5, 7, 8, 11}};

// Chord roots, as scale degrees, of four bars.
constexpr int kProgressions[][4] = {
    {0, 5, 3, 4},  // 0: I vi IV V
    {0, 4, 5, 3},  // 1: I V vi IV
    {0, 3, 4, 3},  // 2: I IV V IV
    {0, 5, 1, 4},  // 3: I vi ii V
    {3, 4, 2, 5},  // 4: IV V iii vi
    {3, 0, 4, 4},  // 5: IV I V V
    {0, 3, 0, 3},  // 6: i IV, the dorian vamp
    {6, 3, 6, 4},  // 7: bVII IV bVII v
    {0, 6, 3, 0},  // 8: I bVII IV I
    {0, 5, 2, 6},  // 9: i VI III VII
    {3, 4, 0, 0},  // 10: iv v i i
    {0, 5, 4, 4},  // 11: i VI V V
    {0, 3, 5, 4},  // 12: i iv VI V
};

enum Groove : uint8_t { kEasy, kIsland, kShuffle, kDrive, kBoss };

// One bar of a groove: a bit per step for each drum, the bass's steps, and whether an arpeggio runs.
struct GrooveBar {
  uint16_t mKick;
  uint16_t mSnare;
  uint16_t mHat;
  uint16_t mConga;
  uint16_t mBass;
  bool hasArp;
};

constexpr uint16_t Steps(std::initializer_list<int> theSteps) {
  uint16_t aBits = 0;
  for (const int aStep : theSteps) aBits = uint16_t(aBits | (1u << aStep));
  return aBits;
}

constexpr GrooveBar kGrooves[] = {
    {Steps({0, 10}), Steps({4, 12}), Steps({0, 2, 4, 6, 8, 10, 12, 14}), Steps({3, 7, 11, 14}),
     Steps({0, 6, 10}), false},
    {Steps({0, 7, 8}), Steps({4, 12}), Steps({2, 6, 10, 14}), Steps({3, 6, 11, 14}), Steps({0, 6, 8, 14}),
     true},
    {Steps({0, 8, 11}), Steps({4, 12}), Steps({0, 3, 4, 7, 8, 11, 12, 15}), Steps({6, 14}),
     Steps({0, 3, 8, 11}), false},
    {Steps({0, 4, 8, 12}), Steps({4, 12}), 0xFFFF, Steps({10, 14}), Steps({0, 2, 4, 6, 8, 10, 12, 14}), true},
    {Steps({0, 3, 6, 8, 11, 14}), Steps({4, 12}), Steps({0, 2, 4, 6, 8, 10, 12, 14}), Steps({13, 14, 15}),
     Steps({0, 2, 3, 6, 8, 10, 11, 14}), false},
};

// The melody's rhythms: the steps of a bar a note starts on; the last bar of a phrase rests on its end.
constexpr uint16_t kRhythms[] = {Steps({0, 4, 6, 8, 12}),     Steps({0, 2, 4, 8, 10, 12, 14}),
                                 Steps({0, 6, 8, 14}),        Steps({2, 4, 6, 10, 12}),
                                 Steps({0, 3, 6, 8, 11, 14}), Steps({0, 4, 8, 10, 12})};
constexpr uint16_t kEndings[] = {Steps({0, 4, 8}), Steps({0, 2, 4, 8}), Steps({0, 6, 8})};

// The notes of the soundtrack's songs. Tempos are those the game asks of each song.
std::vector<SongPlan> MakeSongTable() {
  struct Row {
    int mStart, mOrders, mTempo;
    SongKind mKind;
    int mKey, mScale, mChordsA, mChordsB, mLead, mGroove;
  };
  const SongKind S = SongKind::Song;
  const SongKind W = SongKind::Won;
  const Row kRows[] = {
      {0, 12, 112, S, 65, kMajor, 0, 4, kMarimba, kIsland},  // the menu
      {12, 12, 88, S, 60, kMajor, 1, 5, kMarimba, kEasy},    // the level songs, 0 to 5
      {24, 11, 105, S, 57, kDorian, 6, 7, kBell, kIsland},
      {35, 10, 108, S, 67, kMixolydian, 8, 2, kFlute, kShuffle},
      {45, 13, 125, S, 64, kMinor, 9, 10, kMarimba, kDrive},
      {58, 13, 90, S, 62, kMajor, 2, 3, kBell, kEasy},
      {71, 12, 110, S, 58, kMajor, 3, 4, kFlute, kIsland},
      {83, 2, 88, S, 60, kMajor, 1, 5, kBell, kEasy},  // short turns of the level songs
      {85, 2, 105, S, 57, kDorian, 6, 7, kMarimba, kIsland},
      {87, 2, 108, S, 67, kMixolydian, 8, 2, kMarimba, kShuffle},
      {89, 2, 125, S, 64, kMinor, 9, 10, kFlute, kDrive},
      {91, 2, 90, S, 62, kMajor, 2, 3, kFlute, kEasy},
      {93, 2, 110, S, 58, kMajor, 3, 4, kBell, kIsland},
      {95, 5, 135, S, 62, kHarmonicMinor, 11, 12, kSawLead, kDrive},
      {100, 5, 135, S, 60, kMinor, 9, 12, kSawLead, kBoss},
      {105, 5, 138, S, 66, kDorian, 6, 7, kBell, kDrive},
      {110, 6, 145, S, 57, kHarmonicMinor, 12, 11, kSawLead, kBoss},
      {116, 4, 170, S, 64, kMinor, 12, 9, kMarimba, kDrive},
      {120, 1, 94, W, 60, kMajor, 0, 0, kBell, kEasy},  // a level won, by level song
      {121, 1, 118, W, 57, kDorian, 0, 0, kBell, kEasy},
      {122, 1, 123, W, 67, kMixolydian, 0, 0, kBell, kEasy},
      {123, 1, 128, W, 64, kMinor, 0, 0, kBell, kEasy},
      {124, 1, 95, W, 62, kMajor, 0, 0, kBell, kEasy},
      {125, 1, 116, W, 58, kMajor, 0, 0, kBell, kEasy},
      {126, 1, 135, SongKind::Lost, 60, kMinor, 0, 0, kSawLead, kEasy},  // a level lost
      {127, 10, 138, S, 62, kHarmonicMinor, 11, 12, kSawLead, kBoss},    // the boss
      {137, 1, 100, W, 63, kMajor, 0, 0, kFlute, kEasy},
      {138, 6, 106, S, 67, kMajor, 0, 5, kBell, kIsland},
      {144, 1, 98, S, 65, kMajor, 4, 4, kFlute, kEasy},
  };
  std::vector<SongPlan> aSongs;
  for (const Row& aRow : kRows) {
    SongPlan aSong;
    aSong.mStart = uint8_t(aRow.mStart);
    aSong.mOrders = uint8_t(aRow.mOrders);
    aSong.mTempo = uint8_t(aRow.mTempo);
    aSong.mKind = aRow.mKind;
    aSong.mKey = uint8_t(aRow.mKey);
    aSong.mScale = uint8_t(aRow.mScale);
    aSong.mChordsA = uint8_t(aRow.mChordsA);
    aSong.mChordsB = uint8_t(aRow.mChordsB);
    aSong.mLead = uint8_t(aRow.mLead);
    aSong.mGroove = uint8_t(aRow.mGroove);
    aSongs.push_back(aSong);
  }
  return aSongs;
}

// A small seeded generator for the melodies.
class Dice {
 public:
  explicit Dice(uint32_t theSeed) : mState(theSeed * 747796405u + 2891336453u) {}
  int Roll(int theSides) {
    mState = mState * 1664525u + 1013904223u;
    return int((mState >> 16) % uint32_t(theSides));
  }

 private:
  uint32_t mState;
};

// The note of scale degree theDegree (7 is the octave) above theKey.
int NoteOf(int theKey, int theScale, int theDegree) {
  const int anOctave = theDegree >= 0 ? theDegree / 7 : -((6 - theDegree) / 7);
  const int aStep = theDegree - 7 * anOctave;
  return std::clamp(theKey + 12 * anOctave + kScales[theScale][aStep], 0, 119);
}

// The cells of one pattern, one per row and channel; a later note in the same place replaces the earlier.
class PatternBuilder {
 public:
  void Note(int theRow, int theChannel, int theNote, int theSample, int theVolume) {
    ItModule::Cell& aCell = mCells[{theRow, theChannel}];
    const uint8_t aCommand = aCell.mCommand;
    const uint8_t aValue = aCell.mCommandValue;
    aCell.mRow = uint16_t(theRow);
    aCell.mChannel = uint8_t(theChannel);
    aCell.mNote = uint8_t(std::clamp(theNote, 0, 119));
    aCell.mSample = uint8_t(theSample);
    aCell.mVolume = uint8_t(std::clamp(theVolume, 0, 64));
    aCell.mCommand = aCommand;
    aCell.mCommandValue = aValue;
  }
  // A command joins the note in its place, or stands alone without touching the channel's volume.
  void Command(int theRow, int theChannel, uint8_t theCommand, uint8_t theValue) {
    const auto aKey = std::make_pair(theRow, theChannel);
    if (mCells.count(aKey) == 0) {
      ItModule::Cell anEmpty;
      anEmpty.mRow = uint16_t(theRow);
      anEmpty.mChannel = uint8_t(theChannel);
      anEmpty.mNote = ItModule::kNoNote;
      anEmpty.mSample = 0;
      anEmpty.mVolume = ItModule::kNoVolume;
      mCells[aKey] = anEmpty;
    }
    mCells[aKey].mCommand = theCommand;
    mCells[aKey].mCommandValue = theValue;
  }
  ItModule::Pattern Build(uint16_t theRows) const {
    ItModule::Pattern aPattern;
    aPattern.mRows = theRows;
    for (const auto& [aKey, aCell] : mCells)
      if (aCell.mRow < theRows) aPattern.mCells.push_back(aCell);
    return aPattern;
  }

 private:
  std::map<std::pair<int, int>, ItModule::Cell> mCells;
};

struct MelodyNote {
  int mRow;     // within the four bars
  int mDegree;  // above the key, in the lead's octave
};

// A four-bar phrase over theChords: chord tones on the beats, steps of the scale between them, the third
// bar answering the first a chord higher or lower, the last bar resting on a chord tone.
std::vector<MelodyNote> MakePhrase(Dice& theDice, const int* theChords, int theLow, int theHigh) {
  std::vector<MelodyNote> aNotes;
  int aDegree = (theLow + theHigh) / 2;
  const uint16_t aMotif = kRhythms[theDice.Roll(int(std::size(kRhythms)))];
  const int kMoves[] = {-2, -1, -1, 1, 1, 2};
  for (int aBar = 0; aBar < 4; ++aBar) {
    if (aBar == 2) {
      // The answer: the first bar again, moved with the chord.
      const int aShift = theChords[2] - theChords[0];
      for (size_t i = 0, n = aNotes.size(); i < n && aNotes[i].mRow < 16; ++i) {
        int aMoved = aNotes[i].mDegree + aShift;
        while (aMoved > theHigh) aMoved -= 7;
        while (aMoved < theLow) aMoved += 7;
        aNotes.push_back({32 + aNotes[i].mRow, aMoved});
        aDegree = aMoved;
      }
      continue;
    }
    const uint16_t aRhythm = aBar == 3   ? kEndings[theDice.Roll(int(std::size(kEndings)))]
                             : aBar == 0 ? aMotif
                                         : kRhythms[theDice.Roll(int(std::size(kRhythms)))];
    for (int aStep = 0; aStep < 16; ++aStep) {
      if ((aRhythm & (1u << aStep)) == 0) continue;
      if (aStep % 4 == 0) {
        // The chord tone nearest a little way from here.
        const int aTarget = aDegree + theDice.Roll(5) - 2;
        int aBest = aDegree;
        int aBestGap = 99;
        for (int aTone = theChords[aBar] - 14; aTone <= theChords[aBar] + 21; aTone += 2) {
          const bool isChordTone = ((aTone - theChords[aBar]) % 7 + 7) % 7 % 2 == 0 &&
                                   ((aTone - theChords[aBar]) % 7 + 7) % 7 <= 4;
          if (!isChordTone || aTone < theLow || aTone > theHigh) continue;
          if (std::abs(aTone - aTarget) < aBestGap) {
            aBest = aTone;
            aBestGap = std::abs(aTone - aTarget);
          }
        }
        aDegree = aBest;
      } else {
        aDegree += kMoves[theDice.Roll(int(std::size(kMoves)))];
        if (aDegree > theHigh) aDegree = theHigh - 1;
        if (aDegree < theLow) aDegree = theLow + 1;
      }
      aNotes.push_back({16 * aBar + aStep, aDegree});
    }
  }
  return aNotes;
}

// The three notes of the triad on degree theRoot, in the octave of theKey.
void AddChord(PatternBuilder& thePattern, int theRow, const SongPlan& theSong, int theRoot, int theKey,
              int theVolume) {
  for (int i = 0; i < 3; ++i)
    thePattern.Note(theRow, kPad1 + i, NoteOf(theKey, theSong.mScale, theRoot + 2 * i), kPad, theVolume);
}

// One bar of the band under the melody: chords, bass, drums, arpeggio.
void AddBandBar(PatternBuilder& thePattern, const SongPlan& theSong, int theBar, int theChord, bool isFill,
                bool isSparse) {
  const GrooveBar& aGroove = kGrooves[theSong.mGroove];
  const int aRow = 16 * theBar;
  AddChord(thePattern, aRow, theSong, theChord, theSong.mKey - 12, 15);
  int aBassIndex = 0;
  for (int aStep = 0; aStep < 16; ++aStep) {
    const uint16_t aBit = uint16_t(1u << aStep);
    if (aGroove.mBass & aBit) {
      // Root, then fifth and octave in turn.
      const int kOffsets[] = {0, 4, 7, 4};
      const int aDegree = theChord + (aStep == 0 ? 0 : kOffsets[aBassIndex % 4]);
      thePattern.Note(aRow + aStep, kBassLine, NoteOf(theSong.mKey - 24, theSong.mScale, aDegree), kBass,
                      aStep == 0 ? 44 : 36);
      ++aBassIndex;
    }
    if (aGroove.mKick & aBit) thePattern.Note(aRow + aStep, kKickDrum, ItModule::kMiddleC, kKick, 52);
    if (isSparse) continue;
    if (aGroove.mSnare & aBit) thePattern.Note(aRow + aStep, kSnareDrum, ItModule::kMiddleC, kSnare, 34);
    if (aGroove.mHat & aBit)
      thePattern.Note(aRow + aStep, kHats, ItModule::kMiddleC, kHat, aStep % 4 == 0 ? 24 : 16);
    if ((aGroove.mConga & aBit) && !isFill)
      thePattern.Note(aRow + aStep, kCongas, theSong.mKey - (aStep % 8 < 4 ? 12 : 5), kConga, 28);
    if (aGroove.hasArp && aStep % 2 == 0) {
      const int kArpSteps[] = {0, 2, 4, 7};
      const int aSample = theSong.mLead == kMarimba ? kBell : kMarimba;
      thePattern.Note(aRow + aStep, kArp,
                      NoteOf(theSong.mKey, theSong.mScale, theChord + kArpSteps[(aStep / 2) % 4]), aSample,
                      12);
    }
  }
  // A fill of rising drums into what follows.
  if (isFill)
    for (int aStep = 12; aStep < 16; ++aStep)
      thePattern.Note(aRow + aStep, kCongas, theSong.mKey - 12 + 2 * (aStep - 12), kConga,
                      30 + 4 * (aStep - 12));
}

// The danger layer: a pounding low drum, a racing ostinato and a shaker, kept silent by the game until a
// chain nears its hole.
void AddDangerBar(PatternBuilder& thePattern, const SongPlan& theSong, int theBar, int theChord) {
  const int aRow = 16 * theBar;
  for (int aStep = 0; aStep < 16; ++aStep) {
    if (aStep % 4 == 0) thePattern.Note(aRow + aStep, kFirstDangerChannel, theSong.mKey - 24, kConga, 44);
    if (aStep % 2 == 0)
      thePattern.Note(aRow + aStep, kFirstDangerChannel + 1,
                      NoteOf(theSong.mKey + 12, theSong.mScale, theChord + (aStep % 4 == 0 ? 0 : 4)),
                      kMarimba, 20);
    thePattern.Note(aRow + aStep, kFirstDangerChannel + 2, ItModule::kMiddleC + 2, kHat,
                    aStep % 4 == 0 ? 24 : 14);
  }
}

void AddMelody(PatternBuilder& thePattern, const std::vector<MelodyNote>& thePhrase,
               const SongPlan& theSong) {
  for (const MelodyNote& aNote : thePhrase) {
    const int aPitch = NoteOf(theSong.mKey, theSong.mScale, aNote.mDegree);
    thePattern.Note(aNote.mRow, kLead, aPitch, theSong.mLead, aNote.mRow % 4 == 0 ? 48 : 40);
    // An echo a dotted eighth behind, softer.
    if (aNote.mRow + 3 < kRowsPerOrder) thePattern.Note(aNote.mRow + 3, kEcho, aPitch, theSong.mLead, 14);
  }
}

// The patterns of a looping song: an intro of band alone when the song is long enough, then sections A,
// A', B, A' in turn, the last order jumping back to the first after the intro.
std::vector<ItModule::Pattern> MakeSong(const SongPlan& theSong) {
  Dice aDice(uint32_t(theSong.mStart) * 7919u + theSong.mKey);
  const int* aChordsA = kProgressions[theSong.mChordsA];
  const int* aChordsB = kProgressions[theSong.mChordsB];
  const std::vector<MelodyNote> aPhraseA = MakePhrase(aDice, aChordsA, 0, 11);
  std::vector<MelodyNote> anAnswer = aPhraseA;
  {
    // A': the same phrase with a new last bar.
    std::vector<MelodyNote> anOther = MakePhrase(aDice, aChordsA, 0, 11);
    anAnswer.erase(
        std::remove_if(anAnswer.begin(), anAnswer.end(), [](const MelodyNote& n) { return n.mRow >= 48; }),
        anAnswer.end());
    for (const MelodyNote& aNote : anOther)
      if (aNote.mRow >= 48) anAnswer.push_back(aNote);
  }
  const std::vector<MelodyNote> aPhraseB = MakePhrase(aDice, aChordsB, 2, 13);
  const bool hasIntro = theSong.mOrders >= 4;
  const bool hasDanger = theSong.mOrders >= 4;
  std::vector<ItModule::Pattern> aPatterns;
  for (int anOrder = 0; anOrder < theSong.mOrders; ++anOrder) {
    PatternBuilder aPattern;
    const bool isIntro = hasIntro && anOrder == 0;
    const bool isLast = anOrder + 1 == theSong.mOrders;
    const int aSection = (anOrder - (hasIntro ? 1 : 0)) % 4;
    const bool isB = !isIntro && aSection == 2;
    const int* aChords = isB ? aChordsB : aChordsA;
    for (int aBar = 0; aBar < 4; ++aBar) {
      AddBandBar(aPattern, theSong, aBar, aChords[aBar], aBar == 3 && (isIntro || isLast || aSection == 1),
                 isIntro && aBar < 2);
      if (hasDanger) AddDangerBar(aPattern, theSong, aBar, aChords[aBar]);
    }
    if (!isIntro) AddMelody(aPattern, isB ? aPhraseB : aSection == 0 ? aPhraseA : anAnswer, theSong);
    if (!isIntro && aSection == 0) aPattern.Note(0, kCymbal, ItModule::kMiddleC, kCrash, 24);
    if (anOrder == 0) aPattern.Command(0, kLead, ItModule::kCommandTempo, theSong.mTempo);
    if (isLast)
      aPattern.Command(kRowsPerOrder - 1, kLead, ItModule::kCommandJump, uint8_t(LoopOrderOf(theSong)));
    aPatterns.push_back(aPattern.Build(kRowsPerOrder));
  }
  return aPatterns;
}

// A jingle of one short pattern: a level won climbs its chord to a ringing high chord, a level lost sinks
// by semitones onto a low one.
ItModule::Pattern MakeJingle(const SongPlan& theSong) {
  PatternBuilder aPattern;
  const int aKey = theSong.mKey;
  if (theSong.mKind == SongKind::Won) {
    const int kClimbs[][4] = {{0, 2, 4, 7}, {4, 2, 4, 7}, {0, 4, 2, 7}, {2, 0, 4, 7}};
    const int* aClimb = kClimbs[theSong.mStart % 4];
    for (int i = 0; i < 4; ++i) {
      aPattern.Note(2 * i, kLead, NoteOf(aKey, theSong.mScale, aClimb[i]), theSong.mLead, 48);
      aPattern.Note(2 * i, kArp, NoteOf(aKey - 12, theSong.mScale, aClimb[i]), kMarimba, 30);
    }
    aPattern.Note(8, kLead, NoteOf(aKey, theSong.mScale, 7), theSong.mLead, 56);
    aPattern.Note(8, kEcho, NoteOf(aKey, theSong.mScale, 9), theSong.mLead, 40);
    AddChord(aPattern, 8, theSong, 0, aKey - 12, 34);
    aPattern.Note(8, kBassLine, aKey - 24, kBass, 56);
    aPattern.Note(8, kKickDrum, ItModule::kMiddleC, kKick, 56);
    aPattern.Note(8, kCymbal, ItModule::kMiddleC, kCrash, 36);
    const int kSparkles[] = {9, 11, 14};
    for (int i = 0; i < 3; ++i)
      aPattern.Note(12 + 2 * i, kArp, NoteOf(aKey, theSong.mScale, kSparkles[i]), kBell, 30);
  } else {
    for (int i = 0; i < 4; ++i) {
      aPattern.Note(8 * i, kLead, aKey + 7 - i, theSong.mLead, 50);
      aPattern.Note(8 * i, kCongas, aKey - 12 - 2 * i, kConga, 30);
    }
    aPattern.Note(0, kBassLine, aKey - 17, kBass, 50);
    aPattern.Note(24, kBassLine, aKey - 24, kBass, 56);
    AddChord(aPattern, 24, theSong, 0, aKey - 12, 30);
  }
  aPattern.Command(0, kHats, ItModule::kCommandTempo, theSong.mTempo);
  aPattern.Command(kJingleRows - 1, kHats, ItModule::kCommandJump, theSong.mStart);
  return aPattern.Build(kJingleRows);
}

}  // namespace

const std::vector<SongPlan>& SoundtrackSongs() {
  static const std::vector<SongPlan> sSongs = MakeSongTable();
  return sSongs;
}

int LoopOrderOf(const SongPlan& theSong) {
  return theSong.mKind == SongKind::Song && theSong.mOrders >= 4 ? theSong.mStart + 1 : theSong.mStart;
}

ItModule::Module MakeSoundtrack() {
  ItModule::Module aModule;
  aModule.mName = "Pellacord";
  aModule.mSpeed = kSpeed;
  aModule.mTempo = SoundtrackSongs().front().mTempo;
  aModule.mSamples = MakeInstruments();
  for (const SongPlan& aSong : SoundtrackSongs()) {
    std::vector<ItModule::Pattern> aPatterns =
        aSong.mKind == SongKind::Song ? MakeSong(aSong) : std::vector<ItModule::Pattern>{MakeJingle(aSong)};
    for (ItModule::Pattern& aPattern : aPatterns) {
      aModule.mOrders.push_back(uint8_t(aModule.mPatterns.size()));
      aModule.mPatterns.push_back(std::move(aPattern));
    }
  }
  return aModule;
}

}  // namespace Standin
