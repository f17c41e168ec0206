// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a figure for slides and worksheets: an SVG drawn from the
// core's display list, as the canvas is, with the windowed widgets (buttons,
// readouts, scroll bars, the age table) drawn over it as they show, at rest
// (no focus frame, nothing pressed). Texts stay texts; every hatch is clipped
// to its box by an explicit clip path. The PNG is that SVG drawn on a canvas.

import {hatchSegments} from './renderer.js';
import {cssFamilies, fontPixels, toPixels} from './look.js';
import {ArrowWidth, scrollGeometry} from './scrollbar.js';

const Ascent = 0.88; // of the em, the Gothic faces' ascent above the baseline

const escape = (text) => String(text).replace(/[&<>"]/g, (c) => (
    {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'}[c]));

const n = (value) => Number(value.toFixed(2));

function fontAttributes(look, font, pixels = fontPixels(look, font.points)) {
    return `font-family="${escape(cssFamilies(look, font.face))}" font-size="${pixels}px"` +
        (font.bold ? ' font-weight="bold"' : '') + (font.italic ? ' font-style="italic"' : '');
}

// One line of text whose box's top is at top, aligned across the box.
function text(look, item, top, extra = '') {
    const anchor = {left: 'start', center: 'middle', right: 'end'}[item.align] || 'start';
    const x = item.align === 'center' ? item.left + item.width / 2
              : item.align === 'right' ? item.left + item.width : item.left;
    const pixels = item.pixels || fontPixels(look, item.font.points);
    return `<text x="${n(x)}" y="${n(top + pixels * Ascent)}" text-anchor="${anchor}" ` +
        `fill="${item.colour}" ${fontAttributes(look, item.font, pixels)}${extra}>` +
        `${escape(item.text)}</text>`;
}

// The words of a caption in lines no wider than width, as a button wraps
// them (between words only; a Japanese caption stays on one line).
export function wrapWords(words, width, measure) {
    const lines = [];
    for (const word of words) {
        const last = lines.length - 1;
        if (last >= 0 && measure(`${lines[last]} ${word}`) <= width) {
            lines[last] += ` ${word}`;
        } else {
            lines.push(word);
        }
    }
    return lines;
}

// The scene's primitives, in window pixels.
function sceneElements(scene, look, pictures, clips) {
    const px = (twips) => toPixels(look, twips);
    const out = [];
    for (const item of scene) {
        switch (item.kind) {
        case 'rect': {
            const [x, y, w, h] = [px(item.left), px(item.top), px(item.width), px(item.height)];
            if (item.fill) {
                out.push(`<rect x="${n(x)}" y="${n(y)}" width="${n(w)}" height="${n(h)}" ` +
                         `fill="${item.fill}"/>`);
            }
            if (item.hatch) {
                const id = `hatch${clips.length}`;
                clips.push(`<clipPath id="${id}"><rect x="${n(x)}" y="${n(y)}" ` +
                           `width="${n(w)}" height="${n(h)}"/></clipPath>`);
                const d = hatchSegments(x, y, x + w, y + h, look.hatchSpacing)
                    .map(([x1, y1, x2, y2]) => `M${n(x1 + 0.5)} ${n(y1 + 0.5)}L${n(x2 + 0.5)} ` +
                                               `${n(y2 + 0.5)}`).join('');
                out.push(`<path d="${d}" stroke="${item.hatch}" stroke-width="1" fill="none" ` +
                         `clip-path="url(#${id})"/>`);
            }
            if (item.border) {
                out.push(`<rect x="${n(x + 0.5)}" y="${n(y + 0.5)}" width="${n(w - 1)}" ` +
                         `height="${n(h - 1)}" fill="none" stroke="${item.border}"/>`);
            }
            break;
        }
        case 'line': {
            const dash = item.dotted ? ' stroke-dasharray="1 2"' : '';
            const [x1, y1, x2, y2] = [px(item.x1), px(item.y1), px(item.x2), px(item.y2)];
            // Level and upright lines cover whole pixels, as on the canvas.
            const offset = item.width % 2 === 1 ? 0.5 : 0;
            const dx = x1 === x2 ? offset : 0;
            const dy = y1 === y2 ? offset : 0;
            out.push(`<line x1="${n(x1 + dx)}" y1="${n(y1 + dy)}" x2="${n(x2 + dx)}" ` +
                     `y2="${n(y2 + dy)}" stroke="${item.colour}" stroke-width="${item.width}"` +
                     `${dash}/>`);
            break;
        }
        case 'text':
            out.push(text(look, {...item, left: px(item.left), width: px(item.width)},
                          px(item.top)));
            break;
        case 'picture': {
            const picture = pictures[item.picture];
            if (!picture) {
                break;
            }
            const sx = px(item.width) / picture.width;
            const sy = px(item.height) / picture.height;
            const shapes = picture.shapes.map(([d, fill, stroke, width, cap]) => (
                `<path d="${escape(d)}" fill="${fill || 'none'}"` +
                (stroke ? ` stroke="${stroke}" stroke-width="${width}" stroke-linecap="${cap}"`
                        : '') + '/>')).join('');
            out.push(`<g transform="translate(${n(px(item.left))} ${n(px(item.top))}) ` +
                     `scale(${n(sx * 1000) / 1000} ${n(sy * 1000) / 1000})">${shapes}</g>`);
            break;
        }
        }
    }
    return out;
}

function buttonElements(desc, caption, look, box, measure) {
    const {left: x, top: y, width: w, height: h} = box;
    const out = [];
    if (desc.face) {
        const edge = look.buttonEdge;
        out.push(`<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="${desc.face}"/>`,
                 `<path d="M${x + 0.5} ${y + h}V${y + 0.5}H${x + w}" fill="none" ` +
                 `stroke="${edge.outerLight}"/>`,
                 `<path d="M${x} ${y + h - 0.5}H${x + w - 0.5}V${y}" fill="none" ` +
                 `stroke="${edge.outerShadow}"/>`,
                 `<path d="M${x + 1.5} ${y + h - 1}V${y + 1.5}H${x + w - 1}" fill="none" ` +
                 `stroke="${edge.innerLight}"/>`,
                 `<path d="M${x + 1} ${y + h - 1.5}H${x + w - 1.5}V${y + 1}" fill="none" ` +
                 `stroke="${edge.innerShadow}"/>`);
    } else {
        out.push(`<rect x="${x + 0.5}" y="${y + 0.5}" width="${w - 1}" height="${h - 1}" ` +
                 `rx="3" fill="#f4f4f4" stroke="#ababab"/>`);
    }
    const pixels = fontPixels(look, desc.font.points);
    const lines = caption.includes(' ')
        ? wrapWords(caption.split(' ').filter(Boolean), w - 10,
                    (line) => measure(line, desc.font, pixels))
        : [caption];
    const lineHeight = pixels * 1.15;
    const top = y + (h - lineHeight * lines.length) / 2 + (lineHeight - pixels) / 2;
    lines.forEach((line, i) => {
        out.push(text(look, {left: x, width: w, align: 'center', colour: '#000000',
                             font: desc.font, pixels, text: line}, top + i * lineHeight));
    });
    return out;
}

function textBoxElements(desc, value, look, box) {
    const {left: x, top: y, width: w, height: h} = box;
    const pixels = fontPixels(look, desc.font.points);
    return [
        `<rect x="${x + 0.5}" y="${y + 0.5}" width="${w - 1}" height="${h - 1}" rx="2" ` +
            `fill="${desc.back}" stroke="#a8a8a8"/>`,
        `<svg x="${x + 1}" y="${y + 1}" width="${w - 2}" height="${h - 2}">` +
            text(look, {left: 2, width: w - 4, align: 'left', colour: desc.fore, font: desc.font,
                        pixels, text: value}, (h - 2 - pixels) / 2) + '</svg>',
    ];
}

function scrollBarElements(desc, value, box) {
    const {left: x, top: y, width: w, height: h} = box;
    const geometry = scrollGeometry(desc, w);
    const thumb = x + ArrowWidth + geometry.thumbLeft(value);
    const arrow = (left, pointsLeft) => {
        const cx = left + ArrowWidth / 2;
        const cy = y + h / 2;
        const tip = pointsLeft ? cx - 2 : cx + 2;
        const base = pointsLeft ? cx + 2 : cx - 2;
        return `<rect x="${left}" y="${y}" width="${ArrowWidth}" height="${h}" fill="#f7f7f7"/>` +
            `<path d="M${tip} ${cy}L${base} ${cy - 4}L${base} ${cy + 4}Z" fill="#505050"/>`;
    };
    return [
        `<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="#e3e3e3"/>`,
        arrow(x, true),
        `<line x1="${x + ArrowWidth - 0.5}" y1="${y}" x2="${x + ArrowWidth - 0.5}" ` +
            `y2="${y + h}" stroke="#c4c4c4"/>`,
        arrow(x + w - ArrowWidth, false),
        `<line x1="${x + w - ArrowWidth + 0.5}" y1="${y}" x2="${x + w - ArrowWidth + 0.5}" ` +
            `y2="${y + h}" stroke="#c4c4c4"/>`,
        `<rect x="${thumb + 0.5}" y="${y + 0.5}" width="${geometry.thumbWidth - 1}" ` +
            `height="${h - 1}" rx="2" fill="#f6f6f6" stroke="#b4b4b4"/>`,
    ];
}

function frameElements(desc, look, box, measure) {
    const {left: x, top: y, width: w, height: h} = box;
    const frame = look.frame;
    const px = (twips) => toPixels(look, twips);
    const pixels = fontPixels(look, desc.font.points);
    const right = x + w - frame.outlineRight;
    const bottom = y + h - frame.outlineBottom;
    const captionLeft = x + frame.captionLeft;
    const captionWidth = measure(desc.caption, desc.font, pixels) + 2 * frame.captionPadding;
    const out = [
        `<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="${desc.back}"/>`,
        `<rect x="${x + 1.5}" y="${y + 8.5}" width="${right - x - 1}" height="${bottom - y - 8}" ` +
            `fill="none" stroke="${frame.etchLight}"/>`,
        `<rect x="${x + 0.5}" y="${y + 7.5}" width="${right - x - 1}" height="${bottom - y - 8}" ` +
            `fill="none" stroke="${frame.etchDark}"/>`,
        `<rect x="${captionLeft}" y="${y}" width="${n(captionWidth)}" height="${pixels}" ` +
            `fill="${desc.back}"/>`,
        text(look, {left: captionLeft + frame.captionPadding, width: captionWidth, align: 'left',
                    colour: '#000000', font: desc.font, pixels, text: desc.caption}, y),
    ];
    for (const label of desc.labels) {
        if (label.kind === 'text') {
            out.push(text(look, {...label, left: x + px(label.left), width: px(label.width)},
                          y + px(label.top)));
        }
    }
    return out;
}

// The window as an SVG document. shape and frame are decoded (protocol.js);
// measure(text, font, pixels) gives a text's width in pixels.
export function figureSvg({shape, frame, pictures = {}, measure}) {
    const {look} = shape;
    const px = (twips) => toPixels(look, twips);
    const width = Math.round(px(shape.width));
    const height = Math.round(px(shape.height));
    const clips = [];
    const body = sceneElements(frame.scene, look, pictures, clips);
    shape.widgets.forEach((desc, i) => {
        const state = frame.widgets[i];
        if (!state || !state.visible) {
            return;
        }
        const box = {left: Math.round(px(desc.box.left)), top: Math.round(px(desc.box.top)),
                     width: Math.round(px(desc.box.width)),
                     height: Math.round(px(desc.box.height))};
        const parts = {
            button: () => buttonElements(desc, String(state.value), look, box, measure),
            text: () => textBoxElements(desc, String(state.value), look, box),
            scrollbar: () => scrollBarElements(desc, state.value, box),
            frame: () => frameElements(desc, look, box, measure),
        }[desc.kind];
        if (parts) {
            body.push(`<g id="${escape(desc.name)}">`, ...parts(), '</g>');
        }
    });
    return '<?xml version="1.0" encoding="UTF-8"?>\n' +
        `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
        `viewBox="0 0 ${width} ${height}">\n<title>${escape(shape.caption)}</title>\n` +
        `<defs>${clips.join('')}</defs>\n` +
        `<rect width="${width}" height="${height}" fill="${shape.background}"/>\n` +
        `${body.join('\n')}\n</svg>\n`;
}

// The figure as a PNG blob at scale times the window's size: the SVG drawn
// on a canvas.
export async function figurePng(svg, width, height, scale) {
    const image = new Image();
    image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = width * scale;
    canvas.height = height * scale;
    canvas.getContext('2d').drawImage(image, 0, 0, canvas.width, canvas.height);
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
    if (!blob) {
        throw new Error('the browser could not make the PNG');
    }
    return blob;
}
