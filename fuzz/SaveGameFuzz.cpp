// Loads arbitrary bytes as the adventure's saved game on a board of the playfield test fixture, over the
// small adventure the saved-game tests use (the seeds are their saves). Each input loads into a board
// started on level 1, as a game loads into the board a mode start makes. A load either restores a game
// or leaves a fresh level 1; a restored game must save and load again, to the same bytes once loaded, and
// play on. Nothing may crash or leak.
#include "Corvane/Bosses/DarkFrogSequence.h"
#include "Corvane/Bosses/FakeCredits.h"
#include "Corvane/Effects/DeathSkull.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/Map/Checkpoint.h"
#include "Corvane/LevelRuntime/Level.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FuzzFiles.h"
#include "Support/PlayfieldFixture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void Check(bool theCondition, int theLine = __builtin_LINE()) {
  if (theCondition) return;
  std::fprintf(stderr, "SaveGameFuzz: check on line %d failed\n", theLine);
  abort();
}

class SaveGameRun : public PlayfieldTest {
 public:
  void TestBody() override {}
  using PlayfieldTest::kSeed;
  void Start() {
    SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    LoadSaveGameLevels();
    NewInitedBoard(-1);
    mBoard->mAdventureMode = true;
    AttachBoard();
  }

  // Back to a fresh start of level 1 on a new board, as a game loads into the board a mode start makes:
  // nothing the last input built or left behind reaches the next.
  void ResetBoard() {
    mGame->mWidgetManager->RemoveWidget(mBoard);
    NewInitedBoard(-1);
    mBoard->mAdventureMode = true;
    AttachBoard();
    Check(mBoard->StartLevel(1, false, false, false));
  }

  bool Load(const uint8_t* theData, size_t theSize) {
    Fayn::Buffer aBuffer;
    aBuffer.SetData(theData, int(theSize));
    const bool isLoaded = mBoard->LoadGame(aBuffer);
    Check(!mBoard->mLoading);
    Check(mBoard->mLevel != nullptr);
    Check(mBoard->mGameState >= 0 && mBoard->mGameState <= 12);
    if (!isLoaded) Check(mBoard->mLevelNum == 1 && mBoard->mGameState == 1 && mBoard->mBullets.empty());
    return isLoaded;
  }

  std::vector<uint8_t> Save() { return SaveBoardToBytes(); }
  void Play(int theUpdates) { UpdateBoard(theUpdates); }
  // What the fixture recorded, and the art the last level let go.
  void ForgetRecords() {
    mGame->ForgetRecords();
    if (mFixtureResources != nullptr) mFixtureResources->ForgetUnusedImages();
  }
};

SaveGameRun* gRun = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzMakeUserFolder("savegame");
  gRun = new SaveGameRun;
  gRun->Start();
  gRun->ResetBoard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (theSize > (1u << 20)) return 0;
  // Play draws on the shared generator: each input starts it alike, so that a finding replays alone as it
  // ran among the others.
  Fayn::SRand(SaveGameRun::kSeed);
  // The board holds a fresh level 1 when an input starts: a load that fails leaves it so itself, as the
  // game goes on after a damaged save, and an input whose game was restored ends on a new board. The level
  // file and the art are made once for the run, not for every input.
  if (gRun->Load(theData, theSize)) {
    // What the board took, it writes and takes back; loading puts some values in order (a boss intro
    // resumes as play, say), and from then on a save it wrote comes back unchanged.
    const std::vector<uint8_t> aFirst = gRun->Save();
    Check(gRun->Load(aFirst.data(), aFirst.size()));
    const std::vector<uint8_t> aSaved = gRun->Save();
    Check(gRun->Load(aSaved.data(), aSaved.size()));
    Check(gRun->Save() == aSaved);
    // And it plays on.
    gRun->Play(10);
    gRun->ResetBoard();
  }
  gRun->ForgetRecords();
  return 0;
}
