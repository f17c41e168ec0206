// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's menu, where a desktop window has its context menu: a right
// click, a long press away from tooltips, or the menu key. It offers the
// other language, named in that language.

import {LanguageNames, otherLanguage} from './language.js';

// Where a menu box goes for a point: at it, kept inside the viewport.
export function menuPosition(x, y, box, view) {
    return {
        left: Math.max(0, Math.min(x, view.width - box.width)),
        top: Math.max(0, Math.min(y, view.height - box.height)),
    };
}

// env: win, menu and item (elements), canOpen(), opening() (runs as it
// opens), language() (the page's now), switchLanguage(code).
export function createMenu(env) {
    const {win, menu, item} = env;
    let focusBefore = null;

    function open(x, y) {
        const other = otherLanguage(env.language());
        item.textContent = LanguageNames[other];
        item.lang = other;
        item.dataset.language = other;
        menu.hidden = false;
        const view = {width: document.documentElement.clientWidth,
                      height: document.documentElement.clientHeight};
        const {left, top} = menuPosition(x, y, menu.getBoundingClientRect(), view);
        menu.style.left = `${left}px`;
        menu.style.top = `${top}px`;
        focusBefore = document.activeElement;
        item.focus({preventScroll: true});
    }

    function close(restoreFocus = true) {
        if (menu.hidden) {
            return;
        }
        menu.hidden = true;
        if (restoreFocus && focusBefore && document.contains(focusBefore)) {
            focusBefore.focus({preventScroll: true});
        }
        focusBefore = null;
    }

    item.addEventListener('click', () => {
        close(false);
        env.switchLanguage(item.dataset.language);
    });
    // Tab leaves the menu closed; Escape closes it wherever the focus is.
    menu.addEventListener('keydown', (event) => {
        if (event.key === 'Tab') {
            event.preventDefault();
            close();
        }
    });
    menu.addEventListener('contextmenu', (event) => event.preventDefault());
    document.addEventListener('pointerdown', (event) => {
        if (!menu.contains(event.target)) {
            close(false);
        }
    }, true);
    window.addEventListener('blur', () => close(false));
    window.addEventListener('resize', () => close(false));
    // Escape closes it wherever the focus is: it may have lost the focus
    // without closing (a print preview hides it, and the browser then drops
    // the focus).
    document.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
            close();
        }
    });

    win.addEventListener('contextmenu', (event) => {
        event.preventDefault();
        if (!env.canOpen()) {
            return;
        }
        let x = event.clientX;
        let y = event.clientY;
        if (x === 0 && y === 0 && document.activeElement && win.contains(document.activeElement)) {
            // From the keyboard: at the focused widget.
            const box = document.activeElement.getBoundingClientRect();
            x = box.left + box.width / 2;
            y = box.bottom;
        }
        env.opening();
        open(x, y);
    });

    return {open, close};
}
