// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's print: one landscape page with the window alone, scaled to
// fit and centred (style.css).
//
// The canvas is drawn finer for paper before the browser is asked to print.
// Once printing has begun it is too late: a canvas given a new size then (or
// drawn for the first time) comes out on paper about 1.5 % smaller than its
// box, out of line with the widgets above it.

const PrintPixelRatio = 3; // canvas pixels per CSS pixel while printing

// env: canPrint(), leaving() (the screen's tooltip and menu go),
// sizeCanvas(ratio), back() (the window is fitted to the screen again).
export function createPrinting(env) {
    let printing = false;
    let began = false;

    function leaveScreen() {
        if (printing) {
            return;
        }
        printing = true;
        env.leaving();
    }

    function afterPrint() {
        if (!printing) {
            return;
        }
        printing = false;
        env.back();
    }

    // Printing that the browser began of itself (its menu, or a tool's
    // print to PDF): the canvas goes on paper as the screen shows it.
    function beforePrint() {
        began = true;
        leaveScreen();
    }

    function printFinely() {
        leaveScreen();
        env.sizeCanvas(PrintPixelRatio);
        began = false;
        window.print();
        if (!began) {
            afterPrint(); // nothing was printed, or the browser does not say
        }
    }

    window.addEventListener('beforeprint', beforePrint);
    window.addEventListener('afterprint', afterPrint);
    // The browser's print shortcut prints as PRINT does, the canvas drawn
    // finer first.
    document.addEventListener('keydown', (event) => {
        if ((event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey &&
            event.key.toLowerCase() === 'p' && env.canPrint()) {
            event.preventDefault();
            printFinely();
        }
    });
    matchMedia('print').addEventListener('change', (event) => {
        if (event.matches) {
            beforePrint();
        } else {
            afterPrint();
        }
    });

    return {
        // As PRINT asks: once the gesture's handlers have returned.
        print: () => setTimeout(printFinely, 0),
        printing: () => printing,
    };
}
