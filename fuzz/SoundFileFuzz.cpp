// Feeds arbitrary bytes to the WAV reader (with the cache files' "dep " and "xor " chunks), to the AU reader
// and to the Ogg Vorbis reader, as a sound file in the resource folder. Each must load or refuse without
// touching memory outside what it allocated, and never hold more than one sound's cap of samples.
#include "FaynAppFramework/Sound/DSoundManager.h"
#include "Veltrix/Mixer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string gFolder;
Veltrix::AudioMixer* gMixer = nullptr;
Fayn::DSoundManager* gManager = nullptr;

void RemoveFolder() {
  delete gManager;
  gManager = nullptr;
  std::error_code aError;
  std::filesystem::remove_all(gFolder, aError);
}

void SetUp() {
  char aTemplate[] = "/tmp/pellacord-soundfuzz-XXXXXX";
  if (!mkdtemp(aTemplate)) std::abort();
  gFolder = aTemplate;
  setenv("PELLACORD_DATA", gFolder.c_str(), 1);
  setenv("XDG_DATA_HOME", (gFolder + "/home").c_str(), 1);
  gMixer = new Veltrix::AudioMixer();  // rendered by nobody: no device is opened
  Veltrix::UseMixer(gMixer);
  gManager = new Fayn::DSoundManager(reinterpret_cast<HWND>(static_cast<uintptr_t>(1)), false);
  std::atexit(&RemoveFolder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (!gManager) SetUp();
  FILE* aFile = std::fopen((gFolder + "/input").c_str(), "wb");
  if (!aFile) return 0;
  const bool aWritten = std::fwrite(theData, 1, theSize, aFile) == theSize;
  if (std::fclose(aFile) != 0 || !aWritten) return 0;
  gManager->LoadWAVSound(0, "input");
  gManager->LoadAUSound(1, "input");
  gManager->LoadOGGSound(2, "input");
  gManager->ReleaseSounds();
  return 0;
}
