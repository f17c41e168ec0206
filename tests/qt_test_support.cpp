// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_test_support.h"

#include "desktop/application_look.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <chrono>

namespace vemra::test {

void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool settleUntil(const std::function<bool()>& condition) {
    // By the clock, not by rounds: on a busy machine (CI running several
    // suites at once) a file dialog and a PDF can take seconds. A condition
    // that holds ends the wait at once.
    const QDeadlineTimer deadline(std::chrono::seconds(15));
    while (!deadline.hasExpired()) {
        settle();
        if (condition()) {
            return true;
        }
        QThread::msleep(5);
    }
    return condition();
}

} // namespace vemra::test

// The widget tests run off screen unless told otherwise, with the program's own look.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    vemra::applyApplicationLook();
    return RUN_ALL_TESTS();
}
