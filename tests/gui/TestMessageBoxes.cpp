// SPDX-License-Identifier: GPL-2.0-or-later
// Real boxes and the real open dialog, answered the way a user would: the box
// is found on screen and its button clicked.
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

// Calls answer with the modal window once it is up (the box runs its own loop).
void WhenModalAppears(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start(10);
}

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::Information;
    bool onTop = false;
    QWidget* parent = nullptr;
};

void ClickButton(QWidget* modal, QMessageBox::StandardButton which, SeenBox& seen) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        return;
    }
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.buttons = box->standardButtons();
    seen.icon = box->icon();
    seen.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    seen.parent = box->parentWidget();
    box->button(which)->click();
}

} // namespace

class TestMessageBoxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void versionBoxIsARealOkBoxOwnedByTheMainWindow() {
        auto fixture = StartProgram();
        SeenBox seen;
        WhenModalAppears([&seen](QWidget* modal) { ClickButton(modal, QMessageBox::Ok, seen); });
        fixture->Main().OnCommand(command::kVersion);
        QCOMPARE(seen.title, QStringLiteral("Sorakin"));
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QVERIFY(seen.onTop);
        QCOMPARE(seen.parent, static_cast<QWidget*>(&fixture->Main()));
        QVERIFY(seen.text.startsWith(QStringLiteral("\nSorakin  Ver.1.00\n\n")));
        QVERIFY(seen.text.endsWith(QStringLiteral("使用DLL ： kakasi.dll , mp3infp.dll\n\n")));
    }

    void realYesDeletesTheLog() {
        ProgramFixture fixture;
        fixture.WriteFile("sorakin.log", "[info]\r\nnIndex=1\r\n[data]\r\nNo1-Count=0\r\n");
        fixture.Start();
        QVERIFY(fixture.Main().Button(command::kButtonRestore)->isEnabled());
        SeenBox seen;
        WhenModalAppears([&seen](QWidget* modal) { ClickButton(modal, QMessageBox::Yes, seen); });
        fixture.Main().OnCommand(command::kDeleteLog);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
        QVERIFY(!fixture.Exists("sorakin.log"));
        QVERIFY(!fixture.Main().Button(command::kButtonRestore)->isEnabled());
    }

    void boxFromAWorkerIsAnsweredOnTheWindowThread() {
        auto fixture = StartProgram("[main]\r\nConvTag=0\r\nDispConvBeforeDialog=0\r\nDispConvRestAfterDialog=1\r\n");
        fixture->WriteFile("files/そら.txt", QByteArray("text"));
        QSignalSpy finished(&fixture->Main(), &gui::CMainWindow::jobFinished);
        SeenBox seen;
        WhenModalAppears([&seen](QWidget* modal) { ClickButton(modal, QMessageBox::No, seen); });
        DropFiles(fixture->Main(), {fixture->PathOf("files/そら.txt")});
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(seen.text, QStringLiteral("変換処理が完了しました。"));
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
        QVERIFY(fixture->Exists("files/sora.txt"));
    }

    void realOpenDialogChoosesOneExistingFile() {
        auto fixture = StartProgram("[main]\r\nConvTag=0\r\nDispConvBeforeDialog=0\r\n");
        fixture->WriteFile("files/ほし", QByteArray("text"));
        const QString chosen = QString::fromStdString(fixture->PathOf("files/ほし"));
        QString title;
        QString filterShown;
        QFileDialog::FileMode mode = QFileDialog::Directory;
        WhenModalAppears([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (dialog == nullptr) {
                return;
            }
            title = dialog->windowTitle();
            mode = dialog->fileMode();
            if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
                filterShown = types->currentText();
            }
            dialog->selectFile(chosen);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        fixture->Main().OnCommand(command::kOpen);
        QCOMPARE(title, QStringLiteral("変換するファイルを選択してください。"));
        QCOMPARE(filterShown, QStringLiteral("All Files(*.*)"));
        QCOMPARE(mode, QFileDialog::ExistingFile);
        QVERIFY(fixture->Exists("files/hoshi"));
    }
};

SORAKIN_GUI_TEST(TestMessageBoxes);

#include "TestMessageBoxes.moc"
