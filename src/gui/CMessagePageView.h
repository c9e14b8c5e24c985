// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One page of the information window: a read-only text view of the message
// stream's lines. It takes every line, shown or hidden, up to a limit beyond
// which the oldest lines go first. Lines may come from any thread; each is added to the page
// model at once, in order. A worker's lines reach the view at the window
// thread's next turn, all that arrived in between at once, so that a large job
// repaints the page once per turn instead of once per line.

#include <mutex>
#include <string>

#include <QPlainTextEdit>
#include <QStringList>

#include "messages/CMessagePage.h"
#include "messages/IMessagePage.h"

namespace sorakin::gui {

class CMessagePageView : public QPlainTextEdit, public messages::IMessagePage {
    Q_OBJECT

public:
    // The lines a page keeps by default.
    static constexpr int kLineLimit = 100000;

    explicit CMessagePageView(QWidget* parent);

    // The page takes lines while the window is hidden too: they are there when it is opened.
    bool IsVisible() override { return true; }
    void AppendLine(const std::string& line) override;

    // Window thread, before the first line.
    void SetLineLimit(int limit);
    const messages::CMessagePage& Model() const { return m_model; }

protected:
    // The newest line is in view when the page appears.
    void showEvent(QShowEvent* event) override;

private:
    void ShowLines(const QString& text);
    void ShowPendingLines();
    void ScrollToNewest();

    messages::CMessagePage m_model;
    std::mutex m_pendingMutex;
    QStringList m_pending;
    bool m_flushPosted = false;
};

} // namespace sorakin::gui
