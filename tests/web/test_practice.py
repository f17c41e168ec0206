# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Practice on the page: `?practice=SEED` opens a case beside the window, the
answers worked out here from the case's own figures are marked correct and
those a quarter dioptre off incorrect, Show sets the window to the case, the
menu opens practice, and a worksheet is laid out for printing."""

import math
import re

from vemra_page import Page


def opened(browser, server, query):
    page = Page(browser, f"{server.url}?{query}").open()
    page.wait_for(lambda: page.js("return document.getElementById('Case').dataset.far;")
                  is not None, timeout=20, message="no practice case")
    return page


def case_of(page):
    data = page.js("return Object.assign({}, document.getElementById('Case').dataset);")
    return {name: float(data[name]) for name in ("far", "amplitude", "target", "age")}


def questions(page):
    return page.js("return [...document.querySelectorAll('#practice-questions li')]"
                   ".map((li, i) => document.getElementById('Question' + (i + 1)).textContent);")


def worked(question, case, statement, offset):
    """The answer to an English question, worked out from the case's figures:
    (typed number, side index, choice index); `offset` quarters off."""
    far, amplitude, target = case["far"], case["amplitude"], case["target"]
    near = far + amplitude
    reading = re.search(r"reads at ([0-9.]+) cm", statement)
    q = offset / 4
    if question.startswith("Where is the near point"):
        value = near + q
        if value == 0:
            return ("", 2, None)
        return (f"{100 / abs(value):.1f}", 0 if value > 0 else 1, None)
    if question.startswith("What is the amplitude"):
        return (f"{amplitude + q:.2f}", None, None)
    if question.startswith("How much accommodation"):
        return (f"{target - far + q:.2f}", None, None)
    if question.startswith("What is the power of the full distance correction"):
        return (f"{-far + q:.2f}", None, None)
    if question.startswith("What near addition"):
        work = 100 / float(reading.group(1))
        addition = max(0, math.ceil((round(work * 4) - amplitude * 2) - 1e-9) / 4)
        return (f"{addition + q:.2f}", None, None)
    if question.startswith("Where does the naked eye's range"):
        choice = 0 if far > 0 else 1 if near >= 0 else 2
        return ("", None, (choice + offset) % 3)
    if question.startswith("Is the target seen clearly with the naked eye"):
        seen = far <= target <= near
        return ("", None, (0 if seen else 1) ^ (offset & 1))
    if question.startswith("With near spectacles"):
        work = 100 / float(reading.group(1))
        addition = max(0, math.ceil((round(work * 4) - amplitude * 2) - 1e-9) / 4)
        seen = addition <= target <= addition + amplitude
        return ("", None, (0 if seen else 1) ^ (offset & 1))
    raise AssertionError(f"a question nobody expected: {question}")


def answer_all(page, case, offset):
    statement = page.text("Case")
    for number, question in enumerate(questions(page), start=1):
        typed, side, choice = worked(question, case, statement, offset)
        page.js("""
            const [number, typed, side, choice] = arguments;
            const field = document.getElementById('Answer' + number);
            if (field.tagName === 'SELECT') {
                field.value = String(choice);
            } else {
                field.value = typed;
            }
            const sides = document.getElementById('Side' + number);
            if (sides) { sides.value = side === null ? '' : String(side); }
        """, number, typed, side, choice)


def results(page):
    return page.js("return [...document.querySelectorAll('.practice-result')]"
                   ".map((r) => r.textContent);")


def test_a_seed_gives_the_desktops_case_and_its_answers_are_checked(browser, server):
    page = opened(browser, server, "practice=7&lang=en")
    case = case_of(page)
    # The desktop's case for seed 7 (tests/practice_test.cpp).
    assert case == {"far": -5, "amplitude": 11.5, "target": 0, "age": 16}
    assert page.text("Case") == ("A 16-year-old with a far point 20 cm behind the eye looks at "
                                 "a target at optical infinity.")
    assert 3 <= len(questions(page)) <= 5
    answer_all(page, case, 1)
    page.element("Check").click()
    assert set(results(page)) == {"incorrect"}
    answer_all(page, case, 0)
    page.element("Check").click()
    assert set(results(page)) == {"correct"}
    assert "Right first time: 0" in page.text("practice-score")

    # The solution on the slide rule, by the bars.
    page.element("Show").click()
    page.wait_for(lambda: page.value("HScroll1") == 10, message="the far point was not set")
    assert page.value("HScroll6") == 46
    assert page.value("HScroll2") == 56
    assert page.value("HScroll3") == 30
    assert page.text("Text1") == "20"
    assert page.text("Text3") == "11.50"
    assert page.shown("HScroll4"), "the distance correction is worn"


def test_other_seeds_in_japanese(browser, server):
    for seed in (3, 42, 2024):
        page = opened(browser, server, f"practice={seed}&lang=ja")
        case = case_of(page)
        statement = page.text("Case")
        assert statement.startswith(f"{int(case['age'])}歳で遠点が"), statement
        far = case["far"]
        if far == 0:
            assert "遠点が無限遠" in statement
        else:
            side = "眼前" if far > 0 else "眼後"
            centimetres = 100 / abs(far)
            shown = f"{centimetres:g}" if centimetres == int(centimetres) else f"{centimetres:.1f}"
            assert f"遠点が{side} {shown} cm" in statement, statement
        page.element("Check").click()
        assert results(page)[0] == "距離を cm の数値で入れ、眼前・眼後・無限遠のどれかを選んでください"
        page.js("document.getElementById('Answer1').value = '1000';"
                "document.getElementById('Side1').value = '0';")
        page.element("Check").click()
        # 10 m in front of the eye is no near point on the quarter-dioptre grid.
        assert results(page)[0] == "不正解"


def test_the_menu_opens_practice_and_closing_leaves_the_window(page):
    page.set_scroll("HScroll1", 38)
    before = {name: page.value(name) for name in ("HScroll1", "HScroll2", "HScroll3")}
    page.element("menu-button").click()
    page.wait_for(lambda: page.shown("menu"))
    page.element("menu-practice").click()
    page.wait_for(lambda: page.shown("practice"), message="practice did not open")
    assert page.text("Case")
    page.element("practice-close").click()
    assert not page.shown("practice")
    assert {name: page.value(name) for name in before} == before


def test_a_worksheet_is_laid_out_for_printing(browser, server):
    page = opened(browser, server, "practice=3&lang=en")
    page.js("window.print = () => { window.printed = (window.printed || 0) + 1; };")
    page.js("document.getElementById('practice-count').value = '5';")
    page.element("practice-worksheet").click()
    assert page.js("return window.printed;") == 1
    text = page.js("return document.getElementById('worksheet').textContent;")
    assert "Accommodation practice (seed 3)" in text
    key = text.index("Answer key")
    for part in (text[:key], text[key:]):
        for number in range(1, 6):
            assert f"Case {number}" in part
        assert len(re.findall(r"\?far=-?[0-9.]+&amplitude=[0-9.]+&target=[0-9.]+", part)) == 5
    figures = page.js("return [...document.querySelectorAll('#worksheet img')]"
                      ".map((img) => img.src.length);")
    assert len(figures) == 5 and min(figures) > 1000
