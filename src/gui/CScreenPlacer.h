// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where a window goes at start from the place the settings kept. A place where
// the whole window, frame included, lies on the available area of a screen
// (the screen less panels and docks) is kept as it is; any other place (a
// window moved partly off the screen, a screen that has gone, a smaller
// screen, a hand-edited file) is moved the least so that the window lies
// wholly inside the available area, or, where the window is larger than the
// area, with its top or left edge on the area's.

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

namespace sorakin::gui {

// The available area of the screen the rectangle lies on most; the primary
// screen's when it lies on none.
QRect AvailableAreaFor(const QRect& outer);
// Whether the window (frame included) lies wholly inside the area.
bool IsWhollyInside(const QRect& outer, const QRect& area);
// The rectangle moved the least so that it lies inside the area; in a
// direction it is larger than the area, its top-left edge on the area's.
QRect MovedInside(const QRect& outer, const QRect& area);
// The rectangle kept when wholly inside the available area of a screen, else
// moved inside the available area of the screen it lies on most.
QRect PlaceOnScreen(const QRect& outer);

// Places a top-level window of final size at a saved place (its frame's
// top-left corner), frame included. The frame is known only once the window
// is on screen: a window placed before then is looked at again once it is
// known, whether it was moved or not, and moved inside when it does not fit
// with its frame.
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
