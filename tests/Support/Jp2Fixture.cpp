/*
 * Splits interleaved samples into one plane per component and encodes the planes through OpenJPEG,
 * as a JP2 file or a bare codestream. The last plane may have a reduced resolution. Once the image
 * exists, success and failure leave by the same path, which releases stream, codec and image.
 */
#include "Support/Jp2Fixture.h"

#include <openjpeg.h>

#include <vector>

namespace TestSupport {

bool WriteJp2(const std::string& thePath, const Jp2Picture& thePicture) {
  std::vector<opj_image_cmptparm_t> aParameters(size_t(thePicture.mComponents));
  for (int c = 0; c < thePicture.mComponents; ++c) {
    // In a picture of one component the last is also the first, so the grey plane itself is
    // subsampled.
    const int aStep = c == thePicture.mComponents - 1 ? thePicture.mLastSubsampling : 1;
    opj_image_cmptparm_t& aParameter = aParameters[size_t(c)];
    aParameter = opj_image_cmptparm_t();
    aParameter.dx = OPJ_UINT32(aStep);
    aParameter.dy = OPJ_UINT32(aStep);
    // Rounded up so that an odd edge keeps its sample: width 5 at step 2 gives 3 columns, taken
    // from 0, 2 and 4.
    aParameter.w = OPJ_UINT32((thePicture.mWidth + aStep - 1) / aStep);
    aParameter.h = OPJ_UINT32((thePicture.mHeight + aStep - 1) / aStep);
    aParameter.prec = OPJ_UINT32(thePicture.mPrecision);
    aParameter.sgnd = 0;
  }
  const OPJ_COLOR_SPACE aSpace = thePicture.mComponents >= 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY;
  opj_image_t* anImage = opj_image_create(OPJ_UINT32(thePicture.mComponents), aParameters.data(), aSpace);
  if (anImage == nullptr) return false;
  anImage->x0 = 0;
  anImage->y0 = 0;
  anImage->x1 = OPJ_UINT32(thePicture.mWidth);
  anImage->y1 = OPJ_UINT32(thePicture.mHeight);
  for (int c = 0; c < thePicture.mComponents; ++c) {
    opj_image_comp_t& aComp = anImage->comps[c];
    const int aStep = int(aComp.dx);
    if (c == thePicture.mComponents - 1 && (thePicture.mComponents == 2 || thePicture.mComponents == 4))
      aComp.alpha = 1;
    // Subsampling takes every aStep-th sample without averaging.
    for (OPJ_UINT32 y = 0; y < aComp.h; ++y)
      for (OPJ_UINT32 x = 0; x < aComp.w; ++x)
        aComp.data[y * aComp.w + x] =
            thePicture.mSamples[(size_t(y) * aStep * size_t(thePicture.mWidth) + size_t(x) * aStep) *
                                    size_t(thePicture.mComponents) +
                                size_t(c)];
  }
  opj_cparameters_t aCoding;
  opj_set_default_encoder_parameters(&aCoding);
  aCoding.tcp_numlayers = 1;
  aCoding.tcp_rates[0] = 0;  // lossless
  aCoding.cp_disto_alloc = 1;
  aCoding.numresolution = 2;
  opj_codec_t* aCodec = opj_create_compress(thePicture.mCodestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
  opj_stream_t* aStream = opj_stream_create_default_file_stream(thePath.c_str(), OPJ_FALSE);
  // The chain stops at the first failure, so a null codec or stream never reaches the encoder
  // calls.
  const bool isWritten = aCodec != nullptr && aStream != nullptr &&
                         opj_setup_encoder(aCodec, &aCoding, anImage) &&
                         opj_start_compress(aCodec, anImage, aStream) && opj_encode(aCodec, aStream) &&
                         opj_end_compress(aCodec, aStream);
  // Destroying the stream also closes the file, so the caller can read it on return.
  if (aStream != nullptr) opj_stream_destroy(aStream);
  if (aCodec != nullptr) opj_destroy_codec(aCodec);
  opj_image_destroy(anImage);
  return isWritten;
}

}  // namespace TestSupport
