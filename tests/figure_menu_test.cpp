// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's figure, its context menu with the shortcuts, and the zoom,
// with real mouse and key events under the offscreen platform.
#include "desktop/command_line.h"
#include "desktop/figure_export.h"
#include "desktop/language_settings.h"
#include "desktop/main_window.h"
#include "desktop/model_scroll_bar.h"
#include "desktop/scene_painter.h"
#include "desktop/window_menu.h"
#include "fake_ports.h"
#include "interaction/case_setup.h"
#include "interaction/interaction.h"
#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegion>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

namespace {

using namespace vemra;
using vemra::test::settle;
using vemra::test::settleUntil;

// The screen's own pixels: every widget paints itself as on screen.
QImage screenPixels(MainWindow& window, qreal ratio = 1.0) {
    QImage image(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    window.render(&image);
    image = image.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

long differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return differing;
}

// Runs `answer` on the next modal dialog once it is up.
void answerNextDialog(const std::function<void(QWidget*)>& answer) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start(10);
}

class FigureMenuTest : public ::testing::Test {
protected:
    FigureMenuTest()
        : window(form)
        , interaction(form, desktop, desktop, desktop) {
        CaseSetup setup;
        setup.farPoint = 42; // +3 D
        setup.target = 40;   // +2.5 D
        setup.distanceLens = 30;
        setup.nearLens = 44;
        applyCase(form, setup);
        window.syncFromModel();
    }

    void show() {
        window.showCentred();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The window's shortcuts (Ctrl+C, Ctrl+S) reach only the active window.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        settle();
    }

    // A right click at a point of the client area, through the window system.
    void rightClick(QPoint at) {
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, at);
        settle();
    }

    QMenu* openMenu() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    void closeMenu() {
        if (QMenu* menu = openMenu()) {
            menu->close();
            settle();
        }
    }

    Form form;
    FakeDesktop desktop;
    MainWindow window;
    Interaction interaction;
};

// --- The figure ------------------------------------------------------------------

TEST_F(FigureMenuTest, PngFigureIsTheScreensPixels) {
    for (const qreal ratio : {1.0, 2.0}) {
        QImage figure = renderFigure(window, ratio);
        figure.setDevicePixelRatio(1.0);
        EXPECT_EQ(figure.size(), QSize(971, 627) * ratio);
        const QImage screen = screenPixels(window, ratio);
        EXPECT_EQ(differingPixels(figure, screen), 0) << "ratio " << ratio;
    }
}

// A figure shows the window at rest: the widget holding the focus, here the
// far-point bar and then a coloured button, looks as any other.
TEST_F(FigureMenuTest, FigureLeavesOutTheFocus) {
    show();
    for (const char* name : {"HScroll1", "Command2"}) {
        window.windowedWidget(name)->setFocus();
        settle();
        ASSERT_TRUE(window.windowedWidget(name)->hasFocus());
        QImage figure = renderFigure(window, 1.0);
        figure.setDevicePixelRatio(1.0);
        const QImage focused = screenPixels(window);
        EXPECT_GT(differingPixels(figure, focused), 0) << name << ": the screen shows the focus";
        window.windowedWidget(name)->clearFocus();
        settle();
        EXPECT_EQ(differingPixels(figure, screenPixels(window)), 0) << name;
    }
}

TEST_F(FigureMenuTest, SavedFilesTakeTheFormatOfTheirExtension) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString png = folder.filePath(QStringLiteral("f.png"));
    const QString pdf = folder.filePath(QStringLiteral("f.pdf"));
    const QString svg = folder.filePath(QStringLiteral("f.svg"));
    EXPECT_EQ(writeFigure(window, png, FigureFormat::Png, 2.0), QString());
    EXPECT_EQ(QImage(png).size(), QSize(1942, 1254));
    EXPECT_EQ(writeFigure(window, pdf, FigureFormat::Pdf), QString());
    QFile pdfFile(pdf);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdfFile.readAll().startsWith("%PDF"));
    EXPECT_EQ(writeFigure(window, svg, FigureFormat::Svg), QString());
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QByteArray drawing = svgFile.readAll();
    EXPECT_TRUE(drawing.contains("<svg"));
    EXPECT_TRUE(drawing.contains("33.3333333333333")) << "far point readout kept as text";

    // Nothing is left behind where a file cannot be written.
    const QString nowhere = folder.filePath(QStringLiteral("missing/f.png"));
    EXPECT_NE(writeFigure(window, nowhere, FigureFormat::Png), QString());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// --- The SVG drawing, rendered back to pixels ---------------------------------------

// The tolerance of the reference images.
using vemra::test::AcceptedShare;
using vemra::test::ChannelTolerance;

// The SVG figure as librsvg shows it, at its own size; null if rsvg-convert
// is missing.
QImage renderedSvg(const QByteArray& svg, const QTemporaryDir& folder) {
    const QString in = folder.filePath(QStringLiteral("figure.svg"));
    const QString out = folder.filePath(QStringLiteral("figure.png"));
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size()) {
        return {};
    }
    file.close();
    if (QProcess::execute(
            QStringLiteral("rsvg-convert"),
            {QStringLiteral("--background-color=white"), in, QStringLiteral("-o"), out}) != 0) {
        return {};
    }
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

struct SvgCase {
    const char* name;
    CaseSetup setup;
};

std::ostream& operator<<(std::ostream& out, const SvgCase& c) {
    return out << c.name;
}

class SvgFigureTest : public FigureMenuTest, public ::testing::WithParamInterface<SvgCase> {};

// Every hatched zone, bar, line and frame lies where the window shows it:
// nothing runs over the scale or the margins for want of a clip. Texts are
// held to the tolerance the page's reference test gives them: librsvg places
// glyphs at fractions of a pixel and Qt at whole ones, so their edges differ
// whatever the drawing; each text's pixels must match within a pixel's
// reach, all but a fifth of them.
TEST_P(SvgFigureTest, SvgShowsWhatThePngShows) {
    if (QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty()) {
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    }
    Form caseForm;
    MainWindow caseWindow(caseForm);
    const Interaction caseInteraction(caseForm, desktop, desktop, desktop);
    applyCase(caseForm, GetParam().setup);
    caseWindow.syncFromModel();

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray svg = svgFigure(caseWindow);
    ASSERT_FALSE(svg.isEmpty());
    for (const char* family :
         {"font-family=\"'IPAPGothic', sans-serif\"", "width=\"971px\" height=\"627px\""}) {
        EXPECT_TRUE(svg.contains(family)) << family;
    }
    EXPECT_FALSE(svg.contains("<image")) << "scroll-bar arrows as vectors, not bitmaps";
    const QImage drawn = renderedSvg(svg, folder);
    ASSERT_FALSE(drawn.isNull());
    QImage shown = renderFigure(caseWindow, 1.0);
    shown.setDevicePixelRatio(1.0);
    ASSERT_EQ(drawn.size(), shown.size());

    // Where texts are: the canvas's, and the widgets that show text.
    QRegion texts;
    std::vector<QRect> textBoxes;
    for (const Primitive& primitive : buildScene(caseForm).primitives) {
        if (const auto* text = std::get_if<TextItem>(&primitive.item)) {
            textBoxes.push_back(toPixels(text->box).toAlignedRect().adjusted(-2, -2, 2, 2));
        }
    }
    for (const auto& [view, model] : caseWindow.windowedWidgets()) {
        if (qobject_cast<const QScrollBar*>(view) == nullptr && !view->isHidden()) {
            textBoxes.push_back(view->geometry().adjusted(-1, -1, 1, 1));
        }
    }
    for (const QRect& box : textBoxes) {
        texts += box;
    }
    const auto close = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= ChannelTolerance &&
               std::abs(qGreen(a) - qGreen(b)) <= ChannelTolerance &&
               std::abs(qBlue(a) - qBlue(b)) <= ChannelTolerance;
    };
    // A pixel of one image found within a pixel's reach in the other.
    const auto nearby = [&](const QImage& one, const QImage& other, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (other.rect().contains(x + dx, y + dy) &&
                    close(one.pixel(x, y), other.pixel(x + dx, y + dy))) {
                    return true;
                }
            }
        }
        return false;
    };
    for (const QRect& box : textBoxes) {
        const QRect inside = box.intersected(shown.rect());
        long outOfPlace = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                outOfPlace += !close(shown.pixel(x, y), drawn.pixel(x, y)) &&
                              !(nearby(shown, drawn, x, y) && nearby(drawn, shown, x, y));
            }
        }
        EXPECT_LE(outOfPlace, long(0.2 * inside.width() * inside.height()))
            << "text at " << inside.x() << "," << inside.y() << " " << inside.width() << "x"
            << inside.height();
    }
    long compared = 0;
    long differing = 0;
    QImage diff = shown;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (texts.contains(QPoint(x, y))) {
                continue;
            }
            ++compared;
            const QColor a = shown.pixel(x, y);
            const QColor b = drawn.pixel(x, y);
            if (std::abs(a.red() - b.red()) > ChannelTolerance ||
                std::abs(a.green() - b.green()) > ChannelTolerance ||
                std::abs(a.blue() - b.blue()) > ChannelTolerance) {
                ++differing;
                diff.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    }
    const long allowed = long(AcceptedShare * compared);
    if (differing > allowed) {
        const QString stem =
            QDir::temp().filePath(QStringLiteral("vemra-svg-%1").arg(GetParam().name));
        drawn.save(stem + QStringLiteral(".svg.png"));
        shown.save(stem + QStringLiteral(".png"));
        diff.save(stem + QStringLiteral(".diff.png"));
        ADD_FAILURE() << differing << " of " << compared << " pixels differ (at most " << allowed
                      << " may); see " << stem.toStdString() << ".*.png";
    }
}

CaseSetup svgCase(std::optional<ScrollUnits> far, std::optional<ScrollUnits> amplitude,
                  std::optional<ScrollUnits> target, std::optional<ScrollUnits> distanceLens,
                  std::optional<ScrollUnits> nearLens) {
    CaseSetup setup;
    setup.farPoint = far;
    setup.amplitude = amplitude;
    setup.target = target;
    setup.distanceLens = distanceLens;
    setup.nearLens = nearLens;
    return setup;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SvgFigureTest,
    ::testing::Values(
        // --far 2 --amplitude 3 --target 2.5 --near-lens 3.5, the worksheet of the help
        SvgCase{"Worksheet", svgCase(38, 12, 40, std::nullopt, 44)},
        // A readout longer than its box (33.3333333333333), shown cut as on screen
        SvgCase{"LongReadout", svgCase(42, std::nullopt, 40, std::nullopt, 44)},
        SvgCase{"StartUp",
                svgCase(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt)},
        // A hyperope with both spectacles on
        SvgCase{"HyperopeBothSpectacles", svgCase(22, 8, 46, 30, 38)}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The context menu and its shortcuts ---------------------------------------------

TEST_F(FigureMenuTest, RightButtonOpensTheMenuOverCanvasBarsBoxesAndButtons) {
    show();
    const QPoint places[] = {
        {20, 20},                                               // canvas
        window.windowedWidget("HScroll1")->geometry().center(), // scroll bar
        window.windowedWidget("Text1")->geometry().center(),    // text box
        window.windowedWidget("Command2")->geometry().center(), // button
        window.windowedWidget("Frame3")->geometry().center(),   // age table
    };
    for (const QPoint& at : places) {
        rightClick(at);
        EXPECT_EQ(openMenu(), window.menu()->menu()) << "at " << at.x() << "," << at.y();
        closeMenu();
    }
    EXPECT_EQ(form.HScroll1.value(), 42) << "a right click moves no bar";
}

TEST_F(FigureMenuTest, MenuKeyAndShiftF10OpenTheMenu) {
    show();
    // The Menu key reaches the focus widget as a context-menu event from the
    // keyboard (on X11 the platform plugin turns the key into one).
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5));
    QApplication::sendEvent(QApplication::focusWidget(), &menuKey);
    settle();
    EXPECT_EQ(openMenu(), window.menu()->menu()) << "Menu key";
    closeMenu();
    QTest::keyClick(window.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(openMenu(), window.menu()->menu()) << "Shift+F10";
    closeMenu();
}

TEST_F(FigureMenuTest, CtrlCPutsPngSvgAndAnImageOnTheClipboard) {
    show();
    QApplication::clipboard()->clear();
    QTest::keyClick(window.windowHandle(), Qt::Key_C, Qt::ControlModifier);
    settle();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(png.size(), window.size() * window.devicePixelRatioF());
    EXPECT_TRUE(data->data(QStringLiteral("image/svg+xml")).contains("16.6666666666667"));
}

TEST_F(FigureMenuTest, CtrlSSavesInTheFormatOfTheChosenFilter) {
    show();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    bool answered = false;
    answerNextDialog([&folder, &answered](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        const QStringList filters = dialog->nameFilters();
        EXPECT_EQ(filters.size(), 3);
        dialog->selectNameFilter(filters.value(2)); // PDF
        // The folder first, then the name typed into the dialog's name field,
        // as a user types it. Choosing a filter makes the dialog rename the
        // file it offers to that filter's type, at a moment of its own, so the
        // name is typed until the field holds it.
        dialog->setDirectory(folder.path());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        const QDeadlineTimer deadline(std::chrono::seconds(10));
        do {
            QCoreApplication::processEvents();
            name->setText(QStringLiteral("worksheet"));
            QCoreApplication::processEvents();
        } while (name->text() != QLatin1String("worksheet") && !deadline.hasExpired());
        answered = true;
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::keyClick(window.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(settleUntil([&] { return answered; })) << "Ctrl+S opened no Save dialog";
    ASSERT_TRUE(settleUntil([&] { return QFile::exists(folder.filePath("worksheet.pdf")); }))
        << "saved as: " << QDir(folder.path()).entryList(QDir::Files).join(u' ').toStdString();
}

TEST_F(FigureMenuTest, SaveDialogNamesTheFileTypesInTheWindowsLanguage) {
    const std::pair<Language, QStringList> cases[] = {
        {Language::Japanese,
         {QStringLiteral("PNG 画像 (*.png)"), QStringLiteral("SVG 図形 (*.svg)"),
          QStringLiteral("PDF 文書 (*.pdf)")}},
        {Language::English,
         {QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG drawing (*.svg)"),
          QStringLiteral("PDF document (*.pdf)")}},
    };
    show();
    for (const auto& [language, expected] : cases) {
        window.showInLanguage(language);
        QStringList filters;
        answerNextDialog([&filters](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            filters = dialog->nameFilters();
            static_cast<QDialog*>(dialog)->reject();
        });
        window.menu()->saveAction()->trigger();
        EXPECT_TRUE(settleUntil([&] { return !filters.isEmpty(); }));
        EXPECT_EQ(filters, expected);
    }
    window.showInLanguage(Language::Japanese);
}

// A message box is wide enough for the whole window title in its title bar.
TEST_F(FigureMenuTest, MessageBoxLeavesRoomForItsTitle) {
    show();
    for (const Language language : {Language::Japanese, Language::English}) {
        window.showInLanguage(language);
        int width = 0;
        int titleWidth = 0;
        answerNextDialog([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), window.windowTitle());
            QFont bold = box->font();
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
            width = box->width();
            box->accept();
        });
        window.showMessage("調節域がありません");
        EXPECT_GE(width, titleWidth + 150) << "title and the frame's buttons";
    }
    window.showInLanguage(Language::Japanese);
}

TEST_F(FigureMenuTest, CtrlPOpensThePrintDialogInLandscape) {
    show();
    bool seen = false;
    answerNextDialog([&seen](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->printer()->pageLayout().orientation(), QPageLayout::Landscape);
        dialog->reject();
    });
    QTest::keyClick(window.windowHandle(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(settleUntil([&] { return seen; }));
    EXPECT_EQ(desktop.pagesPrinted, 0);
}

TEST_F(FigureMenuTest, AboutNamesVersionLicenceAndQt) {
    show();
    QString text;
    answerNextDialog([&text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        box->accept();
    });
    window.menu()->aboutAction()->trigger();
    EXPECT_TRUE(text.contains(QStringLiteral(VEMRA_VERSION))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("GPL-3.0-or-later")));
    EXPECT_TRUE(text.contains(QString::fromLatin1(qVersion())));
    EXPECT_TRUE(text.contains(QStringLiteral(QT_VERSION_STR)));
    EXPECT_TRUE(text.contains(QStringLiteral("正の D は眼前です: --far 2 は 2 D の近視")))
        << "which sign is in front of the eye";
}

// --- Zoom ---------------------------------------------------------------------------

TEST_F(FigureMenuTest, At150PercentEverythingIsWhereItWasScaled) {
    show();
    QWidget* focused = window.windowedWidget("HScroll3");
    focused->setFocus();
    settle();
    const QImage before = screenPixels(window);

    // Ctrl+plus twice: 125 %, then 150 %.
    QTest::keyClick(window.windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(window.windowHandle(), Qt::Key_Equal, Qt::ControlModifier);
    settle();
    EXPECT_EQ(window.zoom(), 1.5);
    EXPECT_EQ(window.size(), QSize(1456, 940));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed size";
    EXPECT_EQ(savedZoomPercent(), 150);
    for (const auto& [view, model] : window.windowedWidgets()) {
        const QRectF twips = toPixels(static_cast<const BoxWidget*>(model)->rect());
        const QRect expected = QRectF(twips.topLeft() * 1.5, twips.size() * 1.5).toRect();
        EXPECT_EQ(view->geometry(), expected) << model->name();
    }
    // The state is kept: values, readouts, focus.
    EXPECT_EQ(form.HScroll1.value(), 42);
    EXPECT_EQ(qobject_cast<QLineEdit*>(window.windowedWidget("Text1"))->text(),
              QStringLiteral("33.3333333333333"));
    EXPECT_EQ(QApplication::focusWidget(), focused);

    // Drawn bars where they were, scaled: the naked-eye bar's green inside it.
    const QImage zoomed = screenPixels(window);
    const QRectF bar = toPixels(form.Shape1.rect());
    const QPoint inside = (QPointF(bar.left() + 10, bar.center().y()) * 1.5).toPoint();
    EXPECT_EQ(QColor(zoomed.pixel(inside)), QColor(0, 255, 0));
    const QPoint lineAt = (QPointF(form.Line6.x1() / TwipsPerPixel, 300) * 1.5).toPoint();
    EXPECT_EQ(QColor(zoomed.pixel(lineAt)), QColor(255, 0, 0)) << "target line";

    // A bar is worked by the mouse at the zoom: its right arrow steps once.
    auto* farBar = static_cast<ModelScrollBar*>(window.windowedWidget("HScroll1"));
    QTest::mouseClick(farBar, Qt::LeftButton, {},
                      QPoint(farBar->width() - 5, farBar->height() / 2));
    settle();
    EXPECT_EQ(form.HScroll1.value(), 43);
    form.HScroll1.setValue(42);
    window.syncFromModel();
    focused->setFocus(); // where it was before the click
    QTest::mouseMove(window.windowHandle(), QPoint(3, 3));
    settle();

    // Ctrl+0 is 100 % again, pixel for pixel as before.
    QTest::keyClick(window.windowHandle(), Qt::Key_0, Qt::ControlModifier);
    settle();
    EXPECT_EQ(window.size(), QSize(971, 627));
    EXPECT_EQ(savedZoomPercent(), 100);
    EXPECT_EQ(differingPixels(screenPixels(window), before), 0);
}

TEST_F(FigureMenuTest, ZoomStepsStopAtTheEndsAndFitUsesTheScreen) {
    // The steps run over the whole range --zoom and Fit allow.
    EXPECT_EQ(std::begin(ZoomLevels)[0], MinimumZoomPercent);
    EXPECT_EQ(std::end(ZoomLevels)[-1], MaximumZoomPercent);
    window.menu()->chooseZoom(MaximumZoomPercent);
    window.menu()->zoomIn();
    EXPECT_EQ(window.zoom(), MaximumZoomPercent / 100.0);
    window.menu()->chooseZoom(MinimumZoomPercent);
    window.menu()->zoomOut();
    EXPECT_EQ(window.zoom(), MinimumZoomPercent / 100.0);

    window.menu()->fitToScreen();
    const int percent = int(std::lround(window.zoom() * 100));
    const QSize available = window.screen()->availableGeometry().size();
    const QSize frame = window.frameGeometry().size() - window.size();
    EXPECT_TRUE(QRect(QPoint(), available).contains(QRect(QPoint(), window.size() + frame)));
    const QSize larger = MainWindow::clientSizeAt((percent + 1) / 100.0) + frame;
    EXPECT_FALSE(larger.width() <= available.width() && larger.height() <= available.height());
    EXPECT_EQ(savedZoomPercent(), percent);
}

TEST_F(FigureMenuTest, ZoomedFigureIsTheZoomedScreen) {
    window.setZoom(1.25);
    QImage figure = renderFigure(window, 1.0);
    figure.setDevicePixelRatio(1.0);
    EXPECT_EQ(figure.size(), QSize(1213, 783));
    EXPECT_EQ(differingPixels(figure, screenPixels(window)), 0);
}

} // namespace
