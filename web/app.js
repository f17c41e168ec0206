// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Vemra in the browser. The window's model and every handler run in the core
// (vemra.wasm, which vemra.js holds); this page passes on the user's
// gestures and shows what the core describes: the drawn scene on a canvas,
// and the windowed widgets (buttons, readouts, scroll bars, the age table)
// as HTML elements above it, each with the id of its widget. The page speaks
// Japanese or English, as the core does; its own texts come from the core's
// catalogue (t("…")).
'use strict';

(() => {
    const TwipsPerPixel = 15;
    const RepeatDelay = 300;    // ms before a held arrow or trough repeats
    const RepeatInterval = 50;  // ms between the repeats
    const TooltipDelay = 700;   // ms a pointer rests before a tooltip shows
    const LongPress = 500;      // ms a touch is held to show a tooltip
    const LongPressSlop = 10;   // px a held touch may wander
    const ArrowWidth = 13;      // px, each scroll-bar arrow
    const ThumbMinimum = 27;    // px, the shortest scroll-bar thumb
    const PrintPixelRatio = 3;  // canvas pixels per CSS pixel while printing
    const CoreStartLatest = 500; // ms after vemra.js has run, if nothing was painted
    const BoldTextPixels = 21;  // the size bold texts are drawn from: the readouts' 15.75 pt
    const RegularTextPixels = 13; // and the others: the print button's 9.75 pt
    const LanguageKey = 'vemra-language';  // local storage: the language the user chose
    const LanguageNames = {ja: '日本語', en: 'English'};  // each in its own language

    // Japanese Gothic faces by name; no font files are shipped.
    const Faces = {
        p: '"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPA Pゴシック", ' +
            '"Hiragino Kaku Gothic ProN", "Hiragino Sans", "Yu Gothic", YuGothic, ' +
            '"Noto Sans CJK JP", sans-serif',
        f: '"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "IPAゴシック", ' +
            '"Hiragino Kaku Gothic ProN", "Hiragino Sans", "Yu Gothic", YuGothic, ' +
            '"Noto Sans Mono CJK JP", "Noto Sans CJK JP", sans-serif',
    };
    Faces.d = Faces.p; // the dialog font is the proportional Gothic, as on the desktop

    const $ = (id) => document.getElementById(id);
    const ui = {
        stage: $('stage'),
        win: $('Vemra'),
        canvas: $('canvas'),
        drawn: $('drawn'),
        ended: $('ended'),
        restart: $('restart'),
        dialog: $('message'),
        dialogText: $('message-text'),
        tooltip: $('tooltip'),
        menu: $('menu'),
        menuLanguage: $('menu-language'),
    };
    const screen = ui.canvas.getContext('2d');
    // Scripts read the drawn texts as drawn: text, box (window pixels),
    // alignment and CSS font at the window's own size.
    Object.defineProperty(ui.canvas, 'texts', {
        get: () => primitives.filter((p) => p[0] === 't').map((p) => ({
            text: p[5],
            box: p.slice(1, 5).map(px),
            align: p[6],
            font: cssFont(p.slice(8, 12), fontPixels(p[9])),
        })),
    });
    let context = screen;   // where the drawing goes: the screen or the back layer

    let core = null;        // the WebAssembly module, once started (see needCore)
    let answering = false;  // vemra.js has run: the core starts whenever it is needed
    let remembered = null;  // the language the user chose on this page before, if any
    let language = 'ja';    // of the page and the window: 'ja' or 'en'
    let shape = null;       // the window as described by the core
    let width = 0;          // client area, CSS pixels
    let height = 0;
    let scale = 1;          // CSS pixels on screen per window pixel
    let printing = false;
    let ended = false;
    let sized = false;      // the canvas has its size on the page
    let readable = [];      // the readable drawn texts as the core last listed them
    let primitives = [];    // the drawn scene, back to front
    const views = [];       // windowed widgets, in the core's order
    const byName = new Map();
    const drawnTexts = [];  // elements of the readable drawn texts
    // The pictures as shapes, drawn as paths so that they stay crisp at any
    // size: {width, height, shapes: [[path, fill, stroke, width, cap]]}.
    const pictures = new Map(Object.entries(window.vemraPictures || {}).map(([name, picture]) => [
        name, {...picture, paths: picture.shapes.map(([path]) => new Path2D(path))},
    ]));

    const px = (twips) => twips / TwipsPerPixel;
    const fontPixels = (points) => Math.round(points * 4 / 3);
    const cssFont = (font, pixels) =>
        `${font[3] ? 'italic ' : ''}${font[2] ? 'bold ' : ''}${pixels}px ${Faces[font[0]]}`;

    function place(element, rect) {
        element.style.left = `${px(rect[0])}px`;
        element.style.top = `${px(rect[1])}px`;
        element.style.width = `${px(rect[2])}px`;
        element.style.height = `${px(rect[3])}px`;
    }

    // ---- the core ----------------------------------------------------------

    // One of the page's own texts, written in Japanese, in the page's
    // language from the core's catalogue. po/extract.sh collects the texts
    // marked by t("…") into the catalogue.
    const t = (japanese) =>
        needCore().ccall('vemra_translate', 'string', ['string'], [japanese]);

    function readJson(pointer) {
        const text = core.UTF8ToString(pointer);
        return text === '' ? null : JSON.parse(text);
    }

    // One user gesture: its handlers run to completion in the core, then the
    // window shows the result.
    function gesture(run) {
        if (ended || !needCore()) {
            return;
        }
        hideTooltip();
        run();
        refresh();
    }

    function refresh() {
        const frame = readJson(core._vemra_frame());
        show(frame);
        if (frame.m) {
            showMessage(frame.m);
        }
        if (frame.p) {
            printWindow();
        }
        if (frame.x) {
            endSession();
        }
    }

    // ---- the canvas ----------------------------------------------------------

    // The back of the scene, up to the first primitive that a gesture has
    // changed so far, stays drawn in a second canvas: a redraw copies it and
    // draws only the primitives in front of it.
    const back = {canvas: null, context: null, count: 0, k: 0};
    let drawnList = null;   // the primitives as last drawn
    let steady = 0;         // how many primitives from the back have never changed
    let drawnScale = 0;     // device pixels per window pixel of the drawing; 0: none

    const samePrimitive = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);

    // Draws the scene in device pixels, k per window pixel. Edges are rounded
    // to whole device pixels so that lines and borders stay crisp at any size.
    function draw() {
        if (!sized) {
            return;
        }
        const k = ui.canvas.width / width;
        if (drawnList === null) {
            steady = primitives.length;
        } else {
            let same = 0;
            while (same < Math.min(steady, primitives.length) &&
                   samePrimitive(drawnList[same], primitives[same])) {
                same++;
            }
            if (same === primitives.length && same === drawnList.length && k === drawnScale) {
                return; // the scene as drawn: the canvas stays as it is
            }
            steady = same;
        }
        if (drawnList !== null && steady > 0 && (back.k !== k || back.count !== steady)) {
            if (!back.canvas) {
                back.canvas = document.createElement('canvas');
                back.context = back.canvas.getContext('2d');
            }
            back.canvas.width = ui.canvas.width;
            back.canvas.height = ui.canvas.height;
            context = back.context;
            paint(0, steady, k);
            context = screen;
            back.k = k;
            back.count = steady;
        }
        if (back.k === k && back.count === steady && steady > 0) {
            screen.setTransform(1, 0, 0, 1, 0, 0);
            screen.drawImage(back.canvas, 0, 0);
            paint(steady, primitives.length, k, false);
        } else {
            paint(0, primitives.length, k);
        }
        drawnList = primitives;
        drawnScale = k;
    }

    // Draws primitives [from, to) on the current context, over the window's
    // background unless told not to.
    function paint(from, to, k, background = true) {
        const d = (v) => Math.round(v * k);
        context.setTransform(1, 0, 0, 1, 0, 0);
        if (background) {
            context.fillStyle = shape.background;
            context.fillRect(0, 0, ui.canvas.width, ui.canvas.height);
        }
        // At least one device pixel across, so that thin lines and borders
        // stay visible when the window is scaled down.
        const fillBox = (colour, left, top, right, bottom) => {
            const x = d(left);
            const y = d(top);
            context.fillStyle = colour;
            context.fillRect(x, y, Math.max(1, d(right) - x), Math.max(1, d(bottom) - y));
        };
        for (let i = from; i < to; i++) {
            const p = primitives[i];
            switch (p[0]) {
            case 'r': {
                const [, l, t, w, h, fill, hatch, border] = p;
                const left = px(l);
                const top = px(t);
                const right = px(l + w);
                const bottom = px(t + h);
                if (fill) {
                    fillBox(fill, left, top, right, bottom);
                }
                if (hatch) {
                    drawHatch(hatch, left, top, right, bottom, k);
                }
                if (border) {
                    // One pixel just inside the box.
                    fillBox(border, left, top, right, top + 1);
                    fillBox(border, left, bottom - 1, right, bottom);
                    fillBox(border, left, top, left + 1, bottom);
                    fillBox(border, right - 1, top, right, bottom);
                }
                break;
            }
            case 'l':
                drawLine(p, fillBox, k);
                break;
            case 't':
                drawText(p, k);
                break;
            case 'p': {
                const left = d(px(p[1]));
                const top = d(px(p[2]));
                drawPicture(p[5], left, top, d(px(p[1] + p[3])) - left,
                            d(px(p[2] + p[4])) - top);
                break;
            }
            }
        }
    }

    // A picture stretched into its box (device pixels).
    function drawPicture(name, left, top, boxWidth, boxHeight) {
        const picture = pictures.get(name);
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

    // Diagonal lines both ways, 8 pixels apart, anchored to the window so
    // that neighbouring zones line up.
    function drawHatch(colour, left, top, right, bottom, k) {
        const spacing = 8;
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
        for (let c = Math.floor((left - bottom) / spacing) * spacing; c <= right - top;
             c += spacing) { // x - y = c
            context.moveTo(...at(top + c - 1, top - 1));
            context.lineTo(...at(bottom + c + 1, bottom + 1));
        }
        for (let c = Math.floor((left + top) / spacing) * spacing; c <= right + bottom;
             c += spacing) { // x + y = c
            context.moveTo(...at(c - top + 1, top - 1));
            context.lineTo(...at(c - bottom - 1, bottom + 1));
        }
        context.stroke();
        context.restore();
    }

    // Straight lines as filled pixel runs: a line of width w covers w whole
    // pixels across; a dotted line is one pixel on, two off, from its start.
    function drawLine(p, fillBox, k) {
        const [, x1t, y1t, x2t, y2t, colour, lineWidth, dotted] = p;
        const x1 = px(x1t);
        const y1 = px(y1t);
        const x2 = px(x2t);
        const y2 = px(y2t);
        const before = Math.floor(lineWidth / 2);
        if (x1 === x2 || y1 === y2) {
            const vertical = x1 === x2;
            const from = vertical ? y1 : x1;
            const to = vertical ? y2 : x2;
            const across = (vertical ? x1 : y1) - before;
            const span = (a, b) => {
                const lo = Math.min(a, b);
                const hi = Math.max(a, b);
                if (vertical) {
                    fillBox(colour, across, lo, across + lineWidth, hi);
                } else {
                    fillBox(colour, lo, across, hi, across + lineWidth);
                }
            };
            if (!dotted) {
                span(from, to);
                return;
            }
            const step = Math.sign(to - from);
            for (let at = from; step * (to - at) > 0; at += 3 * step) {
                span(at, at + step);
            }
            return;
        }
        context.save();
        context.strokeStyle = colour;
        context.lineWidth = lineWidth * k;
        if (dotted) {
            context.setLineDash([k, 2 * k]);
        }
        context.beginPath();
        context.moveTo(x1 * k, y1 * k);
        context.lineTo(x2 * k, y2 * k);
        context.stroke();
        context.restore();
    }

    const ascents = new Map();

    // One line of text at the top of its box, aligned across it, never clipped.
    // The texts are drawn from two font sizes that the widgets have looked up
    // already, scaled to their own, and slanted by the transform as the
    // browser slants a face without an italic: on Linux each further face
    // and size costs the opening window a round trip to the browser process.
    // The glyphs are still rendered at the size they are shown at.
    function drawText(p, k) {
        const [, l, t, w, , text, align, colour, face, points, bold, italic] = p;
        const pixels = fontPixels(points);
        const drawnPixels = bold ? BoldTextPixels : RegularTextPixels;
        const font = cssFont([face, points, bold, false], drawnPixels * k);
        context.font = font;
        let ascent = ascents.get(font);
        if (ascent === undefined) {
            ascent = context.measureText('調').fontBoundingBoxAscent;
            ascents.set(font, ascent);
        }
        context.fillStyle = colour;
        context.textBaseline = 'alphabetic';
        let x = px(l);
        if (align === 'c') {
            context.textAlign = 'center';
            x = px(l + w / 2);
        } else if (align === 'r') {
            context.textAlign = 'right';
            x = px(l + w);
        } else {
            context.textAlign = 'left';
        }
        const f = pixels / drawnPixels;
        context.setTransform(f, 0, italic ? -f / 4 : 0, f, x * k,
                             Math.round(px(t) * k) + ascent * f);
        context.fillText(text, 0, 0);
        context.setTransform(1, 0, 0, 1, 0, 0);
    }

    // The drawn texts that carry a result or a meaning, for screen readers:
    // invisible elements over the canvas, in the places of the texts.
    function showReadable(texts) {
        texts.forEach(([widget, text, description, l, t, w, h, visible], i) => {
            let element = drawnTexts[i];
            if (!element) {
                element = document.createElement('div');
                element.className = 'drawn-text';
                element.id = widget;
                element.setAttribute('aria-live', 'polite');
                ui.drawn.append(element);
                drawnTexts[i] = element;
            }
            if (description && element.getAttribute('aria-description') !== description) {
                element.setAttribute('aria-description', description);
            }
            if (element.textContent !== text) {
                element.textContent = text;
            }
            element.hidden = !visible;
            place(element, [l, t, w, h]);
        });
    }

    // ---- windowed widgets --------------------------------------------------

    function makeButton(desc) {
        const element = document.createElement('button');
        element.type = 'button';
        element.className = 'button';
        if (desc.face) {
            // Exactly the face colour, as on the desktop, so that it matches
            // the bars and legends drawn in the same colour.
            element.classList.add('coloured');
            element.style.background = desc.face;
        }
        element.style.font = cssFont(desc.font, fontPixels(desc.font[1]));
        element.addEventListener('click', () => gesture(() => core._vemra_click(desc.index)));
        return {
            element,
            show([visible, caption]) {
                element.hidden = !visible;
                if (element.textContent !== caption) {
                    element.textContent = caption;
                }
            },
        };
    }

    // A single-line edit field. The program writes the readouts into it; the
    // user may type, and nothing reads what is typed.
    function makeTextBox(desc) {
        const element = document.createElement('div');
        element.className = 'textbox';
        element.setAttribute('role', 'textbox');
        element.setAttribute('aria-live', 'polite');
        try {
            element.contentEditable = 'plaintext-only';
        } catch {
            element.contentEditable = 'true'; // browsers without plain-text editing
        }
        element.spellcheck = false;
        element.tabIndex = desc.tabStop ? 0 : -1;
        element.style.background = desc.back;
        element.style.color = desc.fore;
        element.style.font = cssFont(desc.font, fontPixels(desc.font[1]));
        element.style.lineHeight = `${px(desc.rect[3]) - 4}px`;
        element.addEventListener('beforeinput', (event) => {
            if (event.inputType === 'insertParagraph' || event.inputType === 'insertLineBreak') {
                event.preventDefault();
            }
        });
        element.addEventListener('input', () => {
            needCore()?.ccall('vemra_type', null, ['number', 'string'],
                              [desc.index, element.textContent]);
        });
        // Scripts and assistive tools read a text box's value.
        Object.defineProperty(element, 'value', {get: () => element.textContent});
        return {
            element,
            show([visible, text]) {
                element.hidden = !visible;
                if (element.textContent !== text) {
                    element.textContent = text;
                    element.scrollLeft = 0; // a long readout shows its leading digits
                }
            },
        };
    }

    // The age table: a captioned group frame with its labels.
    function makeFrame(desc) {
        const element = document.createElement('div');
        element.className = 'frame';
        element.setAttribute('role', 'group');
        element.style.background = desc.back;
        element.style.font = cssFont(desc.font, fontPixels(desc.font[1]));
        const caption = document.createElement('div');
        caption.className = 'frame-caption';
        caption.id = `${desc.name}-caption`;
        caption.textContent = desc.caption;
        caption.style.background = desc.back;
        element.setAttribute('aria-labelledby', caption.id);
        const outline = document.createElement('div');
        outline.className = 'frame-outline';
        element.append(outline, caption);
        for (const p of desc.labels) {
            if (p[0] !== 't') {
                continue;
            }
            const label = document.createElement('div');
            label.className = 'frame-label';
            place(label, p.slice(1, 5));
            label.textContent = p[5];
            label.style.textAlign = {l: 'left', c: 'center', r: 'right'}[p[6]];
            label.style.color = p[7];
            label.style.font = cssFont(p.slice(8, 12), fontPixels(p[9]));
            element.append(label);
        }
        return {
            element,
            show([visible]) {
                element.hidden = !visible;
            },
        };
    }

    // ---- scroll bars ---------------------------------------------------------

    const scrollBars = [];

    // A horizontal scroll bar: the arrows move the value by the small change,
    // the trough by the large change, a thumb drag gives one change when it is
    // let go; arrow keys, PageUp/PageDown, Home and End, and the wheel (one
    // step a notch) do the same while it has the focus.
    function makeScrollBar(desc) {
        const element = document.createElement('div');
        element.className = 'scrollbar';
        element.tabIndex = 0;
        element.setAttribute('role', 'scrollbar');
        element.setAttribute('aria-orientation', 'horizontal');
        element.setAttribute('aria-valuemin', desc.min);
        element.setAttribute('aria-valuemax', desc.max);
        element.setAttribute('aria-controls', 'drawn');
        const leftArrow = document.createElement('div');
        leftArrow.className = 'arrow left';
        const trough = document.createElement('div');
        trough.className = 'trough';
        const thumb = document.createElement('div');
        thumb.className = 'thumb';
        trough.append(thumb);
        const rightArrow = document.createElement('div');
        rightArrow.className = 'arrow right';
        element.append(leftArrow, trough, rightArrow);

        const barWidth = px(desc.rect[2]);
        const groove = barWidth - 2 * ArrowWidth;
        const range = desc.max - desc.min;
        const thumbWidth = Math.min(groove, Math.max(ThumbMinimum,
            Math.round(groove * desc.large / (range + desc.large))));
        thumb.style.width = `${thumbWidth}px`;
        const thumbLeft = (value) =>
            range === 0 ? 0 : Math.round((value - desc.min) / range * (groove - thumbWidth));

        let value = null;
        let repeat = null;  // timer of a held arrow or trough
        let drag = null;    // {pointer, startX, startLeft, value} while the thumb is dragged
        let pointerX = 0;   // where a held trough press is, bar pixels

        const moveThumb = (v) => {
            thumb.style.transform = `translateX(${thumbLeft(v)}px)`;
        };
        const setByUser = (v) => {
            const wanted = Math.min(desc.max, Math.max(desc.min, v));
            if (wanted !== value) {
                gesture(() => core._vemra_set_value(desc.index, wanted));
            }
        };
        const stopRepeat = () => {
            clearTimeout(repeat);
            repeat = null;
        };
        // Acts at once, then again and again while held. A message stops the
        // repeats (abandon() clears the timer), as does the action's false.
        const holdRepeating = (action) => {
            const again = () => {
                if (action() && repeat !== null && !dialogOpen()) {
                    repeat = setTimeout(again, RepeatInterval);
                } else {
                    repeat = null;
                }
            };
            repeat = -1; // held, not yet waiting
            if (action() && repeat !== null && !dialogOpen()) {
                repeat = setTimeout(again, RepeatDelay);
            } else {
                repeat = null;
            }
        };
        const localX = (event) =>
            (event.clientX - element.getBoundingClientRect().left) / scale;

        element.addEventListener('pointerdown', (event) => {
            if (event.button !== 0 || drag || repeat) {
                return;
            }
            event.preventDefault();
            element.focus({preventScroll: true});
            element.setPointerCapture(event.pointerId);
            const x = localX(event);
            if (x < ArrowWidth) {
                holdRepeating(() => {
                    setByUser(value - desc.small);
                    return true;
                });
                leftArrow.classList.add('pressed');
                return;
            }
            if (x >= barWidth - ArrowWidth) {
                holdRepeating(() => {
                    setByUser(value + desc.small);
                    return true;
                });
                rightArrow.classList.add('pressed');
                return;
            }
            const left = ArrowWidth + thumbLeft(value);
            if (x >= left && x < left + thumbWidth) {
                drag = {pointer: event.pointerId, startX: x, startLeft: thumbLeft(value), value};
                thumb.classList.add('pressed');
                return;
            }
            // The trough pages towards the pointer until the thumb is under it.
            pointerX = x;
            const towards = x < left ? -1 : 1;
            holdRepeating(() => {
                const thumbAt = ArrowWidth + thumbLeft(value);
                const beyond = towards < 0 ? pointerX < thumbAt : pointerX >= thumbAt + thumbWidth;
                if (!beyond) {
                    return false;
                }
                setByUser(value + towards * desc.large);
                return true;
            });
        });
        element.addEventListener('pointermove', (event) => {
            if (drag && event.pointerId === drag.pointer) {
                const left = Math.min(groove - thumbWidth,
                                      Math.max(0, drag.startLeft + localX(event) - drag.startX));
                drag.value = groove === thumbWidth
                    ? desc.min
                    : desc.min + Math.round(left / (groove - thumbWidth) * range);
                moveThumb(drag.value);
            } else if (repeat !== null) {
                pointerX = localX(event);
            }
        });
        const release = (event, commit) => {
            stopRepeat();
            leftArrow.classList.remove('pressed');
            rightArrow.classList.remove('pressed');
            if (drag && (!event || event.pointerId === drag.pointer)) {
                const dropped = drag.value;
                drag = null;
                thumb.classList.remove('pressed');
                moveThumb(value);
                if (commit) {
                    setByUser(dropped); // one change, on release
                }
            }
        };
        element.addEventListener('pointerup', (event) => release(event, true));
        element.addEventListener('pointercancel', (event) => release(event, false));
        element.addEventListener('lostpointercapture', (event) => release(event, false));

        element.addEventListener('keydown', (event) => {
            const moves = {
                ArrowLeft: -desc.small, ArrowUp: -desc.small,
                ArrowRight: desc.small, ArrowDown: desc.small,
                PageUp: -desc.large, PageDown: desc.large,
            };
            if (event.altKey || event.ctrlKey || event.metaKey) {
                return;
            }
            if (event.key in moves) {
                setByUser(value + moves[event.key]);
            } else if (event.key === 'Home') {
                setByUser(desc.min);
            } else if (event.key === 'End') {
                setByUser(desc.max);
            } else {
                return;
            }
            event.preventDefault();
        });

        // One step a notch: a wheel's notch comes as one event; the small
        // deltas of a touchpad are added up to a notch's worth.
        let wheelSum = 0;
        element.addEventListener('wheel', (event) => {
            event.preventDefault();
            const delta = Math.abs(event.deltaY) >= Math.abs(event.deltaX) ? event.deltaY
                                                                            : event.deltaX;
            if (delta === 0) {
                return;
            }
            const notch = event.deltaMode === WheelEvent.DOM_DELTA_PIXEL ? 50 : 1;
            if (Math.abs(delta) >= notch) {
                wheelSum = 0;
            } else {
                wheelSum += delta;
                if (Math.abs(wheelSum) < 2 * notch) {
                    return;
                }
                wheelSum = 0;
            }
            setByUser(value + Math.sign(delta) * desc.small);
        }, {passive: false});

        // Scripts and assistive tools read a scroll bar's value.
        Object.defineProperty(element, 'value', {get: () => String(value)});

        const view = {
            element,
            show([visible, v]) {
                element.hidden = !visible;
                if (v !== value) {
                    value = v;
                    element.setAttribute('aria-valuenow', v);
                    if (!drag) {
                        moveThumb(v);
                    }
                }
                if (!visible) {
                    release(null, false);
                }
            },
            // A message interrupts the gesture: a held arrow stops repeating
            // and a dragged thumb goes back.
            abandon() {
                release(null, false);
            },
        };
        scrollBars.push(view);
        return view;
    }

    function buildWindow() {
        width = px(shape.width);
        height = px(shape.height);
        ui.win.style.width = `${width}px`;
        ui.win.style.height = `${height}px`;
        // On screen the window's background is the canvas's alone: painted
        // behind it as well, it gave the browser a window-sized layer to
        // rasterize for the first frame, where a plain page background costs
        // nothing. On paper the window paints it (style.css).
        ui.win.style.setProperty('--window-background', shape.background);
        ui.canvas.style.width = `${width}px`;
        ui.canvas.style.height = `${height}px`;
        const makers = {button: makeButton, text: makeTextBox, scrollbar: makeScrollBar,
                        frame: makeFrame};
        for (const desc of shape.widgets) {
            const view = makers[desc.kind](desc);
            view.desc = desc;
            view.element.id = desc.name;
            place(view.element, desc.rect);
            if (desc.label) {
                view.element.setAttribute('aria-label', desc.label);
            }
            if (desc.tooltip) {
                view.element.dataset.tooltip = desc.tooltip;
                view.element.setAttribute('aria-description', desc.tooltip);
            }
            views.push(view);
            byName.set(desc.name, view);
        }
        // Document order is the order in which Tab reaches the widgets.
        const ordered = shape.tabOrder.map((name) => byName.get(name));
        for (const view of views) {
            if (!ordered.includes(view)) {
                ordered.push(view);
            }
        }
        ui.win.append(...ordered.map((view) => view.element));
    }

    // ---- the language --------------------------------------------------------

    // The language the user chose in the menu, if any.
    function rememberedLanguage() {
        try {
            return localStorage.getItem(LanguageKey);
        } catch {
            return null; // storage blocked: the browser's languages decide
        }
    }

    // The language the user chose on the page before, else the one the
    // browser's preferred languages call for by the rule given.
    function chooseLanguage(chosen, rule) {
        if (Object.hasOwn(LanguageNames, chosen)) {
            return chosen;
        }
        return rule(navigator.languages || (navigator.language ? [navigator.language] : []));
    }

    // The desktop's rule for the preferred languages, in the core.
    const coreRule = (preferred) =>
        core.ccall('vemra_language_for', 'string', ['string'], [preferred.join('\n')]);

    // The same rule for the first frame, before the core is there to apply
    // it: Japanese for a Japanese first language or none, English otherwise.
    // The core confirms it once it has started.
    const startRule = (preferred) => {
        const first = (preferred[0] || '').toLowerCase().split(/[-_.@]/)[0];
        return ['', 'c', 'posix', 'ja'].includes(first) ? 'ja' : 'en';
    };

    // The page's own texts, in its language; the Japanese ones are those of
    // index.html.
    function showPageTexts() {
        document.documentElement.lang = language;
        document.title = t('調節力Vemra');
        document.querySelector('meta[name="description"]')
            .setAttribute('content', t('調節力Vemra: 眼の調節の計算尺'));
        $('manifest').setAttribute('href', language === 'ja' ? 'manifest.webmanifest'
                                                             : `manifest.${language}.webmanifest`);
        ui.win.setAttribute('aria-label', shape.caption);
        ui.drawn.setAttribute('aria-label', t('目盛り'));
        $('ended-text').textContent = t('調節力Vemraを終了しました。');
        ui.restart.textContent = t('もう一度始める');
        $('message-title').textContent = shape.caption;
        ui.menu.setAttribute('aria-label', t('表示言語'));
    }

    // The user switches to the other language: the window in use rewrites
    // its texts in the core and is shown anew; the choice is remembered.
    function switchLanguage(code) {
        if (!needCore()) {
            return;
        }
        try {
            localStorage.setItem(LanguageKey, code);
        } catch {
            // storage blocked: the choice holds for this page only
        }
        remembered = code;
        core.ccall('vemra_set_language', null, ['string'], [code]);
        useLanguage(code);
    }

    // Shows the window in use anew in the core's language, which is now code.
    function useLanguage(code) {
        language = code;
        hideTooltip();
        for (const bar of scrollBars) {
            bar.abandon();
        }
        const focused = document.activeElement ? document.activeElement.id : null;
        shape = readJson(core._vemra_describe());
        for (const view of views) {
            view.element.remove();
        }
        views.length = 0;
        byName.clear();
        scrollBars.length = 0;
        buildWindow();
        showPageTexts();
        refresh();
        const again = focused && byName.get(focused);
        (again ? again.element : byName.get(shape.tabOrder[0]).element)
            .focus({preventScroll: true});
    }

    // The window's menu, where a desktop window has its context menu: a
    // right click, a long press away from tooltips, or the menu key. It
    // offers the other language, named in that language.
    let focusBeforeMenu = null;

    function openMenu(x, y) {
        hideTooltip();
        const other = language === 'ja' ? 'en' : 'ja';
        ui.menuLanguage.textContent = LanguageNames[other];
        ui.menuLanguage.lang = other;
        ui.menuLanguage.dataset.language = other;
        ui.menu.hidden = false;
        const box = ui.menu.getBoundingClientRect();
        const viewWidth = document.documentElement.clientWidth;
        const viewHeight = document.documentElement.clientHeight;
        ui.menu.style.left = `${Math.max(0, Math.min(x, viewWidth - box.width))}px`;
        ui.menu.style.top = `${Math.max(0, Math.min(y, viewHeight - box.height))}px`;
        focusBeforeMenu = document.activeElement;
        ui.menuLanguage.focus({preventScroll: true});
    }

    function closeMenu(restoreFocus = true) {
        if (ui.menu.hidden) {
            return;
        }
        ui.menu.hidden = true;
        if (restoreFocus && focusBeforeMenu && document.contains(focusBeforeMenu)) {
            focusBeforeMenu.focus({preventScroll: true});
        }
        focusBeforeMenu = null;
    }

    ui.menuLanguage.addEventListener('click', () => {
        closeMenu(false);
        switchLanguage(ui.menuLanguage.dataset.language);
    });
    // Tab leaves the menu closed; Escape closes it wherever the focus is (below).
    ui.menu.addEventListener('keydown', (event) => {
        if (event.key === 'Tab') {
            event.preventDefault();
            closeMenu();
        }
    });
    ui.menu.addEventListener('contextmenu', (event) => event.preventDefault());
    document.addEventListener('pointerdown', (event) => {
        if (!ui.menu.contains(event.target)) {
            closeMenu(false);
        }
    }, true);
    window.addEventListener('blur', () => closeMenu(false));
    window.addEventListener('resize', () => closeMenu(false));

    // ---- the window on the page ------------------------------------------------

    // The window keeps its proportions and fills the viewport; the canvas has
    // as many pixels as the device shows, so that it stays crisp at any size.
    function fit() {
        // The layout viewport: pinch zoom on a touch screen magnifies the
        // fitted window rather than fitting it anew.
        const viewportWidth = document.documentElement.clientWidth;
        const viewportHeight = document.documentElement.clientHeight;
        const ratio = window.devicePixelRatio || 1;
        scale = Math.min(viewportWidth / width, viewportHeight / height);
        const snap = (v) => Math.round(v * ratio) / ratio;
        const left = snap((viewportWidth - width * scale) / 2);
        const top = snap((viewportHeight - height * scale) / 2);
        ui.win.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
        document.documentElement.style.setProperty('--scale', scale);
        if (!printing) {
            sizeCanvas(scale * ratio);
        }
    }

    function sizeCanvas(pixelsPerPixel) {
        const canvasWidth = Math.max(1, Math.round(width * pixelsPerPixel));
        const canvasHeight = Math.max(1, Math.round(height * pixelsPerPixel));
        if (!sized || ui.canvas.width !== canvasWidth || ui.canvas.height !== canvasHeight) {
            ui.canvas.width = canvasWidth;
            ui.canvas.height = canvasHeight;
            drawnScale = 0; // a canvas given a size is cleared
            sized = true;
            ascents.clear();
            draw();
        }
    }

    let watchedRatio = null;
    function watchPixelRatio() {
        // A change of zoom or of screen changes the device pixel ratio.
        watchedRatio?.removeEventListener('change', watchPixelRatio);
        watchedRatio = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
        watchedRatio.addEventListener('change', watchPixelRatio);
        fit();
    }

    // ---- message, print, end ------------------------------------------------------

    function dialogOpen() {
        return ui.dialog.open;
    }

    let focusBeforeMessage = null;

    function showMessage(text) {
        for (const bar of scrollBars) {
            bar.abandon();
        }
        hideTooltip();
        focusBeforeMessage = document.activeElement;
        ui.dialogText.textContent = text;
        ui.dialog.showModal();
        $('message-ok').focus();
    }

    ui.dialog.addEventListener('close', () => {
        if (focusBeforeMessage && document.contains(focusBeforeMessage)) {
            focusBeforeMessage.focus({preventScroll: true});
        }
        focusBeforeMessage = null;
    });

    // The browser's print: one landscape page with the window alone, scaled
    // to fit and centred (style.css).
    function printWindow() {
        setTimeout(printFinely, 0);
    }

    // The canvas is drawn finer for paper before the browser is asked to
    // print. Once printing has begun it is too late: a canvas given a new
    // size then (or drawn for the first time) comes out on paper about 1.5 %
    // smaller than its box, out of line with the widgets above it.
    let printBegan = false;
    function printFinely() {
        leaveScreen();
        sizeCanvas(PrintPixelRatio);
        printBegan = false;
        window.print();
        if (!printBegan) {
            afterPrint(); // nothing was printed, or the browser does not say
        }
    }

    // Printing that the browser began of itself (its menu, or a tool's
    // print to PDF): the canvas goes on paper as the screen shows it.
    function beforePrint() {
        printBegan = true;
        leaveScreen();
    }

    function leaveScreen() {
        if (printing) {
            return;
        }
        printing = true;
        hideTooltip();
        closeMenu(false);
    }

    function afterPrint() {
        if (!printing) {
            return;
        }
        printing = false;
        fit();
    }

    window.addEventListener('beforeprint', beforePrint);
    window.addEventListener('afterprint', afterPrint);
    matchMedia('print').addEventListener('change', (event) => {
        if (event.matches) {
            beforePrint();
        } else {
            afterPrint();
        }
    });

    // A page cannot close its tab: the session ends in the page, and a
    // button starts a new one.
    function endSession() {
        ended = true;
        for (const bar of scrollBars) {
            bar.abandon();
        }
        hideTooltip();
        ui.stage.hidden = true;
        ui.ended.hidden = false;
        ui.restart.focus();
    }

    function startSession() {
        core._vemra_start();
        ended = false;
        refresh();
        ui.ended.hidden = true;
        ui.stage.hidden = false;
        byName.get(shape.tabOrder[0]).element.focus({preventScroll: true});
    }

    ui.restart.addEventListener('click', startSession);

    // ---- tooltips ---------------------------------------------------------------

    let tipTimer = null;
    let tipKey = null;     // what the pointer rests on
    let tipShown = false;

    // The tooltip at a pointer: a windowed widget's own, or that of the drawn
    // element under it, as the core finds it.
    function tipAt(event) {
        if (!ui.win.contains(event.target)) {
            return null;
        }
        const widget = event.target.closest('[data-tooltip]');
        if (widget) {
            return {key: widget.id, text: widget.dataset.tooltip};
        }
        if (event.target !== ui.canvas) {
            return null;
        }
        const box = ui.canvas.getBoundingClientRect();
        const x = (event.clientX - box.left) / scale * TwipsPerPixel;
        const y = (event.clientY - box.top) / scale * TwipsPerPixel;
        const found = readJson(needCore()._vemra_tooltip_at(x, y));
        return found ? {key: found[0], text: found[1]} : null;
    }

    function showTooltip(tip, clientX, clientY) {
        ui.tooltip.textContent = tip.text;
        ui.tooltip.hidden = false;
        const box = ui.tooltip.getBoundingClientRect();
        const viewWidth = document.documentElement.clientWidth;
        const viewHeight = document.documentElement.clientHeight;
        let x = clientX + 2;
        let y = clientY + 20;
        if (x + box.width > viewWidth) {
            x = Math.max(0, viewWidth - box.width);
        }
        if (y + box.height > viewHeight) {
            y = Math.max(0, clientY - box.height - 4);
        }
        ui.tooltip.style.left = `${x}px`;
        ui.tooltip.style.top = `${y}px`;
        tipShown = true;
    }

    function hideTooltip() {
        clearTimeout(tipTimer);
        tipTimer = null;
        ui.tooltip.hidden = true;
        tipShown = false;
    }

    ui.win.addEventListener('pointermove', (event) => {
        if (event.pointerType !== 'mouse' || !answering || dialogOpen()) {
            return;
        }
        const tip = tipAt(event);
        const key = tip ? tip.key : null;
        if (key === tipKey) {
            return;
        }
        hideTooltip();
        tipKey = key;
        if (tip) {
            tipTimer = setTimeout(() => showTooltip(tip, event.clientX, event.clientY),
                                  TooltipDelay);
        }
    });
    ui.win.addEventListener('pointerleave', () => {
        tipKey = null;
        hideTooltip();
    });

    // A long press shows the tooltip on touch screens; the press then
    // does not count as a click.
    let press = null;
    let swallowClick = false;
    ui.win.addEventListener('pointerdown', (event) => {
        hideTooltip();
        swallowClick = false; // a long press that brought no click leaves none to swallow
        if (event.pointerType === 'mouse' || !answering) {
            return;
        }
        const tip = tipAt(event);
        if (!tip) {
            return;
        }
        press = {
            id: event.pointerId,
            x: event.clientX,
            y: event.clientY,
            timer: setTimeout(() => {
                showTooltip(tip, press.x, press.y);
                swallowClick = true;
            }, LongPress),
        };
    }, true);
    ui.win.addEventListener('pointermove', (event) => {
        if (press && event.pointerId === press.id &&
            Math.hypot(event.clientX - press.x, event.clientY - press.y) > LongPressSlop) {
            clearTimeout(press.timer);
            press = null;
        }
    }, true);
    const endPress = (event) => {
        if (press && event.pointerId === press.id) {
            clearTimeout(press.timer);
            press = null;
            if (tipShown) {
                tipTimer = setTimeout(hideTooltip, 1500);
            }
        }
    };
    ui.win.addEventListener('pointerup', endPress, true);
    ui.win.addEventListener('pointercancel', endPress, true);
    ui.win.addEventListener('click', (event) => {
        if (swallowClick) {
            swallowClick = false;
            event.stopPropagation();
            event.preventDefault();
        }
    }, true);
    ui.win.addEventListener('contextmenu', (event) => {
        event.preventDefault();
        if (!answering || ended || dialogOpen() || press || tipShown) {
            return; // a long press on a tooltip's element shows the tooltip alone
        }
        let x = event.clientX;
        let y = event.clientY;
        if (x === 0 && y === 0 && document.activeElement && ui.win.contains(document.activeElement)) {
            // From the keyboard: at the focused widget.
            const box = document.activeElement.getBoundingClientRect();
            x = box.left + box.width / 2;
            y = box.bottom;
        }
        openMenu(x, y);
    });
    document.addEventListener('keydown', (event) => {
        // The browser's print shortcut prints as PRINT does, the canvas
        // drawn finer first.
        if ((event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey &&
            event.key.toLowerCase() === 'p' && !ended) {
            event.preventDefault();
            printFinely();
            return;
        }
        if (event.key === 'Escape') {
            hideTooltip();
            // The menu, wherever the focus is: it may have lost the focus
            // without closing (a print preview hides it, and the browser then
            // drops the focus).
            closeMenu();
        }
    });

    // ---- start ---------------------------------------------------------------

    // Shows a frame of the core's (widget states, scene, readable texts).
    function show(frame) {
        frame.w.forEach((state, i) => views[i].show(state));
        primitives = frame.s;
        draw();
        readable = frame.r;
        if (answering) {
            showReadable(readable);
        }
    }

    // The core's bytes, from the base64 in vemra.js.
    function coreBytes() {
        if (Uint8Array.fromBase64) {
            return Uint8Array.fromBase64(window.vemraCore);
        }
        const text = atob(window.vemraCore);
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; i++) {
            bytes[i] = text.charCodeAt(i);
        }
        return bytes;
    }

    // The core, started now if it is not running yet. It starts of itself
    // once the first frame is on the screen (startCoreSoon), or earlier, at
    // once, when a gesture, a tooltip or the menu needs it: compiled,
    // instantiated and started within the call (its functions compiled as
    // they are first called), some 15 ms. Null while vemra.js is still on
    // its way.
    let coreStarting = false;
    function needCore() {
        if (!core && answering && !coreStarting) {
            coreStarting = true;
            const bytes = coreBytes();
            const instance = {
                instantiateWasm(imports, receive) {
                    let module;
                    try {
                        module = new WebAssembly.Module(bytes);
                    } catch (error) {
                        if (!(error instanceof RangeError)) {
                            throw error;
                        }
                        // A browser that refuses to compile on its main
                        // thread compiles asynchronously, and the core
                        // starts when that is done.
                        WebAssembly.instantiate(bytes, imports)
                            .then((result) => receive(result.instance, result.module));
                        return {};
                    }
                    // Instantiated within the call: the glue takes what
                    // this returns for the core's exports (emscripten 3.1.69;
                    // 3.1.6 ignores it).
                    const created = new WebAssembly.Instance(module, imports);
                    receive(created, module);
                    return created.exports;
                },
                onRuntimeInitialized() {
                    coreStarted(instance);
                },
            };
            createVemra(instance);
        }
        return core;
    }

    function coreStarted(instance) {
        core = instance;
        window.vemraCore = null; // its bytes are no longer needed
        const wanted = chooseLanguage(remembered, coreRule);
        core.ccall('vemra_set_language', null, ['string'], [wanted]);
        core._vemra_start();
        if (wanted !== language) {
            useLanguage(wanted);
        } else {
            if (language !== 'ja') {
                showPageTexts(); // index.html's own texts are the Japanese ones
            }
            // The same frame as the window shows, index.html's being the
            // core's own; the core keeps its scene for finding tooltips.
            refresh();
        }
        ui.win.dataset.core = 'started';
        performance.mark('vemra-core');
        if ('serviceWorker' in navigator && location.protocol !== 'file:') {
            navigator.serviceWorker.register('sw.js').catch(() => undefined);
        }
    }

    // The core starts once the browser has shown the first frame (its first
    // contentful paint), so that its start takes nothing from that frame: on
    // two cores it would otherwise hold up the frame's raster and display.
    // At the latest it starts after CoreStartLatest ms: a page opened in a
    // background tab paints nothing.
    function startCoreSoon() {
        const start = () => {
            clearTimeout(latest);
            observer?.disconnect();
            setTimeout(needCore);
        };
        const latest = setTimeout(start, CoreStartLatest);
        let observer = null;
        if (window.PerformanceObserver?.supportedEntryTypes?.includes('paint')) {
            observer = new PerformanceObserver((entries) => {
                if (entries.getEntriesByName('first-contentful-paint').length) {
                    start();
                }
            });
            observer.observe({type: 'paint', buffered: true});
        }
    }

    // vemra.js has run: the page answers from now on, before its load event,
    // so that whoever acts once the page has loaded finds it working; a
    // gesture before the core's own start starts it at once.
    function coreArrived() {
        answering = true;
        showReadable(readable);
        ui.win.removeAttribute('aria-busy');
        ui.win.dataset.ready = 'true';
        performance.mark('vemra-ready');
        startCoreSoon();
    }

    // The window opens as the core describes it at build time (index.html
    // holds it for each language), so that the first frame needs no core;
    // the core starts in the very same state. The steps of the start are
    // marked for bench/web_bench.py: vemra-script, vemra-built, vemra-drawn,
    // vemra-first-frame, vemra-ready once vemra.js has run, and vemra-core
    // once the core has started.
    function main() {
        performance.mark('vemra-script');
        remembered = rememberedLanguage();
        language = chooseLanguage(remembered, startRule);
        const opening = JSON.parse($(`start-${language}`).textContent);
        shape = opening.shape;
        document.documentElement.lang = language;
        buildWindow();
        show(opening.frame); // the canvas is drawn once it has its size, in fit()
        performance.mark('vemra-built');
        watchPixelRatio();
        window.addEventListener('resize', fit);
        byName.get(shape.tabOrder[0]).element.focus({preventScroll: true});
        performance.mark('vemra-drawn');
        // The first frame is out once the frame after the drawing has had its
        // style, layout and paint: the first task after that animation frame.
        requestAnimationFrame(() => setTimeout(() => performance.mark('vemra-first-frame')));
        // The core follows in vemra.js, requested once the page has been
        // parsed, which comes after the window has been drawn (mostly after
        // its first frame, too), so that the request takes nothing from that
        // frame. A script inserted before the load event holds that event
        // until it has run.
        const script = document.createElement('script');
        script.src = 'vemra.js';
        script.async = false;
        script.addEventListener('load', coreArrived);
        if (document.readyState === 'loading') {
            document.addEventListener('DOMContentLoaded', () => document.body.append(script));
        } else {
            document.body.append(script);
        }
    }

    main();
})();
