// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A push button whose caption wraps onto several lines when it is wider than
// the face, breaking at spaces, ideographic spaces included. A button given a
// face colour paints its face in exactly that colour.
#pragma once

#include <QColor>
#include <QPushButton>

#include <optional>

class QPainter;

namespace vemra {

// Drops the repeats of a key held down, so that each press of a key counts
// once. Qt marks repeats as such, but on X11 it misses many of them; the X
// server repeats a held key as a release and a press with one timestamp,
// which no finger can do, and that tells them apart.
class KeyRepeatFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_releasedKey = 0;
    quint64 m_releasedAt = 0;
};

class CaptionButton : public QPushButton {
    Q_OBJECT
public:
    // Held keys do not repeat on the button.
    explicit CaptionButton(QWidget* parent = nullptr);

    // The colour the face is painted in; none keeps the style's own face.
    void setFaceColour(const QColor& colour);
    const std::optional<QColor>& faceColour() const { return m_faceColour; }

    // The caption centred in the area, wrapped at spaces when it is too wide.
    static void paintCaption(QPainter& painter, const QRect& area, const QString& caption);

    // How a button is drawn at a given moment.
    struct Look {
        QColor face;
        QColor text;
        int margin = 0; // between the button's edge and its caption
        bool down = false;
        bool focused = false;
    };
    // A coloured button: a flat fill in exactly the face colour inside a raised
    // two-pixel edge, and the caption in the painter's font. Pressed, the edge
    // sinks and the caption moves a pixel down and right; with the focus, a
    // dark frame runs around the edge and a dotted rectangle around the
    // caption. Drawn in whole logical pixels, so that it stays crisp at any
    // pixel ratio and on paper.
    static void paintColoured(QPainter& painter, const QRect& rect, const QString& caption,
                              const Look& look);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Return and Enter press the button, as on the desktop the program's users
    // know.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<QColor> m_faceColour;
};

} // namespace vemra
