// sorakin: the desktop program. The start folder is the current directory.
#include <QApplication>

#include "gui/CDesktopProgram.h"
#include "gui/CTerminationWatcher.h"
#include "platform/FileSystem.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    sorakin::gui::CDesktopProgram::SetUpApplication(application);

    sorakin::gui::CDesktopProgram program(sorakin::platform::GetCurrentDir());
    QObject::connect(&program.MainWindow(), &sorakin::gui::CMainWindow::ended, &application, &QCoreApplication::exit,
                     Qt::QueuedConnection);
    sorakin::gui::CTerminationWatcher watcher(&program.MainWindow());
    program.Start();
    return QApplication::exec();
}
