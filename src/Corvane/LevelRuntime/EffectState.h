// How a particle effect's running state stands inside a saved game: a 32-bit length and that many bytes.
// The player writes no state yet, so an effect is written with length 0; a read skips the counted bytes.
#pragma once

namespace Fayn {

class DataSync;
class PIEffect;

void SerializePIEffect(PIEffect* theEffect, DataSync& theSync);
// The effect must exist already. A length that is negative or beyond the bytes left throws
// DataReaderException.
void DeserializePIEffect(PIEffect* theEffect, DataSync& theSync);

}  // namespace Fayn
