// Built with the include folders of the restore layer alone: its own headers
// and those of the layers below it are found.
#include "restore/CRestoreLog.h"
