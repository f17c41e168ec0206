// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "svg_writer.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

namespace {

// What Qt's generator leaves out or says otherwise than a figure needs.
QByteArray finished(QByteArray svg, QSize size) {
    QString text = QString::fromUtf8(svg);
    // The size in pixels, as the view box: a millimetre size rounds to a
    // pixel more or less at 96 dpi.
    static const QRegularExpression outerSize(
        QStringLiteral("(<svg\\b[^>]*?)\\swidth=\"[^\"]*\"\\s+height=\"[^\"]*\""));
    text.replace(
        outerSize,
        QStringLiteral("\\1 width=\"%1px\" height=\"%2px\"").arg(size.width()).arg(size.height()));
    // A family that is not installed where the figure is shown gives way to
    // the reader's own sans-serif face, not to a serif one.
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
    QString out;
    qsizetype done = 0;
    for (auto match = family.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        QString families = found.captured(1).trimmed();
        if (!families.contains(QLatin1Char(',')) && !families.startsWith(QLatin1Char('\'')) &&
            !families.startsWith(QLatin1String("&quot;"))) {
            families = QLatin1Char('\'') + families + QLatin1Char('\'');
        }
        if (!families.endsWith(QLatin1String("sans-serif"))) {
            families += QLatin1String(", sans-serif");
        }
        out += QStringView(text).mid(done, found.capturedStart() - done);
        out += QStringLiteral("font-family=\"%1\"").arg(families);
        done = found.capturedEnd();
    }
    out += QStringView(text).mid(done);
    // Lines that stand for pixels keep crisp edges.
    static const QRegularExpression crisp(
        QStringLiteral("(<g\\b[^>]*\\sstroke-miterlimit=\"%1\")").arg(vemra::CrispEdgesMiterLimit));
    out.replace(crisp, QStringLiteral("\\1 shape-rendering=\"crispEdges\""));
    // A clip's rectangle becomes a clip path of the group that follows it
    // with something in it.
    static const QRegularExpression clip(
        QStringLiteral(
            "<g\\b[^>]*\\sstroke-miterlimit=\"%1\"[^>]*>\\s*(<rect\\b[^>]*/>)\\s*</g>\\s*"
            "(?:<g\\b[^>]*>\\s*</g>\\s*)*<g\\b([^>]*)>")
            .arg(vemra::ClipMarkerMiterLimit));
    QString clipped;
    done = 0;
    int clips = 0;
    for (auto match = clip.globalMatch(out); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        clipped += QStringView(out).mid(done, found.capturedStart() - done);
        const QString attributes = found.captured(2);
        if (attributes.contains(QLatin1String("clip-path="))) {
            // A generator that writes clips has cut it already.
            clipped += QStringLiteral("<g") + attributes + QLatin1Char('>');
        } else {
            const QString id = QStringLiteral("clip%1").arg(++clips);
            clipped +=
                QStringLiteral("<clipPath id=\"%1\">%2</clipPath>\n<g clip-path=\"url(#%1)\"%3>")
                    .arg(id, found.captured(1), attributes);
        }
        done = found.capturedEnd();
    }
    clipped += QStringView(out).mid(done);
    // A marker left unpaired is no drawing either.
    static const QRegularExpression unpaired(
        QStringLiteral("<g\\b[^>]*\\sstroke-miterlimit=\"%1\"[^>]*>\\s*<rect\\b[^>]*/>\\s*</g>")
            .arg(vemra::ClipMarkerMiterLimit));
    clipped.remove(unpaired);
    return clipped.toUtf8();
}

} // namespace

extern "C" Q_DECL_EXPORT bool vemraWriteSvg(QIODevice* device, QSize size, const QString& title,
                                            vemra::SvgPaintFunction paint, const void* context) {
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(96);
    generator.setTitle(title);
    QPainter painter;
    if (!painter.begin(&generator)) {
        return false;
    }
    paint(painter, context);
    if (!painter.end()) {
        return false;
    }
    const QByteArray document = finished(std::move(svg), size);
    return device->write(document) == document.size();
}
