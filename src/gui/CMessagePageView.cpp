#include "gui/CMessagePageView.h"

#include <QMetaObject>
#include <QScrollBar>
#include <QThread>

namespace sorakin::gui {

CMessagePageView::CMessagePageView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setUndoRedoEnabled(false);
    m_model.SetVisible(false);
}

void CMessagePageView::AppendLine(const std::string& line) {
    if (!m_model.Add(line)) {
        return;
    }
    if (QThread::currentThread() == thread()) {
        ShowLine(line);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, &line] { ShowLine(line); }, Qt::BlockingQueuedConnection);
}

void CMessagePageView::ShowLine(const std::string& line) {
    // Appending costs the line alone, however long the page has grown.
    appendPlainText(QString::fromUtf8(line));
    // The newest line stays in view, from its start.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

} // namespace sorakin::gui
