// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CMenuStyle.h"

namespace sorakin::gui {

// Answers a single style hint itself and passes the others to QProxyStyle, so the rest of the
// menu's behaviour stays unchanged.
int CMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    if (hint == QStyle::SH_Menu_AllowActiveAndDisabled) {
        return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace sorakin::gui
