// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/application_look.h"
#include "desktop/command_line.h"
#include "desktop/command_line_texts.h"
#include "desktop/figure_export.h"
#include "desktop/fonts.h"
#include "desktop/language_settings.h"
#include "desktop/main_window.h"
#include "desktop/practice_panel.h"
#include "desktop/worksheet_export.h"
#include "interaction/case_setup.h"
#include "interaction/interaction.h"
#include "model/form.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The language of the program's messages on stderr.
vemra::MessageLanguage messages = vemra::MessageLanguage::Japanese;

// While the connection to the display is made, Qt's own complaints are held
// back: if no display can be reached, one clear line says so instead of a
// crash with several lines of plugin diagnostics.
void startupMessageHandler(QtMsgType type, const QMessageLogContext& /*context*/,
                           const QString& /*message*/) {
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        const QString line =
            display.isEmpty()
                ? vemra::commandLineText(vemra::CommandLineText::NoDisplay, messages)
                : vemra::commandLineText(vemra::CommandLineText::CannotConnect, messages)
                      .arg(QString::fromLocal8Bit(display));
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::_Exit(1);
    }
}

// A file the command line asked for could not be written: one line naming
// it and why, and the status of a refused command line.
int reportWriteFailure(vemra::CommandLineText text, const QString& path, const QString& problem) {
    std::fprintf(
        stderr, "%s\n",
        vemra::commandLineText(text, messages).arg(path, problem).toLocal8Bit().constData());
    return vemra::UsageErrorStatus;
}

// SIGTERM, SIGINT and SIGHUP end the program as EXIT does, through the event
// loop, so that what it leaves behind (a print job's temporary PDF) is
// removed on the way out. The handler only writes the signal's number into
// a pipe; the event loop reads it.
int signalPipe[2] = {-1, -1};

void onEndingSignal(int number) {
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

void endOnSignals(QApplication& app) {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        unsigned char number = 0;
        if (read(signalPipe[0], &number, 1) == 1) {
            // The status a shell shows for a program ended by that signal.
            QCoreApplication::exit(128 + number);
        }
    });
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(number, &action, nullptr);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line is read before any window system is contacted: help,
    // version and complaints need no display, and an export uses none.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // One rule for the command line's messages and the window: the language
    // asked for, else the one the user chose last time, else the
    // environment's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    const std::optional<QString> remembered = vemra::rememberedLanguage();
    const QStringList preferred = vemra::environmentLanguages();
    messages = vemra::requestedMessageLanguage(arguments).value_or(
        vemra::chooseLanguage(preferred, std::nullopt, remembered) == vemra::Language::Japanese
            ? vemra::MessageLanguage::Japanese
            : vemra::MessageLanguage::English);
    const vemra::CommandLine commandLine = vemra::parseCommandLine(arguments, messages);
    switch (commandLine.outcome) {
    case vemra::CommandLine::Outcome::PrintAndExit:
        std::fputs(commandLine.text.toLocal8Bit().constData(), stdout);
        return 0;
    case vemra::CommandLine::Outcome::Error:
        std::fprintf(stderr, "%s\n", commandLine.text.toLocal8Bit().constData());
        return vemra::UsageErrorStatus;
    case vemra::CommandLine::Outcome::Export:
    case vemra::CommandLine::Outcome::Worksheet:
        qputenv("QT_QPA_PLATFORM", "offscreen");
        break;
    case vemra::CommandLine::Outcome::Run:
        break;
    }

    const QtMessageHandler defaultHandler = qInstallMessageHandler(startupMessageHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(defaultHandler);

    vemra::identifyApplication();
    const vemra::Language language =
        vemra::chooseLanguage(preferred, commandLine.language, remembered);
    vemra::setInterfaceLanguage(language);
    QApplication::setApplicationDisplayName(vemra::uiText(vemra::Form::Caption));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ostrevia.Vemra"));
    vemra::applyApplicationLook();
    if (const QString notice = vemra::missingJapaneseFontNotice(); !notice.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(notice));
    }

    if (commandLine.outcome == vemra::CommandLine::Outcome::Worksheet) {
        const QString& path = commandLine.exportPath;
        const QString problem = vemra::writeWorksheet(
            path, commandLine.worksheetSeed.value_or(vemra::freshSeed()),
            commandLine.worksheetCases, language, vemra::worksheetPaper(QLocale::system()));
        if (!problem.isEmpty()) {
            return reportWriteFailure(vemra::CommandLineText::CannotWriteWorksheet, path, problem);
        }
        return 0;
    }

    vemra::Form form(language);
    vemra::MainWindow window(form);
    vemra::addLanguageMenu(window);
    vemra::addPracticeMenu(window);
    vemra::Interaction interaction(form, window, window, window);
    // The case given on the command line, by the gestures a user would make.
    vemra::applyCase(form, commandLine.setup);
    window.syncFromModel();

    if (commandLine.outcome == vemra::CommandLine::Outcome::Export) {
        const QString& path = commandLine.exportPath;
        const QString problem =
            vemra::writeFigure(window, path, commandLine.exportFormat, commandLine.scale);
        if (!problem.isEmpty()) {
            return reportWriteFailure(vemra::CommandLineText::CannotWrite, path, problem);
        }
        return 0;
    }

    // The zoom given on the command line is for this run; the one chosen in
    // the window's menu is kept for the next, and made to fit this screen.
    if (commandLine.zoomPercent) {
        window.setZoom(*commandLine.zoomPercent / 100.0);
    } else if (const std::optional<int> saved = vemra::savedZoomPercent()) {
        window.setRestoredZoom(*saved);
    }
    endOnSignals(app);
    window.showCentred();
    if (commandLine.practice) {
        // Once the window manager has placed the window, beside it.
        const std::uint64_t seed = commandLine.practiceSeed.value_or(vemra::freshSeed());
        QTimer::singleShot(0, &window, [&window, seed] { vemra::openPracticePanel(window, seed); });
    }
    // The program's own icon for its window, given once the window is up: the
    // first frame does not need it. Desktop shells take the themed icon through
    // the desktop file name; looking the theme up here as well would search
    // every icon theme folder at each start for the same picture.
    QTimer::singleShot(0, &window, [] {
        QIcon icon;
        for (const int size : {16, 32, 48, 64, 128}) {
            icon.addFile(QStringLiteral(":/vemra/icons/%1x%1/org.ostrevia.Vemra.png").arg(size));
        }
        QApplication::setWindowIcon(icon);
    });
    return QApplication::exec();
}
