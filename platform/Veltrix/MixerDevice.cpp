// The shared mixer on one SDL audio device: 44100 Hz stereo float, opened by the first user and closed by
// the last, never from a static initialiser.
#include "Veltrix/Mixer.h"

#include <SDL.h>

namespace Veltrix {

namespace {

std::mutex gDeviceLock;
AudioMixer* gDeviceMixer = nullptr;
AudioMixer* gOverride = nullptr;
SDL_AudioDeviceID gDevice = 0;
int gUsers = 0;

void FillDevice(void* theMixer, Uint8* theStream, int theLength) {
  static_cast<AudioMixer*>(theMixer)->Render(reinterpret_cast<float*>(theStream),
                                             theLength / static_cast<int>(sizeof(float) * kMixerChannels));
}

}  // namespace

AudioMixer* AcquireMixer() {
  std::lock_guard<std::mutex> aLock(gDeviceLock);
  if (gOverride) return gOverride;
  if (gUsers == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    AudioMixer* aMixer = new AudioMixer();
    SDL_AudioSpec aWanted{};
    aWanted.freq = kMixerRate;
    aWanted.format = AUDIO_F32SYS;
    aWanted.channels = kMixerChannels;
    aWanted.samples = 1024;
    aWanted.callback = &FillDevice;
    aWanted.userdata = aMixer;
    SDL_AudioSpec aHave{};
    const SDL_AudioDeviceID aDevice = SDL_OpenAudioDevice(nullptr, 0, &aWanted, &aHave, 0);
    if (aDevice == 0) {
      delete aMixer;
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    gDeviceMixer = aMixer;
    gDevice = aDevice;
    SDL_PauseAudioDevice(gDevice, 0);
  }
  ++gUsers;
  return gDeviceMixer;
}

void ReleaseMixer(AudioMixer* theMixer) {
  std::lock_guard<std::mutex> aLock(gDeviceLock);
  if (!theMixer || theMixer != gDeviceMixer || gUsers == 0) return;
  if (--gUsers > 0) return;
  SDL_CloseAudioDevice(gDevice);  // waits for the callback to return
  gDevice = 0;
  delete gDeviceMixer;
  gDeviceMixer = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void UseMixer(AudioMixer* theMixer) {
  std::lock_guard<std::mutex> aLock(gDeviceLock);
  gOverride = theMixer;
}

}  // namespace Veltrix
