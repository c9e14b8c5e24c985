// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CJobRunner.h"

#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

#include "app/CApplication.h"
#include "gui/CWindowUserInterface.h"
#include "gui/WindowTexts.h"
#include "messages/CoreTexts.h"

namespace sorakin::gui {

// Runs one claimed job at a time, either directly on the calling thread or on one of two worker
// threads. A caller claims and confirms a job first, then hands its body to RunOnWindowThread or
// StartWorker. A worker reports its end through a queued call, so the join, the flags and the
// closing signals are handled on the thread this object lives in. A close asked for in the
// meantime only sets a flag, and the job's end turns it into closeDue.
CJobRunner::~CJobRunner() {
    WaitForWorkers();
}

bool CJobRunner::Claim(const std::function<bool(const jobs::JobContext&)>& confirm) {
    switch (m_app->ClaimJob()) {
    case app::CApplication::JobClaim::Claimed:
        break;
    // Refused without a message box, unlike the three refusals below.
    case app::CApplication::JobClaim::JobRunning:
        return false;
    case app::CApplication::JobClaim::OtherProgram:
        m_ui.ShowMessageBox(std::string(texts::kOtherProgramRunning) + "\n" + texts::kTryAgainLater,
                            messages::BoxButtons::Ok);
        return false;
    case app::CApplication::JobClaim::NoLockFile:
        m_ui.ShowMessageBox(std::string(messages::texts::kLockFileStops) + "\n" + m_app->LockProblem(),
                            messages::BoxButtons::Ok);
        return false;
    case app::CApplication::JobClaim::Stopped:
        m_ui.ShowMessageBox(std::string(messages::texts::kJournalStops) + "\n" + m_app->StopMessage(),
                            messages::BoxButtons::Ok);
        return false;
    }
    // The question is asked while the claim is held, so a refusal has to give it back. On true the
    // claim stays held for the job that follows.
    if (!confirm(m_app->Job())) {
        m_app->ReleaseJob();
        return false;
    }
    return true;
}

void CJobRunner::RunOnWindowThread(const std::function<void()>& job) {
    // Its boxes are modal, and the guard keeps commands out while one is up.
    m_openJobRunning = true;
    job();
    m_openJobRunning = false;
    if (m_closePending) {
        Q_EMIT closeDue();
    }
}

void CJobRunner::StartWorker(Worker worker, std::function<void()> body) {
    std::thread& slot = worker == Worker::Conversion ? m_conversionWorker : m_restoreWorker;
    // Disabled before the thread exists, so that nothing can start a second job.
    m_ui.ApplyEnabled(false);
    m_jobRunning = true;
    m_stopRequested = false;
    // Assigning to a std::thread that is still joinable would terminate the process, so an earlier
    // thread in this slot is joined first.
    if (slot.joinable()) {
        slot.join();
    }
    m_runningWorker = &slot;
    slot = std::thread([this, body = std::move(body)] {
        body();
        // A thread can't join itself, so the end is posted to the window thread's event loop and
        // OnWorkerFinished joins there.
        QMetaObject::invokeMethod(
            this, [this] { OnWorkerFinished(); }, Qt::QueuedConnection);
    });
    Q_EMIT workerStarted();
}

void CJobRunner::RequestStop() {
    // One job passes on at most one stop request; StartWorker clears the flag for the next job.
    if (!m_jobRunning || m_stopRequested) {
        return;
    }
    m_stopRequested = true;
    m_app->RequestStop();
}

void CJobRunner::OnWorkerFinished() {
    if (m_runningWorker != nullptr && m_runningWorker->joinable()) {
        m_runningWorker->join();
    }
    m_runningWorker = nullptr;
    m_jobRunning = false;
    m_ui.ApplyEnabled(true);
    Q_EMIT workerEnded();
    // A waiting close replaces jobFinished: listeners get workerEnded and then one of the two, not
    // both.
    if (m_closePending) {
        Q_EMIT closeDue();
        return;
    }
    Q_EMIT jobFinished();
}

bool CJobRunner::DeferClose() {
    if (!m_jobRunning && !m_openJobRunning) {
        return false;
    }
    m_closePending = true;
    return true;
}

void CJobRunner::WaitForWorkers() {
    // m_jobRunning is cleared by the queued OnWorkerFinished, so events must be processed for this
    // loop to end. WaitForMoreEvents sleeps between events instead of spinning.
    while (m_jobRunning) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    for (std::thread* worker : {&m_conversionWorker, &m_restoreWorker}) {
        if (worker->joinable()) {
            worker->join();
        }
    }
}

} // namespace sorakin::gui
