// The resource property list the developer tool writes: record names made from paths, the defaults lines
// of each group in byte order, and the attributes each record line carries.
#include "Corvane/App/GameAppTools.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Resources/ResourceRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ResourcePropsTest, NamesRecordsAfterTheirPaths) {
  struct Case {
    const char* mPath;
    const char* mExpected;
  };
  const Case kCases[] = {
      {"ball.png", "BALL.PNG"},
      {"images/balls/red ball-2.png", "BALLS_RED_BALL_2.PNG"},
      {"images\\levels/spiral", "LEVELS_SPIRAL"},
      {"images/a/b/../c", "A_C"},
      // A step up past the first folder is left as it stands.
      {"images/a/../../c", ".._C"},
      {"images/a/b/c/../../d", "A_D"},
  };
  for (const Case& aCase : kCases)
    EXPECT_EQ(Fayn::ResourcePropsName(aCase.mPath), aCase.mExpected) << aCase.mPath;
}

TEST(ResourcePropsTest, WritesDefaultsPerGroupAndOneLinePerRecord) {
  Fayn::ResourceManager aManager(nullptr);
  std::vector<std::unique_ptr<Fayn::ResourceManager::BaseRes>> aRecords;
  const auto anAdd = [&](const std::string& theGroup, int32_t theType, const std::string& theId,
                         const std::string& thePath, const Fayn::XMLParamMap& theAttributes) {
    aRecords.push_back(std::make_unique<Fayn::ResourceManager::BaseRes>(theType));
    Fayn::ResourceManager::BaseRes* aRes = aRecords.back().get();
    aRes->mId = theId;
    aRes->mPath = thePath;
    aRes->mXMLAttributes = theAttributes;
    aManager.mResGroupMap[theGroup].push_back(aRes);
  };
  anAdd("main", Fayn::ResourceManager::ResType_Image, "IMAGE_BALL", "images/ball",
        {{L"cols", L"4"}, {L"alias", L"BALL"}, {L"rows", L""}, {L"tags", L"a b"}});
  anAdd("main", Fayn::ResourceManager::ResType_Sound, "SOUND_POP", "sounds/pop", {{L"volume", L"0.5"}});
  anAdd("main", Fayn::ResourceManager::ResType_PIEffect, "PIEFFECT_X", "particles/x.ppf", {});
  // Byte order puts upper case first, whatever the manager's own order of groups.
  anAdd("Init", Fayn::ResourceManager::ResType_Font, "FONT_SMALL", "fonts/small.txt", {});

  const std::string aText = Fayn::ResourcePropsText(&aManager);
  aManager.mResGroupMap.clear();
  EXPECT_EQ(aText,
            "ShaderDefaults * PSEntry=main VSEntry=main;\n"
            "\n"
            "\n"
            "ImageDefaults * Group=Init;\n"
            "FontDefaults * Group=Init;\n"
            "SoundDefaults * Group=Init;\n"
            "Font SMALL.TXT id=FONT_SMALL;\n"
            "\n"
            "ImageDefaults * Group=main;\n"
            "FontDefaults * Group=main;\n"
            "SoundDefaults * Group=main;\n"
            "Image BALL id=IMAGE_BALL alias=BALL cols=4 tags=\"a b\";\n"
            "Sound POP id=SOUND_POP volume=0.5;\n"
            " id=PIEFFECT_X;\n");
}

}  // namespace
