/*
 * Builds an Impulse Tracker module in memory as one string, and makes simple songs to feed it.
 * Write has the whole module checked first and stores its values without further checks. It lays
 * out header, orders, offset table, sample headers, packed patterns and sample data in that order,
 * going back to fill in offsets and sample headers once the positions are known. MakeSongModule
 * builds on MakeWave's single-cycle waves and leaves the checking to Write.
 */
#include "ItModuleWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ItModule {

namespace {

constexpr size_t kHeaderSize = 0xC0;
constexpr size_t kSampleHeaderSize = 0x50;
constexpr uint8_t kEndOfSong = 255;

// Stores the low theBytes bytes in place, lowest first: 0x0214 in two bytes becomes 14 02. The
// string must already reach that far.
void Put(std::string& theOut, size_t theAt, uint32_t theValue, int theBytes) {
  for (int i = 0; i < theBytes; ++i) theOut[theAt + i] = static_cast<char>((theValue >> (8 * i)) & 0xFF);
}

void Append(std::string& theOut, uint32_t theValue, int theBytes) {
  theOut.resize(theOut.size() + theBytes);
  Put(theOut, theOut.size() - theBytes, theValue, theBytes);
}

// Copies at most theMax - 1 characters and writes no terminator: the field must already be zeroed,
// and its last byte stays zero. A 26-byte field holds 25 characters.
void PutText(std::string& theOut, size_t theAt, const std::string& theText, size_t theMax) {
  std::memcpy(&theOut[theAt], theText.data(), std::min(theText.size(), theMax - 1));
}

bool Valid(const Module& theModule) {
  if (theModule.mOrders.empty() || theModule.mOrders.size() > kMaxOrders) return false;
  if (theModule.mPatterns.empty() || theModule.mPatterns.size() > kMaxPatterns) return false;
  if (theModule.mSamples.size() > 99 || theModule.mTempo < 32 || theModule.mSpeed == 0) return false;
  // Orders are pattern indices from 0, so an order equal to the pattern count is already out of
  // range.
  for (uint8_t aOrder : theModule.mOrders) {
    if (aOrder >= theModule.mPatterns.size()) return false;
  }
  for (const Pattern& aPattern : theModule.mPatterns) {
    if (aPattern.mRows < 1 || aPattern.mRows > 200) return false;
    for (const Cell& aCell : aPattern.mCells) {
      if (aCell.mRow >= aPattern.mRows || aCell.mChannel >= kMaxChannels ||
          (aCell.mVolume > 64 && aCell.mVolume != kNoVolume))
        return false;
      if (aCell.mNote > 119 && aCell.mNote != kNoteOff && aCell.mNote != kNoteCut && aCell.mNote != kNoNote)
        return false;
      if (aCell.mCommand > 26) return false;
      // Sample numbers start at 1 and 0 means none, so a number equal to the sample count is still
      // valid.
      if (aCell.mSample > theModule.mSamples.size()) return false;
    }
  }
  return true;
}

// A row's cells as channel, mask and values; every cell spells out what it carries.
std::string PackPattern(const Pattern& thePattern) {
  std::vector<Cell> aCells = thePattern.mCells;
  // The cells may come in any order, but rows are written in sequence. Two cells on the same row
  // and channel keep their given order.
  std::stable_sort(aCells.begin(), aCells.end(), [](const Cell& a, const Cell& b) {
    return a.mRow != b.mRow ? a.mRow < b.mRow : a.mChannel < b.mChannel;
  });
  std::string aPacked;
  // Moves forward only, across all rows; this relies on the sort above.
  size_t aNext = 0;
  for (uint16_t aRow = 0; aRow < thePattern.mRows; ++aRow) {
    for (; aNext < aCells.size() && aCells[aNext].mRow == aRow; ++aNext) {
      const Cell& aCell = aCells[aNext];
      const bool hasNote = aCell.mNote != kNoNote;
      // The mask tells a reader which values follow. A sample number goes out only beside a note.
      // Note 60 with sample 1, volume 20 and no command on channel 0 gives mask 7 and the bytes 81
      // 07 3C 01 14.
      const uint8_t aMask = (hasNote ? 1 : 0) | (hasNote && aCell.mSample ? 2 : 0) |
                            (aCell.mVolume != kNoVolume ? 4 : 0) | (aCell.mCommand ? 8 : 0);
      // Channels count from 1 here because a zero byte ends the row; the high bit says that a mask
      // byte follows.
      aPacked.push_back(static_cast<char>((aCell.mChannel + 1) | 0x80));
      aPacked.push_back(static_cast<char>(aMask));
      if (hasNote) aPacked.push_back(static_cast<char>(aCell.mNote));
      if (aMask & 2) aPacked.push_back(static_cast<char>(aCell.mSample));
      if (aMask & 4) aPacked.push_back(static_cast<char>(aCell.mVolume));
      if (aCell.mCommand) {
        aPacked.push_back(static_cast<char>(aCell.mCommand));
        aPacked.push_back(static_cast<char>(aCell.mCommandValue));
      }
    }
    // An empty row is written too, as this single zero.
    aPacked.push_back(0);
  }
  return aPacked;
}

}  // namespace

std::string Write(const Module& theModule) {
  if (!Valid(theModule)) return {};
  // The order list ends with the end-of-song mark when there is room for it.
  std::vector<uint8_t> aOrders = theModule.mOrders;
  if (aOrders.size() < kMaxOrders) aOrders.push_back(kEndOfSong);
  const size_t aSampleCount = theModule.mSamples.size();
  const size_t aPatternCount = theModule.mPatterns.size();

  std::string aFile(kHeaderSize, '\0');
  std::memcpy(&aFile[0], "IMPM", 4);
  PutText(aFile, 0x04, theModule.mName, 26);
  Put(aFile, 0x1E, 0x1004, 2);  // row highlights
  Put(aFile, 0x20, static_cast<uint32_t>(aOrders.size()), 2);
  Put(aFile, 0x22, 0, 2);  // no instruments: notes play samples
  Put(aFile, 0x24, static_cast<uint32_t>(aSampleCount), 2);
  Put(aFile, 0x26, static_cast<uint32_t>(aPatternCount), 2);
  Put(aFile, 0x28, 0x0214, 2);
  Put(aFile, 0x2A, 0x0214, 2);
  Put(aFile, 0x2C, 0x0009, 2);           // stereo, linear slides
  aFile[0x30] = static_cast<char>(128);  // global volume
  aFile[0x31] = 48;                      // mixing volume
  aFile[0x32] = static_cast<char>(theModule.mSpeed);
  aFile[0x33] = static_cast<char>(theModule.mTempo);
  aFile[0x34] = static_cast<char>(128);  // stereo separation
  for (int c = 0; c < kMaxChannels; ++c) {
    aFile[0x40 + c] = 32;  // centre
    aFile[0x80 + c] = 64;  // full
  }
  for (uint8_t aOrder : aOrders) aFile.push_back(static_cast<char>(aOrder));

  // One 4-byte file offset per sample, then one per pattern, reserved now and filled in as each
  // block gets its place.
  const size_t aTableAt = aFile.size();
  aFile.resize(aTableAt + 4 * (aSampleCount + aPatternCount));
  size_t aAt = aFile.size();
  // Sample headers, then patterns, then sample data.
  std::vector<size_t> aSampleHeaders;
  for (size_t i = 0; i < aSampleCount; ++i) {
    Put(aFile, aTableAt + 4 * i, static_cast<uint32_t>(aAt), 4);
    aSampleHeaders.push_back(aAt);
    // Only zeroed room for now: the header needs the offset of its sample data, which comes after
    // all the patterns.
    aFile.resize(aAt + kSampleHeaderSize);
    aAt = aFile.size();
  }
  for (size_t i = 0; i < aPatternCount; ++i) {
    const std::string aPacked = PackPattern(theModule.mPatterns[i]);
    Put(aFile, aTableAt + 4 * (aSampleCount + i), static_cast<uint32_t>(aFile.size()), 4);
    // The packed length leaves out this 8-byte pattern header.
    Append(aFile, static_cast<uint32_t>(aPacked.size()), 2);
    Append(aFile, theModule.mPatterns[i].mRows, 2);
    Append(aFile, 0, 4);
    aFile += aPacked;
  }
  for (size_t i = 0; i < aSampleCount; ++i) {
    const Sample& aSample = theModule.mSamples[i];
    const size_t aHeader = aSampleHeaders[i];
    // Length and loop points count 16-bit samples, not bytes.
    const uint32_t aLength = static_cast<uint32_t>(aSample.mData.size());
    std::memcpy(&aFile[aHeader], "IMPS", 4);
    aFile[aHeader + 0x11] = 64;  // global volume
    // Sample present, 16-bit, and looped when asked for; an empty sample never gets the loop flag.
    aFile[aHeader + 0x12] = static_cast<char>(0x01 | 0x02 | (aSample.mLoop && aLength ? 0x10 : 0));
    aFile[aHeader + 0x13] = 64;  // default volume
    PutText(aFile, aHeader + 0x14, aSample.mName, 26);
    aFile[aHeader + 0x2E] = 0x01;  // signed
    aFile[aHeader + 0x2F] = 32;
    Put(aFile, aHeader + 0x30, aLength, 4);
    Put(aFile, aHeader + 0x34, 0, 4);
    Put(aFile, aHeader + 0x38, aLength, 4);
    Put(aFile, aHeader + 0x3C, aSample.mMiddleCRate, 4);
    // Must be taken before the data is appended: the file's end is where this sample starts.
    Put(aFile, aHeader + 0x48, static_cast<uint32_t>(aFile.size()), 4);
    for (int16_t aValue : aSample.mData) Append(aFile, static_cast<uint16_t>(aValue), 2);
  }
  return aFile;
}

// The shape wraps at 4, so 5 is a square like 1. The phase runs from 0 up to but not including 1,
// which lets the cycle loop without repeating a point.
Sample MakeWave(int theShape, int theLength) {
  static const char* const kNames[] = {"sine", "square", "saw", "triangle"};
  Sample aSample;
  aSample.mName = kNames[theShape & 3];
  aSample.mData.resize(static_cast<size_t>(theLength));
  for (int i = 0; i < theLength; ++i) {
    const double aPhase = static_cast<double>(i) / theLength;
    double aValue = 0.0;
    switch (theShape & 3) {
      case 0:
        aValue = std::sin(2.0 * 3.14159265358979 * aPhase);
        break;
      case 1:
        aValue = aPhase < 0.5 ? 1.0 : -1.0;
        break;
      case 2:
        aValue = 2.0 * aPhase - 1.0;
        break;
      default:
        // Rises from -1 to 1 over the first half and falls back over the second: phase 0.25 gives
        // 0, phase 0.75 gives 0 again.
        aValue = aPhase < 0.5 ? 4.0 * aPhase - 1.0 : 3.0 - 4.0 * aPhase;
        break;
    }
    // A peak of 12000 stays well inside the 16-bit range.
    aSample.mData[i] = static_cast<int16_t>(aValue * 12000.0);
  }
  // One cycle at C-5 sounds about 262 Hz.
  aSample.mMiddleCRate = static_cast<uint32_t>(261.63 * theLength);
  return aSample;
}

// theRows must not be 0, since the cells' rows are taken modulo it. Order and channel counts are
// clamped; tempo and rows are passed on as given.
Module MakeSongModule(int theOrders, int theChannels, uint8_t theTempo, uint16_t theRows) {
  Module aModule;
  aModule.mName = "songs";
  aModule.mTempo = theTempo;
  for (int s = 0; s < 4; ++s) aModule.mSamples.push_back(MakeWave(s));
  const int aPatterns = std::clamp(theOrders, 1, kMaxPatterns);
  const int aChannels = std::clamp(theChannels, 1, kMaxChannels);
  for (int p = 0; p < aPatterns; ++p) {
    Pattern aPattern;
    aPattern.mRows = theRows;
    for (int c = 0; c < aChannels; ++c) {
      Cell aCell;
      // Each channel gets one cell per pattern, three rows after the channel before it, wrapping
      // at the end.
      aCell.mRow = static_cast<uint16_t>((c * 3 + p) % theRows);
      aCell.mChannel = static_cast<uint8_t>(c);
      // Notes stay within 36 to 83: pattern 1, channel 2 gives 36 + 17 = 53, played with sample 4.
      aCell.mNote = static_cast<uint8_t>(36 + (p * 7 + c * 5) % 48);
      aCell.mSample = static_cast<uint8_t>(1 + (p + c) % 4);
      aCell.mVolume = 20;
      aPattern.mCells.push_back(aCell);
    }
    aModule.mPatterns.push_back(aPattern);
  }
  for (int o = 0; o < std::clamp(theOrders, 1, kMaxOrders); ++o) {
    // Orders beyond the last pattern start again from pattern 0, so each one names an existing
    // pattern.
    aModule.mOrders.push_back(static_cast<uint8_t>(o % aPatterns));
  }
  return aModule;
}

}  // namespace ItModule
