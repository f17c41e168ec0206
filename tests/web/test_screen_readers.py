# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader gets from the page, read from Chromium's own
accessibility tree: scroll bars and readouts that say dioptres, centimetres
and the side of the eye, one announcement per gesture, and the notice of a
far point or amplitude stopped where the near point reaches +17.50 D."""

import pytest

from vemra_page import Page, start_browser, stop_browser

MINUS = "\u2212"

# Every live region a screen reader would follow while the window is in use.
LIVE_REGIONS = """
return [...document.querySelectorAll('[aria-live], [role=status], [role=alert], [role=log]')]
    .filter((e) => !e.closest('[hidden]')).map((e) => e.id);
"""

# Keeps every text the announcement region is given, in order.
RECORD_ANNOUNCEMENTS = """
window.vemraSaid = [];
new MutationObserver(() => window.vemraSaid.push(document.getElementById('announce').textContent))
    .observe(document.getElementById('announce'),
             {childList: true, characterData: true, subtree: true});
"""


def ax_node(page, name):
    """The accessibility node of the element with that id, as Chromium has it."""
    page.cdp("Accessibility.enable")
    found = page.cdp("Runtime.evaluate", {"expression": f"document.getElementById('{name}')"})
    nodes = page.cdp("Accessibility.getPartialAXTree",
                     {"objectId": found["result"]["objectId"], "fetchRelatives": False})["nodes"]
    return nodes[0]


def ax_value_text(node):
    """What a scroll bar's value is said as: its value text where the tree
    has one, else its description, which carries the same."""
    for prop in node.get("properties", []):
        if prop["name"] == "valuetext" and prop["value"]["value"]:
            return prop["value"]["value"]
    return ax_description(node)


def value_text(page, name):
    """A scroll bar's value text on the page, and in the accessibility tree."""
    attribute = page.element(name).get_attribute("aria-valuetext")
    assert ax_value_text(ax_node(page, name)) == attribute, name
    return attribute


def ax_description(node):
    return node.get("description", {}).get("value", "")


def said(page):
    return page.js("return window.vemraSaid;")


def wait_said(page, count):
    page.wait_for(lambda: len(said(page)) >= count, message=f"{count} announcements")
    return said(page)


def test_screen_readers_hear_values_with_their_side_once_a_gesture(page):
    page.js(RECORD_ANNOUNCEMENTS)
    page.set_scroll("HScroll1", 27)
    before = len(wait_said(page, 3))
    page.press("ArrowLeft")  # one gesture: far point to -1 D
    after = wait_said(page, before + 1)
    page.wait_for(lambda: len(said(page)) == before + 1)
    # One announcement for the gesture, naming what changed with its side.
    assert len(after) == before + 1
    assert after[-1].startswith(f"遠点：眼後 100 cm（{MINUS}1.00 D）。近点："), after[-1]
    assert page.js(LIVE_REGIONS) == ["announce"]

    assert ax_node(page, "HScroll1")["role"]["value"] == "scrollbar"
    assert value_text(page, "HScroll1") == f"{MINUS}1.00 D、眼後 100 cm"
    assert ax_description(ax_node(page, "Text1")) == f"眼後 100 cm（{MINUS}1.00 D）"
    assert value_text(page, "HScroll6") == "3.00 D"

    page.set_scroll("HScroll1", 38)
    assert value_text(page, "HScroll1") == "+2.00 D、眼前 50 cm"
    assert ax_description(ax_node(page, "Text1")) == "眼前 50 cm（+2.00 D）"
    assert ax_description(ax_node(page, "Text2")) == "眼前 20 cm（+5.00 D）"
    # The drawn texts are read where they stand, not announced one by one.
    assert page.js("return document.querySelectorAll('#drawn [aria-live]').length;") == 0


def test_amplitude_survives_a_far_point_pushed_past_the_end(page):
    page.set_scroll("HScroll1", 31)
    page.set_scroll("HScroll1", 30)
    page.key("HScroll6", "End")
    # The amplitude stops where the near point reaches +17.50 D, and says why.
    assert page.value("HScroll6") == 70
    assert page.shown("notice")
    assert "17.50 D" in page.text("notice-text")
    page.press("ArrowLeft")
    assert not page.shown("notice")
    assert page.text("Text3") == "17.25"

    page.key("HScroll1", "End")
    assert page.value("HScroll1") == 31  # +0.25 D is the last far point that fits
    assert page.value("HScroll6") == 69
    assert page.shown("notice")
    assert page.js("return document.activeElement.id;") == "HScroll1"  # not modal
    page.press("ArrowLeft")
    assert page.value("HScroll1") == 30
    assert page.value("HScroll6") == 69
    assert page.text("Text3") == "17.25"
    assert not page.shown("notice")

    # Stopped again, then closed by the user.
    page.press("End")
    assert page.shown("notice")
    page.click("notice-dismiss")
    assert not page.shown("notice")
    assert not page.dialog_open()


@pytest.fixture(scope="module")
def english_browser():
    driver = start_browser(languages="en-US,en")
    yield driver
    stop_browser(driver)


def test_english_values_and_announcement(english_browser, server):
    page = Page(english_browser, server.url).open()
    page.js(RECORD_ANNOUNCEMENTS)
    page.set_scroll("HScroll1", 26)
    assert value_text(page, "HScroll1") == f"{MINUS}1.00 D, 100 cm behind the eye"
    assert ax_description(ax_node(page, "Text1")) == f"100 cm behind the eye ({MINUS}1.00 D)"
    last = wait_said(page, 1)[-1]
    assert last.startswith(f"Far point: 100 cm behind the eye ({MINUS}1.00 D); Near point: "), last
