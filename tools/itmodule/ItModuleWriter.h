// A small writer of IT tracker modules: up to 64 channels, 256 orders, 200 patterns, 16-bit mono samples
// played without instruments. Enough for modules written in code, such as test input and a soundtrack in
// which every song is an order position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ItModule {

constexpr int kMaxChannels = 64;
constexpr int kMaxOrders = 256;
constexpr int kMaxPatterns = 200;
constexpr uint8_t kNoteOff = 255;
constexpr uint8_t kNoteCut = 254;
// A cell without a note: only its volume and command are written.
constexpr uint8_t kNoNote = 253;
// A cell whose volume column stays empty, so the channel keeps its volume.
constexpr uint8_t kNoVolume = 255;
constexpr uint8_t kMiddleC = 60;  // C-5
// Commands by their letter: A sets the speed, B jumps to an order, T sets the tempo.
constexpr uint8_t kCommandSpeed = 1;
constexpr uint8_t kCommandJump = 2;
constexpr uint8_t kCommandTempo = 20;

struct Cell {
  uint16_t mRow = 0;
  uint8_t mChannel = 0;
  uint8_t mNote = kMiddleC;  // 0-119, kNoteOff, kNoteCut or kNoNote
  uint8_t mSample = 1;       // 1-based; 0 keeps the last
  uint8_t mVolume = 64;      // 0-64, or kNoVolume
  uint8_t mCommand = 0;      // 0 none, else 1-26 for A-Z
  uint8_t mCommandValue = 0;
};

struct Pattern {
  uint16_t mRows = 16;
  std::vector<Cell> mCells;
};

struct Sample {
  std::string mName;
  std::vector<int16_t> mData;
  uint32_t mMiddleCRate = 8363;  // samples a second played at C-5
  bool mLoop = true;             // the whole sample repeats
};

struct Module {
  std::string mName;
  uint8_t mSpeed = 6;            // ticks a row
  uint8_t mTempo = 125;          // beats a minute
  std::vector<uint8_t> mOrders;  // pattern numbers
  std::vector<Pattern> mPatterns;
  std::vector<Sample> mSamples;
};

// The file image; empty when the module breaks one of the limits above.
std::string Write(const Module& theModule);

// A single cycle of a waveform, looped: 0 sine, 1 square, 2 saw, 3 triangle.
Sample MakeWave(int theShape, int theLength = 64);

// theOrders orders, each its own pattern (patterns repeat beyond 200), with notes in every one of
// theChannels channels, so the module counts them all; each order's melody differs from its neighbours'.
Module MakeSongModule(int theOrders, int theChannels, uint8_t theTempo, uint16_t theRows = 16);

}  // namespace ItModule
