#include "Corvane/LevelRuntime/EffectState.h"

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Fayn {

void SerializePIEffect(PIEffect*, DataSync& theSync) {
  DataWriter* aWriter = theSync.GetWriter();
  if (aWriter == nullptr) return;
  // The player keeps no state yet: an empty record.
  aWriter->WriteLong(0);
}

void DeserializePIEffect(PIEffect*, DataSync& theSync) {
  DataReader* aReader = theSync.GetReader();
  if (aReader == nullptr) return;
  const int32_t aLength = static_cast<int32_t>(aReader->ReadLong());
  if (aLength < 0) throw DataReaderException("Bad particle effect state length");
  uint32_t aLeft = static_cast<uint32_t>(aLength);
  if (aReader->mMemoryHandle != nullptr) {
    if (!aReader->CanReadBytes(aLeft)) throw DataReaderException("Particle effect state beyond the data");
    aReader->ReadBytesFromMem(aLeft);
    return;
  }
  // From a file: skip in small pieces, so a huge length fails on the missing bytes, not on allocation.
  std::vector<uint8_t> aChunk(std::min<uint32_t>(aLeft, 65536));
  while (aLeft > 0) {
    const uint32_t aPiece = std::min<uint32_t>(aLeft, static_cast<uint32_t>(aChunk.size()));
    aReader->ReadBytes(aChunk.data(), aPiece);
    aLeft -= aPiece;
  }
}

}  // namespace Fayn
