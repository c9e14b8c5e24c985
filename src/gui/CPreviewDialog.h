// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The question before a conversion as a list: every item the job would change,
// with its new name (and clash suffix), the tags that would change, its folder,
// and the items whose new name would be refused with the reason. The user
// starts the job or cancels it. Tests answer through a hook instead.

#include <functional>
#include <vector>

#include <QDialog>

#include "conversion/ConversionPlan.h"

class QLabel;
class QPushButton;
class QTableView;

namespace sorakin::conversion {
struct ItemContext;
}

namespace sorakin::gui {

class CPreviewModel;

class CPreviewDialog final : public QDialog {
    Q_OBJECT

public:
    // The button Enter presses: Start where the user asked for the job, Cancel
    // where the job was handed to the program from outside.
    enum class DefaultButton { Start, Cancel };

    CPreviewDialog(QWidget* owner, std::vector<conversion::PlannedItem> items,
                   DefaultButton defaultButton = DefaultButton::Start);

    CPreviewModel& Model() { return *m_model; }
    QTableView& View() { return *m_view; }
    QPushButton& StartButton() { return *m_start; }
    QPushButton& CancelButton() { return *m_cancel; }
    // The count line above the list.
    QString CountText() const;

    // Plans the job over the paths and asks; true when the user starts the job.
    static bool Ask(QWidget* owner, const conversion::ItemContext& job, const std::vector<std::string>& paths,
                    DefaultButton defaultButton = DefaultButton::Start);

    // Test hook: instead of showing the dialog, the handler looks at it and answers.
    using AnswerHandler = std::function<bool(CPreviewDialog& dialog)>;
    static void SetAnswerHandler(AnswerHandler handler);

private:
    CPreviewModel* m_model;
    QTableView* m_view;
    QLabel* m_count;
    QPushButton* m_start = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace sorakin::gui
