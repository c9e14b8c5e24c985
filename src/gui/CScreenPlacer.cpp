// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CScreenPlacer.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace sorakin::gui {

namespace {

// The start of a span moved the least into the area's span; the area's start
// when the span is longer.
int MovedStart(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) {
        return areaStart;
    }
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QRect AvailableAreaFor(const QRect& outer) {
    const QScreen* best = nullptr;
    long long bestOverlap = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(outer);
        const long long overlap = static_cast<long long>(common.width()) * common.height();
        if (overlap > bestOverlap) {
            best = screen;
            bestOverlap = overlap;
        }
    }
    if (best == nullptr) {
        best = QGuiApplication::primaryScreen();
    }
    return best != nullptr ? best->availableGeometry() : QRect();
}

bool IsWhollyInside(const QRect& outer, const QRect& area) {
    return area.contains(outer);
}

QRect MovedInside(const QRect& outer, const QRect& area) {
    return QRect(QPoint(MovedStart(outer.left(), outer.width(), area.left(), area.width()),
                        MovedStart(outer.top(), outer.height(), area.top(), area.height())),
                 outer.size());
}

QRect PlaceOnScreen(const QRect& outer) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (IsWhollyInside(outer, screen->availableGeometry())) {
            return outer;
        }
    }
    const QRect area = AvailableAreaFor(outer);
    return area.isEmpty() ? outer : MovedInside(outer, area);
}

namespace {

// The frame round a top-level window; none until the window system has told it.
QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

} // namespace

void CScreenPlacer::Place(const QPoint& savedTopLeft) {
    const QRect saved(savedTopLeft, m_window.frameGeometry().size());
    const QRect placed = PlaceOnScreen(saved);
    m_window.move(placed.topLeft());
    // Until the window system has told the window's frame, a place that fits
    // may not fit with the frame: it is looked at again then, moved or not.
    const bool frameKnown = !FrameMargins(m_window).isNull();
    if (!frameKnown && !m_settlePending) {
        m_window.installEventFilter(this);
    }
    m_settlePending = !frameKnown;
}

bool CScreenPlacer::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (m_settlePending && watched == &m_window &&
        (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)) {
        // Looked at once Qt has finished placing the window round its new frame.
        QMetaObject::invokeMethod(this, &CScreenPlacer::Settle, Qt::QueuedConnection);
    }
    return false;
}

void CScreenPlacer::Settle() {
    if (!m_settlePending || !m_window.isVisible() || FrameMargins(m_window).isNull()) {
        return;
    }
    m_settlePending = false;
    m_window.removeEventFilter(this);
    const QRect frame = m_window.frameGeometry();
    const QRect inside = PlaceOnScreen(frame);
    if (inside.topLeft() != frame.topLeft()) {
        m_window.move(inside.topLeft());
    }
}

} // namespace sorakin::gui
