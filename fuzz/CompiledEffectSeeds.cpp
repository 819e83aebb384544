// Writes the seeds of CompiledEffectFuzz into the folder given as the last argument: the hole effect, an
// effect with every kind of annotation, state command and shader constant, and a cycle of fall-backs.
#include "CompiledEffectWriter.h"
#include "FuzzFiles.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool Save(const std::string& thePath, const std::vector<uint8_t>& theBytes) {
  return FuzzSaveFile(thePath, theBytes.data(), theBytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  // Without an argument, argv[argc - 1] would be the program's own name, so the run ends here with
  // status 2.
  if (argc < 2) return 2;
  const std::string aFolder = argv[argc - 1];
  namespace W = EffectWriter;

  const std::string kShader = "vec4 PixelMain() { return texture(s0, t0.xy); }\n";
  // The range runs from begin to end of the string, so the shader's bytes carry no closing zero.
  const W::Effect aHole = W::HoleEffect(std::vector<uint8_t>(kShader.begin(), kShader.end()));

  W::Pass aPass;
  aPass.mAnnotations = {W::Annotation{0, "", {}},
                        W::Annotation::Int("rfx_min_texture_stages", 2),
                        W::Annotation::Bool("rfx_requires_cubemaps", false),
                        W::Annotation{3, "f", {0, 0, 0x80, 0x3F}},
                        W::Annotation{4, "v", std::vector<uint8_t>(16, 0)},
                        W::Annotation::String("s", "text")};
  aPass.mCommands = {{1, 0, 22, 1}, {2, 3, 5, 2}, {3, 7, 1, 4}, {3, 200, 24, 2}};
  aPass.mVertexShader.mCode = {1, 2, 3, 4};
  // The entries differ on purpose: one has neither name nor semantic, one a name alone, and one
  // holds a negative number.
  aPass.mVertexShader.mConstants = {{1, "m", "WORLDVIEWPROJ", 0, 4},          {1, "l", "LIGHTDIFFUSE", 4, 12},
                                    {1, "t", "INVTEXTURETRANSFORM3", 250, 8}, {0, "", "", 0, 0},
                                    {1, "n", "MATERIALPOWER", -5, 1},         {2, "s", "", 0, 1}};
  // Copied only once code and constants are filled in; an earlier copy would leave the pixel
  // shader without them.
  aPass.mPixelShader = aPass.mVertexShader;
  W::Effect aEverything;
  // Default falls back to Other and Other to Default, so following the names never reaches an end.
  // Default holds the same pass twice, Other once.
  aEverything.mTechniques = {
      W::Technique{"Default", {W::Annotation::String("rfx_fallback_technique", "Other")}, {aPass, aPass}},
      W::Technique{"Other", {W::Annotation::String("rfx_fallback_technique", "Default")}, {aPass}}};

  // A failed first write skips the second; status 0 means both seeds were written.
  return Save(aFolder + "/hole.rfx", W::Write(aHole)) &&
                 Save(aFolder + "/everything.rfx", W::Write(aEverything))
             ? 0
             : 1;
}
