// SPDX-License-Identifier: GPL-2.0-or-later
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
    // Drops land on the window around the page, as on the main window.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    SetLineLimit(kLineLimit);
}

void CMessagePageView::SetLineLimit(int limit) {
    m_model.SetLineLimit(static_cast<std::size_t>(limit));
    setMaximumBlockCount(limit);
}

void CMessagePageView::showEvent(QShowEvent* event) {
    QPlainTextEdit::showEvent(event);
    ScrollToNewest();
}

void CMessagePageView::AppendLine(const std::string& line) {
    if (!m_model.Add(line)) {
        return;
    }
    if (QThread::currentThread() == thread()) {
        ShowPendingLines();
        ShowLines(QString::fromUtf8(line));
        return;
    }
    std::lock_guard lock(m_pendingMutex);
    m_pending.push_back(QString::fromUtf8(line));
    if (!m_flushPosted) {
        // Queued events keep their order: the lines are shown before any box or
        // job end that the same worker hands over after them.
        m_flushPosted = true;
        QMetaObject::invokeMethod(
            this, [this] { ShowPendingLines(); }, Qt::QueuedConnection);
    }
}

void CMessagePageView::ShowPendingLines() {
    QStringList lines;
    {
        std::lock_guard lock(m_pendingMutex);
        lines.swap(m_pending);
        m_flushPosted = false;
    }
    if (!lines.isEmpty()) {
        ShowLines(lines.join(QLatin1Char('\n')));
    }
}

void CMessagePageView::ShowLines(const QString& text) {
    // Appending costs the new lines alone, however long the page has grown.
    appendPlainText(text);
    ScrollToNewest();
}

void CMessagePageView::ScrollToNewest() {
    // The newest line stays in view, from its start.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

} // namespace sorakin::gui
