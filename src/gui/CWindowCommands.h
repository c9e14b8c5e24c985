#pragma once
// The work behind the main window's commands, once the window has let one
// through: the Open, Restore and drop jobs, deleting the log, and what is
// handed to the desktop (the help, the log, the tables, the web page, mail)
// or shown in a box (the version).

#include <string>
#include <vector>

#include "gui/AuthorAddresses.h"

class QWidget;

namespace sorakin {

class CApplication;
class IUserInterface;

namespace gui {

class CJobRunner;

class CWindowCommands {
public:
    CWindowCommands(QWidget& window, IUserInterface& ui, CJobRunner& jobs) : m_window(window), m_ui(ui), m_jobs(jobs) {}
    CWindowCommands(const CWindowCommands&) = delete;
    CWindowCommands& operator=(const CWindowCommands&) = delete;

    void SetUp(CApplication& app, const AuthorAddresses& addresses);

    void Open();
    void Restore();
    void ConvertDropped(const std::vector<std::string>& paths);
    void DeleteLog();

    void Help();
    void ShowLog();
    void EditTable(const char* fileName);
    void OpenWebPage();
    void SendMail();
    void ShowVersion();

private:
    bool Ask(const char* question);

    QWidget& m_window;
    IUserInterface& m_ui;
    CJobRunner& m_jobs;
    CApplication* m_app = nullptr;
    AuthorAddresses m_addresses;
};

} // namespace gui
} // namespace sorakin
