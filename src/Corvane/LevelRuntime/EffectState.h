// How a particle effect's or a particle system's running state stands inside a saved game: a 32-bit
// length and that many bytes, the effect's full saved state or the system's save form with its images
// written as resource ids.
#pragma once

namespace PIL {
class System;
}

namespace Fayn {

class DataSync;
class Image;
class PIEffect;

// The image callbacks handed to the particle library: an image's resource id and back.
int PILGetIdByImage(Image* theImage);
Image* PILGetImageById(int theId);

void SerializePIEffect(PIEffect* theEffect, DataSync& theSync);
// The effect must exist already; it loads the saved state (and the file that state names). A length that
// is negative or beyond the bytes left, or a damaged state, throws DataReaderException; an empty record or
// a state of another version of the effect's file leaves the effect rewound.
void DeserializePIEffect(PIEffect* theEffect, DataSync& theSync);
void SerializeParticleSystem(PIL::System* theSystem, DataSync& theSync);
// A new system the caller owns, drawing at the current art's scale whatever scale it was saved with.
// Throws DataReaderException on a bad length or bytes that are not a whole system.
PIL::System* DeserializeParticleSystem(DataSync& theSync);

}  // namespace Fayn
