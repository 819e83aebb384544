// Every curve of the built stand-in data set loads as itself, never as the dummy curve.
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Support/PlayfieldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

class StandinCurvesLoadTest : public PlayfieldTest {};

TEST_F(StandinCurvesLoadTest, EveryGeneratedCurveLoadsWithoutTheDummy) {
  const std::filesystem::path aLevels = std::filesystem::path(PELLACORD_STANDIN_DATA) / "levels";
  std::set<std::string> aNames;
  for (const auto& anEntry : std::filesystem::recursive_directory_iterator(aLevels)) {
    if (anEntry.path().extension() != ".dat") continue;
    aNames.insert(std::filesystem::relative(anEntry.path(), aLevels).string());
    Fayn::WayPointMgr aCurve;
    Fayn::CurveDesc aDesc;
    // LoadCurve also returns true when it falls back to the dummy curve, so this result alone does
    // not show that the file was usable; the message box check after it does.
    ASSERT_TRUE(aCurve.LoadCurve(anEntry.path().string(), &aDesc, Fayn::MirrorType_None));
    // A fallback adds one message box, and the list is not cleared between files, so after one bad
    // file the later ones fail here too: look at the first path reported.
    EXPECT_TRUE(mGame->mMessageBoxes.empty()) << anEntry.path();
    EXPECT_GT(aCurve.GetNumPoints(), 400) << anEntry.path();
    // Each starts in a tunnel of 20 points.
    EXPECT_EQ(aDesc.mTunnelExitPoint, 20 - Fayn::GetDefaultBallRadius()) << anEntry.path();
  }
  // The loop above would pass with no .dat file at all, so the names it gathered, relative to
  // levels, must include these ten.
  for (const char* aName :
       {"spiral", "s", "loop", "bridge-over", "bridge-under", "jump", "long", "short-fast", "easy", "lose"})
    EXPECT_TRUE(aNames.count(std::string("standin/") + aName + ".dat")) << aName;
}

}  // namespace
