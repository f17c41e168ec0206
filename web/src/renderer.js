// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the core's display list on a canvas, in device pixels. Edges are
// rounded to whole device pixels so that lines and borders stay crisp at any
// size, as the desktop's are at its own.

import {samePrimitive} from './protocol.js';
import {cssFont, fontPixels, toPixels} from './look.js';

// The texts are drawn from two font sizes that the widgets have looked up
// already, scaled to their own: on Linux each further face and size costs
// the opening window a round trip to the browser process. The glyphs are
// still rendered at the size they are shown at.
const BoldTextPixels = 21;    // the readouts' 15.75 pt
const RegularTextPixels = 13; // the print button's 9.75 pt

// The two families of a cross-hatch over a box (window pixels), anchored to
// the window so that neighbouring zones line up: each segment [x1, y1, x2,
// y2] reaches a pixel beyond the box, which the drawing clips.
export function hatchSegments(left, top, right, bottom, spacing) {
    const segments = [];
    for (let c = Math.floor((left - bottom) / spacing) * spacing; c <= right - top;
         c += spacing) { // x - y = c
        segments.push([top + c - 1, top - 1, bottom + c + 1, bottom + 1]);
    }
    for (let c = Math.floor((left + top) / spacing) * spacing; c <= right + bottom;
         c += spacing) { // x + y = c
        segments.push([c - top + 1, top - 1, c - bottom - 1, bottom + 1]);
    }
    return segments;
}

// A horizontal or vertical line (window pixels) as the boxes [left, top,
// right, bottom] it fills: a line of width w covers w whole pixels across, a
// dotted line is one pixel on and two off from its start. Null for a slanted
// line.
export function lineBoxes({x1, y1, x2, y2, width, dotted}) {
    if (x1 !== x2 && y1 !== y2) {
        return null;
    }
    const vertical = x1 === x2;
    const from = vertical ? y1 : x1;
    const to = vertical ? y2 : x2;
    const across = (vertical ? x1 : y1) - Math.floor(width / 2);
    const span = (a, b) => {
        const lo = Math.min(a, b);
        const hi = Math.max(a, b);
        return vertical ? [across, lo, across + width, hi] : [lo, across, hi, across + width];
    };
    if (!dotted) {
        return [span(from, to)];
    }
    const boxes = [];
    const step = Math.sign(to - from);
    for (let at = from; step * (to - at) > 0; at += 3 * step) {
        boxes.push(span(at, at + step));
    }
    return boxes;
}

// How many primitives from the back two scenes share, at most limit.
export function sharedBack(before, after, limit) {
    const most = Math.min(limit, before.length, after.length);
    let same = 0;
    while (same < most && samePrimitive(before[same], after[same])) {
        same++;
    }
    return same;
}

// A renderer for one canvas. pictures maps a picture's name to {width,
// height, shapes: [[path, fill, stroke, width, cap]]}, drawn as paths so
// that they stay crisp at any size.
export function createRenderer(canvas, {look, pictures = {}}) {
    const screen = canvas.getContext('2d');
    const paths = new Map(Object.entries(pictures).map(([name, picture]) => [
        name, {...picture, paths: picture.shapes.map(([path]) => new Path2D(path))},
    ]));
    const ascents = new Map();
    const px = (twips) => toPixels(look, twips);

    // The back of the scene, up to the first primitive that a gesture has
    // changed so far, stays drawn in a second canvas: a redraw copies it and
    // draws only the primitives in front of it.
    const back = {canvas: null, context: null, count: 0, k: 0};
    let drawnList = null; // the scene as last drawn
    let steady = 0;       // how many primitives from the back have never changed
    let drawnScale = 0;   // device pixels per window pixel of the drawing; 0: none

    function paint(context, scene, background, from, to, k, withBackground) {
        const d = (v) => Math.round(v * k);
        context.setTransform(1, 0, 0, 1, 0, 0);
        if (withBackground) {
            context.fillStyle = background;
            context.fillRect(0, 0, canvas.width, canvas.height);
        }
        // At least one device pixel across, so that thin lines and borders
        // stay visible when the window is scaled down.
        const fillBox = (colour, [left, top, right, bottom]) => {
            const x = d(left);
            const y = d(top);
            context.fillStyle = colour;
            context.fillRect(x, y, Math.max(1, d(right) - x), Math.max(1, d(bottom) - y));
        };
        for (let i = from; i < to; i++) {
            const item = scene[i];
            switch (item.kind) {
            case 'rect': {
                const box = [px(item.left), px(item.top), px(item.left + item.width),
                             px(item.top + item.height)];
                if (item.fill) {
                    fillBox(item.fill, box);
                }
                if (item.hatch) {
                    drawHatch(context, item.hatch, box, k);
                }
                if (item.border) {
                    // One pixel just inside the box.
                    const [left, top, right, bottom] = box;
                    fillBox(item.border, [left, top, right, top + 1]);
                    fillBox(item.border, [left, bottom - 1, right, bottom]);
                    fillBox(item.border, [left, top, left + 1, bottom]);
                    fillBox(item.border, [right - 1, top, right, bottom]);
                }
                break;
            }
            case 'line':
                drawLine(context, item, fillBox, k);
                break;
            case 'text':
                drawText(context, item, k);
                break;
            case 'picture': {
                const left = d(px(item.left));
                const top = d(px(item.top));
                drawPicture(context, item.picture, left, top,
                            d(px(item.left + item.width)) - left,
                            d(px(item.top + item.height)) - top);
                break;
            }
            }
        }
    }

    // A picture stretched into its box (device pixels).
    function drawPicture(context, name, left, top, boxWidth, boxHeight) {
        const picture = paths.get(name);
        if (!picture) {
            return;
        }
        context.save();
        context.translate(left, top);
        context.scale(boxWidth / picture.width, boxHeight / picture.height);
        picture.shapes.forEach(([, fill, stroke, lineWidth, cap], i) => {
            if (fill) {
                context.fillStyle = fill;
                context.fill(picture.paths[i]);
            }
            if (stroke) {
                context.strokeStyle = stroke;
                context.lineWidth = lineWidth;
                context.lineCap = cap;
                context.stroke(picture.paths[i]);
            }
        });
        context.restore();
    }

    function drawHatch(context, colour, [left, top, right, bottom], k) {
        context.save();
        context.beginPath();
        context.rect(Math.round(left * k), Math.round(top * k),
                     Math.round(right * k) - Math.round(left * k),
                     Math.round(bottom * k) - Math.round(top * k));
        context.clip();
        context.strokeStyle = colour;
        context.lineWidth = Math.max(1, Math.round(k));
        context.beginPath();
        const at = (x, y) => [(x + 0.5) * k, (y + 0.5) * k];
        for (const [x1, y1, x2, y2] of hatchSegments(left, top, right, bottom,
                                                     look.hatchSpacing)) {
            context.moveTo(...at(x1, y1));
            context.lineTo(...at(x2, y2));
        }
        context.stroke();
        context.restore();
    }

    // Straight lines as filled pixel runs where they are level or upright.
    function drawLine(context, item, fillBox, k) {
        const line = {x1: px(item.x1), y1: px(item.y1), x2: px(item.x2), y2: px(item.y2),
                      width: item.width, dotted: item.dotted};
        const boxes = lineBoxes(line);
        if (boxes) {
            boxes.forEach((box) => fillBox(item.colour, box));
            return;
        }
        context.save();
        context.strokeStyle = item.colour;
        context.lineWidth = item.width * k;
        if (item.dotted) {
            context.setLineDash([k, 2 * k]);
        }
        context.beginPath();
        context.moveTo(line.x1 * k, line.y1 * k);
        context.lineTo(line.x2 * k, line.y2 * k);
        context.stroke();
        context.restore();
    }

    // One line of text at the top of its box (or centred in its height),
    // aligned across it, never clipped; slanted by the transform as the
    // browser slants a face without an italic.
    function drawText(context, item, k) {
        const pixels = fontPixels(look, item.font.points);
        const drawnPixels = item.font.bold ? BoldTextPixels : RegularTextPixels;
        const font = cssFont(look, {...item.font, italic: false}, drawnPixels * k);
        context.font = font;
        let metrics = ascents.get(font);
        if (metrics === undefined) {
            const measured = context.measureText('調');
            metrics = {ascent: measured.fontBoundingBoxAscent,
                       descent: measured.fontBoundingBoxDescent};
            ascents.set(font, metrics);
        }
        const {ascent, descent} = metrics;
        context.fillStyle = item.colour;
        context.textBaseline = 'alphabetic';
        context.textAlign = item.align;
        const x = item.align === 'center' ? px(item.left + item.width / 2)
                  : item.align === 'right' ? px(item.left + item.width)
                                           : px(item.left);
        const f = pixels / drawnPixels;
        // At the top of the box, or its line centred in the box's height.
        const top = item.middle ? px(item.top + item.height / 2) * k - (ascent + descent) * f / 2
                                : px(item.top) * k;
        context.setTransform(f, 0, item.font.italic ? -f / 4 : 0, f, x * k,
                             Math.round(top) + ascent * f);
        context.fillText(item.text, 0, 0);
        context.setTransform(1, 0, 0, 1, 0, 0);
    }

    return {
        // Draws the scene over the background at the canvas's size, whose
        // width is windowWidth window pixels.
        draw(scene, background, windowWidth) {
            const k = canvas.width / windowWidth;
            if (drawnList === null) {
                steady = scene.length;
            } else {
                const same = sharedBack(drawnList, scene, steady);
                if (same === scene.length && same === drawnList.length && k === drawnScale) {
                    return; // the scene as drawn: the canvas stays as it is
                }
                steady = same;
            }
            if (drawnList !== null && steady > 0 && (back.k !== k || back.count !== steady)) {
                if (!back.canvas) {
                    back.canvas = document.createElement('canvas');
                    back.context = back.canvas.getContext('2d');
                }
                back.canvas.width = canvas.width;
                back.canvas.height = canvas.height;
                paint(back.context, scene, background, 0, steady, k, true);
                back.k = k;
                back.count = steady;
            }
            if (back.k === k && back.count === steady && steady > 0) {
                screen.setTransform(1, 0, 0, 1, 0, 0);
                screen.drawImage(back.canvas, 0, 0);
                paint(screen, scene, background, steady, scene.length, k, false);
            } else {
                paint(screen, scene, background, 0, scene.length, k, true);
            }
            drawnList = scene;
            drawnScale = k;
        },
        // The canvas was given a new size, which clears it.
        resized() {
            drawnScale = 0;
            ascents.clear();
        },
    };
}
