#pragma once
// One page of the information window: a read-only text view of the message
// stream's lines. Lines may come from any thread; each is added to the page
// model and mirrored into the view on the window thread before the writer goes on.

#include <string>

#include <QPlainTextEdit>

#include "messages/CMessagePage.h"
#include "messages/IMessagePage.h"

namespace sorakin::gui {

class CMessagePageView : public QPlainTextEdit, public IMessagePage {
    Q_OBJECT

public:
    explicit CMessagePageView(QWidget* parent);

    bool IsVisible() override { return m_model.IsVisible(); }
    void AppendLine(const std::string& line) override;

    // Window thread: whether the page is on screen (its tab selected and the window shown).
    void SetShown(bool shown) { m_model.SetVisible(shown); }
    const CMessagePage& Model() const { return m_model; }

private:
    void ShowLine(const std::string& line);

    CMessagePage m_model;
};

} // namespace sorakin::gui
