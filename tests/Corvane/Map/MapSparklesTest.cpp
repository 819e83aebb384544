// The sparkles over a newly unlocked zone: the zone's overlay image as the "sparkle area" emitter's mask,
// the effect placed by its own height, and the stand-in sparkle lists on the overlays' opaque parts where
// the map puts the effect.
#include "MapScreenFixture.h"

#include "Support/PIEffectFiles.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedImageOffsets.h"
#include "Support/TestResourceManager.h"
#include "Support/FileContents.h"

#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Particles/SparkleList.h"
#include "ImageLib/Image.h"
#include "ImageLib/ImageReaders.h"
#include "Module/HostGlue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const std::filesystem::path kSparkleData = PELLACORD_STANDIN_DATA;
const char* const kSparkleZones[] = {"VILLAGE", "CITY", "COAST", "GROTTO", "VOLCANO"};
Fayn::PIEffect** const kSparkleEffects[] = {
    &Fayn::PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA_L2, &Fayn::PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA_L3,
    &Fayn::PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA_L4, &Fayn::PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA_L5,
    &Fayn::PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA_L6};

class MapSparklesTest : public MapScreenTest {
 protected:
  void TearDown() override {
    Fayn::ResetSparcleList();
    for (auto& [aGlobal, anOld] : mEffectGlobals) *aGlobal = anOld;
    MapScreenTest::TearDown();
  }

  // The stand-in sparkle effect of theZone (2 to 6), as the map's effect of that zone.
  TestSupport::DiskImageEffect& UseStandinEffect(int theZone) {
    auto& anEffect = mEffects.emplace_back(std::make_unique<TestSupport::DiskImageEffect>());
    const std::string aName = "goldsparkle_area_l" + std::to_string(theZone) + ".ppf";
    EXPECT_TRUE(anEffect->LoadEffect((kSparkleData / "particles" / aName).string())) << anEffect->mError;
    Fayn::PIEffect*& aGlobal = *kSparkleEffects[theZone - 2];
    mEffectGlobals.emplace_back(&aGlobal, aGlobal);
    aGlobal = anEffect.get();
    return *anEffect;
  }
  static Fayn::PIEmitterInstance* SparkleArea(Fayn::PIEffect& theEffect) {
    Fayn::PILayer* aLayer = theEffect.GetLayer("general sparkle");
    return aLayer != nullptr ? aLayer->GetEmitter("sparkle area") : nullptr;
  }
  // An unlock of theZone run until the sparkles follow their gathering point.
  void UnlockAndRun(int theZone) {
    mMap->Init(true, theZone, 1, false, false);
    for (int i = 0; i < 130; ++i) {
      ++mGame->mUpdateCount;
      mMap->Update();
    }
  }

  std::vector<std::unique_ptr<TestSupport::DiskImageEffect>> mEffects;
  std::vector<std::pair<Fayn::PIEffect**, Fayn::PIEffect*>> mEffectGlobals;
  Support::ScopedImageOffsets mOffsets;
};

// The (x, y) a manifest row of the built data set gives its image.
Fayn::TPoint<int> ManifestOffset(const std::string& theManifest, const std::string& theRow) {
  const size_t aRow = theManifest.find("id=\"" + theRow + "\"");
  const size_t anEnd = theManifest.find('\n', aRow);
  if (aRow == std::string::npos) return {-1, -1};
  const std::string aLine = theManifest.substr(aRow, anEnd - aRow);
  const auto Value = [&](const char* theKey) {
    const size_t at = aLine.find(std::string(" ") + theKey + "=\"");
    return at == std::string::npos ? -1 : std::stoi(aLine.substr(at + 4));
  };
  return {Value("x"), Value("y")};
}

TEST_F(MapSparklesTest, TheSparkleAreaTakesTheZonesOverlayAndTheEffectSitsByItsHeight) {
  // The overlay as the application's resource manager holds it.
  WriteDataFile("properties/sparkle-overlay.xml",
                "<ResourceManifest><Resources id='Map'><Image path='x.png' id='IMAGE_UI_MAP_CITY_OVERLAY'/>"
                "</Resources></ResourceManifest>");
  Fayn::Image*& anOverlayGlobal = Fayn::GetImageRefById(Fayn::IMAGE_UI_MAP_CITY_OVERLAY_ID);
  Fayn::Image* const anOldOverlay = anOverlayGlobal;
  Fayn::ResourceManager* const anOldManager = mGame->mResourceManager;
  auto aManager = std::make_unique<TestSupport::TestResourceManager>(mGame);
  ASSERT_TRUE(aManager->ParseResourcesFile("properties/sparkle-overlay.xml")) << aManager->GetErrorText();
  ASSERT_TRUE(aManager->LoadResources("Map")) << aManager->GetErrorText();
  mGame->mResourceManager = aManager.get();

  Fayn::PIEffect& anEffect = UseStandinEffect(3);
  anEffect.mHeight = 300;
  mOffsets.Place(Fayn::IMAGE_UI_MAP_CITY_OVERLAY_ID, 890, 430);
  UnlockAndRun(3);
  mGame->mResourceManager = anOldManager;

  Fayn::PIEmitterInstance* anArea = SparkleArea(anEffect);
  ASSERT_NE(anArea, nullptr);
  EXPECT_NE(anArea->mMaskImage.GetMemoryImage(), nullptr);
  EXPECT_EQ(anArea->mMaskImage.GetMemoryImage(),
            aManager->GetImage("IMAGE_UI_MAP_CITY_OVERLAY").GetMemoryImage());
  // At the small art: half size, the gathering point (1080, 396) less the 160 margin, the unlock's shift
  // of the map, and half the effect's 300 down.
  const Fayn::FaynMatrix3& m = anEffect.mDrawTransform;
  EXPECT_FLOAT_EQ(m.m[0][0], 0.5f);
  EXPECT_FLOAT_EQ(m.m[1][1], 0.5f);
  EXPECT_FLOAT_EQ(m.m[0][2], float(540 - 80) + mMap->mMapX);
  EXPECT_FLOAT_EQ(m.m[1][2], float(198 + 75));

  // The mask's entry belongs to the manager.
  anArea->mMaskImage = Fayn::SharedImageRef();
  aManager.reset();
  anOverlayGlobal = anOldOverlay;
}

TEST_F(MapSparklesTest, StandinSparkleListsLieOnTheirOverlaysWhereTheMapDrawsThem) {
  // The overlays are read from the data set as the game reads them.
  TestSupport::ScopedEnv aData;
  aData.Set("PELLACORD_DATA", kSparkleData.string());
  Halvorn::ResetResourceFolderCache();
  const std::string aManifest = TestSupport::ReadFile(kSparkleData / "properties/resources.xml");
  for (int aZone = 2; aZone <= Fayn::MapScreen::kNumZones; ++aZone) {
    const std::string aRow = std::string("IMAGE_UI_MAP_") + kSparkleZones[aZone - 2] + "_OVERLAY";
    SCOPED_TRACE(aRow);
    const Fayn::TPoint<int> anOffset = ManifestOffset(aManifest, aRow);
    ASSERT_GE(anOffset.mX, 0);
    const int anOverlayId = Fayn::IMAGE_UI_MAP_JUNGLE_OVERLAY_ID + aZone - 1;
    mOffsets.Place(anOverlayId, anOffset.mX, anOffset.mY);
    std::unique_ptr<ImageLib::Image> anOverlay(ImageLib::GetPNGImage(
        "images/1200/commongame/ui_map_" + Fayn::StringToLower(kSparkleZones[aZone - 2]) + "_overlay.png"));
    ASSERT_NE(anOverlay, nullptr);

    Fayn::PIEffect& anEffect = UseStandinEffect(aZone);
    Fayn::PIEmitterInstance* anArea = SparkleArea(anEffect);
    ASSERT_NE(anArea, nullptr);
    UnlockAndRun(aZone);
    const Fayn::TPoint<double> anEmitter = anArea->mEmitterInstanceDef->mPosition.GetValueAt(0);

    Fayn::ReadSparcleFileAt(
        (kSparkleData / "images/1200/UI/map/MapSpark" / ("Zone" + std::to_string(aZone) + "Sparc.txt"))
            .string());
    // The last entry is the empty one after the file's closing line break.
    ASSERT_GT(Fayn::SparcleCount, 20);
    // Where the map draws the overlay (small art: half size), and each point there in the large art.
    const float anOverlayX = float(mGame->DownScaleNum(anOffset.mX) + mGame->ScaleNum(-80)) + mMap->mMapX;
    const float anOverlayY = float(mGame->DownScaleNum(anOffset.mY));
    int anOff = 0;
    for (int i = 0; i + 1 < Fayn::SparcleCount; ++i) {
      EXPECT_GE(uint32_t(Fayn::Co[i]) >> 24, 128u) << "entry " << i;
      const Fayn::FaynVector2 aScreen =
          anEffect.mDrawTransform *
          Fayn::FaynVector2(float(anEmitter.mX) + Fayn::Fx[i], float(anEmitter.mY) + Fayn::Fy[i]);
      const int u = int(std::lround(2 * (aScreen.x - anOverlayX)));
      const int v = int(std::lround(2 * (aScreen.y - anOverlayY)));
      const bool isInside = u >= 0 && v >= 0 && u < anOverlay->mWidth && v < anOverlay->mHeight;
      if (!isInside || (anOverlay->mBits[size_t(v) * size_t(anOverlay->mWidth) + size_t(u)] >> 24) < 128)
        ++anOff;
    }
    EXPECT_EQ(anOff, 0) << "of " << Fayn::SparcleCount - 1 << " points";
  }
  aData.Restore();
  Halvorn::ResetResourceFolderCache();
}

}  // namespace
