// SPDX-License-Identifier: GPL-2.0-or-later
// Built with the include folders of the restore layer alone: its own headers
// and those of the layers below it are found.
#include "restore/CRestoreLog.h"
