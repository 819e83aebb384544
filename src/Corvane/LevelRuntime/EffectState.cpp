#include "Corvane/LevelRuntime/EffectState.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "PIL/System.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Fayn {

namespace {

void WriteRecord(DataSync& theSync, const Buffer& theBuffer) {
  DataWriter* aWriter = theSync.GetWriter();
  if (aWriter == nullptr) return;
  const int aLength = theBuffer.GetDataLen();
  aWriter->WriteLong(static_cast<uint32_t>(aLength));
  if (aLength > 0) aWriter->WriteBytes(theBuffer.GetDataPtr(), static_cast<uint32_t>(aLength));
}

// The record's bytes, in a buffer ready to read. From a file the bytes are read in pieces as they
// arrive, so a huge length fails on the missing bytes, not on the allocation.
Buffer ReadRecord(DataReader& theReader) {
  const int32_t aLength = static_cast<int32_t>(theReader.ReadLong());
  if (aLength < 0) throw DataReaderException("Bad saved particle state length");
  uint32_t aLeft = static_cast<uint32_t>(aLength);
  Buffer aBuffer;
  if (theReader.mMemoryHandle != nullptr) {
    if (!theReader.CanReadBytes(aLeft)) throw DataReaderException("Saved particle state beyond the data");
    aBuffer.SetData(static_cast<const uint8_t*>(theReader.ReadBytesFromMem(aLeft)), aLength);
    return aBuffer;
  }
  std::vector<uint8_t> aBytes;
  while (aLeft > 0) {
    const uint32_t aPiece = std::min<uint32_t>(aLeft, 65536);
    const size_t anAt = aBytes.size();
    aBytes.resize(anAt + aPiece);
    theReader.ReadBytes(aBytes.data() + anAt, aPiece);
    aLeft -= aPiece;
  }
  aBuffer.SetData(aBytes.data(), aLength);
  return aBuffer;
}

}  // namespace

int PILGetIdByImage(Image* theImage) { return GetIdByImage(theImage); }

Image* PILGetImageById(int theId) { return GetImageById(theId); }

void SerializePIEffect(PIEffect* theEffect, DataSync& theSync) {
  Buffer aBuffer;
  if (theEffect != nullptr) theEffect->SaveState(aBuffer, false);
  WriteRecord(theSync, aBuffer);
}

void DeserializePIEffect(PIEffect* theEffect, DataSync& theSync) {
  DataReader* aReader = theSync.GetReader();
  if (aReader == nullptr) return;
  const Buffer aBuffer = ReadRecord(*aReader);
  if (theEffect == nullptr) return;
  // Saves of earlier builds hold no state: the effect starts over.
  if (aBuffer.GetDataLen() == 0) {
    theEffect->ResetAnim();
    return;
  }
  // A state made for another version of the effect's file is left out and the effect starts over; a
  // damaged one means the save is corrupt.
  bool isDamaged = false;
  if (!theEffect->LoadState(aBuffer, false, &isDamaged) && isDamaged)
    throw DataReaderException("Bad saved particle state");
}

void SerializeParticleSystem(PIL::System* theSystem, DataSync& theSync) {
  Buffer aBuffer;
  if (theSystem != nullptr) theSystem->Serialize(aBuffer, PILGetIdByImage);
  WriteRecord(theSync, aBuffer);
}

PIL::System* DeserializeParticleSystem(DataSync& theSync) {
  DataReader* aReader = theSync.GetReader();
  if (aReader == nullptr) return nullptr;
  const Buffer aBuffer = ReadRecord(*aReader);
  aBuffer.SeekFront();
  PIL::System* aSystem = PIL::System::Deserialize(aBuffer, PILGetImageById);
  if (aSystem == nullptr) throw DataReaderException("Bad saved particle system");
  // Saved on either art size, the system draws at the current one.
  aSystem->mDrawScale = gApp != nullptr ? gApp->ScaleNum(1.0f, 0.0f) : 1.0f;
  return aSystem;
}

}  // namespace Fayn
