#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Gathers the program's texts into the translation file: new texts come in
# unfinished (the English stays empty until written), removed ones go.
# The core marks its texts with SORAKIN_TRANSLATE_NOOP, the window with tr()
# and QT_TRANSLATE_NOOP. Needs qt6-l10n-tools.
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=$(command -v lupdate-qt6 || command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$LUPDATE" -tr-function-alias QT_TRANSLATE_NOOP+=SORAKIN_TRANSLATE_NOOP -source-language ja -target-language en \
    -locations none -no-obsolete src/messages src/gui src/cli -ts translations/sorakin_en.ts
