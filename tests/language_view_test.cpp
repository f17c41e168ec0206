// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The English window under the offscreen platform: every text fits its box
// without running into a neighbour, nothing Japanese is left in what Qt
// shows, switching a window rewrites its Qt widgets, and the rules that pick
// the language at start.
#include "arithmetic/readout.h"
#include "desktop/fonts.h"
#include "desktop/language_settings.h"
#include "desktop/main_window.h"
#include "fake_ports.h"
#include "interaction/interaction.h"
#include "model/form.h"

#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRegularExpression>

#include <optional>
#include <string>
#include <vector>

namespace vemra {
namespace {

constexpr double TwipsPerPx = 15.0;

bool hasJapanese(const QString& text) {
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    return text.contains(japanese);
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Where a label's text lies on the window, in pixels: its width placed in
// the box as the label aligns it.
QRectF textExtent(const Label& label, const QString& caption, double zoom = 1.0) {
    const QFontMetricsF metrics(toQFont(label.font, zoom));
    const double width = metrics.horizontalAdvance(caption);
    const double scale = zoom / TwipsPerPx;
    const QRectF box(label.left() * scale, label.top() * scale, label.width() * scale,
                     label.height() * scale);
    double left = box.left();
    if (label.align == Align::Right) {
        left = box.right() - width;
    } else if (label.align == Align::Centre) {
        left = box.center().x() - width / 2;
    }
    return {left, box.top(), width, box.height()};
}

class EnglishWindowTest : public ::testing::Test {
protected:
    EnglishWindowTest() { setInterfaceLanguage(Language::English); }
    ~EnglishWindowTest() override { setInterfaceLanguage(Language::Japanese); }

    Form form{Language::English};
    FakeDesktop desktop;
    MainWindow window{form};
    Interaction interaction{form, desktop, desktop, desktop};
};

// Every caption a label can show: its own, and for the lens and addition
// captions the widest that the handlers can write.
std::vector<QString> captionsOf(const Label& label) {
    std::vector<QString> captions{qs(label.caption())};
    if (label.name() == "Label19" || label.name() == "Label20" || label.name() == "Label23") {
        // Lens bars from -7.50 D to +17.50 D, the naked-eye bar from -7.50 D to +12.00 D.
        for (int quarters = -4 * 25; quarters <= 4 * 25; ++quarters) {
            const double power = quarters / 4.0;
            captions.push_back(qs(label.name() == "Label23"
                                      ? AddCaption(power, Language::English)
                                      : PowerCaption(power, Language::English)));
        }
    }
    return captions;
}

// Whether a label reads differently in English; the others (numbers, units)
// are those of the Japanese window.
bool translated(const Label& label) {
    static const Form japanese;
    const auto& original = japanese.get<Label>(label.name());
    return original.caption() != label.caption() || !(original.font == label.font);
}

TEST_F(EnglishWindowTest, EveryTranslatedLabelFitsItsBox) {
    for (const auto& widget : form.widgets()) {
        const auto* label = dynamic_cast<const Label*>(widget.get());
        if (label == nullptr || !translated(*label)) {
            continue;
        }
        for (const QString& caption : captionsOf(*label)) {
            const QFontMetricsF metrics(toQFont(label->font));
            EXPECT_LE(metrics.horizontalAdvance(caption), label->width() / TwipsPerPx + 0.5)
                << label->name() << " \"" << caption.toStdString() << "\" at " << label->font.points
                << " pt";
            EXPECT_LE(metrics.height(), label->height() / TwipsPerPx + 4) << label->name();
        }
    }
}

// Labels at fixed places do not run into a windowed widget or another label's
// text; the side labels of a panel share one place and are never shown together.
TEST_F(EnglishWindowTest, FixedLabelsKeepClearOfTheirNeighbours) {
    const auto together = [](const std::string& a, const std::string& b) {
        const std::vector<std::pair<std::string, std::string>> alternatives = {
            {"Label15", "Label16"}, {"Label7", "Label8"}};
        for (const auto& [x, y] : alternatives) {
            if ((a == x && b == y) || (a == y && b == x)) {
                return false;
            }
        }
        return true;
    };
    const auto moves = [](const std::string& name) {
        return name == "Label14" || name == "Label19" || name == "Label20" || name == "Label23";
    };
    std::vector<const Label*> labels;
    for (const auto& widget : form.widgets()) {
        if (const auto* label = dynamic_cast<const Label*>(widget.get());
            label != nullptr && !moves(label->name())) {
            bool inFrame = false;
            for (const auto& other : form.widgets()) {
                if (const auto* frame = dynamic_cast<const Frame*>(other.get())) {
                    for (const Label* child : frame->children) {
                        inFrame = inFrame || child == label;
                    }
                }
            }
            if (!inFrame) {
                labels.push_back(label);
            }
        }
    }
    // At the designed size and zoomed for a projector, where every font's
    // pixel size is rounded anew.
    for (const double zoom : {1.0, 2.0}) {
        window.setZoom(zoom);
        for (const Label* label : labels) {
            if (!translated(*label)) {
                continue;
            }
            const QRectF text =
                textExtent(*label, qs(label->caption()), zoom).adjusted(0, zoom, 0, -zoom);
            for (const auto& binding : window.windowedWidgets()) {
                EXPECT_FALSE(text.intersects(QRectF(binding.view->geometry())))
                    << label->name() << " \"" << label->caption() << "\" runs into "
                    << binding.model->name() << " at zoom " << zoom;
            }
            for (const Label* other : labels) {
                if (other == label || !together(label->name(), other->name())) {
                    continue;
                }
                const QRectF otherText =
                    textExtent(*other, qs(other->caption()), zoom).adjusted(0, zoom, 0, -zoom);
                EXPECT_FALSE(text.intersects(otherText))
                    << label->name() << " \"" << label->caption() << "\" runs into "
                    << other->name() << " \"" << other->caption() << "\" at zoom " << zoom;
            }
        }
    }
    window.setZoom(1.0);
}

// The lens powers keep clear of every windowed widget wherever the lens
// scroll bars put them: the distance power on the line above its range bar,
// the near power after its bar's right end. Only where a range bar itself
// runs under a scroll bar (the strongest minus lenses) may its caption too.
TEST_F(EnglishWindowTest, LensPowersKeepClearOfTheWidgets) {
    form.Command2.click();
    form.Command3.click();
    const auto pixels = [](const BoxWidget& widget) {
        return QRectF(widget.left() / TwipsPerPx, widget.top() / TwipsPerPx,
                      widget.width() / TwipsPerPx, widget.height() / TwipsPerPx);
    };
    int checked = 0;
    for (const char* lensName : {"HScroll4", "HScroll5"}) {
        auto& lens = form.get<ScrollBar>(lensName);
        for (int value = lens.min; value <= lens.max; ++value) {
            lens.setValue(value);
            window.syncFromModel();
            const std::pair<const Label*, const Shape*> captions[] = {
                {&form.Label19, &form.Shape4}, {&form.Label20, &form.Shape5}};
            for (const auto& [label, bar] : captions) {
                std::vector<QRectF> widgets;
                bool barHidden = false;
                for (const auto& binding : window.windowedWidgets()) {
                    if (binding.model->visible()) {
                        widgets.push_back(QRectF(binding.view->geometry()));
                        barHidden = barHidden || pixels(*bar).intersects(widgets.back());
                    }
                }
                if (barHidden) {
                    continue;
                }
                ++checked;
                const QRectF text = textExtent(*label, qs(label->caption())).adjusted(0, 1, 0, -1);
                for (const QRectF& widget : widgets) {
                    EXPECT_FALSE(text.intersects(widget))
                        << label->name() << " \"" << label->caption() << "\" runs into a widget at "
                        << widget.x() << "," << widget.y() << " with " << lensName << " at "
                        << value;
                }
            }
        }
    }
    EXPECT_GT(checked, 300) << "most positions have their range bar in sight";
}

// The age table's rows keep to their columns, inside the frame.
TEST_F(EnglishWindowTest, AgeTableRowsFitTheirColumns) {
    const auto& frame = form.get<Frame>("Frame3");
    const QFontMetricsF metrics(toQFont(frame.font));
    EXPECT_LE(metrics.horizontalAdvance(qs(frame.caption)) + 10, frame.width() / TwipsPerPx);
    for (const Label* row : frame.children) {
        EXPECT_LE(metrics.horizontalAdvance(qs(row->caption())), row->width() / TwipsPerPx)
            << row->name() << " \"" << row->caption() << "\"";
    }
}

// Button captions wrap within the button, in both states of the spectacles.
TEST_F(EnglishWindowTest, ButtonCaptionsFitTheirButtons) {
    const auto check = [&] {
        for (const auto& binding : window.windowedWidgets()) {
            auto* button = qobject_cast<QAbstractButton*>(binding.view);
            if (button == nullptr) {
                continue;
            }
            const QRect inside = button->rect().adjusted(3, 3, -3, -3);
            const QRect needed =
                QFontMetrics(button->font())
                    .boundingRect(inside, Qt::AlignCenter | Qt::TextWordWrap, button->text());
            EXPECT_TRUE(inside.contains(needed))
                << binding.model->name() << " \"" << button->text().toStdString() << "\" needs "
                << needed.width() << "x" << needed.height() << " in " << inside.width() << "x"
                << inside.height();
        }
    };
    check();
    form.Command2.click();
    form.Command3.click();
    window.syncFromModel();
    check();
}

TEST_F(EnglishWindowTest, QtSideTextsAreEnglish) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vemra Accommodation"));
    for (const auto& binding : window.windowedWidgets()) {
        for (const QString& text : {binding.view->toolTip(), binding.view->accessibleName(),
                                    binding.view->accessibleDescription()}) {
            EXPECT_FALSE(hasJapanese(text)) << binding.model->name() << ": " << text.toStdString();
        }
    }
    // The print problems and the message around them.
    for (const char* problem :
         {"印刷できませんでした。\n%1", "印刷サービス（CUPS）に接続できません。",
          "既定のプリンターが設定されていません。", "プリンター「%1」は停止しています。",
          "プリンター「%1」は印刷を受け付けていません。", "印刷用の一時ファイルを作れません。",
          "印刷用のページを作れません。", "プリンター「%1」に送れませんでした（%2）。",
          "印刷サービス（CUPS）のライブラリ libcups2 がありません。", "目盛り"}) {
        EXPECT_FALSE(hasJapanese(uiText(problem))) << uiText(problem).toStdString();
    }
}

TEST(LanguageSwitchTest, WindowInUseSwitchesBothWays) {
    Form form;
    FakeDesktop desktop;
    MainWindow window(form);
    Interaction interaction(form, desktop, desktop, desktop);
    form.Command2.click();
    window.syncFromModel();
    const QString japaneseTitle = window.windowTitle();
    const QString japaneseTip = window.windowedWidget("CLEAR")->toolTip();

    window.showInLanguage(Language::English);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vemra Accommodation"));
    // A window title that differs from the application's name gets the name
    // appended in the title bar: both must have changed together.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), window.windowTitle());
    EXPECT_EQ(window.windowedWidget("CLEAR")->toolTip(),
              QStringLiteral("Clears the screen for a new case"));
    EXPECT_EQ(qobject_cast<QAbstractButton*>(window.windowedWidget("Command2"))->text(),
              QStringLiteral("Dist. specs: take off"));
    EXPECT_EQ(window.windowedWidget("HScroll1")->accessibleName(), QStringLiteral("Far point"));
    EXPECT_EQ(uiText("目盛り"), QStringLiteral("Scale"));

    window.showInLanguage(Language::Japanese);
    EXPECT_EQ(window.windowTitle(), japaneseTitle);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), japaneseTitle);
    EXPECT_EQ(window.windowedWidget("CLEAR")->toolTip(), japaneseTip);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(window.windowedWidget("Command2"))->text(),
              QStringLiteral("　遠用眼鏡　はずす"));
    EXPECT_EQ(interfaceLanguage(), Language::Japanese);
}

struct ChoiceCase {
    const char* description;
    QStringList uiLanguages;
    std::optional<QString> requested;
    std::optional<QString> remembered;
    Language expected;
};

TEST(LanguageChoiceTest, CommandLineThenRememberedThenPreferences) {
    const std::optional<QString> none;
    const ChoiceCase cases[] = {
        {"Japanese user", {"ja-JP", "en-US"}, none, none, Language::Japanese},
        {"no preference", {"C"}, none, none, Language::Japanese},
        {"nothing known", {}, none, none, Language::Japanese},
        {"English user", {"en-GB", "en"}, none, none, Language::English},
        {"German user", {"de-DE", "ja-JP"}, none, none, Language::English},
        {"--language ja overrides", {"en-US"}, "ja", none, Language::Japanese},
        {"--language en overrides", {"ja-JP"}, "en", "ja", Language::English},
        {"remembered English", {"ja-JP"}, none, "en", Language::English},
        {"remembered Japanese", {"fr-FR"}, none, "ja", Language::Japanese},
        {"unknown remembered code", {"ja-JP"}, none, "xx", Language::Japanese},
        {"command line beats remembered", {"C"}, "ja", "en", Language::Japanese},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseLanguage(c.uiLanguages, c.requested, c.remembered), c.expected)
            << c.description;
    }
}

} // namespace
} // namespace vemra
