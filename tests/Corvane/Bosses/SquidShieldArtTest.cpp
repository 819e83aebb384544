// The squid's stand-in shield drawn the squid's way: each quadrant's arc lies over the quarter of the ring
// the hit test gives that quadrant, on the shield's circle about the squid, as the shield turns, whole,
// struck and at the start of its burst. The compositions come from the project's recipes and their
// pictures from the art table's recipes, at the 600 set.
#include "SquidFixture.h"

#include "Support/FileContents.h"
#include "Support/RecordingImage.h"
#include "Support/StandinPixels.h"

#include "AELib/CompositionMgr.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PaxWriter.h"
#include "StandinCompositions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kQuarter = std::numbers::pi / 2;

// The shield's pictures by the name the composition file asks for (the row without "IMAGE_").
std::map<std::string, std::unique_ptr<Fayn::MemoryImage>> gSquidShieldPictures;

Fayn::SharedImageRef SquidShieldPicture(const std::string&, const std::string& theName) {
  Fayn::SharedImageRef aRef;
  const auto it = gSquidShieldPictures.find(theName);
  if (it != gSquidShieldPictures.end()) aRef = it->second.get();
  return aRef;
}

// How far, in radians, theAngle lies outside the quarter starting at theStart (0 inside); both any angle.
double OutsideQuarter(double theAngle, double theStart) {
  const double d = std::fmod(std::fmod(theAngle - theStart, kTurn) + kTurn, kTurn);
  return d <= kQuarter ? 0 : std::min(d - kQuarter, kTurn - d);
}

class SquidShieldArtTest : public SquidTest {
 protected:
  void TearDown() override {
    gSquidShieldPictures.clear();
    SquidTest::TearDown();
  }

  // The squid with the stand-in shield compositions, their pictures drawn at half their 1200-set size.
  Fayn::BossSquid& SquidWithStandInShield() {
    std::vector<Standin::ArtRow> anArt;
    std::string anError;
    EXPECT_TRUE(Support::ReadProjectArtTable(anArt, anError)) << anError;
    std::vector<Standin::CompositionFileRecipe> aFiles;
    EXPECT_TRUE(Standin::ReadCompositionRecipes(
        TestSupport::ReadFile(std::string(PELLACORD_SOURCE_DIR) + "/data/standin-compositions.txt"), aFiles,
        anError))
        << anError;
    const auto aRecipe = std::find_if(aFiles.begin(), aFiles.end(),
                                      [](const auto& f) { return f.mFile == "SquidBossShields"; });
    EXPECT_NE(aRecipe, aFiles.end());
    if (aRecipe == aFiles.end()) return StartSquid();
    for (const Standin::CompositionRecipe& aComp : aRecipe->mCompositions) {
      for (const Standin::CompositionLayerRecipe& aLayer : aComp.mLayers) {
        const Standin::ArtRow aRow = Standin::FindArt(anArt, aLayer.mImageRow);
        auto aPicture = std::make_unique<Fayn::MemoryImage>();
        Standin::DrawPicture(*aPicture, aRow.mWidth / 2, aRow.mHeight / 2, aRow, 0xFF808080u);
        gSquidShieldPictures[aLayer.mImageRow.substr(6)] = std::move(aPicture);
      }
    }
    const Standin::CelSizeOf aCelSize = [&](const std::string& theRow) {
      const Standin::ArtRow aRow = Standin::FindArt(anArt, theRow);
      return std::pair<int, int>(aRow.mWidth / aRow.mCols, aRow.mHeight / aRow.mRows);
    };
    WriteDataFile("pax/SquidBossShields.pax",
                  Pax::Write(Standin::StandinCompositionFile(*aRecipe, aCelSize)));
    Fayn::BossSquid& aSquid = StartSquid();
    mGame->mCompositionMaker = []() -> AELib::CompositionMgr* {
      auto aManager = std::make_unique<AELib::CompositionMgr>();
      aManager->mLoadImageFunc = &SquidShieldPicture;
      return aManager->LoadFromFile("pax/SquidBossShields.pax") ? aManager.release() : nullptr;
    };
    aSquid.LoadShieldArt();
    // The sparkles are an effect of their own, placed by the squid: only the compositions are looked at.
    for (int q = 0; q < Fayn::BossShoot::kNumQuadrants; ++q) {
      EXPECT_NE(aSquid.QuadData(q)->mCompMgr, nullptr) << "quadrant " << q;
      aSquid.QuadData(q)->mSparkles.reset();
    }
    return aSquid;
  }

  // What a drawing of quadrant q put on the screen, checked against the quarter the hit test gives it: no
  // solid pixel outside it (beyond theSlack pixels) or off the shield's circle, and the arc reaching along
  // at least theReach of the quarter. The glow breathes about its picture's middle, hence the slack.
  static void ExpectOnItsQuarter(const Fayn::BossSquid& theSquid, int q, Support::RecordingImage& theScreen,
                                 const std::string& theWhat, double theReach = 0.9) {
    const double aStart = q * kQuarter + theSquid.mShieldAngle;
    const double R = theSquid.mShieldRadius;
    constexpr double kSlack = 12;
    std::vector<const Support::CallRecorder::Call*> aBlits;
    for (const auto& aCall : theScreen.mCalls)
      if (aCall.mName == "BltMatrix") aBlits.push_back(&aCall);
    ASSERT_EQ(aBlits.size(), theScreen.mMatrices.size()) << theWhat;
    ASSERT_FALSE(aBlits.empty()) << theWhat << ": nothing drawn";
    int aSolid = 0, aStray = 0;
    double aLowest = kQuarter, aHighest = 0;
    std::string aFirstStray;
    for (size_t k = 0; k < aBlits.size(); ++k) {
      auto* aPicture = dynamic_cast<Fayn::MemoryImage*>(theScreen.mMatrixPictures[k]);
      ASSERT_NE(aPicture, nullptr) << theWhat;
      const Fayn::FaynMatrix3& m = theScreen.mMatrices[k];
      const int w = aPicture->GetWidth();
      const int h = aPicture->GetHeight();
      const uint32_t* aBits = aPicture->GetBits();
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          if (Support::Alpha(aBits[y * w + x]) < 64) continue;
          const double lx = x + 0.5 - w / 2.0;
          const double ly = y + 0.5 - h / 2.0;
          const double sx = m.m[0][0] * lx + m.m[0][1] * ly + m.m[0][2] + aBlits[k]->mArgs[4];
          const double sy = m.m[1][0] * lx + m.m[1][1] * ly + m.m[1][2] + aBlits[k]->mArgs[5];
          const double dx = sx - theSquid.mX;
          const double dy = sy - theSquid.mY;
          const double r = std::hypot(dx, dy);
          const double anAngle = std::atan2(-dy, dx);
          ++aSolid;
          const double anAlong = std::fmod(std::fmod(anAngle - aStart, kTurn) + kTurn, kTurn);
          if (anAlong <= kQuarter) {
            aLowest = std::min(aLowest, anAlong);
            aHighest = std::max(aHighest, anAlong);
          }
          if (OutsideQuarter(anAngle, aStart) * r <= kSlack && r >= 0.7 * R && r <= 1.2 * R) continue;
          if (aStray++ == 0)
            aFirstStray =
                "(" + std::to_string(int(dx)) + ", " + std::to_string(int(dy)) + ") from the centre";
        }
      }
    }
    EXPECT_GT(aSolid, 0) << theWhat;
    EXPECT_EQ(aStray, 0) << theWhat << ": " << aStray << " of " << aSolid
                         << " pixels off the quarter, the first at " << aFirstStray;
    EXPECT_GE(aHighest - aLowest, theReach * kQuarter)
        << theWhat << ": the arc spans too little of its quarter";
    theScreen.mCalls.clear();
    theScreen.mMatrices.clear();
    theScreen.mMatrixPictures.clear();
  }

  // Only quadrant q shown: the others broken, far from coming back.
  static void ShowOnly(Fayn::BossSquid& theSquid, int q) {
    for (int i = 0; i < Fayn::BossShoot::kNumQuadrants; ++i)
      theSquid.mShieldQuadrants[i].mRespawnTimer = i == q ? 0 : 500;
  }
};

TEST_F(SquidShieldArtTest, EachQuadrantsArcLiesOverTheQuarterItsHitTestCovers) {
  Fayn::BossSquid& aSquid = SquidWithStandInShield();
  aSquid.mFreezeShieldRespawn = true;
  Support::RecordingImage aScreen(800, 600);
  aScreen.mForward = false;
  Fayn::Graphics g(&aScreen);
  // The turning shield at rest, part way through a quarter step, and near a full turn, over the glow's
  // breathing.
  for (const float anAngle : {0.0f, 0.7f, 2.0f, 6.1f}) {
    aSquid.mShieldAngle = anAngle;
    for (int q = 0; q < Fayn::BossShoot::kNumQuadrants; ++q) {
      ShowOnly(aSquid, q);
      aSquid.QuadData(q)->Comp("NormalQuad")->Reset();
      for (int aFrame = 0; aFrame < 80; aFrame += 20) {
        aSquid.DrawShield(&g);
        ExpectOnItsQuarter(aSquid, q, aScreen,
                           "angle " + std::to_string(anAngle) + " quadrant " + std::to_string(q) + " frame " +
                               std::to_string(aFrame));
        for (int k = 0; k < 20; ++k) aSquid.QuadData(q)->Comp("NormalQuad")->Update();
      }
    }
  }
  // Each quadrant's arc is the one the hit test breaks: a ball on the ring in the middle of the drawn arc
  // meets that quadrant.
  aSquid.mShieldAngle = 0.7f;
  for (int q = 0; q < Fayn::BossShoot::kNumQuadrants; ++q) {
    const double aMiddle = q * kQuarter + aSquid.mShieldAngle + kQuarter / 2;
    const float x = aSquid.mX + float(aSquid.mShieldRadius * std::cos(aMiddle));
    const float y = aSquid.mY - float(aSquid.mShieldRadius * std::sin(aMiddle));
    for (int i = 0; i < Fayn::BossShoot::kNumQuadrants; ++i)
      EXPECT_EQ(aSquid.QuadrantCovers(i, x, y), i == q) << "quadrant " << i << " at the middle of " << q;
  }
}

TEST_F(SquidShieldArtTest, TheFlashAndTheBurstStartOverTheirQuadrant) {
  Fayn::BossSquid& aSquid = SquidWithStandInShield();
  aSquid.mFreezeShieldRespawn = true;
  Support::RecordingImage aScreen(800, 600);
  aScreen.mForward = false;
  Fayn::Graphics g(&aScreen);
  aSquid.mShieldAngle = 1.1f;
  for (int q = 0; q < Fayn::BossShoot::kNumQuadrants; ++q) {
    // Struck: the arc and its flash, over the flash's run.
    ShowOnly(aSquid, q);
    aSquid.QuadData(q)->mHit = true;
    for (int aFrame = 0; aFrame < 30; aFrame += 6) {
      aSquid.DrawShield(&g);
      ExpectOnItsQuarter(aSquid, q, aScreen, "struck quadrant " + std::to_string(q));
      for (int k = 0; k < 6; ++k) aSquid.QuadData(q)->Comp("HitQuad")->Update();
    }
    aSquid.QuadData(q)->mHit = false;
    // Broken by a bomb: its pieces set off from where the arc was.
    aSquid.mShieldQuadrants[q].mRespawnTimer = 500;
    aSquid.QuadData(q)->mExploding = true;
    aSquid.DrawShield(&g);
    ExpectOnItsQuarter(aSquid, q, aScreen, "bursting quadrant " + std::to_string(q));
    aSquid.QuadData(q)->mExploding = false;
  }
}

}  // namespace
