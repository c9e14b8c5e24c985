// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One page of the information window: a read-only text view of the message
// stream's lines. Lines may come from any thread; each is added to the page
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
    explicit CMessagePageView(QWidget* parent);

    bool IsVisible() override { return m_model.IsVisible(); }
    void AppendLine(const std::string& line) override;

    // Window thread: whether the page is on screen (its tab selected and the window shown).
    void SetShown(bool shown) { m_model.SetVisible(shown); }
    const messages::CMessagePage& Model() const { return m_model; }

private:
    void ShowLines(const QString& text);
    void ShowPendingLines();

    messages::CMessagePage m_model;
    std::mutex m_pendingMutex;
    QStringList m_pending;
    bool m_flushPosted = false;
};

} // namespace sorakin::gui
