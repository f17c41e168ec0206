// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A horizontal scroll bar: the arrows move the value by the small change,
// the trough by the large change, a thumb drag gives one change when it is
// let go; arrow keys, PageUp/PageDown, Home and End, and the wheel (one step
// a notch) do the same while it has the focus.

export const ArrowWidth = 13;   // px, each arrow
export const ThumbMinimum = 27; // px, the shortest thumb
const RepeatDelay = 300;        // ms before a held arrow or trough repeats
const RepeatInterval = 50;      // ms between the repeats

// Where the thumb is for a value, and which value a thumb position stands
// for, on a bar barWidth pixels long with the range and large change given.
export function scrollGeometry({min, max, large}, barWidth) {
    const groove = barWidth - 2 * ArrowWidth;
    const range = max - min;
    const thumbWidth = Math.min(groove, Math.max(ThumbMinimum,
                                                 Math.round(groove * large / (range + large))));
    const travel = groove - thumbWidth;
    return {
        groove,
        thumbWidth,
        thumbLeft: (value) => (range === 0 ? 0 : Math.round((value - min) / range * travel)),
        // The value for a thumb moved to left (pixels into the groove).
        valueAt(left) {
            const within = Math.min(travel, Math.max(0, left));
            return travel === 0 ? min : min + Math.round(within / travel * range);
        },
    };
}

// The change a key makes to a value, or null for a key the bar leaves alone.
export function keyedValue(key, value, {min, max, small, large}) {
    const moves = {
        ArrowLeft: -small, ArrowUp: -small, ArrowRight: small, ArrowDown: small,
        PageUp: -large, PageDown: large,
    };
    if (key in moves) {
        return value + moves[key];
    }
    return key === 'Home' ? min : key === 'End' ? max : null;
}

// One step a notch: a wheel's notch comes as one event; the small deltas of
// a touchpad are added up to a notch's worth. Returns a function of a wheel
// event's (dominant) delta and delta mode, giving -1, 0 or 1 steps.
export function wheelSteps(pixelMode = 0) {
    let sum = 0;
    return (delta, deltaMode) => {
        if (delta === 0) {
            return 0;
        }
        const notch = deltaMode === pixelMode ? 50 : 1;
        if (Math.abs(delta) >= notch) {
            sum = 0;
        } else {
            sum += delta;
            if (Math.abs(sum) < 2 * notch) {
                return 0;
            }
            sum = 0;
        }
        return Math.sign(delta);
    };
}

// The scroll bar's element and view. desc is the decoded widget; env gives
// the window's scale on the page (scale()), runs a user's gesture
// (gesture(run)), sets the bar in the core (setValue(index, value)) and says
// whether the message box is open (dialogOpen()).
export function makeScrollBar(desc, barWidth, env) {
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

    const geometry = scrollGeometry(desc, barWidth);
    thumb.style.width = `${geometry.thumbWidth}px`;

    let value = null;
    let repeat = null;  // timer of a held arrow or trough
    let drag = null;    // {pointer, startX, startLeft, value} while the thumb is dragged
    let pointerX = 0;   // where a held trough press is, bar pixels

    const moveThumb = (v) => {
        thumb.style.transform = `translateX(${geometry.thumbLeft(v)}px)`;
    };
    // The user sets the bar to a value found from its value at the time the
    // gesture runs: gestures made before the core has started run later, in
    // order, each from where the one before left the bar.
    const setByUser = (valueFrom) => {
        env.gesture(() => {
            const wanted = Math.min(desc.max, Math.max(desc.min, valueFrom(value)));
            if (wanted !== value) {
                env.setValue(desc.index, wanted);
                return true;
            }
            return false;
        });
    };
    const stopRepeat = () => {
        clearTimeout(repeat);
        repeat = null;
    };
    // Acts at once, then again and again while held. A message stops the
    // repeats (abandon() clears the timer), as does the action's false.
    const holdRepeating = (action) => {
        const again = () => {
            if (action() && repeat !== null && !env.dialogOpen()) {
                repeat = setTimeout(again, RepeatInterval);
            } else {
                repeat = null;
            }
        };
        repeat = -1; // held, not yet waiting
        if (action() && repeat !== null && !env.dialogOpen()) {
            repeat = setTimeout(again, RepeatDelay);
        } else {
            repeat = null;
        }
    };
    // An arrow held: a small change at once, then repeated while held.
    const holdArrow = (sign) => holdRepeating(() => {
        setByUser((v) => v + sign * desc.small);
        return true;
    });
    const localX = (event) =>
        (event.clientX - element.getBoundingClientRect().left) / env.scale();

    element.addEventListener('pointerdown', (event) => {
        if (event.button !== 0 || drag || repeat) {
            return;
        }
        event.preventDefault();
        element.focus({preventScroll: true});
        element.setPointerCapture(event.pointerId);
        const x = localX(event);
        if (x < ArrowWidth || x >= barWidth - ArrowWidth) {
            const left = x < ArrowWidth;
            holdArrow(left ? -1 : 1);
            (left ? leftArrow : rightArrow).classList.add('pressed');
            return;
        }
        const thumbAt = ArrowWidth + geometry.thumbLeft(value);
        if (x >= thumbAt && x < thumbAt + geometry.thumbWidth) {
            drag = {pointer: event.pointerId, startX: x, startLeft: geometry.thumbLeft(value),
                    value};
            thumb.classList.add('pressed');
            return;
        }
        // The trough pages towards the pointer until the thumb is under it.
        pointerX = x;
        const towards = x < thumbAt ? -1 : 1;
        holdRepeating(() => {
            const at = ArrowWidth + geometry.thumbLeft(value);
            const beyond = towards < 0 ? pointerX < at : pointerX >= at + geometry.thumbWidth;
            if (!beyond) {
                return false;
            }
            setByUser((v) => v + towards * desc.large);
            return true;
        });
    });
    element.addEventListener('pointermove', (event) => {
        if (drag && event.pointerId === drag.pointer) {
            drag.value = geometry.valueAt(drag.startLeft + localX(event) - drag.startX);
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
                setByUser(() => dropped); // one change, on release
            }
        }
    };
    element.addEventListener('pointerup', (event) => release(event, true));
    element.addEventListener('pointercancel', (event) => release(event, false));
    element.addEventListener('lostpointercapture', (event) => release(event, false));

    element.addEventListener('keydown', (event) => {
        if (event.altKey || event.ctrlKey || event.metaKey) {
            return;
        }
        if (keyedValue(event.key, 0, desc) === null) {
            return;
        }
        setByUser((v) => keyedValue(event.key, v, desc));
        event.preventDefault();
    });

    const wheel = wheelSteps(WheelEvent.DOM_DELTA_PIXEL);
    element.addEventListener('wheel', (event) => {
        event.preventDefault();
        const delta = Math.abs(event.deltaY) >= Math.abs(event.deltaX) ? event.deltaY
                                                                        : event.deltaX;
        const steps = wheel(delta, event.deltaMode);
        if (steps !== 0) {
            setByUser((v) => v + steps * desc.small);
        }
    }, {passive: false});

    // Scripts and assistive tools read a scroll bar's value.
    Object.defineProperty(element, 'value', {get: () => String(value)});

    return {
        element,
        // The user's gestures on this bar from elsewhere (the control panel's
        // steppers and slider): an arrow held (sign -1 or 1) until let go, as
        // its own arrows; a value set, as a released thumb or a key.
        userHoldsArrow(sign) {
            if (!drag && repeat === null) {
                holdArrow(sign);
            }
        },
        userLetsGo: stopRepeat,
        userSets: setByUser,
        show({visible, value: v, spoken}) {
            element.hidden = !visible;
            if (v !== value) {
                value = v;
                element.setAttribute('aria-valuenow', v);
                if (!drag) {
                    moveThumb(v);
                }
            }
            // Screen readers say the dioptres with the distance and its side,
            // never the bare scroll units: as the value text, and as the
            // description for the tools that read no value text of a scroll
            // bar (Chromium's own tree leaves it out), before any tooltip.
            if (spoken && element.getAttribute('aria-valuetext') !== spoken) {
                element.setAttribute('aria-valuetext', spoken);
                const description = desc.tooltip ? `${spoken} ${desc.tooltip}` : spoken;
                element.setAttribute('aria-description', description);
            }
            if (!visible) {
                release(null, false);
            }
        },
        // A message interrupts the gesture: a held arrow stops repeating and
        // a dragged thumb goes back.
        abandon() {
            release(null, false);
        },
    };
}
