// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/ScreenPlacement.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace sorakin::gui {

namespace {

// Brings a window back to a reachable place on the screens there are now. PlaceOnScreen keeps a
// usable rectangle or moves it by way of AvailableAreaFor and MovedInside. CScreenPlacer applies
// that to the window and, if it had to move it, watches its events until the frame's size is
// known, then corrects the place once more.
int Overlap(int start, int length, int areaStart, int areaLength) {
    return std::max(0, std::min(start + length, areaStart + areaLength) - std::max(start, areaStart));
}

// The start of a span moved the least into the area's span; the area's start
// when the span is longer.
int MovedStart(int start, int length, int areaStart, int areaLength) {
    // This test also keeps the upper bound of the clamp from falling below the lower one. With an
    // area from 0 to 1920 and a length of 300, a start of 1800 becomes 1620.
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
        // A tie keeps the earlier screen, and a screen that isn't touched has overlap 0 and is
        // never chosen.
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

bool IsUsablyInside(const QRect& outer, const QRect& area) {
    const int wideEnough = std::min(outer.width(), kVisibleWidth);
    const int tallEnough = std::min(outer.height(), kVisibleHeight);
    // In an area 1920 wide, a 400 wide window at 1800 shows 120 and passes; at 1850 it shows 70
    // and fails.
    return outer.top() >= area.top() && Overlap(outer.left(), outer.width(), area.left(), area.width()) >= wideEnough &&
           Overlap(outer.top(), outer.height(), area.top(), area.height()) >= tallEnough;
}

QRect MovedInside(const QRect& outer, const QRect& area) {
    return QRect(QPoint(MovedStart(outer.left(), outer.width(), area.left(), area.width()),
                        MovedStart(outer.top(), outer.height(), area.top(), area.height())),
                 outer.size());
}

QRect PlaceOnScreen(const QRect& outer) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (IsUsablyInside(outer, screen->availableGeometry())) {
            return outer;
        }
    }
    const QRect area = AvailableAreaFor(outer);
    // The area is empty when there is no screen at all.
    return area.isEmpty() ? outer : MovedInside(outer, area);
}

void CScreenPlacer::Place(const QPoint& savedTopLeft) {
    const QRect saved(savedTopLeft, m_window.frameGeometry().size());
    const QRect placed = PlaceOnScreen(saved);
    m_window.move(placed.topLeft());
    const bool moved = placed != saved;
    if (moved && !m_settlePending) {
        m_window.installEventFilter(this);
    }
    m_settlePending = moved;
}

bool CScreenPlacer::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (m_settlePending && watched == &m_window &&
        (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)) {
        // Looked at once Qt has finished placing the window round its new frame.
        QMetaObject::invokeMethod(this, &CScreenPlacer::Settle, Qt::QueuedConnection);
    }
    // The window still has to handle the event itself.
    return false;
}

void CScreenPlacer::Settle() {
    const QRect frame = m_window.frameGeometry();
    // Equal sizes mean the frame isn't known yet, so the wait goes on.
    if (!m_settlePending || !m_window.isVisible() || frame.size() == m_window.size()) {
        return;
    }
    // Cleared before the move below, so that calls still queued do nothing.
    m_settlePending = false;
    m_window.removeEventFilter(this);
    const QRect inside = MovedInside(frame, AvailableAreaFor(frame));
    if (inside.topLeft() != frame.topLeft()) {
        m_window.move(inside.topLeft());
    }
}

} // namespace sorakin::gui
