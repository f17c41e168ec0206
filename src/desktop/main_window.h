// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on screen: the canvas with the drawn scale, and above it
// the buttons, text boxes, scroll bars and the age table as real Qt widgets
// bound to the model.
#pragma once

#include "interaction/ports.h"
#include "interaction/spoken_readings.h"
#include "model/form.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPageLayout;
class QPrinter;

namespace vemra {

class SceneView;
class CaptionButton;
class ModelScrollBar;
class WindowMenu;
class PrintJob;
class SpokenStatus;
struct PrintDestination;

class MainWindow : public QWidget, public MessagePort, public PrinterPort, public SessionPort {
    Q_OBJECT
public:
    explicit MainWindow(Form& form, QWidget* parent = nullptr);
    // Takes the window off the screen first, then lets a print job still on
    // its way finish or go (PrintJob::ExitGrace).
    ~MainWindow() override;

    // Shows the window, frame and all, centred on its screen, the far-point
    // bar holding the focus.
    void showCentred();

    // Modal message with only an OK button and no icon.
    void showMessage(std::string_view text) override;
    // Prints the client area as shown, as one page on the default printer.
    // Returns at once: the page is painted now and submitted by a worker
    // thread; a failure is reported by a message box once it is known. While
    // a job is on its way, further requests are ignored.
    void printWindow() override;
    // The standard print dialog (printer, paper, copies), landscape
    // preselected, then the client area on one page as printWindow does.
    void printWithDialog();
    // The part of printWithDialog after the dialog was accepted: the page
    // goes to the printer chosen there, with its settings, or to its file.
    void printOn(QPrinter& printer);
    // Whether a print job is on its way to the print service.
    bool printJobInFlight() const;
    // Ends the program with exit status 0.
    void endProgram() override;

    // The whole window, canvas and widgets, at `zoom` times its normal size
    // (1 = 971 × 627 pixels): geometry and fonts scaled, drawing sharp.
    // Scroll values, texts and the focus stay as they are.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // The client area's size at a zoom.
    static QSize clientSizeAt(double zoom);
    // The largest zoom, in whole percent, at which the window with its frame
    // fits the available area of its screen. Before the window manager has
    // framed the window, a usual frame is assumed.
    int fittingZoomPercent() const;
    // A zoom kept from another screen (a projector's), made to fit this one:
    // the zoom, or the fitting one when that is smaller. Again once the
    // window manager has framed the window, with its real frame.
    void setRestoredZoom(int percent);
    // Moves the window so that the frame, as far as it is known, has its
    // centre at the screen's centre.
    void centreOnScreen();
    // The context menu: figure, printing, zoom and About.
    WindowMenu* menu() const { return m_menu; }

    // Rewrites every text of the window in `language`: captions, tooltips,
    // accessible names, the title and the desktop's own messages.
    void showInLanguage(Language language);

    // Brings every Qt widget in line with the model and repaints the canvas.
    void syncFromModel();

    SceneView* sceneView() const { return m_scene; }
    // The Qt widget standing for a windowed widget of the model, by its name.
    QWidget* windowedWidget(std::string_view name) const;

    template <class QtWidget> struct Binding {
        QtWidget* view;
        Widget* model;
    };
    // Every windowed widget of the model with the Qt widget standing for it.
    const std::vector<Binding<QWidget>>& windowedWidgets() const { return m_all; }
    const Form& form() const { return m_form; }
    Form& form() { return m_form; }
    // The notice shown now of a value stopped short; empty when none shows.
    QString notice() const;
    // The last announcement made to assistive technology.
    QString announcement() const;

public slots:
    // Shows the window in the other language and remembers the choice for
    // the next start.
    void switchLanguage();

signals:
    void languageChanged(vemra::Language language);

protected:
    // Centres the window again once the window manager has put its frame
    // around it.
    void moveEvent(QMoveEvent* event) override;
    // Right button anywhere on the window, the Menu key: the window's menu.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createWindowedWidgets();
    // Each windowed widget where the model places it, at the zoom; some are
    // placed elsewhere in English.
    void placeWindowedWidgets();
    // Tooltips and accessible names of the windowed widgets, from the model.
    void applyTexts();
    // The frame around the client area as far as it is known: nothing until
    // the window manager has framed the window.
    QMargins frameMargins() const;
    // Runs a handler started by the user, then shows its outcome: the
    // widgets, the notice the handlers gave (or none) and one announcement
    // of what changed.
    void runHandler(const std::function<void()>& handler);
    // The notice below the spectacles' panel, left of PRINT, where the window
    // has no controls; hidden while there is nothing to say.
    void createNotice();
    void placeNotice();
    void showNotice(const std::string& text);
    // Paints the client area into a PDF with that page layout now and hands
    // it to the print job for the destination.
    void submitPage(const QPageLayout& layout, PrintDestination destination);
    // While a job is on its way, the PRINT button shows a busy cursor and
    // says so in its tooltip.
    void showPrintJobInFlight(bool inFlight);
    // The warning message box for a page that was not printed.
    void reportPrintProblem(const QString& problem);

    Form& m_form;
    SceneView* m_scene = nullptr;
    std::vector<Binding<CaptionButton>> m_buttons;
    std::vector<Binding<ModelScrollBar>> m_scrollBars;
    std::vector<Binding<QLineEdit>> m_textBoxes;
    std::vector<Binding<QWidget>> m_all;
    // From showCentred until the window manager has framed the window: the
    // frame the window was centred with.
    std::optional<QMargins> m_centredWithFrame;
    double m_zoom = 1.0;
    // Until the window manager has framed the window: a zoom kept from the
    // last run, to be fitted again with the real frame.
    std::optional<int> m_restoredZoom;
    WindowMenu* m_menu = nullptr;
    std::unique_ptr<PrintJob> m_printJob;
    QString m_printButtonToolTip;
    GestureAnnouncer m_announcer;
    SpokenStatus* m_spoken = nullptr;
    QFrame* m_notice = nullptr;
    QLabel* m_noticeText = nullptr;
};

} // namespace vemra
