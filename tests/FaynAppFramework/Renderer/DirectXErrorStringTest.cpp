/*
 * Checks how Direct3D result codes become text: first the lookup from code to name alone, then the
 * check that puts the caller's context before the name, keeps the text in sErrorString and stores
 * it in the registry. The fixture points the global app at a test key and reads the stored value
 * back through the registry functions. Both mRegKey and sErrorString can outlive a test, so they
 * are reset around each one.
 */
#include "FaynAppFramework/Renderer/DirectXErrorString.h"

#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Registry/RegistryFunctions.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

TEST(DirectXErrorString, NamesAndHexadecimal) {
  struct Row {
    uint32_t code;
    const char* text;
  };
  // A code without a name is expected as lower-case hexadecimal, with no prefix and no padding.
  const Row kRows[] = {
      {0x88760868, "D3DERR_DEVICELOST"},
      {0x8876086C, "D3DERR_INVALIDCALL"},
      {0x88760827, "D3DERR_DRIVERINTERNALERROR"},
      {0x88780096, "DSERR_BUFFERLOST"},
      {0x80000002, "E_OUTOFMEMORY"},
      {0x80000008, "DSERR_GENERIC"},
      {0x800401F0, "DDERR_NOTINITIALIZED"},
      // Shared by two families: the drawing family's name.
      {0x8876017C, "DDERR_OUTOFVIDEOMEMORY"},
      {0x8876021C, "DDERR_WASSTILLDRAWING"},
      {0x887602BB, "DDERR_DEVICEDOESNTOWNSURFACE"},
      // The Windows values of the generic codes are not in the table.
      {0x80004005, "80004005"},
      {0, "0"},
      {0x887A0001, "887a0001"},
      {0x1234, "1234"},
  };
  for (const Row& r : kRows) {
    // Handed over as a sign-extended HRESULT and as the bare 32-bit value: the same name either way.
    EXPECT_EQ(Fayn::GetDirectXErrorString(static_cast<int32_t>(r.code)), r.text) << std::hex << r.code;
    // Where long has 64 bits this keeps 0x88760868 as 2289436776, while the int32_t cast gives
    // -2005530520, so the lookup has to go by the low 32 bits.
    EXPECT_EQ(Fayn::GetDirectXErrorString(static_cast<long>(r.code)), r.text) << std::hex << r.code;
  }
}

class CheckDXErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mEnv.Set("XDG_DATA_HOME", mFolder.Path().string());
    // An app that already exists is reused, which is why its key is saved. A new one is built only
    // after XDG_DATA_HOME points into the temporary folder, and the next line relies on its
    // constructor to set gFaynAppBase.
    if (Fayn::gFaynAppBase == nullptr) mApp = std::make_unique<Fayn::FaynAppBase>();
    mPreviousKey = Fayn::gFaynAppBase->mRegKey;
    Fayn::gFaynAppBase->mRegKey = "Tavrin\\PellacordTest";
    Fayn::D3DInterface::sErrorString.clear();
  }
  void TearDown() override {
    Fayn::gFaynAppBase->mRegKey = mPreviousKey;
    Fayn::D3DInterface::sErrorString.clear();
  }
  // Returns one marker when the key cannot be opened and another when the value cannot be read, so
  // a failed comparison tells which.
  std::string StoredValue() {
    HKEY aKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Tavrin\\PellacordTest\\Test3D", 0, KEY_READ, &aKey) !=
        ERROR_SUCCESS)
      return "<no key>";
    char aText[256] = {};
    DWORD aSize = sizeof(aText);
    DWORD aType = 0;
    const LSTATUS aStatus =
        RegQueryValueExA(aKey, "RuntimeError", nullptr, &aType, reinterpret_cast<BYTE*>(aText), &aSize);
    RegCloseKey(aKey);
    return aStatus == ERROR_SUCCESS ? std::string(aText) : "<no value>";
  }

  TestSupport::ScopedTempFolder mFolder;
  TestSupport::ScopedEnv mEnv;
  std::unique_ptr<Fayn::FaynAppBase> mApp;
  std::string mPreviousKey;
};

TEST_F(CheckDXErrorTest, FailuresAreNamedKeptAndStored) {
  EXPECT_FALSE(Fayn::D3DInterface::CheckDXError(0, "x"));
  // 1 has its top bit clear, so it counts as success although it is not 0.
  EXPECT_FALSE(Fayn::D3DInterface::CheckDXError(1, "x"));
  EXPECT_EQ(Fayn::D3DInterface::sErrorString, "");

  EXPECT_TRUE(Fayn::D3DInterface::CheckDXError(static_cast<int32_t>(0x88760868u), "x"));
  EXPECT_EQ(Fayn::D3DInterface::sErrorString, "x: D3DERR_DEVICELOST");
  EXPECT_EQ(StoredValue(), "x: D3DERR_DEVICELOST");

  // The 32-bit value decides, also when it arrives without its sign widened.
  EXPECT_TRUE(Fayn::D3DInterface::CheckDXError(0x80004005l, ""));
  EXPECT_EQ(Fayn::D3DInterface::sErrorString, ": 80004005");
  EXPECT_EQ(StoredValue(), ": 80004005");

  // Without a key the text is kept but nothing is stored.
  Fayn::gFaynAppBase->mRegKey.clear();
  EXPECT_TRUE(Fayn::D3DInterface::CheckDXError(static_cast<int32_t>(0x8876086Cu), "Clear"));
  EXPECT_EQ(Fayn::D3DInterface::sErrorString, "Clear: D3DERR_INVALIDCALL");
  // StoredValue opens the fixed test path, not mRegKey, so it still finds the text of the failure
  // before.
  EXPECT_EQ(StoredValue(), ": 80004005");
}

}  // namespace
