// SPDX-License-Identifier: GPL-2.0-or-later
// Built with the include folders of the restore layer alone: a header of a
// layer above it is not found, so this must not build.
#include "jobs/JobContext.h"
