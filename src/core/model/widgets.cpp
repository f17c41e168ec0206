// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets.h"

#include "form.h"

#include "arithmetic/decimal.h"

#include <algorithm>

namespace vemra {

namespace {

// Journal values for coordinates are written through ExactText, so that a float such as a Left or
// a Width appears in the journal as its text.
std::string numberText(float value) {
    return ExactText(value);
}

} // namespace

Widget::Widget(Form& form, WidgetKind kind, std::string name)
    : m_form(&form)
    , m_kind(kind)
    , m_name(std::move(name)) {}

// Labels, shapes, lines and pictures fall to the default case and count as drawn, not windowed.
bool Widget::isWindowed() const {
    switch (m_kind) {
    case WidgetKind::TextBox:
    case WidgetKind::Button:
    case WidgetKind::ScrollBar:
    case WidgetKind::Frame:
        return true;
    default:
        return false;
    }
}

void Widget::setVisible(bool visible) {
    m_visible = visible;
    noteWrite("Visible", visible ? "1" : "0");
}

// An entry reads "name.property=value", for example "Label20.Left=2300". Nothing is recorded while
// the form is not journaling; the setters assign their field before they note it, whatever the
// journal state.
void Widget::noteWrite(std::string_view property, const std::string& value) const {
    if (m_form->journaling()) {
        m_form->record(m_name + "." + std::string(property) + "=" + value);
    }
}

// The journaling test comes first so that a float is not turned into text when nothing will be
// recorded.
void Widget::noteWrite(std::string_view property, float value) const {
    if (m_form->journaling()) {
        noteWrite(property, numberText(value));
    }
}

void BoxWidget::setLeft(float left) {
    m_rect.left = left;
    noteWrite("Left", left);
}

void BoxWidget::setWidth(float width) {
    m_rect.width = width;
    noteWrite("Width", width);
}

void Label::setCaption(std::string caption) {
    m_caption = std::move(caption);
    noteWrite("Caption", m_caption);
}

void TextBox::setText(std::string text) {
    m_text = std::move(text);
    noteWrite("Text", m_text);
}

void Button::setCaption(std::string caption) {
    m_caption = std::move(caption);
    noteWrite("Caption", m_caption);
}

// A button with no handler assigned ignores the click.
void Button::click() {
    if (onClick) {
        onClick();
    }
}

void ScrollBar::setValue(int value) {
    // With min 0 and max 32767, setValue(40000) stores 32767. std::clamp needs min not greater
    // than max.
    const auto clamped = static_cast<ScrollUnits>(std::clamp<int>(value, min, max));
    // A repeated value ends the call here, so neither the journal nor the handler sees it.
    if (clamped == m_value) {
        return;
    }
    m_value = clamped;
    // The write is journalled before the handler runs, so any writes the handler makes follow it
    // in the journal.
    noteWrite("Value", std::to_string(clamped));
    if (onChange) {
        onChange();
    }
}

void Line::setX1(float x) {
    m_x1 = x;
    noteWrite("X1", x);
}

void Line::setX2(float x) {
    m_x2 = x;
    noteWrite("X2", x);
}

// All four coordinates are set without journaling, unlike setX1 and setX2; this is for the
// start-up state.
void Line::initEnds(float x1, float y1, float x2, float y2) {
    m_x1 = x1;
    this->y1 = y1;
    m_x2 = x2;
    this->y2 = y2;
}

} // namespace vemra
