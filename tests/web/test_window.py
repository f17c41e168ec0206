# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window in the page: its widgets as elements with their ids and ARIA
attributes, and the user's gestures on them running the core's handlers.
The arithmetic of the readouts is the core's and tested there; these tests
look at what the page shows and how it reacts."""

import time

import pytest

from vemra_page import WIDTH

GREEN = (0, 255, 0)
YELLOW = (255, 255, 0)
PINK = (255, 128, 255)
BACKGROUND = (128, 255, 255)
BLACK = (0, 0, 0)
IDEOGRAPHIC_SPACE = "\u3000"

SCROLL_BARS = [
    # name, accessible name, min, max, value at start, shown at start
    ("HScroll1", "遠点", 0, 78, 30, True),
    ("HScroll6", "調節力", 0, 100, 12, True),
    ("HScroll2", "近点", 0, 100, 50, True),
    ("HScroll3", "明視位置", 30, 78, 38, True),
    ("HScroll4", "遠用眼鏡", 0, 100, 30, False),
    ("HScroll5", "近用眼鏡", 0, 100, 34, False),
]

READOUTS = [
    # name, accessible name, shown at start
    ("Text1", "遠点（cm）", True),
    ("Text2", "近点（cm）", True),
    ("Text3", "調節力（D）", True),
    ("Text5", "明視位置（cm）", True),
    ("Text4", "必要調節力 裸眼（D）", False),
    ("Text9", "必要調節力 遠用眼鏡（D）", False),
    ("Text10", "必要調節力 近用眼鏡（D）", False),
]


def bar_pixels(page, left, top, width, height):
    """Colours at the middle of a drawn bar (twips) and just outside its right end."""
    shot = page.screenshot()
    ratio = page.js("return devicePixelRatio;")
    x, y = page.window_point(left + width / 2, top + height / 2)
    outside_x, _ = page.window_point(left + width + 15, top)
    return (shot.pixel(int(x * ratio), int(y * ratio)),
            shot.pixel(int(outside_x * ratio + ratio / 2), int(y * ratio)))


def test_start_state_ids_aria_and_focus(page):
    for name, label, lo, hi, value, shown in SCROLL_BARS:
        bar = page.element(name)
        assert bar.get_attribute("role") == "scrollbar", name
        assert bar.get_attribute("aria-orientation") == "horizontal", name
        assert bar.get_attribute("aria-label") == label, name
        assert (int(bar.get_attribute("aria-valuemin")), int(bar.get_attribute("aria-valuemax")),
                page.value(name)) == (lo, hi, value), name
        assert page.shown(name) == shown, name
    for name, label, shown in READOUTS:
        box = page.element(name)
        assert box.get_attribute("aria-label") == label, name
        # Not a live region of its own: a gesture is announced once, in #announce.
        assert box.get_attribute("aria-live") is None, name
        assert page.text(name) == "", name
        assert page.shown(name) == shown, name
    assert page.text("Command2") == f"{IDEOGRAPHIC_SPACE}遠用眼鏡{IDEOGRAPHIC_SPACE}かける"
    assert page.text("Command3") == f"{IDEOGRAPHIC_SPACE}近用眼鏡{IDEOGRAPHIC_SPACE}かける"
    assert page.text("CLEAR") == f"{IDEOGRAPHIC_SPACE}画面クリア{IDEOGRAPHIC_SPACE}START"
    assert page.text("Command1") == "PRINT"
    assert page.text("EXIT") == "終 了"
    assert page.element("Frame3").get_attribute("role") == "group"
    assert "60歳－0.5Ｄ" in page.text("Frame3")
    assert page.focused() == "HScroll1"
    assert page.js("return document.title;") == "調節力Vemra"
    assert page.js("return navigator.languages[0];") == "ja"


def test_tab_order_skips_hidden_widgets(page):
    reached = ["HScroll1"]
    for _ in range(7):
        page.press("Tab")
        reached.append(page.focused())
    assert reached == ["HScroll1", "HScroll2", "EXIT", "Command1", "HScroll3", "CLEAR",
                       "HScroll6", "Command2"]


def test_drawn_texts_are_exposed_with_their_meaning(page):
    text, description, shown = page.drawn("Label14")
    assert (text, shown) == ("裸 眼 ", False)
    assert description == "メガネなしのとき見える範囲"
    page.set_scroll("HScroll1", 31)
    assert page.drawn("Label14")[2]
    assert page.drawn("Label15") == ["眼前", None, True]
    # In the browser's accessibility tree, not merely in the document.
    nodes = [node for node in page.cdp("Accessibility.getFullAXTree")["nodes"]
             if not node.get("ignored")]
    texts = {node.get("name", {}).get("value") for node in nodes
             if node.get("role", {}).get("value") == "StaticText"}
    descriptions = {node.get("description", {}).get("value") for node in nodes}
    assert {"裸 眼 ", "眼前", "調節力"} <= texts
    assert {"メガネなしのとき見える範囲", "遠点から近点まで、調節可能な度数"} <= descriptions


def test_far_point_drag_end_to_end(page):
    """The far point dragged from 30 to 42 and let go: one change on release."""
    assert bar_pixels(page, 7275, 5175, 1815, 390)[0] == BACKGROUND
    parts = page.scroll_parts("HScroll1")
    groove = parts["trough"][2]
    thumb_x, thumb_y, thumb_width = parts["thumb"]
    distance = 12 * (groove - thumb_width) / 78
    page.mouse("mouseMoved", thumb_x, thumb_y, button="none")
    page.mouse("mousePressed", thumb_x, thumb_y, buttons=1)
    for step in range(1, 5):
        page.mouse("mouseMoved", thumb_x + distance * step / 4, thumb_y, buttons=1)
    assert page.value("HScroll1") == 30  # nothing changes while the thumb is held
    assert page.text("Text1") == ""
    page.mouse("mouseReleased", thumb_x + distance, thumb_y, buttons=0)

    assert page.value("HScroll1") == 42
    assert page.text("Text1") == "33.3333333333333"
    assert page.value("HScroll2") == 54
    assert page.text("Text2") == "16.6666666666667"
    assert page.value("HScroll6") == 12
    assert page.drawn("Label15")[2] and page.drawn("Label17")[2]
    inside, outside = bar_pixels(page, 7275, 5175, 1815, 390)
    assert inside == GREEN
    assert outside != GREEN
    assert page.dialogs() == 0


@pytest.mark.parametrize(
    "gesture, change",
    [
        ("ArrowRight", +1), ("ArrowDown", +1), ("ArrowLeft", -1), ("ArrowUp", -1),
        ("PageDown", +4), ("PageUp", -4), ("Home", 30 - 38), ("End", 78 - 38),
        ("click right arrow", +1), ("click left arrow", -1),
        ("click trough right", +4), ("click trough left", -4),
        ("wheel down", +1), ("wheel up", -1),
    ],
)
def test_scroll_bar_gestures(page, gesture, change):
    """The target bar (no message can interrupt it) from its start value 38."""
    parts = page.scroll_parts("HScroll3")
    if gesture.startswith("click"):
        if "arrow" in gesture:
            x, y, _ = parts["left" if "left" in gesture else "right"]
        else:
            trough_left = parts["trough"][0] - parts["trough"][2] / 2
            x = trough_left + (2 if "left" in gesture else parts["trough"][2] - 2)
            y = parts["trough"][1]
        page.click_at(x, y)
        assert page.focused() == "HScroll3"
    elif gesture.startswith("wheel"):
        page.wheel("HScroll3", 100 if "down" in gesture else -100)
    else:
        page.key("HScroll3", gesture)
    page.wait_for(lambda: page.value("HScroll3") != 38)
    assert page.value("HScroll3") == 38 + change
    assert page.shown("Text5") and page.text("Text5") != ""


def test_held_arrow_repeats_until_let_go(page):
    x, y, _ = page.scroll_parts("HScroll3")["right"]
    page.mouse("mousePressed", x, y, buttons=1)
    time.sleep(0.8)
    page.mouse("mouseReleased", x, y, buttons=0)
    held = page.value("HScroll3")
    assert held > 38 + 2
    time.sleep(0.3)
    assert page.value("HScroll3") == held


def test_touch_drag_of_a_thumb_changes_once_on_release(page):
    thumb_x, thumb_y, _ = page.scroll_parts("HScroll3")["thumb"]

    def touch(kind, x):
        points = [] if kind == "touchEnd" else [{"x": x, "y": thumb_y}]
        page.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    touch("touchStart", thumb_x)
    for step in range(1, 6):
        touch("touchMove", thumb_x + 8 * step)
    assert page.value("HScroll3") == 38
    touch("touchEnd", thumb_x + 40)
    page.wait_for(lambda: page.value("HScroll3") != 38)
    assert page.value("HScroll3") > 38


def near_point_just_above_far_point(page):
    """Far point 30 (start), near point 32: amplitude 2."""
    page.key("HScroll2", "PageUp", "PageUp", "PageUp", "PageUp", "PageUp", "ArrowRight",
             "ArrowRight")
    assert (page.value("HScroll1"), page.value("HScroll2"), page.value("HScroll6")) == (30, 32, 2)
    assert page.dialogs() == 0


def test_message_once_with_the_held_arrow_stopped(page):
    near_point_just_above_far_point(page)
    x, y, _ = page.scroll_parts("HScroll2")["left"]
    page.mouse("mousePressed", x, y, buttons=1)
    page.wait_for(page.dialog_open, timeout=3)
    time.sleep(0.6)  # long enough for many more repeats
    page.mouse("mouseReleased", x, y, buttons=0)

    assert page.dialogs() == 1
    assert "調節域がありません" in page.dialog_text()
    assert page.value("HScroll2") == 29  # one step below the far point, and no further
    assert page.value("HScroll6") == 0   # as the step to the far point left it
    page.js("document.getElementById('message').querySelector('button').click();")
    page.wait_for(lambda: not page.dialog_open())
    assert page.focused() == "HScroll2"
    assert page.value("HScroll2") == 29
    time.sleep(0.3)
    assert page.dialogs() == 1


@pytest.mark.parametrize("gesture", ["key", "arrow", "wheel", "thumb"])
def test_each_refused_gesture_shows_the_message_once(page, gesture):
    near_point_just_above_far_point(page)
    page.key("HScroll2", "ArrowLeft", "ArrowLeft")  # to the far point: amplitude 0
    assert page.value("HScroll6") == 0 and page.dialogs() == 0
    parts = page.scroll_parts("HScroll2")
    if gesture == "key":
        page.press("ArrowLeft")
    elif gesture == "arrow":
        page.click_at(*parts["left"][:2])
    elif gesture == "wheel":
        page.wheel("HScroll2", -100)
    else:
        x, y, _ = parts["thumb"]
        page.mouse("mousePressed", x, y, buttons=1)
        page.mouse("mouseMoved", x - 20, y, buttons=1)
        page.mouse("mouseReleased", x - 20, y, buttons=0)
    page.wait_for(page.dialog_open, timeout=3)
    time.sleep(0.4)
    assert page.dialogs() == 1
    assert page.value("HScroll2") < 30
    page.press("Enter")  # OK has the focus
    page.wait_for(lambda: not page.dialog_open())
    assert page.dialogs() == 1


def test_coloured_buttons_show_exactly_their_colour(page):
    # As on the desktop: the face matches the bars and legends drawn in the
    # same colour; pressed, it stays that colour.
    shot = page.screenshot()
    for button, colour in [("Command2", YELLOW), ("Command3", PINK), ("Command1", GREEN)]:
        left, top, width, height = page.box(button)
        for x, y in [(left + 4, top + 4), (left + width - 5, top + height - 5)]:
            assert shot.pixel(int(x), int(y)) == colour, (button, x, y)
    left, top, width, height = page.box("Command2")
    page.mouse("mouseMoved", left + 6, top + 6, button="none")
    page.mouse("mousePressed", left + 6, top + 6, button="left", buttons=1)
    try:
        assert page.screenshot().pixel(int(left + 4), int(top + 4)) == YELLOW
    finally:
        page.mouse("mouseReleased", left + 6, top + 6, button="left", buttons=0)


@pytest.mark.parametrize(
    "button, bar, readout, unit, caption_labels, on, off, bar_box, colour",
    [
        ("Command2", "HScroll4", "Text9", "Label21", ["Label19"],
         "　遠用眼鏡　はずす", "　遠用眼鏡　かける", (5475, 6075, 1815, 390), YELLOW),
        ("Command3", "HScroll5", "Text10", "Label22", ["Label20", "Label23"],
         "　近用眼鏡　はずす", "　近用眼鏡　かける", (6675, 6975, 1815, 390), PINK),
    ],
)
def test_spectacles_on_and_off(page, button, bar, readout, unit, caption_labels, on, off,
                               bar_box, colour):
    before = bar_pixels(page, *bar_box)[0]
    assert before != colour
    page.click(button)
    assert page.text(button) == on
    assert page.shown(bar) and page.shown(readout)
    assert page.drawn(unit)[2]
    for label in caption_labels:
        assert page.drawn(label)[2]
    assert bar_pixels(page, *bar_box)[0] == colour
    if button == "Command2":
        # Against the naked eye's start position: 5475 − 6075 twips is −1 D.
        assert page.drawn("Label19")[0] == "-1.00D 装用"

    page.click(button)
    assert page.text(button) == off
    assert not page.shown(bar) and not page.shown(readout)
    for label in caption_labels:
        assert not page.drawn(label)[2]
    assert bar_pixels(page, *bar_box)[0] == before


def test_lens_bar_moves_with_its_scroll_bar(page):
    page.click("Command2")
    page.set_scroll("HScroll4", 34)  # +1 D, over the naked eye's bar at its start
    assert bar_pixels(page, 6075, 6075, 1815, 390)[0] == YELLOW
    assert page.drawn("Label19")[0] == "0.00D 装用"


def test_clear_hides_the_results_and_keeps_the_values(page):
    page.set_scroll("HScroll1", 42)
    page.set_scroll("HScroll3", 40)
    page.click("Command2")
    page.click("Command3")
    page.click("CLEAR")

    for name in ["Text1", "Text2", "Text3", "Text4", "Text5", "Text9", "Text10", "HScroll4",
                 "HScroll5"]:
        assert not page.shown(name), name
    for name in ["Label14", "Label15", "Label19", "Label20", "Label23", "Label10(1)"]:
        assert not page.drawn(name)[2], name
    assert page.text("Command2") == "　遠用眼鏡　かける"
    assert page.text("Command3") == "　近用眼鏡　かける"
    assert bar_pixels(page, 7275, 5175, 1815, 390)[0] != GREEN
    assert (page.value("HScroll1"), page.value("HScroll2"), page.value("HScroll3")) == (42, 54, 40)

    page.click("Command2")  # back on, where it was
    assert page.shown("HScroll4") and page.value("HScroll4") == 30


@pytest.mark.parametrize(
    "first, then, stopped",
    [
        (("HScroll1", 78), ("HScroll6", 100), (78, 22)),  # the amplitude pushed past the end
        (("HScroll6", 30), ("HScroll1", 78), (70, 30)),   # the far point pushed past the end
    ],
)
def test_overflow_stops_the_bar_moved_with_a_notice(page, first, then, stopped):
    """Far point plus amplitude beyond the near point's 100 units: the bar
    just moved stops where the near point is at 100, the other keeps what the
    user set, a notice says why, and nothing is refused."""
    page.set_scroll(*first)
    page.key(then[0], "End")
    far, amplitude, near = (page.value(n) for n in ("HScroll1", "HScroll6", "HScroll2"))
    assert (far, amplitude) == stopped
    assert near == 100
    assert page.text("Text3") == f"{amplitude / 4:.2f}"
    assert page.dialogs() == 0
    assert page.shown("notice")


def test_print_asks_the_browser_once_and_changes_nothing(page):
    page.set_scroll("HScroll1", 42)
    page.js("window.vemraPrints = 0; window.print = () => { window.vemraPrints++; };")
    before = [page.text(n) for n in ("Text1", "Text2", "Text3")]
    page.click("Command1")
    page.wait_for(lambda: page.js("return window.vemraPrints;") == 1)
    time.sleep(0.2)
    assert page.js("return window.vemraPrints;") == 1
    assert [page.text(n) for n in ("Text1", "Text2", "Text3")] == before


def test_the_browsers_print_shortcut_prints_as_print_does(page):
    """Ctrl+P draws the canvas finer for paper before the browser prints, as
    PRINT does, and leaves it as it was afterwards."""
    page.js("window.vemraPrints = [];"
            " window.print = () => { window.vemraPrints.push("
            "document.getElementById('canvas').width); };")
    page.key("HScroll1")
    page.press("p", modifiers=2)  # Ctrl+P
    page.wait_for(lambda: page.js("return window.vemraPrints.length;") == 1)
    assert page.js("return window.vemraPrints;") == [3 * WIDTH]
    assert page.js("return document.getElementById('canvas').width;") == WIDTH
    assert page.value("HScroll1") == 30


def test_exit_ends_the_session_and_restart_begins_anew(page):
    page.set_scroll("HScroll1", 42)
    page.click("EXIT")
    assert not page.shown("Vemra")
    assert page.shown("ended")
    assert "終了" in page.text("ended")
    assert page.focused() == "restart"
    page.click("restart")
    assert page.shown("Vemra") and not page.shown("ended")
    assert page.value("HScroll1") == 30
    assert page.text("Text1") == ""
    assert page.focused() == "HScroll1"


def test_canvas_after_gestures_and_clear_is_the_start_drawing(page):
    """Redraws keep the unchanged back of the scene drawn aside; after a case is
    worked and cleared, the canvas is again exactly the start-up drawing."""
    canvas_pixels = "return document.getElementById('canvas').toDataURL();"
    at_start = page.js(canvas_pixels)
    page.set_scroll("HScroll1", 42)
    page.set_scroll("HScroll3", 40)
    page.click("Command2")
    page.set_scroll("HScroll4", 33)
    page.click("Command3")
    assert page.js(canvas_pixels) != at_start
    page.click("CLEAR")
    assert page.js(canvas_pixels) == at_start
