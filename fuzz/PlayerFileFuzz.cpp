// Feeds arbitrary bytes to the readers of the player files, as the game reads them from the per-user
// folder of a headless application. The first byte chooses the file, the rest is its contents:
//   0 the profile list (users.dat, through the profile manager's Load, then the first profile fetched)
//   1 a profile's details file, 2 the challenge high scores (hs.dat), 3 a statistics file (the first
//   byte's next two bits choose the mode).
// A damaged file is moved aside, one line on standard error each (-close_fd_mask=2 quietens a long run);
// nothing may crash, leak, or allocate or loop beyond the input's size.
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/ProfileMgr.h"
#include "FuzzFiles.h"
#include "Support/ShellTestApp.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

class PlayerFileRun : public ShellTest {
 public:
  void TestBody() override {}
  void Start() {
    SetUp();
    MakeApp();
  }
};

PlayerFileRun* gRun = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzMakeUserFolder("playerfiles");
  gRun = new PlayerFileRun;
  gRun->Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (theSize < 1) return 0;
  const std::string aUsers = Fayn::GetUsersFolder();
  std::error_code anError;
  std::filesystem::remove_all(aUsers, anError);
  std::filesystem::create_directories(aUsers);
  const uint8_t* aBody = theData + 1;
  const size_t aLength = theSize - 1;
  switch (theData[0] % 4) {
    case 0: {
      FuzzWriteFile(aUsers + "users.dat", aBody, aLength);
      Fayn::ProfileMgr aMgr;
      aMgr.Load();
      aMgr.GetAnyProfile();
      break;
    }
    case 1: {
      FuzzWriteFile(Fayn::GetUserDatFileName(1), aBody, aLength);
      Fayn::UserProfile aProfile;
      aProfile.mId = 1;
      aProfile.LoadDetails();
      break;
    }
    case 2: {
      FuzzWriteFile(aUsers + "hs.dat", aBody, aLength);
      Fayn::ProfileMgr aMgr;
      aMgr.Load();
      Fayn::GauntletHSList aList;
      for (const auto& [aKey, aStored] : aMgr.mHighScores) aMgr.GetGauntletHighScores(aKey, &aList);
      break;
    }
    default: {
      Fayn::UserProfile aProfile;
      aProfile.mId = 1;
      Fayn::BetaStats* const aRecords[] = {&aProfile.mChallengeStats, &aProfile.mIronFrogStats,
                                           &aProfile.mAdvStats, &aProfile.mHeroicStats};
      Fayn::BetaStats* aRecord = aRecords[theData[0] / 4 % 4];
      FuzzWriteFile(aRecord->GetDATFileName(), aBody, aLength);
      aRecord->LoadData();
      break;
    }
  }
  return 0;
}
