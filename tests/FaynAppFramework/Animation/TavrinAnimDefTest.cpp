// The definition records: labels found without regard to case, and the transform's product and blend.
#include "FaynAppFramework/Animation/TavrinAnimDef.h"

#include <gtest/gtest.h>

namespace {

TEST(TavrinAnimDefTest, LabelsAreFoundWithoutRegardToCase) {
  Fayn::TASpriteDef aSprite;
  aSprite.mLabels.emplace("MAIN", 3);
  EXPECT_EQ(aSprite.GetLabelFrame("main"), 3);
  EXPECT_EQ(aSprite.GetLabelFrame("Main"), 3);
  EXPECT_EQ(aSprite.GetLabelFrame("other"), -1);
}

TEST(TavrinAnimDefTest, TransformsMultiplyWithTheSourceFirstAndBlendEntryByEntry) {
  Fayn::TATransform aScale;
  aScale.mMatrix.m[0][0] = 2;
  aScale.mMatrix.m[0][2] = 10;
  Fayn::TATransform aMove;
  aMove.mMatrix.m[0][2] = 3;
  aMove.mMatrix.m[1][2] = 4;
  const Fayn::TATransform aProduct = aScale.TransformSrc(aMove);
  EXPECT_FLOAT_EQ(aProduct.mMatrix.m[0][2], 16);
  EXPECT_FLOAT_EQ(aProduct.mMatrix.m[1][2], 4);
  EXPECT_FLOAT_EQ(aProduct.mMatrix.m[0][0], 2);
  EXPECT_FLOAT_EQ(aProduct.mMatrix.m[2][2], 1);
  // A quarter turn blended half-way with none is shrunk, not turned by an eighth.
  Fayn::TATransform aTurn;
  aTurn.mMatrix.m[0][0] = 0;
  aTurn.mMatrix.m[0][1] = -1;
  aTurn.mMatrix.m[1][0] = 1;
  aTurn.mMatrix.m[1][1] = 0;
  const Fayn::TATransform aHalf = Fayn::TATransform().InterpolateTo(aTurn, 0.5f);
  EXPECT_FLOAT_EQ(aHalf.mMatrix.m[0][0], 0.5f);
  EXPECT_FLOAT_EQ(aHalf.mMatrix.m[1][0], 0.5f);
  EXPECT_FLOAT_EQ(aHalf.mMatrix.m[2][2], 1);
}

}  // namespace
