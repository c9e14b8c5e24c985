// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CPreviewDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/CApplication.h"
#include "conversion/ItemContext.h"
#include "gui/CPreviewModel.h"

namespace sorakin::gui {

namespace {

// Window thread only, like the dialog.
CPreviewDialog::AnswerHandler g_answerHandler;

} // namespace

// The model, the view and the count label have the dialog as their Qt parent and are deleted with
// it. The initialisers fill the model before the body runs, so CountText already has its figures
// there; m_start and m_cancel stay null until the body makes the buttons.
CPreviewDialog::CPreviewDialog(QWidget* owner, std::vector<conversion::PlannedItem> items, DefaultButton defaultButton)
    : QDialog(owner), m_model(new CPreviewModel(std::move(items), this)), m_view(new QTableView(this)),
      m_count(new QLabel(this)) {
    setWindowTitle(QString::fromUtf8(app::CApplication::kProgramName));
    // Set before the dialog is shown, since Qt hides a visible window whose flags change.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* question = new QLabel(QCoreApplication::translate("Preview", "次のように変換します。変換しますか？"), this);
    setAccessibleName(windowTitle());
    setAccessibleDescription(question->text());
    m_count->setText(CountText());

    m_view->setModel(m_model);
    m_view->setAccessibleName(QCoreApplication::translate("Preview", "変換の一覧"));
    m_view->setAccessibleDescription(
        QCoreApplication::translate("Preview", "項目ごとの今の名前、変換後の名前とフォルダです"));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->setAlternatingRowColors(true);
    // Fixed row heights and column widths: nothing is measured row by row, so
    // a list of a whole library opens at once.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_view->horizontalHeader()->setStretchLastSection(true);
    // Widths take effect only after setModel, which gives the header its sections. The tags column
    // gets none: as the last section it stretches over what the other three leave, roughly 900 - 3
    // * 220 = 240 pixels at the opening size.
    m_view->setColumnWidth(CPreviewModel::kOldName, 220);
    m_view->setColumnWidth(CPreviewModel::kNewName, 220);
    m_view->setColumnWidth(CPreviewModel::kFolder, 220);

    auto* buttons = new QDialogButtonBox(this);
    m_start = buttons->addButton(QCoreApplication::translate("Preview", "変換する"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(QCoreApplication::translate("Preview", "キャンセル"), QDialogButtonBox::RejectRole);
    m_start->setAccessibleDescription(QCoreApplication::translate("Preview", "一覧のとおりに変換します"));
    m_cancel->setAccessibleDescription(QCoreApplication::translate("Preview", "何も変換せずに閉じます"));
    // The focus goes to the default button as well: in a dialog a focused push button takes Enter,
    // so focus on the other one would override the default.
    QPushButton* byDefault = defaultButton == DefaultButton::Cancel ? m_cancel : m_start;
    byDefault->setDefault(true);
    byDefault->setFocus();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(m_count);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
    resize(900, 480);
}

// Refused items are rows too, so they are subtracted for the first figure: 10 rows with 3 refused
// give 7 and 3. With none refused the second part is left out.
QString CPreviewDialog::CountText() const {
    QString text = QCoreApplication::translate("Preview", "変換される項目：%1 件")
                       .arg(m_model->rowCount() - static_cast<int>(m_model->RefusedCount()));
    if (m_model->RefusedCount() > 0) {
        text += QCoreApplication::translate("Preview", "　変換できない項目：%1 件").arg(m_model->RefusedCount());
    }
    return text;
}

bool CPreviewDialog::Ask(QWidget* owner, const conversion::ItemContext& job, const std::vector<std::string>& paths,
                         DefaultButton defaultButton) {
    std::vector<conversion::PlannedItem> items;
    // All rows have to be collected before the dialog is built, because the model takes its list
    // once, in the constructor, and cannot be added to later.
    PlanConversion(job, paths, [&items](conversion::PlannedItem&& item) {
        if (item.Listed()) {
            items.push_back(std::move(item));
        }
        return true;
    });
    CPreviewDialog dialog(owner, std::move(items), defaultButton);
    // The handler gets the finished dialog, with model and buttons filled in but not shown, and
    // its result stands for the user's answer.
    if (g_answerHandler) {
        return g_answerHandler(dialog);
    }
    dialog.raise();
    dialog.activateWindow();
    // Escape and the close box reject the dialog, so they count as a cancel.
    return dialog.exec() == QDialog::Accepted;
}

// An empty handler brings the real dialog back; one that is set stays for later calls of Ask.
void CPreviewDialog::SetAnswerHandler(AnswerHandler handler) {
    g_answerHandler = std::move(handler);
}

} // namespace sorakin::gui
