// pellacord-itmodule FILE [ORDERS CHANNELS TEMPO]: writes a test module of songs, one per order (by default
// in the soundtrack's shape: 145 orders over 35 channels, at 120 beats a minute).
#include <cstdio>
#include <cstdlib>

#include "ItModuleWriter.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 5) {
    std::fprintf(stderr, "usage: %s FILE [ORDERS CHANNELS TEMPO]\n", argv[0]);
    return 2;
  }
  int aOrders = 145;
  int aChannels = 35;
  int aTempo = 120;
  if (argc == 5) {
    aOrders = std::atoi(argv[2]);
    aChannels = std::atoi(argv[3]);
    aTempo = std::atoi(argv[4]);
  }
  if (aOrders < 1 || aOrders > ItModule::kMaxOrders || aChannels < 1 || aChannels > ItModule::kMaxChannels ||
      aTempo < 32 || aTempo > 255) {
    std::fprintf(stderr, "%s: orders 1-256, channels 1-64, tempo 32-255\n", argv[0]);
    return 2;
  }
  const std::string aImage =
      ItModule::Write(ItModule::MakeSongModule(aOrders, aChannels, static_cast<uint8_t>(aTempo)));
  std::FILE* aFile = std::fopen(argv[1], "wb");
  if (!aFile) {
    std::perror(argv[1]);
    return 1;
  }
  const bool aWritten = std::fwrite(aImage.data(), 1, aImage.size(), aFile) == aImage.size();
  if (std::fclose(aFile) != 0 || !aWritten || aImage.empty()) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
