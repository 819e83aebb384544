// The player files' tests share one per-user folder of their own; each test empties it first.
#include "Support/UserFolderEnvironment.h"

SUPPORT_USER_FOLDER_ENVIRONMENT();
