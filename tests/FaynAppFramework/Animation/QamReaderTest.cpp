// The .qam reader over files the stand-in writer makes: what each version, tag, grid, escape and carried
// value becomes, and every way a hostile or broken file is refused with its reason.
#include "AnimationFixture.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <cmath>

namespace {

using AnimTest::AnimationTest;
using AnimTest::Frames;
using AnimTest::MoveTo;

// Writes small animation files with Qam::Write, loads them through TavrinAnim and checks either
// the definition the load leaves behind or the error text of a refusal. The tests start from a
// valid file built by OneImageFile or OneObject, change the part in question and hand it to the
// fixture's Load, or write the bytes themselves where these must be damaged. Successful loads are
// asserted through mError first, because the checks after it dereference the main definition and
// index the image vector. Pictures come from the temporary resource folder, where SetUp has
// already put an 8 x 4 anims/red.png.
class QamReaderTest : public AnimationTest {
 protected:
  // A main sprite of one frame adding image object 0 with the given move.
  static Qam::File OneObject(const Qam::Move& theMove, uint32_t theVersion = 5) {
    // The move has to name object 0, the one object added here; a move of an absent object makes
    // the load fail with "Invalid object reference".
    Qam::Sprite aMain = Frames("main", 1);
    // The fields in order are object number, image or sprite index, sprite flag, additive flag,
    // preload frames, name and time scale; an empty brace leaves an optional one out.
    aMain.mFrames[0].mAdds.push_back({0, 0, false, false, {}, "obj", {}});
    aMain.mFrames[0].mMoves.push_back(theMove);
    Qam::File aFile = OneImageFile(aMain);
    aFile.mVersion = theVersion;
    return aFile;
  }
  static const Fayn::TAObjectPos& PosOf(const Fayn::TavrinAnim& theAnim, int theFrame, size_t theIndex = 0) {
    // theIndex is a place in the frame's vector, not an object number: in a frame holding objects
    // 0 to 299 and 3000, object 3000 stands at index 300. The reference points into the shared
    // definition, so a player of it must stay alive while it is used.
    return theAnim.mMainAnimDef->mMainSpriteDef->mFrames[size_t(theFrame)].mFrameObjectPosVector[theIndex];
  }
};

TEST_F(QamReaderTest, EveryVersionLoadsAndOnlyVersionTwoTurnsTheOtherWay) {
  for (uint32_t aVersion = 0; aVersion <= 5; ++aVersion) {
    SCOPED_TRACE(aVersion);
    Qam::Move aMove = MoveTo(0, 3, 4);
    aMove.mRotation = 0.5f;
    auto anAnim = Load(OneObject(aMove, aVersion));
    ASSERT_EQ(anAnim->mError, "");
    ASSERT_TRUE(anAnim->mLoaded);
    EXPECT_EQ(anAnim->mVersion, int32_t(aVersion));
    const Fayn::TASpriteDef& aMain = *anAnim->mMainAnimDef->mMainSpriteDef;
    // Files below version 4 yield no sprite name, no rate of their own and no recorded picture
    // size, so the player shows a null name, 30 frames a second and a width of -1.
    EXPECT_EQ(aMain.mName == nullptr, aVersion < 4);
    EXPECT_FLOAT_EQ(aMain.mAnimRate, aVersion < 4 ? 30.0f : 100.0f);
    const float(&m)[3][3] = PosOf(*anAnim, 0).mTransform.mMatrix.m;
    // The rotation of 0.5 gives sin 0.5, about 0.479, at [1][0] and its negative at [0][1];
    // version 2 swaps the two signs. Column 2 holds the translation, which no version alters.
    EXPECT_NEAR(m[1][0], (aVersion == 2 ? -1 : 1) * std::sin(0.5f), 1e-4);
    EXPECT_NEAR(m[0][1], (aVersion == 2 ? 1 : -1) * std::sin(0.5f), 1e-4);
    EXPECT_FLOAT_EQ(m[0][2], 3);
    EXPECT_FLOAT_EQ(m[1][2], 4);
    EXPECT_EQ(anAnim->mImageVector[0].mOrigWidth, aVersion >= 4 ? 8 : -1);
  }
}

TEST_F(QamReaderTest, ImageNamesGiveTagsGridsAndSeveralImages) {
  // mName is what the file holds and mStored what the reader keeps: tag and grid are cut off,
  // while a comma list stays whole. mImages counts the pictures loaded from that list, so a
  // trailing comma adds none.
  struct Case {
    const char* mName;
    const char* mStored;
    int32_t mDrawMode;
    int32_t mCols;
    int32_t mRows;
    size_t mImages;
  };
  // Only the add tag, in brackets or before a dollar sign and in either case, sets draw mode 1;
  // another bracketed tag is dropped without effect. A grid needs its comma: [4,2] gives 4 columns
  // and 2 rows, but [3] is removed from the name and leaves 1 x 1.
  const Case aCases[] = {
      {"red.png", "red.png", 0, 1, 1, 1},
      {"(add)red.png", "red.png", 1, 1, 1, 1},
      {"ADD$ red.png", "red.png", 1, 1, 1, 1},
      {"(glow) red.png", "red.png", 0, 1, 1, 1},
      {"red[4,2].png", "red.png", 0, 4, 2, 1},
      // A grid value below 1 would give a grid without cels.
      {"red[4,].png", "red.png", 0, 4, 1, 1},
      {"red[0,2].png", "red.png", 0, 1, 2, 1},
      {"red[3].png", "red.png", 0, 1, 1, 1},
      {"red.png,red.png", "red.png,red.png", 0, 1, 1, 2},
      {"red.png,", "red.png,", 0, 1, 1, 1},
      {"", "", 0, 1, 1, 1},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE(aCase.mName);
    Qam::File aFile = OneImageFile(Frames("main", 1));
    aFile.mImages[0].mName = aCase.mName;
    auto anAnim = Load(aFile);
    ASSERT_EQ(anAnim->mError, "");
    const Fayn::TAImage& anImage = anAnim->mImageVector[0];
    EXPECT_EQ(anImage.mImageName, aCase.mStored);
    EXPECT_EQ(anImage.mDrawMode, aCase.mDrawMode);
    EXPECT_EQ(anImage.mCols, aCase.mCols);
    EXPECT_EQ(anImage.mRows, aCase.mRows);
    ASSERT_EQ(anImage.mImages.size(), aCase.mImages);
    Fayn::MemoryImage* aPicture = anImage.mImages[0].GetMemoryImage();
    ASSERT_NE(aPicture, nullptr);
    // A record without a name loads no file and gets a single opaque white pixel, so the grid is
    // compared only for pictures read from disk.
    if (aCase.mName[0] == '\0') {
      EXPECT_EQ(aPicture->GetWidth(), 1);
      EXPECT_EQ(aPicture->GetBits()[0], 0xFFFFFFFFu);
    } else {
      EXPECT_EQ(aPicture->mColumns, aCase.mCols);
      EXPECT_EQ(aPicture->mRows, aCase.mRows);
    }
  }
}

TEST_F(QamReaderTest, ArtOfAnotherSizeThanRecordedStaysCentred) {
  Qam::File aFile = OneImageFile(Frames("main", 1));
  // The art is 2 pixels wider than recorded, so half of that comes off the offset: 5 - (8 - 6) / 2
  // = 4. The height matches the record, so y stays 0.
  aFile.mImages[0].mOrigWidth = 6;  // the art is 8 x 4
  aFile.mImages[0].mTransform.mX = 5;
  auto anAnim = Load(aFile);
  ASSERT_EQ(anAnim->mError, "");
  EXPECT_FLOAT_EQ(anAnim->mImageVector[0].mTransform.mMatrix.m[0][2], 4);
  EXPECT_FLOAT_EQ(anAnim->mImageVector[0].mTransform.mMatrix.m[1][2], 0);
}

TEST_F(QamReaderTest, FramesHoldTheWholeStateWithValuesCarriedAndEscapesRead) {
  // Both passes must give the same state; the second sets the writer's flags for long counts and
  // long object numbers.
  for (const bool isLong : {false, true}) {
    SCOPED_TRACE(isLong);
    Qam::Sprite aMain = Frames("main", 6);
    // 300 objects need the long count; object 3000 the 32-bit number.
    for (int32_t i = 0; i < 300; ++i) aMain.mFrames[0].mAdds.push_back({i, 0, false, false, {}, {}, {}});
    aMain.mFrames[0].mAdds.push_back({3000, 0, false, true, {}, "far", {}});
    Qam::Move aColored = MoveTo(3000, 1, 2);
    aColored.mColor = std::array<uint8_t, 4>{10, 20, 30, 40};
    aColored.mCel = 2;
    aColored.mMatrix = std::array<float, 4>{2, 0, 0, 3};
    aMain.mFrames[0].mMoves.push_back(aColored);
    // 100000 does not fit in 16 bits, so this move needs the long form of the translation.
    aMain.mFrames[1].mMoves.push_back(MoveTo(3000, 100000, -5));  // long translation, no colour or matrix
    // Taking out objects 0 to 299 leaves object 3000 alone in frame 2, which shows that frames
    // without changes of their own to an object still list it.
    for (int32_t i = 0; i < 300; ++i) aMain.mFrames[2].mRemoves.push_back(i);
    // Number 5 is free again after the removal and returns as a sprite instance, with 5 preload
    // frames, of sprite 0, "kid".
    aMain.mFrames[3].mAdds.push_back({5, 0, true, false, 5, "kid", {}});
    Qam::File aFile = OneImageFile(aMain);
    aFile.mSprites.push_back(Frames("kid", 2));
    aFile.mLongCounts = isLong;
    aFile.mLongObjectNumbers = isLong;
    auto anAnim = Load(aFile);
    ASSERT_EQ(anAnim->mError, "");
    const Fayn::TASpriteDef& aDef = *anAnim->mMainAnimDef->mMainSpriteDef;
    ASSERT_EQ(aDef.mFrames.size(), 6u);
    EXPECT_EQ(aDef.mFrames[0].mFrameObjectPosVector.size(), 301u);
    EXPECT_EQ(aDef.mFrames[2].mFrameObjectPosVector.size(), 1u);
    // The vector is indexed by object number, so its size is the highest number plus one, 3000 +
    // 1, with slots for numbers that are not used.
    EXPECT_EQ(aDef.mObjectDefVector.size(), 3001u);
    const Fayn::TAObjectPos& aFirst = PosOf(*anAnim, 0, 300);
    EXPECT_EQ(aFirst.mObjectNum, 3000);
    EXPECT_TRUE(aFirst.mIsAdditive);
    EXPECT_STREQ(aFirst.mName, "far");
    EXPECT_EQ(aFirst.mColor, Fayn::Color(10, 20, 30, 40));
    EXPECT_EQ(aFirst.mAnimFrameNum, 2);
    EXPECT_FLOAT_EQ(aFirst.mTransform.mMatrix.m[1][1], 3);
    // The move without colour, cel or matrix keeps the colour and cel and leaves only its translation.
    const Fayn::TAObjectPos& aMoved = PosOf(*anAnim, 1, 300);
    // Colour and cel carry over from frame 0, but the matrix does not: [1][1] falls from 3 back to
    // 1 because a move replaces the whole transform.
    EXPECT_EQ(aMoved.mColor, Fayn::Color(10, 20, 30, 40));
    EXPECT_EQ(aMoved.mAnimFrameNum, 2);
    EXPECT_FLOAT_EQ(aMoved.mTransform.mMatrix.m[1][1], 1);
    EXPECT_FLOAT_EQ(aMoved.mTransform.mMatrix.m[0][2], 100000);
    EXPECT_FLOAT_EQ(aMoved.mTransform.mMatrix.m[1][2], -5);
    // Preloading holds on the frame where the object enters only.
    EXPECT_EQ(aDef.mFrames[3].mFrameObjectPosVector[0].mPreloadFrames, 5);
    // Index 0 is object 5 although object 3000 was added earlier, as a frame lists its objects by
    // rising number.
    EXPECT_EQ(aDef.mFrames[4].mFrameObjectPosVector[0].mPreloadFrames, 0);
    EXPECT_EQ(aDef.mObjectDefVector[5].mSpriteDef, &anAnim->mMainAnimDef->mSpriteDefVector[0]);
  }
}

TEST_F(QamReaderTest, LabelsStopsCommandsAndEmptySprites) {
  Qam::Sprite aMain = Frames("main", 3);
  aMain.mFrames[0].mLabel = "Intro";
  aMain.mFrames[1].mLabel = "INTRO";
  aMain.mFrames[1].mStop = true;
  aMain.mFrames[2].mCommands = {{"playsample", "croak,volume=0.5"}, {"delay", "3"}};
  Qam::File aFile = OneImageFile(aMain);
  aFile.mSprites.push_back(Frames("empty", 0));
  auto anAnim = Load(aFile);
  ASSERT_EQ(anAnim->mError, "");
  const Fayn::TASpriteDef& aDef = *anAnim->mMainAnimDef->mMainSpriteDef;
  EXPECT_EQ(aDef.GetLabelFrame("intro"), 0);  // the first of two equal labels
  EXPECT_EQ(anAnim->GetLabelFrame("nothing"), -1);
  EXPECT_TRUE(aDef.mFrames[1].mHasStop);
  ASSERT_EQ(aDef.mFrames[2].mCommandVector.size(), 2u);
  // The reader keeps a parameter as one string; the part after the comma is not split off here.
  EXPECT_EQ(aDef.mFrames[2].mCommandVector[0].mParam, "croak,volume=0.5");
  EXPECT_EQ(aDef.mFrames[2].mCommandVector[1].mCommand, "delay");
  // A sprite written with no frames is given one by the reader.
  EXPECT_EQ(anAnim->mMainAnimDef->mSpriteDefVector[0].mFrames.size(), 1u);
}

TEST_F(QamReaderTest, MirroredLoadsHoldTheirOwnImagesFlippedOnce) {
  ImageLib::Image aPicture;
  aPicture.mWidth = 2;
  aPicture.mHeight = 1;
  // Two different pixels make a flip visible; a picture of one colour would look the same either
  // way round.
  aPicture.mBits = new uint32_t[2]{0xFF0000FFu, 0xFFFF0000u};
  ASSERT_TRUE(ImageLib::WritePNGImage(Path("anims/pair.png"), &aPicture));
  Qam::File aFile = OneImageFile(Frames("main", 1));
  aFile.mImages[0].mName = "pair.png";
  auto aPlain = Load(aFile);
  auto aMirrored = Load(aFile, nullptr, true);
  auto anAgain = Load(aFile, nullptr, true);
  ASSERT_EQ(anAgain->mError, "");
  Fayn::MemoryImage* aPlainImage = aPlain->mImageVector[0].mImages[0].GetMemoryImage();
  Fayn::MemoryImage* aMirroredImage = aMirrored->mImageVector[0].mImages[0].GetMemoryImage();
  ASSERT_NE(aPlainImage, aMirroredImage);
  // The second mirrored load gets the first one's picture back. Had it flipped the pixels again,
  // they would be in the plain order and the two comparisons below would fail.
  EXPECT_EQ(anAgain->mImageVector[0].mImages[0].GetMemoryImage(), aMirroredImage);
  EXPECT_EQ(aPlainImage->GetBits()[0], aMirroredImage->GetBits()[1]);
  EXPECT_EQ(aPlainImage->GetBits()[1], aMirroredImage->GetBits()[0]);
}

TEST_F(QamReaderTest, CopiesShareTheDefinitionUntilTheLastGoes) {
  auto anAnim = Load(OneImageFile(Frames("main", 2)));
  Fayn::TavrinAnimDef* aDef = anAnim->mMainAnimDef;
  std::unique_ptr<Fayn::TavrinAnim> aCopy(anAnim->Duplicate());
  std::unique_ptr<Fayn::TavrinAnim> aThird(aCopy->Duplicate());
  // The count holds the players beyond the first, so three players give 2 and the last one left
  // gives 0 while the definition is still in use.
  EXPECT_EQ(aDef->mRefCount, 2);
  // The original goes first, to show that the copies do not depend on the player that loaded the
  // file. aDef is a bare pointer and must not be read once aThird is gone.
  anAnim.reset();
  aCopy.reset();
  EXPECT_EQ(aThird->mMainAnimDef, aDef);
  EXPECT_EQ(aDef->mRefCount, 0);
  aThird->Update();
  EXPECT_EQ(aThird->GetMainFrameCount(), 2);
  // A player, copies included, stands in the application's set while it lives, and its destructor
  // takes it out.
  EXPECT_TRUE(mApp.mTavrinAnimSet.count(aThird.get()));
  aThird.reset();
  EXPECT_TRUE(mApp.mTavrinAnimSet.empty());
}

TEST_F(QamReaderTest, HostileAndBrokenFilesAreRefusedWithTheirReason) {
  auto WithMain = [](auto theChange) {
    Qam::Sprite aMain = Frames("main", 2);
    aMain.mFrames[0].mAdds.push_back({0, 0, false, false, {}, "obj", {}});
    Qam::File aFile = OneImageFile(aMain);
    aFile.mSprites.push_back(Frames("kid", 2));
    // theChange gets the main sprite inside aFile; aMain was copied into the file, so changing it
    // at this point would not reach the written bytes.
    theChange(aFile, *aFile.mMain);
    return Qam::Write(aFile);
  };
  // A sprite that holds a sprite twice, nine levels deep: 2^9 instances per level.
  Qam::File aWide = OneImageFile(Frames("main", 1));
  // Each level after the first adds the one before it twice, so level i expands to 2^i copies of
  // level 0, and level 19 to 524288. The main sprite adds none of them, so the size limit must
  // also cover sprites it does not reach.
  for (int i = 0; i < 20; ++i) {
    Qam::Sprite aLevel = Frames("level", 1);
    if (i > 0)
      for (int32_t k = 0; k < 2; ++k)
        aLevel.mFrames[0].mAdds.push_back({k, uint8_t(i - 1), true, false, {}, {}, {}});
    aWide.mSprites.push_back(aLevel);
  }
  // Empty mData means that no file is written, which is how the missing file is tested. mError is
  // compared in full, so a refusal for another reason fails the case.
  struct Case {
    const char* mWhat;
    std::string mData;
    std::string mError;
  };
  // The header cases are cut from these bytes: the first four are the magic, the next four the
  // version with its low byte first. A cut at 6 therefore ends inside the version, and version 6
  // is one above the highest that loads.
  const std::string aGood = WithMain([](Qam::File&, Qam::Sprite&) {});
  const Case aCases[] = {
      {"no file", "", "Unable to load file: anims/missing.qam"},
      {"magic", "\x55\x19\xF0\xBA" + aGood.substr(4), "Invalid header"},
      {"version", aGood.substr(0, 4) + std::string("\x06\0\0\0", 4) + aGood.substr(8), "Invalid version"},
      {"header cut", aGood.substr(0, 6), "Unexpected end of file"},
      {"empty part", WithMain([](Qam::File& f, Qam::Sprite&) { f.mImages[0].mName = "red.png,,red.png"; }),
       "No image file name specified"},
      {"no image", WithMain([](Qam::File& f, Qam::Sprite&) { f.mImages[0].mName = "nope.png"; }),
       "Unable to load image: nope.png (nope.png)"},
      {"image index", WithMain([](Qam::File&, Qam::Sprite& m) {
         // The file has one image record, so index 1 is the first that is out of range; the sprite
         // case below does the same with "kid" as the only sprite.
         m.mFrames[1].mAdds.push_back({1, 1, false, false, {}, {}, {}});
       }),
       "Invalid image index"},
      {"sprite index", WithMain([](Qam::File&, Qam::Sprite& m) {
         m.mFrames[1].mAdds.push_back({1, 1, true, false, {}, {}, {}});
       }),
       "Invalid sprite index"},
      {"remove absent", WithMain([](Qam::File&, Qam::Sprite& m) { m.mFrames[1].mRemoves.push_back(4); }),
       "Invalid object reference"},
      {"move absent",
       WithMain([](Qam::File&, Qam::Sprite& m) { m.mFrames[1].mMoves.push_back(MoveTo(9, 0, 0)); }),
       "Invalid object reference"},
      {"object number", WithMain([](Qam::File&, Qam::Sprite& m) {
         m.mFrames[1].mAdds.push_back({70000, 0, false, false, {}, {}, {}});
       }),
       "Invalid object number"},
      {"negative object", WithMain([](Qam::File&, Qam::Sprite& m) {
         m.mFrames[1].mAdds.push_back({-3, 0, false, false, {}, {}, {}});
       }),
       "Invalid object number"},
      {"frame rate", WithMain([](Qam::File&, Qam::Sprite& m) { m.mRate = 0; }), "Invalid frame rate"},
      {"time scale", WithMain([](Qam::File&, Qam::Sprite& m) {
         m.mFrames[1].mAdds.push_back({1, 0, true, false, {}, {}, 0.0f});
       }),
       "Invalid time scale"},
      {"work area", WithMain([](Qam::File&, Qam::Sprite& m) {
         // Start 1 and duration 5 reach frame 6, past the two frames of the sprite.
         m.mWorkAreaStart = 1;
         m.mWorkAreaDuration = 5;
       }),
       "Invalid work area"},
      {"self", WithMain([](Qam::File& f, Qam::Sprite&) {
         // Sprite 0 adds sprite 0, so building its instances would never end.
         f.mSprites[0].mFrames[0].mAdds.push_back({0, 0, true, false, {}, {}, {}});
       }),
       "Invalid sprite nesting"},
      {"too many instances", Qam::Write(aWide), "Animation too large"},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE(aCase.mWhat);
    std::string aName = "anims/missing.qam";
    if (!aCase.mData.empty()) {
      aName = "anims/bad.qam";
      Write(aName, aCase.mData);
    }
    Fayn::TavrinAnim anAnim(1, nullptr);
    EXPECT_FALSE(anAnim.LoadFile(aName));
    EXPECT_EQ(anAnim.mError, aCase.mError);
    EXPECT_FALSE(anAnim.mLoaded);
    // A failed player plays and draws nothing.
    EXPECT_FALSE(anAnim.Play("main"));
    // Update must be harmless without a loaded definition, as it is called here after the failed
    // load and the refused Play.
    anAnim.Update();
    EXPECT_FALSE(anAnim.IsActive());
  }
}

TEST_F(QamReaderTest, EveryTruncationFailsWithAnError) {
  Qam::Sprite aMain = Frames("main", 3);
  // The optional parts are filled in (preload, name, time scale, matrix, colour, source rectangle,
  // cel, label and command) so that the cuts also fall inside them.
  aMain.mFrames[0].mAdds.push_back({0, 0, false, false, 2, "obj", 0.5f});
  Qam::Move aMove = MoveTo(0, 1, 2);
  aMove.mMatrix = std::array<float, 4>{1, 0, 0, 1};
  aMove.mColor = std::array<uint8_t, 4>{1, 2, 3, 4};
  aMove.mSrcRect = Qam::Rect{0, 0, 2, 2};
  aMove.mCel = 0;
  aMain.mFrames[1].mMoves.push_back(aMove);
  aMain.mFrames[1].mLabel = "Main";
  aMain.mFrames[2].mCommands = {{"delay", "1"}};
  const std::string aData = Qam::Write(OneImageFile(aMain));
  // The full length is left out and loaded after the loop, as proof that the data itself is good.
  // Since a file short of just its last byte must fail too, the reader has to consume the data to
  // its end.
  for (size_t aLength = 0; aLength < aData.size(); ++aLength) {
    SCOPED_TRACE(aLength);
    Write("anims/cut.qam", aData.substr(0, aLength));
    Fayn::TavrinAnim anAnim(1, nullptr);
    EXPECT_FALSE(anAnim.LoadFile("anims/cut.qam"));
    EXPECT_FALSE(anAnim.mError.empty());
  }
  Write("anims/cut.qam", aData);
  Fayn::TavrinAnim anAnim(1, nullptr);
  // A name without an extension gets .qam added.
  EXPECT_TRUE(anAnim.LoadFile("anims/cut"));
}

TEST_F(QamReaderTest, ExtensionsChooseTheReader) {
  PutQam(OneImageFile(Frames("main", 1)));
  Fayn::TavrinAnim anAnim(1, nullptr);
  EXPECT_TRUE(anAnim.LoadFile("anims/test.QAM"));
  // A .png name is refused without a reason, while an unknown extension sets an error. The one
  // player is used throughout, so a later failure must replace the earlier text.
  EXPECT_FALSE(anAnim.LoadFile("anims/test.png"));
  EXPECT_EQ(anAnim.mError, "");
  EXPECT_FALSE(anAnim.LoadFile("anims/test.txt"));
  EXPECT_EQ(anAnim.mError, "Mod file loading error");
  EXPECT_FALSE(anAnim.LoadFile("anims/none"));
  EXPECT_EQ(anAnim.mError, "Unable to load file: anims/none.qam");
}

}  // namespace
