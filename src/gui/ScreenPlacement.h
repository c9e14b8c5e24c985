// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where a window goes at start from the place the settings kept. A place that
// leaves the title bar and a usable part of the window on the available area
// of a screen (the screen less panels and docks) is kept as it is; any other
// place (a screen that has gone, a smaller screen, a hand-edited file) is
// moved so that the window lies wholly inside the available area, or, where
// the window is larger than the area, with its top or left edge on the area's.

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

namespace sorakin::gui {

// How much of a window must show for its place to be kept: this much of its
// width (all of it when narrower) and of its height, its top edge inside.
inline constexpr int kVisibleWidth = 100;
inline constexpr int kVisibleHeight = 50;

// The available area of the screen the rectangle lies on most; the primary
// screen's when it lies on none.
QRect AvailableAreaFor(const QRect& outer);
// Whether the window (frame included) can be reached and moved as it lies.
bool IsUsablyInside(const QRect& outer, const QRect& area);
// The rectangle moved the least so that it lies inside the area; in a
// direction it is larger than the area, its top-left edge on the area's.
QRect MovedInside(const QRect& outer, const QRect& area);
// The rectangle kept when usably inside the available area of a screen, else
// moved inside the available area of the screen it lies on most.
QRect PlaceOnScreen(const QRect& outer);

// Places a top-level window of final size at a saved place (its frame's
// top-left corner). The frame is known only once the window is on screen: a
// window that had to be moved is moved again then, once, frame included.
class CScreenPlacer : public QObject {
    Q_OBJECT

public:
    explicit CScreenPlacer(QWidget& window) : m_window(window) {}

    void Place(const QPoint& savedTopLeft);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Settle();

    QWidget& m_window;
    bool m_settlePending = false;
};

} // namespace sorakin::gui
