// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CJobStopControl.h"

#include <QEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QStatusBar>

#include "gui/CJobRunner.h"
#include "gui/WindowCatalogue.h"

namespace sorakin::gui {

// Ties a status bar button and the Esc key to the job runner's stop request. The runner's
// workerStarted and workerEnded signals show and hide the button, while a click or the shortcut
// both end in Stop. The signals are connected here, before Create makes the button, so the
// handlers accept a null button.
CJobStopControl::CJobStopControl(CJobRunner& jobs) : m_jobs(jobs) {
    connect(&m_jobs, &CJobRunner::workerStarted, this, &CJobStopControl::OnStarted);
    connect(&m_jobs, &CJobRunner::workerEnded, this, &CJobStopControl::OnEnded);
}

void CJobStopControl::Create(QStatusBar& bar) {
    m_button = new QPushButton(WindowText(kWindowContext, kButtonText), &bar);
    m_button->setObjectName(QStringLiteral("stopButton"));
    const QString help = WindowText(kWindowContext, kButtonHelp);
    m_button->setToolTip(help);
    m_button->setAccessibleName(WindowText(kWindowContext, kButtonText));
    m_button->setAccessibleDescription(help);
    // A click leaves the keyboard focus where it was.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->hide();
    bar.addPermanentWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &CJobStopControl::Stop);

    // Esc while the button is shown and live; a box that is up keeps its own Esc.
    m_button->setShortcut(QKeySequence(Qt::Key_Escape));
    m_button->installEventFilter(this);
}

bool CJobStopControl::eventFilter(QObject* watched, QEvent* event) {
    // The key stops at once, not after a button's animated click.
    if (watched == m_button && event->type() == QEvent::Shortcut) {
        Stop();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CJobStopControl::OnStarted() {
    if (m_button == nullptr) {
        return;
    }
    // Stop greyed the button if the previous job was stopped, so each start enables it again.
    m_button->setEnabled(true);
    m_button->show();
}

void CJobStopControl::OnEnded() {
    if (m_button == nullptr) {
        return;
    }
    m_button->hide();
}

void CJobStopControl::Stop() {
    if (!m_jobs.IsJobRunning()) {
        return;
    }
    m_jobs.RequestStop();
    // A disabled button ignores clicks and its shortcut too, so Esc does nothing more until the
    // next job starts.
    m_button->setEnabled(false);
}

} // namespace sorakin::gui
