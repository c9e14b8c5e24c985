// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/ShownDate.h"

#include <algorithm>
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include "restore/CRestoreLog.h"

namespace sorakin::gui {

QString ShownDate(const platform::LocalTime& time, const QLocale& locale) {
    const QDate date(time.year, time.month, time.day);
    // A leap second is shown as the last second of its minute.
    const QTime clock(time.hour, time.minute, std::min(time.second, 59));
    if (!date.isValid() || !clock.isValid()) {
        return QString();
    }
    // The long time form names the zone ("t"); the log's time has none.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(zone);
    return locale.toString(date, QLocale::LongFormat) + QLatin1Char(' ') + locale.toString(clock, timeFormat.trimmed());
}

std::string ShownLogDate(std::string_view logDate, const QLocale& locale) {
    const std::optional<platform::LocalTime> time = restore::CRestoreLog::ParseDate(logDate);
    const QString shown = time ? ShownDate(*time, locale) : QString();
    return shown.isEmpty() ? std::string(logDate) : shown.toStdString();
}

} // namespace sorakin::gui
