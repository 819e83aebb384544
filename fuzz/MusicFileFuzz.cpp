// Feeds arbitrary bytes to the audio library as a module image and, written to a file, as a stream; what
// loads is played for a moment, moved through its orders and freed. Each must load or refuse without
// touching memory outside what it allocated.
#include "Bass/Bass.h"
#include "Veltrix/Mixer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string gStreamPath;
Veltrix::AudioMixer* gMixer = nullptr;

void TearDown() {
  BASS_Free();
  std::remove(gStreamPath.c_str());
}

void SetUp() {
  char aTemplate[] = "/tmp/pellacord-musicfuzz-XXXXXX";
  const int aFile = mkstemp(aTemplate);
  if (aFile < 0) std::abort();
  close(aFile);
  gStreamPath = aTemplate;
  gMixer = new Veltrix::AudioMixer();  // rendered here by hand: no device is opened
  Veltrix::UseMixer(gMixer);
  BASS_Init(-1, 44100, 0, nullptr, nullptr);
  std::atexit(&TearDown);
}

void Exercise(DWORD theHandle) {
  std::vector<float> aOut(2 * 512);
  BASS_ChannelPlay(theHandle, TRUE);
  gMixer->Render(aOut.data(), 512);
  const QWORD aOrders = BASS_ChannelGetLength(theHandle, BASS_POS_MUSIC_ORDER);
  if (aOrders != static_cast<QWORD>(-1) && aOrders > 0) {
    BASS_ChannelSetPosition(theHandle, aOrders - 1, BASS_POS_MUSIC_ORDER);
    BASS_ChannelSetAttribute(theHandle, BASS_ATTRIB_MUSIC_BPM, 200.0f);
    BASS_ChannelSetAttribute(theHandle, BASS_ATTRIB_MUSIC_VOL_CHAN, 0.5f);
  } else {
    BASS_ChannelSetPosition(theHandle, BASS_ChannelGetLength(theHandle, BASS_POS_BYTE) / 2, BASS_POS_BYTE);
  }
  gMixer->Render(aOut.data(), 512);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (!gMixer) SetUp();
  if (theSize > (1u << 20)) return 0;
  const HMUSIC aMusic = BASS_MusicLoad(TRUE, theData, 0, static_cast<DWORD>(theSize), BASS_SAMPLE_LOOP, 0);
  if (aMusic) {
    Exercise(aMusic);
    BASS_MusicFree(aMusic);
  }
  if (std::FILE* aFile = std::fopen(gStreamPath.c_str(), "wb")) {
    const bool aWritten = std::fwrite(theData, 1, theSize, aFile) == theSize;
    if (std::fclose(aFile) == 0 && aWritten) {
      const HSTREAM aStream = BASS_StreamCreateFile(FALSE, gStreamPath.c_str(), 0, 0, BASS_SAMPLE_LOOP);
      if (aStream) {
        Exercise(aStream);
        BASS_StreamFree(aStream);
      }
    }
  }
  return 0;
}
