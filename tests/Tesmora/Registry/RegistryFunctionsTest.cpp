/*
 * Drives the registry functions against the one process-wide store, from reading fixture values to
 * saving on exit. Tests get a handle from CreateKey or AppKey, then store, query, enumerate and
 * delete through it; a few look underneath by treating the handle as a CRegistryNode or by reading
 * the saved file with a second CRegistry. Since the tree is shared and changes stay in it, tests
 * that write use a key name of their own. The tests that disturb the store's file or its pending
 * path put them back before they end.
 */
#include "Registry/Registry.h"
#include "Registry/RegistryFunctions.h"
#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"
#include "Support/BufferCases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// A key of the process-wide store (which starts from the fixture) under a name of the test's own.
HKEY CreateKey(const char* inPath) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A failed create is
  // recorded here, and the caller still gets whatever the key holds.
  EXPECT_EQ(
      RegCreateKeyExA(HKEY_CURRENT_USER, inPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
      0);
  return key;
}

// Opens and never creates, so a fixture without this path fails here instead of giving an empty
// key.
HKEY AppKey() {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Tavrin\\Pellacord", 0, KEY_READ, &key), 0);
  return key;
}

}  // namespace

TEST(RegistryFunctions, QueriesEveryKindReadFromTheFile) {
  HKEY app = AppKey();
  ASSERT_NE(app, nullptr);
  // 99 is a marker that none of the expected types equals, so a type the call didn't write stands
  // out.
  DWORD type = 99, size = 64;
  BYTE data[64] = {};
  ASSERT_EQ(RegQueryValueExA(app, "FullScreen", nullptr, &type, data, &size), 0);
  // Copied out because a byte buffer need not be aligned for an int32_t.
  int32_t word;
  std::memcpy(&word, data, 4);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(word, 7);

  // The size goes in as room and comes out as bytes used. After the query above it holds 4, too
  // little for the eight bytes of a double, so it is set again before each call.
  size = 64;
  ASSERT_EQ(RegQueryValueExA(app, "Gamma", nullptr, &type, data, &size), 0);
  double real;
  std::memcpy(&real, data, 8);
  EXPECT_EQ(type, REG_DOUBLE);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(real, 1.25);

  // Text sizes are UTF-8 byte counts, without a terminator.
  const std::string expected = "Zo\xC3\xAB & Jos\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC";
  size = 64;
  // The marker bytes show where the copy stops: the one just past the text must still be 'x'.
  std::memset(data, 'x', sizeof data);
  ASSERT_EQ(RegQueryValueExA(app, "LastUser", nullptr, &type, data, &size), 0);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, expected.size());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), expected);
  EXPECT_EQ(data[size], 'x');

  size = 64;
  ASSERT_EQ(RegQueryValueExA(app, "Blob", nullptr, &type, data, &size), 0);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(data[3], 255);

  // A boolean reports neither type nor size and copies nothing.
  type = 99;
  size = 64;
  data[0] = 42;
  EXPECT_EQ(RegQueryValueExA(app, "Muted", nullptr, &type, data, &size), 0);
  EXPECT_EQ(type, 99u);
  EXPECT_EQ(size, 64u);
  EXPECT_EQ(data[0], 42);

  // The wide form finds the same value.
  size = 64;
  EXPECT_EQ(RegQueryValueExW(app, L"FullScreen", nullptr, &type, data, &size), 0);
  EXPECT_EQ(type, REG_DWORD);
}

TEST(RegistryFunctions, QuerySizesAndBuffers) {
  HKEY key = CreateKey("QueryCase");
  DWORD type = 99, size = 0;
  // A size-only query of an absent value succeeds once the key exists; with a buffer it fails.
  EXPECT_EQ(RegQueryValueExA(key, "absent", nullptr, &type, nullptr, &size), 0);
  // Status 0 is no proof that the value exists. For an absent one the size-only query reports type
  // 0, which is REG_NONE, and a size of 4.
  EXPECT_EQ(type, 0u);
  EXPECT_EQ(size, 4u);
  BYTE data[8];
  size = sizeof data;
  EXPECT_EQ(RegQueryValueExA(key, "absent", nullptr, &type, data, &size), ERROR_CANTOPEN);

  // The size of 4 counts the terminator, but the store keeps three letters, which is the size that
  // the query below returns.
  ASSERT_EQ(RegSetValueExA(key, "abc", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 4), 0);
  char text[4] = {'x', 'x', 'x', 'x'};
  // Room for exactly the three letters is enough, as no terminator is written; the fourth 'x'
  // survives. With room for two, the call fails instead of cutting the text.
  size = 3;
  EXPECT_EQ(RegQueryValueExA(key, "abc", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), 0);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(std::string(text, 4), "abcx");
  size = 2;
  EXPECT_EQ(RegQueryValueExA(key, "abc", nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
            ERROR_CANTOPEN);
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size), ERROR_CANTOPEN);
  // A handle made from a bare number, not handed out by an open or create, is answered with a
  // status.
  EXPECT_EQ(RegQueryValueExA(reinterpret_cast<HKEY>(0x80000004u), "x", nullptr, &type, nullptr, &size),
            ERROR_CANTOPEN);
}

TEST(RegistryFunctions, QueryValueReadsTheDefaultValueOfASubKey) {
  // Creating the deeper path also makes DefaultCase on the way, so the second CreateKey below
  // opens the parent that already holds Sub.
  HKEY sub = CreateKey("DefaultCase\\Sub");
  // The empty name addresses the key's default value, the one RegQueryValueA reads through the
  // parent.
  ASSERT_EQ(RegSetValueExA(sub, "", 0, REG_SZ, reinterpret_cast<const BYTE*>("dflt"), 5), 0);
  HKEY parent = CreateKey("DefaultCase");
  // Zero-filled, so the four letters are followed by a terminator for the string comparison even
  // if the call writes none.
  char text[8] = {};
  LONG size = sizeof text;
  EXPECT_EQ(RegQueryValueA(parent, "Sub", text, &size), 0);
  EXPECT_EQ(size, 4);
  EXPECT_STREQ(text, "dflt");
  // This size is a signed LONG. Taken as unsigned, -1 would look like an enormous buffer.
  size = -1;
  EXPECT_EQ(RegQueryValueA(parent, "Sub", text, &size), ERROR_CANTOPEN) << "a negative size holds nothing";
  size = sizeof text;
  EXPECT_EQ(RegQueryValueA(parent, "Missing", text, &size), ERROR_CANTOPEN);
}

TEST(RegistryFunctions, SetHonoursTypeAndSize) {
  HKEY key = CreateKey("SetCase");
  const int32_t seven = 7;
  const double half = 0.5;
  // Status and stored type are listed apart because success doesn't mean the value was kept:
  // REG_MULTI_SZ and REG_QWORD return 0 and store nothing. REG_EXPAND_SZ is kept as REG_SZ, and a
  // number given fewer bytes than its type needs is refused.
  struct Case {
    const char* name;
    DWORD type;
    const void* data;
    DWORD size;
    LSTATUS status;
    DWORD storedType;  // REG_NONE: nothing stored
  } cases[] = {
      {"dword", REG_DWORD, &seven, 4, 0, REG_DWORD},
      {"short dword", REG_DWORD, &seven, 2, ERROR_CANTOPEN, REG_NONE},
      {"double", REG_DOUBLE, &half, 8, 0, REG_DOUBLE},
      {"short double", REG_DOUBLE, &half, 4, ERROR_CANTOPEN, REG_NONE},
      {"multi", REG_MULTI_SZ, "a\0b\0", 5, 0, REG_NONE},
      {"qword", REG_QWORD, &half, 8, 0, REG_NONE},
      {"binary", REG_BINARY, "\x01\x02\x03", 3, 0, REG_BINARY},
      {"expand", REG_EXPAND_SZ, "%PATH%", 7, 0, REG_SZ},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegSetValueExA(key, c.name, 0, c.type, static_cast<const BYTE*>(c.data), c.size), c.status)
        << c.name;
    DWORD type = 99, size = 0;
    // The status is of no use here, since a size-only query succeeds for absent values too. The
    // type tells them apart: it becomes REG_NONE when nothing was stored, and a leftover 99 would
    // fail the comparison.
    RegQueryValueExA(key, c.name, nullptr, &type, nullptr, &size);
    EXPECT_EQ(type, c.storedType) << c.name;
  }
  // Text ends at the size given when no terminator comes first.
  ASSERT_EQ(RegSetValueExA(key, "cut", 0, REG_SZ, reinterpret_cast<const BYTE*>("abcdef"), 3), 0);
  DWORD type, size = 0;
  RegQueryValueExA(key, "cut", nullptr, &type, nullptr, &size);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(RegSetValueExA(key, nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seven), 4),
            ERROR_CANTOPEN);

  // The wide name reaches the same value; the data stays narrow.
  ASSERT_EQ(RegSetValueExW(key, L"wide\u00E9", 0, REG_SZ, reinterpret_cast<const BYTE*>("v"), 2), 0);
  char text[4] = {};
  size = sizeof text;
  EXPECT_EQ(RegQueryValueExA(key, "wide\xC3\xA9", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), 0);
  EXPECT_STREQ(text, "v");

  // Layer helper: creates the path and stores a text with its full length.
  ASSERT_EQ(Halvorn::SetRegistryValue(HKEY_CURRENT_USER, "SetCase\\Deep", "name", REG_SZ, "longer text"), 0);
  // GetRegistryKeyp gives the key in another form, and the cast makes it usable as a handle for
  // the query below.
  HKEY deep = reinterpret_cast<HKEY>(Halvorn::GetRegistryKeyp(HKEY_CURRENT_USER, "SetCase\\Deep"));
  ASSERT_NE(deep, nullptr);
  size = 0;
  EXPECT_EQ(RegQueryValueExA(deep, "name", nullptr, &type, nullptr, &size), 0);
  // The eleven characters of the text, counted without a terminator.
  EXPECT_EQ(size, 11u);
  // Deleting from an existing key succeeds, while a path that leads to no key is an error.
  EXPECT_EQ(Halvorn::DeleteRegistryValue(HKEY_CURRENT_USER, "SetCase\\Deep", "name"), 0);
  EXPECT_EQ(Halvorn::DeleteRegistryValue(HKEY_CURRENT_USER, "SetCase\\Missing", "name"), ERROR_CANTOPEN);
}

TEST(RegistryFunctions, CreateOpenAndPathRules) {
  HKEY first = nullptr, again = nullptr, otherCase = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "PathCase\\One\\Two", 0, nullptr, 0, 0, nullptr, &first,
                            &disposition),
            0);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "PathCase\\One\\Two", 0, nullptr, 0, 0, nullptr, &again,
                            &disposition),
            0);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  // Handles can be compared directly: opening the same path again gives the same handle, not a new
  // one for the same key.
  EXPECT_EQ(again, first);
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "PATHCASE\\one\\TWO", &otherCase), 0);
  EXPECT_EQ(otherCase, first);

  // Empty parts are skipped, so doubled, leading and trailing backslashes don't matter, and
  // neither does letter case. A forward slash is no separator. After a missing part the search
  // must end: the path that goes on with HKEY_CURRENT_USER must not start over from the top and
  // find that key.
  struct Case {
    const char* path;
    bool found;
  } cases[] = {
      {"PathCase\\One\\Two", true},
      {"PathCase\\\\One\\Two", true},
      {"PathCase\\One\\Two\\", true},
      {"\\PathCase\\One\\Two", true},
      {"pathcase\\ONE\\two", true},
      {"PathCase\\Missing\\Two", false},
      {"PathCase\\Missing\\HKEY_CURRENT_USER", false},
      {"PathCase/One", false},
  };
  for (const Case& c : cases) {
    // Starts as a non-null marker, which shows that a failed open sets the key to null and doesn't
    // just leave it alone.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, c.path, 0, KEY_READ, &key), c.found ? 0 : ERROR_CANTOPEN)
        << c.path;
    EXPECT_EQ(key, c.found ? first : nullptr) << c.path;
  }
  HKEY same = nullptr;
  // An empty path stands for the key itself.
  EXPECT_EQ(RegOpenKeyA(first, "", &same), 0);
  EXPECT_EQ(same, first);
  // Closing doesn't end the life of the key: the same handle goes on being used below to set and
  // count values.
  EXPECT_EQ(RegCloseKey(first), 0);

  // Value names keep their case: two values.
  const int32_t one = 1, two = 2;
  RegSetValueExA(first, "Name", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
  RegSetValueExA(first, "name", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&two), 4);
  DWORD values = 0;
  // A caller may pass null for whatever it doesn't want; here the number of values is the one
  // result asked for.
  ASSERT_EQ(RegQueryInfoKeyA(first, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                             nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(values, 2u);
}

TEST(RegistryFunctionsDeathTest, OpenWithoutAPathStops) {
  // Left unset because the call never returns. A null path stops the process with this message,
  // unlike the null value names elsewhere, which give ERROR_CANTOPEN.
  HKEY key;
  EXPECT_DEATH(RegOpenKeyExA(HKEY_CURRENT_USER, nullptr, 0, KEY_READ, &key), "inSubKeyName != NULL");
}

TEST(RegistryFunctions, EnumerationEndsAndBoundsItsBuffers) {
  HKEY key = CreateKey("EnumCase");
  // The second create overwrites the handle of the first, which is fine because the children are
  // reached by index from their parent.
  HKEY child = nullptr;
  RegCreateKeyA(key, "Child", &child);
  RegCreateKeyA(key, "Second", &child);
  const int32_t one = 1;
  RegSetValueExA(key, "alpha", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
  RegSetValueExA(key, "beta", 0, REG_SZ, reinterpret_cast<const BYTE*>("b"), 2);

  // Child and Second, like alpha and beta, stand in both creation and alphabetical order, so these
  // checks don't settle which of the two the enumeration follows.
  char name[64];
  EXPECT_EQ(RegEnumKeyA(key, 0, name, sizeof name), 0);
  EXPECT_STREQ(name, "Child");
  EXPECT_EQ(RegEnumKeyA(key, 1, name, sizeof name), 0);
  EXPECT_STREQ(name, "Second");
  EXPECT_EQ(RegEnumKeyA(key, 2, name, sizeof name), ERROR_CANTOPEN);
  EXPECT_EQ(RegEnumKeyA(key, 0, name, 5), ERROR_CANTOPEN) << "no room for the terminator";
  DWORD length = sizeof name;
  char className[8] = "x";
  DWORD classLength = 8;
  FILETIME time{1, 1};
  // Keys carry no class or write time here: the class text becomes empty, its length 0 and the
  // time zero, so the values set beforehand must be gone.
  EXPECT_EQ(RegEnumKeyExA(key, 1, name, &length, nullptr, className, &classLength, &time), 0);
  EXPECT_EQ(length, 6u);
  EXPECT_EQ(className[0], '\0');
  EXPECT_EQ(classLength, 0u);
  EXPECT_EQ(time.dwLowDateTime, 0u);

  DWORD type = 0, size = 0;
  // Set again because the last call left the length of "Second", 6, in it. The length goes in as
  // room including the terminator and comes out as letters without it.
  length = sizeof name;
  EXPECT_EQ(RegEnumValueA(key, 0, name, &length, nullptr, &type, nullptr, &size), 0);
  EXPECT_STREQ(name, "alpha");
  EXPECT_EQ(length, 5u);
  EXPECT_EQ(type, REG_DWORD);
  BYTE data[8];
  length = sizeof name;
  size = sizeof data;
  EXPECT_EQ(RegEnumValueA(key, 1, name, &length, nullptr, &type, data, &size), 0);
  EXPECT_STREQ(name, "beta");
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 1u);
  EXPECT_EQ(data[0], 'b');
  length = sizeof name;
  // The end of the values has its own status, while RegEnumKeyA past the last key gives
  // ERROR_CANTOPEN. A loop over keys can't wait for ERROR_NO_MORE_ITEMS.
  EXPECT_EQ(RegEnumValueA(key, 2, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  // "beta" needs five places with its terminator, so four are one too few.
  length = 4;
  std::memset(name, 'z', sizeof name);
  EXPECT_EQ(RegEnumValueA(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_CANTOPEN);
  EXPECT_EQ(name[0], 'z') << "a name that does not fit is not cut";
  EXPECT_EQ(RegEnumValueA(key, 0, nullptr, &length, nullptr, nullptr, nullptr, nullptr), ERROR_CANTOPEN);

  // A name that is not valid UTF-8 (a file can hold one) still reaches its own value.
  HKEY odd = CreateKey("EnumCase\\Odd");
  // A handle is a pointer to the node, so the value can be set directly, with a name that doesn't
  // pass through the registry functions first.
  reinterpret_cast<Halvorn::CRegistryNode*>(odd)->SetValue("\xFF\xFEname",
                                                           Halvorn::PropertyListValue::Integer(3));
  length = sizeof name;
  size = sizeof data;
  EXPECT_EQ(RegEnumValueA(odd, 0, name, &length, nullptr, &type, data, &size), 0);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(data[0], 3);
}

TEST(RegistryFunctions, DescribesAKeyWithinTheClassBuffer) {
  // A key's class is reported as its own name, the last part of the path.
  HKEY key = CreateKey("InfoCase\\LongKeyName");
  RegSetValueExA(key, "text", 0, REG_SZ, reinterpret_cast<const BYTE*>("hello"), 6);
  const double d = 1.0;
  RegSetValueExA(key, "real", 0, REG_DOUBLE, reinterpret_cast<const BYTE*>(&d), 8);
  // Five places hold four letters and the terminator, so LongKeyName comes back as "Long" with a
  // length of 4. Unlike the enumerated names, a class name that doesn't fit is cut and the call
  // still succeeds.
  char className[5];
  std::memset(className, 'z', sizeof className);
  DWORD classLength = sizeof className;
  // Results expected to be zero start at 9 and the others at 0, so a result the call never writes
  // fails its check.
  DWORD subKeys = 9, maxSubKey = 0, maxClass = 0, values = 0, maxName = 0, maxValue = 0, security = 9;
  FILETIME time{1, 1};
  ASSERT_EQ(RegQueryInfoKeyA(key, className, &classLength, nullptr, &subKeys, &maxSubKey, &maxClass, &values,
                             &maxName, &maxValue, &security, &time),
            0);
  EXPECT_STREQ(className, "Long");
  EXPECT_EQ(classLength, 4u);
  EXPECT_EQ(subKeys, 0u);
  // The longest names are fixed bounds and not measurements: 2048 is reported even though this key
  // has no subkeys.
  EXPECT_EQ(maxSubKey, 2048u);
  EXPECT_EQ(maxClass, 2048u);
  EXPECT_EQ(values, 2u);
  EXPECT_EQ(maxName, 2048u);
  // This one is measured: the double takes eight bytes and "hello" five.
  EXPECT_EQ(maxValue, 8u);
  EXPECT_EQ(security, 0u);
  EXPECT_EQ(time.dwHighDateTime, 0u);
  // Without a length the class buffer is left alone.
  std::memset(className, 'z', sizeof className);
  EXPECT_EQ(RegQueryInfoKeyA(key, className, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(className[0], 'z');
}

TEST(RegistryFunctions, DeletesValuesAndKeys) {
  HKEY empty = CreateKey("DeleteCase\\Empty");
  EXPECT_EQ(RegDeleteValueA(empty, "anything"), ERROR_CANTOPEN) << "a key that never had a value";
  HKEY full = CreateKey("DeleteCase\\Full");
  const int32_t one = 1;
  RegSetValueExA(full, "v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
  // Once a key has held a value, deleting an absent name succeeds. The value must therefore be set
  // first, or this would fail like the key above that never had one.
  EXPECT_EQ(RegDeleteValueA(full, "absent"), 0);
  EXPECT_EQ(RegDeleteValueA(full, "v"), 0);
  EXPECT_EQ(RegDeleteValueA(full, nullptr), ERROR_CANTOPEN);

  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "DeleteCase\\Full"), 0);
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "DeleteCase\\Full", 0, KEY_READ, &gone), ERROR_CANTOPEN);
  // A second delete of the same key is an error, unlike the delete of an absent value.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "DeleteCase\\Full"), ERROR_CANTOPEN);
  EXPECT_EQ(RegDeleteKeyA(nullptr, "DeleteCase"), ERROR_CANTOPEN);
  EXPECT_EQ(RegDeleteKeyA(empty, ""), 0) << "an empty path removes the key itself";
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "DeleteCase\\Empty", 0, KEY_READ, &gone), ERROR_CANTOPEN);
}

TEST(RegistryFunctions, FlushWritesTheTreeThatAFreshStoreReadsBack) {
  HKEY key = CreateKey("FlushCase");
  const int32_t seven = 7;
  // Exact in binary, so it can be compared for equality after the trip through text.
  const double real = -2.75;
  RegSetValueExA(key, "dword", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seven), 4);
  RegSetValueExA(key, "real", 0, REG_DOUBLE, reinterpret_cast<const BYTE*>(&real), 8);
  // Five bytes of UTF-8, two for each accented letter and one for the t, plus the terminator.
  RegSetValueExA(key, "text", 0, REG_SZ, reinterpret_cast<const BYTE*>("\xC3\xA9t\xC3\xA9"), 6);
  // Binary data goes by the size alone, so the leading zero byte doesn't end it.
  RegSetValueExA(key, "data", 0, REG_BINARY, reinterpret_cast<const BYTE*>("\0\1\2"), 3);
  ASSERT_EQ(RegFlushKey(key), 0);

  // A second store on the same path sees what is in the file, not what the live tree holds in
  // memory.
  Halvorn::CRegistry reread(Halvorn::CRegistry::Instance().GetPath());
  EXPECT_FALSE(reread.HasBadFile());
  const Halvorn::CRegistryNode* node =
      reread.GetTopNode()->GetSubKeyNamed("HKEY_CURRENT_USER")->GetSubKeyNamed("FlushCase");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetValueNamed("dword")->integer, 7);
  EXPECT_EQ(node->GetValueNamed("real")->real, -2.75);
  EXPECT_EQ(node->GetValueNamed("text")->text, "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(node->GetValueNamed("data")->data, (std::vector<uint8_t>{0, 1, 2}));
  // The fixture's own values survive the round trip, the boolean included.
  const Halvorn::CRegistryNode* app = Halvorn::FindSubKey(HKEY_CURRENT_USER, "SOFTWARE\\Tavrin\\Pellacord");
  ASSERT_NE(app, nullptr);
  EXPECT_TRUE(app->GetValueNamed("Muted")->boolean);
}

TEST(RegistryFunctions, FlushReportsAFileThatCannotBeWritten) {
  const std::string path = Halvorn::CRegistry::Instance().GetPath();
  // The file is there to be removed because the store's folder received a copy of the fixture at
  // start-up. A folder under the same name then makes the write fail.
  ASSERT_TRUE(std::filesystem::remove(path));
  ASSERT_TRUE(std::filesystem::create_directory(path)) << "a folder where the file should be";
  EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_CANTOPEN);
  // This removes a folder only while it is empty. The save that follows must succeed again, which
  // shows that the failure wasn't lasting and puts the file back for later tests.
  std::filesystem::remove(path);
  EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), 0);
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(RegistryFunctions, SetRegistryPathNeedsAnExistingFolderAndComesBeforeFirstUse) {
  // Kept so that the last line can put it back; otherwise a store created later in this process
  // would use the path from this test.
  const std::string before = Halvorn::CRegistry::GetPendingPath();
  SetRegistryPath("C:\\pellacord\\no\\such\\folder\\RegistryData.xml");
  EXPECT_EQ(Halvorn::CRegistry::GetPendingPath(), before);
  const std::string folder = TestSupport::MakeProcessTempFolder("registry-set-path");
  // Whether the store exists depends on which tests ran before. If it does, the new path must be
  // ignored; if not, it is taken.
  const bool made = Halvorn::CRegistry::InstanceExists();
  SetRegistryPath((folder + "/Other.xml").c_str());
  EXPECT_EQ(Halvorn::CRegistry::GetPendingPath(), made ? before : folder + "/Other.xml");
  Halvorn::CRegistry::SetPendingPath(before);
}

TEST(RegistryFunctionsDeathTest, ChangesAreWrittenWhenTheProcessExits) {
  // Fetched outside the block below, which runs in a child process and can't hand a path back.
  const std::string path = Halvorn::CRegistry::Instance().GetPath();
  EXPECT_EXIT(
      {
        HKEY key = nullptr;
        RegCreateKeyA(HKEY_CURRENT_USER, "ExitCase", &key);
        RegSetValueExA(key, "saved", 0, REG_SZ, reinterpret_cast<const BYTE*>("at exit"), 8);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // The key was created in the child's memory alone, so the file is the one place where this
  // process can find it.
  Halvorn::CRegistry reread(path);
  const Halvorn::CRegistryNode* node =
      reread.GetTopNode()->GetSubKeyNamed("HKEY_CURRENT_USER")->GetSubKeyNamed("ExitCase");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetValueNamed("saved")->text, "at exit");
}

// Names and text handed out in buffers of exactly the size under test. The registry reports through its
// status and never touches the last error.
TEST(RegistryFunctions, HandsOutNamesWithinTheSizeGiven) {
  using BufferCases::kLeftAlone;
  // Key, child and value names all have five letters, so six places are the smallest buffer that
  // holds any of them.
  HKEY key = CreateKey("BufferCase\\Named");
  CreateKey("BufferCase\\Named\\Child");
  RegSetValueExA(key, "value", 0, REG_SZ, reinterpret_cast<const BYTE*>("text"), 5);
  // RegEnumKeyA reports no length, so its rows in the table compare the status itself.
  auto enumKey = [key](char* b, size_t n) -> int64_t {
    return RegEnumKeyA(key, 0, b, static_cast<DWORD>(n));
  };
  // Returning the length after a success lets one number in the table check both the outcome and
  // the count of letters.
  auto enumKeyLength = [key](char* b, size_t n) -> int64_t {
    DWORD length = static_cast<DWORD>(n);
    const LSTATUS status = RegEnumKeyExA(key, 0, b, &length, nullptr, nullptr, nullptr, nullptr);
    return status == 0 ? length : -status;
  };
  auto enumValue = [key](char* b, size_t n) -> int64_t {
    DWORD length = static_cast<DWORD>(n);
    const LSTATUS status = RegEnumValueA(key, 0, b, &length, nullptr, nullptr, nullptr, nullptr);
    return status == 0 ? length : -status;
  };
  auto className = [key](char* b, size_t n) -> int64_t {
    DWORD length = static_cast<DWORD>(n);
    const LSTATUS status = RegQueryInfoKeyA(key, b, &length, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
    return status == 0 ? length : -status;
  };
  // Text values come back without a terminator: the data is the text's bytes, the size its length.
  auto data = [key](char* b, size_t n) -> int64_t {
    DWORD size = static_cast<DWORD>(n);
    const LSTATUS status =
        RegQueryValueExA(key, "value", nullptr, nullptr, reinterpret_cast<LPBYTE>(b), &size);
    // Adds the terminator that the query leaves out, and only where there is a place for it, so
    // that the buffer can be compared as a string.
    if (status == 0 && size < n) b[size] = '\0';
    return status == 0 ? size : -status;
  };
  // Sizes sit on either side of each limit. "Child" fails at 5 and fits at 6. The class name is
  // cut instead: 3 places give "Na", 1 gives an empty string, and 0 succeeds without writing. The
  // text value needs 4 bytes, so 3 fail.
  BufferCases::Run<char>({
      {"RegEnumKeyA", 0, enumKey, ERROR_CANTOPEN, std::nullopt, kLeftAlone},
      {"RegEnumKeyA", 5, enumKey, ERROR_CANTOPEN, std::nullopt, kLeftAlone},
      {"RegEnumKeyA", 6, enumKey, 0, "Child", kLeftAlone},
      {"RegEnumKeyExA", 5, enumKeyLength, -ERROR_CANTOPEN, std::nullopt, kLeftAlone},
      {"RegEnumKeyExA", 6, enumKeyLength, 5, "Child", kLeftAlone},
      {"RegEnumValueA", 5, enumValue, -ERROR_CANTOPEN, std::nullopt, kLeftAlone},
      {"RegEnumValueA", 6, enumValue, 5, "value", kLeftAlone},
      {"RegQueryInfoKeyA", 0, className, 0, std::nullopt, kLeftAlone},
      {"RegQueryInfoKeyA", 1, className, 0, "", kLeftAlone},
      {"RegQueryInfoKeyA", 3, className, 2, "Na", kLeftAlone},
      {"RegQueryInfoKeyA", 6, className, 5, "Named", kLeftAlone},
      {"RegQueryValueExA", 3, data, -ERROR_CANTOPEN, std::nullopt, kLeftAlone},
      {"RegQueryValueExA", 5, data, 4, "text", kLeftAlone},
  });
}
