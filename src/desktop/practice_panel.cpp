// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice_panel.h"

#include "application_look.h"
#include "language_settings.h"
#include "main_window.h"
#include "window_menu.h"
#include "worksheet_export.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace vemra {

namespace {

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// The figures of the case as the page gives them on its Case element.
QString caseParameters(const PracticeCase& practice) {
    // Each name and value pair from caseLink becomes "name=value", in the link's own order, and
    // the age is always added last; all parts are joined by single spaces, so pairs (a, 1) and (b,
    // 2) with age 40 give "a=1 b=2 age=40".
    QStringList parts;
    for (const auto& [name, value] : caseLink(practice)) {
        parts << fromStd(name) + QLatin1Char('=') + fromStd(value);
    }
    parts << QStringLiteral("age=%1").arg(practice.age);
    return parts.join(QLatin1Char(' '));
}

// The sides a distance can lie on, in the order of the side lists.
constexpr Side Sides[] = {Side::InFront, Side::Behind, Side::AtInfinity};

} // namespace

// bounded(1, 1000000) yields a value from 1 to 999999, so a fresh seed is never 0 and stays short
// enough to read from the panel's heading.
std::uint64_t freshSeed() {
    return QRandomGenerator::global()->bounded(1, 1000000);
}

// Qt::Window makes the panel a separate top-level window that is still a direct child of the main
// window. That is how openPracticePanel finds it, and why it is destroyed with the main window.
PracticePanel::PracticePanel(MainWindow& window, std::uint64_t seed)
    : QWidget(&window, Qt::Window)
    , m_window(window)
    , m_session(seed) {
    setObjectName(QStringLiteral("PracticePanel"));
    // Closing the panel deletes it together with its session. The next Practice command then finds
    // no child and starts over with a fresh seed.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("CaseHeading"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_case = new QLabel(this);
    m_case->setObjectName(QStringLiteral("Case"));
    m_case->setAccessibleName(QStringLiteral("Case"));
    m_case->setWordWrap(true);
    m_case->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_link = new QLabel(this);
    m_link->setObjectName(QStringLiteral("CaseLink"));
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont small = m_link->font();
    // The application's font may be sized in pixels (the window's look).
    if (small.pointSizeF() > 0) {
        small.setPointSizeF(small.pointSizeF() * 0.85);
    } else {
        small.setPixelSize(std::max(9, small.pixelSize() * 85 / 100));
    }
    m_link->setFont(small);
    layout->addWidget(m_heading);
    layout->addWidget(m_case);
    layout->addWidget(m_link);

    m_questionArea = new QWidget(this);
    m_questionLayout = new QVBoxLayout(m_questionArea);
    m_questionLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_questionArea);

    auto* buttons = new QGridLayout;
    m_check = new QPushButton(this);
    m_show = new QPushButton(this);
    m_next = new QPushButton(this);
    // Object and accessible names stay in English whatever the language; retranslate changes only
    // the visible texts.
    const std::pair<QPushButton*, const char*> named[] = {
        {m_check, "Check"}, {m_show, "Show"}, {m_next, "Next"}};
    for (const auto& [button, name] : named) {
        button->setObjectName(QLatin1String(name));
        button->setAccessibleName(QLatin1String(name));
    }
    // Check and the next case side by side, the solution below them.
    buttons->addWidget(m_check, 0, 0);
    buttons->addWidget(m_next, 0, 1);
    buttons->addWidget(m_show, 1, 0, 1, 2);
    // Enter in the panel triggers Check. The number boxes are also wired to check through
    // returnPressed in buildQuestions.
    m_check->setDefault(true);
    connect(m_check, &QPushButton::clicked, this, &PracticePanel::check);
    connect(m_show, &QPushButton::clicked, this, &PracticePanel::showSolution);
    connect(m_next, &QPushButton::clicked, this, &PracticePanel::nextCase);
    layout->addLayout(buttons);
    m_score = new QLabel(this);
    m_score->setObjectName(QStringLiteral("Score"));
    m_score->setAccessibleName(QStringLiteral("Score"));
    m_score->setWordWrap(true);
    layout->addWidget(m_score);
    layout->addStretch();

    connect(&window, &MainWindow::languageChanged, this, &PracticePanel::retranslate);
    // buildQuestions has to run first, because retranslate fills rows by index from m_rows and
    // from the session's questions side by side.
    buildQuestions();
    retranslate();
}

void PracticePanel::buildQuestions() {
    // Deleting a row's box also deletes every widget made for that row, since all of them are
    // children of the box. The box also leaves m_questionLayout. The pointers left in m_rows
    // dangle until the clear that follows.
    for (QuestionRow& row : m_rows) {
        delete row.question->parentWidget();
    }
    m_rows.clear();
    // Rows are numbered from 1, giving names such as "Question1", "Answer1" and "Result1".
    int number = 0;
    for (const Question& question : m_session.questions()) {
        ++number;
        QuestionRow row;
        auto* box = new QWidget(m_questionArea);
        // The question above its answer: a wrapped label in a box layout
        // takes the height its lines need.
        auto* rows = new QVBoxLayout(box);
        rows->setContentsMargins(0, 4, 0, 4);
        auto* line = new QHBoxLayout;
        const QString suffix = QString::number(number);
        row.question = new QLabel(box);
        row.question->setWordWrap(true);
        row.question->setObjectName(QStringLiteral("Question") + suffix);
        row.question->setAccessibleName(QStringLiteral("Question") + suffix);
        rows->addWidget(row.question);
        rows->addLayout(line);
        // A Choice answer gets only a combo box. Any other form gets a number box with its unit,
        // and a Distance answer also gets a side box. Widgets a row lacks stay null, and
        // responseOf and retranslate test for that.
        if (question.form == AnswerForm::Choice) {
            row.choice = new QComboBox(box);
            row.choice->setObjectName(QStringLiteral("Answer") + suffix);
            row.choice->setAccessibleName(QStringLiteral("Answer") + suffix);
            line->addWidget(row.choice);
        } else {
            row.number = new QLineEdit(box);
            row.number->setObjectName(QStringLiteral("Answer") + suffix);
            row.number->setAccessibleName(QStringLiteral("Answer") + suffix);
            row.number->setMaximumWidth(90);
            connect(row.number, &QLineEdit::returnPressed, this, &PracticePanel::check);
            line->addWidget(row.number);
            // The unit label is set once here, and retranslate does not rewrite it.
            row.unit = new QLabel(QString::fromUtf8(questionUnit(question.form).data()), box);
            line->addWidget(row.unit);
            if (question.form == AnswerForm::Distance) {
                row.side = new QComboBox(box);
                row.side->setObjectName(QStringLiteral("Side") + suffix);
                row.side->setAccessibleName(QStringLiteral("Side") + suffix);
                line->addWidget(row.side);
            }
        }
        row.result = new QLabel(box);
        row.result->setObjectName(QStringLiteral("Result") + suffix);
        row.result->setAccessibleName(QStringLiteral("Result") + suffix);
        row.result->setWordWrap(true);
        // The result label takes the remaining width of the answer line, thanks to stretch factor
        // 1.
        line->addWidget(row.result, 1);
        m_questionLayout->addWidget(box);
        m_rows.push_back(row);
    }
}

void PracticePanel::retranslate() {
    const Language language = m_window.form().language();
    setWindowTitle(uiText("練習"));
    m_check->setText(uiText("答え合わせ"));
    m_show->setText(uiText("計算尺で解答を見る"));
    m_next->setText(uiText("次の症例"));
    const auto& questions = m_session.questions();
    // m_rows and the session's questions have the same length and order, because buildQuestions
    // made one row per question.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        QuestionRow& row = m_rows[i];
        const QString text = fromStd(questionText(m_session.current(), questions[i], language));
        // The visible text carries the 1-based number, while the accessible description gets the
        // question alone.
        row.question->setText(QStringLiteral("%1. ").arg(i + 1) + text);
        row.question->setAccessibleDescription(text);
        if (row.choice != nullptr) {
            // The combo is refilled in the new language with an empty first entry meaning no
            // answer, and the chosen index is kept. On the first fill currentIndex is -1, so
            // std::max selects the empty entry.
            const int chosen = row.choice->currentIndex();
            row.choice->clear();
            row.choice->addItem(QString());
            for (const std::string& choice : questionChoices(questions[i].kind, language)) {
                row.choice->addItem(fromStd(choice));
            }
            row.choice->setCurrentIndex(std::max(0, chosen));
        }
        if (row.side != nullptr) {
            const int chosen = row.side->currentIndex();
            row.side->clear();
            // After the empty entry, the three sides must follow the order of Sides, since
            // responseOf maps index n to Sides[n - 1].
            row.side->addItem(QString());
            row.side->addItem(uiText("眼前"));
            row.side->addItem(uiText("眼後"));
            row.side->addItem(uiText("無限遠"));
            row.side->setCurrentIndex(std::max(0, chosen));
        }
        // Only rows that were already checked show their verdict again; the colour set by check
        // stays on the label.
        if (row.checked) {
            const QString verdict = fromStd(verdictText(row.verdict, questions[i].form, language));
            row.result->setText(verdict);
            row.result->setAccessibleDescription(verdict);
        }
    }
    showCase();
    showScore();
}

void PracticePanel::showCase() {
    const Language language = m_window.form().language();
    const PracticeCase& practice = m_session.current();
    m_heading->setText(
        uiText("シード %1・症例 %2").arg(m_session.seed()).arg(m_session.caseIndex() + 1));
    m_case->setText(fromStd(caseStatement(practice, language)));
    // Assistive technology gets the case's figures in name=value form alongside the worded
    // statement.
    m_case->setAccessibleDescription(caseParameters(practice));
    m_link->setText(QStringLiteral("?") + fromStd(linkQuery(caseLink(practice))));
}

void PracticePanel::showScore() {
    m_score->setText(uiText("初回で正解 %1　手助けの後に正解 %2　（出題 %3）")
                         .arg(m_session.rightFirstTime())
                         .arg(m_session.rightAfterHelp())
                         .arg(m_session.asked()));
}

// The number text is always passed, even when empty. The side and the choice are set only when
// something other than the empty first entry is chosen, so side index 2 gives Sides[1], which is
// Side::Behind, and choice index 3 gives choice 2.
Response PracticePanel::responseOf(const QuestionRow& row) const {
    Response response;
    if (row.number != nullptr) {
        response.number = row.number->text().toStdString();
    }
    if (row.side != nullptr && row.side->currentIndex() > 0) {
        response.side = Sides[row.side->currentIndex() - 1];
    }
    if (row.choice != nullptr && row.choice->currentIndex() > 0) {
        response.choice = row.choice->currentIndex() - 1;
    }
    return response;
}

// Every row is checked on each press, answered or not, and the session records each result, which
// the score then reflects.
void PracticePanel::check() {
    const Language language = m_window.form().language();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        QuestionRow& row = m_rows[i];
        row.verdict = m_session.check(i, responseOf(row));
        row.checked = true;
        const QString verdict =
            fromStd(verdictText(row.verdict, m_session.questions()[i].form, language));
        row.result->setText(verdict);
        row.result->setAccessibleDescription(verdict);
        // Correct is shown in dark green and Incorrect in red; any other verdict is shown in grey.
        const char* colour = row.verdict == Verdict::Correct     ? "#006400"
                             : row.verdict == Verdict::Incorrect ? "#b00000"
                                                                 : "#555555";
        row.result->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
    }
    showScore();
}

void PracticePanel::showSolution() {
    // Help is recorded before the solution is written into the form. syncFromModel then brings the
    // main window's widgets and canvas in line with the changed model.
    m_session.helped();
    vemra::showSolution(m_window.form(), m_session.current());
    m_window.syncFromModel();
}

void PracticePanel::nextCase() {
    // The next case may ask different questions, so the rows are rebuilt. Answers and verdicts of
    // the previous case go with them, and retranslate fills the new texts.
    m_session.next();
    buildQuestions();
    retranslate();
}

void PracticePanel::showBesideWindow() {
    const QRect main = m_window.frameGeometry();
    const QScreen* screen = m_window.screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    constexpr int Gap = 8;
    constexpr int Narrowest = 300;
    constexpr int Widest = 440;
    QPoint at(main.right() + Gap, main.top());
    int width = Widest;
    if (available.isValid()) {
        // The side with more room, as wide as it allows; where neither has
        // room, below the window, or at the screen's right edge over it.
        const int right = available.right() - main.right() - Gap;
        const int left = main.left() - available.left() - Gap;
        if (std::max(right, left) >= Narrowest) {
            width = std::min(Widest, std::max(right, left));
            at = right >= left ? QPoint(main.right() + Gap, main.top())
                               : QPoint(main.left() - Gap - width, main.top());
        } else {
            width = Widest;
            at = QPoint(std::min(main.left(), available.right() - width), main.bottom() + Gap);
        }
    }
    // The width is fixed first so that adjustSize gives the height that the wrapped labels need at
    // that width.
    setFixedWidth(width);
    adjustSize();
    if (available.isValid()) {
        // A panel running off the bottom is lifted to end at the screen's bottom, but not above
        // its top. If that puts it over the window, it goes to the screen's right edge.
        if (at.y() + height() > available.bottom()) {
            at.setY(std::max(available.top(), available.bottom() - height()));
            if (at.x() < main.right() && at.x() + width > main.left() && at.y() < main.bottom()) {
                at.setX(available.right() - width); // at least off the window's readouts
            }
        }
    }
    move(at);
    show();
    raise();
    activateWindow();
}

PracticePanel* openPracticePanel(MainWindow& window, std::uint64_t seed) {
    // With the same seed, an open panel is only shown again and keeps its progress. With another
    // seed, it is deleted along with its session, and deleting null does nothing.
    auto* existing = window.findChild<PracticePanel*>(QString(), Qt::FindDirectChildrenOnly);
    if (existing != nullptr && existing->session().seed() == seed) {
        existing->showBesideWindow();
        return existing;
    }
    delete existing;
    auto* panel = new PracticePanel(window, seed);
    panel->showBesideWindow();
    return panel;
}

void addPracticeMenu(MainWindow& window) {
    QMenu* menu = window.menu()->menu();
    auto* practice = new QAction(&window);
    practice->setObjectName(QStringLiteral("practice"));
    auto* worksheet = new QAction(&window);
    worksheet->setObjectName(QStringLiteral("worksheet"));
    // The lambda is connected with practice as its context, so the connection ends when that
    // action is destroyed.
    const auto retranslate = [practice, worksheet] {
        practice->setText(uiText("練習(&R)..."));
        worksheet->setText(uiText("ワークシートを作成(&W)..."));
    };
    retranslate();
    QObject::connect(&window, &MainWindow::languageChanged, practice, retranslate);
    QObject::connect(practice, &QAction::triggered, &window, [&window] {
        // With a panel open, its own seed is passed, so the command just brings that panel
        // forward; a fresh seed is drawn only when none is open.
        auto* existing = window.findChild<PracticePanel*>(QString(), Qt::FindDirectChildrenOnly);
        openPracticePanel(window, existing != nullptr ? existing->session().seed() : freshSeed());
    });
    QObject::connect(worksheet, &QAction::triggered, &window, [&window] {
        bool ok = false;
        // The dialog defaults to 5 cases, within 1 to MaximumWorksheetCases in steps of 1; ok is
        // false when it is cancelled.
        const int count =
            QInputDialog::getInt(&window, uiText("ワークシートを作成"), uiText("症例の数"), 5, 1,
                                 MaximumWorksheetCases, 1, &ok);
        if (!ok) {
            return;
        }
        QString path = QFileDialog::getSaveFileName(&window, uiText("ワークシートを作成"),
                                                    QStringLiteral("worksheet.pdf"),
                                                    uiText("PDF 文書 (*.pdf)"));
        if (path.isEmpty()) {
            return;
        }
        // The extension check ignores case, so "sheet.PDF" is kept as it is and "sheet" becomes
        // "sheet.pdf".
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            path += QStringLiteral(".pdf");
        }
        // Each worksheet gets its own fresh seed and paper chosen from the system locale; an empty
        // problem string means it was written.
        const QString problem = writeWorksheet(path, freshSeed(), count, window.form().language(),
                                               worksheetPaper(QLocale::system()));
        if (!problem.isEmpty()) {
            QMessageBox box(QMessageBox::Warning, window.windowTitle(),
                            uiText("ワークシートを保存できませんでした。\n%1\n%2")
                                .arg(QDir::toNativeSeparators(path), problem),
                            QMessageBox::Ok, &window);
            makeRoomForTitle(box);
            box.exec();
        }
    });
    // Before the language switch and "about", at the end of the menu.
    const QList<QAction*> entries = menu->actions();
    // With five entries, both actions go before entry 3 and end up ahead of the last two. With
    // fewer than two entries, before is null and insertAction appends them at the end.
    QAction* before = entries.size() >= 2 ? entries[entries.size() - 2] : nullptr;
    menu->insertAction(before, practice);
    menu->insertAction(before, worksheet);
}

} // namespace vemra
