// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scale_drag.h"

#include "arithmetic/decimal.h"
#include "arithmetic/readout.h"
#include "spoken_readings.h"

#include <algorithm>
#include <cmath>

namespace vemra {

namespace {

// The grip drawn at a bar's end: a small upright tab, a little taller than
// the bar; the knob on the target line sits at its top.
constexpr float GripHalfWidth = 60;
constexpr float GripOverhang = 60;
constexpr float KnobHalfSize = 90;
// The value shown while dragging: a small box above the grip, its vergence
// on one line and its distance on the next, wide enough for the distance in
// the form's language.
constexpr float ValueWidthJapanese = 1650;
constexpr float ValueWidthEnglish = 2850;
constexpr float ValueLine = 210;
constexpr float ValuePadding = 30;
constexpr float ValueGap = 90;

constexpr Rgb GripFace{255, 255, 255};
constexpr Rgb GripMark{64, 64, 64};
constexpr Rgb KnobFace{255, 0, 0};
constexpr Rgb ValueFace{255, 255, 225};

// The left ends take the pointer on their left at a tie, the near end on its
// right: the bar's body lies on the other side.
bool facesPointer(const ScaleHandle& handle, float x) {
    switch (handle.kind) {
    case HandleKind::NearEnd:
        return handle.x >= x;
    case HandleKind::Target:
        return false;
    default:
        return handle.x <= x;
    }
}

ScaleHandle barHandle(HandleKind kind, ScrollBar& bar, float x, const Shape& shape) {
    return {kind, &bar, x, shape.top(), shape.top() + shape.height()};
}

Origin handleOrigin() {
    return {"handle", {}, false};
}

void addGrip(std::vector<Primitive>& out, const ScaleHandle& handle, float x) {
    if (handle.kind == HandleKind::Target) {
        const Rect knob{x - KnobHalfSize, handle.top, 2 * KnobHalfSize, 2 * KnobHalfSize};
        out.push_back({RectItem{knob, KnobFace, std::nullopt, Black}, handleOrigin()});
        return;
    }
    const Rect tab{x - GripHalfWidth, handle.top - GripOverhang, 2 * GripHalfWidth,
                   handle.bottom - handle.top + 2 * GripOverhang};
    out.push_back({RectItem{tab, GripFace, std::nullopt, Black}, handleOrigin()});
    const float third = (handle.bottom - handle.top) / 3;
    out.push_back({LineItem{x, handle.top + third, x, handle.bottom - third, GripMark, 1, false},
                   handleOrigin()});
}

} // namespace

std::vector<ScaleHandle> scaleHandles(const Form& form) {
    std::vector<ScaleHandle> handles;
    const Shape& naked = form.Shape1;
    if (naked.visible()) {
        handles.push_back(barHandle(HandleKind::FarEnd, form.HScroll1, naked.left(), naked));
        // The bar is drawn a little wider than its span; its right border
        // stands on the near point.
        handles.push_back(barHandle(HandleKind::NearEnd, form.HScroll2,
                                    naked.left() + naked.width() - BarExtraWidth, naked));
    }
    if (form.Line6.visible()) {
        const Line& line = form.Line6;
        handles.push_back({HandleKind::Target, &form.HScroll3, line.x1(),
                           std::min(line.y1, line.y2), std::max(line.y1, line.y2)});
    }
    if (form.Shape4.visible()) {
        handles.push_back(
            barHandle(HandleKind::DistanceLens, form.HScroll4, form.Shape4.left(), form.Shape4));
    }
    if (form.Shape5.visible()) {
        handles.push_back(
            barHandle(HandleKind::NearLens, form.HScroll5, form.Shape5.left(), form.Shape5));
    }
    return handles;
}

std::optional<ScaleHandle> handleAt(const Form& form, float x, float y, float reach) {
    std::optional<ScaleHandle> best;
    float bestDistance = 0;
    for (const ScaleHandle& handle : scaleHandles(form)) {
        const float distance = std::fabs(handle.x - x);
        if (distance > reach) {
            continue;
        }
        float top = handle.top;
        float bottom = handle.bottom;
        if (bottom - top < 2 * reach) {
            const float middle = (top + bottom) / 2;
            top = middle - reach;
            bottom = middle + reach;
        }
        if (y < top || y > bottom) {
            continue;
        }
        const bool nearer =
            !best || distance < bestDistance ||
            (distance == bestDistance && facesPointer(handle, x) && !facesPointer(*best, x));
        if (nearer) {
            best = handle;
            bestDistance = distance;
        }
    }
    return best;
}

bool ScaleDrag::hover(const Form& form, float x, float y, float reach) {
    const std::optional<ScaleHandle> handle = handleAt(form, x, y, reach);
    m_hovered = handle ? std::optional(handle->kind) : std::nullopt;
    return handle.has_value();
}

bool ScaleDrag::begin(const Form& form, float x, float y, float reach) {
    m_drag.reset();
    const std::optional<ScaleHandle> handle = handleAt(form, x, y, reach);
    if (!handle) {
        return false;
    }
    m_drag = Drag{*handle, handle->bar->value(), x, x};
    m_hovered = handle->kind;
    return true;
}

void ScaleDrag::move(float x) {
    if (m_drag) {
        m_drag->pointerX = x;
    }
}

std::optional<ScrollUnits> ScaleDrag::value() const {
    if (!m_drag) {
        return std::nullopt;
    }
    const ScrollBar& bar = *m_drag->handle.bar;
    const double steps = std::round((m_drag->pointerX - m_drag->pressX) / TwipsPerUnit);
    const double wanted =
        std::clamp(double(m_drag->start) + steps, double(bar.min), double(bar.max));
    return static_cast<ScrollUnits>(wanted);
}

bool ScaleDrag::release() {
    const std::optional<ScrollUnits> wanted = value();
    if (!wanted) {
        return false;
    }
    ScrollBar& bar = *m_drag->handle.bar;
    m_drag.reset();
    if (*wanted == bar.value()) {
        return false;
    }
    bar.setValue(*wanted);
    return true;
}

std::vector<Primitive> ScaleDrag::overlay(const Form& form) const {
    std::vector<Primitive> out;
    const std::vector<ScaleHandle> handles = scaleHandles(form);
    const std::optional<HandleKind> shown = m_drag ? std::optional(m_drag->handle.kind) : m_hovered;
    for (const ScaleHandle& handle : handles) {
        if (m_showAll || handle.kind == shown) {
            if (!(m_drag && handle.kind == m_drag->handle.kind)) {
                addGrip(out, handle, handle.x);
            }
        }
    }
    if (!m_drag) {
        return out;
    }
    // The handle where the drag would put it: the place it was taken, moved
    // by whole quarter dioptres; with a dotted mark across its band and the
    // value it would set.
    const ScaleHandle& handle = m_drag->handle;
    const ScrollUnits units = *value();
    const float x = handle.x + float(units - m_drag->start) * TwipsPerUnit;
    const Rgb mark = handle.kind == HandleKind::Target ? KnobFace : Black;
    out.push_back({LineItem{x, handle.top, x, handle.bottom, mark, 1, true}, handleOrigin()});
    addGrip(out, handle, x);
    const double diopters = UnitsToDiopters(units);
    const std::string vergence = signedNumber(SignedFixed2(diopters), form.language()) + " D";
    // The distance to three figures, as a student reads it off the scale.
    const Side side = diopters > 0 ? Side::InFront : diopters < 0 ? Side::Behind : Side::AtInfinity;
    const std::string distance = SpokenDistance(
        diopters == 0 ? std::string() : SignificantText(100 / std::fabs(diopters), 3), side,
        form.language());
    const float width =
        form.language() == Language::Japanese ? ValueWidthJapanese : ValueWidthEnglish;
    const float height = 2 * ValueLine + 2 * ValuePadding;
    const float top =
        handle.top - (handle.kind == HandleKind::Target ? 0 : GripOverhang) - ValueGap - height;
    const Rect box{x - width / 2, top, width, height};
    out.push_back({RectItem{box, ValueFace, std::nullopt, Black}, handleOrigin()});
    const FontSpec font{FontFace::Proportional, 9, false, false};
    Rect line{box.left, top + ValuePadding, width, ValueLine};
    for (const std::string& text : {vergence, distance}) {
        out.push_back({TextItem{line, text, Align::Centre, Black, font, true}, handleOrigin()});
        line.top += ValueLine;
    }
    return out;
}

} // namespace vemra
