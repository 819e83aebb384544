// The resource table reader refuses every table the game's ids could not rely on, naming the line.
#include "ResourceTableWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ResourceTable::ReadTable;
using ResourceTable::Row;

const std::string kHeader = "id,name,group\n";

TEST(ResourceTableWriterTest, AGoodTableReadsWithUnfilledRowsAndSplitGroups) {
  std::vector<Row> aRows;
  std::string anError;
  ASSERT_TRUE(
      ReadTable(kHeader + "0,IMAGE_A,Alpha\n1,SOUND_A,Alpha\n2,FONT_X,\n3,PIEFFECT_A,Alpha\n4,IMAGE_B,Beta\n"
                          "5,EFFECT_HOLE,Main\n",
                aRows, anError))
      << anError;
  ASSERT_EQ(aRows.size(), 6u);
  // A row may leave its group empty. Standing between two Alpha rows, it neither breaks the group
  // order nor shows up in GroupsOf.
  EXPECT_EQ(aRows[2].mGroup, "");
  // PIEFFECT_A also contains EFFECT_A, so the type has to come from the start of the name.
  EXPECT_EQ(aRows[3].mType, ResourceTable::RowType::PIEffect);
  EXPECT_EQ(ResourceTable::GroupsOf(aRows), (std::vector<std::string>{"Alpha", "Beta", "Main"}));
  const std::string aSource = ResourceTable::WriteSource(aRows, "T.h");
  EXPECT_NE(
      aSource.find("EFFECT_HOLE = CreateRenderEffectDefinition(EFFECT_HOLE_DATA, \"effects/hole.fx\");"),
      std::string::npos);
  // The count takes in the row without a group.
  EXPECT_NE(ResourceTable::WriteHeader(aRows).find("RESOURCE_ID_COUNT = 6"), std::string::npos);
}

TEST(ResourceTableWriterTest, FaultsAreRefusedWithTheirLine) {
  struct Case {
    std::string mText;
    const char* mError;
  };
  const Case kCases[] = {
      {"id,name\n0,IMAGE_A,A\n", "line 1: expected the header id,name,group"},
      {kHeader + "1,IMAGE_A,A\n", "line 2: id '1' is not 0"},
      {kHeader + "0,IMAGE_A,A\n0,IMAGE_B,A\n", "line 3: id '0' is not 1"},
      {kHeader + "0,IMAGE_A,A\n1,IMAGE_A,A\n", "line 3: name 'IMAGE_A' repeats"},
      {kHeader + "0,WIDGET_A,A\n", "line 2: unknown prefix in 'WIDGET_A'"},
      {kHeader + "0,IMAGE_,A\n", "line 2: unknown prefix in 'IMAGE_'"},
      {kHeader + "0,image_a,A\n", "line 2: bad name 'image_a'"},
      {kHeader + "0,IMAGE_A,B\n1,IMAGE_B,A\n", "line 3: group 'A' is not in byte order after 'B'"},
      {kHeader + "0,IMAGE_A,Levesl\n1,IMAGE_B,Levels\n",
       "line 3: group 'Levels' is not in byte order after 'Levesl'"},
      {kHeader + "0,SOUND_A,A\n1,IMAGE_B,A\n", "line 3: 'IMAGE_B' is out of type order in group A"},
      {kHeader + "0,IMAGE_A,A,x\n", "line 2: expected three fields"},
      {kHeader + "0,IMAGE_A,A B\n", "line 2: bad group 'A B'"},
      {kHeader + "99999999999,IMAGE_A,A\n", "line 2: id '99999999999' is not 0"},
      {kHeader + "0,IMAGE_" + std::string(300, 'A') + ",A\n", "line 2: line too long"},
      {kHeader, "line 1: no rows"},
  };
  for (const Case& aCase : kCases) {
    // Fresh for each case, so no rows or message left by one table can pass for the next one's.
    std::vector<Row> aRows;
    std::string anError;
    EXPECT_FALSE(ReadTable(aCase.mText, aRows, anError)) << aCase.mError;
    EXPECT_EQ(anError, aCase.mError);
  }
}

}  // namespace
