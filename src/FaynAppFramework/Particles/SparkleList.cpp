/*
 * Fills global tables of sparkle entries, two floats and an integer each, from a text file chosen
 * by a zone word in the given path. PIEffect::ReadSparcleFile maps the path to a zone file,
 * resolves it to a full path and has ReadSparcleFileAt parse it. The tables are shared global
 * state, so each load replaces the previous one.
 */
#include "FaynAppFramework/Particles/SparkleList.h"

#include "FaynAppFramework/Particles/PIEffect.h"
#include "Module/HostGlue.h"

#include <algorithm>
#include <cstdio>

namespace Fayn {

// Parallel arrays: one index addresses the same entry in all three.
float Fx[kMaxSparcles];
float Fy[kMaxSparcles];
int32_t Co[kMaxSparcles];
int SparcleCount = 0;
int RepeatCount = 0;
std::string gFilePath = "green apple";

namespace {

constexpr const char* kZones[][2] = {
    {"village", "images/1200/UI/map/MapSpark/Zone2Sparc.txt"},
    {"city", "images/1200/UI/map/MapSpark/Zone3Sparc.txt"},
    {"coast", "images/1200/UI/map/MapSpark/Zone4Sparc.txt"},
    {"grotto", "images/1200/UI/map/MapSpark/Zone5Sparc.txt"},
    {"volcano", "images/1200/UI/map/MapSpark/Zone6Sparc.txt"},
};

void ClearTables() {
  std::fill(std::begin(Fx), std::end(Fx), 0.0f);
  std::fill(std::begin(Fy), std::end(Fy), 0.0f);
  std::fill(std::begin(Co), std::end(Co), 0);
}

}  // namespace

std::string SparcleFileFor(const std::string& thePath) {
  // The match is case-sensitive and the first row wins, so a path containing both "city" and
  // "coast" gets the city file.
  for (const auto& aZone : kZones)
    if (thePath.find(aZone[0]) != std::string::npos) return aZone[1];
  return std::string();
}

void ReadSparcleFileAt(const std::string& theHostPath) {
  // Emptied before the file is opened, so a failed open leaves an empty list rather than the
  // previous zone's.
  SparcleCount = 0;
  RepeatCount = 0;
  ClearTables();
  FILE* aFile = std::fopen(theHostPath.c_str(), "r");
  if (aFile == nullptr) return;
  // The end test comes before each scan: a trailing line break gives one more, empty, entry. The last
  // entry stays free because entries up to SparcleCount inclusive are handed out.
  while (!std::feof(aFile) && SparcleCount < kMaxSparcles - 1) {
    const int i = SparcleCount;
    int aColour = 0;
    const int aScanned = std::fscanf(aFile, "%f %f %d", &Fx[i], &Fy[i], &aColour);
    Co[i] = aColour;
    // Only white space was left. "1 2 3" with a final line break ends with a count of 2, the
    // second entry zero; without the break the count is 1.
    if (aScanned == EOF) {
      Fx[i] = Fy[i] = 0;
      Co[i] = 0;
      ++SparcleCount;
      break;
    }
    // A partial or unreadable entry is wiped, left uncounted and ends the reading, keeping the
    // entries before it.
    if (aScanned < 3) {
      Fx[i] = Fy[i] = 0;
      Co[i] = 0;
      break;
    }
    ++SparcleCount;
  }
  std::fclose(aFile);
}

void ResetSparcleList() {
  ClearTables();
  SparcleCount = 0;
  RepeatCount = 0;
  gFilePath = "green apple";
}

void PIEffect::ReadSparcleFile(std::string thePath) {
  const std::string aZoneFile = SparcleFileFor(thePath);
  if (aZoneFile.empty()) {
    ClearTables();
    return;
  }
  char aFullPath[kGluePathSize];
  if (GetFullResourcePath(aZoneFile.c_str(), aFullPath) == 0) {
    ClearTables();
    return;
  }
  ReadSparcleFileAt(aFullPath);
}

}  // namespace Fayn
