// Feeds arbitrary files to the character source, once with the encoding taken from the byte-order mark
// and once with each forced encoding, pushing characters back now and then as the readers do. The first
// byte picks where the push-backs happen.
#include "FaynAppFramework/Parsers/EncodingParser.h"
#include "FuzzFiles.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string gFileName;

void ReadAll(Fayn::EncodingParser& theParser, uint8_t theRhythm) {
  if (!theParser.OpenFile(gFileName)) abort();
  wchar_t aChar = 0;
  // Every input byte yields at most one character; the push-backs add at most one each.
  for (size_t aCount = 0; aCount < (1u << 20); aCount++) {
    const Fayn::EncodingParser::GetCharResult aResult = theParser.GetChar(&aChar);
    if (aResult == Fayn::EncodingParser::CharEndOfInput) return;
    if (aResult == Fayn::EncodingParser::CharOk && theRhythm != 0 && aCount % theRhythm == 0) {
      theParser.PutChar(aChar);
      (void)theParser.GetChar(&aChar);
    }
    (void)theParser.EndOfFile();
  }
  abort();  // the source never ended
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFileName = FuzzMakeUserFolder("encfuzz") + "/input.txt";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (theSize == 0) return 0;
  FuzzWriteFile(gFileName, theData + 1, theSize - 1);

  const uint8_t aRhythm = theData[0];
  {
    Fayn::EncodingParser aParser;
    ReadAll(aParser, aRhythm);
    // The same source again: nothing of the first pass may carry over.
    ReadAll(aParser, aRhythm);
  }
  const Fayn::EncodingParser::EncodingType kForced[] = {
      Fayn::EncodingParser::ASCII, Fayn::EncodingParser::UTF_8, Fayn::EncodingParser::UTF_16,
      Fayn::EncodingParser::UTF_16_LE, Fayn::EncodingParser::UTF_16_BE};
  for (Fayn::EncodingParser::EncodingType anEncoding : kForced) {
    Fayn::EncodingParser aParser;
    aParser.SetEncodingType(anEncoding);
    ReadAll(aParser, aRhythm);
  }
  return 0;
}
