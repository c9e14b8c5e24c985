// SPDX-License-Identifier: GPL-2.0-or-later
// What a screen reader says of the windows: every control the keyboard can
// reach, and every button, has a name and a description, in the language of
// the interface.
#include <QAbstractButton>
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CInfoWindow.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"
#include "gui/CPreviewDialog.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

bool IsAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            return false;
        }
    }
    return true;
}

// A part Qt builds inside one of its own controls (a tab strip's scroll
// arrows, a table's corner, the menu bar's overflow arrow), which Qt names.
bool IsPartOfAQtControl(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return widget->objectName().startsWith(QLatin1String("qt_")) ||
           (parent != nullptr && (parent->inherits("QTabBar") || parent->inherits("QAbstractItemView")));
}

QString Describe(const QWidget* widget) {
    return QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
}

// The controls of a window whose name or description a screen reader would
// not have, or would have in the other language.
QStringList Unnamed(QWidget& window, bool english) {
    QStringList found;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    int controls = 0;
    for (QWidget* widget : widgets) {
        const bool reachable = (widget->focusPolicy() & Qt::TabFocus) != 0;
        if ((!reachable && qobject_cast<QAbstractButton*>(widget) == nullptr && widget != &window) ||
            IsPartOfAQtControl(widget)) {
            continue;
        }
        ++controls;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        const QString name = accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
        const QString description = widget->accessibleDescription();
        if (name.isEmpty() || (english && !IsAscii(name))) {
            found << Describe(widget) + QStringLiteral(": name \"") + name + u'"';
        }
        if (description.isEmpty() || (english && !IsAscii(description))) {
            found << Describe(widget) + QStringLiteral(": description \"") + description + u'"';
        }
    }
    if (controls < 2) {
        found << Describe(&window) + QStringLiteral(": no controls found");
    }
    return found;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { gui::CPreviewDialog::SetAnswerHandler(nullptr); }

    void everyControlHasANameAndADescription_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<bool>("english");
        QTest::newRow("Japanese") << QByteArray("ja") << false;
        QTest::newRow("English") << QByteArray("en") << true;
    }

    void everyControlHasANameAndADescription() {
        QFETCH(QByteArray, language);
        QFETCH(bool, english);
        auto fixture = StartProgram("[main]\r\nLanguage=" + language +
                                    "\r\nConvTag=0\r\nDispPreviewDialog=1\r\n[info]\r\nShow=1\r\n");
        gui::CMainWindow& window = fixture->Main();
        QStringList unnamed = Unnamed(window, english) + Unnamed(fixture->Info(), english);

        // The list shown before a job, walked while it is up.
        fixture->WriteFile("files/さくら.txt", QByteArray("text"));
        bool previewShown = false;
        gui::CPreviewDialog::SetAnswerHandler([&](gui::CPreviewDialog& dialog) {
            previewShown = true;
            unnamed += Unnamed(dialog, english);
            return false;
        });
        DropFiles(window, {fixture->PathOf("files/さくら.txt")});
        QTRY_VERIFY(previewShown);
        QTRY_VERIFY(!window.IsJobRunning());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }
};

SORAKIN_GUI_TEST(TestAccessibility);

#include "TestAccessibility.moc"
