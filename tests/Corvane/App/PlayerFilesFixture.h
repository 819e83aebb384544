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
#include <string>
#include <string_view>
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
    for (const auto& [aName, aBytes] : Snapshot(theFolder)) {
      const bool isAside = aName.rfind("damaged/", 0) == 0 || aName.find("/damaged/") != std::string::npos;
      aFiles[isAside ? Untimed(aName) : aName] = aBytes;
    }
    return aFiles;
  }

  // theName without the time a file set aside carries before its extension: "-YYYYMMDD-HHMMSS", then
  // perhaps "-N", then perhaps a lower-case extension, at the end. Other names are returned as they are.
  static std::string Untimed(const std::string& theName) {
    const auto isDigits = [](std::string_view theText) {
      return !theText.empty() && theText.find_first_not_of("0123456789") == std::string_view::npos;
    };
    std::string_view aStem = theName;
    std::string_view anExtension;
    const size_t aDot = aStem.rfind('.');
    if (aDot != std::string_view::npos && aDot + 1 < aStem.size() &&
        aStem.find_first_not_of("abcdefghijklmnopqrstuvwxyz", aDot + 1) == std::string_view::npos) {
      anExtension = aStem.substr(aDot);
      aStem = aStem.substr(0, aDot);
    }
    // The time is "-" 8 digits "-" 6 digits: 16 characters at the end of what is left.
    const auto endsInTime = [&isDigits](std::string_view theText) {
      if (theText.size() < 16) return false;
      const std::string_view aTime = theText.substr(theText.size() - 16);
      return aTime[0] == '-' && aTime[9] == '-' && isDigits(aTime.substr(1, 8)) && isDigits(aTime.substr(10));
    };
    const size_t aDash = aStem.rfind('-');
    if (aDash != std::string_view::npos && isDigits(aStem.substr(aDash + 1)) &&
        endsInTime(aStem.substr(0, aDash)))
      return std::string(aStem.substr(0, aDash - 16)) + std::string(anExtension);
    if (endsInTime(aStem)) return std::string(aStem.substr(0, aStem.size() - 16)) + std::string(anExtension);
    return theName;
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
