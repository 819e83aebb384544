/*
 * Tests loading of emitter files, from bytes in memory and from disk. PINFileWriter builds a file
 * record by record, System::LoadPIN() parses it, and the tests then look into the emitters,
 * templates, particle types and time lines that result. Record order matters, because a particle
 * type goes to the emitter or template read before it. Numbers are checked in their stored form,
 * as many percentages become fractions and many angles become radians on the way in. Files that
 * cannot be read in full must leave the system empty.
 */
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/Emitter.h"
#include "PIL/EmitterScale.h"
#include "PIL/EmitterSettings.h"
#include "PIL/FreeEmitter.h"
#include "PIL/FreeEmitterSettings.h"
#include "PIL/FreeEmitterVariance.h"
#include "PIL/LifetimeSettings.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleType.h"
#include "PIL/ParticleVariance.h"
#include "PIL/System.h"
#include "Support/PINFileWriter.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using PIL::Emitter;
using PIL::System;
using Support::PINFileWriter;

// Radians per degree, but not the closest float to pi / 180. EXPECT_FLOAT_EQ allows only a few
// units in the last place, so a more exact constant would make the angle checks fail.
constexpr float kDegree = 0.017452938f;

// Finds the record keyed at exactly this frame. The cast is unchecked, so Record must be the type
// the time line holds. A missing frame is reported as a failure and a default record is returned,
// which lets the caller's remaining checks run.
template <class Record>
const Record& KeyAt(const PIL::TimeLine& theTimeLine, int theFrame) {
  for (const PIL::KeyFrame& aKey : theTimeLine.mKeyFrames)
    if (aKey.first == theFrame) return static_cast<const Record&>(*aKey.second);
  ADD_FAILURE() << "no key frame at " << theFrame;
  static const Record sNone;
  return sNone;
}

TEST(PINFile, AnEmitterRecordKeysItsScalesAndSettings) {
  PINFileWriter aFile;
  // The name is padded and the blue channel is above 255 on purpose: the loader has to trim the
  // one and cap the other.
  aFile.EmitterRecord("  sparks ", false, Emitter::kEllipse, 10, 20, 300)
      .Keyed(12, "0", "40")
      .Keyed(3, "0", "50")
      .Keyed(13, "0", "90")
      .Long(PINFileWriter::kFiller)
      .Keyed(15, "20", "0")
      .Keyed(30, "20", "7")  // names no field, still keys the settings at 20
      .End();
  aFile.ParticleTypeRecord("dot").End();
  System aSystem(8, 8);
  ASSERT_TRUE(aSystem.LoadPIN(aFile.mBytes, nullptr));
  ASSERT_EQ(aSystem.mEmitters.size(), 1u);
  const Emitter& e = *aSystem.mEmitters[0].first;
  EXPECT_EQ(e.mName, "sparks");
  EXPECT_EQ(e.mEmitterType, Emitter::kEllipse);
  EXPECT_EQ(e.mTint, Fayn::Color(10, 20, 255));
  EXPECT_EQ(e.GetNumParticleTypes(), 1);
  // Entries on the same frame fill one record. Tags 12 and 13 share frame 0 and tags 15 and 30
  // share frame 20, which makes two key frames; tag 3 goes to the scale time line instead.
  ASSERT_EQ(e.mSettingsTimeLine.mKeyFrames.size(), 2u);
  const auto& aSettings = KeyAt<PIL::EmitterSettings>(e.mSettingsTimeLine, 0);
  EXPECT_FLOAT_EQ(aSettings.mTintStrength, 40);  // not divided
  EXPECT_FLOAT_EQ(aSettings.mEmissionAngle, 90 * kDegree);
  EXPECT_FALSE(KeyAt<PIL::EmitterSettings>(e.mSettingsTimeLine, 20).mActive);
  EXPECT_FLOAT_EQ(KeyAt<PIL::EmitterScale>(e.mScaleTimeLine, 0).mSizeXScale, 0.5f);
}

TEST(PINFile, FreeEmitterRecordsGiveTheSuperEmitterTemplatesWithTheirTypes) {
  PINFileWriter aFile;
  aFile.EmitterRecord("burst", true, Emitter::kPoint).End();
  // The tag decides where an entry goes. 3001 and 3004 set the free emitter's own settings, 3013
  // its variance and 3017 its list by life fraction, while 3028 and 3039 reach the scale and
  // settings of its template.
  aFile.FreeEmitterRecord(" child ")
      .Keyed(3001, "0", "25.9")
      .Keyed(3004, "0", "90")
      .Keyed(3013, "10.7", "45")
      .Keyed(3017, "0.5", "50")
      .Keyed(3028, "0", "200")
      .Keyed(3039, "0", "90")  // as read: no angle conversion here
      .Keyed(2999, "5", "1")   // outside the ranges: a settings key frame of the template
      .End();
  aFile.ParticleTypeRecord("first").End();
  aFile.ParticleTypeRecord("second", false).End();
  System aSystem(8, 8);
  ASSERT_TRUE(aSystem.LoadPIN(aFile.mBytes, nullptr));
  ASSERT_EQ(aSystem.mEmitters.size(), 1u);
  const Emitter& aSuper = *aSystem.mEmitters[0].first;
  EXPECT_EQ(aSuper.mName, "burst");
  ASSERT_EQ(aSuper.GetNumFreeEmitters(), 1);
  // Both types follow the free emitter's record, so they belong to its template and the super
  // emitter itself has none.
  EXPECT_EQ(aSuper.GetNumParticleTypes(), 0);
  const PIL::FreeEmitter& aFree = *aSuper.mFreeEmitters[0].first;
  const Emitter& aTemplate = *aSuper.GetEmitter(0);
  EXPECT_EQ(&aTemplate, aFree.mTemplate);
  EXPECT_EQ(aTemplate.mName, "child");
  ASSERT_EQ(aTemplate.GetNumParticleTypes(), 2);
  EXPECT_EQ(aTemplate.GetParticleType(1)->mName, "second");
  const auto& s = KeyAt<PIL::FreeEmitterSettings>(aFree.mSettingsTimeLine, 0);
  // Whole-number fields drop the fraction, so 25.9 becomes 25. Frame positions do the same, which
  // is why the entry at 10.7 is looked up at frame 10 below.
  EXPECT_EQ(s.mNumber, 25);
  EXPECT_FLOAT_EQ(s.mSpin, 90 * kDegree);
  EXPECT_FLOAT_EQ(KeyAt<PIL::FreeEmitterVariance>(aFree.mVarianceTimeLine, 10).mSpinVar, 45 * kDegree);
  ASSERT_EQ(aFree.mLifePctSettings.size(), 1u);
  EXPECT_FLOAT_EQ(aFree.mLifePctSettings[0].first, 0.5f);
  EXPECT_FLOAT_EQ(aFree.mLifePctSettings[0].second->mNumberMult, 0.5f);
  EXPECT_FLOAT_EQ(KeyAt<PIL::EmitterScale>(aTemplate.mScaleTimeLine, 0).mSizeXScale, 2.0f);
  EXPECT_FLOAT_EQ(KeyAt<PIL::EmitterSettings>(aTemplate.mSettingsTimeLine, 0).mEmissionAngle, 90);
  // The two key frames are frame 0 from tag 3039 and frame 5 from tag 2999.
  EXPECT_EQ(aTemplate.mSettingsTimeLine.mKeyFrames.size(), 2u);
}

// A second super emitter replaces the first; the types that follow still go to the template they follow,
// which is kept out of the system rather than freed under them.
TEST(PINFile, ASecondSuperEmitterReplacesTheFirst) {
  PINFileWriter aFile;
  aFile.EmitterRecord("first", true, Emitter::kPoint).End();
  aFile.FreeEmitterRecord("child").End();
  aFile.EmitterRecord("second", true, Emitter::kPoint).End();
  aFile.ParticleTypeRecord("late").End();
  System aSystem(8, 8);
  ASSERT_TRUE(aSystem.LoadPIN(aFile.mBytes, nullptr));
  ASSERT_EQ(aSystem.mEmitters.size(), 1u);
  EXPECT_EQ(aSystem.mEmitters[0].first->mName, "second");
  // "child" stays with "first" and "late" stays with "child", so the emitter that remains has
  // neither a free emitter nor a type.
  EXPECT_EQ(aSystem.mEmitters[0].first->GetNumFreeEmitters(), 0);
  EXPECT_EQ(aSystem.mEmitters[0].first->GetNumParticleTypes(), 0);
}

TEST(PINFile, ParticleTypeEntriesSetTheirFields) {
  PINFileWriter aFile;
  aFile.EmitterRecord("e", false, Emitter::kPoint).End();
  // Each entry is a tag followed by the payload that tag calls for: two texts for 76, a text and
  // three numbers for 77, nothing for 79. A value added or left out would make the loader take
  // payload for a tag, so the calls must keep this order.
  aFile.ParticleTypeRecord(" star ")
      .Long(76)
      .Text("3")
      .Text("-4")
      .Long(77)
      .Text("0")
      .Long(255)
      .Long(0)
      .Long(300)
      .Long(78)
      .Text("0.5")
      .Long(128)
      .Long(1005)
      .Long(45)  // before 1004: ignored
      .Long(1004)
      .Bool(true)
      .Long(1005)
      .Long(90)
      .Long(1008)
      .Bool(true)
      .Long(1010)
      .Long(30)
      .Long(1012)
      .Text("0.25")
      .Long(1016)
      .Bool(true)
      .Long(1019)
      .Bool(true)
      .Long(1022)
      .Bool(true)
      .Long(1023)
      .Long(3)
      .Long(1024)
      .Long(0)
      .Long(1025)
      .Long(-5)
      .Long(79)
      .Long(555)  // no payload
      .Keyed(2001, "0", "250")
      .Keyed(2006, "0", "180")
      .Keyed(2009, "10", "50")
      .Keyed(2011, "0", "5")  // read, not used
      .Keyed(2019, "0", "90")
      .Keyed(2023, "0.5", "150")
      .End();
  System aSystem(8, 8);
  std::vector<std::string> aNames;
  ASSERT_TRUE(aSystem.LoadPIN(aFile.mBytes, &aNames));
  const PIL::ParticleType& t = *aSystem.mEmitters[0].first->GetParticleType(0);
  EXPECT_EQ(t.mName, "star");
  EXPECT_EQ(t.mImageOffsetX, 3);
  EXPECT_EQ(t.mImageOffsetY, -4);
  // The third channel was written as 300 and is capped at 255.
  EXPECT_EQ(t.mColorKeys->GetColorByIndex(0), Fayn::Color(255, 0, 255));
  EXPECT_EQ(t.mAlphaKeys->GetNumKeys(), 2);  // and the one at 1.0 the emitter adds
  EXPECT_FLOAT_EQ(t.mAngleRange, 90 * kDegree);
  EXPECT_TRUE(t.mAlignToMotion);
  EXPECT_FLOAT_EQ(t.mAlignAngleOffset, 30 * kDegree);
  EXPECT_FLOAT_EQ(t.mFollowFactor, 0.25f);
  EXPECT_EQ(t.mColorKeys->GetColorMode(), PIL::ColorKeyManager::kRandomKey);
  EXPECT_EQ(t.mParticlesPerColorKey, 3);
  // Repeat counts of 0 and -5 were written; both are raised to the minimum of 1.
  EXPECT_EQ(t.mColorKeys->mGradientRepeats, 1);
  EXPECT_EQ(t.mAlphaKeys->mGradientRepeats, 1);
  // Counts are kept as read, angles are multiplied by kDegree and percentages divided by 100, so
  // 50 becomes a visibility of 0.5 and 150 a size factor of 1.5.
  EXPECT_EQ(KeyAt<PIL::ParticleSettings>(t.mSettingsTimeLine, 0).mNumber, 250);
  EXPECT_FLOAT_EQ(KeyAt<PIL::ParticleSettings>(t.mSettingsTimeLine, 0).mSpin, 180 * kDegree);
  EXPECT_FLOAT_EQ(KeyAt<PIL::ParticleSettings>(t.mSettingsTimeLine, 10).mVisibility, 0.5f);
  EXPECT_FLOAT_EQ(KeyAt<PIL::ParticleVariance>(t.mVarianceTimeLine, 0).mSpinVar, 90 * kDegree);
  ASSERT_EQ(t.mLifePctSettings.size(), 1u);
  EXPECT_FLOAT_EQ(t.mLifePctSettings[0].second->mSizeYMult, 1.5f);
  // No entry of this type names an image, so there is nothing to gather.
  EXPECT_TRUE(aNames.empty());
}

TEST(PINFile, ImageNamesAreGatheredOnceIgnoringCase) {
  PINFileWriter aFile;
  aFile.EmitterRecord("e", false, Emitter::kPoint).End();
  aFile.ParticleTypeRecord("a").Long(80).Text("images/spark").End();
  aFile.ParticleTypeRecord("b").Long(80).Text(" IMAGES/SPARK ").End();
  aFile.ParticleTypeRecord("c").Long(80).Text("images/glow").End();
  System aSystem(8, 8);
  // The list may already hold names. "images/glow" matches the one given here, and the padded
  // upper-case name matches "images/spark" from the first type, so only one name is added, in the
  // spelling met first.
  std::vector<std::string> aNames{"images/Glow"};
  ASSERT_TRUE(aSystem.LoadPIN(aFile.mBytes, &aNames));
  EXPECT_EQ(aNames, (std::vector<std::string>{"images/Glow", "images/spark"}));
  const PIL::ParticleType& t = *aSystem.mEmitters[0].first->GetParticleType(1);
  // Sharing a gathered name does not change the type, which keeps its own spelling with only the
  // padding removed.
  EXPECT_EQ(t.mImageName, "IMAGES/SPARK");
  EXPECT_EQ(t.mImage, nullptr);  // no application to load it
  EXPECT_FALSE(t.mOwnsImage);
}

TEST(PINFile, DamagedFilesLoadNothing) {
  struct Case {
    const char* mName;
    // Held by value, so the bytes outlive the temporary writers that build most of the cases.
    PINFileWriter mFile;
  };
  std::vector<Case> aCases;
  aCases.push_back({"an unknown tag", PINFileWriter().Long(100)});
  aCases.push_back({"no emitter at all", PINFileWriter()});
  aCases.push_back({"a free emitter without a super emitter",
                    PINFileWriter().EmitterRecord("e", false, 0).End().FreeEmitterRecord("f").End()});
  aCases.push_back({"a type before any emitter", PINFileWriter().ParticleTypeRecord("t").End()});
  aCases.push_back({"a type after a super emitter alone",
                    PINFileWriter().EmitterRecord("e", true, 0).End().ParticleTypeRecord("t").End()});
  aCases.push_back(
      {"an unknown tag after a record", PINFileWriter().EmitterRecord("e", false, 0).End().Long(7)});
  PINFileWriter aWhole;
  aWhole.EmitterRecord("e", false, 0).Keyed(11, "0", "1").End();
  // Taken before the second record is appended. A cut at exactly this length leaves one complete
  // emitter, which loads, so the loop skips it; every other shorter length ends inside a record.
  const int aFirstRecord = aWhole.mBytes.GetDataLen();  // a whole file in itself
  aWhole.ParticleTypeRecord("t").Keyed(2001, "0", "10").End();
  for (int aLength = 1; aLength < aWhole.mBytes.GetDataLen(); ++aLength) {
    if (aLength == aFirstRecord) continue;
    PINFileWriter aCut;
    aCut.mBytes.SetData(aWhole.mBytes.GetDataPtr(), aLength);
    aCases.push_back({"cut short", aCut});
  }
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.mName);
    System aSystem(8, 8);
    std::vector<std::string> aNames;
    EXPECT_FALSE(aSystem.LoadPIN(c.mFile.mBytes, &aNames));
    // A failed load must leave no trace, neither emitters read before the damage nor a used-up id.
    EXPECT_TRUE(aSystem.mEmitters.empty());
    EXPECT_EQ(aSystem.mLastEmitterId, 0);
  }
  // The uncut bytes do load, which shows that the cut cases fail because of their length and not
  // their content.
  System aSystem(8, 8);
  EXPECT_TRUE(aSystem.LoadPIN(aWhole.mBytes, nullptr));
}

TEST(PINFile, ReadsTheFileThroughTheApplication) {
  TestSupport::ScopedTempFolder aFolder("pinfile");
  PINFileWriter aFile;
  aFile.EmitterRecord("e", false, 0).End();
  aFile.ParticleTypeRecord("t").End();
  const std::string aPath = aFolder.Join("effect.pin");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is read. Binary mode keeps the bytes from being translated.
  std::ofstream(aPath, std::ios::binary)
      .write(reinterpret_cast<const char*>(aFile.mBytes.GetDataPtr()), aFile.mBytes.GetDataLen());
  System aSystem(8, 8);
  EXPECT_FALSE(aSystem.LoadPINFile(aPath, nullptr));  // no application yet
  // The application is never handed to the system; its existence alone makes the same call
  // succeed, so it must be constructed between the two loads.
  Fayn::FaynAppBase anApp;
  EXPECT_TRUE(aSystem.LoadPINFile(aPath, nullptr));
  EXPECT_FALSE(aSystem.LoadPINFile(aFolder.Join("missing.pin"), nullptr));
  // The failed load of the missing file leaves the emitter from the load before it in place.
  EXPECT_EQ(aSystem.mEmitters.size(), 1u);
}

}  // namespace
