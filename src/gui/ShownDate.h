// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Dates as the window shows them: in the interface language's own form. The
// restore log keeps its own form ("2026年12月17日13時42分49秒"), which is a
// file format and never changes.

#include <string>
#include <string_view>

#include <QLocale>
#include <QString>

#include "platform/Environment.h"

namespace sorakin::gui {

// The date and the time to the second, in the locale's long form, without a
// time zone (the log holds local time and names none).
QString ShownDate(const platform::LocalTime& time, const QLocale& locale);

// A date as the log holds it, in the locale's form; a text that is not such a
// date (a damaged log) is shown as it is.
std::string ShownLogDate(std::string_view logDate, const QLocale& locale);

} // namespace sorakin::gui
