// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the core's binding writes, read into named fields. The binding keeps
// its JSON short (a primitive is an array whose first element names its
// kind); this is the one place that knows where each field stands, so the
// rest of the page reads `item.fill`, never `p[5]`.

const Aligns = {l: 'left', c: 'center', r: 'right'};

// A font request as [face, points, bold, italic]; face is 'p' (proportional
// Gothic), 'f' (fixed-pitch) or 'd' (the dialog font).
export function decodeFont([face, points, bold, italic]) {
    return {face, points, bold: Boolean(bold), italic: Boolean(italic)};
}

// One drawn primitive, in twips; colours are '#rrggbb' or null.
export function decodePrimitive(p) {
    switch (p[0]) {
    case 'r':
        return {kind: 'rect', left: p[1], top: p[2], width: p[3], height: p[4],
                fill: p[5] || null, hatch: p[6] || null, border: p[7] || null};
    case 'l':
        return {kind: 'line', x1: p[1], y1: p[2], x2: p[3], y2: p[4], colour: p[5],
                width: p[6], dotted: Boolean(p[7])};
    case 't':
        return {kind: 'text', left: p[1], top: p[2], width: p[3], height: p[4], text: p[5],
                align: Aligns[p[6]] || 'left', colour: p[7], font: decodeFont(p.slice(8, 12)),
                middle: Boolean(p[12])};
    case 'p':
        return {kind: 'picture', left: p[1], top: p[2], width: p[3], height: p[4],
                picture: p[5]};
    default:
        throw new Error(`unknown primitive kind ${JSON.stringify(p[0])}`);
    }
}

// The handles drawn over the scene: primitives like the scene's.
export function decodeOverlay(list) {
    return (list || []).map(decodePrimitive);
}

// Two decoded primitives that draw the same.
export function samePrimitive(a, b) {
    if (a.kind !== b.kind) {
        return false;
    }
    for (const key of Object.keys(a)) {
        const x = a[key];
        const y = b[key];
        if (key === 'font') {
            if (x.face !== y.face || x.points !== y.points || x.bold !== y.bold ||
                x.italic !== y.italic) {
                return false;
            }
        } else if (x !== y) {
            return false;
        }
    }
    return true;
}

// A drawn text that carries a result or a meaning, as screen readers get it.
export function decodeReadable([widget, text, description, left, top, width, height, visible]) {
    return {widget, text, description, left, top, width, height, visible: Boolean(visible)};
}

// A windowed widget's changing state: whether it shows, and its value (a
// scroll bar's value, a text box's text, a button's caption). Scroll bars
// and text boxes also have `spoken`: the value as a screen reader is to say
// it, with its unit and the side of the eye ('' while a readout is blank).
export function decodeWidgetState([visible, value, spoken]) {
    const state = {visible: Boolean(visible), value};
    if (spoken !== undefined) {
        state.spoken = spoken;
    }
    return state;
}

// Everything the page shows after a gesture.
export function decodeFrame(frame) {
    return {
        widgets: frame.w.map(decodeWidgetState),
        scene: frame.s.map(decodePrimitive),
        readable: frame.r.map(decodeReadable),
        message: frame.m || '',
        announcement: frame.a || '', // one per gesture, of what it changed
        notice: frame.n || '',       // a value stopped short, and why
        print: Boolean(frame.p),
        exit: Boolean(frame.x),
    };
}

// A windowed widget as the window is built: its box as {left, top, width,
// height} in twips, and what its kind needs.
export function decodeWidget(desc) {
    const [left, top, width, height] = desc.rect;
    const widget = {
        index: desc.index,
        name: desc.name,
        kind: desc.kind,
        box: {left, top, width, height},
        tooltip: desc.tooltip || '',
        label: desc.label || '',
    };
    switch (desc.kind) {
    case 'button':
        return {...widget, face: desc.face || null, font: decodeFont(desc.font)};
    case 'scrollbar':
        return {...widget, min: desc.min, max: desc.max, small: desc.small, large: desc.large};
    case 'text':
        return {...widget, back: desc.back, fore: desc.fore, font: decodeFont(desc.font),
                tabStop: Boolean(desc.tabStop)};
    case 'frame':
        return {...widget, caption: desc.caption, back: desc.back, font: decodeFont(desc.font),
                labels: desc.labels.map(decodePrimitive)};
    default:
        return widget;
    }
}

// The drawing constants both renderers share, as the core gives them.
export function decodeLook(look) {
    return {
        twipsPerPixel: look.twipsPerPixel,
        hatchSpacing: look.hatchSpacing,
        pixelsPerPoint: look.pixelsPerPoint,
        faces: look.faces,
        genericFace: look.genericFace,
        buttonEdge: look.buttonEdge,
        frame: look.frame,
    };
}

// The window as it is built: title, language, size and background in
// twips, the look, the windowed widgets and the order Tab reaches them.
export function decodeShape(shape) {
    return {
        caption: shape.caption,
        language: shape.language,
        width: shape.width,
        height: shape.height,
        background: shape.background,
        look: decodeLook(shape.look),
        widgets: shape.widgets.map(decodeWidget),
        tabOrder: shape.tabOrder,
    };
}

// The drawn element under a point, or null: [widget, tooltip, box...].
export function decodeTooltip(found) {
    if (!found) {
        return null;
    }
    const [widget, tooltip, left, top, width, height] = found;
    return {widget, tooltip, box: {left, top, width, height}};
}
