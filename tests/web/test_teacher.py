# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a teacher does with the page: links that open a case, and the menu
(figure copied and saved, link copied, print, language, About)."""

import base64
import pathlib
import subprocess
import xml.etree.ElementTree as ElementTree

import png
import pytest
from vemra_page import Page

# `vemra --far 2 --amplitude 3 --target 2.5 --near-lens 3.5`: the myope's far
# point 50 cm in front, near point 20 cm, the target at 40 cm.
CASE = "far=2&amplitude=3&target=2.5&near-lens=3.5"
CASE_READOUTS = {"Text1": "50", "Text2": "20", "Text3": "3.00", "Text5": "40"}
CASE_BARS = {"HScroll1": 38, "HScroll6": 12, "HScroll2": 50, "HScroll3": 40, "HScroll5": 44}


def opened(browser, server, query, **kwargs):
    return Page(browser, f"{server.url}?{query}").open(**kwargs)


def readouts(page):
    return {name: page.text(name) for name in CASE_READOUTS}


def test_a_link_opens_the_case_as_the_command_line_does(browser, server):
    page = opened(browser, server, CASE)
    page.wait_for(lambda: page.shown("Text5"), message="the case was not applied")
    assert readouts(page) == CASE_READOUTS
    assert {name: page.value(name) for name in CASE_BARS} == CASE_BARS
    assert page.shown("Command3") and not page.shown("link-notice")
    assert page.dialogs() == 0


@pytest.mark.parametrize("query, named", [
    ("far=abc&target=2", "far=abc"),
    ("far=2.1", "far=2.1"),
    ("amplitude=3&near=5", "amplitude"),
    ("far=8&amplitude=17", "amplitude=17"),
])
def test_a_bad_link_opens_the_start_up_window_with_a_notice(browser, server, query, named):
    page = opened(browser, server, query)
    page.wait_for(lambda: page.shown("link-notice"), message="no notice")
    notice = page.text("link-notice-text")
    assert named in notice, notice
    assert page.text("Text1") == page.text("Text5") == "", "nothing of the case applied"
    page.element("link-notice-dismiss").click()
    assert not page.shown("link-notice")


def test_a_link_in_english_speaks_english_without_remembering_it(browser, server):
    page = opened(browser, server, "lang=en&far=abc")
    page.wait_for(lambda: page.shown("link-notice"))
    assert page.js("return document.documentElement.lang;") == "en"
    assert "The link's far=abc cannot be used" in page.text("link-notice-text")
    assert page.js("return localStorage.getItem('vemra-language');") is None


def open_menu(page):
    page.element("menu-button").click()
    page.wait_for(lambda: page.shown("menu"), message="the menu did not open")


def test_the_menu_opens_from_button_keys_and_long_press(page):
    open_menu(page)
    assert page.focused() == "menu-copy"
    page.press("ArrowDown")
    assert page.focused() == "menu-save-png"
    page.press("Escape")
    assert not page.shown("menu")
    page.js("document.getElementById('HScroll1').focus();")
    page.press("F10", modifiers=8)
    page.wait_for(lambda: page.shown("menu"), message="Shift+F10 opened no menu")
    page.press("Escape")
    assert page.focused() == "HScroll1"
    page.press("ContextMenu")
    page.wait_for(lambda: page.shown("menu"), message="the menu key opened no menu")
    page.press("Escape")

    # A long press on the drawn scale, by a finger, with no context menu event.
    page.js("document.getElementById('Vemra').addEventListener('contextmenu',"
            " (e) => e.stopImmediatePropagation(), true);")
    left, top = page.window_point(600, 8500)  # the background, with no tooltip
    page.cdp("Input.dispatchTouchEvent", {"type": "touchStart",
                                          "touchPoints": [{"x": left, "y": top}]})
    page.wait_for(lambda: page.shown("menu"), message="a long press opened no menu")
    page.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    entries = page.js("return [...document.querySelectorAll('#menu [role=menuitem]')]"
                      ".map((e) => e.textContent);")
    assert entries == ["図をコピー", "図を PNG で保存", "図を SVG で保存", "印刷",
                       "このケースへのリンクをコピー", "練習", "English", "Vemraについて"]


def test_the_menu_in_english(browser, server):
    page = opened(browser, server, "lang=en")
    open_menu(page)
    entries = page.js("return [...document.querySelectorAll('#menu [role=menuitem]')]"
                      ".map((e) => e.textContent);")
    assert entries == ["Copy the figure", "Save the figure as PNG", "Save the figure as SVG",
                       "Print", "Copy a link to this case", "Practice", "日本語", "About Vemra"]
    assert page.element("EXIT").get_attribute("data-tooltip") == "Ends this session in the page"
    page.element("menu-about").click()
    text = page.dialog_text()
    assert "GPL-3.0-or-later" in text and "vemra-source.tar.gz" in text
    assert page.js("return !!document.getElementById('app').dataset.version;")


def grant_clipboard(page):
    origin = page.js("return location.origin;")
    page.cdp("Browser.grantPermissions", {"origin": origin,
                                          "permissions": ["clipboardReadWrite",
                                                          "clipboardSanitizedWrite"]})


def test_copy_a_link_to_this_case_reopens_it(browser, server):
    page = opened(browser, server, CASE)
    page.wait_for(lambda: page.shown("Text5"))
    page.key("HScroll3", "ArrowRight")  # the target one step nearer: 2.75 D
    expected = readouts(page)
    grant_clipboard(page)
    open_menu(page)
    page.element("menu-link").click()
    page.wait_for(lambda: "コピーしました" in page.text("feedback"), message="not copied")
    link = page.js("return navigator.clipboard.readText();")
    assert link.startswith(server.url) and "target=2.75" in link and "lang=ja" in link
    again = Page(browser, link).open()
    again.wait_for(lambda: again.shown("Text5"))
    assert readouts(again) == expected


def test_figures_saved_from_the_menu_match_the_window(browser, server, tmp_path):
    page = opened(browser, server, CASE)
    page.wait_for(lambda: page.shown("Text5"))
    page.cdp("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(tmp_path)})
    for entry in ("menu-save-svg", "menu-save-png"):
        open_menu(page)
        page.element(entry).click()
    page.wait_for(lambda: (tmp_path / "vemra.svg").exists() and (tmp_path / "vemra.png").exists()
                  and not list(tmp_path.glob("*.crdownload")), timeout=10,
                  message="no figures downloaded")
    svg = (tmp_path / "vemra.svg").read_text(encoding="utf-8")
    root = ElementTree.fromstring(svg)
    ns = "{http://www.w3.org/2000/svg}"
    assert (root.get("width"), root.get("height")) == ("971", "627")
    texts = [t.text for t in root.iter(f"{ns}text")]
    assert "50" in texts and "3.00" in texts, "the readouts are in the figure, as texts"
    assert root.findall(f".//{ns}clipPath"), "hatches clipped by explicit clip paths"
    assert not root.findall(f".//{ns}image")

    figure = png.decode((tmp_path / "vemra.png").read_bytes())
    assert (figure.width, figure.height) == (1942, 1254)
    # The scene as the canvas draws it: compare the figure, halved, with the
    # canvas outside the widgets' boxes.
    canvas = png.decode(base64.b64decode(page.js(
        "return document.getElementById('canvas').toDataURL('image/png').split(',')[1];")))
    scale = canvas.width / 971
    boxes = page.js(
        "return [...document.querySelectorAll('#Vemra > :is(.button, .textbox, .scrollbar,"
        " .frame)')].filter((e) => !e.hidden).map((e) => [e.offsetLeft, e.offsetTop,"
        " e.offsetWidth, e.offsetHeight]);")
    differing = compared = 0
    for y in range(0, 627, 3):
        for x in range(0, 971, 3):
            if any(l - 2 <= x <= l + w + 2 and t - 2 <= y <= t + h + 2 for l, t, w, h in boxes):
                continue
            compared += 1
            a = figure.pixel(2 * x, 2 * y)
            b = canvas.pixel(int(x * scale), int(y * scale))
            differing += max(abs(p - q) for p, q in zip(a[:3], b[:3])) > 96
    assert differing <= 0.03 * compared, f"{differing} of {compared} pixels differ"
