// The Ogg Vorbis decoder over a file of the file layer, through adapters with the decoder's own
// callback signatures.
#include "PakLib/PakInterface.h"

#include <climits>
#include <tremor/ivorbisfile.h>

namespace {

size_t PakRead(void* outBuffer, size_t inSize, size_t inCount, void* inSource) {
  auto* file = static_cast<PFILE*>(inSource);
  if (file == nullptr || file->mFP == nullptr || inSize == 0) return 0;
  return std::fread(outBuffer, inSize, inCount, file->mFP);
}

int PakSeek(void* inSource, ogg_int64_t inOffset, int inOrigin) {
  return p_fseek64_wrap(static_cast<PFILE*>(inSource), static_cast<int64_t>(inOffset), inOrigin);
}

int PakClose(void* inSource) { return p_fclose(static_cast<PFILE*>(inSource)); }

long PakTell(void* inSource) { return p_ftell(static_cast<PFILE*>(inSource)); }

}  // namespace

int ov_pak_open(PFILE* inFile, OggVorbis_File* outVorbis, char* inInitial, long inInitialBytes) {
  ov_callbacks callbacks;
  callbacks.read_func = PakRead;
  callbacks.seek_func = PakSeek;
  callbacks.close_func = PakClose;
  callbacks.tell_func = PakTell;
  int status = ov_open_callbacks(inFile, outVorbis, inInitial, inInitialBytes, callbacks);
  // The decoder takes the file only when it opens; otherwise it is still ours to close.
  if (status != 0) p_fclose(inFile);
  return status;
}
