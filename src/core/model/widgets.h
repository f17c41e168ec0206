// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The widget model: plain objects holding every property that the handlers
// read and write. Geometry is in twips from the top-left corner of the client
// area (children of a frame: from the frame's corner); the view converts to
// pixels only when it draws.
#pragma once

#include "arithmetic/scale.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemra {

class Form;

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};

enum class FontFace {
    Dialog,       // the platform's default dialog face
    Proportional, // proportional Japanese Gothic
    FixedPitch,   // fixed-pitch Japanese Gothic
};

struct FontSpec {
    FontFace face = FontFace::Dialog;
    double points = 9.0;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

enum class Align { Left, Right, Centre };

enum class WidgetKind { Label, TextBox, Button, ScrollBar, Shape, Line, Picture, Frame };

struct Rect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    bool operator==(const Rect&) const = default;
    bool contains(float x, float y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
};

class Widget {
public:
    Widget(Form& form, WidgetKind kind, std::string name);
    virtual ~Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    const std::string& name() const { return m_name; }
    WidgetKind kind() const { return m_kind; }
    // Buttons, text boxes, scroll bars and frames are real windows that lie
    // above everything drawn on the canvas.
    bool isWindowed() const;

    bool visible() const { return m_visible; }
    void setVisible(bool visible);

    const std::string& tooltip() const { return m_tooltip; }
    void setTooltip(std::string tooltip) { m_tooltip = std::move(tooltip); }

    // The name assistive technology reads for a windowed widget.
    const std::string& accessibleName() const { return m_accessibleName; }
    void setAccessibleName(std::string name) { m_accessibleName = std::move(name); }

protected:
    void noteWrite(std::string_view property, const std::string& value) const;
    void noteWrite(std::string_view property, float value) const;
    Form& form() const { return *m_form; }

private:
    Form* m_form;
    WidgetKind m_kind;
    std::string m_name;
    std::string m_tooltip;
    std::string m_accessibleName;
    bool m_visible = true;
};

// A widget with a rectangular box.
class BoxWidget : public Widget {
public:
    using Widget::Widget;

    const Rect& rect() const { return m_rect; }
    void setRect(const Rect& rect) { m_rect = rect; }
    float left() const { return m_rect.left; }
    float top() const { return m_rect.top; }
    float width() const { return m_rect.width; }
    float height() const { return m_rect.height; }
    void setLeft(float left);
    void setWidth(float width);

private:
    Rect m_rect;
};

class Label : public BoxWidget {
public:
    Label(Form& form, std::string name)
        : BoxWidget(form, WidgetKind::Label, std::move(name)) {}

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption);

    Rgb foreColor = Black;
    std::optional<Rgb> backColor; // painted background; none means transparent
    Align align = Align::Left;
    bool border = false;
    bool middle = false; // the caption centred in the box's height, not at its top
    FontSpec font;

private:
    std::string m_caption;
};

class TextBox : public BoxWidget {
public:
    TextBox(Form& form, std::string name)
        : BoxWidget(form, WidgetKind::TextBox, std::move(name)) {}

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    // What the user typed: nothing reads it, and it is not a program write.
    void setTypedText(std::string text) { m_text = std::move(text); }

    Rgb backColor = White;
    Rgb foreColor = Black;
    FontSpec font;
    bool tabStop = true;

private:
    std::string m_text;
};

class Button : public BoxWidget {
public:
    Button(Form& form, std::string name)
        : BoxWidget(form, WidgetKind::Button, std::move(name)) {}

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption);

    // Runs the click handler.
    void click();

    std::optional<Rgb> faceColor; // none: the system's button face
    FontSpec font;
    std::function<void()> onClick;

private:
    std::string m_caption;
};

class ScrollBar : public BoxWidget {
public:
    ScrollBar(Form& form, std::string name)
        : BoxWidget(form, WidgetKind::ScrollBar, std::move(name)) {}

    ScrollUnits value() const { return m_value; }
    // A different value runs the change handler at once, nested inside this
    // call; the same value runs nothing. Values are kept within [min, max].
    void setValue(int value);
    // Start-up state only: sets the value without running the handler.
    void initValue(ScrollUnits value) { m_value = value; }

    ScrollUnits min = 0;
    ScrollUnits max = 32767;
    ScrollUnits smallChange = 1;
    ScrollUnits largeChange = 1;
    std::function<void()> onChange;

private:
    ScrollUnits m_value = 0;
};

enum class FillStyle {
    Background, // opaque background colour
    Solid,      // solid fill colour
    CrossHatch, // diagonal cross-hatch in the fill colour over an opaque background
};

// A drawn rectangle: range bars, panel backdrops and hatched zones.
class Shape : public BoxWidget {
public:
    Shape(Form& form, std::string name)
        : BoxWidget(form, WidgetKind::Shape, std::move(name)) {}

    FillStyle fillStyle = FillStyle::Background;
    Rgb backColor = White;
    Rgb fillColor = Black;
    Rgb borderColor = Black;
};

class Line : public Widget {
public:
    Line(Form& form, std::string name)
        : Widget(form, WidgetKind::Line, std::move(name)) {}

    float x1() const { return m_x1; }
    float x2() const { return m_x2; }
    void setX1(float x);
    void setX2(float x);
    void initEnds(float x1, float y1, float x2, float y2);

    float y1 = 0;
    float y2 = 0;
    Rgb color = Black;
    int widthPx = 1;
    bool dotted = false;

private:
    float m_x1 = 0;
    float m_x2 = 0;
};

class Picture : public BoxWidget {
public:
    Picture(Form& form, std::string name)
        : BoxWidget(form, WidgetKind::Picture, std::move(name)) {}
    // The picture stretched into the box, by the name of its file among the
    // program's pictures ("eye.svg"); each front end loads it its own way.
    std::string resource;
};

// A captioned group frame; its labels are positioned relative to its corner.
class Frame : public BoxWidget {
public:
    Frame(Form& form, std::string name)
        : BoxWidget(form, WidgetKind::Frame, std::move(name)) {}

    std::string caption;
    Rgb backColor = White;
    FontSpec font;
    std::vector<const Label*> children;
};

} // namespace vemra
