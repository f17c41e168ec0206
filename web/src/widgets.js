// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The windowed widgets as HTML elements over the canvas, each with the id of
// its widget: push buttons, single-line text boxes, the age table's frame
// and the scroll bars, in the order Tab reaches them.

import {cssFont, fontPixels, toPixels} from './look.js';
import {makeScrollBar} from './scrollbar.js';

// Places an element on a box in twips, as window pixels.
export function place(element, look, {left, top, width, height}) {
    const px = (twips) => `${toPixels(look, twips)}px`;
    element.style.left = px(left);
    element.style.top = px(top);
    element.style.width = px(width);
    element.style.height = px(height);
}

const fontOf = (look, font) => cssFont(look, font, fontPixels(look, font.points));

function makeButton(desc, env) {
    const element = document.createElement('button');
    element.type = 'button';
    element.className = 'button';
    if (desc.face) {
        // Exactly the face colour, as on the desktop, so that it matches the
        // bars and legends drawn in the same colour.
        element.classList.add('coloured');
        element.style.background = desc.face;
    }
    element.style.font = fontOf(env.look, desc.font);
    element.addEventListener('click', () => env.gesture(() => env.click(desc.index)));
    return {
        element,
        show({visible, value: caption}) {
            element.hidden = !visible;
            if (element.textContent !== caption) {
                element.textContent = caption;
            }
        },
    };
}

// A single-line edit field. The program writes the readouts into it; the
// user may type, and nothing reads what is typed. Its description is the
// readout as spoken, with its unit and side; a change is not announced from
// here but in the one announcement of the gesture.
function makeTextBox(desc, env) {
    const element = document.createElement('div');
    element.className = 'textbox';
    element.setAttribute('role', 'textbox');
    try {
        element.contentEditable = 'plaintext-only';
    } catch {
        element.contentEditable = 'true'; // browsers without plain-text editing
    }
    element.spellcheck = false;
    element.tabIndex = desc.tabStop ? 0 : -1;
    element.style.background = desc.back;
    element.style.color = desc.fore;
    element.style.font = fontOf(env.look, desc.font);
    element.style.lineHeight = `${toPixels(env.look, desc.box.height) - 4}px`;
    element.addEventListener('beforeinput', (event) => {
        if (event.inputType === 'insertParagraph' || event.inputType === 'insertLineBreak') {
            event.preventDefault();
        }
    });
    element.addEventListener('input', () => {
        const text = element.textContent;
        env.gesture(() => {
            env.type(desc.index, text);
            return false; // nothing shown changes
        });
    });
    // Scripts and assistive tools read a text box's value.
    Object.defineProperty(element, 'value', {get: () => element.textContent});
    return {
        element,
        show({visible, value: text, spoken}) {
            element.hidden = !visible;
            if (element.textContent !== text) {
                element.textContent = text;
                element.scrollLeft = 0; // a long readout shows its leading digits
            }
            if (spoken) {
                if (element.getAttribute('aria-description') !== spoken) {
                    element.setAttribute('aria-description', spoken);
                }
            } else if (spoken !== undefined) {
                element.removeAttribute('aria-description');
            }
        },
    };
}

// The age table: a captioned group frame with its labels.
function makeFrame(desc, env) {
    const {look} = env;
    const element = document.createElement('div');
    element.className = 'frame';
    element.setAttribute('role', 'group');
    element.style.background = desc.back;
    element.style.font = fontOf(look, desc.font);
    const caption = document.createElement('div');
    caption.className = 'frame-caption';
    caption.id = `${desc.name}-caption`;
    caption.textContent = desc.caption;
    caption.style.background = desc.back;
    element.setAttribute('aria-labelledby', caption.id);
    const outline = document.createElement('div');
    outline.className = 'frame-outline';
    element.append(outline, caption);
    for (const item of desc.labels) {
        if (item.kind !== 'text') {
            continue;
        }
        const label = document.createElement('div');
        label.className = 'frame-label';
        place(label, look, item);
        label.textContent = item.text;
        label.style.textAlign = item.align;
        label.style.color = item.colour;
        label.style.font = fontOf(look, item.font);
        element.append(label);
    }
    return {
        element,
        show({visible}) {
            element.hidden = !visible;
        },
    };
}

// Every windowed widget of a decoded shape, as views {element, desc,
// show(state)}, in the core's order; the scroll bars' views also abandon()
// a gesture in progress. env: look, scale(), gesture(run), click(index),
// setValue(index, value), type(index, text), dialogOpen().
export function buildWidgets(shape, env) {
    const makers = {
        button: makeButton,
        text: makeTextBox,
        frame: makeFrame,
        scrollbar: (desc) => makeScrollBar(desc, toPixels(env.look, desc.box.width), env),
    };
    return shape.widgets.map((desc) => {
        const view = makers[desc.kind](desc, env);
        view.desc = desc;
        view.element.id = desc.name;
        place(view.element, env.look, desc.box);
        if (desc.label) {
            view.element.setAttribute('aria-label', desc.label);
        }
        if (desc.tooltip) {
            view.element.dataset.tooltip = desc.tooltip;
            view.element.setAttribute('aria-description', desc.tooltip);
        }
        return view;
    });
}

// The views in the order Tab reaches them: the shape's tab order, then the
// rest in the core's order.
export function inTabOrder(views, tabOrder) {
    const byName = new Map(views.map((view) => [view.desc.name, view]));
    const ordered = tabOrder.map((name) => byName.get(name)).filter(Boolean);
    return [...ordered, ...views.filter((view) => !ordered.includes(view))];
}
