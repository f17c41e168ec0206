// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "inventory.h"

#include <algorithm>
#include <utility>

namespace vemra {

namespace {

// "Label2(18)" belongs to the array "Label2"; a plain name to itself.
std::string_view arrayName(std::string_view name) {
    // The view points into the caller's storage: "Label10(1)" gives "Label10", and a name with no
    // parenthesis comes back whole.
    const auto paren = name.find('(');
    return paren == std::string_view::npos ? name : name.substr(0, paren);
}

} // namespace

// Members are built in declaration order, so m_language and the journal exist before makeInventory
// runs, and the widget references are bound last. get throws std::logic_error for a name missing
// from the inventory or held by a widget of another kind, so a renamed table row stops
// construction.
Form::Form(Language language)
    : m_language(language)
    , m_widgets(makeInventory(*this))
    , HScroll1(get<ScrollBar>("HScroll1"))
    , HScroll2(get<ScrollBar>("HScroll2"))
    , HScroll3(get<ScrollBar>("HScroll3"))
    , HScroll4(get<ScrollBar>("HScroll4"))
    , HScroll5(get<ScrollBar>("HScroll5"))
    , HScroll6(get<ScrollBar>("HScroll6"))
    , Text1(get<TextBox>("Text1"))
    , Text2(get<TextBox>("Text2"))
    , Text3(get<TextBox>("Text3"))
    , Text4(get<TextBox>("Text4"))
    , Text5(get<TextBox>("Text5"))
    , Text9(get<TextBox>("Text9"))
    , Text10(get<TextBox>("Text10"))
    , Command1(get<Button>("Command1"))
    , Command2(get<Button>("Command2"))
    , Command3(get<Button>("Command3"))
    , CLEAR(get<Button>("CLEAR"))
    , EXIT(get<Button>("EXIT"))
    , Shape1(get<Shape>("Shape1"))
    , Shape4(get<Shape>("Shape4"))
    , Shape5(get<Shape>("Shape5"))
    , Line4(get<Line>("Line4"))
    , Line6(get<Line>("Line6"))
    , Label10({&get<Label>("Label10(0)"), &get<Label>("Label10(1)")})
    , Label11({&get<Label>("Label11(0)"), &get<Label>("Label11(1)")})
    , Label7(get<Label>("Label7"))
    , Label8(get<Label>("Label8"))
    , Label9(get<Label>("Label9"))
    , Label13(get<Label>("Label13"))
    , Label14(get<Label>("Label14"))
    , Label15(get<Label>("Label15"))
    , Label16(get<Label>("Label16"))
    , Label17(get<Label>("Label17"))
    , Label18(get<Label>("Label18"))
    , Label19(get<Label>("Label19"))
    , Label20(get<Label>("Label20"))
    , Label21(get<Label>("Label21"))
    , Label22(get<Label>("Label22"))
    , Label23(get<Label>("Label23")) {
    // Frame children are drawn by their frame, above the canvas.
    std::vector<const Widget*> inFrames;
    // The set is gathered in full before the draw order is built, because every candidate below is
    // checked against it.
    for (const auto& widget : m_widgets) {
        if (const auto* frame = dynamic_cast<const Frame*>(widget.get())) {
            inFrames.insert(inFrames.end(), frame->children.begin(), frame->children.end());
        }
    }
    // Walking the front-to-back list in reverse yields back to front. An entry without a
    // parenthesis, such as "Label2", takes every member of that array in inventory order; an
    // indexed entry such as "Line5(3)" takes that member only. Windowed widgets are never added
    // here.
    const auto& frontToBack = drawOrderFrontToBack();
    for (auto entry = frontToBack.rbegin(); entry != frontToBack.rend(); ++entry) {
        const bool wholeArray = entry->find('(') == std::string_view::npos;
        for (const auto& widget : m_widgets) {
            const bool matches =
                widget->name() == *entry || (wholeArray && arrayName(widget->name()) == *entry);
            if (matches && !widget->isWindowed() &&
                std::find(inFrames.begin(), inFrames.end(), widget.get()) == inFrames.end()) {
                m_drawOrder.push_back(widget.get());
            }
        }
    }
    // Gives one entry per name, in the order tabOrderNames lists them, looked up by exact name.
    for (auto name : tabOrderNames()) {
        m_tabOrder.push_back(find(name));
    }
}

// A linear scan by exact name; if several widgets share a name, the first in inventory order is
// returned.
Widget* Form::find(std::string_view name) const {
    for (const auto& widget : m_widgets) {
        if (widget->name() == name) {
            return widget.get();
        }
    }
    return nullptr;
}

std::string Form::translated(std::string_view japanese) const {
    return std::string(translate(japanese, m_language));
}

// The old language is kept in `from` because retranslate maps each current text out of it. Only
// tooltips, accessible names and the captions of labels, buttons and frames are rewritten; text
// box contents are left as they are. The new language is stored only after the layout has been
// applied.
void Form::setLanguage(Language language) {
    const Language from = m_language;
    if (language == from) {
        return;
    }
    const auto inNewLanguage = [&](const std::string& text) {
        return retranslate(text, from, language);
    };
    for (const auto& widget : m_widgets) {
        widget->setTooltip(inNewLanguage(widget->tooltip()));
        widget->setAccessibleName(inNewLanguage(widget->accessibleName()));
        if (auto* label = dynamic_cast<Label*>(widget.get())) {
            label->setCaption(inNewLanguage(label->caption()));
        } else if (auto* button = dynamic_cast<Button*>(widget.get())) {
            button->setCaption(inNewLanguage(button->caption()));
        } else if (auto* frame = dynamic_cast<Frame*>(widget.get())) {
            frame->caption = inNewLanguage(frame->caption);
        }
    }
    applyLanguageLayout(m_widgets, language);
    m_language = language;
}

// Earlier entries are dropped, so a journal holds only the writes made since the last start.
void Form::startJournal() {
    m_journal.clear();
    m_journaling = true;
}

// Journaling stops and the entries are moved out, leaving the journal empty; a second call returns
// nothing.
std::vector<std::string> Form::takeJournal() {
    m_journaling = false;
    return std::exchange(m_journal, {});
}

// Appends without checking journaling(); the caller decides whether to record.
void Form::record(std::string entry) {
    m_journal.push_back(std::move(entry));
}

} // namespace vemra
