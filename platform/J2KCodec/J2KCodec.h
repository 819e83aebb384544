// The JPEG 2000 codec the image library decodes through: a small C-style interface over OpenJPEG. The
// caller streams the file through its own read and seek callbacks; this layer includes nothing of the
// framework.
#pragma once

#include <cstdint>

extern "C" {

// Read up to theSize bytes into theBuffer; the count read (0 at the end).
typedef int (*J2K_ReadFunc)(void* theBuffer, int theSize, void* theUserData);
// Move to theOffset bytes from the start; 0 on success.
typedef int (*J2K_SeekFunc)(void* theUserData, long theOffset);
typedef void (*J2K_CloseFunc)(void* theUserData);

struct J2K_Callbacks {
  J2K_SeekFunc seek;
  J2K_ReadFunc read;
  J2K_CloseFunc close;
};

typedef struct J2K_Image* J2K_Handle;

enum {
  J2K_OK = 0,
  J2K_ERR_OPEN = 1,
  J2K_ERR_FORMAT = 2,
  J2K_ERR_HEADER = 3,
  J2K_ERR_UNSUPPORTED = 4,
  J2K_ERR_DECODE = 5,
  J2K_ERR_ARGUMENT = 6,
  J2K_ERR_MEMORY = 7
};

// Above 0x11FFFF: the image library refuses older codecs.
uint32_t J2K_getVersion();
// Reads the whole stream and its header; null on failure (J2K_getLastError tells why).
J2K_Handle J2K_OpenCustom(const J2K_Callbacks* theCallbacks, void* theUserData);
J2K_Handle J2K_OpenFile(const char* theFileName);
// Calls the close callback of a custom stream.
void J2K_Close(J2K_Handle theImage);
// Width, height and component count of the full picture; 0 on success.
int J2K_GetInfo(J2K_Handle theImage, int* theWidth, int* theHeight, int* theComponents);
// The size at a resolution level (0 is the full picture); 0 on success.
int J2K_GetResolutionDimensions(J2K_Handle theImage, int theLevel, int* theWidth, int* theHeight);
// Decodes into theBuffer (theSize bytes, rows thePitch bytes apart). Options: "bpp=4" writes the bytes
// blue, green, red, alpha per pixel (the only form offered), "rl=N" the resolution level (only 0). Grey,
// grey with alpha, RGB and RGBA pictures; other precisions are scaled to 8 bits; subsampled components are
// refused. 0 on success.
int J2K_Decode(J2K_Handle theImage, unsigned char* theBuffer, int theSize, const char* theOptions,
               int thePitch);
// The last error of this thread.
int J2K_getLastError();
const char* J2K_getErrorStr(int theError);
}
