// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The control panel for fingers and small screens: for each scroll bar of
// the window a large slider with − and + steppers, and the window's buttons
// at a finger's size. They are no second set of controls: a stepper is one
// arrow click of the window's scroll bar, a slider let go is its thumb let
// go, a button is a click of the window's button, each through the same
// gesture queue and handlers; and every control shows what the window's
// model holds after each gesture, whoever made it.

// The scroll bars in the order a case is worked through, each with the
// readouts that belong to it, which the small window shows too small to
// read on a phone: drawn texts (lens powers, the addition) as drawn, and
// the accommodation needed (a text box) named by the drawn heading over it.
const Demand = 'Label10(1)';
export const PanelBars = [
    {name: 'HScroll1', readouts: []},
    {name: 'HScroll6', readouts: []},
    {name: 'HScroll2', readouts: []},
    {name: 'HScroll3', readouts: [{name: 'Text4', heading: Demand}]},
    {name: 'HScroll4', readouts: [{name: 'Label19'}, {name: 'Text9', heading: Demand}]},
    {name: 'HScroll5', readouts: [{name: 'Label20'}, {name: 'Label23'},
                                  {name: 'Text10', heading: Demand}]},
];
export const PanelButtons = ['Command2', 'Command3', 'CLEAR', 'Command1', 'EXIT'];

// The stepper's accessible name: the bar's, and the step it makes.
export const stepName = (label, sign) => `${label} ${sign === '-' ? '\u2212' : '+'}0.25 D`;

function element(tag, className, id) {
    const made = document.createElement(tag);
    made.className = className;
    if (id) {
        made.id = id;
    }
    return made;
}

// A scroll bar's group: name, value, slider and steppers, and its readouts.
function makeBarGroup(desc, readouts, env) {
    const id = `panel-${desc.name}`;
    const group = element('div', 'panel-bar', id);
    group.setAttribute('role', 'group');
    const head = element('div', 'panel-head');
    const name = element('span', 'panel-name', `${id}-name`);
    name.textContent = desc.label;
    group.setAttribute('aria-labelledby', name.id);
    const value = element('output', 'panel-value', `${id}-value`);
    head.append(name, value);

    const row = element('div', 'panel-row');
    const minus = element('button', 'panel-step', `${id}-minus`);
    const plus = element('button', 'panel-step', `${id}-plus`);
    minus.type = plus.type = 'button';
    minus.textContent = '\u2212';
    plus.textContent = '+';
    minus.setAttribute('aria-label', stepName(desc.label, '-'));
    plus.setAttribute('aria-label', stepName(desc.label, '+'));
    const slider = element('input', 'panel-slider', `${id}-slider`);
    slider.type = 'range';
    slider.min = desc.min;
    slider.max = desc.max;
    slider.step = desc.small;
    slider.setAttribute('aria-label', desc.label);
    value.htmlFor = slider.id;
    row.append(minus, slider, plus);

    const list = element('div', 'panel-readouts');
    const shownReadouts = readouts.map((readout) => {
        const line = element('div', 'panel-readout', `${id}-${readout.name}`);
        list.append(line);
        return {...readout, line};
    });
    group.append(head, row, list);

    let dragging = false; // the slider is held: the model's value waits for its release
    const bar = () => env.scrollBar(desc.name);
    // A stepper is the bar's arrow: a press steps at once and repeats while
    // held; a click from the keyboard (Enter, Space) is one step.
    for (const [stepper, sign] of [[minus, -1], [plus, 1]]) {
        stepper.addEventListener('pointerdown', (event) => {
            if (event.button === 0) {
                stepper.setPointerCapture(event.pointerId);
                bar().userHoldsArrow(sign);
            }
        });
        for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
            stepper.addEventListener(type, () => bar().userLetsGo());
        }
        stepper.addEventListener('click', (event) => {
            if (event.detail === 0) {
                bar().userSets((v) => v + sign * desc.small);
            }
        });
    }
    slider.addEventListener('input', () => {
        dragging = true;
    });
    slider.addEventListener('change', () => {
        dragging = false;
        const dropped = Number(slider.value);
        bar().userSets(() => dropped); // one change, on release
    });

    let modelValue = null;
    return {
        group,
        show(state, frame) {
            group.hidden = !state.visible;
            modelValue = state.value;
            if (!dragging && Number(slider.value) !== state.value) {
                slider.value = state.value;
            }
            if (value.textContent !== state.spoken) {
                value.textContent = state.spoken;
                slider.setAttribute('aria-valuetext', state.spoken);
            }
            for (const readout of shownReadouts) {
                const {text, visible} = readout.read(frame);
                readout.line.hidden = !visible || !text;
                if (readout.line.textContent !== text) {
                    readout.line.textContent = text;
                }
            }
            list.hidden = shownReadouts.every((readout) => readout.line.hidden);
        },
        abandon() {
            dragging = false;
            if (modelValue !== null) {
                slider.value = modelValue;
            }
        },
    };
}

// One of the window's buttons at a finger's size, with the window's caption.
function makeButton(desc, env) {
    const button = element('button', 'panel-button', `panel-${desc.name}`);
    button.type = 'button';
    if (desc.face) {
        button.style.background = desc.face;
    }
    if (desc.tooltip) {
        button.dataset.tooltip = desc.tooltip;
        button.setAttribute('aria-description', desc.tooltip);
    }
    button.addEventListener('click', () => env.click(desc.name));
    return {
        group: button,
        show(state) {
            button.hidden = !state.visible;
            if (button.textContent !== state.value) {
                button.textContent = state.value;
            }
        },
        abandon() {},
    };
}

const drawnText = (frame, name) => frame.readable.find((text) => text.widget === name);

// How a readout is read from a frame: a drawn text as shown, or a text
// box's spoken value after its heading ("必要調節力 1.75 D").
function readoutOf({name, heading}, positions) {
    const at = positions.get(name);
    if (at !== undefined) {
        return {name, read(frame) {
            const {spoken, visible} = frame.widgets[at];
            const title = drawnText(frame, heading)?.text.trim() ?? '';
            return {text: spoken ? `${title} ${spoken}` : '', visible};
        }};
    }
    return {name, read(frame) {
        const drawn = drawnText(frame, name);
        return drawn ? {text: drawn.text.trim(), visible: drawn.visible}
                     : {text: '', visible: false};
    }};
}

// env: bars, buttons (the panel's containers; the buttons go before
// buttonsEnd), scrollBar(name) (the window's
// scroll bar view, whose userSets(valueFrom) is its user's gesture),
// click(name) (a click of the window's button, as a gesture).
export function createPanel(env) {
    let parts = []; // [{group, show(state, frame), abandon(), at}]

    return {
        // The panel for a decoded shape, built anew (a new language).
        build(shape) {
            for (const part of parts) {
                part.group.remove();
            }
            const positions = new Map(shape.widgets.map((desc, i) => [desc.name, i]));
            parts = [];
            for (const {name, readouts} of PanelBars) {
                const at = positions.get(name);
                const part = makeBarGroup(shape.widgets[at],
                                          readouts.map((r) => readoutOf(r, positions)),
                                          env);
                env.bars.append(part.group);
                parts.push({...part, at});
            }
            for (const name of PanelButtons) {
                const at = positions.get(name);
                const part = makeButton(shape.widgets[at], env);
                env.buttons.insertBefore(part.group, env.buttonsEnd);
                parts.push({...part, at});
            }
        },
        // What a decoded frame shows.
        show(frame) {
            for (const part of parts) {
                part.show(frame.widgets[part.at], frame);
            }
        },
        // A message interrupts the gesture: a held slider goes back.
        abandon() {
            for (const part of parts) {
                part.abandon();
            }
        },
    };
}
