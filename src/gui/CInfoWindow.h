// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The information window "情報ウィンドウ": a strip of tabs 26 pixels high and,
// under it, one message page per tab. Created hidden at start; its close box
// only hides it, and its pages keep taking lines while it is hidden.

#include <vector>

#include <QSize>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include "app/CSettings.h"
#include "gui/CScreenPlacer.h"

class QTabBar;

namespace sorakin::gui {

class CMessagePageView;

class CInfoWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTabHeight = 26;
    // The smallest window shows this many lines of the page, this wide.
    static constexpr int kMinimumLines = 4;
    static constexpr int kMinimumWidth = 200;
    static constexpr const char* kTitle = QT_TRANSLATE_NOOP("Window", "情報ウィンドウ");
    // What a screen reader says of the window, its tabs and its pages.
    static constexpr const char* kDescription = QT_TRANSLATE_NOOP("Window", "変換と復元の記録を表示します");
    static constexpr const char* kTabsName = QT_TRANSLATE_NOOP("Window", "ページ");
    static constexpr const char* kTabsDescription = QT_TRANSLATE_NOOP("Window", "表示するページを選びます");
    static constexpr const char* kPageDescription =
        QT_TRANSLATE_NOOP("Window", "変換と復元の記録です。行を選んでコピーできます。");

    CInfoWindow();

    // Creates a page with a tab of this label at the end of the strip.
    CMessagePageView* CreatePage(const QString& label);
    // Appends the page and its tab; the tab's index.
    int AddPage(CMessagePageView* page, const QString& label);
    // Shows the page of the selected tab and hides the others.
    void ShowSelectedPage();

    QTabBar* TabBar() const { return m_tabs; }
    CMessagePageView* Page(int index) const;

    // The smallest inner size (frame excluded): the tab strip and
    // kMinimumLines lines of the page with its scroll bars. The window manager
    // is told; a saved size below it is raised to it.
    QSize MinimumSize() const;

    // The place and the outer size (frame included), as the settings keep
    // them. A place off the screen is brought onto it (see CScreenPlacer.h).
    void SetOuterRect(const app::WindowRect& rect);
    app::WindowRect OuterRect() const;

Q_SIGNALS:
    // The user closed the window with its close box; it is hidden already.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void LayOutChildren();
    QSize FrameExtra() const;
    void SettleOuterSize();

    QTabBar* m_tabs;
    std::vector<CMessagePageView*> m_pages;
    CMessagePageView* m_currentPage = nullptr;
    // The outer size asked for: the frame is known only once the window is on
    // screen, so the inner size is corrected then, once.
    QSize m_wantedOuterSize;
    bool m_outerSizeSettled = true;
    bool m_everShown = false;
    CScreenPlacer m_placer{*this};
};

} // namespace sorakin::gui
