// What the composition tests share: a resource folder for writer-made .pax files, and an image loader
// that hands out pictures by the name asked for and records each request.
#pragma once

#include "AELib/Layer.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/SharedImage.h"
#include "Module/HostGlue.h"
#include "PaxWriter.h"
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PaxTest {

// The pictures the loader knows, by the full name asked for ("images\\" + name); unknown names find none.
struct Pictures {
  std::map<std::string, std::unique_ptr<Fayn::MemoryImage>> mByName;
  std::vector<std::string> mAsked;
  int mPostLoads = 0;

  Fayn::MemoryImage* Add(const std::string& theName, int theWidth, int theHeight) {
    auto& anImage = mByName[theName];
    anImage = std::make_unique<Fayn::MemoryImage>();
    if (theWidth > 0 && theHeight > 0) anImage->Create(theWidth, theHeight);
    return anImage.get();
  }
};

inline Pictures*& CurrentPictures() {
  static Pictures* sPictures = nullptr;
  return sPictures;
}

inline Fayn::SharedImageRef LoadPicture(const std::string& theFolder, const std::string& theName) {
  Fayn::SharedImageRef aRef;
  Pictures* aPictures = CurrentPictures();
  if (aPictures == nullptr) return aRef;
  aPictures->mAsked.push_back(theFolder + theName);
  auto it = aPictures->mByName.find(theFolder + theName);
  if (it != aPictures->mByName.end()) aRef = it->second.get();  // not owned by the handle
  return aRef;
}

inline void CountPostLoad(const Fayn::SharedImageRef&, AELib::Layer*) {
  if (CurrentPictures() != nullptr) ++CurrentPictures()->mPostLoads;
}

// An image layer of the footage id, shown from frame 0 for theLength frames.
inline Pax::Layer ImageLayer(const std::string& theName, int32_t theFootageId, int32_t theLength) {
  Pax::Layer aLayer;
  aLayer.mSourceName = theName;
  aLayer.mFootageId = theFootageId;
  aLayer.mLength = theLength;
  return aLayer;
}

inline Pax::Layer NestedLayer(const std::string& theComposition, int32_t theLength) {
  Pax::Layer aLayer = ImageLayer(theComposition, -1, theLength);
  aLayer.mImage = false;
  return aLayer;
}

// A resource folder with pax/ in it, the picture loader installed, both undone at the end.
class PaxFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mEnv.Set("PELLACORD_DATA", mData.Path().string());
    Halvorn::ResetResourceFolderCache();
    std::filesystem::create_directories(mData.Path() / "pax");
    CurrentPictures() = &mPictures;
  }
  void TearDown() override {
    CurrentPictures() = nullptr;
    mEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }
  // Writes the bytes as pax/<name> and returns the resource name.
  std::string Save(const std::string& theName, const std::string& theBytes) {
    EXPECT_TRUE(TestSupport::WriteFile(mData.Path() / "pax" / theName, theBytes));
    return "pax/" + theName;
  }
  std::string Save(const std::string& theName, const Pax::File& theFile) {
    return Save(theName, Pax::Write(theFile));
  }

  TestSupport::ScopedTempFolder mData{"compositions"};
  TestSupport::ScopedEnv mEnv;
  Pictures mPictures;
};

}  // namespace PaxTest
