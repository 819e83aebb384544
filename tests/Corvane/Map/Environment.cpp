// The dialogs' tests write preferences: they go to a per-user folder of the program's own.
#include "Support/UserFolderEnvironment.h"

SUPPORT_USER_FOLDER_ENVIRONMENT();
