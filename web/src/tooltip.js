// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tooltips: shown when the mouse rests on a widget or a drawn element that
// has one, and on touch screens by a long press, which then does not count
// as a click; a long press's tooltip stays, to be read at leisure, until the
// next touch anywhere. A long press elsewhere on the window opens its menu
// (menu.js).

const TooltipDelay = 700; // ms a pointer rests before a tooltip shows
const LongPress = 500;    // ms a touch is held to show a tooltip
const LongPressSlop = 10; // px a held touch may wander

// Where a tooltip box goes for a pointer at (x, y): below and right of it,
// kept inside the viewport, above the pointer where there is no room below.
export function tooltipPosition(x, y, box, view) {
    let left = x + 2;
    let top = y + 20;
    if (left + box.width > view.width) {
        left = Math.max(0, view.width - box.width);
    }
    if (top + box.height > view.height) {
        top = Math.max(0, y - box.height - 4);
    }
    return {left, top};
}

// env: win (the window element), others (further elements whose controls
// have tooltips: the control panel), canvas, element (the tooltip's), scale(),
// drawnTipAt(x, y) (the drawn element's tooltip at a point in twips, or null
// while the core cannot say), answering() (the page answers gestures),
// dialogOpen() (the message box is open), twipsPerPixel().
export function createTooltips(env) {
    const {win, canvas, element} = env;
    const roots = [win, ...(env.others || [])];
    let timer = null;
    let key = null; // what the pointer rests on
    let shown = false;
    let press = null;
    let swallowClick = false;

    // The tooltip at a pointer: a windowed widget's own, or that of the
    // drawn element under it.
    function tipAt(event) {
        if (!roots.some((root) => root.contains(event.target))) {
            return null;
        }
        const widget = event.target.closest('[data-tooltip]');
        if (widget) {
            return {key: widget.id, text: widget.dataset.tooltip};
        }
        if (event.target !== canvas) {
            return null;
        }
        const box = canvas.getBoundingClientRect();
        const x = (event.clientX - box.left) / env.scale() * env.twipsPerPixel();
        const y = (event.clientY - box.top) / env.scale() * env.twipsPerPixel();
        const found = env.drawnTipAt(x, y);
        return found ? {key: found.widget, text: found.tooltip} : null;
    }

    function show(tip, clientX, clientY) {
        element.textContent = tip.text;
        element.hidden = false;
        const view = {width: document.documentElement.clientWidth,
                      height: document.documentElement.clientHeight};
        const {left, top} = tooltipPosition(clientX, clientY, element.getBoundingClientRect(),
                                            view);
        element.style.left = `${left}px`;
        element.style.top = `${top}px`;
        shown = true;
    }

    function hide() {
        clearTimeout(timer);
        timer = null;
        element.hidden = true;
        shown = false;
    }

    const onRoots = (type, listener, capture = false) => {
        for (const root of roots) {
            root.addEventListener(type, listener, capture);
        }
    };
    onRoots('pointermove', (event) => {
        if (event.pointerType !== 'mouse' || !env.answering() || env.dialogOpen()) {
            return;
        }
        const tip = tipAt(event);
        const now = tip ? tip.key : null;
        if (now === key) {
            return;
        }
        hide();
        key = now;
        if (tip) {
            timer = setTimeout(() => show(tip, event.clientX, event.clientY), TooltipDelay);
        }
    });
    document.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
            hide();
        }
    });
    // A finger lifted also leaves: its tooltip stays.
    onRoots('pointerleave', (event) => {
        key = null;
        if (event.pointerType === 'mouse') {
            hide();
        }
    });

    // The next touch anywhere, or a click, puts the tooltip away.
    document.addEventListener('pointerdown', hide, true);
    onRoots('pointerdown', (event) => {
        swallowClick = false; // a long press that brought no click leaves none to swallow
        if (event.pointerType === 'mouse' || !env.answering()) {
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
                show(tip, press.x, press.y);
                swallowClick = true;
            }, LongPress),
        };
    }, true);
    onRoots('pointermove', (event) => {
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
        }
    };
    onRoots('pointerup', endPress, true);
    onRoots('pointercancel', endPress, true);
    onRoots('click', (event) => {
        if (swallowClick) {
            swallowClick = false;
            event.stopPropagation();
            event.preventDefault();
        }
    }, true);

    return {
        hide,
        // A touch is held, or its tooltip shows: a long press then means
        // the tooltip, not the menu.
        busy: () => press !== null || shown,
    };
}
