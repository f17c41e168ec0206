// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "inventory.h"

#include "form.h"
#include "i18n/language.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace vemra {

namespace {

// Colours as red, green and blue components from 0 to 255; Pink, Orange and Purple use
// intermediate levels.
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Cyan{0, 255, 255};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Magenta{255, 0, 255};
constexpr Rgb Pink{255, 128, 255};
constexpr Rgb Purple{192, 0, 192};
constexpr Rgb Orange{255, 192, 128};

// Bit flags combined with |: Bold | Italic is 3, and gothic tests each bit on its own.
enum Style : unsigned { Regular = 0, Bold = 1, Italic = 2 };

// The proportional face, bold unless told otherwise: gothic(12) is bold, and gothic(26.25,
// Regular) is neither bold nor italic.
constexpr FontSpec gothic(double points, unsigned style = Bold) {
    return {FontFace::Proportional, points, (style & Bold) != 0, (style & Italic) != 0};
}

// The fixed-pitch face, never bold or italic; the age table's frame and rows use it.
constexpr FontSpec fixedGothic(double points) {
    return {FontFace::FixedPitch, points, false, false};
}

// A source text of the inventory in the language of the form being built.
std::string inLanguage(const Form& form, std::string_view japanese) {
    // Called while makeInventory runs inside the Form constructor. form.language() is usable then
    // because m_language is initialised before m_widgets.
    return std::string(translate(japanese, form.language()));
}

// Builds an array member's name: indexed("Line3", 5) gives "Line3(5)", which Form's arrayName maps
// back to "Line3".
std::string indexed(std::string_view base, int index) {
    return std::string(base) + "(" + std::to_string(index) + ")";
}

// One label's start-up state; rect is left, top, width and height in twips, as in the column heads
// of the tables below.
struct LabelRow {
    std::string_view name;
    std::string_view caption;
    Rect rect;
    Rgb fore;
    FontSpec font;
    Align align;
    bool visible;
    std::string_view tooltip;
};

// Panel labels, side and unit labels, range-bar captions and legends.
// clang-format off
const LabelRow LabelRows[] = {
    // name         caption           Left   Top   Width Height  text     font                          align          shown  tooltip
    {"Label10(0)", N_("調節力"),          {5775,  600, 1065, 315}, Magenta, gothic(14.25, Bold | Italic), Align::Centre, true,  N_("遠点から近点まで、調節可能な度数")},
    {"Label11(0)", "D",               {7950,  675,  315, 420}, Black,   gothic(15.75),                Align::Left,   true,  ""},
    {"Label6(0)",  N_("遠点"),            {2700, 1800,  915, 315}, Red,     gothic(14.25, Bold | Italic), Align::Left,   true,  N_("調節休止の状態で見えるところ")},
    {"Label6(1)",  N_("近点"),            {5850, 1800,  990, 315}, Red,     gothic(14.25, Bold | Italic), Align::Left,   true,  N_("最大調節して見えるところ")},
    {"Label12",    N_("明視位置"),        {9225, 1800, 1440, 315}, Red,     gothic(14.25, Bold | Italic), Align::Centre, true,  N_("見ようとするところ")},
    {"Label15",    N_("眼前"),            {3525, 1875,  765, 240}, Blue,    gothic(12),                   Align::Left,   false, ""},
    {"Label16",    N_("眼後"),            {3525, 1875,  765, 240}, Blue,    gothic(12),                   Align::Left,   false, ""},
    {"Label17",    "cm",              {4800, 1875,  540, 315}, Blue,    gothic(14.25),                Align::Left,   false, ""},
    {"Label7",     N_("眼前"),            {6675, 1875,  690, 315}, Blue,    gothic(12),                   Align::Left,   false, ""},
    {"Label8",     N_("眼後"),            {6675, 1875,  690, 315}, Blue,    gothic(12),                   Align::Left,   false, ""},
    {"Label18",    "cm",              {7950, 1875,  540, 315}, Blue,    gothic(14.25),                Align::Left,   false, ""},
    {"Label9",     N_("眼前"),            {10725, 1875, 690, 315}, Blue,    gothic(12),                   Align::Left,   false, ""},
    {"Label13",    "cm",              {12075, 1875, 390, 315}, Blue,    gothic(14.25),                Align::Left,   false, ""},
    {"Label10(1)", N_("必要調節力"),      {11475, 4950, 1290, 240}, Black,  gothic(11.25),                Align::Centre, false, N_("明視位置を見るために必要な調節力")},
    {"Label11(1)", "D",               {12450, 5550, 315, 315}, Black,   gothic(15.75),                Align::Left,   false, ""},
    {"Label21",    "D",               {12450, 6450, 465, 390}, Black,   gothic(15.75),                Align::Left,   false, ""},
    {"Label22",    "D",               {12450, 7425, 465, 390}, Black,   gothic(15.75),                Align::Left,   false, ""},
    // captions of the range bars
    {"Label14",    N_("裸 眼 "),          {5100, 5250,  840, 315}, Black,   gothic(14.25, Bold | Italic), Align::Right,  false, N_("メガネなしのとき見える範囲")},
    {"Label19",    N_("0 Ｄ 装用"),       {3450, 6150, 1890, 315}, Red,     gothic(14.25, Bold | Italic), Align::Right,  false, N_("遠用メガネ度数と見える範囲")},
    {"Label20",    N_("+1.0 D 装用"),     {4350, 6900, 2190, 315}, Red,     gothic(14.25, Bold | Italic), Align::Right,  false, N_("近用メガネ度数と見える範囲")},
    {"Label23",    N_("(ADD +1D)"),    {4350, 7200, 2115, 315}, Black,   gothic(14.25, Bold | Italic), Align::Right,  false, N_("加入度数（近用度数－遠用度数）")},
    // the institution, and the legends around the axis
    {"Label24",    "Ostrevia",        {960,  1080, 2775, 255}, Blue,    gothic(9.75, Bold | Italic),  Align::Centre, true,  ""},
    {"Label3(1)",  "←",               {4875, 3000,  540, 540}, Black,   gothic(26.25, Regular),       Align::Centre, true,  ""},
    {"Label3(0)",  "→",               {5550, 3000,  540, 540}, Black,   gothic(26.25, Regular),       Align::Centre, true,  ""},
    {"Label4(1)",  N_("眼 後"),           {3825, 3150, 1065, 315}, Black,   gothic(12),                   Align::Centre, true,  N_("∽より向こうにある非現実世界。ここからの光は収束光線で目に入る")},
    {"Label4(0)",  N_("眼 前"),           {6150, 3150, 1065, 315}, Black,   gothic(12),                   Align::Centre, true,  N_("∽より手前の現実世界。ここからの光は発散光線で目に入る")},
    {"Label5(0)",  N_("距離 (cm)"),       {1500, 3225, 1290, 315}, Black,   gothic(11.25),                Align::Left,   true,  N_("目からの距離（ｃｍ）")},
    {"Label5(1)",  N_("屈折力 (Ｄ）"),    {1500, 4950, 1440, 315}, Blue,    gothic(11.25),                Align::Left,   true,  N_("距離に応じたバージェンス")},
};

// The age table: labels relative to the corner of their frame.
const LabelRow AgeTableRows[] = {
    {"Label29(3)", N_("10歳－14Ｄ"),  {225,  300,  990, 165}, Black, fixedGothic(9), Align::Left, true, ""},
    {"Label25",    N_("20歳－10Ｄ"),  {240,  450, 1215, 240}, Black, fixedGothic(9), Align::Left, true, ""},
    {"Label26",    N_("30歳－ 7Ｄ"),  {225,  600,  915, 240}, Black, fixedGothic(9), Align::Left, true, ""},
    {"Label27",    N_("40歳－ 4Ｄ"),  {225,  750,  915, 165}, Black, fixedGothic(9), Align::Left, true, ""},
    {"Label28",    N_("45歳－ 3Ｄ"),  {1275, 300,  915, 165}, Black, fixedGothic(9), Align::Left, true, ""},
    {"Label29(0)", N_("50歳－ 2Ｄ"),  {1275, 450,  990, 165}, Black, fixedGothic(9), Align::Left, true, ""},
    {"Label29(1)", N_("55歳－ 1Ｄ"),  {1275, 600,  990, 165}, Black, fixedGothic(9), Align::Left, true, ""},
    {"Label29(2)", N_("60歳－0.5Ｄ"), {1275, 750,  990, 165}, Black, fixedGothic(9), Align::Left, true, ""},
};
// clang-format on

// What a screen reader calls each scroll bar and readout: the panel it
// belongs to, and for a readout its unit.
const std::pair<std::string_view, std::string_view> AccessibleNames[] = {
    {"HScroll1", N_("遠点")},
    {"HScroll6", N_("調節力")},
    {"HScroll2", N_("近点")},
    {"HScroll3", N_("明視位置")},
    {"HScroll4", N_("遠用眼鏡")},
    {"HScroll5", N_("近用眼鏡")},
    {"Text1", N_("遠点（cm）")},
    {"Text2", N_("近点（cm）")},
    {"Text3", N_("調節力（D）")},
    {"Text5", N_("明視位置（cm）")},
    {"Text4", N_("必要調節力 裸眼（D）")},
    {"Text9", N_("必要調節力 遠用眼鏡（D）")},
    {"Text10", N_("必要調節力 近用眼鏡（D）")},
    {"Frame3", N_("年齢と調節力")},
};

// The two rows of scale numbers over each whole-dioptre tick.
struct ScaleNumberRow {
    // diopters places the pair on the axis, and the two indices choose which members of the Label2
    // array carry the distance above the axis and the vergence below it.
    int diopters;
    int distanceIndex;
    std::string_view distance;
    int vergenceIndex;
    std::string_view vergence;
};

// Each distance is 100 divided by the size of the position in dioptres, cut to one decimal (7
// gives 14.2). Each vergence has the sign opposite to the position, so position −1 reads "100"
// above and "+1" below. Position 0 reads infinity above and a translatable zero below.
const ScaleNumberRow ScaleNumbers[] = {
    {-6, 18, "16.6", 16, "+6"}, {-5, 20, "20", 17, "+5"},  {-4, 21, "25", 12, "+4"},
    {-3, 22, "33.3", 13, "+3"}, {-2, 23, "50", 14, "+2"},  {-1, 24, "100", 15, "+1"},
    {0, 25, "∞", 0, N_("０")},  {1, 26, "100", 1, "-1"},   {2, 27, "50", 2, "-2"},
    {3, 28, "33.3", 3, "-3"},   {4, 29, "25", 4, "-4"},    {5, 30, "20", 5, "-5"},
    {6, 31, "16.6", 6, "-6"},   {7, 32, "14.2", 7, "-7"},  {8, 33, "12.5", 8, "-8"},
    {9, 34, "11.1", 9, "-9"},   {10, 36, "10", 10, "-10"}, {11, 37, "9.1", 11, "-11"},
    {12, 38, "8.3", 19, "-12"},
};

// tabStop is set only on Text4, Text9 and Text10, the readouts that start hidden; the four panel
// boxes are not Tab stops. The point size goes through gothic, so every box is bold.
struct TextBoxRow {
    std::string_view name;
    Rect rect;
    Rgb back;
    Rgb fore;
    double points;
    bool visible;
    bool tabStop;
};

const TextBoxRow TextBoxRows[] = {
    {"Text1", {4125, 1800, 660, 390}, Green, Blue, 15.75, true, false},
    {"Text2", {7230, 1800, 660, 390}, Green, Blue, 15.75, true, false},
    {"Text3", {6960, 600, 840, 390}, Cyan, Blue, 18, true, false},
    {"Text5", {11400, 1800, 615, 390}, Cyan, Blue, 15.75, true, false},
    {"Text4", {11625, 5550, 765, 390}, Green, Blue, 15.75, false, true},
    {"Text9", {11625, 6450, 765, 390}, Yellow, Black, 14.25, false, true},
    {"Text10", {11625, 7440, 765, 390}, Magenta, Black, 14.25, false, true},
};

// A face of std::nullopt, used by CLEAR and EXIT, leaves the button without a face colour of its
// own. CLEAR also keeps a default-constructed FontSpec.
struct ButtonRow {
    std::string_view name;
    Rect rect;
    std::string_view caption;
    std::optional<Rgb> face;
    FontSpec font;
    std::string_view tooltip;
};

// clang-format off
const ButtonRow ButtonRows[] = {
    {"Command2", {240,   5880, 1455, 735}, N_("　遠用眼鏡　かける"),  Yellow,       gothic(11.25),         ""},
    {"Command3", {240,   6840, 1455, 735}, N_("　近用眼鏡　かける"),  Pink,         gothic(11.25),         ""},
    {"CLEAR",    {12825,  600, 1200, 840}, N_("　画面クリア　START"), std::nullopt, FontSpec{},            N_("新しいデータを入力するため画面をクリアします")},
    {"Command1", {10200, 8325, 1290, 690}, "PRINT",               Green,        gothic(9.75, Regular), N_("現在の画像をプリントアウトします")},
    {"EXIT",     {12675, 8175, 1365, 840}, N_("終 了"),               std::nullopt, gothic(9.75),          N_("プログラムを終了します")},
};
// clang-format on

struct ScrollBarRow {
    // Limits and start value are in scroll units. scrollBarRange returns these start-up values,
    // never a bar's current ones.
    std::string_view name;
    Rect rect;
    ScrollUnits min;
    ScrollUnits max;
    ScrollUnits value;
    bool visible;
};

const ScrollBarRow ScrollBarRows[] = {
    {"HScroll1", {2850, 2250, 2190, 315}, 0, 78, 30, true},
    {"HScroll6", {6000, 1050, 2190, 315}, 0, 100, 12, true},
    {"HScroll2", {6000, 2250, 2190, 315}, 0, 100, 50, true},
    {"HScroll3", {9900, 2250, 2190, 315}, 30, 78, 38, true},
    {"HScroll4", {1875, 6120, 1590, 315}, 0, 100, 30, false},
    {"HScroll5", {1875, 7050, 1590, 315}, 0, 100, 34, false},
};

struct ShapeRow {
    std::string_view name;
    Rect rect;
    FillStyle style;
    Rgb colour; // background, solid fill or hatch colour
    Rgb border;
    bool visible;
};

// The three range bars start hidden, and CLEAR hides them again for a new case.
const ShapeRow ShapeRows[] = {
    // Panel backdrops.
    {"Shape9", {5625, 450, 2865, 1065}, FillStyle::Solid, Cyan, Black, true},
    {"Shape2", {2475, 1650, 2865, 1065}, FillStyle::Solid, Green, Black, true},
    {"Shape8", {5625, 1650, 2865, 1065}, FillStyle::Solid, Green, Black, true},
    {"Shape3", {9075, 1650, 3615, 1065}, FillStyle::Solid, Cyan, Black, true},
    // Range bars: naked eye, distance spectacles, near spectacles.
    {"Shape1", {6075, 5175, 1815, 390}, FillStyle::Background, Green, Black, false},
    {"Shape4", {5475, 6075, 1815, 390}, FillStyle::Background, Yellow, Black, false},
    {"Shape5", {6675, 6975, 1815, 390}, FillStyle::Background, Pink, Black, false},
    // Hatched zones: everything behind the eye, and the band from +2 D to just past +3 D.
    {"Shape7", {1500, 4200, 3990, 3465}, FillStyle::CrossHatch, Orange, Orange, true},
    {"Shape6", {6675, 4200, 615, 3465}, FillStyle::CrossHatch, Magenta, Pink, true},
};

// The ends are in twips like the rectangles, and the width is in pixels.
struct LineRow {
    std::string_view name;
    float x1, y1, x2, y2;
    Rgb colour;
    int widthPx;
    bool dotted;
    bool visible;
};

// Line4, at x 5475, is the origin marker, and TargetHandler measures from its x1. Line6, the
// target line, starts hidden until TargetHandler moves and shows it. The axis is solid from the
// origin rightwards and dotted leftwards.
const LineRow LineRows[] = {
    {"Line4", 5475, 4050, 5475, 4425, Black, 3, false, true},
    {"Line6", 6975, 3975, 6975, 7875, Red, 2, false, false},
    {"Line1(0)", 5475, 4200, 13200, 4200, Black, 2, false, true},
    {"Line1(1)", 1350, 4200, 5475, 4200, Black, 1, true, true},
    {"Line5(0)", 5475, 4875, 5475, 7950, Black, 2, false, true},
};

// Dotted guides through the range-bar area at every second dioptre.
struct GuideRow {
    // A guide runs from y 4950 to 7800 unless its row gives its own ends.
    int index;
    float x;
    float y1 = 4950;
    float y2 = 7800;
};

// Guides are spaced 1200 twips apart, two dioptres at 600 twips each, and only the first is short,
// ending at y 6000. The indices are not in left-to-right order, and drawOrderFrontToBack names
// each one.
const GuideRow Guides[] = {
    {8, 1875, 5250, 6000},
    {1, 3075},
    {7, 4275},
    {4, 6675},
    {5, 7875},
    {2, 9075},
    {6, 10275},
    {3, 11475},
    {9, 12675},
};

// The returned reference stays valid as the vector grows, because reallocation moves the
// unique_ptr and not the widget it owns.
template <class T>
T& add(Form& form, std::vector<std::unique_ptr<Widget>>& widgets, std::string_view name) {
    widgets.push_back(std::make_unique<T>(form, std::string(name)));
    return static_cast<T&>(*widgets.back());
}

// Caption and tooltip pass through inLanguage, so every label is built already in the form's
// language.
Label& addLabel(Form& form, std::vector<std::unique_ptr<Widget>>& widgets, const LabelRow& row) {
    auto& label = add<Label>(form, widgets, row.name);
    label.setRect(row.rect);
    label.setCaption(inLanguage(form, row.caption));
    label.foreColor = row.fore;
    label.font = row.font;
    label.align = row.align;
    label.setVisible(row.visible);
    label.setTooltip(inLanguage(form, row.tooltip));
    return label;
}

// Visibility comes from the row, so a line such as Line6 can start hidden.
Line& addLine(Form& form, std::vector<std::unique_ptr<Widget>>& widgets, const LineRow& row) {
    auto& line = add<Line>(form, widgets, row.name);
    line.initEnds(row.x1, row.y1, row.x2, row.y2);
    line.color = row.colour;
    line.widthPx = row.widthPx;
    line.dotted = row.dotted;
    line.setVisible(row.visible);
    return line;
}

void addScale(Form& form, std::vector<std::unique_ptr<Widget>>& widgets) {
    // Major ticks at whole dioptres from -6 D to +12 D; the origin marker
    // stands where the tick for infinity would be.
    for (int j = 0; j <= 18; ++j) {
        // j 6 would fall at x 1875 + 3600 = 5475, Line4's place, so Line2(6) is never created.
        if (j == 6) {
            continue;
        }
        // Ticks are 600 twips per dioptre: j 0 is at 1875 and j 18 at 12675. Line2(17) ends 15
        // twips higher than the rest.
        const float x = 1875.0f + 600.0f * j;
        addLine(
            form, widgets,
            {indexed("Line2", j), x, 4125, x, j == 17 ? 4335.0f : 4350.0f, Black, 2, false, true});
    }
    // Minor ticks at the quarter dioptres in between.
    int minor = 0;
    // k steps 150 twips, a quarter dioptre. Multiples of 4 fall on major ticks (k 4 is at 2475,
    // Line2(1)), so 54 of the 71 steps make ticks, numbered Line3(0) to Line3(53) without gaps.
    for (int k = 1; k <= 71; ++k) {
        if (k % 4 == 0) {
            continue;
        }
        const float x = 1875.0f + 150.0f * k;
        addLine(form, widgets,
                {indexed("Line3", minor++), x, 4200, x, 4275, Black, 1, false, true});
    }
    // Each guide keeps its own index, so Line5 members are created out of index order.
    for (const auto& guide : Guides) {
        addLine(form, widgets,
                {indexed("Line5", guide.index), guide.x, guide.y1, guide.x, guide.y2, Black, 1,
                 true, true});
    }
    // Distances above the axis, vergences below, each centred 7.5 twips right of its tick.
    for (const auto& row : ScaleNumbers) {
        // Position 2 gives left 6450, and the 465-twip box centres at 6682.5, 7.5 twips right of
        // its tick at 6675.
        const float left = 5250.0f + 600.0f * row.diopters;
        // Infinity is set larger (18 points against 12) and 150 twips higher. Distances left of
        // the origin, on the side behind the eye, are purple.
        const bool infinity = row.diopters == 0;
        auto& distance = addLabel(form, widgets,
                                  {indexed("Label2", row.distanceIndex),
                                   row.distance,
                                   {left, infinity ? 3525.0f : 3675.0f, 465, 390},
                                   row.diopters < 0 ? Purple : Black,
                                   gothic(infinity ? 18 : 12),
                                   Align::Centre,
                                   true,
                                   ""});
        // Only the infinity label gets a tooltip; every other scale number keeps the row's empty
        // one.
        if (infinity) {
            distance.setTooltip(inLanguage(form, N_("無限遠。ここからの光は平行光線で目に入る")));
        }
        // The vergence goes through signedNumber for the form's language before it becomes the
        // caption, so the caption can differ from the table's text. placementsByLanguage widens
        // these boxes in English.
        const std::string vergence = signedNumber(row.vergence, form.language());
        addLabel(form, widgets,
                 {indexed("Label2", row.vergenceIndex),
                  vergence,
                  {left, 4500, 465, 390},
                  Blue,
                  gothic(14.25),
                  Align::Centre,
                  true,
                  ""});
    }
}

// Two eye pictures, one at each end of the axis, alike except for their left edge and tooltip,
// both drawn from one resource.
void addEyePictures(Form& form, std::vector<std::unique_ptr<Widget>>& widgets) {
    struct PictureRow {
        std::string_view name;
        float left;
        std::string_view tooltip;
    };
    const PictureRow rows[] = {
        {"Image1(0)", 13125, N_("測定される人の目、前向きに眼前距離を測る")},
        {"Image1(1)", 150, N_("測定される人の目、後ろ向きに眼後距離を測る")},
    };
    for (const auto& row : rows) {
        auto& picture = add<Picture>(form, widgets, row.name);
        picture.setRect({row.left, 3450, 1230, 1380});
        picture.setTooltip(inLanguage(form, row.tooltip));
        picture.resource = "eye.svg";
    }
}

// The title uses the same source text as the window caption. Label1 also appears in the font-size
// table, and applyLanguageLayout adjusts it.
void addTitle(Form& form, std::vector<std::unique_ptr<Widget>>& widgets) {
    auto& title = addLabel(form, widgets,
                           {"Label1",
                            N_("調節力Vemra"),
                            {525, 450, 3765, 585},
                            White,
                            gothic(24, Bold | Italic),
                            Align::Centre,
                            true,
                            N_("調節力Vemra：眼の遠点・近点・調節力と眼鏡の働きを"
                               "ジオプトリーの目盛りで学ぶ計算尺")});
    // The row's White sets the text colour. The blue backing and the border are set here because
    // LabelRow has no fields for them.
    title.backColor = Rgb{0, 0, 255};
    title.border = true;
}

// The age-table labels go into the inventory, so find and setLanguage reach them. They also go
// into the frame's children, which Form's constructor keeps out of the canvas draw order.
void addAgeTable(Form& form, std::vector<std::unique_ptr<Widget>>& widgets) {
    auto& frame = add<Frame>(form, widgets, "Frame3");
    frame.setRect({9075, 450, 2340, 1065});
    frame.caption = inLanguage(form, N_("年齢と調節力"));
    frame.backColor = White;
    frame.font = fixedGothic(9);
    frame.setTooltip(inLanguage(form, N_("年齢が進むにつれ調節力は低下する")));
    for (const auto& row : AgeTableRows) {
        frame.children.push_back(&addLabel(form, widgets, row));
    }
}

} // namespace

// A linear search of the table; an unknown name throws std::out_of_range instead of returning a
// default range.
ScrollBarRange scrollBarRange(std::string_view name) {
    for (const auto& row : ScrollBarRows) {
        if (row.name == name) {
            return {row.min, row.max, row.value};
        }
    }
    throw std::out_of_range("no scroll bar " + std::string(name));
}

// Built once, on the first call. Every name here is a label, and applyLanguageLayout depends on
// that because it casts each match to Label without a check.
const std::vector<FontSizeByLanguage>& fontSizesByLanguage() {
    // English words are longer than the Japanese ones: where no standard
    // abbreviation fits its box, the English text is set smaller. The four
    // panel headings share one size, and the words for the side of the eye
    // stand after the distance ("50 cm in front") at a size still easily read.
    static const std::vector<FontSizeByLanguage> sizes = {
        // the panel headings: Amplitude, Far point, Near point, Target
        {"Label10(0)", 14.25, 9.75},
        {"Label6(0)", 14.25, 9.75},
        {"Label6(1)", 14.25, 9.75},
        {"Label12", 14.25, 9.75},
        // in front / behind, after the distance, and cm between them
        {"Label15", 12, 9},
        {"Label16", 12, 9},
        {"Label7", 12, 9},
        {"Label8", 12, 9},
        {"Label9", 12, 9},
        {"Label17", 14.25, 12},
        {"Label18", 14.25, 12},
        {"Label13", 14.25, 12},
        // Unaided
        {"Label14", 14.25, 10.5},
        // the lens powers and the addition, on narrow lines by their bars
        {"Label19", 14.25, 10.5},
        {"Label20", 14.25, 10.5},
        {"Label23", 14.25, 10.5},
        // Distance (cm)
        {"Label5(0)", 11.25, 9.75},
        // the title
        {"Label1", 24, 16.5},
    };
    return sizes;
}

// Built once by the lambda below. Each Japanese rectangle repeats the start-up one from the tables
// above, so switching back to Japanese restores the built layout; Text1, for example, moves from
// left 4125 to 3540 in English.
const std::vector<PlacementByLanguage>& placementsByLanguage() {
    // In English a distance reads number first, "50 cm in front": in each
    // panel the heading, the readout box, "cm" and the side follow one
    // another on one line, their baselines level with that of "cm".
    static const std::vector<PlacementByLanguage> places = [] {
        std::vector<PlacementByLanguage> list = {
            {"Label10(0)", {5775, 600, 1065, 315}, {5775, 705, 1065, 315}},
            // the amplitude's "D", whose box reaches into the scroll bar below
            {"Label11(0)", {7950, 675, 315, 420}, {7950, 675, 315, 375}},
            {"Label6(0)", {2700, 1800, 915, 315}, {2595, 1905, 930, 315}},
            {"Text1", {4125, 1800, 660, 390}, {3540, 1800, 660, 390}},
            {"Label17", {4800, 1875, 540, 315}, {4230, 1875, 360, 315}},
            {"Label15", {3525, 1875, 765, 240}, {4605, 1920, 705, 240}},
            {"Label16", {3525, 1875, 765, 240}, {4605, 1920, 705, 240}},
            {"Label6(1)", {5850, 1800, 990, 315}, {5715, 1905, 1005, 315}},
            {"Text2", {7230, 1800, 660, 390}, {6720, 1800, 660, 390}},
            {"Label18", {7950, 1875, 540, 315}, {7410, 1875, 360, 315}},
            {"Label7", {6675, 1875, 690, 315}, {7785, 1920, 690, 315}},
            {"Label8", {6675, 1875, 690, 315}, {7785, 1920, 690, 315}},
            {"Label12", {9225, 1800, 1440, 315}, {9195, 1905, 720, 315}},
            {"Text5", {11400, 1800, 615, 390}, {9990, 1800, 615, 390}},
            {"Label13", {12075, 1875, 390, 315}, {10635, 1875, 360, 315}},
            {"Label9", {10725, 1875, 690, 315}, {11025, 1920, 750, 315}},
            // The lens powers, on the line above their range bars, clear of
            // the lens scroll bars; the handlers move them across.
            {"Label19", {3450, 6150, 1890, 315}, {3450, 5625, 1890, 240}, true},
            {"Label20", {4350, 6900, 2190, 315}, {4350, 7050, 2190, 315}, true},
            // "Accommodative demand", centred over its readouts as in Japanese
            {"Label10(1)", {11475, 4950, 1290, 240}, {10335, 4950, 3720, 240}},
        };
        // The vergences below the axis: "−10" with the true minus sign is
        // wider than its box, which grows about its centre to the spacing
        // of the ticks.
        static std::vector<std::string> names;
        // names is static so it outlives the call. Reserving all 19 slots first matters: a
        // reallocation would move short strings whose characters live inside the string object,
        // and the views already stored in list would dangle.
        names.reserve(std::size(ScaleNumbers)); // the views below stay valid
        for (const auto& row : ScaleNumbers) {
            names.push_back(indexed("Label2", row.vergenceIndex));
            // The left edge matches addScale. The English box starts 67.5 twips further left and
            // is 600 wide, so its centre stays put: position 10 has left 11250 and centre 11482.5
            // in either language.
            const float left = 5250.0f + 600.0f * row.diopters;
            list.push_back({names.back(), {left, 4500, 465, 390}, {left - 67.5f, 4500, 600, 390}});
        }
        return list;
    }();
    return places;
}

// In Japanese the caption ends NearPowerOffset to the left of the bar; in English it starts 90
// twips past the bar's right end. With Shape5 as built (left 6675, width 1815), English gives
// 8580.
float nearPowerLeft(const Rect& nearBar, Language language) {
    constexpr float EnglishGap = 90; // twips between the bar and the caption
    return language == Language::Japanese ? nearBar.left - NearPowerOffset
                                          : nearBar.left + nearBar.width + EnglishGap;
}

void applyLanguageLayout(const std::vector<std::unique_ptr<Widget>>& widgets, Language language) {
    const bool japanese = language == Language::Japanese;
    // Found by name; if there is no Shape5, Label20 is not moved at all.
    const Shape* nearBar = nullptr;
    for (const auto& widget : widgets) {
        if (widget->name() == "Shape5") {
            nearBar = static_cast<const Shape*>(widget.get());
        }
    }
    for (const auto& widget : widgets) {
        if (widget->name() == "Label20" && nearBar != nullptr) {
            // The near power follows its bar, on either side by language;
            // the Japanese window as built is left as it is.
            auto& power = static_cast<Label&>(*widget);
            // Japanese with Right alignment is the window as built and is left alone. Any English
            // layout realigns the label and moves it to its side of the bar. So does a return to
            // Japanese from English, where the label is Left-aligned.
            if (!japanese || power.align == Align::Left) {
                power.align = japanese ? Align::Right : Align::Left;
                power.setLeft(nearPowerLeft(nearBar->rect(), language));
            }
        }
        if (widget->name() == "Label1") {
            // The English title, set smaller than the Japanese one to fit
            // across its box, stands in the middle of the box's height.
            static_cast<Label&>(*widget).middle = !japanese;
        }
        // Only the point size changes; the face and style stay as built.
        for (const auto& size : fontSizesByLanguage()) {
            if (widget->name() == size.name) {
                static_cast<Label&>(*widget).font.points = japanese ? size.japanese : size.english;
            }
        }
        // This runs after the Label20 step above. For a row with leftByHandlers, the kept left is
        // therefore the one nearPowerLeft has just set, and only top, width and height come from
        // the table.
        for (const auto& place : placementsByLanguage()) {
            if (widget->name() == place.name) {
                auto& box = static_cast<BoxWidget&>(*widget);
                Rect rect = japanese ? place.japanese : place.english;
                if (place.leftByHandlers) {
                    rect.left = box.left();
                }
                box.setRect(rect);
            }
        }
    }
}

// Widgets are added kind by kind, buttons first and the age table last. That is the inventory
// order that Form::widgets() returns and find searches. Language layout and accessible names are
// applied only to the finished list.
std::vector<std::unique_ptr<Widget>> makeInventory(Form& form) {
    std::vector<std::unique_ptr<Widget>> widgets;

    for (const auto& row : ButtonRows) {
        auto& button = add<Button>(form, widgets, row.name);
        button.setRect(row.rect);
        button.setCaption(inLanguage(form, row.caption));
        button.faceColor = row.face;
        button.font = row.font;
        button.setTooltip(inLanguage(form, row.tooltip));
    }
    for (const auto& row : ScrollBarRows) {
        auto& bar = add<ScrollBar>(form, widgets, row.name);
        bar.setRect(row.rect);
        bar.min = row.min;
        bar.max = row.max;
        // Every bar gets smallChange 1 and largeChange 4, whatever its range.
        bar.smallChange = 1;
        bar.largeChange = 4;
        bar.initValue(row.value);
        bar.setVisible(row.visible);
    }
    for (const auto& row : TextBoxRows) {
        auto& box = add<TextBox>(form, widgets, row.name);
        box.setRect(row.rect);
        box.backColor = row.back;
        box.foreColor = row.fore;
        box.font = gothic(row.points);
        box.setVisible(row.visible);
        box.tabStop = row.tabStop;
    }
    for (const auto& row : ShapeRows) {
        auto& shape = add<Shape>(form, widgets, row.name);
        shape.setRect(row.rect);
        shape.fillStyle = row.style;
        // Only FillStyle::Background shapes take the row's colour as background. Solid and hatched
        // shapes get White behind their fill, and every shape gets the row's colour as fillColor.
        shape.backColor = row.style == FillStyle::Background ? row.colour : White;
        shape.fillColor = row.colour;
        shape.borderColor = row.border;
        shape.setVisible(row.visible);
    }
    for (const auto& row : LineRows) {
        addLine(form, widgets, row);
    }
    for (const auto& row : LabelRows) {
        addLabel(form, widgets, row);
    }
    addTitle(form, widgets);
    addScale(form, widgets);
    addEyePictures(form, widgets);
    addAgeTable(form, widgets);
    applyLanguageLayout(widgets, form.language());
    // Each entry is applied to every widget of that name; a name that matches no widget is passed
    // over.
    for (const auto& [name, accessibleName] : AccessibleNames) {
        for (const auto& widget : widgets) {
            if (widget->name() == name) {
                widget->setAccessibleName(inLanguage(form, accessibleName));
            }
        }
    }
    return widgets;
}

// Listed front to back, and Form's constructor reverses the list, so Shape9 is drawn first and
// Label24 last. Bare names such as "Label2" or "Line3" stand for every member of their array.
const std::vector<std::string_view>& drawOrderFrontToBack() {
    static const std::vector<std::string_view> order = {
        "Label24",    "Image1(1)",  "Image1(0)",                                         //
        "Label23",    "Line6",      "Label19",    "Shape4",     "Shape5",   "Shape1",    //
        "Label22",    "Label21",    "Label20",    "Label14",    "Label9",   "Label18",   //
        "Label8",     "Label7",     "Label17",    "Label16",    "Label15",  "Label13",   //
        "Label11(1)", "Label10(1)", "Label12",                                           //
        "Line5(2)",   "Line5(1)",   "Label11(0)", "Label10(0)", "Line4",    "Label6(1)", //
        "Label6(0)",                                                                     //
        "Label5",     "Label4",     "Label3",     "Label1",     "Line1(1)",              //
        "Label2",     "Line2",      "Line3",      "Line1(0)",                            //
        "Shape2",     "Shape3",                                                          //
        "Line5(4)",   "Line5(5)",   "Line5(7)",   "Line5(0)",   "Line5(6)", "Line5(3)",  //
        "Line5(9)",   "Line5(8)",                                                        //
        "Shape6",     "Shape7",                                                          //
        "Shape8",     "Shape9",
    };
    return order;
}

// Windowed widgets in Tab order. Of the text boxes, only Text4, Text9 and Text10, the ones with
// tabStop set, are listed.
const std::vector<std::string_view>& tabOrderNames() {
    static const std::vector<std::string_view> order = {
        "HScroll1", "HScroll2", "EXIT",   "Command1", "HScroll3", "Text4",    "HScroll4",
        "HScroll5", "Text9",    "Text10", "CLEAR",    "HScroll6", "Command2", "Command3",
    };
    return order;
}

} // namespace vemra
