// pellacord-effectwriter SHADER.psh HEADER OUT.cpp: writes the hole effect's words as a C++ source whose
// pixel-shader code block holds the shader text. The output is replaced only when its content changes.
#include "CompiledEffectWriter.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: pellacord-effectwriter SHADER.psh HEADER OUT.cpp\n");
    return 2;
  }
  std::ifstream aShaderFile(argv[1], std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<uint8_t> aShader((std::istreambuf_iterator<char>(aShaderFile)),
                                     std::istreambuf_iterator<char>());
  if (!aShaderFile.good() && !aShaderFile.eof()) {
    std::fprintf(stderr, "pellacord-effectwriter: cannot read %s\n", argv[1]);
    return 1;
  }
  // The code size is written as a signed 16-bit number, hence 32767; a size of 0 would mean a pass
  // without a shader.
  if (aShader.empty() || aShader.size() > 32767) {
    std::fprintf(stderr, "pellacord-effectwriter: %s is empty or too large for a code block\n", argv[1]);
    return 1;
  }
  const std::string aSource = EffectWriter::WordsSource(
      EffectWriter::Write(EffectWriter::HoleEffect(aShader)), "EFFECT_HOLE_DATA", argv[2]);

  std::ifstream aOld(argv[3], std::ios::binary);
  std::stringstream aOldText;
  aOldText << aOld.rdbuf();
  // An unchanged output keeps its timestamp, so a build does not compile it again. A file that
  // does not exist yet is not open and gets written.
  if (aOld.is_open() && aOldText.str() == aSource) return 0;
  aOld.close();

  const std::string aTemporary = std::string(argv[3]) + ".tmp";
  std::ofstream aOut(aTemporary, std::ios::binary | std::ios::trunc);
  aOut << aSource;
  // Closing flushes the text, so a failed write shows in the stream's state before the rename puts
  // the new file in place.
  aOut.close();
  if (!aOut || std::rename(aTemporary.c_str(), argv[3]) != 0) {
    std::fprintf(stderr, "pellacord-effectwriter: cannot write %s\n", argv[3]);
    std::remove(aTemporary.c_str());
    return 1;
  }
  return 0;
}
