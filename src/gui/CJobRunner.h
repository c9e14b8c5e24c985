// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one job the main window runs at a time. A job is claimed first (and
// refused while another program runs one on the same start folder), then run
// either here on the window thread (the Open job, whose boxes are modal) or on
// a worker thread with the window disabled. A worker's job may be asked to stop
// after the item in hand. A close asked for while a job runs waits for the
// job's end.

#include <functional>
#include <thread>

#include <QObject>

namespace sorakin::app {
class CApplication;
}
namespace sorakin::jobs {
struct JobContext;
}

namespace sorakin::app {}
namespace sorakin::jobs {}

namespace sorakin {

namespace gui {

class CWindowUserInterface;

class CJobRunner : public QObject {
    Q_OBJECT

public:
    enum class Worker { Conversion, Restore };

    explicit CJobRunner(CWindowUserInterface& ui) : m_ui(ui) {}
    ~CJobRunner() override;
    CJobRunner(const CJobRunner&) = delete;
    CJobRunner& operator=(const CJobRunner&) = delete;

    void SetApplication(app::CApplication& app) { m_app = &app; }

    // Claims the one job and asks its question; false leaves nothing claimed.
    bool Claim(const std::function<bool(const jobs::JobContext&)>& confirm);
    // Runs a claimed job here on the window thread, keeping commands out meanwhile.
    void RunOnWindowThread(const std::function<void()>& job);
    // Runs a claimed job on its worker thread, the window disabled until it ends.
    void StartWorker(Worker worker, std::function<void()> body);

    // Asks the running worker's job to stop after the item in hand.
    void RequestStop();
    bool IsStopRequested() const { return m_stopRequested; }

    bool IsJobRunning() const { return m_jobRunning; }
    bool IsOpenJobRunning() const { return m_openJobRunning; }
    // True when a job runs: the close then happens once it has ended.
    bool DeferClose();
    bool IsClosePending() const { return m_closePending; }

    // Keeps the window thread serving a running worker's calls until no worker
    // runs, then joins the workers.
    void WaitForWorkers();

Q_SIGNALS:
    // A worker has started; the window is disabled.
    void workerStarted();
    // A worker has ended (before jobFinished or closeDue).
    void workerEnded();
    // A worker has ended and the window is enabled again.
    void jobFinished();
    // A job has ended while a close was waiting for it.
    void closeDue();

private:
    void OnWorkerFinished();

    CWindowUserInterface& m_ui;
    app::CApplication* m_app = nullptr;

    bool m_jobRunning = false;
    bool m_openJobRunning = false;
    bool m_closePending = false;
    bool m_stopRequested = false;
    std::thread m_conversionWorker;
    std::thread m_restoreWorker;
    std::thread* m_runningWorker = nullptr;
};

} // namespace gui
} // namespace sorakin
