// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers are told beyond the widgets' own names: each scroll
// bar's value as a text with dioptres, distance and side (its accessible
// value text and description), and one announcement per gesture from a
// status object of the window.
#pragma once

#include <QWidget>

namespace vemra {

// Installs the factory that gives the window's scroll bars and its spoken
// status their accessible interfaces.
void installSpokenAccessibility();

// The window's spoken status: takes no room and draws nothing; assistive
// technology hears each announcement through it (a status bar whose name is
// the announcement, and on Qt 6.8 and later an announcement event as well).
class SpokenStatus : public QWidget {
    Q_OBJECT
public:
    explicit SpokenStatus(QWidget* parent);

    // Tells assistive technology `text`, once.
    void announce(const QString& text);
    // The last announcement.
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace vemra
