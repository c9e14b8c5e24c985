// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The style of the main window's four buttons: flat, drawn without relief but
// with a one-pixel edge round the whole button, so that the area that takes a
// click is the area that is drawn; pressed and hovered buttons change their
// face. The button with the keyboard focus wears the style's focus frame
// whenever it has the focus. Everything else is drawn by the application's
// style, whichever it is.

#include <QProxyStyle>

class QPushButton;

namespace sorakin::gui {

class CFlatButtonStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Based on a fresh instance of the application's style.
    explicit CFlatButtonStyle(QObject* parent);

    // Makes the button flat and drawn by this style, focused by Tab and by a
    // click, and never a default button.
    void Dress(QPushButton& button);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

} // namespace sorakin::gui
