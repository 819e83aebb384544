// Handles, lookups by id, path, global and group, replacing and deleting objects, and the group dump.
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/FakeSoundManager.h"
#include "Support/ShellTestApp.h"
#include "ManifestFolder.h"
#include "Support/TestResourceManager.h"

#include <functional>

using Fayn::ResourceManager;
using Fayn::ResourceRef;
using TestSupport::TestResourceManager;

namespace {

// The cases depend on details here: a has an offset, b has none, prog and progsound are made by
// the program, and t names both a sound and an animation. Elements without an id take their file
// name, and every path gets art/ in front except the !program ones.
const char kManifest[] =
    "<ResourceManifest>\n"
    "<Resources id='Init'>\n"
    "<SetDefaults path='art'/>\n"
    "<Image path='a.png' x='5' y='-6'/>\n<Image path='b.png'/>\n<Image path='!program' id='prog'/>\n"
    "<Sound path='s.ogg'/>\n<Sound path='!program' id='progsound'/>\n<Font path='f.txt'/>\n"
    "<Sound path='t.ogg'/>\n<TavrinAnim path='t.pam'/>\n<PIEffect path='p.ppf'/>\n<TavrinAnim "
    "path='only.pam'/>\n"
    "</Resources>\n"
    "</ResourceManifest>\n";

// Holds no manager, since each case makes its own next to the globals that must outlive it.
class ReferencesTest : public ManifestFolderTest {
 protected:
  // An ASSERT in a helper returns from the helper only. If the parse fails, the test is marked as
  // failed but the caller goes on with a manager that may lack records.
  void Parse(TestResourceManager& theManager) {
    Write("resources.xml", kManifest);
    ASSERT_TRUE(theManager.ParseResourcesFile(Path("resources.xml"))) << theManager.GetErrorText();
  }
};

// The record is used without a null check, so theId must be in the manifest under exactly this
// type.
int RefCount(TestResourceManager& theManager, int theType, const std::string& theId) {
  return theManager.GetBaseRes(theType, theId)->mRefCount;
}

// Turns an expected throw into text that can be compared. Only ResourceManagerException is caught;
// any other exception goes on to the test framework. The text returned when nothing is thrown
// equals no expected message, so a missing throw fails the comparison.
template <class F>
std::string ThrownText(F theCall) {
  try {
    theCall();
  } catch (const Fayn::ResourceManagerException& anException) {
    return anException.mText;
  }
  return "(nothing thrown)";
}

// Globals registered with records; 8 bytes each, as a record of any type may write into them.
struct Globals {
  Fayn::Image* mImage = nullptr;
  Fayn::Image* mImageB = nullptr;
  // Where pointers take 8 bytes, the alignment of the pointer that follows pads this int to 8 as
  // well.
  int mSound = 0;
  Fayn::Font* mFont = nullptr;
  Fayn::TavrinAnim* mAnim = nullptr;
  // Registered under the id t, which belongs to a sound and an animation, so it has no single
  // object type.
  void* mShared = nullptr;
};

TEST_F(ReferencesTest, HandlesLookupsAndReplacements) {
  struct Case {
    const char* mName;
    std::function<void(TestResourceManager&, Globals&)> mRun;
  };
  // Each case runs on a new manager with the same manifest, so counts and sound ids start afresh
  // and the order of the cases does not matter. Handles are local to a case and are gone when its
  // function returns, which the count after the run relies on.
  const Case kCases[] = {
      {"a handle loads; a copy counts without loading; the last release unloads and clears the global",
       [](TestResourceManager& m, Globals& g) {
         // A reference to the member, so the address registered below is that of g.mImage, which
         // outlives the manager, and not that of a local.
         Fayn::Image*& aGlobal = g.mImage;
         m.RegisterGlobalPtr("a", &aGlobal);
         ResourceRef aFirst = m.GetImageRef("a");
         EXPECT_NE(aGlobal, nullptr);
         ResourceRef aCopy = aFirst;
         ResourceRef anAssigned;
         anAssigned = aCopy;
         // Assigning a handle to itself must leave the count alone. The three handles below have
         // to add up to exactly 3.
         anAssigned = anAssigned;
         EXPECT_EQ(m.mLoadCount, 1);
         EXPECT_EQ(RefCount(m, 0, "a"), 3);
         EXPECT_EQ(aCopy.GetId(), "a");
         EXPECT_EQ(static_cast<Fayn::Image*>(aFirst), aGlobal);
         aFirst.Release();
         aCopy.Release();
         // Two of three references are gone, and the image must stay until the last holder lets
         // go.
         EXPECT_NE(static_cast<Fayn::DDImage*>(anAssigned), nullptr);
         // Assigning an empty handle releases what was held. That takes the count from 1 to 0,
         // which unloads the image and clears the global.
         anAssigned = ResourceRef();
         EXPECT_EQ(RefCount(m, 0, "a"), 0);
         EXPECT_EQ(aGlobal, nullptr);
         EXPECT_EQ(m.GetImage("a").GetDDImage(), nullptr);
         EXPECT_EQ(m.mOutstandingRefs, 0);
         // The next first reference loads again.
         EXPECT_NE(static_cast<Fayn::MemoryImage*>(m.GetImageRef("a")), nullptr);
         EXPECT_EQ(m.mLoadCount, 2);
       }},
      {"a handle on a failed load holds a reference but converts to nothing",
       [](TestResourceManager& m, Globals&) {
         m.mFailing = {"a", "s", "f"};
         ResourceRef anImage = m.GetImageRef("a");
         ResourceRef aSound = m.GetSoundRef("s");
         // This tells whether the handle has a record, not whether the object was loaded. Code
         // that needs the object must check the converted value, as the next lines do.
         EXPECT_TRUE(anImage.HasResource());
         EXPECT_EQ(static_cast<Fayn::Image*>(anImage), nullptr);
         EXPECT_EQ(static_cast<Fayn::SharedImageRef>(anImage).GetMemoryImage(), nullptr);
         EXPECT_EQ(static_cast<int>(aSound), -1);
         EXPECT_EQ(static_cast<Fayn::Font*>(m.GetFontRef("f")), nullptr);
         // The sound and font loads failed as well, but only the first text is kept.
         EXPECT_EQ(m.GetErrorText(), "Cannot load a");
         EXPECT_EQ(RefCount(m, 0, "a"), 1);
       }},
      {"conversions give nothing for another type or an empty handle",
       [](TestResourceManager& m, Globals&) {
         ResourceRef aSound = m.GetSoundRef("s");
         // The cases expect 100 for s, the first sound their own manager loads.
         EXPECT_EQ(static_cast<int>(aSound), 100);
         EXPECT_EQ(static_cast<Fayn::Image*>(aSound), nullptr);
         EXPECT_EQ(static_cast<Fayn::Font*>(aSound), nullptr);
         EXPECT_EQ(static_cast<int>(ResourceRef()), -1);
         EXPECT_EQ(ResourceRef().GetId(), "");
         EXPECT_FALSE(m.GetImageRef("nope").HasResource());
         // The id s exists, but as a sound. Lookups go by type and id together, so an image handle
         // for it is empty.
         EXPECT_FALSE(m.GetImageRef("s").HasResource());
         EXPECT_NE(static_cast<Fayn::TavrinAnim*>(m.GetTavrinAnimRef("t")), nullptr);
         EXPECT_NE(static_cast<Fayn::PIEffect*>(m.GetPIEffectRef("p")), nullptr);
       }},
      {"the getters that throw",
       [](TestResourceManager& m, Globals&) {
         // With true as the second argument an unknown id gives an empty image, and neither an
         // exception nor an error is left behind.
         EXPECT_EQ(m.GetImageThrow("nope", true).GetMemoryImage(), nullptr);
         EXPECT_FALSE(m.HadError());
         EXPECT_EQ(ThrownText([&] { m.GetImageThrow("nope"); }), "Image resource not found: nope");
         // The first error since the last group start is what every later throw carries.
         EXPECT_EQ(ThrownText([&] { m.GetSoundThrow("s"); }), "Image resource not found: nope");
         // The group does not exist; the call is here only because starting a group clears the
         // held error. Without it the next throw would repeat the text about nope.
         m.StartLoadResources("none");
         EXPECT_EQ(ThrownText([&] { m.GetSoundThrow("s"); }), "Sound resource not found: s");
         m.StartLoadResources("none");
         // The font f is in the manifest but has not been loaded. These getters do not load
         // anything, so a record without an object gives the same message as an unknown id.
         EXPECT_EQ(ThrownText([&] { m.GetFontThrow("f"); }), "Font resource not found: f");
         m.StartLoadResources("none");
         EXPECT_EQ(ThrownText([&] { m.GetTavrinAnimThrow("t"); }), "TavrinAnim resource not found: t");
         m.StartLoadResources("none");
         EXPECT_EQ(ThrownText([&] { m.GetPIEffectThrow("p"); }), "PIEffect resource not found: p");
         m.StartLoadResources("none");
         EXPECT_EQ(ThrownText([&] { m.GetSoundThrow("progsound"); }), "Sound resource not found: progsound");
         m.StartLoadResources("none");
         m.SetAllowMissingProgramImages(true);
         // The setting is named after images but covers sounds made by the program too: the same
         // call threw a few lines above and now gives -1.
         EXPECT_EQ(m.GetSoundThrow("progsound"), -1);
         EXPECT_EQ(m.GetImageThrow("prog").GetMemoryImage(), nullptr);
         EXPECT_FALSE(m.HadError());
         ResourceRef aLoaded = m.GetFontRef("f");
         EXPECT_EQ(m.GetFontThrow("f"), static_cast<Fayn::Font*>(aLoaded));
       }},
      {"program resources are never loaded",
       [](TestResourceManager& m, Globals&) {
         ResourceRef aRef = m.GetImageRef("prog");
         // An empty result without an error: the program is expected to supply the object, so a
         // load by id leaves the record as it is.
         EXPECT_EQ(m.LoadImageA("prog").GetMemoryImage(), nullptr);
         EXPECT_EQ(m.LoadSound("progsound"), -1);
         EXPECT_EQ(m.mLoadCount, 0);
         EXPECT_FALSE(m.HadError());
       }},
      {"load by id twice, delete once; a second delete does nothing",
       [](TestResourceManager& m, Globals&) {
         EXPECT_NE(m.LoadImageA("a").GetDDImage(), nullptr);
         EXPECT_NE(m.LoadImageA("a").GetDDImage(), nullptr);
         EXPECT_EQ(m.mLoadCount, 1);
         // Two loads by id hold one reference between them, unlike two handles, which would hold
         // two. One delete is therefore enough.
         EXPECT_EQ(RefCount(m, 0, "a"), 1);
         EXPECT_TRUE(m.DeleteImage("a"));
         EXPECT_EQ(RefCount(m, 0, "a"), 0);
         // The answer tells whether a reference was given back. The first delete took the only
         // one, so this call has nothing to return and the count must not drop below 0.
         EXPECT_FALSE(m.DeleteImage("a"));
         EXPECT_FALSE(m.DeleteImage("nope"));
         EXPECT_EQ(m.LoadImageA("nope").GetDDImage(), nullptr);
         EXPECT_NE(m.LoadSound("s"), -1);
         EXPECT_NE(m.LoadFont("f"), nullptr);
         EXPECT_NE(m.LoadTavrinAnim("t"), nullptr);
         EXPECT_NE(m.LoadPIEffect("p"), nullptr);
         EXPECT_EQ(m.LoadFont("nope"), nullptr);
       }},
      {"delete and replace into the record and its global",
       [](TestResourceManager& m, Globals& g) {
         int& aSoundGlobal = g.mSound;
         Fayn::Font*& aFontGlobal = g.mFont;
         Fayn::Image*& anImageGlobal = g.mImageB;
         m.RegisterGlobalPtr("s", &aSoundGlobal);
         m.RegisterGlobalPtr("f", &aFontGlobal);
         m.RegisterGlobalPtr("b", &anImageGlobal);
         m.LoadSound("s");
         m.LoadFont("f");
         EXPECT_EQ(aSoundGlobal, 100);
         EXPECT_NE(aFontGlobal, nullptr);
         // Unlike DeleteImage, which gives back the reference of the load by id, this frees the
         // sound itself and leaves the count as it was. The font below behaves the same way.
         EXPECT_TRUE(m.DeleteSound("s"));
         EXPECT_EQ(aSoundGlobal, -1);
         EXPECT_EQ(m.GetSound("s"), -1);
         EXPECT_TRUE(m.DeleteFont("f"));
         EXPECT_EQ(aFontGlobal, nullptr);
         EXPECT_EQ(m.GetFont("f"), nullptr);
         // The counts stay: the load by id still holds its unit.
         EXPECT_EQ(RefCount(m, 1, "s"), 1);

         auto* anImage = new Fayn::MemoryImage();
         // The record takes over the new image and writes it to the global at once. The ownership
         // flag checked below is why the test does not delete the image itself.
         EXPECT_TRUE(m.ReplaceImage("b", anImage));
         EXPECT_EQ(anImageGlobal, anImage);
         EXPECT_EQ(m.GetImage("b").GetMemoryImage(), anImage);
         EXPECT_TRUE(static_cast<ResourceManager::ImageRes*>(m.GetBaseRes(0, "b"))->mImage.mOwnsUnshared);
         // A replaced image counts as held: a load by id keeps it instead of loading over it.
         EXPECT_EQ(m.LoadImageA("b").GetMemoryImage(), anImage);
         EXPECT_EQ(m.mLoads.count("b"), 0u);
         // An unknown id is refused. Passing null here means no object is left without an owner.
         EXPECT_FALSE(m.ReplaceImage("nope", nullptr));
         auto* anAnim = new Fayn::TavrinAnim(1, nullptr);
         EXPECT_TRUE(m.ReplaceTavrinAnim("t", anAnim));
         EXPECT_EQ(m.GetTavrinAnim("t"), anAnim);
         EXPECT_TRUE(m.ReplacePIEffect("p", new Fayn::PIEffect()));
         EXPECT_TRUE(m.DeletePIEffect("p"));
         EXPECT_EQ(m.GetPIEffect("p"), nullptr);
       }},
      {"globals: handles by address, several types under one id",
       [](TestResourceManager& m, Globals& g) {
         // The global is registered but still null. The handle is found by the address of g.mFont,
         // not by its value, and taking the handle loads the font and fills the global.
         m.RegisterGlobalPtr("f", &g.mFont);
         ResourceRef aRef = m.GetFontRef(g.mFont);
         EXPECT_EQ(aRef.GetId(), "f");
         EXPECT_EQ(static_cast<Fayn::Font*>(aRef), g.mFont);
         // g.mSound was never registered, so its address leads to no record.
         EXPECT_FALSE(m.GetSoundRef(g.mSound).HasResource());
         // Every record of the id gets the address; the map keeps the highest type.
         m.RegisterGlobalPtr("t", &g.mShared);
         // The map has room for one record per address, and of the sound (type 1) and the
         // animation (type 3) the higher type is kept. The sound record still holds the address
         // itself.
         EXPECT_EQ(m.mGlobalPtrMap[&g.mShared]->mType, ResourceManager::ResType_TavrinAnim);
         EXPECT_EQ(m.GetBaseRes(ResourceManager::ResType_Sound, "t")->mGlobalPtr, &g.mShared);
       }},
      {"offsets, attributes and their shared stand-ins",
       [](TestResourceManager& m, Globals&) {
         EXPECT_EQ(m.GetImageOffset("a"), Fayn::Point(5, -6));
         // Comparing addresses shows that both misses return the same shared point. The id s
         // misses because it is a sound and not an image.
         EXPECT_EQ(&m.GetImageOffset("nope"), &m.GetImageOffset("s"));
         EXPECT_EQ(m.GetImageOffset("nope"), Fayn::Point(0, 0));
         EXPECT_EQ(m.GetImageAttributes("a").at(L"x"), L"5");
         EXPECT_TRUE(m.GetImageAttributes("nope").empty());
         EXPECT_EQ(&m.GetImageAttributes("nope"), &m.GetImageAttributes("other"));
       }},
      {"loaded state looks at images, fonts and sounds only",
       [](TestResourceManager& m, Globals&) {
         ResourceRef anAnim = m.GetTavrinAnimRef("only");
         // The animation is loaded through the handle above, yet the answer is false, so callers
         // cannot use this to ask about animations.
         EXPECT_FALSE(m.IsResourceLoaded("only"));
         EXPECT_FALSE(m.IsResourceLoaded("a"));
         ResourceRef anImage = m.GetImageRef("a");
         EXPECT_TRUE(m.IsResourceLoaded("a"));
       }},
      {"paths: case and separators ignored, first type wins",
       [](TestResourceManager& m, Globals&) {
         // The manifest path with its default is art/a.png; the query differs in case and in the
         // separator, and still gives the id.
         EXPECT_EQ(m.GetIdByPath("ART\\A.PNG"), "a");
         EXPECT_EQ(m.GetIdByPath("art/nope.png"), "");
         ResourceRef aRef = m.GetResourceRefFromPath("Art/S.ogg");
         EXPECT_EQ(aRef.GetId(), "s");
         EXPECT_EQ(static_cast<int>(aRef), 100);
         EXPECT_FALSE(m.GetResourceRefFromPath("none").HasResource());
       }},
      {"counts and extra buffers by group ignore case",
       [](TestResourceManager& m, Globals&) {
         // A named group leaves out prog, so a and b make 2, while the empty name below counts
         // every image record and gives 3. In the same way progsound is missing from the sounds s
         // and t.
         EXPECT_EQ(m.GetNumImages("INIT"), 2);
         EXPECT_EQ(m.GetNumSounds("init"), 2);
         EXPECT_EQ(m.GetNumFonts("Init"), 1);
         EXPECT_EQ(m.GetNumImages(""), 3);
         // An ASSERT here leaves only this case's function, so the count check after the run still
         // takes place.
         ASSERT_TRUE(m.LoadResources("Init"));
         m.DeleteExtraImageBuffers("iNiT");
         m.DeleteExtraImageBuffers("");
         EXPECT_NE(m.GetImage("a").GetDDImage(), nullptr);
       }},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    Globals aGlobals;  // outlives the manager, which clears registered globals as it goes
    TestResourceManager aManager;
    Parse(aManager);
    aCase.mRun(aManager, aGlobals);
    // All handles of the case are released by now, so anything but 0 means that a copy, an
    // assignment or a release lost track of a reference.
    EXPECT_EQ(aManager.mOutstandingRefs, 0);
  }
}

TEST_F(ReferencesTest, TheDumpMarksWhereTheGroupLoadStands) {
  TestResourceManager aManager;
  // Starts with text so that the first comparison also shows that the dump replaces the string
  // instead of adding to it.
  std::string aDump = "old";
  // Set directly, without starting a load, to name a group that no manifest has defined.
  aManager.mCurResGroup = "Nothing";
  aManager.DumpCurResGroup(aDump);
  EXPECT_EQ(aDump,
            "About to dump 0 elements from current res group name Nothing\r\nDone dumping resources\r\n");
  // Looking up an unknown group for the dump must not add an empty entry for it to the map.
  EXPECT_TRUE(aManager.mResGroupMap.empty());

  Write("small.xml",
        "<ResourceManifest><Resources id='Init'><Image path='!program' id='p'/><Image path='a.png'/>"
        "<Sound path='s.ogg'/><PIEffect path='e.ppf'/></Resources></ResourceManifest>");
  ASSERT_TRUE(aManager.ParseResourcesFile(Path("small.xml")));
  aManager.StartLoadResources("Init");
  ASSERT_TRUE(aManager.LoadNextResource());  // p passed over, a loaded
  ASSERT_TRUE(aManager.LoadNextResource());  // s
  aManager.DumpCurResGroup(aDump);
  // After a and s are loaded the iterator stands on e, so the marker line comes just before e, the
  // next record to load. A record made by the program is described by its origin and not by its
  // type.
  EXPECT_EQ(aDump,
            "About to dump 4 elements from current res group name Init\r\n"
            "p: !program\r\n     res is from program\r\n"
            "a: a.png\r\n     res is an image\r\n"
            "s: s.ogg\r\n     res is a sound\r\n"
            "iterator has reached mCurResGroupItr\r\n"
            "e: e.ppf\r\n     res is a pieffect\r\n"
            "Done dumping resources\r\n");
}

// Names with '|' in the application's shared-image registry.
class ResourceImageNameTest : public ShellTest {};

TEST_F(ResourceImageNameTest, AManifestIdAfterABarGivesThatImageWithoutTouchingTheRegistry) {
  ShellTestApp& anApp = MakeApp();
  TextFileFolder aFolder;
  const std::string aPath =
      aFolder.Write("res.xml",
                    "<ResourceManifest><Resources id='g'><Image path='pic.png' id='PIC'/>"
                    "<Sound path='s.ogg'/></Resources></ResourceManifest>");
  // The application's own manager is deleted before its pointer is replaced, since nothing else
  // here would free it. The new one is given the application.
  delete anApp.mResourceManager;
  auto* aManager = new TestResourceManager(&anApp);
  anApp.mResourceManager = aManager;
  auto* aSounds = new TestSupport::FakeSoundManager();
  // Keeps a list of the sound ids released to it, which the end of the test compares with the id
  // the record held.
  anApp.mSoundManager = aSounds;
  ASSERT_TRUE(aManager->ParseResourcesFile(aPath));

  ASSERT_TRUE(aManager->LoadResources("g"));
  Fayn::DDImage* aPicture = aManager->GetImage("PIC").GetDDImage();
  bool isNew = false;
  // The part after the bar is taken as a manifest id. The same object as the record's must come
  // back, and isNew has to stay false because nothing was created.
  EXPECT_EQ(anApp.GetSharedImage("x|PIC", "", &isNew).GetDDImage(), aPicture);
  EXPECT_EQ(anApp.CheckSharedImage("x|PIC", "").GetDDImage(), aPicture);
  EXPECT_FALSE(isNew);
  EXPECT_TRUE(anApp.mSharedImageMap.empty());

  // An id the manifest has no image of falls through to the name before the bar.
  EXPECT_EQ(anApp.CheckSharedImage("x|nope", "").GetDDImage(), nullptr);
  // The id s is a sound, so there is no image for it and the name before the bar is used. That
  // makes a new registry entry, stored in capitals as !X.
  anApp.GetSharedImage("!x|s", "", &isNew);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(anApp.mSharedImageMap.count({"!X", ""}), 1u);

  // A sound record gives its id back to the sound manager when it unloads.
  const int aSound = aManager->GetSound("s");
  // The sound id is read before this call, because an unloaded sound record answers -1. The list
  // must then hold that id exactly once.
  aManager->DeleteResources("g");
  EXPECT_EQ(aSounds->mReleasedSounds, std::vector<int>{aSound});
}

}  // namespace
