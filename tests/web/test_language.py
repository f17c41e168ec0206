# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's language: Japanese or English from the browser's preferred
languages, the switch in the window's menu and its memory, every text of the
page in the chosen language, and the English texts fitting their boxes."""

import contextlib
import re

import pytest

from vemra_page import REPO, Page, start_browser, stop_browser

JAPANESE = re.compile("[\u3000-\u30ff\u3400-\u9fff\uf900-\ufaff\uff00-\uffef]")

# Every text of the page where a user or an assistive tool meets it: the
# document's title and description, every element's text (hidden ones too:
# the message box, the exit notice) but the noscript notice and the menu's
# language names, the ARIA names and descriptions, the tooltips, and the
# texts drawn on the canvas.
PAGE_TEXTS = """
const texts = [['title', document.title],
               ['meta', document.querySelector('meta[name=description]').content]];
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (!node.parentElement.closest('noscript, #menu, script, style') && node.data.trim()) {
        texts.push([node.parentElement.id || node.parentElement.className, node.data]);
    }
}
for (const element of document.querySelectorAll('*')) {
    for (const name of ['aria-label', 'aria-description', 'data-tooltip', 'title']) {
        if (element.hasAttribute(name)) {
            texts.push([`${element.id}[${name}]`, element.getAttribute(name)]);
        }
    }
}
for (const drawn of document.getElementById('canvas').texts) {
    texts.push(['canvas', drawn.text]);
}
return texts;
"""

# Drawn elements with a tooltip of their own, as points of the window (twips).
DRAWN_TOOLTIPS = [(5250 + 232, 3525 + 150), (13125 + 615, 3450 + 690),
                  (3825 + 530, 3150 + 150)]


@pytest.fixture(scope="module")
def english_browser():
    driver = start_browser(languages="en-US,en")
    yield driver
    stop_browser(driver)


@pytest.fixture
def english(english_browser, server):
    return Page(english_browser, server.url).open()


def lang(page):
    return page.js("return document.documentElement.lang;")


def tooltip_at(page, x, y):
    page.hover(x - 3, y)
    page.hover(x, y)
    text = page.wait_for(lambda: page.js(
        "const t = document.getElementById('tooltip'); return t.hidden ? '' : t.textContent;"),
        timeout=3, message=f"no tooltip at {x}, {y}")
    page.hover(1, 1)
    return text


def test_english_page_has_no_japanese_text(english):
    page = english
    assert lang(page) == "en"
    assert page.js("return document.title;") == "Vemra Accommodation"
    japanese = [(where, text) for where, text in page.js(PAGE_TEXTS) if JAPANESE.search(text)]
    assert japanese == []
    # Tooltips of the drawn elements come from the core at the pointer.
    for where in DRAWN_TOOLTIPS:
        text = tooltip_at(page, *page.window_point(*where))
        assert not JAPANESE.search(text), text
    # The message box.
    page.key("HScroll2", "PageUp", "PageUp", "PageUp", "PageUp", "PageUp", "ArrowRight",
             "ArrowRight", "ArrowLeft", "ArrowLeft", "ArrowLeft")
    page.wait_for(page.dialog_open, message="no message box")
    assert not JAPANESE.search(page.dialog_text()), page.dialog_text()
    page.press("Enter")
    page.wait_for(lambda: not page.dialog_open())
    # With the spectacles on, their captions and readouts are English too.
    page.click("Command2")
    page.click("Command3")
    japanese = [(where, text) for where, text in page.js(PAGE_TEXTS) if JAPANESE.search(text)]
    assert japanese == []
    # The exit notice.
    page.click("EXIT")
    page.wait_for(lambda: page.shown("ended"))
    assert page.text("ended-text") == "Vemra Accommodation has ended."
    assert not JAPANESE.search(page.text("ended"))
    page.click("restart")
    assert page.shown("Vemra") and lang(page) == "en"
    assert page.element("HScroll1").get_attribute("aria-label") == "Far point"


@pytest.fixture(scope="module")
def browser_without_language():
    driver = start_browser(languages=None)
    yield driver
    stop_browser(driver)


def japanese_page_state(page):
    return page.js(
        "return {lang: document.documentElement.lang, title: document.title,"
        " manifest: document.getElementById('manifest').getAttribute('href'),"
        " texts: Array.from(document.querySelectorAll('#Vemra *, #ended, #message'))"
        "   .map((e) => [e.id, e.getAttribute('aria-label'), e.getAttribute('aria-description'),"
        "               e.dataset.tooltip, e.children.length ? null : e.textContent]),"
        " canvas: document.getElementById('canvas').texts};")


def index_html_texts():
    """The Japanese texts that index.html holds, before any script runs."""
    html = (REPO / "web" / "index.html").read_text(encoding="utf-8")
    return {
        "title": re.search(r"<title>(.*)</title>", html).group(1),
        "ended": re.search(r'<p id="ended-text">(.*)</p>', html).group(1),
        "restart": re.search(r'<button type="button" id="restart">(.*)</button>', html).group(1),
        "window": re.search(r'<main id="Vemra" aria-label="([^"]*)"', html).group(1),
        "scale": re.search(r'<div id="drawn" role="group" aria-label="([^"]*)"', html).group(1),
    }


def test_japanese_under_japanese_and_without_preference(page, browser_without_language, server):
    without = Page(browser_without_language, server.url).open()
    assert without.js("return navigator.languages.length;") == 0
    state = japanese_page_state(page)
    assert japanese_page_state(without) == state
    assert state["lang"] == "ja"
    assert state["manifest"] == "manifest.webmanifest"
    original = index_html_texts()
    assert page.js(
        "return {title: document.title,"
        " ended: document.getElementById('ended-text').textContent,"
        " restart: document.getElementById('restart').textContent,"
        " window: document.getElementById('Vemra').getAttribute('aria-label'),"
        " scale: document.getElementById('drawn').getAttribute('aria-label')};") == original
    assert original["title"] == "調節力Vemra"
    assert page.element("HScroll1").get_attribute("aria-label") == "遠点"
    assert page.text("Command2") == "\u3000遠用眼鏡\u3000かける"
    # The same pixels, whichever way Japanese was arrived at.
    assert without.screenshot()._rows == page.screenshot()._rows


def open_menu(page, x, y):
    page.mouse("mouseMoved", x, y, button="none")
    page.mouse("mousePressed", x, y, button="right", buttons=2)
    page.mouse("mouseReleased", x, y, button="right", buttons=0)
    page.wait_for(lambda: page.shown("menu-language"), message="no menu")
    return page.text("menu-language")


def test_switch_in_the_menu_is_remembered_and_beats_the_browser(page):
    try:
        page.set_scroll("HScroll1", 42)
        page.click("Command2")
        x, y = page.window_point(9075 - 600, 8700)  # bare background
        assert open_menu(page, x, y) == "English"
        assert page.focused() == "menu-copy"  # the menu's first entry
        # Not printed.
        page.cdp("Emulation.setEmulatedMedia", {"media": "print"})
        assert not page.shown("menu")
        page.cdp("Emulation.setEmulatedMedia", {"media": ""})
        # Escape closes it and changes nothing.
        page.press("Escape")
        assert not page.shown("menu") and lang(page) == "ja"

        open_menu(page, x, y)
        page.click("menu-language")
        assert not page.shown("menu")
        assert lang(page) == "en" and page.js("return document.title;") == "Vemra Accommodation"
        # The window in use is rewritten, its state kept.
        assert page.value("HScroll1") == 42
        assert page.text("Command2") == "Dist. specs: take off"
        assert page.element("HScroll4").get_attribute("aria-label") == "Distance spectacles"
        assert page.element("CLEAR").get_attribute("data-tooltip") == \
            page.element("CLEAR").get_attribute("aria-description")
        assert not [t for t in page.js(PAGE_TEXTS) if JAPANESE.search(t[1])]

        # Remembered over the browser's Japanese, across a reload.
        page.driver.refresh()
        page.wait_ready()
        assert lang(page) == "en" and page.text("Command2") == "Dist. specs: put on"
        assert open_menu(page, x, y) == "日本語"
        page.click("menu-language")
        assert lang(page) == "ja" and page.text("Command2") == "\u3000遠用眼鏡\u3000かける"
        page.driver.refresh()
        page.wait_ready()
        assert lang(page) == "ja"
        assert page.js("return localStorage.getItem('vemra-language');") == "ja"
    finally:
        page.js("localStorage.clear();")


def test_a_remembered_japanese_beats_an_english_browser(english):
    try:
        english.js("localStorage.setItem('vemra-language', 'ja');")
        english.driver.refresh()
        english.wait_ready()
        assert lang(english) == "ja"
        assert english.element("HScroll1").get_attribute("aria-label") == "遠点"
    finally:
        english.js("localStorage.clear();")


# Overflows of the HTML widgets and the drawn texts: every text's extent
# against its box, and the drawn texts against each other (window pixels).
OVERFLOWS = """
const faults = [];
const fits = (outer, inner) => inner <= outer + 1;
for (const element of document.querySelectorAll('.button, .textbox, .frame-label')) {
    if (element.closest('[hidden]')) continue;
    if (!fits(element.clientWidth, element.scrollWidth) ||
        !fits(element.clientHeight, element.scrollHeight)) {
        faults.push(['cut', element.id || element.textContent, element.textContent]);
    }
}
for (const caption of document.querySelectorAll('.frame-caption')) {
    const frame = caption.parentElement.getBoundingClientRect();
    if (caption.getBoundingClientRect().right > frame.right) {
        faults.push(['cut', caption.id, caption.textContent]);
    }
}
const context = document.createElement('canvas').getContext('2d');
const inks = [];
for (const drawn of document.getElementById('canvas').texts) {
    if (!drawn.text.trim()) continue;
    context.font = drawn.font;
    context.textAlign = {l: 'left', c: 'center', r: 'right'}[drawn.align];
    const m = context.measureText(drawn.text);
    const [left, top, width] = drawn.box;
    const x = drawn.align === 'c' ? left + width / 2 : drawn.align === 'r' ? left + width : left;
    // The advance against the box (an italic's slant may overhang it, as
    // it does on the desktop), the ink against the other texts.
    const start = drawn.align === 'c' ? x - m.width / 2 : drawn.align === 'r' ? x - m.width : x;
    const ink = [x - m.actualBoundingBoxLeft, x + m.actualBoundingBoxRight];
    const height = m.fontBoundingBoxAscent + m.fontBoundingBoxDescent;
    if (start < left - 1 || start + m.width > left + width + 1) {
        faults.push(['cut', drawn.text, `${m.width.toFixed(1)} px in ${width} px`]);
    }
    inks.push({text: drawn.text, left: ink[0], right: ink[1], top, bottom: top + height});
}
for (let i = 0; i < inks.length; i++) {
    for (let j = i + 1; j < inks.length; j++) {
        const a = inks[i], b = inks[j];
        if (a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 &&
            b.top < a.bottom - 1) {
            faults.push(['overlap', a.text, b.text]);
        }
    }
}
return faults;
"""


@contextlib.contextmanager
def english_page(server, scale_factor):
    """The page in a browser of its own whose user prefers British English,
    at a device pixel ratio."""
    driver = start_browser(scale_factor=scale_factor, languages="en-GB")
    try:
        page = Page(driver, server.url)
        page.set_viewport(971, 627, scale_factor)
        page.driver.get(page.url)
        page.wait_ready()
        yield page
    finally:
        stop_browser(driver)


@pytest.mark.parametrize("scale_factor", [1, 2])
def test_english_texts_fit(server, scale_factor):
    """Every fault of the English window is one the Japanese window has as
    well: a scale's numbers are the same in both and may reach past their
    narrow boxes, as they do in Japanese."""
    with english_page(server, scale_factor) as page:
        assert lang(page) == "en"
        assert page.js("return devicePixelRatio;") == scale_factor
        corner = page.window_point(9075 - 600, 8700)  # bare background
        # At the start, with the distance spectacles on, with both on.
        for clicks in [[], ["Command2"], ["Command3"]]:
            for name in clicks:
                page.click(name)
            english = page.js(OVERFLOWS)
            open_menu(page, *corner)
            page.click("menu-language")
            assert lang(page) == "ja"
            japanese = page.js(OVERFLOWS)
            open_menu(page, *corner)
            page.click("menu-language")
            assert lang(page) == "en"
            new = [fault for fault in english if fault not in japanese]
            assert new == [], (clicks, new)


@pytest.mark.parametrize("scale_factor", [1, 2])
def test_clear_button_and_amplitude_fit(server, scale_factor):
    """"Clear / New case" takes two lines at most, and the amplitude's
    "3.00" stays inside its box."""
    with english_page(server, scale_factor) as page:
        assert page.text("CLEAR") == "Clear / New case"
        assert page.js(
            "const range = document.createRange();"
            "range.selectNodeContents(document.getElementById('CLEAR'));"
            "return new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size;"
        ) <= 2
        page.key("HScroll6", "ArrowRight")
        page.key("HScroll6", "ArrowLeft")
        assert page.text("Text3") == "3.00"
        assert page.js(
            "const box = document.getElementById('Text3');"
            "return box.scrollWidth <= box.clientWidth;")
