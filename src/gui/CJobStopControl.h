// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The Stop button at the end of the status bar, with the Esc key: shown and
// live only while a worker's job runs. Either asks the job to stop after the
// item in hand; the button then stays grey until the job has ended.

#include <QObject>

class QPushButton;
class QStatusBar;

namespace sorakin::gui {

class CJobRunner;

class CJobStopControl : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kButtonText = QT_TRANSLATE_NOOP("Window", "中止");
    static constexpr const char* kButtonHelp =
        QT_TRANSLATE_NOOP("Window", "実行中の処理を、いま処理している項目が終わったところで中止します (Esc)");

    explicit CJobStopControl(CJobRunner& jobs);

    // Puts the button at the end of the status bar, hidden until a job starts.
    void Create(QStatusBar& bar);
    QPushButton* Button() const { return m_button; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnStarted();
    void OnEnded();
    void Stop();

    CJobRunner& m_jobs;
    QPushButton* m_button = nullptr;
};

} // namespace sorakin::gui
