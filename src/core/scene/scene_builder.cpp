// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the widget model into the display list: every shown drawn element in
// draw order, each as the primitives that make it up.
#include "display_list.h"

#include "model/form.h"

namespace vemra {

namespace {

// The scale numbers and the arrows are read from the legends around them;
// every other label carries a result or a meaning of its own.
bool carriesMeaning(const Widget& widget) {
    if (widget.kind() != WidgetKind::Label) {
        return false;
    }
    const std::string& name = widget.name();
    return name.rfind("Label2(", 0) != 0 && name.rfind("Label3(", 0) != 0;
}

Origin originOf(const Widget& widget) {
    const bool takesMouse =
        widget.kind() == WidgetKind::Label || widget.kind() == WidgetKind::Picture;
    return {widget.name(), widget.tooltip(), takesMouse};
}

// A label: its background, its caption, then its border over both.
void addLabel(std::vector<Primitive>& out, const Label& label) {
    const Origin origin = originOf(label);
    if (label.backColor) {
        out.push_back(
            {RectItem{label.rect(), label.backColor, std::nullopt, std::nullopt}, origin});
    }
    out.push_back({TextItem{label.rect(), label.caption(), label.align, label.foreColor, label.font,
                            label.middle},
                   origin});
    if (label.border) {
        out.push_back({RectItem{label.rect(), std::nullopt, std::nullopt, Black}, origin});
    }
}

void addShape(std::vector<Primitive>& out, const Shape& shape) {
    RectItem rect{shape.rect(), shape.backColor, std::nullopt, shape.borderColor};
    switch (shape.fillStyle) {
    case FillStyle::Background:
        break;
    case FillStyle::Solid:
        rect.fill = shape.fillColor;
        break;
    case FillStyle::CrossHatch:
        rect.hatch = shape.fillColor;
        break;
    }
    out.push_back({rect, originOf(shape)});
}

void addLine(std::vector<Primitive>& out, const Line& line) {
    out.push_back(
        {LineItem{line.x1(), line.y1, line.x2(), line.y2, line.color, line.widthPx, line.dotted},
         originOf(line)});
}

void addPicture(std::vector<Primitive>& out, const Picture& picture) {
    out.push_back({PictureItem{picture.rect(), picture.resource}, originOf(picture)});
}

} // namespace

DisplayList buildScene(const Form& form) {
    DisplayList scene;
    scene.width = Form::ClientWidth;
    scene.height = Form::ClientHeight;
    scene.background = Form::BackColor;
    const auto& order = form.drawOrder();
    scene.primitives.reserve(order.size() + 8);
    for (const Widget* widget : order) {
        if (!widget->visible()) {
            continue;
        }
        switch (widget->kind()) {
        case WidgetKind::Label:
            addLabel(scene.primitives, static_cast<const Label&>(*widget));
            break;
        case WidgetKind::Shape:
            addShape(scene.primitives, static_cast<const Shape&>(*widget));
            break;
        case WidgetKind::Line:
            addLine(scene.primitives, static_cast<const Line&>(*widget));
            break;
        case WidgetKind::Picture:
            addPicture(scene.primitives, static_cast<const Picture&>(*widget));
            break;
        default:
            break; // windowed widgets lie above the canvas and draw themselves
        }
    }
    scene.readable = readableTexts(form);
    return scene;
}

std::vector<ReadableText> readableTexts(const Form& form) {
    std::vector<ReadableText> texts;
    const auto& order = form.drawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (carriesMeaning(**it)) {
            const auto& label = static_cast<const Label&>(**it);
            texts.push_back(
                {label.name(), label.caption(), label.tooltip(), label.rect(), label.visible()});
        }
    }
    return texts;
}

DisplayList buildFrameScene(const Frame& frame) {
    DisplayList scene;
    scene.width = frame.width();
    scene.height = frame.height();
    scene.background = frame.backColor;
    for (const Label* label : frame.children) {
        if (label->visible()) {
            addLabel(scene.primitives, *label);
        }
    }
    return scene;
}

} // namespace vemra
