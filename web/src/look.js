// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts and sizes from the core's look: the same faces, fallbacks and
// point-to-pixel rule as the desktop's.

// A CSS family list for a face ('p', 'f' or 'd'): the core's names, most
// wanted first, each quoted, then the generic family.
export function cssFamilies(look, face) {
    const names = look.faces[face] || look.faces.p;
    return [...names.map((name) => JSON.stringify(name)), look.genericFace].join(', ');
}

// Whole pixels for a size in points, as the desktop rounds them.
export const fontPixels = (look, points) => Math.round(points * look.pixelsPerPoint);

// A CSS font for a decoded font request at a size in pixels.
export function cssFont(look, font, pixels) {
    return `${font.italic ? 'italic ' : ''}${font.bold ? 'bold ' : ''}${pixels}px ` +
        cssFamilies(look, font.face);
}

// Window pixels for twips.
export const toPixels = (look, twips) => twips / look.twipsPerPixel;

// The look's colours and lengths as CSS custom properties, for style.css.
export function cssProperties(look) {
    const edge = look.buttonEdge;
    const frame = look.frame;
    return {
        '--gothic': cssFamilies(look, 'p'),
        '--edge-outer-light': edge.outerLight,
        '--edge-inner-light': edge.innerLight,
        '--edge-inner-shadow': edge.innerShadow,
        '--edge-outer-shadow': edge.outerShadow,
        '--frame-etch-dark': frame.etchDark,
        '--frame-etch-light': frame.etchLight,
        '--frame-caption-left': `${frame.captionLeft}px`,
        '--frame-caption-padding': `${frame.captionPadding}px`,
        '--frame-outline-right': `${frame.outlineRight}px`,
        '--frame-outline-bottom': `${frame.outlineBottom}px`,
    };
}
