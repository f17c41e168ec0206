// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice panel beside the real window, off screen: its accessible
// names, answers checked through its fields, the solution shown on the slide
// rule, the score, the next case, and the window left alone on closing.
#include "arithmetic/readout.h"
#include "desktop/language_settings.h"
#include "desktop/main_window.h"
#include "desktop/practice_panel.h"
#include "desktop/window_menu.h"
#include "interaction/interaction.h"
#include "model/form.h"
#include "practice/practice.h"
#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace vemra;
using vemra::test::settle;

// Fixture for the panel tests: an English form, the real window over it, and an Interaction that
// takes the window itself for each of its three ports, so the panel works against the same widgets
// the window shows.
class PanelBesideWindow : public ::testing::Test {
protected:
    PanelBesideWindow() { setInterfaceLanguage(Language::English); }

    Form form{Language::English};
    MainWindow window{form};
    Interaction interaction{form, window, window, window};

    // Finds a panel child by its object name; a missing one is recorded as a failure naming it,
    // and findChild's null is still returned.
    template <class T> T* named(QWidget* panel, const QString& name) {
        auto* widget = panel->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // Types or chooses the answer `quarters`/`choice` given, for question i.
    void answer(QWidget* panel, std::size_t i, const Question& question, int offset) {
        // Widget names count from 1, so question 0 is answered in "Answer1" and "Side1".
        const QString n = QString::number(i + 1);
        if (question.form == AnswerForm::Choice) {
            auto* choice = named<QComboBox>(panel, QStringLiteral("Answer") + n);
            // Entry 0 of the combo is not one of the choices, so choice k sits at index k + 1 and
            // the offset wraps among the rest: with two choices, choice 1 and offset 1 give (1 +
            // 1) % 2 = 0, that is index 1.
            const int count = choice->count() - 1;
            choice->setCurrentIndex(1 + (question.choice + offset) % count);
            return;
        }
        auto* field = named<QLineEdit>(panel, QStringLiteral("Answer") + n);
        if (question.form == AnswerForm::Dioptres) {
            // Dioptres are typed with two decimals: 6 quarters with offset 1 become 7 / 4, typed
            // as "1.75".
            field->setText(QString::number((question.quarters + offset) / 4.0, 'f', 2));
            return;
        }
        auto* side = named<QComboBox>(panel, QStringLiteral("Side") + n);
        const int quarters = question.quarters + offset;
        // The side combo gets 1 for a positive vergence, 2 for a negative one and 3 for zero, and
        // the field gets the distance 400 / |quarters| cm with one decimal: 12 quarters give
        // "33.3", while zero leaves it empty.
        side->setCurrentIndex(quarters > 0 ? 1 : quarters < 0 ? 2 : 3);
        field->setText(quarters == 0 ? QString()
                                     : QString::number(400.0 / std::abs(quarters), 'f', 1));
    }

    // Text of the verdict label beside question i, again counted from 1.
    QString result(QWidget* panel, std::size_t i) {
        return named<QLabel>(panel, QStringLiteral("Result") + QString::number(i + 1))->text();
    }
};

TEST_F(PanelBesideWindow, ChecksShowsTheSolutionAndKeepsTheScore) {
    auto* panel = new PracticePanel(window, 7);
    const PracticeCase practice = practiceCase(7);
    auto* caseLabel = named<QLabel>(panel, QStringLiteral("Case"));
    EXPECT_EQ(caseLabel->accessibleName(), QStringLiteral("Case"));
    EXPECT_EQ(caseLabel->text().toStdString(), caseStatement(practice, Language::English));
    // The accessible description spells out the case's figures in the link's dioptre form, the
    // amplitude with linkDioptres' flag set.
    const std::string figures = caseLabel->accessibleDescription().toStdString();
    EXPECT_EQ(figures, "far=" + linkDioptres(practice.farPoint, false) +
                           " amplitude=" + linkDioptres(practice.amplitude, true) +
                           " target=" + linkDioptres(practice.target, false) +
                           " age=" + std::to_string(practice.age));

    const std::vector<Question> questions = caseQuestions(practice);
    ASSERT_EQ(panel->session().questions().size(), questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const QString n = QString::number(i + 1);
        EXPECT_EQ(named<QLabel>(panel, QStringLiteral("Question") + n)->accessibleName(),
                  QStringLiteral("Question") + n);
        // Off by a quarter first (or the other choice): wrong.
        answer(panel, i, questions[i], 1);
    }
    auto* check = named<QPushButton>(panel, QStringLiteral("Check"));
    // Every answer was one off, so every question must be marked incorrect.
    check->click();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        EXPECT_EQ(result(panel, i), QStringLiteral("incorrect")) << i;
    }
    // Only the first answer is corrected; a right answer after a wrong check counts as right after
    // help, not right first time.
    answer(panel, 0, questions[0], 0);
    check->click();
    EXPECT_EQ(result(panel, 0), QStringLiteral("correct"));
    EXPECT_EQ(panel->session().rightAfterHelp(), 1);

    // The solution by the user's gestures: the bars and readouts of the case.
    named<QPushButton>(panel, QStringLiteral("Show"))->click();
    // The solution is applied through the window's widgets, so events are settled before the form
    // is read.
    settle();
    EXPECT_EQ(form.HScroll1.value(), practice.farPoint);
    EXPECT_EQ(form.HScroll6.value(), practice.amplitude);
    // HScroll2 holds the near point, the far point plus the amplitude, both in scroll units.
    EXPECT_EQ(form.HScroll2.value(), practice.farPoint + practice.amplitude);
    EXPECT_EQ(form.HScroll3.value(), practice.target);
    EXPECT_TRUE(form.Shape1.visible());
    EXPECT_EQ(form.Text3.text(), Fixed2(practice.amplitude / 4.0));
    // The Qt line edit must show the same text as the model, not only the model being set.
    auto* amplitudeBox = qobject_cast<QLineEdit*>(window.windowedWidget("Text3"));
    ASSERT_NE(amplitudeBox, nullptr);
    EXPECT_EQ(amplitudeBox->text().toStdString(), form.Text3.text());

    // Next case: new questions, results cleared.
    named<QPushButton>(panel, QStringLiteral("Next"))->click();
    // Next advances the session to case index 1 of the same seed and empties the verdicts.
    EXPECT_EQ(panel->session().caseIndex(), 1);
    EXPECT_EQ(named<QLabel>(panel, QStringLiteral("Case"))->text().toStdString(),
              caseStatement(practiceCase(7, 1), Language::English));
    EXPECT_EQ(result(panel, 0), QString());
    delete panel;
}

TEST_F(PanelBesideWindow, TheMenuOpensItAndClosingLeavesTheWindowAsItWas) {
    addPracticeMenu(window);
    QAction* practice = nullptr;
    // The practice action is picked out by its object name among the menu's actions.
    for (QAction* action : window.menu()->menu()->actions()) {
        if (action->objectName() == QLatin1String("practice")) {
            practice = action;
        }
    }
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(practice->text(), QStringLiteral("P&ractice..."));
    // HScroll1 is moved first, so the check after closing compares against a state set by hand
    // rather than the start.
    form.HScroll1.setValue(40);
    const auto values = [this] {
        return std::vector<int>{form.HScroll1.value(), form.HScroll2.value(), form.HScroll3.value(),
                                form.HScroll6.value()};
    };
    const std::vector<int> before = values();
    practice->trigger();
    settle();
    auto* panel = window.findChild<PracticePanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    // Opening the panel must leave the window at its designed client size for zoom 1.
    EXPECT_EQ(window.size(), MainWindow::clientSizeAt(1.0));
    panel->close();
    settle();
    // Closing the panel leaves the four bars where they stood before it opened.
    EXPECT_EQ(values(), before);
    EXPECT_EQ(window.size(), MainWindow::clientSizeAt(1.0));
}

// In Japanese the verdict texts change; the first answer is off by one and the rest are right, so
// exactly one question misses right first time.
TEST_F(PanelBesideWindow, JapaneseVerdicts) {
    window.showInLanguage(Language::Japanese);
    auto panel = std::make_unique<PracticePanel>(window, 7);
    const std::vector<Question> questions = caseQuestions(practiceCase(7));
    for (std::size_t i = 0; i < questions.size(); ++i) {
        answer(panel.get(), i, questions[i], i == 0 ? 1 : 0);
    }
    named<QPushButton>(panel.get(), QStringLiteral("Check"))->click();
    EXPECT_EQ(result(panel.get(), 0), QStringLiteral("不正解"));
    EXPECT_EQ(result(panel.get(), 1), QStringLiteral("正解"));
    EXPECT_EQ(panel->session().rightFirstTime(), static_cast<int>(questions.size()) - 1);
}

} // namespace
