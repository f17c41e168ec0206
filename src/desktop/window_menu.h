// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's context menu and its keyboard shortcuts: copy and save
// the window's figure, print it with a dialog, zoom the window, About.
#pragma once

#include <QObject>

#include <vector>

class QAction;
class QMenu;
class QPoint;

namespace vemra {

class MainWindow;

// Zoom levels offered in the menu and stepped through by Ctrl+plus/minus:
// from the smallest zoom to the largest that --zoom and Fit allow.
inline constexpr int ZoomLevels[] = {50, 75, 100, 125, 150, 200, 300, 400};

class WindowMenu : public QObject {
    Q_OBJECT
public:
    explicit WindowMenu(MainWindow* window);

    QMenu* menu() const { return m_menu; }
    // Opens the menu at a point on the screen.
    void popup(const QPoint& globalPos);
    // Opens the menu at the widget holding the focus (Shift+F10, Menu key).
    void popupAtFocus();

    // The menu's commands, also reachable by their shortcuts.
    void copyFigure();
    void saveFigure();
    void showAbout();
    // Zooms the window and keeps the zoom for the next start.
    void chooseZoom(int percent);
    void zoomIn();
    void zoomOut();
    void fitToScreen();

    QAction* copyAction() const { return m_copy; }
    QAction* saveAction() const { return m_save; }
    QAction* printAction() const { return m_print; }
    QAction* aboutAction() const { return m_about; }
    QAction* fitAction() const { return m_fit; }
    // The menu entry for a zoom of ZoomLevels; null for others.
    QAction* zoomAction(int percent) const;

    // The entries' texts in the window's language.
    void retranslate();

private:
    void updateZoomChecks();
    int currentPercent() const;

    MainWindow* m_window;
    QMenu* m_menu;
    QMenu* m_zoomMenu = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_save = nullptr;
    QAction* m_print = nullptr;
    QAction* m_about = nullptr;
    QAction* m_fit = nullptr;
    QAction* m_zoomIn = nullptr;
    QAction* m_zoomOut = nullptr;
    std::vector<QAction*> m_zoomLevels;
};

} // namespace vemra
