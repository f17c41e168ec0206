// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_menu.h"

#include "language_settings.h"

#include "application_look.h"
#include "command_line.h"
#include "command_line_texts.h"
#include "figure_export.h"
#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QShortcut>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace vemra {

namespace {

// Creates each menu command as an action owned by the window. Callers may pass empty text because
// retranslate() fills in every visible label later. The context keeps a shortcut limited to this
// window, so it does not fire while another top-level window is active.
QAction* addCommand(QMenu* menu, MainWindow* window, const QString& text,
                    const QList<QKeySequence>& shortcuts) {
    auto* action = new QAction(text, window);
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action); // the shortcut works without the menu open
    menu->addAction(action);
    return action;
}

// The file types of the Save dialog, named in the window's language.
struct FigureFilter {
    // A Save dialog filter, marked for translation, and the suffix added when the typed name has
    // no known extension. The order matters: saveFigure matches the chosen filter by its index in
    // this array, and the first entry is the fallback.
    std::string_view filter;
    const char* suffix;
};

// How practice and worksheets are reached, with the rounding rules; the
// page's About says the same.
constexpr std::string_view PracticeAbout =
    N_("練習：メニューの「練習」（または vemra --practice 7、ページでは ?practice=7）で症例を解き、"
       "答え合わせができます。距離は cm で ±0.5 cm まで、度数は 0.25 D 単位で判定します。"
       "ワークシート：vemra --worksheet 5 --seed 3 --export w.pdf で問題と解答の PDF を作れます。");

// PNG comes first, so it is the filter preselected in the dialog and the one used when the chosen
// filter cannot be matched.
const FigureFilter FigureFilters[] = {
    {N_("PNG 画像 (*.png)"), "png"},
    {N_("SVG 図形 (*.svg)"), "svg"},
    {N_("PDF 文書 (*.pdf)"), "pdf"},
};

} // namespace

WindowMenu::WindowMenu(MainWindow* window)
    : QObject(window)
    , m_window(window)
    , m_menu(new QMenu(window)) {
    // The three file commands are created with empty text; their labels come from the
    // retranslate() call below.
    m_copy = addCommand(m_menu, window, {}, {QKeySequence::Copy});
    m_save = addCommand(m_menu, window, {}, {QKeySequence::Save});
    m_print = addCommand(m_menu, window, {}, {QKeySequence::Print});
    connect(m_copy, &QAction::triggered, this, &WindowMenu::copyFigure);
    connect(m_save, &QAction::triggered, this, &WindowMenu::saveFigure);
    connect(m_print, &QAction::triggered, window, &MainWindow::printWithDialog);

    // The zoom submenu is created with no title; retranslate() sets it.
    QMenu* zoom = m_menu->addMenu(QString());
    m_zoomMenu = zoom;
    auto* levels = new QActionGroup(this);
    // Entries are appended in the order of ZoomLevels, so m_zoomLevels[i] always belongs to
    // ZoomLevels[i]; zoomAction and updateZoomChecks rely on that pairing.
    for (const int percent : ZoomLevels) {
        QList<QKeySequence> keys;
        // Only the 100 % entry gets a shortcut, Ctrl+0, which resets the zoom.
        if (percent == 100) {
            keys = {QKeySequence(Qt::CTRL | Qt::Key_0)};
        }
        QAction* level = addCommand(zoom, window, QStringLiteral("%1 %").arg(percent), keys);
        level->setCheckable(true);
        levels->addAction(level);
        // The level is captured by value, so each entry keeps its own percent after the loop ends.
        connect(level, &QAction::triggered, this, [this, percent] { chooseZoom(percent); });
        m_zoomLevels.push_back(level);
    }
    // Fit gives a zoom that may not be in ZoomLevels, so after it no level entry may be checked.
    m_fit = addCommand(zoom, window, {}, {});
    connect(m_fit, &QAction::triggered, this, &WindowMenu::fitToScreen);
    zoom->addSeparator();
    // Two sequences are given because on many keyboards the plus sign needs Shift, while Ctrl with
    // the equals key reaches the same command.
    m_zoomIn =
        addCommand(zoom, window, {},
                   {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_zoomOut = addCommand(zoom, window, {}, {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    connect(m_zoomIn, &QAction::triggered, this, &WindowMenu::zoomIn);
    connect(m_zoomOut, &QAction::triggered, this, &WindowMenu::zoomOut);
    // The zoom can change through shortcuts or Fit while the menu is closed, so the checks are
    // refreshed each time the submenu opens.
    connect(zoom, &QMenu::aboutToShow, this, &WindowMenu::updateZoomChecks);

    m_menu->addSeparator();
    m_about = m_menu->addAction(QString());
    connect(m_about, &QAction::triggered, this, &WindowMenu::showAbout);
    // This must come after every action exists, because retranslate() dereferences all of the
    // action pointers.
    retranslate();
    connect(window, &MainWindow::languageChanged, this, &WindowMenu::retranslate);

    // Shift+F10 opens the menu from the keyboard; the Menu key reaches the
    // window as a context-menu event.
    auto* keyboard = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), window);
    connect(keyboard, &QShortcut::activated, this, &WindowMenu::popupAtFocus);
}

// Searches by value and returns the entry at the same index. For example, 125 gives
// m_zoomLevels[3], and 110 gives null.
QAction* WindowMenu::zoomAction(int percent) const {
    for (std::size_t i = 0; i < std::size(ZoomLevels); ++i) {
        if (ZoomLevels[i] == percent) {
            return m_zoomLevels[i];
        }
    }
    return nullptr;
}

// The checks are refreshed first, so a popup opened by the mouse also shows the current zoom.
void WindowMenu::popup(const QPoint& globalPos) {
    updateZoomChecks();
    m_menu->popup(globalPos);
}

void WindowMenu::popupAtFocus() {
    QWidget* focus = m_window->focusWidget();
    // The focus widget is used only if it lies inside this window; otherwise, or when nothing has
    // focus, the menu opens at the window's centre.
    QWidget* anchor = focus != nullptr && m_window->isAncestorOf(focus) ? focus : m_window;
    popup(anchor->mapToGlobal(anchor->rect().center()));
}

int WindowMenu::currentPercent() const {
    // The zoom is rounded to a whole percent, so a zoom of 0.995 counts as 100 and gets the 100 %
    // check.
    return int(std::lround(m_window->zoom() * 100));
}

void WindowMenu::updateZoomChecks() {
    const int current = currentPercent();
    for (std::size_t i = 0; i < std::size(ZoomLevels); ++i) {
        m_zoomLevels[i]->setChecked(ZoomLevels[i] == current);
    }
}

void WindowMenu::copyFigure() {
    // The figure is rendered at the screen's pixel ratio, so on a 2× display the image has twice
    // the logical size in pixels.
    const QImage image = renderFigure(*m_window, m_window->devicePixelRatioF());
    auto* data = new QMimeData;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage stored = image;
    // The ratio is reset to 1 so that the PNG bytes and the image data carry the full pixel size
    // rather than the logical size.
    stored.setDevicePixelRatio(1.0);
    stored.save(&buffer, "PNG");
    data->setData(QStringLiteral("image/png"), png);
    // SVG is offered as a second format only when svgFigure produced something.
    if (const QByteArray svg = svgFigure(*m_window); !svg.isEmpty()) {
        data->setData(QStringLiteral("image/svg+xml"), svg);
    }
    data->setImageData(stored);
    // The clipboard takes ownership of the mime data, which is why it is allocated without a
    // parent.
    QApplication::clipboard()->setMimeData(data);
}

void WindowMenu::retranslate() {
    m_copy->setText(uiText("画像をコピー(&C)"));
    m_save->setText(uiText("画像を保存(&S)..."));
    m_print->setText(uiText("印刷(&P)..."));
    m_zoomMenu->setTitle(uiText("表示倍率(&Z)"));
    m_fit->setText(uiText("画面に合わせる(&F)"));
    m_zoomIn->setText(uiText("拡大(&I)"));
    m_zoomOut->setText(uiText("縮小(&O)"));
    m_about->setText(uiText("Vemraについて(&A)"));
}

void WindowMenu::saveFigure() {
    QStringList filters;
    for (const FigureFilter& filter : FigureFilters) {
        filters << uiText(filter.filter);
    }
    // PNG is preselected. The dialog writes the filter the user picked back into this string.
    QString selected = filters.constFirst();
    QString path =
        QFileDialog::getSaveFileName(m_window, uiText("画像を保存"), QStringLiteral("vemra.png"),
                                     filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty()) {
        return;
    }
    std::optional<FigureFormat> format = figureFormatFor(path);
    if (!format) {
        // No known extension: the one of the chosen filter.
        const qsizetype index = std::max<qsizetype>(0, filters.indexOf(selected));
        path += QLatin1Char('.') + QLatin1String(FigureFilters[index].suffix);
        format = figureFormatFor(path);
    }
    const QString problem =
        writeFigure(*m_window, path, *format, m_window->devicePixelRatioF() * 1.0);
    if (!problem.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, m_window->windowTitle(),
                        uiText("画像を保存できませんでした。\n%1\n%2")
                            .arg(QDir::toNativeSeparators(path), problem),
                        QMessageBox::Ok, m_window);
        makeRoomForTitle(box);
        box.exec();
    }
}

void WindowMenu::showAbout() {
    // The five arguments fill %1 to %5 in number order, whatever their order in the text: version,
    // runtime Qt, build-time Qt, sign convention, then practice help. Both texts are HTML-escaped
    // because the about box shows rich text.
    QMessageBox::about(
        m_window, uiText("Vemraについて"),
        uiText("<p><b>調節力Vemra</b> %1</p>"
               "<p>調節力の計算尺 — 検眼を学ぶ人のための教材</p>"
               "<p>ライセンス: GPL-3.0-or-later（GNU 一般公衆利用許諾書 第3版以降）。"
               "自由ソフトウェアです。無保証です。</p>"
               "<p>%4</p>"
               "<p>%5</p>"
               "<p>Qt %2（ビルド時 %3）</p>")
            .arg(QStringLiteral(VEMRA_VERSION), QString::fromLatin1(qVersion()),
                 QStringLiteral(QT_VERSION_STR),
                 commandLineText(CommandLineText::SignConvention,
                                 interfaceLanguage() == Language::Japanese
                                     ? MessageLanguage::Japanese
                                     : MessageLanguage::English)
                     .toHtmlEscaped(),
                 uiText(PracticeAbout).toHtmlEscaped()));
}

// The zoom is saved even when setZoom returns early because the value is unchanged.
void WindowMenu::chooseZoom(int percent) {
    m_window->setZoom(percent / 100.0);
    saveZoomPercent(percent);
    updateZoomChecks();
}

// Moves to the first level above the rounded current zoom. For example, 110 goes to 125. At 400 or
// above nothing happens.
void WindowMenu::zoomIn() {
    const int current = currentPercent();
    for (const int percent : ZoomLevels) {
        if (percent > current) {
            chooseZoom(percent);
            return;
        }
    }
}

// Walks the levels from the largest down. For example, 110 goes to 100. At 50 or below nothing
// happens.
void WindowMenu::zoomOut() {
    const int current = currentPercent();
    for (auto level = std::rbegin(ZoomLevels); level != std::rend(ZoomLevels); ++level) {
        if (*level < current) {
            chooseZoom(*level);
            return;
        }
    }
}

void WindowMenu::fitToScreen() {
    // The window is centred after it has been resized to the new zoom.
    chooseZoom(m_window->fittingZoomPercent());
    m_window->centreOnScreen();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // A mouse click opens the menu at the pointer. The Menu key and other keyboard reasons open it
    // at the focused widget instead. The event is accepted so that it goes no further.
    if (event->reason() == QContextMenuEvent::Mouse) {
        m_menu->popup(event->globalPos());
    } else {
        m_menu->popupAtFocus();
    }
    event->accept();
}

} // namespace vemra
