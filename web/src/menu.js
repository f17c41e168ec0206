// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's menu, where a desktop window has its context menu: a right
// click, a long press on the drawn scale away from tooltips, the menu key or
// Shift+F10, and a small visible menu button beside the window. It offers the
// figure (copy, save as PNG or SVG), printing, a link to the case on screen,
// the other language (named in that language) and what this program is.

import {LanguageNames, otherLanguage} from './language.js';

// Where a menu box goes for a point: at it, kept inside the viewport.
export function menuPosition(x, y, box, view) {
    return {
        left: Math.max(0, Math.min(x, view.width - box.width)),
        top: Math.max(0, Math.min(y, view.height - box.height)),
    };
}

const LongPress = 500;    // ms a touch is held to open the menu, away from tooltips
const LongPressSlop = 10; // px a held touch may wander

// env: win, menu, button (the visible menu button), language (the language
// entry), items ([{element, run()}] for the other entries), canOpen(),
// opening() (runs as it opens), language() (the page's now),
// switchLanguage(code).
export function createMenu(env) {
    const {win, menu, button} = env;
    const item = env.languageItem;
    let focusBefore = null;
    const entries = () => [...menu.querySelectorAll('[role="menuitem"]')]
        .filter((entry) => !entry.hidden);

    function open(x, y) {
        const other = otherLanguage(env.language());
        item.textContent = LanguageNames[other];
        item.lang = other;
        item.dataset.language = other;
        menu.hidden = false;
        button.setAttribute('aria-expanded', 'true');
        const view = {width: document.documentElement.clientWidth,
                      height: document.documentElement.clientHeight};
        const {left, top} = menuPosition(x, y, menu.getBoundingClientRect(), view);
        menu.style.left = `${left}px`;
        menu.style.top = `${top}px`;
        focusBefore = document.activeElement;
        entries()[0].focus({preventScroll: true});
    }

    function close(restoreFocus = true) {
        if (menu.hidden) {
            return;
        }
        menu.hidden = true;
        button.setAttribute('aria-expanded', 'false');
        if (restoreFocus && focusBefore && document.contains(focusBefore)) {
            focusBefore.focus({preventScroll: true});
        }
        focusBefore = null;
    }

    // Opens it from the keyboard or the button: at the focused widget, or
    // under the button.
    function openAtFocus() {
        const at = document.activeElement && win.contains(document.activeElement)
            ? document.activeElement : button;
        const box = at.getBoundingClientRect();
        env.opening();
        open(box.left + (at === button ? 0 : box.width / 2), box.bottom);
    }

    item.addEventListener('click', () => {
        close(false);
        env.switchLanguage(item.dataset.language);
    });
    for (const {element, run} of env.items) {
        element.addEventListener('click', () => {
            close();
            run();
        });
    }
    menu.addEventListener('keydown', (event) => {
        const list = entries();
        const at = list.indexOf(document.activeElement);
        const to = {ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: list.length - 1}[event.key];
        if (to !== undefined) {
            event.preventDefault();
            list[(to + list.length) % list.length].focus({preventScroll: true});
        } else if (event.key === 'Tab') {
            // Tab leaves the menu closed.
            event.preventDefault();
            close();
        }
    });
    menu.addEventListener('contextmenu', (event) => event.preventDefault());
    document.addEventListener('pointerdown', (event) => {
        if (!menu.contains(event.target) && !button.contains(event.target)) {
            close(false);
        }
    }, true);
    window.addEventListener('blur', () => close(false));
    window.addEventListener('resize', () => close(false));
    // Escape closes it wherever the focus is: it may have lost the focus
    // without closing (a print preview hides it, and the browser then drops
    // the focus). The menu key and Shift+F10 open it, as on the desktop.
    document.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
            close();
        } else if ((event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) &&
                   menu.hidden) {
            event.preventDefault();
            if (env.canOpen()) {
                openAtFocus();
            }
        }
    });
    button.addEventListener('click', () => {
        if (!menu.hidden) {
            close();
        } else if (env.canOpen()) {
            openAtFocus();
        }
    });

    // The browser's own context menu event: a right click, and on most
    // browsers a long press or the menu key (handled above, so its event is
    // ignored here when it comes from the keyboard).
    let openedByPress = false;
    win.addEventListener('contextmenu', (event) => {
        event.preventDefault();
        if (openedByPress || !menu.hidden || !env.canOpen()) {
            return;
        }
        if (event.clientX === 0 && event.clientY === 0) {
            openAtFocus();
            return;
        }
        env.opening();
        open(event.clientX, event.clientY);
    });
    // A long press on a touch screen, away from anything with a tooltip:
    // some phone browsers never send a context menu event for it.
    let press = null;
    const endPress = () => {
        if (press) {
            clearTimeout(press.timer);
            press = null;
        }
    };
    win.addEventListener('pointerdown', (event) => {
        endPress();
        openedByPress = false;
        // Not on a control, where a held finger is a drag or a held arrow.
        if (event.pointerType === 'mouse' || event.target.closest('.scrollbar, .button, .textbox')) {
            return;
        }
        press = {id: event.pointerId, x: event.clientX, y: event.clientY};
        press.timer = setTimeout(() => {
            const {x, y} = press;
            press = null;
            if (menu.hidden && env.canOpen()) {
                openedByPress = true;
                env.opening();
                open(x, y);
            }
        }, LongPress);
    });
    win.addEventListener('pointermove', (event) => {
        if (press && event.pointerId === press.id &&
            Math.hypot(event.clientX - press.x, event.clientY - press.y) > LongPressSlop) {
            endPress();
        }
    });
    win.addEventListener('pointerup', endPress);
    win.addEventListener('pointercancel', endPress);

    return {open, close, isOpen: () => !menu.hidden};
}
