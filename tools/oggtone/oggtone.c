/* pellacord-oggtone OUT.ogg [frequency Hz] [milliseconds]
 * Writes a mono 44100 Hz Ogg Vorbis file holding a sine tone (default 440 Hz, 200 ms). */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <vorbis/vorbisenc.h>

/* A page's header and body are separate buffers that belong to the stream and last only until its
   next call, so both go out at once. A short write of either gives 0, which the callers fold into
   ok. */
static int WritePage(FILE* out, const ogg_page* page) {
  return fwrite(page->header, 1, (size_t)page->header_len, out) == (size_t)page->header_len &&
         fwrite(page->body, 1, (size_t)page->body_len, out) == (size_t)page->body_len;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s OUT.ogg [frequency] [milliseconds]\n", argv[0]);
    return 2;
  }
  const double frequency = argc > 2 ? atof(argv[2]) : 440.0;
  /* The multiplication comes first so that the integer division drops less than one frame: 200 ms
     gives 200 * 44100 / 1000 = 8820 frames. */
  const long frames = (argc > 3 ? atol(argv[3]) : 200) * 44100 / 1000;
  FILE* out = fopen(argv[1], "wb");
  if (!out) {
    perror(argv[1]);
    return 1;
  }
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, 44100, 0.4f) != 0) return 1;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  /* A Vorbis stream must open with these three packets in this order: identification, comment,
     then codebooks. */
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  /* Flushing, unlike pageout, emits pages that are not full yet, so the headers end on their own
     page and the audio starts on a fresh one. */
  int ok = 1;
  while (ogg_stream_flush(&stream, &page) != 0) ok &= WritePage(out, &page);

  long done = 0;
  int finished = 0;
  /* The loop runs until the page marked end of stream is written, not until the samples run out,
     because the encoder still holds back audio after the last chunk. */
  while (!finished) {
    /* The default 8820 frames go in as eight chunks of 1024 and one of 628; the next pass finds 0
       left and signals the end. */
    long chunk = frames - done < 1024 ? frames - done : 1024;
    if (chunk > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, (int)chunk);
      for (long i = 0; i < chunk; ++i)
        buffer[0][i] = (float)(0.5 * sin(2.0 * 3.14159265358979 * frequency * (double)(done + i) / 44100.0));
      vorbis_analysis_wrote(&dsp, (int)chunk);
      done += chunk;
    } else {
      /* A count of zero tells the encoder that the input is over; it then releases its last blocks
         and marks the final packet, which ends the outer loop. */
      vorbis_analysis_wrote(&dsp, 0);
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, NULL);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          ok &= WritePage(out, &page);
          if (ogg_page_eos(&page)) finished = 1;
        }
      }
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  /* Buffered bytes may reach the disk only here, so a failing close counts as a failed write. */
  if (fclose(out) != 0) ok = 0;
  return ok ? 0 : 1;
}
