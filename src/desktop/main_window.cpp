// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "age_table_frame.h"
#include "application_look.h"
#include "caption_button.h"
#include "fonts.h"
#include "language_settings.h"
#include "model_scroll_bar.h"
#include "print_job.h"
#include "scene_painter.h"
#include "scene_view.h"
#include "spoken_accessible.h"
#include "window_image.h"
#include "window_menu.h"
#include "window_printer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMoveEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace vemra {

namespace {

constexpr Qt::WindowFlags FixedWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Runs a message box to its end. It answers only keys pressed while it is
// up: Return held on a button that opens a message would otherwise answer the
// message at its first repeat.
void runMessageBox(QMessageBox& box) {
    makeRoomForTitle(box);
    KeyRepeatFilter filter;
    QCoreApplication::instance()->installEventFilter(&filter);
    box.exec();
    QCoreApplication::instance()->removeEventFilter(&filter);
}

} // namespace

MainWindow::MainWindow(Form& form, QWidget* parent)
    : QWidget(parent, FixedWindowFlags)
    , m_form(form)
    , m_printJob(std::make_unique<PrintJob>())
    , m_announcer(form) {
    installSpokenAccessibility();
    connect(m_printJob.get(), &PrintJob::finished, this, [this](const QString& problem) {
        showPrintJobInFlight(false);
        if (!problem.isEmpty()) {
            reportPrintProblem(problem);
        }
    });
    // The desktop's own texts speak the language of the window's form.
    setInterfaceLanguage(form.language());
    setObjectName(QStringLiteral("Vemra"));
    setWindowTitle(QString::fromStdString(form.title()));
    const QSize client = clientSizeAt(1.0);
    setFixedSize(client);

    m_scene = new SceneView(form, this);
    m_scene->setGeometry(QRect(QPoint(0, 0), client));
    // A drag on the scale is released as a scroll bar's thumb drag is: one
    // change of its bar, then the window shows the outcome.
    connect(m_scene, &SceneView::dragReleased, this,
            [this] { runHandler([this] { m_scene->releaseDrag(); }); });
    createWindowedWidgets();
    createNotice();
    m_spoken = new SpokenStatus(this);

    QWidget* previous = nullptr;
    for (Widget* widget : form.tabOrder()) {
        QWidget* next = windowedWidget(widget->name());
        if (previous != nullptr) {
            setTabOrder(previous, next);
        }
        previous = next;
    }
    syncFromModel();
    m_menu = new WindowMenu(this);
}

MainWindow::~MainWindow() {
    m_printJob->disconnect(this);
    if (m_printJob->busy() && isVisible()) {
        // Off the screen before waiting for the job; no message box now.
        hide();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    m_printJob.reset();
}

void MainWindow::createWindowedWidgets() {
    for (const auto& owned : m_form.widgets()) {
        Widget* widget = owned.get();
        if (!widget->isWindowed()) {
            continue;
        }
        QWidget* view = nullptr;
        switch (widget->kind()) {
        case WidgetKind::Button: {
            auto& model = static_cast<Button&>(*widget);
            auto* button = new CaptionButton(this);
            button->setFont(toQFont(model.font));
            button->setAutoDefault(false);
            button->setFocusPolicy(Qt::StrongFocus);
            if (model.faceColor) {
                QPalette palette = button->palette();
                palette.setColor(QPalette::Button, toQColor(*model.faceColor));
                button->setPalette(palette);
                button->setFaceColour(toQColor(*model.faceColor));
            }
            connect(button, &QPushButton::clicked, this,
                    [this, &model] { runHandler([&model] { model.click(); }); });
            m_buttons.push_back({button, widget});
            view = button;
            break;
        }
        case WidgetKind::ScrollBar: {
            auto& model = static_cast<ScrollBar&>(*widget);
            auto* bar = new ModelScrollBar(this);
            bar->setRange(model.min, model.max);
            bar->setSingleStep(model.smallChange);
            bar->setPageStep(model.largeChange);
            bar->setValue(model.value());
            // At once, like a button's click: gestures are handled in the
            // order they arrive, so a click that follows a step of the bar
            // in the event queue always sees the step done. The bar has set
            // up any auto-repeat before it changes its value, and a message
            // opened by the handler ends the press first (showMessage).
            connect(bar, &QScrollBar::valueChanged, this, [this, &model](int value) {
                runHandler([&model, value] { model.setValue(value); });
            });
            m_scrollBars.push_back({bar, widget});
            view = bar;
            break;
        }
        case WidgetKind::TextBox: {
            auto& model = static_cast<TextBox&>(*widget);
            auto* box = new QLineEdit(this);
            box->setFont(toQFont(model.font));
            box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            box->setFocusPolicy(model.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, toQColor(model.backColor));
            palette.setColor(QPalette::Text, toQColor(model.foreColor));
            box->setPalette(palette);
            connect(box, &QLineEdit::textEdited, this,
                    [&model](const QString& text) { model.setTypedText(text.toStdString()); });
            // The window's menu, not the editing menu: nothing reads what is typed.
            box->setContextMenuPolicy(Qt::NoContextMenu);
            m_textBoxes.push_back({box, widget});
            view = box;
            break;
        }
        case WidgetKind::Frame:
            view = new AgeTableFrame(static_cast<Frame&>(*widget), this);
            break;
        default:
            continue;
        }
        view->setObjectName(QString::fromStdString(widget->name()));
        view->setGeometry(toPixels(static_cast<BoxWidget&>(*widget).rect()).toRect());
        m_all.push_back({view, widget});
    }
    applyTexts();
}

void MainWindow::applyTexts() {
    for (const auto& [view, widget] : m_all) {
        if (!widget->tooltip().empty()) {
            view->setToolTip(QString::fromStdString(widget->tooltip()));
        }
        if (!widget->accessibleName().empty()) {
            view->setAccessibleName(QString::fromStdString(widget->accessibleName()));
        }
        if (auto* frame = qobject_cast<AgeTableFrame*>(view)) {
            frame->refreshTexts();
        }
    }
}

void MainWindow::showInLanguage(Language language) {
    if (language == m_form.language() && language == interfaceLanguage()) {
        return;
    }
    m_form.setLanguage(language);
    setInterfaceLanguage(language);
    // The application's name first: a title that differs from it gets it
    // appended ("title — name"), which would mix the two languages.
    const QString title = QString::fromStdString(m_form.title());
    QGuiApplication::setApplicationDisplayName(title);
    setWindowTitle(title);
    applyTexts();
    placeWindowedWidgets();
    syncFromModel();
    m_announcer.resync(); // the same figures in other words are no news
    showNotice({});
    placeNotice();
    update();
    emit languageChanged(language);
}

void MainWindow::switchLanguage() {
    const Language other =
        m_form.language() == Language::Japanese ? Language::English : Language::Japanese;
    showInLanguage(other);
    rememberLanguage(other);
}

QWidget* MainWindow::windowedWidget(std::string_view name) const {
    for (const auto& binding : m_all) {
        if (binding.model->name() == name) {
            return binding.view;
        }
    }
    return nullptr;
}

void MainWindow::runHandler(const std::function<void()>& handler) {
    handler();
    syncFromModel();
    const std::string notice = m_form.takeNotice();
    showNotice(notice);
    const std::string said = m_announcer.announce(notice);
    if (!said.empty()) {
        m_spoken->announce(QString::fromStdString(said));
    }
}

namespace {

// Where the notice stands, in twips: below the spectacles' panel, left of PRINT.
constexpr Rect NoticeBox{240, 8280, 9600, 540};

} // namespace

void MainWindow::createNotice() {
    m_notice = new QFrame(this);
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setFrameShape(QFrame::Box);
    m_notice->setAutoFillBackground(true);
    QPalette palette = m_notice->palette();
    palette.setColor(QPalette::Window, QColor(0xff, 0xff, 0xe1));
    palette.setColor(QPalette::WindowText, Qt::black);
    m_notice->setPalette(palette);
    m_noticeText = new QLabel(m_notice);
    m_noticeText->setObjectName(QStringLiteral("notice-text"));
    auto* close = new QToolButton(m_notice);
    close->setObjectName(QStringLiteral("notice-close"));
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus); // the notice never takes the focus from a scroll bar
    connect(close, &QToolButton::clicked, m_notice, &QWidget::hide);
    auto* layout = new QHBoxLayout(m_notice);
    layout->setContentsMargins(6, 0, 2, 0);
    layout->addWidget(m_noticeText, 1);
    layout->addWidget(close);
    m_notice->hide();
    placeNotice();
}

void MainWindow::placeNotice() {
    const QRectF pixels = toPixels(NoticeBox);
    m_notice->setGeometry(QRectF(pixels.topLeft() * m_zoom, pixels.size() * m_zoom).toRect());
    m_notice->setFont(toQFont(FontSpec{FontFace::Proportional, 10.5}, m_zoom));
    m_notice->findChild<QToolButton*>()->setAccessibleName(uiText("閉じる"));
}

void MainWindow::showNotice(const std::string& text) {
    m_noticeText->setText(QString::fromStdString(text));
    m_notice->setVisible(!text.empty());
}

QString MainWindow::notice() const {
    return m_notice->isHidden() ? QString() : m_noticeText->text();
}

QString MainWindow::announcement() const {
    return m_spoken->text();
}

void MainWindow::syncFromModel() {
    for (const auto& [button, model] : m_buttons) {
        const QString caption = QString::fromStdString(static_cast<Button*>(model)->caption());
        if (button->text() != caption) {
            button->setText(caption);
        }
    }
    for (const auto& [bar, model] : m_scrollBars) {
        const auto& scrollBar = static_cast<const ScrollBar&>(*model);
        if (bar->value() != scrollBar.value()) {
            const QSignalBlocker blocker(bar);
            bar->setValue(scrollBar.value());
        }
        bar->setValueText(QString::fromStdString(ScrollValueText(m_form, scrollBar)));
    }
    for (const auto& [box, model] : m_textBoxes) {
        const QString text = QString::fromStdString(static_cast<TextBox*>(model)->text());
        if (box->text() != text) {
            box->setText(text);
            box->setCursorPosition(0); // a long readout shows its leading digits
        }
        // The readout as spoken, with its unit and side of the eye.
        const QString spoken =
            QString::fromStdString(ReadoutValueText(m_form, static_cast<const TextBox&>(*model)));
        if (box->accessibleDescription() != spoken) {
            box->setAccessibleDescription(spoken);
        }
    }
    for (const auto& [view, model] : m_all) {
        if (view->isVisibleTo(this) != model->visible()) {
            view->setVisible(model->visible());
        }
    }
    m_scene->refresh();
}

void MainWindow::showMessage(std::string_view text) {
    for (const auto& binding : m_scrollBars) {
        binding.view->abandonGesture();
    }
    syncFromModel();
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), toQString(text), QMessageBox::Ok, this);
    runMessageBox(box);
}

void MainWindow::printWindow() {
    // One job at a time. A click while a page is on its way is ignored, not
    // queued: with a scheduler that keeps the program waiting, impatient
    // clicks would each come out as another copy once it answers again.
    if (printJobInFlight()) {
        return;
    }
    submitPage(defaultPageLayout(), {});
}

bool MainWindow::printJobInFlight() const {
    return m_printJob->busy();
}

void MainWindow::submitPage(const QPageLayout& layout, PrintDestination destination) {
    std::unique_ptr<QTemporaryDir> folder = PrintJob::makeFolder();
    if (!folder) {
        reportPrintProblem(problemText({PrintOutcome::Problem::NoTemporaryFile, {}, {}}));
        return;
    }
    const QString pdf = folder->filePath(QStringLiteral("vemra.pdf"));
    if (!writePdfPage(
            pdf, layout, size(), [this](QPainter& painter) { paintWindow(painter, *this); },
            windowTitle())) {
        reportPrintProblem(problemText({PrintOutcome::Problem::NoPage, {}, {}}));
        return;
    }
    if (m_printJob->start(std::move(folder), pdf, std::move(destination), windowTitle())) {
        showPrintJobInFlight(true);
    }
}

void MainWindow::showPrintJobInFlight(bool inFlight) {
    QWidget* button = windowedWidget("Command1");
    if (button == nullptr) {
        return;
    }
    if (inFlight) {
        m_printButtonToolTip = button->toolTip();
        button->setCursor(Qt::BusyCursor);
        button->setToolTip(printJobInFlightNotice());
    } else {
        button->unsetCursor();
        button->setToolTip(m_printButtonToolTip);
    }
}

void MainWindow::reportPrintProblem(const QString& problem) {
    for (const auto& binding : m_scrollBars) {
        binding.view->abandonGesture();
    }
    QMessageBox box(QMessageBox::Warning, windowTitle(), notPrintedMessage(problem),
                    QMessageBox::Ok, this);
    runMessageBox(box);
}

void MainWindow::endProgram() {
    QCoreApplication::exit(0);
}

QMargins MainWindow::frameMargins() const {
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

void MainWindow::centreOnScreen() {
    QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    QRect outer(QPoint(0, 0), size().grownBy(frameMargins()));
    outer.moveCenter(screen->geometry().center());
    // A window larger than the screen keeps its title bar within reach.
    const QRect available = screen->availableGeometry();
    outer.moveTopLeft(
        QPoint(std::max(outer.left(), available.left()), std::max(outer.top(), available.top())));
    move(outer.topLeft()); // a window's position is that of its frame
}

void MainWindow::showCentred() {
    // Where the frame is known before the window is shown, this is the place
    // for good. On X11 the window manager frames the window only as it maps
    // it; moveEvent then centres it once more, with the frame it got, a
    // moment after it first appears.
    centreOnScreen();
    m_centredWithFrame = frameMargins();
    show();
    if (QWidget* farPoint = windowedWidget("HScroll1")) {
        farPoint->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (m_centredWithFrame && frameMargins() != *m_centredWithFrame) {
        // Once only: from here on the window goes where the user moves it.
        m_centredWithFrame.reset();
        if (const std::optional<int> restored = std::exchange(m_restoredZoom, std::nullopt)) {
            setZoom(std::min(*restored, fittingZoomPercent()) / 100.0);
        }
        centreOnScreen();
    }
}

} // namespace vemra
