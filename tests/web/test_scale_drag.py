# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Dragging the ends of the bars and the target line on the drawn scale,
with a finger on phones and tablets and with the mouse: one change of the
handle's scroll bar per drag, the message for an impossible near point once,
and with a mouse at rest the window exactly as before."""

import pytest

from vemra_page import Page

# With the far point at +1.00 D (34) and the start-up amplitude of 3 D the
# naked eye's bar spans 6075..7875 twips at 5175..5565; the target at +2.50 D
# (40) stands at 6975.
BAR_MIDDLE = 5370
FAR_END = 6075
NEAR_END = 7875
TARGET = 6975
TWIPS_PER_DIOPTRE = 600

SCREENS = [(390, 844, 3), (844, 390, 1), (1024, 768, 1)]

COUNT_CHANGES = """
window.vemraSeen = {values: {}, said: []};
for (const name of ['HScroll1', 'HScroll2', 'HScroll3']) {
    window.vemraSeen.values[name] = [];
    new MutationObserver(() => window.vemraSeen.values[name].push(
        document.getElementById(name).getAttribute('aria-valuenow')))
        .observe(document.getElementById(name), {attributes: true,
                                                 attributeFilter: ['aria-valuenow']});
}
new MutationObserver(() => window.vemraSeen.said.push(
    document.getElementById('announce').textContent))
    .observe(document.getElementById('announce'),
             {childList: true, characterData: true, subtree: true});
"""


@pytest.fixture(params=SCREENS, ids=lambda s: f"{s[0]}x{s[1]}")
def touch_page(request, browser, server):
    width, height, ratio = request.param
    page = Page(browser, server.url)
    page.cdp("Emulation.setDeviceMetricsOverride",
             {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
    page.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    page.open(viewport=None)
    yield page
    page.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
    page.cdp("Emulation.clearDeviceMetricsOverride")


def set_up_case(page):
    """The far point and the target set as a user would, so that the bar
    and the line show; then every later change is counted."""
    page.set_scroll("HScroll1", 34)
    page.set_scroll("HScroll3", 40)
    page.js(COUNT_CHANGES)


def touch_drag(page, start, end, steps=6):
    (x0, y0), (x1, y1) = start, end
    page.cdp("Input.dispatchTouchEvent",
             {"type": "touchStart", "touchPoints": [{"x": x0, "y": y0}]})
    for i in range(1, steps + 1):
        point = {"x": x0 + (x1 - x0) * i / steps, "y": y0 + (y1 - y0) * i / steps}
        page.cdp("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [point]})
    page.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def seen(page):
    return page.js("return window.vemraSeen;")


def test_a_touch_drag_of_the_far_end_sets_the_far_point_two_dioptres_further(touch_page):
    page = touch_page
    set_up_case(page)
    before = page.js("return window.scrollX + ',' + window.scrollY;")
    touch_drag(page, page.window_point(FAR_END, BAR_MIDDLE),
               page.window_point(FAR_END + 2 * TWIPS_PER_DIOPTRE, BAR_MIDDLE))
    page.wait_for(lambda: page.value("HScroll1") == 42, message="the far point did not follow")
    page.wait_for(lambda: seen(page)["said"], message="nothing was announced")
    assert seen(page)["values"]["HScroll1"] == ["42"], "one change"
    assert len(seen(page)["said"]) == 1
    assert page.text("Text1") == "33.3333333333333"
    assert page.js("return window.scrollX + ',' + window.scrollY;") == before
    assert not page.dialog_open()


def test_the_target_line_dragged_by_a_finger_moves_the_target(touch_page):
    page = touch_page
    set_up_case(page)
    touch_drag(page, page.window_point(TARGET, 4300),
               page.window_point(TARGET - TWIPS_PER_DIOPTRE, 4300))
    page.wait_for(lambda: page.value("HScroll3") == 36, message="the target did not follow")
    assert seen(page)["values"]["HScroll3"] == ["36"]


def test_the_near_end_dragged_below_the_far_point_gives_the_message_once(touch_page):
    page = touch_page
    set_up_case(page)
    touch_drag(page, page.window_point(NEAR_END, BAR_MIDDLE),
               page.window_point(NEAR_END - 21 * 150, BAR_MIDDLE))
    page.wait_for(page.dialog_open, message="no message")
    assert "調節域がありません" in page.dialog_text()
    assert page.dialogs() == 1
    assert page.value("HScroll2") == 25


def test_a_touch_off_every_handle_changes_nothing(touch_page):
    page = touch_page
    set_up_case(page)
    # Left of the bar, beyond even a phone's zone (22 CSS px at 0.4: 825 twips).
    away = FAR_END - 1200
    touch_drag(page, page.window_point(away, BAR_MIDDLE),
               page.window_point(away + 1200, BAR_MIDDLE))
    page.js("return new Promise((done) => requestAnimationFrame(() => done()));")
    assert seen(page)["values"] == {"HScroll1": [], "HScroll2": [], "HScroll3": []}


def test_with_a_mouse_the_window_at_rest_is_as_before_and_a_handle_shows_on_hover(page):
    page.set_viewport(1280, 800)
    set_up_case(page)
    page.hover(2, 2)
    rest = page.screenshot()
    x, y = page.window_point(FAR_END, BAR_MIDDLE)
    page.hover(x, y)
    page.wait_for(lambda: page.js("return getComputedStyle("
                                  "document.getElementById('canvas')).cursor;") == "ew-resize",
                  message="no resize cursor over the far end")
    hovered = page.screenshot()
    changed = [(px, py) for py in range(rest.height) for px in range(0, rest.width, 2)
               if rest.pixel(px, py) != hovered.pixel(px, py)]
    assert changed, "the grip shows"
    ratio = rest.width / 1280
    assert all(abs(px / ratio - x) < 30 and abs(py / ratio - y) < 30 for px, py in changed), \
        "only around the handle"
    page.hover(2, 2)
    page.wait_for(lambda: page.js("return getComputedStyle("
                                  "document.getElementById('canvas')).cursor;") != "ew-resize")
    again = page.screenshot()
    assert all(again.pixel(px, py) == rest.pixel(px, py) for px, py in changed), \
        "away from the handle the window is as before"


def test_a_mouse_drag_is_one_change_on_release(page):
    page.set_viewport(1280, 800)
    set_up_case(page)
    x, y = page.window_point(TARGET, 4300)
    x2, _ = page.window_point(TARGET + TWIPS_PER_DIOPTRE, 4300)
    page.mouse("mouseMoved", x, y, button="none")
    page.mouse("mousePressed", x, y, buttons=1)
    page.mouse("mouseMoved", x2, y, buttons=1)
    assert page.value("HScroll3") == 40, "nothing changes before the release"
    page.mouse("mouseReleased", x2, y, buttons=0)
    page.wait_for(lambda: page.value("HScroll3") == 44)
    assert seen(page)["values"]["HScroll3"] == ["44"]
