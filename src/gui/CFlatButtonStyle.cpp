// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CFlatButtonStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace sorakin::gui {

namespace {

QStyle* ApplicationStyleInstance() {
    // A proxy owns its base: the application's own instance cannot be it.
    return QStyleFactory::create(QApplication::style()->name());
}

void DrawFlatFace(const QStyleOptionButton& button, QPainter* painter) {
    const QPalette& palette = button.palette;
    QColor face = palette.color(QPalette::Button);
    if ((button.state & (QStyle::State_Sunken | QStyle::State_On)) != 0) {
        face = palette.color(QPalette::Mid);
    } else if ((button.state & QStyle::State_MouseOver) != 0 && (button.state & QStyle::State_Enabled) != 0) {
        face = palette.color(QPalette::Light);
    }
    const QRect edge = button.rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->fillRect(button.rect, face);
    // The focused button's edge is drawn in the highlight colour, under the style's own focus frame.
    const bool focused = (button.state & QStyle::State_HasFocus) != 0;
    painter->setPen(palette.color(focused ? QPalette::Highlight : QPalette::Dark));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(edge);
    painter->restore();
}

} // namespace

CFlatButtonStyle::CFlatButtonStyle(QObject* parent) : QProxyStyle(ApplicationStyleInstance()) {
    setParent(parent);
}

void CFlatButtonStyle::Dress(QPushButton& button) {
    button.setFlat(true);
    button.setStyle(this);
    button.setFocusPolicy(Qt::StrongFocus);
    button.setAutoDefault(false);
}

void CFlatButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (button == nullptr || (button->features & QStyleOptionButton::Flat) == 0) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    if (element == CE_PushButtonBevel) {
        DrawFlatFace(*button, painter);
        return;
    }
    if (element == CE_PushButton) {
        // Face, label and focus frame, in every style: some (Fusion) show a
        // button's focus only on the relief a flat button does not have.
        proxy()->drawControl(CE_PushButtonBevel, button, painter, widget);
        QStyleOptionButton label = *button;
        label.rect = proxy()->subElementRect(SE_PushButtonContents, button, widget);
        proxy()->drawControl(CE_PushButtonLabel, &label, painter, widget);
        if ((button->state & State_HasFocus) != 0) {
            QStyleOptionFocusRect frame;
            frame.QStyleOption::operator=(*button);
            // Shown whenever the button has the focus, not only once a key has moved it.
            frame.state |= State_KeyboardFocusChange;
            frame.rect = proxy()->subElementRect(SE_PushButtonFocusRect, button, widget);
            proxy()->drawPrimitive(PE_FrameFocusRect, &frame, painter, widget);
        }
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

} // namespace sorakin::gui
