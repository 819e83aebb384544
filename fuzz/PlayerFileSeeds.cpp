// Writes seeds for the player-file harness into the folder given as the only argument: each file the game
// writes (a profile list of three profiles, a details file, high scores with several lists, a statistics
// file of each mode), whole and cut short, each behind the harness's selector byte.
#include "Corvane/App/GauntletHighScores.h"
#include "Corvane/App/ProfileMgr.h"
#include "FuzzFiles.h"
#include "OmbLib/DataSync.h"

#include <cstdio>
#include <string>

namespace {

std::string gFolder;
bool gIsOk = true;

void Seed(const std::string& theName, char theSelector, const std::string& theBody) {
  gIsOk &= FuzzSaveFile(gFolder + theName, std::string(1, theSelector) + theBody);
  gIsOk &= FuzzSaveFile(gFolder + theName + "-cut",
                        std::string(1, theSelector) + theBody.substr(0, theBody.size() / 2));
}

template <class SyncFunc>
std::string Synced(SyncFunc theSync) {
  Fayn::DataWriter aWriter;
  aWriter.OpenMemory(32);
  Fayn::DataSync aSync(aWriter);
  theSync(aSync);
  return std::string(static_cast<const char*>(aWriter.GetDataPtr()), aWriter.GetDataLen());
}

std::string BufferBytes(const Fayn::Buffer& theBuffer) {
  return std::string(theBuffer.mData.begin(), theBuffer.mData.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  gFolder = std::string(argv[1]) + "/";

  Fayn::ProfileMgr aMgr;
  for (const wchar_t* aName : {L"Ann", L"Zo\u00EB", L"/temp"}) aMgr.AddProfile(aName);
  aMgr.mProfiles.at(L"Ann").mAdvVars.mScore = 12345;
  Seed("users", 0, Synced([&aMgr](Fayn::DataSync& theSync) { aMgr.SyncState(theSync); }));

  Fayn::UserProfile& aProfile = aMgr.mProfiles.at(L"Ann");
  aProfile.mChallengeStates[3] = 4;
  aProfile.mHeroicVars.mBestTimes[7] = 900;
  aProfile.mAdvTempleStats.mStats[2] = 50000;
  Seed("details", 1, Synced([&aProfile](Fayn::DataSync& theSync) { aProfile.SyncDetails(theSync); }));

  aMgr.AddGauntletHighScore(11, 20000, L"Ann");
  aMgr.AddGauntletHighScore(70, 100, L"Zo\u00EB");
  Seed("hs", 2, BufferBytes(Fayn::WriteHighScoreFile(aMgr.mHighScores)));

  // A statistics file of each mode: the selector's next two bits choose the record, whose mode the file
  // must match.
  for (Fayn::BetaStats* aStats :
       {&aProfile.mChallengeStats, &aProfile.mIronFrogStats, &aProfile.mAdvStats, &aProfile.mHeroicStats}) {
    aStats->LevelStarted("spiral", 3, 4, true, false);
    aStats->GapShot(300, 2);
    aStats->ActivatedPowerup(5);
    aStats->BeatLevel(1200, 1000, 10, 20, 0.75f, 3000, 9000, 2);
    Fayn::Buffer aBuffer;
    aStats->Serialize(&aBuffer);
    Seed("stats" + std::to_string(aStats->mMode), static_cast<char>(3 + 4 * aStats->mMode),
         BufferBytes(aBuffer));
  }
  return gIsOk ? 0 : 1;
}
