// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a model: every named widget with its start-up state.
// Handlers read and write these objects only; the Qt view mirrors them.
#pragma once

#include "i18n/language.h"
#include "widgets.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vemra {

// Members of a widget array, written Name(index).
template <class T, std::size_t N> class WidgetArray {
public:
    explicit WidgetArray(std::array<T*, N> members)
        : m_members(members) {}
    T& operator[](std::size_t index) const { return *m_members.at(index); }

private:
    std::array<T*, N> m_members;
};

class Form {
public:
    // Builds every widget in its start-up state, with its texts in `language`.
    // No handler runs.
    explicit Form(Language language = Language::Japanese);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The widget called `name`, e.g. "HScroll1" or "Label10(1)"; null if none.
    Widget* find(std::string_view name) const;
    template <class T> T& get(std::string_view name) const;

    // Drawn elements from back to front (windowed widgets excluded).
    const std::vector<const Widget*>& drawOrder() const { return m_drawOrder; }
    // Windowed widgets in the order in which Tab reaches them.
    const std::vector<Widget*>& tabOrder() const { return m_tabOrder; }
    // Every widget, in inventory order.
    const std::vector<std::unique_ptr<Widget>>& widgets() const { return m_widgets; }

    // While a journal is kept, every property write of a handler is recorded
    // as "Widget.Property=value", in the order of the writes.
    void startJournal();
    std::vector<std::string> takeJournal();
    bool journaling() const { return m_journaling; }
    void record(std::string entry);

    static constexpr float ClientWidth = 14565;
    static constexpr float ClientHeight = 9405;
    static constexpr Rgb BackColor{128, 255, 255};
    static constexpr std::string_view Caption = N_("調節力Vemra");

    Language language() const { return m_language; }
    // A Japanese source text in the form's language; handlers write their
    // captions and messages through it.
    std::string translated(std::string_view japanese) const;
    // The window's title in the form's language.
    std::string title() const { return translated(Caption); }
    // Rewrites every caption, tooltip and accessible name in `language`, and
    // sets the fonts that depend on it. Computed captions keep their values,
    // scroll values, positions, visibility and readouts are untouched.
    void setLanguage(Language language);

    // A short notice for the user that a handler gives when it had to stop a
    // gesture short (not a modal message: the window stays usable). The front
    // end takes it once the gesture's handlers have run and shows it.
    void giveNotice(std::string text) { m_notice = std::move(text); }
    std::string takeNotice() { return std::exchange(m_notice, {}); }

private:
    std::string m_notice;
    Language m_language;
    // The journal comes first: widgets write their start-up state while the
    // inventory is being built.
    std::vector<std::string> m_journal;
    bool m_journaling = false;
    std::vector<std::unique_ptr<Widget>> m_widgets;
    std::vector<const Widget*> m_drawOrder;
    std::vector<Widget*> m_tabOrder;

public:
    // Interactive and computed widgets, by the names the handlers use.
    ScrollBar& HScroll1;
    ScrollBar& HScroll2;
    ScrollBar& HScroll3;
    ScrollBar& HScroll4;
    ScrollBar& HScroll5;
    ScrollBar& HScroll6;

    TextBox& Text1;
    TextBox& Text2;
    TextBox& Text3;
    TextBox& Text4;
    TextBox& Text5;
    TextBox& Text9;
    TextBox& Text10;

    Button& Command1;
    Button& Command2;
    Button& Command3;
    Button& CLEAR;
    Button& EXIT;

    Shape& Shape1;
    Shape& Shape4;
    Shape& Shape5;

    Line& Line4;
    Line& Line6;

    WidgetArray<Label, 2> Label10;
    WidgetArray<Label, 2> Label11;
    Label& Label7;
    Label& Label8;
    Label& Label9;
    Label& Label13;
    Label& Label14;
    Label& Label15;
    Label& Label16;
    Label& Label17;
    Label& Label18;
    Label& Label19;
    Label& Label20;
    Label& Label21;
    Label& Label22;
    Label& Label23;
};

} // namespace vemra

#include <stdexcept>

namespace vemra {

template <class T> T& Form::get(std::string_view name) const {
    auto* widget = dynamic_cast<T*>(find(name));
    if (widget == nullptr) {
        throw std::logic_error("no widget " + std::string(name) + " of the requested kind");
    }
    return *widget;
}

} // namespace vemra
