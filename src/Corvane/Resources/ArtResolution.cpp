#include "Corvane/Resources/ArtResolution.h"

#include <atomic>

namespace Fayn {

namespace {
// Read by the loading thread at every image load while the main thread may change it.
std::atomic<bool> gHighResArt{false};
}  // namespace

bool GameUsesHighResArt() { return gHighResArt.load(); }
void SetGameUsesHighResArt(bool useHighRes) { gHighResArt.store(useHighRes); }

}  // namespace Fayn
