// The one notice that tells the player which player files were set aside (moved into users/damaged/
// because they could not be read) and what was kept: a few lines for each file, naming whose file it was.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <string>
#include <vector>

namespace Fayn {

class ProfileMgr;

// The notice's text for the files theNames (e.g. "users.dat", "adv_in_game2.sav"), the players named from
// theProfiles by their ids (a player not in it is called after its files, "user2"); empty for no files.
FaynString DescribeSetAsideFiles(const std::vector<std::string>& theNames, const ProfileMgr* theProfiles);

}  // namespace Fayn
