// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn slide rule as rendered under the offscreen platform: the pixels of
// each kind of drawn element at the place its twips put it, which element
// covers which, the tooltips of drawn elements, and reference images of the
// whole start-up window.
//
// Expected places are written out here in twips from the window's design and
// turned into pixels at 15 twips to the pixel. Where lines are drawn without
// anti-aliasing, a pen of w pixels centred on a pixel boundary c covers the
// w pixels from c - w/2 (integer division): a 1 px line at x = 575 fills
// column 575, a 2 px one columns 574 and 575, a 3 px one 574 to 576.
// Shapes fill exactly their box, with a one-pixel border on its outermost
// pixels. Text is anti-aliased, so text is checked by counting the pixels
// close to a colour within the label's box.

#include "desktop/fonts.h"
#include "desktop/main_window.h"
#include "desktop/scene_view.h"
#include "fake_ports.h"
#include "interaction/interaction.h"
#include "model/form.h"
#include "scene/display_list.h"

#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QThread>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vemra::test::settle;
using vemra::test::settleUntil;

using namespace vemra;

constexpr int TwipsPerPixel = 15;

// A widget name as part of a test name: "Label2(22)" becomes "Label2_22_".
std::string testName(std::string_view name) {
    std::string result(name);
    std::replace_if(
        result.begin(), result.end(), [](char c) { return c == '(' || c == ')'; }, '_');
    return result;
}

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A box given in twips, in pixels. Every box checked here lies on whole pixels.
QRect pixelBox(int left, int top, int width, int height) {
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
            height / TwipsPerPixel};
}

const QColor WindowCyan(128, 255, 255);
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);
const QColor Cyan(0, 255, 255);
const QColor Yellow(255, 255, 0);
const QColor Pink(255, 128, 255);
const QColor Magenta(255, 0, 255);
const QColor Purple(192, 0, 192);
const QColor Orange(255, 192, 128);

// Anti-aliased text: a pixel counts as a colour when no channel is further off than this.
constexpr int TextTolerance = 40;

std::string describe(const QColor& colour) {
    return "RGB(" + std::to_string(colour.red()) + "," + std::to_string(colour.green()) + "," +
           std::to_string(colour.blue()) + ")";
}

QColor pixelAt(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

bool closeTo(const QColor& actual, const QColor& expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

int countPixels(const QImage& image, const QRect& box,
                const std::function<bool(const QColor&)>& matches) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            count += matches(pixelAt(image, x, y)) ? 1 : 0;
        }
    }
    return count;
}

int countExactly(const QImage& image, const QRect& box, const QColor& colour) {
    return countPixels(image, box, [&](const QColor& pixel) { return pixel == colour; });
}

int countClose(const QImage& image, const QRect& box, const QColor& colour,
               int tolerance = TextTolerance) {
    return countPixels(image, box,
                       [&](const QColor& pixel) { return closeTo(pixel, colour, tolerance); });
}

// The smallest rectangle holding every pixel of the box close to the colour.
QRect boundsOf(const QImage& image, const QRect& box, const QColor& colour) {
    QRect bounds;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (closeTo(pixelAt(image, x, y), colour, TextTolerance)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Reports the first few pixels of the box that are not exactly the colour.
void expectAllExactly(const QImage& image, const QRect& box, const QColor& colour,
                      const std::string& what) {
    int wrong = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor actual = pixelAt(image, x, y);
            if (actual != colour && ++wrong <= 3) {
                ADD_FAILURE() << what << ": pixel (" << x << "," << y << ") is " << describe(actual)
                              << ", expected " << describe(colour);
            }
        }
    }
    EXPECT_EQ(wrong, 0) << what << ": pixels of " << box.width() << "x" << box.height() << " at ("
                        << box.x() << "," << box.y() << ") not " << describe(colour);
}

// Renders the whole window, as it would be shown, into an image of `ratio`
// device pixels per logical pixel.
QImage renderWindow(MainWindow& window, qreal ratio = 1.0) {
    QImage image(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    window.render(&image);
    return image.convertToFormat(QImage::Format_RGB32);
}

class SceneTest : public ::testing::Test {
protected:
    SceneTest()
        : window(form)
        , interaction(form, desktop, desktop, desktop) {}

    Form form;
    FakeDesktop desktop;
    MainWindow window;
    Interaction interaction;
};

// --- Lines of the scale ------------------------------------------------------

struct LineCase {
    std::string_view name; // the element, to check the case against the model
    int x1, y1, x2, y2;    // twips
    int widthPx;
    bool dotted;
    std::string_view description;
    std::optional<int> coveredFrom = std::nullopt; // twips where a picture hides the rest
};

std::ostream& operator<<(std::ostream& out, const LineCase& line) {
    return out << line.name;
}

const LineCase LineCases[] = {
    {"Line2(12)", 9075, 4125, 9075, 4350, 2, false, "MajorTickOverTheBackground"},
    {"Line2(3)", 3675, 4125, 3675, 4350, 2, false, "MajorTickInsideTheHatchedZoneBehind"},
    {"Line3(33)", 8625, 4200, 8625, 4275, 1, false, "MinorTick"},
    // The eye picture in front (from 13125) covers the end of the axis.
    {"Line1(0)", 5475, 4200, 13200, 4200, 2, false, "SolidAxisInFront", 13125},
    {"Line4", 5475, 4050, 5475, 4425, 3, false, "OriginMarker"},
    {"Line5(0)", 5475, 4875, 5475, 7950, 2, false, "InfinityCarriedDown"},
    {"Line1(1)", 1350, 4200, 5475, 4200, 1, true, "DottedAxisBehind"},
    {"Line5(4)", 6675, 4950, 6675, 7800, 1, true, "GuideOnTheEdgeOfTheHatchedBand"},
    {"Line5(1)", 3075, 4950, 3075, 7800, 1, true, "GuideInsideTheHatchedZoneBehind"},
    {"Line5(8)", 1875, 5250, 1875, 6000, 1, true, "ShortGuideAtMinusSixDioptres"},
};

class LineTest : public SceneTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, IsDrawnWhereItsTwipsPutIt) {
    const LineCase& expected = GetParam();
    const auto& model = form.get<Line>(expected.name);
    ASSERT_EQ(model.x1(), expected.x1);
    ASSERT_EQ(model.y1, expected.y1);
    ASSERT_EQ(model.x2(), expected.x2);
    ASSERT_EQ(model.y2, expected.y2);

    const QImage image = renderWindow(window);
    ASSERT_EQ(image.size(), QSize(971, 627));

    // The pixels the pen covers, and one pixel row or column either side of
    // it halfway along.
    const bool vertical = expected.x1 == expected.x2;
    const int first = (vertical ? expected.x1 : expected.y1) / TwipsPerPixel - expected.widthPx / 2;
    const int from = (vertical ? expected.y1 : expected.x1) / TwipsPerPixel;
    const int to = expected.coveredFrom.value_or(vertical ? expected.y2 : expected.x2) /
                   TwipsPerPixel; // exclusive
    const QRect stroke = vertical ? QRect(first, from, expected.widthPx, to - from)
                                  : QRect(from, first, to - from, expected.widthPx);
    const int middle = (from + to) / 2;
    const QPoint before = vertical ? QPoint(first - 1, middle) : QPoint(middle, first - 1);
    const QPoint after = vertical ? QPoint(first + expected.widthPx, middle)
                                  : QPoint(middle, first + expected.widthPx);

    if (!expected.dotted) {
        expectAllExactly(image, stroke, Black, std::string(expected.name));
        EXPECT_NE(pixelAt(image, before.x(), before.y()), Black)
            << "the line is wider than " << expected.widthPx << " px";
        EXPECT_NE(pixelAt(image, after.x(), after.y()), Black)
            << "the line is wider than " << expected.widthPx << " px";
        return;
    }
    // A dotted line: one pixel in three is black, so black and other pixels
    // alternate along it. Ticks crossing the dotted axis add a few black ones.
    const int black = countExactly(image, stroke, Black);
    const int all = stroke.width() * stroke.height();
    EXPECT_GT(black, all / 5) << "too few dots";
    EXPECT_LT(black, all * 3 / 5) << "the line looks solid";
    int changes = 0;
    for (int i = from + 1; i < to; ++i) {
        const QPoint here = vertical ? QPoint(first, i) : QPoint(i, first);
        const QPoint previous = vertical ? QPoint(first, i - 1) : QPoint(i - 1, first);
        changes += (pixelAt(image, here.x(), here.y()) == Black) !=
                           (pixelAt(image, previous.x(), previous.y()) == Black)
                       ? 1
                       : 0;
    }
    EXPECT_GT(changes, (to - from) / 3) << "black and other pixels must alternate";
    EXPECT_NE(pixelAt(image, before.x(), before.y()), Black);
    EXPECT_NE(pixelAt(image, after.x(), after.y()), Black);
}

INSTANTIATE_TEST_SUITE_P(Scale, LineTest, ::testing::ValuesIn(LineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                             return std::string(info.param.description);
                         });

// --- Hatched zones -----------------------------------------------------------

enum class Side { Left, Right };

struct HatchedZone {
    std::string_view name;
    QRect box;     // the whole zone
    QRect clear;   // a part of its inside that nothing else covers
    Side freeSide; // the side whose border nothing else covers
    QColor hatch;
    QColor border;
};

std::ostream& operator<<(std::ostream& out, const HatchedZone& zone) {
    return out << zone.name;
}

// Clear parts: behind the eye, between the guides at -6 D and -4 D, below the
// vergence legend and above the distance-spectacles button; in the band, right
// of its guide line and below the vergence numbers.
const HatchedZone HatchedZones[] = {
    {"Shape7", pixelBox(1500, 4200, 3990, 3465), pixelBox(2000, 5400, 900, 420), Side::Left, Orange,
     Orange},
    {"Shape6", pixelBox(6675, 4200, 615, 3465), pixelBox(6720, 5100, 510, 2400), Side::Right,
     Magenta, Pink},
};

class HatchedZoneTest : public SceneTest, public ::testing::WithParamInterface<HatchedZone> {};

TEST_P(HatchedZoneTest, CrossHatchOnWhiteInsideAColouredBorder) {
    const HatchedZone& zone = GetParam();
    const QImage image = renderWindow(window);

    const int hatch = countExactly(image, zone.clear, zone.hatch);
    const int white = countExactly(image, zone.clear, White);
    const int all = zone.clear.width() * zone.clear.height();
    EXPECT_EQ(hatch + white, all) << "only hatch and white inside the zone";
    EXPECT_GT(hatch, all / 10) << "the hatch is missing";
    EXPECT_GT(white, all / 2) << "the white background is missing";

    // Lines in both diagonal directions: hatch pixels continue down to the
    // right and up to the right.
    int falling = 0;
    int rising = 0;
    for (int y = zone.clear.top() + 1; y < zone.clear.bottom(); ++y) {
        for (int x = zone.clear.left(); x < zone.clear.right(); ++x) {
            if (pixelAt(image, x, y) != zone.hatch) {
                continue;
            }
            falling += pixelAt(image, x + 1, y + 1) == zone.hatch ? 1 : 0;
            rising += pixelAt(image, x + 1, y - 1) == zone.hatch ? 1 : 0;
        }
    }
    EXPECT_GT(falling, hatch / 4) << "no lines falling to the right";
    EXPECT_GT(rising, hatch / 4) << "no lines rising to the right";

    const int side = zone.freeSide == Side::Left ? zone.box.left() : zone.box.right();
    expectAllExactly(image, QRect(side, zone.clear.top(), 1, zone.clear.height()), zone.border,
                     std::string(zone.name) + " side border");
    expectAllExactly(image, QRect(zone.clear.left(), zone.box.bottom(), zone.clear.width(), 1),
                     zone.border, std::string(zone.name) + " bottom border");
    EXPECT_EQ(pixelAt(image, zone.clear.center().x(), zone.box.bottom() + 1), WindowCyan)
        << "the zone reaches below its box";
}

INSTANTIATE_TEST_SUITE_P(Scale, HatchedZoneTest, ::testing::ValuesIn(HatchedZones),
                         [](const ::testing::TestParamInfo<HatchedZone>& info) {
                             return std::string(info.param.name);
                         });

// --- Text of the drawn labels ------------------------------------------------

struct TextColour {
    std::string_view name;
    QRect box;
    QColor text;
    std::optional<QColor> absent; // a colour the label's text must not have
    std::string_view description;
};

std::ostream& operator<<(std::ostream& out, const TextColour& label) {
    return out << label.name;
}

// Scale numbers are 465 x 390 twips; distances at Top 3675, vergences at Top 4500.
const TextColour TextColours[] = {
    {"Label2(22)", pixelBox(3450, 3675, 465, 390), Purple, Black, "DistanceBehindInPurple"},
    {"Label2(28)", pixelBox(7050, 3675, 465, 390), Black, Purple, "DistanceInFrontInBlack"},
    {"Label2(4)", pixelBox(7650, 4500, 465, 390), Blue, Black, "VergenceInBlue"},
    {"Label2(13)", pixelBox(3450, 4500, 465, 390), Blue, Black, "VergenceInBlueOverTheHatchedZone"},
    {"Label2(25)", pixelBox(5250, 3525, 465, 390), Black, std::nullopt, "Infinity"},
    {"Label24", pixelBox(960, 1080, 2775, 255), Blue, Black, "Institution"},
    // Its last pixel row (5250 twips) carries the first dot of the short guide at -6 D.
    {"Label5(1)", pixelBox(1500, 4950, 1440, 300), Blue, Black, "VergenceLegend"},
    {"Label10(0)", pixelBox(5775, 600, 1065, 315), Magenta, Black, "AmplitudePanelTitle"},
    {"Label6(0)", pixelBox(2700, 1800, 915, 315), Red, Black, "FarPointPanelTitle"},
};

class TextColourTest : public SceneTest, public ::testing::WithParamInterface<TextColour> {};

TEST_P(TextColourTest, LabelTextHasItsColourInItsBox) {
    const TextColour& label = GetParam();
    const QImage image = renderWindow(window);
    EXPECT_GE(countClose(image, label.box, label.text), 15)
        << "too little text in " << describe(label.text);
    if (label.absent) {
        EXPECT_EQ(countClose(image, label.box, *label.absent), 0)
            << "text in " << describe(*label.absent);
    }
}

INSTANTIATE_TEST_SUITE_P(Labels, TextColourTest, ::testing::ValuesIn(TextColours),
                         [](const ::testing::TestParamInfo<TextColour>& info) {
                             return std::string(info.param.description);
                         });

TEST_F(SceneTest, TitleIsWhiteOnBlueWithABlackBorder) {
    const QImage image = renderWindow(window);
    const QRect box = pixelBox(525, 450, 3765, 585);
    const QRect inside = box.adjusted(1, 1, -1, -1);
    const int all = inside.width() * inside.height();
    EXPECT_GT(countExactly(image, inside, Blue), all / 2);
    EXPECT_GE(countClose(image, inside, White), 200) << "the caption is missing";
    EXPECT_EQ(countClose(image, inside, Black), 0);

    expectAllExactly(image, QRect(box.left(), box.top(), box.width(), 1), Black, "top border");
    expectAllExactly(image, QRect(box.left(), box.bottom(), box.width(), 1), Black,
                     "bottom border");
    expectAllExactly(image, QRect(box.left(), box.top(), 1, box.height()), Black, "left border");
    expectAllExactly(image, QRect(box.right(), box.top(), 1, box.height()), Black, "right border");
    EXPECT_EQ(pixelAt(image, box.left() - 1, box.center().y()), WindowCyan);
    EXPECT_EQ(pixelAt(image, box.right() + 1, box.center().y()), WindowCyan);
}

// --- Eye pictures ------------------------------------------------------------

struct EyePicture {
    std::string_view name;
    QRect box;
};

std::ostream& operator<<(std::ostream& out, const EyePicture& picture) {
    return out << picture.name;
}

const EyePicture EyePictures[] = {
    {"Image1(0)", pixelBox(13125, 3450, 1230, 1380)},
    {"Image1(1)", pixelBox(150, 3450, 1230, 1380)},
};

class EyePictureTest : public SceneTest, public ::testing::WithParamInterface<EyePicture> {};

TEST_P(EyePictureTest, OutlinedEyeOnCyanGroundFillsItsBox) {
    const EyePicture& picture = GetParam();
    const QImage image = renderWindow(window);
    const int all = picture.box.width() * picture.box.height();
    EXPECT_GT(countExactly(image, picture.box, WindowCyan), all / 3) << "the cyan ground";
    EXPECT_GE(countClose(image, picture.box, White), all / 10) << "the white of the eyeball";
    EXPECT_GE(countClose(image, picture.box, Black), all / 20) << "the black outline";

    // Stretched into its box: the outline and lashes span most of it, and
    // nothing of the picture spills out of it.
    const QRect outline = boundsOf(image, picture.box, Black);
    EXPECT_GE(outline.width(), picture.box.width() * 6 / 10);
    EXPECT_GE(outline.height(), picture.box.height() * 6 / 10);
    const QRect around = picture.box.adjusted(-4, -4, 4, 4);
    EXPECT_EQ(countClose(image, around, White), countClose(image, picture.box, White))
        << "white of the eye outside the box";
}

INSTANTIATE_TEST_SUITE_P(Scale, EyePictureTest, ::testing::ValuesIn(EyePictures),
                         [](const ::testing::TestParamInfo<EyePicture>& info) {
                             return testName(info.param.name);
                         });

TEST_F(SceneTest, BothEyePicturesAreTheSamePictureAndHideTheEndsOfTheAxis) {
    const QImage image = renderWindow(window);
    const QRect front = pixelBox(13125, 3450, 1230, 1380);
    const QRect behind = pixelBox(150, 3450, 1230, 1380);
    EXPECT_EQ(image.copy(front), image.copy(behind));
    // The axis runs on under both pictures (to 13200 in front, from 1350
    // behind); the opaque ground covers it there.
    const int axisRow = 4200 / TwipsPerPixel;
    EXPECT_EQ(pixelAt(image, front.left() + 1, axisRow), WindowCyan);
    EXPECT_EQ(pixelAt(image, front.left() - 1, axisRow), Black) << "the axis in front";
}

// --- Age table, backdrops, background ----------------------------------------

struct AgeRow {
    std::string_view name;
    int left, top, width, height; // twips from the corner of the frame
};

std::ostream& operator<<(std::ostream& out, const AgeRow& row) {
    return out << row.name;
}

const AgeRow AgeRows[] = {
    {"Label29(3)", 225, 300, 990, 165},  {"Label25", 240, 450, 1215, 240},
    {"Label26", 225, 600, 915, 240},     {"Label27", 225, 750, 915, 165},
    {"Label28", 1275, 300, 915, 165},    {"Label29(0)", 1275, 450, 990, 165},
    {"Label29(1)", 1275, 600, 990, 165}, {"Label29(2)", 1275, 750, 990, 165},
};

constexpr int AgeTableLeft = 9075;
constexpr int AgeTableTop = 450;

class AgeRowTest : public SceneTest, public ::testing::WithParamInterface<AgeRow> {};

TEST_P(AgeRowTest, RowIsDarkTextInsideTheFrame) {
    const AgeRow& row = GetParam();
    const QImage image = renderWindow(window);
    // Rows are 150 twips apart and their text is taller than that: look only
    // below the descent of the row above and above the row below.
    const QRect box = pixelBox(AgeTableLeft + row.left, AgeTableTop + row.top + 45, row.width, 105);
    EXPECT_GE(countClose(image, box, Black, 100), 10) << "no text where the row belongs";
}

INSTANTIATE_TEST_SUITE_P(AgeTable, AgeRowTest, ::testing::ValuesIn(AgeRows),
                         [](const ::testing::TestParamInfo<AgeRow>& info) {
                             return testName(info.param.name);
                         });

TEST_F(SceneTest, AgeTableIsWhiteWithDarkText) {
    const QImage image = renderWindow(window);
    const QRect frame = pixelBox(AgeTableLeft, AgeTableTop, 2340, 1065);
    const int all = frame.width() * frame.height();
    EXPECT_GT(countExactly(image, frame, White), all * 7 / 10);
    EXPECT_GE(countClose(image, frame, Black, 100), 200);
    EXPECT_EQ(countExactly(image, frame, WindowCyan), 0) << "the frame must be opaque";
}

struct Backdrop {
    std::string_view name;
    QRect box;
    QColor fill;
};

std::ostream& operator<<(std::ostream& out, const Backdrop& backdrop) {
    return out << backdrop.name;
}

const Backdrop Backdrops[] = {
    {"Shape9", pixelBox(5625, 450, 2865, 1065), Cyan},
    {"Shape2", pixelBox(2475, 1650, 2865, 1065), Green},
    {"Shape8", pixelBox(5625, 1650, 2865, 1065), Green},
    {"Shape3", pixelBox(9075, 1650, 3615, 1065), Cyan},
};

class BackdropTest : public SceneTest, public ::testing::WithParamInterface<Backdrop> {};

TEST_P(BackdropTest, SolidFillWithABlackBorder) {
    const Backdrop& backdrop = GetParam();
    const QImage image = renderWindow(window);
    const QRect inside = backdrop.box.adjusted(1, 1, -1, -1);
    EXPECT_GT(countExactly(image, inside, backdrop.fill), inside.width() * inside.height() / 3);
    EXPECT_EQ(pixelAt(image, inside.left(), inside.top()), backdrop.fill);
    EXPECT_EQ(pixelAt(image, inside.left(), inside.bottom()), backdrop.fill);
    expectAllExactly(image,
                     QRect(backdrop.box.left(), backdrop.box.top(), 1, backdrop.box.height()),
                     Black, std::string(backdrop.name) + " left border");
    expectAllExactly(image,
                     QRect(backdrop.box.left(), backdrop.box.bottom(), backdrop.box.width(), 1),
                     Black, std::string(backdrop.name) + " bottom border");
    EXPECT_EQ(pixelAt(image, backdrop.box.left() - 1, backdrop.box.center().y()), WindowCyan);
}

INSTANTIATE_TEST_SUITE_P(Panels, BackdropTest, ::testing::ValuesIn(Backdrops),
                         [](const ::testing::TestParamInfo<Backdrop>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SceneTest, WindowBackgroundIsLightCyan) {
    const QImage image = renderWindow(window);
    for (const QPoint point :
         {QPoint(0, 0), QPoint(970, 626), QPoint(500, 200), QPoint(600, 600)}) {
        EXPECT_EQ(pixelAt(image, point.x(), point.y()), WindowCyan)
            << "at (" << point.x() << "," << point.y() << ")";
    }
}

// --- Which element covers which --------------------------------------------

// Far point +1.5 D (36), so the naked-eye bar runs from 6375 to 8190 over the
// band hatched from +2 D; target +2.5 D (40), so the target line stands at
// 6975; both spectacles on, the distance bar at its start place 5475 and the
// near bar at 6675, both as wide as the naked-eye bar.
class DrivenSceneTest : public SceneTest {
protected:
    void SetUp() override {
        form.HScroll1.setValue(36);
        form.HScroll3.setValue(40);
        form.Command2.click();
        form.Command3.click();
        window.syncFromModel();
        ASSERT_TRUE(form.Shape1.visible());
        ASSERT_TRUE(form.Shape4.visible());
        ASSERT_TRUE(form.Shape5.visible());
        ASSERT_TRUE(form.Line6.visible());
        ASSERT_EQ(form.Shape1.left(), 6375);
        ASSERT_EQ(form.Shape1.width(), 1815);
        ASSERT_EQ(form.Line6.x1(), 6975);
        ASSERT_EQ(form.Shape4.left(), 5475);
        ASSERT_EQ(form.Shape5.left(), 6675);
    }
};

struct RangeBar {
    std::string_view name;
    int top; // twips; every bar is 390 twips high
    QColor colour;
};

std::ostream& operator<<(std::ostream& out, const RangeBar& bar) {
    return out << bar.name;
}

const RangeBar RangeBars[] = {
    {"Shape1", 5175, Green},
    {"Shape4", 6075, Yellow},
    {"Shape5", 6975, Pink},
};

class RangeBarOrderTest : public DrivenSceneTest, public ::testing::WithParamInterface<RangeBar> {};

TEST_P(RangeBarOrderTest, TargetLineCrossesOverTheBarAndTheBarCoversTheHatch) {
    const RangeBar& bar = GetParam();
    const QImage image = renderWindow(window);
    const int row = (bar.top + 390 / 2) / TwipsPerPixel;

    // The 2 px target line at 6975 twips (pixel columns 464 and 465).
    const int line = 6975 / TwipsPerPixel;
    EXPECT_EQ(pixelAt(image, line - 1, row), Red) << describe(pixelAt(image, line - 1, row));
    EXPECT_EQ(pixelAt(image, line, row), Red) << describe(pixelAt(image, line, row));
    EXPECT_EQ(pixelAt(image, line + 1, row), bar.colour);

    // Where the bar lies over the band hatched from 6675 to 7290, it shows its own colour.
    const QRect overHatch(6675 / TwipsPerPixel + 1, row - 5, line - 1 - (6675 / TwipsPerPixel + 1),
                          11);
    expectAllExactly(image, overHatch, bar.colour, std::string(bar.name) + " over the hatch");
    const QRect rightOfLine(line + 1, row - 5, 7290 / TwipsPerPixel - 1 - (line + 1), 11);
    expectAllExactly(image, rightOfLine, bar.colour, std::string(bar.name) + " over the hatch");
}

INSTANTIATE_TEST_SUITE_P(Driven, RangeBarOrderTest, ::testing::ValuesIn(RangeBars),
                         [](const ::testing::TestParamInfo<RangeBar>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DrivenSceneTest, TargetLineRunsRedOverTheHatchBetweenTheBars) {
    const QImage image = renderWindow(window);
    const int line = 6975 / TwipsPerPixel;
    // Between the naked-eye bar (ends 5565) and the distance bar (starts 6075).
    const QRect between(line - 1, 5600 / TwipsPerPixel, 2, (6050 - 5600) / TwipsPerPixel);
    expectAllExactly(image, between, Red, "target line over the hatched band");
    EXPECT_EQ(pixelAt(image, line, 3975 / TwipsPerPixel), Red) << "top of the target line";
    EXPECT_EQ(pixelAt(image, line, 7875 / TwipsPerPixel - 1), Red) << "bottom of the target line";
    EXPECT_NE(pixelAt(image, line, 7875 / TwipsPerPixel + 1), Red);
}

// Every drawn element of the window, by the names of the design.
std::multiset<std::string> designedDrawnElements() {
    std::multiset<std::string> names;
    auto add = [&names](std::string_view base, std::initializer_list<int> indices) {
        for (int index : indices) {
            names.insert(std::string(base) + "(" + std::to_string(index) + ")");
        }
    };
    for (const char* name :
         {"Label1",  "Label24", "Label7",  "Label8",  "Label9",  "Label12", "Label13",
          "Label14", "Label15", "Label16", "Label17", "Label18", "Label19", "Label20",
          "Label21", "Label22", "Label23", "Shape1",  "Shape2",  "Shape3",  "Shape4",
          "Shape5",  "Shape6",  "Shape7",  "Shape8",  "Shape9",  "Line4",   "Line6"}) {
        names.insert(name);
    }
    add("Label3", {0, 1});
    add("Label4", {0, 1});
    add("Label5", {0, 1});
    add("Label6", {0, 1});
    add("Label10", {0, 1});
    add("Label11", {0, 1});
    add("Image1", {0, 1});
    add("Line1", {0, 1});
    add("Line5", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    for (int i = 0; i <= 38; ++i) {
        if (i != 35) {
            add("Label2", {i});
        }
    }
    for (int j = 0; j <= 18; ++j) {
        if (j != 6) {
            add("Line2", {j});
        }
    }
    for (int k = 0; k <= 53; ++k) {
        add("Line3", {k});
    }
    return names;
}

TEST(DrawOrder, HoldsEveryDrawnElementOnce) {
    const Form form;
    std::multiset<std::string> drawn;
    for (const Widget* widget : form.drawOrder()) {
        drawn.insert(widget->name());
    }
    const std::multiset<std::string> designed = designedDrawnElements();
    EXPECT_EQ(designed.size(), 164u);
    std::vector<std::string> missing;
    std::set_difference(designed.begin(), designed.end(), drawn.begin(), drawn.end(),
                        std::back_inserter(missing));
    std::vector<std::string> extra;
    std::set_difference(drawn.begin(), drawn.end(), designed.begin(), designed.end(),
                        std::back_inserter(extra));
    EXPECT_TRUE(missing.empty()) << "missing, e.g. " << missing.front();
    EXPECT_TRUE(extra.empty()) << "not a drawn element or twice, e.g. " << extra.front();
}

struct Covering {
    std::string_view behind;
    std::string_view front;
};

std::ostream& operator<<(std::ostream& out, const Covering& pair) {
    return out << pair.front << " over " << pair.behind;
}

// Pairs that overlap on screen, or that the design orders explicitly.
const Covering Coverings[] = {
    {"Shape1", "Line6"},       {"Shape4", "Line6"},       {"Shape5", "Line6"},
    {"Label14", "Shape1"},     {"Shape6", "Shape1"},      {"Shape6", "Shape4"},
    {"Shape6", "Shape5"},      {"Shape7", "Shape4"},      {"Shape7", "Line2(3)"},
    {"Shape7", "Line3(5)"},    {"Shape6", "Line2(9)"},    {"Shape7", "Label2(13)"},
    {"Shape6", "Label2(2)"},   {"Shape7", "Line1(1)"},    {"Shape6", "Line5(4)"},
    {"Shape7", "Line5(1)"},    {"Shape7", "Line5(0)"},    {"Line1(0)", "Line4"},
    {"Line1(1)", "Image1(1)"}, {"Line1(0)", "Image1(0)"}, {"Shape9", "Label10(0)"},
    {"Shape2", "Label6(0)"},   {"Shape8", "Label6(1)"},   {"Shape3", "Label12"},
    {"Shape9", "Shape8"},
};

TEST(DrawOrder, FrontAndBackAsDesigned) {
    const Form form;
    const auto& order = form.drawOrder();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front()->name(), "Shape9") << "the amplitude backdrop is backmost";
    EXPECT_EQ(order.back()->name(), "Label24") << "the institution's name is frontmost";

    std::map<std::string, int> position;
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        position[order[i]->name()] = i;
    }
    for (const Covering& pair : Coverings) {
        ASSERT_TRUE(position.count(std::string(pair.behind))) << pair.behind;
        ASSERT_TRUE(position.count(std::string(pair.front))) << pair.front;
        EXPECT_LT(position[std::string(pair.behind)], position[std::string(pair.front)])
            << pair.front << " must be drawn over " << pair.behind;
    }

    // The hatched zones lie behind every tick and scale number.
    const int hatchedFront = std::max(position["Shape6"], position["Shape7"]);
    for (const Widget* widget : order) {
        const std::string& name = widget->name();
        if (name.rfind("Line2(", 0) == 0 || name.rfind("Line3(", 0) == 0 ||
            name.rfind("Label2(", 0) == 0) {
            EXPECT_GT(position[name], hatchedFront) << name << " is behind a hatched zone";
        }
    }
}

TEST_F(SceneTest, QtViewShowsTheTooltipOfTheInfinityLabel) {
    window.showCentred();
    ASSERT_TRUE(settleUntil([this] { return window.isVisible(); }));
    QWidget* view = window.sceneView();
    ASSERT_NE(view, nullptr);

    // The centre pixel of the "∞" label's box, 5250, 3525, 465 x 390 twips.
    const QPoint centre = pixelBox(5250, 3525, 465, 390).center();
    QHelpEvent help(QEvent::ToolTip, centre, view->mapToGlobal(centre));
    QCoreApplication::sendEvent(view, &help);
    EXPECT_TRUE(settleUntil([] { return QToolTip::isVisible(); })) << "no tooltip shown";
    EXPECT_EQ(QToolTip::text(), QStringLiteral("無限遠。ここからの光は平行光線で目に入る"));

    // Over plain background the tooltip goes away.
    const QPoint background(1000 / TwipsPerPixel, 2000 / TwipsPerPixel);
    QHelpEvent elsewhere(QEvent::ToolTip, background, view->mapToGlobal(background));
    QCoreApplication::sendEvent(view, &elsewhere);
    EXPECT_TRUE(settleUntil([] { return !QToolTip::isVisible(); })) << "tooltip stays up";
}

// --- Reference images ----------------------------------------------------------

using vemra::test::AcceptedShare;
using vemra::test::ChannelTolerance;

struct Reference {
    std::string_view file;
    qreal ratio;
    std::string_view description;
};

std::ostream& operator<<(std::ostream& out, const Reference& reference) {
    return out << reference.file;
}

const Reference References[] = {
    {"startup-1x.png", 1.0, "Ratio1"},
    {"startup-2x.png", 2.0, "Ratio2"},
};

QString referenceDirectory() {
    const QByteArray fromEnvironment = qgetenv("VEMRA_REFERENCE_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(VEMRA_SOURCE_REFERENCE_DIR)
                                     : QString::fromLocal8Bit(fromEnvironment);
}

bool updatingReferences() {
    return qgetenv("VEMRA_UPDATE_REFERENCES") == "1";
}

class ReferenceImageTest : public SceneTest, public ::testing::WithParamInterface<Reference> {};

TEST_P(ReferenceImageTest, StartUpWindowMatches) {
    const Reference& reference = GetParam();
    const QImage actual = renderWindow(window, reference.ratio);
    ASSERT_EQ(actual.size(), QSize(971, 627) * reference.ratio);
    const QString referencePath = QDir(referenceDirectory()).filePath(qs(reference.file));

    if (updatingReferences()) {
        ASSERT_TRUE(QDir().mkpath(referenceDirectory()));
        QImage stored = actual;
        stored.setDevicePixelRatio(1.0);
        ASSERT_TRUE(stored.save(referencePath, "PNG")) << referencePath.toStdString();
        std::cout << "[  WROTE   ] " << referencePath.toStdString() << "\n";
        return;
    }

    QImage expected(referencePath);
    ASSERT_FALSE(expected.isNull()) << "no reference image " << referencePath.toStdString()
                                    << "; create it with VEMRA_UPDATE_REFERENCES=1";
    expected = expected.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), actual.size());

    QImage diff(actual.size(), QImage::Format_RGB32);
    long differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QColor a = pixelAt(actual, x, y);
            const QColor e = pixelAt(expected, x, y);
            if (closeTo(a, e, ChannelTolerance)) {
                const int grey = 192 + qGray(a.rgb()) / 4; // faded, for orientation
                diff.setPixel(x, y, qRgb(grey, grey, grey));
            } else {
                ++differing;
                diff.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    }
    const long allowed = static_cast<long>(AcceptedShare * actual.width() * actual.height());
    if (differing > allowed) {
        const QDir output(QStringLiteral(VEMRA_TEST_OUTPUT_DIR));
        const QString stem = QFileInfo(qs(reference.file)).completeBaseName();
        const QString actualPath = output.filePath(stem + QStringLiteral(".actual.png"));
        const QString diffPath = output.filePath(stem + QStringLiteral(".diff.png"));
        QImage stored = actual;
        stored.setDevicePixelRatio(1.0);
        stored.save(actualPath, "PNG");
        diff.save(diffPath, "PNG");
        ADD_FAILURE() << differing << " pixels differ from " << referencePath.toStdString()
                      << " (at most " << allowed << " may)\n  actual: " << actualPath.toStdString()
                      << "\n  diff:   " << diffPath.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Reference, ReferenceImageTest, ::testing::ValuesIn(References),
                         [](const ::testing::TestParamInfo<Reference>& info) {
                             return std::string(info.param.description);
                         });

} // namespace
