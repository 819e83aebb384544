/*
 * Tests the store itself on files in temporary folders: first run, save and reload, files it can't
 * read and places it can't write. A CRegistry loads its path when constructed and offers a usable
 * tree whatever it finds; WriteRegistryData then saves that tree, moving an unreadable file aside
 * first. The tests therefore build a store, change or save it, and check the file directly or
 * through a second store on the same path.
 */
#include "Registry/Registry.h"
#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using Halvorn::CRegistry;
using Halvorn::CRegistryNode;
using Halvorn::PropertyListValue;

namespace {

const char* const kMainKeys[] = {"HKEY_CLASSES_ROOT",  "HKEY_CURRENT_CONFIG", "HKEY_CURRENT_USER",
                                 "HKEY_LOCAL_MACHINE", "HKEY_USERS",          "Software"};

// The count of six catches an extra key at the top as well as a missing one. Software is expected
// twice, once at the top and once below HKEY_LOCAL_MACHINE.
void ExpectMainKeys(const CRegistry& inStore) {
  const CRegistryNode* top = inStore.GetTopNode();
  EXPECT_EQ(top->GetTheNumberOfSubKeys(), 6u);
  for (const char* name : kMainKeys) EXPECT_TRUE(top->HasSubKeyNamed(name)) << name;
  EXPECT_TRUE(top->GetSubKeyNamed("HKEY_LOCAL_MACHINE")->HasSubKeyNamed("Software"));
}

}  // namespace

TEST(RegistryStore, FirstRunWritesAFreshFileThenTheFullTree) {
  const std::string path =
      TestSupport::MakeProcessTempFolder("registry-first") + "/Tavrin/Pellacord/RegistryData.xml";
  // Building the store is enough to create the file; no save has been asked for yet.
  CRegistry store(path);
  ASSERT_TRUE(std::filesystem::exists(path)) << "missing parent folders are created";
  PropertyListValue root;
  std::string error;
  const std::string fresh = TestSupport::ReadFile(path);
  ASSERT_TRUE(Halvorn::ParsePropertyList(fresh.data(), fresh.size(), root, error)) << error;
  // The fresh file holds a single entry, an empty string in place of a dictionary, although the
  // tree in memory already has its main keys. They reach the file with the first save below.
  ASSERT_EQ(root.dictionary.size(), 1u);
  EXPECT_EQ(root.dictionary.at("registry").type, PropertyListValue::kString);
  EXPECT_EQ(root.dictionary.at("registry").text, "");
  ExpectMainKeys(store);

  ASSERT_TRUE(store.WriteRegistryData());
  const std::string saved = TestSupport::ReadFile(path);
  ASSERT_TRUE(Halvorn::ParsePropertyList(saved.data(), saved.size(), root, error)) << error;
  const PropertyListValue& top = root.dictionary.at("registry");
  for (const char* name : kMainKeys) EXPECT_EQ(top.dictionary.count(name), 1u) << name;
  EXPECT_EQ(top.dictionary.at("HKEY_LOCAL_MACHINE").dictionary.count("Software"), 1u);

  CRegistry reread(path);
  EXPECT_FALSE(reread.HasBadFile());
  ExpectMainKeys(reread);
}

TEST(RegistryStore, UnreadableFileIsKeptAsBadAndNeverOverwritten) {
  const std::string folder = TestSupport::MakeProcessTempFolder("registry-bad");
  const std::string path = folder + "/RegistryData.xml";
  const std::string cases[] = {
      "<plist><dict><key>registry</key><dict>",                                      // cut off
      "<?xml version=\"1.0\"?><plist><dict><key>other</key><dict/></dict></plist>",  // no registry entry
      "<plist><dict><key>registry</key><integer>3</integer></dict></plist>",         // registry not a dict
  };
  for (const std::string& text : cases) {
    // Removes the copy kept by the case before, so that each round starts with no ".bad" file and
    // finds its own text there.
    std::filesystem::remove(path + ".bad");
    TestSupport::WriteFile(path, text);
    CRegistry store(path);
    EXPECT_TRUE(store.HasBadFile());
    ExpectMainKeys(store);
    EXPECT_EQ(TestSupport::ReadFile(path), text) << "loading leaves the file alone";
    store.GetTopNode()->GetSubKeyNamed("HKEY_CURRENT_USER")->SetValue("v", PropertyListValue::Integer(1));
    // The save, not the load, moves the unreadable file to ".bad" and writes a good one in its
    // place.
    ASSERT_TRUE(store.WriteRegistryData());
    EXPECT_EQ(TestSupport::ReadFile(path + ".bad"), text);
    CRegistry reread(path);
    EXPECT_FALSE(reread.HasBadFile());
    // The change made after the bad load must be in the new file, so the tree was usable all
    // along.
    EXPECT_NE(reread.GetTopNode()->GetSubKeyNamed("HKEY_CURRENT_USER")->GetValueNamed("v"), nullptr);
  }
}

TEST(RegistryStore, EachUnreadableFileIsKeptAndOnlyTheOldestBeyondTheCountIsDropped) {
  const std::string path = TestSupport::MakeProcessTempFolder("registry-badtwice") + "/RegistryData.xml";
  const int count = Halvorn::kKeptBadPreferenceFiles;
  // Gives the name of the n-th newest copy: 0 is ".bad", 1 is ".bad.1" and so on.
  auto kept = [&](int n) { return n == 0 ? path + ".bad" : path + ".bad." + std::to_string(n); };
  // Two rounds more than the count, so the oldest copy is dropped more than once.
  for (int round = 0; round < count + 2; ++round) {
    TestSupport::WriteFile(path, "<plist>broken " + std::to_string(round));
    CRegistry store(path);
    ASSERT_TRUE(store.HasBadFile());
    ASSERT_TRUE(store.WriteRegistryData());
    // The newest is ".bad", the earlier ones one number up each; none is lost until the count is full.
    for (int n = 0; n < count; ++n) {
      // In round 2, with a count of at least 3, ".bad" holds "broken 2", ".bad.1" holds "broken 1"
      // and ".bad.2" holds "broken 0"; higher numbers don't exist yet.
      if (n > round) {
        EXPECT_FALSE(std::filesystem::exists(kept(n))) << round << " " << n;
      } else {
        EXPECT_EQ(TestSupport::ReadFile(kept(n)), "<plist>broken " + std::to_string(round - n))
            << round << " " << n;
      }
    }
    // Numbers run from 0 to count - 1, so a file numbered count would be one too many.
    EXPECT_FALSE(std::filesystem::exists(kept(count)));
  }
}

TEST(RegistryStore, SaveThatCannotWriteReportsFailureAndKeepsTheTree) {
  const std::string folder = TestSupport::MakeProcessTempFolder("registry-unwritable");
  // A plain file stands where the path needs a folder, so the missing parent can't be created.
  TestSupport::WriteFile(folder + "/blocker", "a file where a folder should be");
  // Construction must get through this as well; the failure is reported by the save.
  CRegistry store(folder + "/blocker/RegistryData.xml");
  store.GetTopNode()->SetValue("kept", PropertyListValue::Integer(5));
  EXPECT_FALSE(store.WriteRegistryData());
  EXPECT_EQ(store.GetTopNode()->GetValueNamed("kept")->integer, 5);
}

TEST(RegistryStore, SaveWritesValuesAndSubKeysAndASubKeyWinsOverAValueOfItsName) {
  const std::string path = TestSupport::MakeProcessTempFolder("registry-save") + "/RegistryData.xml";
  {
    // This store lives in a block of its own and is gone before the second one reads the file, so
    // the checks below rest on what was saved.
    CRegistry store(path);
    CRegistryNode* user = store.GetTopNode()->GetSubKeyNamed("HKEY_CURRENT_USER");
    user->SetValue("Clash", PropertyListValue::String("value"));
    // In memory a value and a subkey may share a name, but a dictionary in the file has one entry
    // per name. The subkey takes it, and the value is missing after the reload.
    user->CreateSubKeyNamed("Clash")->SetValue("inner", PropertyListValue::Boolean(true));
    user->SetValue("Number", PropertyListValue::Real(2.5));
    ASSERT_TRUE(store.WriteRegistryData());
  }
  CRegistry store(path);
  CRegistryNode* user = store.GetTopNode()->GetSubKeyNamed("HKEY_CURRENT_USER");
  EXPECT_EQ(user->GetValueNamed("Clash"), nullptr);
  // Found in lower case although it was created as "Clash", since subkey names ignore case.
  ASSERT_NE(user->GetSubKeyNamed("clash"), nullptr);
  EXPECT_TRUE(user->GetSubKeyNamed("clash")->GetValueNamed("inner")->boolean);
  EXPECT_EQ(user->GetValueNamed("Number")->real, 2.5);
  EXPECT_EQ(user->GetCurrentValueType("Number"), Halvorn::kRegistryKindNumber);
  EXPECT_EQ(user->GetCurrentValueType("none"), Halvorn::kRegistryKindAbsent);
}
