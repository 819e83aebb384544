// The game's developer tools that work on data alone: the resource property list and its record names,
// and the named tools the command line runs.
#pragma once

#include <string>

namespace Fayn {

class GameApp;
class Level;
class MemoryImage;
class ResourceManager;

// A resource's name in the property list, made from its file path: upper-cased, the first folder dropped,
// "folder/../" steps collapsed, separators, spaces and dashes turned into "_".
std::string ResourcePropsName(const std::string& thePath);
// The property list of the manager's groups (in byte order of their names) and records (in manifest order).
std::string ResourcePropsText(ResourceManager* theManager);
// "-devtool=NAME": the tool run once loading is done, instead of the menu; empty for none.
extern std::string gDevTool;
// Files the developer tools could not write since the program started.
extern int gDevToolFailures;

// theApp's level thumbnail at thePath (without extension): loaded when it exists, else drawn from the
// level's background and tunnels (plain teal without a background) and saved as thePath.jpg. The caller
// owns it.
MemoryImage* GenerateLevelThumbnail(GameApp* theApp, const std::string& thePath, Level* theLevel);
// Nothing to convert among the other images.
void ConvertMiscImages();
// Runs the tool "convertlevels", "convertresources" or "thumbnails"; the process's exit status: 0 when
// everything was written, 1 on any failure or an unknown tool.
int RunDevTool(GameApp* theApp, const std::string& theTool);

}  // namespace Fayn
