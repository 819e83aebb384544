// The generated resource table: its rows, the lookups between ids, names and objects, the series the game
// reaches by a first id plus an offset, and the range checks on ids that come from outside.
#include "Corvane/Resources/ResourceTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Fayn;

TEST(ResourceTableTest, RowCountsByPrefixAndNamesRoundTrip) {
  // Stops the build when the table changes size. The counts expected below add up to the same
  // number: 1749 + 193 + 37 + 75 + 21 + 7 = 2082.
  static_assert(RESOURCE_ID_COUNT == 2082);
  std::map<std::string, int> aCounts;
  for (int anId = 0; anId < RESOURCE_ID_COUNT; ++anId) {
    const std::string aName = GetStringIdById(anId);
    // The text before the first underscore is the type, so IMAGE_BOSS_TIGER_PAWBACK_LEFT counts
    // under IMAGE. A name without an underscore would count under itself and fail the comparison
    // of the maps.
    ++aCounts[aName.substr(0, aName.find('_'))];
    // This also proves the names unique: if two rows shared one, the lookup could return only one
    // of their ids.
    EXPECT_EQ(GetIdByStringId(aName.c_str()), anId) << aName;
  }
  const std::map<std::string, int> kExpected = {{"IMAGE", 1749},  {"SOUND", 193},     {"FONT", 37},
                                                {"PIEFFECT", 75}, {"TAVRINANIM", 21}, {"EFFECT", 7}};
  EXPECT_EQ(aCounts, kExpected);
  EXPECT_STREQ(GetStringIdById(0), "IMAGE_BOSS_TIGER_PAWBACK_LEFT");
  EXPECT_STREQ(GetStringIdById(IMAGE_LEVELS_VILLAGE3_VILLAGE3CHUTE9_ID),
               "IMAGE_LEVELS_VILLAGE3_VILLAGE3CHUTE9");
}

// An id outside the table gives an empty string, not null, and an unknown name gives
// RESOURCE_ID_COUNT. A different case or a trailing space makes a name unknown.
TEST(ResourceTableTest, LookupsOutsideTheTableAnswerNoId) {
  EXPECT_STREQ(GetStringIdById(-1), "");
  EXPECT_STREQ(GetStringIdById(RESOURCE_ID_COUNT), "");
  EXPECT_EQ(GetIdByStringId("SOUND_EXPLODE"), SOUND_EXPLODE_ID);
  for (const char* aName : {"sound_explode", "SOUND_EXPLODE ", "", "SOUND_NOTHING"})
    EXPECT_EQ(GetIdByStringId(aName), RESOURCE_ID_COUNT) << aName;
  EXPECT_EQ(GetIdByStringId(nullptr), RESOURCE_ID_COUNT);
}

TEST(ResourceTableTest, UnfilledRowsSitInsideCommonGameAndMain) {
  EXPECT_EQ(FONT_MM_44_ID, SOUND_FROG_LAUNCH_ID + 1);
  // The first and last of a run of 28 font rows, which starts right after the frog launch sound.
  EXPECT_EQ(FONT_SHAGLOUNGE45YELLOW_ID, FONT_MM_44_ID + 27);
  EXPECT_EQ(EFFECT_GRAYSCALE_ID + 1, EFFECT_HOLE_ID);
  EXPECT_EQ(EFFECT_WAVE_ID + 1, SOUND_LS_SEAGULLS_ID);
}

// The series that game code walks from a first id: each name must follow the one before it.
struct Series {
  // A full name is prefix, part and suffix joined: "IMAGE_", "BLUE" and "_BALL" give
  // IMAGE_BLUE_BALL.
  const char* mPrefix;
  std::vector<std::string> mParts;
  const char* mSuffix;
};

// Both ends are included. With twoDigits, numbers below 10 get a leading zero, so Numbers(1, 19,
// true) runs from "01" to "19".
std::vector<std::string> Numbers(int theFirst, int theLast, bool twoDigits = false) {
  std::vector<std::string> aParts;
  for (int i = theFirst; i <= theLast; ++i)
    aParts.push_back((twoDigits && i < 10 ? "0" : "") + std::to_string(i));
  return aParts;
}

// The order matters as much as the names, since a colour's position here is the offset its id must
// have from the first.
const std::vector<std::string> kColours = {"BLUE", "YELLOW", "RED", "GREEN", "PURPLE", "WHITE"};

TEST(ResourceTableTest, SeriesReachedByOffsetAreContiguous) {
  std::vector<std::string> aClouds;
  for (char aRow : {'1', '2', '3'})
    for (char aCol : {'A', 'B', 'C'}) aClouds.push_back(std::string() + aRow + aCol);
  // The zone changes fastest: all six TEXT names come first, then the six ICON names. CITY_HILITE
  // is therefore at offset 2 * 6 + 2 = 14.
  std::vector<std::string> aZones;
  for (const char* aPart : {"TEXT", "ICON", "HILITE", "OVERLAY"})
    for (const char* aZone : {"JUNGLE", "VILLAGE", "CITY", "COAST", "GROTTO", "VOLCANO"})
      aZones.push_back(std::string(aZone) + "_" + aPart);
  std::vector<std::string> aRunes = kColours;
  aRunes.push_back("GOLD");
  const Series kSeries[] = {
      {"IMAGE_", kColours, "_BALL"},
      {"IMAGE_POWERUPS_", kColours, ""},
      {"IMAGE_MULTIPLIER_BALL_", kColours, ""},
      {"IMAGE_CANNON_RING_", kColours, ""},
      {"IMAGE_BLOOM_BLAST_", kColours, ""},
      {"IMAGE_BLOOM_BACKWARDS_", kColours, ""},
      {"IMAGE_BLOOM_ACCURACY_", kColours, ""},
      {"IMAGE_BLOOM_STOP_", kColours, ""},
      {"IMAGE_BLOOM_LASER_", kColours, ""},
      {"IMAGE_CURSOR_", kColours, ""},
      {"IMAGE_FROG_RUNE_", aRunes, ""},
      {"IMAGE_BOSSES_DEATH_BG_TIKIS_", Numbers(1, 13), ""},
      {"IMAGE_UI_MAP_", aZones, ""},
      {"IMAGE_BAMBOO_", {"A", "B", "C", "D"}, ""},
      {"IMAGE_FX_FOG_", Numbers(1, 3), ""},
      {"SOUND_UNDERWATER_RANDOM", Numbers(1, 3), ""},
      {"IMAGE_LS_LOGO", Numbers(1, 5), ""},
      {"IMAGE_LS_CLOUD", aClouds, ""},
      {"IMAGE_LS_CALM_WAVE_", Numbers(1, 4), ""},
      {"IMAGE_LS_LIGHT", Numbers(1, 3), ""},
      {"IMAGE_LS_WAVE", Numbers(1, 5), ""},
      {"IMAGE_LS_RAFTANIM_PANTS", Numbers(1, 19, true), ""},
      {"IMAGE_LS_HAPPYSKY_ISLAND", Numbers(1, 3), ""},
  };
  for (const Series& aSeries : kSeries) {
    const int aFirst = GetIdByStringId((aSeries.mPrefix + aSeries.mParts[0] + aSeries.mSuffix).c_str());
    // Without a valid first id the offsets below would be measured from RESOURCE_ID_COUNT and mean
    // nothing.
    ASSERT_NE(aFirst, RESOURCE_ID_COUNT) << aSeries.mPrefix << aSeries.mParts[0];
    for (size_t i = 0; i < aSeries.mParts.size(); ++i) {
      const std::string aName = aSeries.mPrefix + aSeries.mParts[i] + aSeries.mSuffix;
      // Each name must be exactly i ids after the first. In the cloud series, 2B is the fifth name
      // and must be at offset 4.
      EXPECT_EQ(GetIdByStringId(aName.c_str()), aFirst + static_cast<int>(i)) << aName;
    }
  }
}

TEST(ResourceTableTest, GettersByIdCheckTheRange) {
  int aMarker = 0;
  // A made-up address that is compared but never read through.
  Image* anImage = reinterpret_cast<Image*>(&aMarker);
  IMAGE_BALL = anImage;
  SOUND_EXPLODE = 42;
  EXPECT_EQ(GetImageById(IMAGE_BALL_ID), anImage);
  EXPECT_EQ(GetSoundById(SOUND_EXPLODE_ID), 42);
  // The reference is to the global itself, so assigning through it changes IMAGE_BALL.
  GetImageRefById(IMAGE_BALL_ID) = nullptr;
  EXPECT_EQ(IMAGE_BALL, nullptr);
  EXPECT_EQ(GetImageById(SOUND_EXPLODE_ID), nullptr);  // a row of another type
  EXPECT_EQ(GetSoundById(IMAGE_BALL_ID), -1);
  for (int aBad : {-1, static_cast<int>(RESOURCE_ID_COUNT), 2100}) {
    EXPECT_EQ(GetImageById(aBad), nullptr);
    EXPECT_EQ(GetFontById(aBad), nullptr);
    EXPECT_EQ(GetSoundById(aBad), -1);
    EXPECT_EQ(ImgXOfs(aBad), 0);
    EXPECT_EQ(ImgYOfs(aBad), 0);
    // The manager is null here and in the next call, so the range check has to answer before the
    // manager is used.
    EXPECT_EQ(LoadImageById(nullptr, aBad), nullptr);
    EXPECT_EQ(ReplaceImageById(nullptr, aBad, anImage), nullptr);
    // A write through the stand-in reaches no global and is gone by the next call.
    GetImageRefById(aBad) = anImage;
    EXPECT_EQ(GetImageRefById(aBad), nullptr);
    GetSoundRefById(aBad) = 7;
    EXPECT_EQ(GetSoundRefById(aBad), 0);
    EXPECT_EQ(GetFontRefById(aBad), nullptr);
  }
  // Searches the whole table for a stray write from the loop above. IMAGE_BALL was set to null
  // earlier, so no row may still hold the marker.
  for (int anId = 0; anId < RESOURCE_ID_COUNT; ++anId) ASSERT_NE(GetImageById(anId), anImage) << anId;
  SOUND_EXPLODE = 0;
}

// With a null manager, an unknown group name must be turned down before any extraction starts.
TEST(ResourceTableTest, GroupsByNameCompareExactly) {
  for (const char* aName : {"levels", "Levels ", "", "Nothing"})
    EXPECT_FALSE(ExtractResourcesByName(nullptr, aName)) << aName;
  EXPECT_FALSE(ExtractResourcesByName(nullptr, nullptr));
  ASSERT_EQ(gResourceGroupCount, 33);
  // Strictly ascending byte order, which also rules out duplicate names: "Levels" comes before
  // "Levesl" because 'l' is less than 's'.
  for (int i = 1; i < gResourceGroupCount; ++i)
    EXPECT_LT(std::strcmp(gResourceGroups[i - 1].mName, gResourceGroups[i].mName), 0);
}

}  // namespace
