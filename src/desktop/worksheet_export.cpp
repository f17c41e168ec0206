// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet_export.h"

#include "figure_export.h"
#include "fonts.h"
#include "interaction/interaction.h"
#include "language_settings.h"
#include "main_window.h"
#include "model/form.h"
#include "practice/practice.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace vemra {

namespace {

// Every model text goes into the document's HTML through this, so markup characters in it are
// shown literally.
QString html(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

// The window set to the case's solution, as a picture for the answer key.
QImage solvedWindow(const PracticeCase& practice, Language language) {
    // Each figure is made on its own form and window, so the answer key does not depend on any
    // window that is on screen.
    Form form(language);
    MainWindow window(form);
    const Interaction interaction(form, window, window, window);
    showSolution(form, practice);
    // The solution is written into the model first, and then pushed to the widgets before
    // rendering.
    window.syncFromModel();
    // Rendered at ratio 2 for a sharper print. The ratio is then reset so the image counts in
    // plain pixels; the img width below scales it down.
    QImage image = renderFigure(window, 2.0);
    image.setDevicePixelRatio(1.0);
    return image;
}

// The room a student writes an answer in.
QString answerRoom(const WorksheetQuestion& question, const Worksheet& sheet, Language language) {
    // Questions with choices get a tick box for each choice. Other questions get a blank line and
    // the unit, and for cm the sheet's side choices are appended.
    if (!question.choices.empty()) {
        QStringList boxes;
        for (const std::string& choice : question.choices) {
            boxes << QStringLiteral("☐ ") + html(choice);
        }
        return boxes.join(QStringLiteral("　　"));
    }
    QString room = QStringLiteral("＿＿＿＿＿＿＿＿ ") + html(question.unit);
    if (question.unit == "cm") {
        room += html(translateFormat(N_("（%s）"), sheet.sideChoices, language));
    }
    return room;
}

} // namespace

QPageSize worksheetPaper(const QLocale& locale) {
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

QString writeWorksheet(const QString& path, std::uint64_t seed, int count, Language language,
                       const QPageSize& paper) {
    const Worksheet sheet = makeWorksheet(seed, count, language);
    // Portrait with 18 mm margins, unlike the landscape print page.
    const QPageLayout layout(paper, QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                             QPageLayout::Millimeter);
    // The document laid out on the page's printable area, in pixels of 96
    // per inch, so that the figures can take its whole width.
    const QRectF area = layout.paintRect(QPageLayout::Point);
    // Converts points to 96-per-inch pixels. For example, A4's 174 mm printable width is about 493
    // pt, which is about 658 px.
    constexpr double PixelsPerPoint = 96.0 / 72.0;
    QTextDocument document;
    document.setPageSize(area.size() * PixelsPerPoint);
    // The width between the document margins, less 2 px. With the default margin of 4, the 658 px
    // width above gives 647.
    const int figureWidth =
        static_cast<int>(area.width() * PixelsPerPoint - 2 * document.documentMargin()) - 2;
    // The window's Japanese face, sized in points for paper: the window's
    // own fonts are sized in pixels, which a printer's resolution would shrink.
    QFont font = toQFont(FontSpec{FontFace::Proportional, 10.5});
    // Overrides the pixel size that toQFont set, so the text keeps its size at the PDF writer's
    // resolution.
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(
        QStringLiteral("h1 { font-size: 16pt; } h2 { font-size: 12.5pt; margin-top: 14px; }"
                       " .link { font-size: 7pt; color: #444444; } .room { margin-top: 10px; "
                       "margin-bottom: 14px; }"
                       " .answer { color: #003399; }"));

    QString body =
        QStringLiteral("<h1>%1</h1><p>%2</p>").arg(html(sheet.title), html(sheet.instructions));
    // The question part lists every case without figures; the answer key below repeats the same
    // cases with answers.
    for (const WorksheetCase& entry : sheet.cases) {
        body += QStringLiteral("<h2>%1</h2><p>%2</p><p class=\"link\">%3<br/>%4</p><ol>")
                    .arg(html(entry.heading), html(entry.statement), html(entry.link),
                         html(entry.options));
        for (const WorksheetQuestion& question : entry.questions) {
            body += QStringLiteral("<li>%1<p class=\"room\">%2</p></li>")
                        .arg(html(question.text), answerRoom(question, sheet, language));
        }
        body += QStringLiteral("</ol>");
    }

    // The answer key begins on a page of its own.
    body += QStringLiteral("<h1 style=\"page-break-before: always\">%1</h1>")
                .arg(html(sheet.answerKeyTitle));
    int number = 0;
    for (const WorksheetCase& entry : sheet.cases) {
        // Each figure is registered under a numbered name, so the img tags resolve from the
        // document's own resources instead of from disk.
        const QString figure = QStringLiteral("figure%1.png").arg(++number);
        document.addResource(QTextDocument::ImageResource, QUrl(figure),
                             solvedWindow(entry.practice, language));
        body += QStringLiteral("<h2>%1</h2><p>%2</p><p class=\"link\">%3<br/>%4</p><ol>")
                    .arg(html(entry.heading), html(entry.statement), html(entry.link),
                         html(entry.options));
        for (const WorksheetQuestion& question : entry.questions) {
            body += QStringLiteral("<li>%1<br/><span class=\"answer\">%2</span></li>")
                        .arg(html(question.text), html(question.answer));
        }
        // The width attribute fits the doubled-resolution figure to the column.
        body += QStringLiteral("</ol><p><img src=\"%1\" width=\"%2\"/></p>")
                    .arg(figure)
                    .arg(figureWidth);
    }
    document.setHtml(QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>"));

    // The whole document is made in memory first; what reaches the file is
    // complete.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives only inside this block; its destruction finishes the PDF into the
        // buffer before the bytes are checked.
        QPdfWriter writer(&buffer);
        writer.setTitle(QString::fromStdString(sheet.title));
        writer.setCreator(QStringLiteral("Vemra"));
        writer.setPageLayout(layout);
        document.print(&writer);
    }
    buffer.close();
    // The bytes must start with the PDF header and contain the end-of-file marker. Otherwise
    // nothing is written and an error text is returned.
    if (!bytes.startsWith("%PDF") || !bytes.contains("%%EOF")) {
        return uiText("ワークシートを作れませんでした");
    }
    // The result of writeWholeFile is passed back to the caller.
    return writeWholeFile(path, bytes);
}

} // namespace vemra
