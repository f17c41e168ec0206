# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's window against the desktop's: the start-up window at ratio 1
compared with the desktop's reference image, so that the two renderers
cannot drift apart unseen.

What both draw from the display list (bars, hatching, scale, lines,
pictures) is held to the desktop reference test's own tolerance. Texts are
described, not measured: each renderer lays them out with its own
rasteriser, whose anti-aliased edges differ by more than that tolerance
all along the glyphs. There, and over the windowed widgets, which the page
draws as HTML elements, a pixel may match its counterpart or a neighbour of
it, so that a text or widget out of place still shows."""

import pathlib
import re

import pytest

import png
from vemra_page import HEIGHT, REPO, WIDTH

# As the desktop's reference test: a pixel differs only when a channel is
# more than this far off, and a small share of such pixels is accepted.
CHANNEL_TOLERANCE = 48
ACCEPTED_SHARE = 0.005
# Over a text or a widget: the share of its pixels matching no pixel within
# one of their place. Glyph edges reach about a tenth of a small text's box;
# a text or widget a few pixels out of place, well over this.
ACCEPTED_SHARE_OUT_OF_PLACE = 0.2


def close(p, q):
    return all(abs(a - b) <= CHANNEL_TOLERANCE for a, b in zip(p, q))


def matches_nearby(image, other, x, y):
    pixel = image.pixel(x, y)
    return any(close(pixel, other.pixel(x + dx, y + dy))
               for dy in (-1, 0, 1) for dx in (-1, 0, 1)
               if 0 <= x + dx < WIDTH and 0 <= y + dy < HEIGHT)


def texts_and_widgets(page):
    """The drawn texts' lines and the shown windowed widgets, as (name,
    left, top, right, bottom) in window pixels, with a margin."""
    texts = page.js("return document.getElementById('canvas').texts"
                    ".map((t) => [t.text, t.box, t.font]);")
    widgets = page.js(
        "return [...document.querySelectorAll('#Vemra > :is(.button, .textbox, .scrollbar,"
        " .frame)')].filter((e) => !e.hidden).map((e) => {"
        " const r = e.getBoundingClientRect(); return [e.id, [r.left, r.top, r.width,"
        " r.height]]; });")
    boxes = []
    for text, (left, top, width, _), font in texts:
        pixels = float(re.search(r"(\d+(?:\.\d+)?)px", font).group(1))
        boxes.append((text, left, top, width, pixels * 1.3, 2))  # ascent and descent
    boxes += [(name, *box, 1) for name, box in widgets]
    return [(name, max(0, int(left) - margin), max(0, int(top) - margin),
             min(WIDTH, int(left + width) + margin + 1),
             min(HEIGHT, int(top + height) + margin + 1))
            for name, left, top, width, height, margin in boxes]


def test_start_up_window_matches_the_desktop_reference(page, tmp_path):
    assert page.js("return devicePixelRatio;") == 1
    shot = page.screenshot()
    assert (shot.width, shot.height) == (WIDTH, HEIGHT)
    expected = png.decode((REPO / "tests" / "reference" / "startup-1x.png").read_bytes())
    elements = texts_and_widgets(page)
    covered = [bytearray(WIDTH) for _ in range(HEIGHT)]
    for _, left, top, right, bottom in elements:
        for y in range(top, bottom):
            covered[y][left:right] = b"\x01" * (right - left)

    failures = []
    drawn = differing = 0
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if not covered[y][x]:
                drawn += 1
                differing += not close(shot.pixel(x, y), expected.pixel(x, y))
    if differing > ACCEPTED_SHARE * drawn:
        failures.append(f"{differing} of {drawn} drawn pixels differ")
    for name, left, top, right, bottom in elements:
        out_of_place = sum(
            1 for y in range(top, bottom) for x in range(left, right)
            if not close(shot.pixel(x, y), expected.pixel(x, y)) and
            not (matches_nearby(shot, expected, x, y) and matches_nearby(expected, shot, x, y)))
        if out_of_place > ACCEPTED_SHARE_OUT_OF_PLACE * (right - left) * (bottom - top):
            failures.append(f"{name!r}: {out_of_place} pixels out of place")
    if failures:
        path = pathlib.Path(tmp_path) / "startup-1x.page.png"
        path.write_bytes(page.driver.get_screenshot_as_png())
        pytest.fail("; ".join(failures) + f" (the desktop's startup-1x.png; the page: {path})")
