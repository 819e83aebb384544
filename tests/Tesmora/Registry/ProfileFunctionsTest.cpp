#include "Registry/ProfileFunctions.h"
#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>
#include <iniparser/iniparser.h>

#include <cstring>
#include <map>
#include <string>

namespace {

const char* const kIni =
    "; settings\n"
    "[Video]\n"
    "Width = 800\n"
    "Depth = 32bits\n"
    "Hex = 0x10\n"
    "\n"
    "[Sound]\n"
    "a = 1\n"
    "b = 2\n"
    "\n"
    "[Empty]\n";

std::string MakeIni(const std::string& inName) {
  const std::string path = TestSupport::MakeProcessTempFolder("registry-ini-" + inName) + "/game.ini";
  TestSupport::WriteFile(path, kIni);
  return path;
}

// Every entry of the file as iniparser reads it: "section" for a section, "section:key" for a value.
std::map<std::string, std::string> Entries(const std::string& inPath) {
  std::map<std::string, std::string> entries;
  dictionary* d = Halvorn::ParseIniFileAtPath(inPath.c_str());
  if (!d) return entries;
  for (ssize_t i = 0; i < d->size; ++i)
    if (d->key[i]) entries[d->key[i]] = d->val[i] ? d->val[i] : "(section)";
  iniparser_freedict(d);
  return entries;
}

}  // namespace

TEST(ProfileFunctions, ReadsStringsAndIntegers) {
  const std::string path = MakeIni("read");
  char buffer[64];
  EXPECT_EQ(GetPrivateProfileStringA("Video", "Width", "dflt", buffer, sizeof buffer, path.c_str()), 3u);
  EXPECT_STREQ(buffer, "800");
  EXPECT_EQ(GetPrivateProfileStringA("VIDEO", "width", "dflt", buffer, sizeof buffer, path.c_str()), 3u)
      << "keys and sections ignore letter case";
  EXPECT_EQ(GetPrivateProfileStringA("Video", "Missing", "dflt", buffer, sizeof buffer, path.c_str()), 0u);
  EXPECT_STREQ(buffer, "") << "the default text is not used";
  char small[3];
  EXPECT_EQ(GetPrivateProfileStringA("Video", "Depth", "", small, sizeof small, path.c_str()), 2u);
  EXPECT_STREQ(small, "32") << "cut to the buffer";
  std::strcpy(buffer, "x");
  EXPECT_EQ(GetPrivateProfileStringA("Video", "Width", "", buffer, sizeof buffer, "/no/such/file.ini"), 0u);
  EXPECT_STREQ(buffer, "");

  struct Case {
    const char* key;
    int fallback;
    UINT expected;
  } cases[] = {{"Width", 5, 800}, {"Depth", 5, 32}, {"Hex", 5, 16}, {"Missing", 5, 5}};
  for (const Case& c : cases)
    EXPECT_EQ(GetPrivateProfileIntA("Video", c.key, c.fallback, path.c_str()), c.expected) << c.key;
  EXPECT_EQ(GetPrivateProfileIntA("Video", "Width", 9, "/no/such/file.ini"), 9u);
}

TEST(ProfileFunctions, ReadsSectionsAndSectionNames) {
  const std::string path = MakeIni("sections");
  char buffer[64];
  EXPECT_EQ(GetPrivateProfileSectionA("Sound", buffer, sizeof buffer, path.c_str()), 6u);
  EXPECT_STREQ(buffer, "a=1b=2");
  EXPECT_EQ(GetPrivateProfileSectionA("sound", buffer, 4, path.c_str()), 3u);
  EXPECT_STREQ(buffer, "a=1");
  EXPECT_EQ(GetPrivateProfileSectionA("Empty", buffer, sizeof buffer, path.c_str()), 0u);
  EXPECT_EQ(GetPrivateProfileSectionA("Video", buffer, 0, nullptr), 0u);
  EXPECT_EQ(GetPrivateProfileSectionA(nullptr, buffer, sizeof buffer, path.c_str()), 0u);

  const DWORD length = GetPrivateProfileSectionNamesA(buffer, sizeof buffer, path.c_str());
  EXPECT_EQ(std::string(buffer, length), std::string("video\0sound\0empty\0", 18));
  EXPECT_EQ(buffer[length], '\0');
  char small[10];
  const DWORD cut = GetPrivateProfileSectionNamesA(small, sizeof small, path.c_str());
  EXPECT_EQ(std::string(small, cut), std::string("video\0", 6)) << "only whole names that fit";
}

TEST(ProfileFunctions, WritesAtomicallyIntoExistingFilesOnly) {
  const std::string path = MakeIni("write");
  EXPECT_TRUE(WritePrivateProfileStringA("Video", "Width", "1024", path.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Network", "Host", "example.com", path.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Sound", "a", nullptr, path.c_str()));
  char buffer[64];
  EXPECT_EQ(GetPrivateProfileIntA("Video", "Width", 0, path.c_str()), 1024u);
  EXPECT_EQ(GetPrivateProfileStringA("Network", "Host", "", buffer, sizeof buffer, path.c_str()), 11u);
  EXPECT_EQ(GetPrivateProfileSectionA("Sound", buffer, sizeof buffer, path.c_str()), 3u);
  EXPECT_STREQ(buffer, "b=2");
  EXPECT_EQ(GetPrivateProfileIntA("Video", "Hex", 0, path.c_str()), 16u) << "other keys survive the rewrite";

  const std::string missing = TestSupport::MakeProcessTempFolder("registry-ini-missing") + "/absent.ini";
  EXPECT_FALSE(WritePrivateProfileStringA("A", "b", "c", missing.c_str()));
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "b", "c", path.c_str()));
}

TEST(ProfileFunctions, RewriteKeepsEveryValueAsItReadsAndRefusesWhatCannotReadBack) {
  const std::string path = TestSupport::MakeProcessTempFolder("registry-ini-round") + "/round.ini";
  TestSupport::WriteFile(path,
                         "top = outside any section\n"
                         "[Keep]\n"
                         "quoted = \"x ; y\"\n"
                         "padded = '  pad  '\n"
                         "joined = a\\\n"
                         "b\n");
  // Values iniparser would cut, trim or join unless they are quoted.
  const char* const values[] = {"a;b",        "c # d",       "  lead",           "trail  ",
                                "\"quoted\"", "'single'",    "it's \"both\" ok", "ends\\",
                                "",           "plain=value", "caf\xC3\xA9"};
  int n = 0;
  for (const char* value : values) {
    const std::string key = "v" + std::to_string(n++);
    EXPECT_TRUE(WritePrivateProfileStringA("Values", key.c_str(), value, path.c_str())) << value;
  }
  n = 0;
  for (const char* value : values) {
    const std::string key = "v" + std::to_string(n++);
    char buffer[64] = "x";
    EXPECT_EQ(GetPrivateProfileStringA("Values", key.c_str(), "", buffer, sizeof buffer, path.c_str()),
              std::strlen(value));
    EXPECT_STREQ(buffer, value);
  }
  // What the file held before the rewrites reads as it did.
  struct Kept {
    const char* section;
    const char* key;
    const char* value;
  } kept[] = {{"", "top", "outside any section"},
              {"Keep", "quoted", "x ; y"},
              {"Keep", "padded", "  pad  "},
              {"Keep", "joined", "ab"}};
  for (const Kept& k : kept) {
    char buffer[64] = "x";
    GetPrivateProfileStringA(k.section, k.key, "", buffer, sizeof buffer, path.c_str());
    EXPECT_STREQ(buffer, k.value) << k.key;
  }

  // Nothing that would change the file's structure or not read back is written.
  const std::string before = TestSupport::ReadFile(path);
  const std::string tooLong(1200, 'x');
  struct Refused {
    const char* section;
    const char* key;
    const char* value;
  } refused[] = {
      {"Values", "k", "line\n[Evil]\nk = v"},
      {"Values", "k", "cr\r"},
      {"Values", "k", "it's \"both\";"},
      {"Values", "a=b", "v"},
      {"Values", ";k", "v"},
      {"Values", "[k", "v"},
      {"Values", " k", "v"},
      {"Values", "a:b", "v"},
      {"Values", "", "v"},
      {"Va]lues", "k", "v"},
      {"Va:lues", "k", "v"},
      {"", "k", "v"},
      {"Values", "k", tooLong.c_str()},
  };
  for (const Refused& r : refused)
    EXPECT_FALSE(WritePrivateProfileStringA(r.section, r.key, r.value, path.c_str()))
        << r.section << "/" << r.key;
  EXPECT_EQ(TestSupport::ReadFile(path), before);
}

TEST(ProfileFunctions, RewriteKeepsKeysThatStartWithABracket) {
  // A key "[a" with a value ending in "]" must not be written back as a line that reads as a section.
  const char* const files[] = {
      "[s]\n[a=b]; note\nk=1\n",
      "[x=y]\n[s]\nk=1\n",
      "[s]\n[a=\"b]\"\nk=1\n",
      "[s]\n[a=b\"]\nk=1\n",
      "[s]\n[a=b\"']\nk=1\n",
      "[s]\n[a=]\n[c =d ] ;x\nk=1\n",
      "[s]\n[a=\"b;]\"\n[c='d\"]'\nk=1\n",
  };
  int n = 0;
  for (const char* text : files) {
    const std::string path =
        TestSupport::MakeProcessTempFolder("ini-bracket-" + std::to_string(n++)) + "/game.ini";
    TestSupport::WriteFile(path, text);
    std::map<std::string, std::string> before = Entries(path);
    ASSERT_TRUE(WritePrivateProfileStringA("s", "k", "2", path.c_str())) << text;
    EXPECT_EQ(GetPrivateProfileIntA("s", "k", -1, path.c_str()), 2u) << text;
    before["s:k"] = "2";
    EXPECT_EQ(Entries(path), before) << text << "----\n" << TestSupport::ReadFile(path);
  }
}

TEST(ProfileFunctions, RewriteOfAFileWithASectionNameThatCannotReadBackLeavesTheFile) {
  // iniparser reads "[ ]" as an empty name and, after "[f d]", "[]]" as "f " with its space kept: written
  // back they would name other sections, so a write to an unrelated key must fail and change nothing.
  const char* const files[] = {"[V]\n[ ]\n", "[f d]\n[]]\n"};
  int n = 0;
  for (const char* text : files) {
    const std::string path =
        TestSupport::MakeProcessTempFolder("registry-ini-unwritable-" + std::to_string(n++)) + "/game.ini";
    TestSupport::WriteFile(path, text);
    EXPECT_FALSE(WritePrivateProfileStringA("Other", "k", "v", path.c_str())) << text;
    EXPECT_EQ(TestSupport::ReadFile(path), text);
  }
}

TEST(ProfileFunctionsDeathTest, RequiredArgumentsStop) {
  char buffer[4];
  EXPECT_DEATH(GetPrivateProfileStringA("a", "b", "", nullptr, 4, "x.ini"), "ioReturnedString != NULL");
  EXPECT_DEATH(GetPrivateProfileStringA("a", "b", "", buffer, 4, nullptr), "inFileName != NULL");
  EXPECT_DEATH(GetPrivateProfileSectionA("a", nullptr, 4, "x.ini"), "ioReturnBuffer != NULL");
}
