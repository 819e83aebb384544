// Writes seeds for the particle library's project file reader into the folder given as the only argument,
// with the tests' encoder: a plain emitter with particle types, a super emitter with free emitters and
// their types (tagged and untagged), and a file of every particle-type entry.
#include "FuzzFiles.h"
#include "Support/PINFileWriter.h"

#include <cstdio>
#include <string>

namespace {

using Support::PINFileWriter;

bool Write(const std::string& thePath, const PINFileWriter& theFile) {
  return FuzzSaveFile(thePath, theFile.mBytes.GetDataPtr(), size_t(theFile.mBytes.GetDataLen()));
}

// A particle type of every entry that carries a payload.
void EveryTypeEntry(PINFileWriter& theFile) {
  theFile.ParticleTypeRecord("every").Long(76).Text("2").Text("-3");
  theFile.Long(77).Text("0").Long(255).Long(128).Long(0).Long(77).Text("1").Long(0).Long(64).Long(255);
  theFile.Long(78).Text("0").Long(0).Long(78).Text("0.5").Long(255).Long(78).Text("1").Long(0);
  theFile.Long(80).Text("images/spark");
  for (int aFlag :
       {1000, 1001, 1002, 1003, 1004, 1007, 1008, 1011, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022})
    theFile.Long(aFlag).Bool(aFlag % 2 == 0);
  for (int aLong : {1005, 1006, 1009, 1010, 1013, 1023, 1024, 1025}) theFile.Long(aLong).Long(aLong % 7 + 1);
  theFile.Long(1012).Text("0.5").Long(79);
  for (int anEntry = 2000; anEntry <= 2029; ++anEntry)
    theFile.Keyed(anEntry, anEntry % 3 == 0 ? "10" : "0", std::to_string(anEntry % 50 + 1));
  theFile.Keyed(2022, "0.5", "150").End();
}

}  // namespace

// Writes the seeds into theFolder ("FOLDER/"); false when one was not written.
static bool WriteSeeds(const std::string& theFolder) {
  bool ok = true;

  PINFileWriter aPlain;
  aPlain.EmitterRecord("sparks", false, 2, 255, 128, 0);
  for (int anEntry = 1; anEntry <= 18; ++anEntry) aPlain.Keyed(anEntry, "0", std::to_string(anEntry * 10));
  aPlain.Keyed(11, "50", "0").Long(PINFileWriter::kFiller).End();
  aPlain.ParticleTypeRecord("dot").Keyed(2001, "0", "200").Keyed(2000, "0", "5").End();
  aPlain.ParticleTypeRecord("dash", false).Keyed(2001, "0", "50").End();
  ok &= Write(theFolder + "plain", aPlain);

  PINFileWriter aSuper;
  aSuper.EmitterRecord("burst", true, 3).Keyed(17, "0", "40").Keyed(18, "0", "20").End();
  for (int aFree = 0; aFree < 2; ++aFree) {
    aSuper.FreeEmitterRecord("child");
    for (int anEntry = 3000; anEntry <= 3040; ++anEntry)
      aSuper.Keyed(anEntry, anEntry >= 3017 && anEntry <= 3025 ? "0.5" : "0",
                   std::to_string(anEntry % 90 + 10));
    aSuper.End();
    aSuper.ParticleTypeRecord("ember").Keyed(2001, "0", "100").Keyed(2000, "0", "3").End();
  }
  ok &= Write(theFolder + "super", aSuper);

  PINFileWriter anEvery;
  anEvery.EmitterRecord("every", false, 1).End();
  EveryTypeEntry(anEvery);
  ok &= Write(theFolder + "every-entry", anEvery);
  return ok;
}

int main(int argc, char** argv) { return FuzzSeedMain(argc, argv, WriteSeeds); }
