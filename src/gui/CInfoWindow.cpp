// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CInfoWindow.h"

#include <algorithm>
#include <cmath>

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTabBar>
#include <QTextLayout>
#include <QWindow>

#include "gui/CMessagePageView.h"
#include "gui/MainIcon.h"
#include "gui/ResourceTables.h"
#include "gui/WindowCatalogue.h"

namespace sorakin::gui {

namespace {

constexpr int kDefaultWidth = 240;
constexpr int kDefaultHeight = 400;

// Tahoma 14 px thin where it is installed, else the nearest sans font at 14 px.
QFont PageFont() {
    const QString tahoma = QStringLiteral("Tahoma");
    QFont font(tahoma);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(14);
    font.setWeight(QFontDatabase::families().contains(tahoma) ? QFont::Thin : QFont::Normal);
    return font;
}

// The height of a line of the page: its Japanese text is drawn in a fallback
// font, often taller than the page's own.
int PageLineHeight(const QFont& font) {
    QTextLayout layout(QStringLiteral("[変換]情報ウィンドウ Ag"), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return static_cast<int>(std::ceil(line.height()));
}

} // namespace

CInfoWindow::CInfoWindow() : QWidget(nullptr), m_tabs(new QTabBar(this)) {
    setObjectName(QStringLiteral("CBaseDebug"));
    setWindowTitle(WindowText(kWindowContext, kTitle));
    setAccessibleName(windowTitle());
    setAccessibleDescription(WindowText(kWindowContext, kDescription));
    m_tabs->setAccessibleName(WindowText(kWindowContext, kTabsName));
    m_tabs->setAccessibleDescription(WindowText(kWindowContext, kTabsDescription));
    setWindowIcon(MainIcon());
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(PageFont());
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { ShowSelectedPage(); });
    move(0, 0);
    resize(kDefaultWidth, kDefaultHeight);
    LayOutChildren();
}

CMessagePageView* CInfoWindow::CreatePage(const QString& label) {
    auto* page = new CMessagePageView(this);
    page->hide();
    AddPage(page, label);
    ShowSelectedPage();
    return page;
}

int CInfoWindow::AddPage(CMessagePageView* page, const QString& label) {
    const int index = static_cast<int>(m_pages.size());
    // The keyboard may select and copy lines too: the caret shows that the page has the focus.
    page->setTextInteractionFlags(page->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    page->setAccessibleName(label);
    page->setAccessibleDescription(WindowText(kWindowContext, kPageDescription));
    m_pages.push_back(page);
    m_tabs->insertTab(index, label);
    LayOutChildren();
    return index;
}

CMessagePageView* CInfoWindow::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(m_pages.size())) {
        return nullptr;
    }
    return m_pages[static_cast<std::size_t>(index)];
}

void CInfoWindow::ShowSelectedPage() {
    CMessagePageView* selected = Page(m_tabs->currentIndex());
    if (selected == nullptr) {
        return;
    }
    if (m_currentPage != nullptr && m_currentPage != selected) {
        m_currentPage->hide();
    }
    selected->show();
    m_currentPage = selected;
}

void CInfoWindow::closeEvent(QCloseEvent* event) {
    // Closing only hides: the lines stay for the next time it is shown.
    event->ignore();
    hide();
    Q_EMIT closedByUser();
}

void CInfoWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutChildren();
    SettleOuterSize();
}

void CInfoWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    SettleOuterSize();
}

void CInfoWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the window manager's resizing is bounded: the widget's own minimum
    // would bound every resize the program makes too. The offscreen platform
    // has no window manager to tell (and warns when told).
    QWindow* window = windowHandle();
    if (window != nullptr && window->minimumSize() != MinimumSize() &&
        QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window->setMinimumSize(MinimumSize());
    }
    m_everShown = true;
    SettleOuterSize();
}

void CInfoWindow::LayOutChildren() {
    m_tabs->setGeometry(0, 0, width(), kTabHeight);
    for (CMessagePageView* page : m_pages) {
        page->setGeometry(0, kTabHeight, width(), std::max(0, height() - kTabHeight));
    }
}

QSize CInfoWindow::FrameExtra() const {
    return frameGeometry().size() - geometry().size();
}

QSize CInfoWindow::MinimumSize() const {
    int page = kMinimumLines * PageLineHeight(font());
    if (const CMessagePageView* view = Page(0)) {
        const int margin = static_cast<int>(std::ceil(view->document()->documentMargin()));
        page += 2 * (view->frameWidth() + margin) + view->horizontalScrollBar()->sizeHint().height();
    }
    return QSize(kMinimumWidth, kTabHeight + page);
}

void CInfoWindow::SetOuterRect(const app::WindowRect& rect) {
    const QSize extra = FrameExtra();
    // Until the window is shown, the size kept is the size asked for.
    m_wantedOuterSize = QSize(rect.width, rect.height);
    resize(m_wantedOuterSize.expandedTo(MinimumSize() + extra) - extra);
    m_outerSizeSettled = !extra.isNull();
    m_placer.Place(QPoint(rect.left, rect.top));
}

void CInfoWindow::SettleOuterSize() {
    if (m_outerSizeSettled || !isVisible()) {
        return;
    }
    const QSize extra = FrameExtra();
    if (extra.isNull()) {
        return;
    }
    m_outerSizeSettled = true;
    resize((m_wantedOuterSize - extra).expandedTo(MinimumSize()));
}

app::WindowRect CInfoWindow::OuterRect() const {
    const QRect frame = frameGeometry();
    app::WindowRect rect{frame.left(), frame.top(), frame.width(), frame.height()};
    // Until the frame is known, the size asked for is the size the window has.
    if (!m_outerSizeSettled && (!m_everShown || !FrameExtra().isNull())) {
        rect.width = m_wantedOuterSize.width();
        rect.height = m_wantedOuterSize.height();
    }
    return rect;
}

} // namespace sorakin::gui
