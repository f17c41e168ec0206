// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the window for real: each test starts its own CUPS scheduler with a
// cups-pdf queue as the default printer, prints through the program's own
// printing code, and reads the PDFs back with poppler's tools.
//
// Two PDFs tell different things. The one cups-pdf writes is the page as the
// printer got it, after CUPS's filters; its colours are checked. cups-pdf
// passes the page through PostScript and Ghostscript, which turn text into
// outlines, so the texts are read from the job's document as submitted (the
// PDF the program made), which the scheduler keeps.
//
// Expected positions are written out from the window's design in twips
// (14565 × 9405 for the client area, 15 twips to the pixel).

#include "desktop/fonts.h"
#include "desktop/main_window.h"
#include "desktop/print_job.h"
#include "desktop/window_image.h"
#include "desktop/window_printer.h"
#include "interaction/interaction.h"
#include "model/form.h"
#include "private_cups.h"

#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

// Readable QStrings in GoogleTest's failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using vemra::test::settle;
using vemra::test::settleUntil;

using namespace vemra;
using namespace std::chrono_literals;
using vemra::test::PrivateCups;
using vemra::test::runTool;
using vemra::test::ScopedEnvironment;
namespace fs = std::filesystem;

constexpr double ClientWidthTwips = 14565;
constexpr double ClientHeightTwips = 9405;

constexpr auto JobTimeout = 30s;

// Processes events until the condition holds or the deadline passes.
bool settleUntilDeadline(std::chrono::steady_clock::time_point deadline,
                         const std::function<bool()>& condition) {
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        settle();
        QThread::msleep(5);
    }
    return true;
}

bool settleWithin(std::chrono::milliseconds timeout, const std::function<bool()>& condition) {
    return settleUntilDeadline(std::chrono::steady_clock::now() + timeout, condition);
}

const QString NotPrinted = QStringLiteral("印刷できませんでした。");

bool hasJapanese(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff) ||
            (u >= 0xff00 && u <= 0xffef)) {
            return true;
        }
    }
    return false;
}

// --- Reading PDFs back --------------------------------------------------------

struct PdfPages {
    int count = 0;
    double width = 0; // points, as the page is shown (rotation applied)
    double height = 0;
    std::string raw; // pdfinfo's report, for failure messages
};

PdfPages pdfPages(const fs::path& pdf) {
    PdfPages pages;
    pages.raw = runTool({"pdfinfo", pdf.string()}).output;
    std::smatch match;
    if (std::regex_search(pages.raw, match, std::regex(R"(Pages:\s+(\d+))"))) {
        pages.count = std::stoi(match[1].str());
    }
    if (std::regex_search(pages.raw, match,
                          std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))) {
        pages.width = std::stod(match[1].str());
        pages.height = std::stod(match[2].str());
    }
    if (std::regex_search(pages.raw, match, std::regex(R"(Page rot:\s+(\d+))")) &&
        std::stoi(match[1].str()) % 180 == 90) {
        std::swap(pages.width, pages.height);
    }
    return pages;
}

QString pdfText(const fs::path& pdf) {
    return QString::fromStdString(
        runTool({"pdftotext", "-enc", "UTF-8", "-layout", pdf.string(), "-"}).output);
}

QImage renderPage(const fs::path& pdf, const QString& folder) {
    const std::string prefix = (fs::path(folder.toStdString()) / "page").string();
    if (runTool({"pdftoppm", "-r", "100", "-png", "-singlefile", pdf.string(), prefix}).exitCode !=
        0) {
        return {};
    }
    return QImage(QString::fromStdString(prefix + ".png")).convertToFormat(QImage::Format_RGB32);
}

struct Rgb8 {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb8& c) {
    return out << "RGB(" << c.r << "," << c.g << "," << c.b << ")";
}

Rgb8 rgbAt(const QImage& image, QPoint p) {
    const QRgb pixel = image.pixel(p);
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

bool near(const Rgb8& a, const Rgb8& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

constexpr Rgb8 WindowCyan{128, 255, 255};
constexpr Rgb8 Green{0, 255, 0};
constexpr Rgb8 Blue{0, 0, 255};
constexpr Rgb8 Yellow{255, 255, 0};
constexpr Rgb8 Pink{255, 128, 255};
constexpr Rgb8 White{255, 255, 255};
constexpr Rgb8 Iris{32, 32, 32};

// The window's place on a rendered page: the bounds of its light-cyan ground.
QRect windowOnPage(const QImage& page) {
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (near(rgbAt(page, {x, y}), WindowCyan, 3)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

QPoint twipsOnPage(const QRect& window, double x, double y) {
    return {window.left() + qRound(x / ClientWidthTwips * window.width()),
            window.top() + qRound(y / ClientHeightTwips * window.height())};
}

// --- The window and its state -------------------------------------------------

// Every property a handler may write, of the model and of the Qt widgets,
// one line per widget.
std::vector<std::string> windowState(const Form& form, const MainWindow& window) {
    std::vector<std::string> state;
    for (const auto& owned : form.widgets()) {
        const Widget& widget = *owned;
        std::string line = widget.name() + " visible=" + std::to_string(widget.visible());
        if (const auto* box = dynamic_cast<const BoxWidget*>(&widget)) {
            line +=
                " left=" + std::to_string(box->left()) + " width=" + std::to_string(box->width());
        }
        if (const auto* label = dynamic_cast<const Label*>(&widget)) {
            line += " caption=" + label->caption();
        } else if (const auto* text = dynamic_cast<const TextBox*>(&widget)) {
            line += " text=" + text->text();
        } else if (const auto* button = dynamic_cast<const Button*>(&widget)) {
            line += " caption=" + button->caption();
        } else if (const auto* bar = dynamic_cast<const ScrollBar*>(&widget)) {
            line += " value=" + std::to_string(bar->value());
        } else if (const auto* rule = dynamic_cast<const Line*>(&widget)) {
            line += " x1=" + std::to_string(rule->x1()) + " x2=" + std::to_string(rule->x2());
        }
        state.push_back(line);
    }
    for (const auto& [view, model] : window.windowedWidgets()) {
        std::string line = "Qt " + model->name() + " shown=" + std::to_string(view->isVisible());
        if (const auto* box = qobject_cast<const QLineEdit*>(view)) {
            line += " text=" + box->text().toStdString();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(view)) {
            line += " text=" + button->text().toStdString();
        } else if (const auto* bar = qobject_cast<const QScrollBar*>(view)) {
            line += " value=" + std::to_string(bar->value());
        }
        state.push_back(line);
    }
    return state;
}

// Answers every modal message box that opens while it exists, as a user
// pressing OK, and keeps their texts.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(10);
    }

    std::vector<QString> texts;

private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            texts.push_back(QStringLiteral("<a modal window that is no message box>"));
            modal->close();
            return;
        }
        texts.push_back(box->text());
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box->reject();
        }
    }

    QTimer m_timer;
};

class PrintTest : public ::testing::Test {
protected:
    PrintTest()
        : window(form)
        , interaction(form, window, window, window) {}

    void SetUp() override {
        window.showCentred();
        settle();
    }

    // Starts the private scheduler, with an idle PDF queue as its default
    // printer unless told otherwise, and points this process at it.
    void startScheduler(bool withQueue = true) {
        if (const std::string reason = PrivateCups::unavailableReason(); !reason.empty()) {
            GTEST_SKIP() << "printing through a private CUPS scheduler " << reason;
        }
        ASSERT_EQ(cups.start(), "");
        if (withQueue) {
            ASSERT_EQ(cups.addDefaultPdfQueue(), "") << cups.logTail();
        }
        pointAt(cups.socketPath());
    }

    void pointAt(const std::string& server) {
        environment.set("CUPS_SERVER", server);
        environment.unset("LPDEST");
        environment.unset("PRINTER");
    }

    // The far point at +3 D, 33.3 cm in front of the eye: the naked-eye bar
    // moves to 7275 twips with a width of 1815, the near point follows to +6 D.
    void driveFarPoint() {
        form.HScroll1.setValue(42);
        window.syncFromModel();
        settle();
        ASSERT_TRUE(form.Shape1.visible());
        ASSERT_EQ(qobject_cast<QLineEdit*>(window.windowedWidget("Text1"))->text(),
                  QStringLiteral("33.3333333333333"));
    }

    QPushButton* printButton() const {
        return qobject_cast<QPushButton*>(window.windowedWidget("Command1"));
    }

    // Clicks PRINT as the user does and waits until the job has gone to the
    // scheduler or failed, answering any message box.
    std::vector<QString> clickPrint() {
        MessageBoxAnswerer answerer;
        printButton()->click();
        EXPECT_TRUE(settleWithin(JobTimeout, [this] { return !window.printJobInFlight(); }))
            << "the print job never finished";
        settle();
        return answerer.texts;
    }

    Form form;
    MainWindow window;
    Interaction interaction;
    PrivateCups cups;
    ScopedEnvironment environment;
};

// --- A page on an idle printer ------------------------------------------------

struct ColourProbe {
    const char* what;
    double x; // twips in the client area
    double y;
    Rgb8 colour;
    int tolerance;
};

// Places well inside their areas, clear of captions and borders.
const ColourProbe ColourProbes[] = {
    {"title ground, left end", 620, 540, Blue, 8},
    {"title ground, right end", 4200, 540, Blue, 8},
    {"far-point panel", 2600, 2420, Green, 8},
    {"naked-eye bar, left end", 7400, 5370, Green, 8},
    {"naked-eye bar, middle", 8180, 5370, Green, 8},
    {"naked-eye bar, right end", 8960, 5370, Green, 8},
    // A few pixels inside the coloured buttons' edges: exactly their face colour.
    {"distance spectacles button", 340, 6000, Yellow, 8},
    {"distance spectacles button, bottom right", 1600, 6520, Yellow, 8},
    {"near spectacles button", 340, 6960, Pink, 8},
    {"near spectacles button, bottom right", 1600, 7480, Pink, 8},
    {"print button", 10300, 8425, Green, 8},
    {"print button, bottom right", 11390, 8920, Green, 8},
    // The eye behind, drawn into its own box at the page's scale.
    {"eye picture, white of the eye", 847, 4235, White, 24},
    {"eye picture, iris", 442, 4221, Iris, 40},
};

TEST_F(PrintTest, IdlePrinterGetsOneLandscapePageOfTheWindowAsShown) {
    startScheduler();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    ASSERT_NO_FATAL_FAILURE(driveFarPoint());

    EXPECT_EQ(clickPrint(), std::vector<QString>{}) << cups.logTail();
    const std::vector<fs::path> printed = cups.waitForOutput(1, JobTimeout);
    ASSERT_EQ(printed.size(), 1u) << "cups-pdf wrote no PDF within " << JobTimeout.count() << " s\n"
                                  << cups.logTail();

    // The job as submitted: one landscape page whose readouts are real text.
    const std::vector<fs::path> documents = cups.jobDocuments();
    ASSERT_EQ(documents.size(), 1u);
    const PdfPages submitted = pdfPages(documents.front());
    EXPECT_EQ(submitted.count, 1) << submitted.raw;
    EXPECT_GT(submitted.width, submitted.height) << submitted.raw;
    const QString text = pdfText(documents.front());
    for (const QString& expected :
         {QStringLiteral("33.3333333333333"), QStringLiteral("16.6666666666667"),
          QStringLiteral("調節力Vemra"), QStringLiteral("PRINT")}) {
        EXPECT_TRUE(text.contains(expected))
            << expected.toStdString() << " is not text on the page:\n"
            << text.toStdString();
    }

    // The page the printer got: one landscape page with the window on it.
    const PdfPages page = pdfPages(printed.front());
    EXPECT_EQ(page.count, 1) << page.raw;
    ASSERT_GT(page.width, page.height) << page.raw;

    const QTemporaryDir renders;
    ASSERT_TRUE(renders.isValid());
    const QImage image = renderPage(printed.front(), renders.path());
    ASSERT_FALSE(image.isNull()) << "pdftoppm could not render " << printed.front();
    const QRect onPage = windowOnPage(image);
    ASSERT_FALSE(onPage.isEmpty()) << "the window's light-cyan ground is not on the page";

    // Scaled to fit, undistorted and centred.
    EXPECT_NEAR(static_cast<double>(onPage.width()) / onPage.height(),
                ClientWidthTwips / ClientHeightTwips, 0.02)
        << "window on the page at " << onPage.x() << "," << onPage.y() << " " << onPage.width()
        << "×" << onPage.height();
    EXPECT_GT(std::max(static_cast<double>(onPage.width()) / image.width(),
                       static_cast<double>(onPage.height()) / image.height()),
              0.85)
        << "the window does not fill the page";
    EXPECT_NEAR(onPage.center().x(), image.width() / 2.0, image.width() * 0.01);
    EXPECT_NEAR(onPage.center().y(), image.height() / 2.0, image.height() * 0.01);

    for (const ColourProbe& probe : ColourProbes) {
        const QPoint at = twipsOnPage(onPage, probe.x, probe.y);
        EXPECT_PRED3(near, rgbAt(image, at), probe.colour, probe.tolerance)
            << probe.what << " at twips " << probe.x << "," << probe.y << ", page pixel " << at.x()
            << "," << at.y();
    }
    // Where the naked-eye bar stands at start-up there is no green now.
    const QPoint startUpPlace = twipsOnPage(onPage, 6300, 5370);
    EXPECT_FALSE(near(rgbAt(image, startUpPlace), Green, 60))
        << "green at the naked-eye bar's start-up place, page pixel " << startUpPlace.x() << ","
        << startUpPlace.y();
}

// --- Printers that cannot print -----------------------------------------------

enum class Printer { SchedulerUnreachable, NoQueue, Stopped, Rejecting, Idle };

struct PrinterCase {
    const char* name;
    Printer printer;
    // Part of the reason the message must give; empty when the page prints.
    const char* reasonFragment;
    bool namesQueue; // the reason names the printer
};

std::ostream& operator<<(std::ostream& out, const PrinterCase& c) {
    return out << c.name;
}

class PrinterStateTest : public PrintTest, public ::testing::WithParamInterface<PrinterCase> {
protected:
    void preparePrinter() {
        const PrinterCase& c = GetParam();
        if (c.printer == Printer::SchedulerUnreachable) {
            ASSERT_TRUE(unreachable.isValid());
            pointAt(unreachable.filePath(QStringLiteral("no-such-scheduler.sock")).toStdString());
            return;
        }
        startScheduler(c.printer != Printer::NoQueue);
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        if (c.printer == Printer::Stopped) {
            ASSERT_EQ(cups.stopQueue(), "");
        } else if (c.printer == Printer::Rejecting) {
            ASSERT_EQ(cups.rejectJobs(), "");
        }
    }

    QTemporaryDir unreachable;
};

TEST_P(PrinterStateTest, PrintClickReportsWhyNothingWasPrintedAndChangesNothing) {
    const PrinterCase& c = GetParam();
    preparePrinter();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    ASSERT_NO_FATAL_FAILURE(driveFarPoint());
    form.Command2.click(); // distance spectacles on
    window.syncFromModel();
    settle();

    const std::vector<std::string> before = windowState(form, window);
    form.startJournal();
    const std::vector<QString> messages = clickPrint();
    const std::vector<std::string> writes = form.takeJournal();

    EXPECT_EQ(writes, std::vector<std::string>{}) << "printing wrote to the window's widgets";
    EXPECT_EQ(windowState(form, window), before);

    if (c.reasonFragment[0] == '\0') {
        EXPECT_EQ(messages, std::vector<QString>{});
        const std::vector<fs::path> printed = cups.waitForOutput(1, JobTimeout);
        ASSERT_EQ(printed.size(), 1u) << cups.logTail();
        const PdfPages page = pdfPages(printed.front());
        EXPECT_EQ(page.count, 1) << page.raw;
        EXPECT_GT(page.width, page.height) << page.raw;
        return;
    }

    // One message: that nothing was printed, then why, on a line of its own.
    ASSERT_EQ(messages.size(), 1u) << "one message box per click";
    const QString firstLine = NotPrinted + QLatin1Char('\n');
    ASSERT_TRUE(messages.front().startsWith(firstLine)) << messages.front().toStdString();
    const QString reason = messages.front().mid(firstLine.size());
    ASSERT_FALSE(reason.trimmed().isEmpty());
    EXPECT_TRUE(hasJapanese(reason)) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reasonFragment))) << reason.toStdString();
    if (c.namesQueue) {
        EXPECT_TRUE(reason.contains(QString::fromStdString(cups.queueName())))
            << reason.toStdString();
    }
    EXPECT_EQ(messages.front().count(NotPrinted), 1);

    // Nothing went to the printer.
    EXPECT_EQ(cups.jobDocuments(), std::vector<fs::path>{});
    EXPECT_EQ(cups.outputPdfs(), std::vector<fs::path>{});
}

INSTANTIATE_TEST_SUITE_P(
    , PrinterStateTest,
    ::testing::Values(
        PrinterCase{"NoSchedulerAtAll", Printer::SchedulerUnreachable, "接続できません", false},
        PrinterCase{"SchedulerWithoutPrinters", Printer::NoQueue, "既定のプリンター", false},
        PrinterCase{"DefaultQueueStopped", Printer::Stopped, "停止", true},
        PrinterCase{"DefaultQueueRejectsJobs", Printer::Rejecting, "受け付けていません", true},
        PrinterCase{"DefaultQueueIdle", Printer::Idle, "", false}),
    [](const ::testing::TestParamInfo<PrinterCase>& info) { return std::string(info.param.name); });

// --- A scheduler that keeps the program waiting -------------------------------

// A scheduler stopped with SIGSTOP accepts connections and never answers, as a
// hung one does: every request waits until it runs again.
TEST_F(PrintTest, StoppedSchedulerLeavesTheWindowAnsweringAndPrintsOnceItRuns) {
    startScheduler();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    ASSERT_NO_FATAL_FAILURE(driveFarPoint());
    QPushButton* button = printButton();
    const QString toolTip = button->toolTip();
    ASSERT_TRUE(cups.pause());

    MessageBoxAnswerer answerer;
    const auto clicked = std::chrono::steady_clock::now();
    button->click();

    // An arrow click on the target's scroll bar moves the target within a
    // second of the PRINT click; a window held by the scheduler would not.
    auto* target = qobject_cast<QScrollBar*>(window.windowedWidget("HScroll3"));
    ASSERT_NE(target, nullptr);
    const int before = form.HScroll3.value();
    target->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_TRUE(settleUntilDeadline(clicked + 1s, [&] {
        return form.HScroll3.value() == before + 1 && form.Line6.visible();
    })) << "the window did not answer while the scheduler was stopped";

    // The job is on its way, and the PRINT button says so.
    EXPECT_TRUE(window.printJobInFlight());
    EXPECT_TRUE(button->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(button->cursor().shape(), Qt::BusyCursor);
    EXPECT_NE(button->toolTip(), toolTip);
    EXPECT_TRUE(hasJapanese(button->toolTip())) << button->toolTip().toStdString();

    // Further clicks while it is on its way start nothing.
    button->click();
    button->click();
    settle();

    ASSERT_TRUE(cups.resume());
    ASSERT_TRUE(settleWithin(JobTimeout, [this] { return !window.printJobInFlight(); }))
        << cups.logTail();
    EXPECT_FALSE(button->testAttribute(Qt::WA_SetCursor)) << "the busy cursor stayed";
    EXPECT_EQ(button->toolTip(), toolTip);
    EXPECT_EQ(answerer.texts, std::vector<QString>{});

    const std::vector<fs::path> printed = cups.waitForOutput(1, JobTimeout);
    ASSERT_EQ(printed.size(), 1u) << cups.logTail();
    settle();
    EXPECT_FALSE(window.printJobInFlight()) << "a click made while waiting was queued";
    EXPECT_EQ(cups.jobDocuments().size(), 1u);
    // The page is the window as it was at the click: the target came after.
    const QString text = pdfText(cups.jobDocuments().front());
    EXPECT_TRUE(text.contains(QStringLiteral("33.3333333333333"))) << text.toStdString();
}

// Ending the program while the scheduler keeps a job waiting: the window goes
// at once, the job is let go after a short grace, and its PDF is removed.
TEST_F(PrintTest, EndingWithAJobInFlightLetsItGoAndRemovesItsFile) {
    startScheduler();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    const QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    environment.set("TMPDIR", temporary.path().toStdString());
    const fs::path tmp = temporary.path().toStdString();
    ASSERT_TRUE(cups.pause());

    {
        Form otherForm;
        auto other = std::make_unique<MainWindow>(otherForm);
        const Interaction otherInteraction(otherForm, *other, *other, *other);
        other->show();
        settle();
        MessageBoxAnswerer answerer;
        qobject_cast<QPushButton*>(other->windowedWidget("Command1"))->click();
        ASSERT_TRUE(other->printJobInFlight());
        ASSERT_FALSE(fs::is_empty(tmp)) << "the page was not written to the temporary folder";

        const auto ending = std::chrono::steady_clock::now();
        other.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - ending, PrintJob::ExitGrace + 5s)
            << "ending waited for the stopped scheduler";
        settle();
        EXPECT_EQ(answerer.texts, std::vector<QString>{});
    }
    EXPECT_TRUE(fs::is_empty(tmp)) << "the job's PDF was left behind";

    // The abandoned request finds its file gone once the scheduler runs again,
    // and reports to nobody.
    ASSERT_TRUE(cups.resume());
    MessageBoxAnswerer answerer;
    settleWithin(3s, [] { return false; });
    EXPECT_EQ(answerer.texts, std::vector<QString>{});
    EXPECT_EQ(cups.jobDocuments(), std::vector<fs::path>{});
}

// --- The print dialog ---------------------------------------------------------

// The value of one attribute of a job, as the scheduler reports it.
std::string jobAttribute(int job, const char* name) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    std::string value;
    if (ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO)) {
        char text[256];
        ippAttributeString(attribute, text, sizeof text);
        value = text;
    }
    ippDelete(response);
    return value;
}

// The standard dialog, answered as a user would: landscape is already chosen,
// two copies are asked for, then Print. The page goes to the default printer
// with the dialog's settings, by the same way as PRINT's.
TEST_F(PrintTest, PrintDialogPrintsTheChosenCopiesOfTheWindowWithoutHoldingIt) {
    startScheduler();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    // Upright A4 as the queue's paper, as on most office printers; the dialog
    // offers the queue's own paper first.
    ASSERT_EQ(runTool({vemra::test::findTool("lpadmin"), "-p", cups.queueName(), "-o",
                       "PageSize-default=A4"},
                      cups.clientEnvironment())
                  .exitCode,
              0);
    ASSERT_NO_FATAL_FAILURE(driveFarPoint());

    bool answered = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || answered) {
            return;
        }
        answered = true;
        auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
        ASSERT_NE(copies, nullptr) << "no copies box in the dialog";
        copies->setValue(2);
        dialog->accept();
    });
    answer.start(10);
    MessageBoxAnswerer messages;
    window.printWithDialog();
    answer.stop();
    ASSERT_TRUE(answered) << "no print dialog opened";
    EXPECT_TRUE(window.printJobInFlight()) << "the job was submitted on the GUI thread";

    ASSERT_TRUE(settleWithin(JobTimeout, [this] { return !window.printJobInFlight(); }));
    EXPECT_EQ(messages.texts, std::vector<QString>{});
    ASSERT_EQ(cups.waitForOutput(1, JobTimeout).size(), 1u) << cups.logTail();
    const std::vector<fs::path> documents = cups.jobDocuments();
    ASSERT_EQ(documents.size(), 1u);
    const PdfPages submitted = pdfPages(documents.front());
    EXPECT_EQ(submitted.count, 1) << submitted.raw;
    EXPECT_GT(submitted.width, submitted.height) << "not landscape: " << submitted.raw;
    const QString text = pdfText(documents.front());
    EXPECT_TRUE(text.contains(QStringLiteral("33.3333333333333"))) << text.toStdString();

    // The scheduler numbers jobs from 1.
    EXPECT_EQ(jobAttribute(1, "copies"), "2");
    EXPECT_EQ(jobAttribute(1, "job-name"), window.windowTitle().toStdString());
}

// "Print to file" in the dialog: Qt writes the PDF and no scheduler is asked.
TEST_F(PrintTest, PrintingToAFileWritesOneLandscapePageOfTheWindow) {
    for (const char* tool : {"pdfinfo", "pdftotext"}) {
        if (vemra::test::findTool(tool).empty()) {
            GTEST_SKIP() << tool << " is not installed (Debian package poppler-utils)";
        }
    }
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    pointAt(folder.filePath(QStringLiteral("no-such-scheduler.sock")).toStdString());
    ASSERT_NO_FATAL_FAILURE(driveFarPoint());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = folder.filePath(QStringLiteral("figure.pdf"));
    printer.setOutputFileName(file);
    printer.setPageOrientation(QPageLayout::Landscape);
    MessageBoxAnswerer messages;
    window.printOn(printer);
    settle();
    EXPECT_FALSE(window.printJobInFlight());
    EXPECT_EQ(messages.texts, std::vector<QString>{});

    const PdfPages pages = pdfPages(file.toStdString());
    EXPECT_EQ(pages.count, 1) << pages.raw;
    EXPECT_GT(pages.width, pages.height) << pages.raw;
    const QString text = pdfText(file.toStdString());
    for (const QString& expected : {QStringLiteral("33.3333333333333"), QStringLiteral("PRINT")}) {
        EXPECT_TRUE(text.contains(expected)) << text.toStdString();
    }
}

} // namespace
