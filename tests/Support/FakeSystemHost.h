// A system-information host whose answers the test sets, and a fixture that installs it and leaves the
// cached facts and arguments as it found them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "System/SysInfo.h"
#include "System/SysInfoHost.h"

namespace Halvorn {

// Answers system queries from public fields, so a test sets a field and then runs the code that
// asks. An empty optional is passed on as no answer, while pickerStart and volumeAsked keep what
// the caller handed in. FakeSystemHostTest installs one such host per test and clears the cached
// facts on both sides of it, so answers do not carry over between tests.
class FakeSystemHost : public ISystemInfoHost {
 public:
  long processors = 2;
  std::string architecture = "Intel x86_64";
  std::optional<std::string> user = std::string("Ann Example");
  std::optional<std::string> machine = std::string("ann-laptop");
  int version[3] = {10, 5, 8};
  std::vector<std::string> languages = {"en"};
  std::optional<RECT> display = RECT{0, 0, 1440, 900};
  std::optional<double> acceleration;
  std::optional<std::vector<SysMouseElement>> mouse;
  std::optional<int32_t> middleButton;
  std::string preferences = "/nonexistent";
  std::optional<uint16_t> pickedRed;
  uint16_t pickerStart[3] = {};

  long ProcessorCount() override { return processors; }
  long PageSize() override { return 4096; }
  std::string ArchitectureDescription() override { return architecture; }
  std::optional<std::string> UserName() override { return user; }
  std::optional<std::string> MachineName() override { return machine; }
  bool SystemVersion(int& outMajor, int& outMinor, int& outPatch) override {
    outMajor = version[0];
    outMinor = version[1];
    outPatch = version[2];
    return true;
  }
  std::vector<std::string> PreferredLanguages() override { return languages; }
  bool MainDisplayBounds(RECT& outBounds) override {
    // With display empty, outBounds stays as the caller had it and the result is false.
    if (display) outBounds = *display;
    return display.has_value();
  }
  std::optional<double> MouseAcceleration() override { return acceleration; }
  std::optional<std::vector<SysMouseElement>> MouseElements() override { return mouse; }
  std::optional<int32_t> MiddleButtonSetting() override { return middleButton; }
  std::string PreferencesFolder() override { return preferences; }
  std::string ApplicationName() override { return "Pellacord"; }
  std::optional<std::string> RootDirectory() override { return std::string("/"); }
  std::optional<SysVolumeSpace> volume;
  std::string volumeAsked;
  std::optional<SysVolumeSpace> VolumeSpace(const std::string& inHostPath) override {
    volumeAsked = inHostPath;
    return volume;
  }
  void ShowAlert(const std::string&) override {}
  bool PickColor(const uint16_t inInitial[3], uint16_t outChosen[3]) override {
    // Copied before the early return, so the starting colour is recorded even when nothing is
    // picked. The size is taken from pickerStart because inInitial is a pointer here, and its
    // sizeof would be a pointer's.
    std::memcpy(pickerStart, inInitial, sizeof pickerStart);
    // An unset pickedRed returns false with outChosen untouched; 0x1234 would give 0x1234, 0,
    // 0xFFFF.
    if (!pickedRed) return false;
    outChosen[0] = *pickedRed;
    outChosen[1] = 0;
    outChosen[2] = 0xFFFF;
    return true;
  }
};

}  // namespace Halvorn

class FakeSystemHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Halvorn::SetSystemInfoHost(&mHost);
    Halvorn::CSystem::ResetCachedFacts();
  }
  void TearDown() override {
    // The host is uninstalled before the facts are cleared, so they cannot be filled again from
    // mHost, which is destroyed with the fixture.
    Halvorn::SetSystemInfoHost(nullptr);
    Halvorn::CSystem::RemoveAllArguments();
    Halvorn::CSystem::ResetCachedFacts();
  }
  Halvorn::FakeSystemHost mHost;
};
