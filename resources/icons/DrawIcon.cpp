// SPDX-License-Identifier: GPL-2.0-or-later
// Draws the program's icon ICON_MAIN: a kana turning into a latin letter.
// Build and run by hand when the design changes (needs a CJK font):
//   g++ -std=c++20 -fPIC DrawIcon.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw-icon
//   QT_QPA_PLATFORM=offscreen /tmp/draw-icon .
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

static QImage Draw(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double s = size;

    QLinearGradient background(0, 0, 0, s);
    background.setColorAt(0, QColor(0x34, 0x6f, 0xc0));
    background.setColorAt(1, QColor(0x1b, 0x3a, 0x6b));
    QPainterPath card;
    card.addRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.18, s * 0.18);
    painter.fillPath(card, background);

    QFont kana(QStringLiteral("Noto Sans CJK JP"));
    kana.setWeight(QFont::Bold);
    kana.setPixelSize(static_cast<int>(s * 0.50));
    painter.setFont(kana);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(s * 0.08, s * 0.06, s * 0.56, s * 0.56), Qt::AlignCenter, QString::fromUtf8("あ"));

    QFont latin(QStringLiteral("Noto Sans"));
    latin.setWeight(QFont::Bold);
    latin.setPixelSize(static_cast<int>(s * 0.46));
    painter.setFont(latin);
    painter.setPen(QColor(0xff, 0xc8, 0x57));
    painter.drawText(QRectF(s * 0.46, s * 0.38, s * 0.48, s * 0.52), Qt::AlignCenter, QStringLiteral("a"));

    // A bent arrow from the kana down to the letter.
    QPen pen(QColor(0xff, 0xc8, 0x57), s * 0.055, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath arrow;
    arrow.moveTo(s * 0.22, s * 0.66);
    arrow.quadTo(s * 0.24, s * 0.84, s * 0.46, s * 0.82);
    painter.drawPath(arrow);
    QPainterPath head;
    head.moveTo(s * 0.40, s * 0.74);
    head.lineTo(s * 0.48, s * 0.82);
    head.lineTo(s * 0.40, s * 0.90);
    painter.drawPath(head);
    return image;
}

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    for (int size : {16, 32, 48, 64, 128, 256}) {
        Draw(size).save(folder + QStringLiteral("/sorakin-%1.png").arg(size));
    }
    return 0;
}
