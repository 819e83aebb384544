// A headless application over a fresh per-user folder for the player files' tests, and a builder of
// little-endian byte fixtures written by hand from the file layouts.
#pragma once

#include "Corvane/App/PlayerFiles.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "Support/FileContents.h"
#include "Support/ShellTestApp.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

class PlayerFilesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    mAppRef = &MakeApp();
    mFolder = Fayn::GetMacPreferenceFolder();
    std::filesystem::remove_all(mFolder);
    Fayn::ForgetSetAsideFiles();
  }

  std::string Users(const std::string& theName = "") { return mFolder + "users/" + theName; }

  // Every file below a folder by its path relative to it, with its bytes.
  static std::map<std::string, std::string> Snapshot(const std::string& theFolder) {
    std::map<std::string, std::string> aFiles;
    std::error_code anError;
    for (auto anIt = std::filesystem::recursive_directory_iterator(theFolder, anError);
         anIt != std::filesystem::recursive_directory_iterator(); ++anIt)
      if (anIt->is_regular_file())
        aFiles[std::filesystem::relative(anIt->path(), theFolder).string()] =
            TestSupport::ReadFile(anIt->path());
    return aFiles;
  }

  // Snapshot with the time taken out of the names of files set aside: "damaged/user3-<time>.dat" becomes
  // "damaged/user3.dat".
  static std::map<std::string, std::string> UntimedSnapshot(const std::string& theFolder) {
    std::map<std::string, std::string> aFiles;
    static const std::regex kTime("-[0-9]{8}-[0-9]{6}(-[0-9]+)?(\\.[a-z]+)?$");
    for (const auto& [aName, aBytes] : Snapshot(theFolder)) {
      const bool isAside = aName.rfind("damaged/", 0) == 0 || aName.find("/damaged/") != std::string::npos;
      aFiles[isAside ? std::regex_replace(aName, kTime, "$2") : aName] = aBytes;
    }
    return aFiles;
  }

  ShellTestApp* mAppRef = nullptr;
  std::string mFolder;
};

// Little-endian fields appended one by one, as the file layouts list them.
struct Bytes {
  std::string mData;

  Bytes& I32(int64_t theValue) {
    for (int i = 0; i < 4; ++i)
      mData += static_cast<char>((static_cast<uint64_t>(theValue) >> (8 * i)) & 0xFF);
    return *this;
  }
  Bytes& U16(unsigned theValue) {
    mData += static_cast<char>(theValue & 0xFF);
    mData += static_cast<char>((theValue >> 8) & 0xFF);
    return *this;
  }
  Bytes& U8(unsigned theValue) {
    mData += static_cast<char>(theValue);
    return *this;
  }
  // A 16-bit byte count and the bytes.
  Bytes& Str(const std::string& theBytes) {
    U16(static_cast<unsigned>(theBytes.size()));
    mData += theBytes;
    return *this;
  }
  Bytes& Zeros(size_t theCount) {
    mData.append(theCount, '\0');
    return *this;
  }
  // Overwrites 4 bytes at an offset.
  Bytes& PutI32(size_t theOffset, int64_t theValue) {
    Bytes aValue;
    aValue.I32(theValue);
    mData.replace(theOffset, 4, aValue.mData);
    return *this;
  }
};
