// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice panel: a window of its own beside the main window, so that
// the main window stays exactly as it is. It states a case, asks its
// questions, checks the answers, shows the solution on the slide rule by the
// user's own gestures and keeps the score of the session.
#pragma once

#include "practice/practice.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vemra {

class MainWindow;

class PracticePanel : public QWidget {
    Q_OBJECT
public:
    PracticePanel(MainWindow& window, std::uint64_t seed);

    // Places the panel beside the main window (right of it where the screen
    // has room, else left of it, else below it) and shows it.
    void showBesideWindow();

    const PracticeSession& session() const { return m_session; }

    // The panel's commands, as its buttons give them.
    void check();
    void showSolution();
    void nextCase();

    // Rewrites every text in the window's language; the answers stay.
    void retranslate();

private:
    struct QuestionRow {
        QLabel* question = nullptr;
        QLineEdit* number = nullptr; // a typed answer
        QComboBox* side = nullptr;   // where a distance lies
        QComboBox* choice = nullptr; // a chosen answer
        QLabel* unit = nullptr;
        QLabel* result = nullptr;
        Verdict verdict = Verdict::Unreadable;
        bool checked = false;
    };

    void buildQuestions();
    void showCase();
    void showScore();
    Response responseOf(const QuestionRow& row) const;

    MainWindow& m_window;
    PracticeSession m_session;
    QLabel* m_heading = nullptr;
    QLabel* m_case = nullptr;
    QLabel* m_link = nullptr;
    QWidget* m_questionArea = nullptr;
    QVBoxLayout* m_questionLayout = nullptr;
    std::vector<QuestionRow> m_rows;
    QPushButton* m_check = nullptr;
    QPushButton* m_show = nullptr;
    QPushButton* m_next = nullptr;
    QLabel* m_score = nullptr;
};

// Adds "練習" (Practice) and "ワークシート" (worksheet) to the window's menu.
// Practice opens one panel (raising it when open already); the worksheet
// entry asks for the number of cases and a PDF file.
void addPracticeMenu(MainWindow& window);

// Opens the practice panel for the window with a seed.
PracticePanel* openPracticePanel(MainWindow& window, std::uint64_t seed);

// A seed for a session nobody gave one for: short enough to read out.
std::uint64_t freshSeed();

} // namespace vemra
