// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The interface in Japanese or English on the model, without any display:
// lookups, captions made by the handlers, switching a window in use, and the
// rules that pick the language from the user's preferences.
#include "arithmetic/readout.h"
#include "fake_ports.h"
#include "i18n/language.h"
#include "interaction/interaction.h"
#include "model/form.h"
#include "model/inventory.h"
#include "scene/display_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vemra {
namespace {

// Whether a UTF-8 text holds a Japanese character: kana, ideographs, CJK
// punctuation or full-width forms.
bool hasJapanese(std::string_view text) {
    // Decodes one UTF-8 character per pass: the lead byte sets the length and gives its low bits,
    // and each following byte adds six more. For example, 遠 is E9 81 A0, which decodes to 0x09,
    // then 0x241, then U+9060.
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char32_t code = byte;
        int length = 1;
        if (byte >= 0xF0) {
            code = byte & 0x07;
            length = 4;
        } else if (byte >= 0xE0) {
            code = byte & 0x0F;
            length = 3;
        } else if (byte >= 0xC0) {
            code = byte & 0x1F;
            length = 2;
        }
        // The bound on i + k stops a sequence cut off at the end of the text from reading past it;
        // the character is then tested with the bits gathered so far.
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += length;
        // The ranges are CJK symbols and punctuation with hiragana and katakana, the unified
        // ideographs, and the half-width and full-width forms. The English minus sign U+2212 lies
        // below 0x3000, so English captions that use it still pass.
        if ((code >= 0x3000 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF) ||
            (code >= 0xFF00 && code <= 0xFFEF)) {
            return true;
        }
    }
    return false;
}

TEST(Catalogue, LooksUpJapaneseSourceTexts) {
    EXPECT_EQ(translate("遠点", Language::Japanese), "遠点");
    EXPECT_EQ(translate("遠点", Language::English), "Far point");
    // Texts outside the catalogue (units, numbers) stay as they are.
    EXPECT_EQ(translate("cm", Language::English), "cm");
    // A Japanese text missing from the catalogue is returned unchanged, even for English.
    EXPECT_EQ(translate("まだない", Language::English), "まだない");
}

// Each English entry must contain no Japanese and must carry a %s placeholder exactly when its
// Japanese source does.
TEST(Catalogue, EnglishTextsAreFreeOfJapaneseAndKeepTheirPlaceholder) {
    ASSERT_FALSE(englishCatalogue().empty());
    for (const auto& entry : englishCatalogue()) {
        EXPECT_FALSE(hasJapanese(entry.translation)) << entry.translation;
        EXPECT_EQ(entry.source.find("%s") != std::string_view::npos,
                  entry.translation.find("%s") != std::string_view::npos)
            << entry.source;
    }
}

// One lens power, with the captions each language expects for it as spectacle power and as near
// addition.
struct CaptionCase {
    double value;
    std::string japanesePower, englishPower, japaneseAdd, englishAdd;
};

TEST(Catalogue, LensAndAdditionCaptions) {
    // Japanese writes a hyphen-minus and puts no space before D; English writes U+2212 and a
    // space. Zero takes no sign, and positive values take a plus sign.
    const CaptionCase cases[] = {
        {1.5, "+1.50D 装用", "Rx +1.50 D", "(ADD +1.50D)", "ADD +1.50 D"},
        {-2, "-2.00D 装用", "Rx \u22122.00 D", "(ADD -2.00D)", "ADD \u22122.00 D"},
        {0, "0.00D 装用", "Rx 0.00 D", "(ADD 0.00D)", "ADD 0.00 D"},
        {25, "+25.00D 装用", "Rx +25.00 D", "(ADD +25.00D)", "ADD +25.00 D"},
        {-7.5, "-7.50D 装用", "Rx \u22127.50 D", "(ADD -7.50D)", "ADD \u22127.50 D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PowerCaption(c.value), c.japanesePower);
        EXPECT_EQ(PowerCaption(c.value, Language::English), c.englishPower);
        EXPECT_EQ(AddCaption(c.value), c.japaneseAdd);
        EXPECT_EQ(AddCaption(c.value, Language::English), c.englishAdd);
        // A caption shown in one language reads the same in the other after a switch.
        EXPECT_EQ(retranslate(c.japanesePower, Language::Japanese, Language::English),
                  c.englishPower);
        EXPECT_EQ(retranslate(c.englishAdd, Language::English, Language::Japanese), c.japaneseAdd);
        EXPECT_EQ(retranslate(c.englishPower, Language::English, Language::Japanese),
                  c.japanesePower);
        EXPECT_EQ(retranslate(c.japaneseAdd, Language::Japanese, Language::English), c.englishAdd);
    }
}

// English writes signed numbers with the true minus sign (U+2212); the
// Japanese window keeps its hyphen-minus. Other texts are left alone.
TEST(Catalogue, SignedNumbersTakeTheMinusSignOfTheLanguage) {
    // Only a hyphen followed by digits becomes U+2212 in English. A bare "-" and "-abc" are left
    // alone, and Japanese turns U+2212 back into a hyphen-minus.
    const std::tuple<std::string, Language, std::string> cases[] = {
        {"-2.00", Language::English, "\u22122.00"},
        {"-12", Language::English, "\u221212"},
        {"+6", Language::English, "+6"},
        {"\u22122.00", Language::Japanese, "-2.00"},
        {"-2.00", Language::Japanese, "-2.00"},
        {"-", Language::English, "-"},
        {"-abc", Language::English, "-abc"},
        {"33.3", Language::English, "33.3"},
    };
    for (const auto& [text, language, expected] : cases) {
        EXPECT_EQ(signedNumber(text, language), expected) << text;
    }
    // The scale's vergences, in either window and after a switch.
    const Form english(Language::English);
    EXPECT_EQ(english.get<Label>("Label2(1)").caption(), "\u22121");
    EXPECT_EQ(english.get<Label>("Label2(16)").caption(), "+6");
    // A Form built without a language shows the Japanese hyphen-minus.
    Form switched;
    EXPECT_EQ(switched.get<Label>("Label2(1)").caption(), "-1");
    switched.setLanguage(Language::English);
    EXPECT_EQ(switched.get<Label>("Label2(1)").caption(), "\u22121");
    switched.setLanguage(Language::Japanese);
    EXPECT_EQ(switched.get<Label>("Label2(1)").caption(), "-1");
}

// Each entry names a label, its point size in Japanese and its size in English. The English size
// must be at least 8.25 and smaller than the Japanese one.
TEST(Catalogue, FontSizesByLanguageMatchTheJapaneseWindowAndStayReadable) {
    const Form japanese;
    for (const auto& size : fontSizesByLanguage()) {
        EXPECT_EQ(japanese.get<Label>(size.name).font.points, size.japanese) << size.name;
        EXPECT_GE(size.english, 8.25) << size.name;
        EXPECT_LT(size.english, size.japanese) << size.name;
    }
    // The four panel headings share one size in English.
    const Form english(Language::English);
    // Label10(0) is the fourth heading and serves as the reference size for the other three.
    for (const char* heading : {"Label6(0)", "Label6(1)", "Label12"}) {
        EXPECT_EQ(english.get<Label>(heading).font.points,
                  english.get<Label>("Label10(0)").font.points)
            << heading;
    }
}

// Widgets placed elsewhere in English are where the Japanese window has
// them in Japanese, and come back there after a switch.
TEST(Catalogue, PlacementsByLanguageMatchTheJapaneseWindow) {
    // A window built in English and switched to Japanese must match one built in Japanese from the
    // start.
    const Form japanese;
    Form switched(Language::English);
    switched.setLanguage(Language::Japanese);
    for (const auto& place : placementsByLanguage()) {
        const auto* original = dynamic_cast<const BoxWidget*>(japanese.find(place.name));
        // This check runs before the skip, so entries the handlers place must still name an
        // existing box widget.
        ASSERT_NE(original, nullptr) << place.name;
        if (place.leftByHandlers) {
            continue; // moved across by the handlers
        }
        EXPECT_EQ(original->rect(), place.japanese) << place.name;
        EXPECT_EQ(dynamic_cast<const BoxWidget*>(switched.find(place.name))->rect(), place.japanese)
            << place.name;
    }
}

struct PreferenceCase {
    std::vector<std::string> preferred;
    Language expected;
};

TEST(Catalogue, LanguageFollowsTheFirstPreference) {
    // Only the first preference counts. "C", "POSIX", "C.UTF-8" and an empty list fall back to
    // Japanese. The language part must be exactly "ja", in either case, before any separator.
    const PreferenceCase cases[] = {
        {{}, Language::Japanese},
        {{"C"}, Language::Japanese},
        {{"POSIX"}, Language::Japanese},
        {{"C.UTF-8"}, Language::Japanese},
        {{"ja"}, Language::Japanese},
        {{"ja-JP", "en-US"}, Language::Japanese},
        {{"ja_JP.UTF-8"}, Language::Japanese},
        {{"JA-jp"}, Language::Japanese},
        {{"en-US", "ja-JP"}, Language::English},
        {{"en"}, Language::English},
        {{"de-DE", "ja"}, Language::English},
        {{"zh-Hans-CN"}, Language::English},
        {{"jav"}, Language::English}, // Javanese is not Japanese
    };
    // The preferences are joined with spaces only so that a failure message shows them.
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& tag : c.preferred) {
            shown += tag + " ";
        }
        EXPECT_EQ(languageForPreferences(c.preferred), c.expected) << "preferences: " << shown;
    }
}

struct EnvironmentCase {
    const char* description;
    // Only names present in the map read as set; a lookup of any other name yields no value.
    std::map<std::string, std::string> variables; // those set, and not empty
    std::vector<std::string> expectedPreferences;
    Language expected;
};

// The window and the command line take their language from the environment
// as gettext does: LANGUAGE, a list, before the locale of messages (LC_ALL,
// then LC_MESSAGES, then LANG), and only where that locale names a language.
TEST(Catalogue, LanguageFollowsTheEnvironmentAsGettextReadsIt) {
    // LANGUAGE is split at colons and empty entries are dropped, then the message locale is
    // appended. Under C, C.UTF-8, POSIX or no locale at all, LANGUAGE is ignored.
    const EnvironmentCase cases[] = {
        {"nothing set", {}, {}, Language::Japanese},
        {"Japanese locale", {{"LANG", "ja_JP.UTF-8"}}, {"ja_JP.UTF-8"}, Language::Japanese},
        {"English locale", {{"LANG", "en_GB.UTF-8"}}, {"en_GB.UTF-8"}, Language::English},
        {"LANGUAGE before LANG",
         {{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en"}},
         {"en", "ja_JP.UTF-8"},
         Language::English},
        {"LANGUAGE is a list",
         {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:en_GB::"}},
         {"ja", "en_GB", "en_US.UTF-8"},
         Language::Japanese},
        {"LANGUAGE ignored under C",
         {{"LANG", "C"}, {"LANGUAGE", "en"}},
         {"C"},
         Language::Japanese},
        {"LANGUAGE ignored under C.UTF-8",
         {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "en"}},
         {"C.UTF-8"},
         Language::Japanese},
        {"LANGUAGE ignored without a locale", {{"LANGUAGE", "en"}}, {}, Language::Japanese},
        {"LC_ALL before LC_MESSAGES and LANG",
         {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}},
         {"ja_JP.UTF-8"},
         Language::Japanese},
        {"LC_MESSAGES before LANG",
         {{"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "ja_JP.UTF-8"}},
         {"de_DE.UTF-8"},
         Language::English},
        {"POSIX locale",
         {{"LC_ALL", "POSIX"}, {"LANG", "en_GB.UTF-8"}},
         {"POSIX"},
         Language::Japanese},
    };
    for (const auto& c : cases) {
        // The lookup answers from the case's map instead of from the process environment, so every
        // case runs alone.
        const auto lookup = [&c](std::string_view name) -> std::optional<std::string> {
            const auto found = c.variables.find(std::string(name));
            return found == c.variables.end() ? std::nullopt : std::optional(found->second);
        };
        const std::vector<std::string> preferred = preferencesFromEnvironment(lookup);
        EXPECT_EQ(preferred, c.expectedPreferences) << c.description;
        EXPECT_EQ(languageForPreferences(preferred), c.expected) << c.description;
    }
}

// Every text of the window: captions, tooltips and accessible names.
std::map<std::string, std::string> texts(const Form& form) {
    std::map<std::string, std::string> all;
    // Keys join the widget name with a suffix, so the ordered map sorts each widget's texts
    // together. Font points are stored only for labels, which means a language switch must also
    // restore their sizes.
    for (const auto& widget : form.widgets()) {
        all[widget->name() + ".ToolTip"] = widget->tooltip();
        all[widget->name() + ".AccessibleName"] = widget->accessibleName();
        if (const auto* label = dynamic_cast<const Label*>(widget.get())) {
            all[widget->name() + ".Caption"] = label->caption();
            all[widget->name() + ".Points"] = std::to_string(label->font.points);
        } else if (const auto* button = dynamic_cast<const Button*>(widget.get())) {
            all[widget->name() + ".Caption"] = button->caption();
        } else if (const auto* frame = dynamic_cast<const Frame*>(widget.get())) {
            // Frames keep their caption as a field, whereas labels and buttons give it through
            // caption().
            all[widget->name() + ".Caption"] = frame->caption;
        }
    }
    return all;
}

// The entries in which two sets of texts differ, one per line; empty if none.
std::string differences(const std::map<std::string, std::string>& actual,
                        const std::map<std::string, std::string>& expected) {
    std::string out;
    // Only keys of expected are visited, so extra keys in actual are never reported. A missing key
    // reads as "(none)".
    for (const auto& [key, text] : expected) {
        const auto found = actual.find(key);
        const std::string got = found == actual.end() ? "(none)" : found->second;
        if (got != text) {
            out += key + ": \"" + got + "\", expected \"" + text + "\"\n";
        }
    }
    return out;
}

class LanguageHandlersTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so form and desktop exist before interaction
    // receives them. The same fake desktop fills all three ports.
    struct Window {
        explicit Window(Language language)
            : form(language) {}
        Form form;
        FakeDesktop desktop;
        Interaction interaction{form, desktop, desktop, desktop};
    };
};

TEST_F(LanguageHandlersTest, EnglishWindowShowsNoJapaneseInAnyState) {
    Window english(Language::English);
    Form& f = english.form;
    // Checks every caption, tooltip, accessible name and point size that texts gathers.
    const auto check = [&](const char* state) {
        for (const auto& [key, text] : texts(f)) {
            EXPECT_FALSE(hasJapanese(text)) << state << ": " << key << " = " << text;
        }
    };
    check("start");
    // These gestures put on both pairs of spectacles and move two bars, so that the captions built
    // by the handlers also get checked.
    f.Command2.click();
    f.Command3.click();
    f.HScroll1.setValue(42);
    f.HScroll3.setValue(40);
    EXPECT_EQ(f.Command2.caption(), "Dist. specs: take off");
    EXPECT_EQ(f.Command3.caption(), "Near specs: take off");
    EXPECT_EQ(f.Label19.caption(), "Rx \u22123.00 D");
    EXPECT_EQ(f.Label23.caption(), "ADD +2.00 D");
    check("spectacles on");
    // Putting HScroll2 one step below HScroll1 must raise exactly one message through the desktop,
    // and that message must be in English.
    f.HScroll2.setValue(f.HScroll1.value() - 1);
    ASSERT_EQ(english.desktop.messages.size(), 1u);
    EXPECT_EQ(english.desktop.messages.front(), "No range of accommodation");
    // CLEAR turns both buttons back to "put on", and no Japanese may return with them.
    f.CLEAR.click();
    EXPECT_EQ(f.Command2.caption(), "Dist. specs: put on");
    EXPECT_EQ(f.Command3.caption(), "Near specs: put on");
    check("cleared");
}

// Gestures after which a switch must keep every value and only change words.
const std::vector<std::pair<std::string, std::function<void(Form&)>>> Sessions = {
    {"start",
     [](Form&) {
     }},
    {"lens caption computed against a naked-eye bar that has moved since",
     [](Form& f) {
         f.Command2.click(); // -1.00 against the start position of Shape1
         // The bar moves after the caption was computed. After a switch the window must still show
         // the old -1.00, reworded, and must not recompute it from the bar's new position.
         f.HScroll6.setValue(16);
     }},
    {"both spectacles on, then the distance pair off",
     [](Form& f) {
         // Command2 is clicked twice, so the distance pair ends up off while the near pair stays
         // on.
         f.HScroll1.setValue(26);
         f.Command3.click();
         f.HScroll5.setValue(44);
         f.Command2.click();
         f.HScroll4.setValue(20);
         f.Command2.click();
     }},
};

// In the English window no two texts' boxes overlap, nor a text's box and a
// windowed widget, in any state of the sessions: the boxes are what the page
// and screen readers are given for each text.
TEST_F(LanguageHandlersTest, EnglishBoxesDoNotOverlap) {
    // The comparisons are strict, so boxes that only touch do not count. A box at left 0 with
    // width 10 and one at left 10 give 10 < 10, which is false.
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    for (const auto& [name, session] : Sessions) {
        Window english(Language::English);
        session(english.form);
        std::vector<std::pair<std::string, Rect>> boxes;
        const auto& frame = english.form.get<Frame>("Frame3");
        for (const ReadableText& text : readableTexts(english.form)) {
            // Rows inside Frame3 are left out by matching each text's widget name against the
            // frame's children.
            const bool inFrame =
                std::any_of(frame.children.begin(), frame.children.end(),
                            [&](const Label* row) { return row->name() == text.widget; });
            // Hidden and empty texts have no place on the page, so they are skipped.
            if (text.visible && !inFrame && !text.text.empty()) {
                boxes.emplace_back(text.widget, text.box);
            }
        }
        for (const auto& widget : english.form.widgets()) {
            if (widget->isWindowed() && widget->visible()) {
                // Windowed widgets join with their own rectangles; the cast expects each of them
                // to be a BoxWidget.
                boxes.emplace_back(widget->name(), static_cast<const BoxWidget&>(*widget).rect());
            }
        }
        // Each pair is compared once, with j starting past i.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(overlap(boxes[i].second, boxes[j].second))
                    << name << ": " << boxes[i].first << " and " << boxes[j].first;
            }
        }
    }
}

// Each session runs in a fresh Japanese window and a fresh English window. Their texts taken
// before any switch are the reference for every comparison.
TEST_F(LanguageHandlersTest, SwitchingLanguageKeepsTheStateAndRewritesTheWords) {
    for (const auto& [name, session] : Sessions) {
        Window japanese(Language::Japanese);
        Window english(Language::English);
        session(japanese.form);
        session(english.form);
        const auto japaneseTexts = texts(japanese.form);
        const auto englishTexts = texts(english.form);

        // After the switch, the Japanese window must read exactly like the one built in English,
        // font points included.
        japanese.form.setLanguage(Language::English);
        EXPECT_EQ(japanese.form.language(), Language::English);
        EXPECT_EQ(differences(texts(japanese.form), englishTexts), "") << name;
        // Switching back must restore the window's own earlier texts, which shows that nothing was
        // lost on the way.
        japanese.form.setLanguage(Language::Japanese);
        EXPECT_EQ(differences(texts(japanese.form), japaneseTexts), "") << name;

        // The reverse direction is checked as well, from the English window to Japanese.
        english.form.setLanguage(Language::Japanese);
        EXPECT_EQ(differences(texts(english.form), japaneseTexts), "") << name;
    }
}

} // namespace
} // namespace vemra
