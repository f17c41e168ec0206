// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Practice beside the window: a case from the core, its questions with
// answer fields, the answers checked by the core, the solution shown on the
// slide rule by the user's own gestures, the score of this visit (nothing is
// sent anywhere), the next case, and a printable worksheet with its answer
// key. Every figure, text and verdict comes from the core.

// Where the panel goes: beside a wide viewport, below a tall one.
export function panelPlacement(width, height) {
    return width >= height ? 'beside' : 'below';
}

// The elements of one question: its text, its answer field (a text field
// with the unit and, for a distance, the side; or a list of choices) and its
// verdict, with the ids the page gives them.
function questionItem(question, number, t) {
    const item = document.createElement('li');
    const text = document.createElement('p');
    text.id = `Question${number}`;
    text.className = 'practice-question';
    text.textContent = question.text;
    const answer = document.createElement('div');
    answer.className = 'practice-answer';
    let field;
    let side = null;
    if (question.form === 'choice') {
        field = document.createElement('select');
        field.append(new Option('', ''));
        question.choices.forEach((choice, i) => field.append(new Option(choice, String(i))));
        answer.append(field);
    } else {
        field = document.createElement('input');
        field.type = 'text';
        field.inputMode = 'decimal';
        field.autocomplete = 'off';
        field.size = 8;
        const unit = document.createElement('span');
        unit.textContent = question.unit;
        answer.append(field, unit);
        if (question.form === 'distance') {
            side = document.createElement('select');
            side.id = `Side${number}`;
            side.append(new Option('', ''));
            // The sides a distance can lie on, as the core numbers them.
            [t('眼前'), t('眼後'), t('無限遠')]
                .forEach((name, i) => side.append(new Option(name, String(i))));
            side.setAttribute('aria-label', t('眼前・眼後・無限遠'));
            answer.append(side);
        }
    }
    field.id = `Answer${number}`;
    field.setAttribute('aria-labelledby', text.id);
    const result = document.createElement('span');
    result.id = `Result${number}`;
    result.className = 'practice-result';
    answer.append(result);
    item.append(text, answer);
    return {item, field, side, result, form: question.form};
}

// env: panel, heading, caseText (#Case), link, questions (the list),
// check, show, next, close, score, count (the worksheet's number of
// cases), worksheetButton, worksheet (the printable section), core() (the
// started core's calls), gesture(run) (runs a change of the window in
// turn and shows it), t(japanese), announce(text), figure(frame) (SVG
// text of a window's frame), placed() (the panel has opened or closed: the
// window is fitted anew), print() (prints the worksheet).
export function createPractice(env) {
    let rows = [];
    let open = false;

    function showCase() {
        const shown = env.core().practiceCase();
        if (!shown) {
            return;
        }
        env.heading.textContent = env.t('シード %1・症例 %2')
            .replace('%1', shown.seed).replace('%2', String(shown.index + 1));
        env.caseText.textContent = shown.statement;
        Object.assign(env.caseText.dataset, {far: shown.far, amplitude: shown.amplitude,
                                             target: shown.target, age: String(shown.age)});
        env.caseText.dataset.seed = shown.seed;
        env.link.textContent = `?${shown.link}`;
        rows = shown.questions.map((question, i) => questionItem(question, i + 1, env.t));
        env.questions.replaceChildren(...rows.map((row) => row.item));
        showScore(shown.score);
    }

    function showScore([first, afterHelp, asked]) {
        env.score.textContent = env.t('初回で正解 %1　手助けの後に正解 %2　（出題 %3）')
            .replace('%1', String(first)).replace('%2', String(afterHelp))
            .replace('%3', String(asked));
    }

    function showTexts() {
        env.panel.setAttribute('aria-label', env.t('練習'));
        env.check.textContent = env.t('答え合わせ');
        env.show.textContent = env.t('計算尺で解答を見る');
        env.next.textContent = env.t('次の症例');
        env.close.setAttribute('aria-label', env.t('閉じる'));
        env.countLabel.textContent = env.t('症例の数');
        env.worksheetButton.textContent = env.t('ワークシートを印刷');
    }

    function check() {
        const core = env.core();
        rows.forEach((row, i) => {
            const typed = row.form === 'choice' ? '' : row.field.value;
            const side = row.side && row.side.value !== '' ? Number(row.side.value) : -1;
            const choice = row.form === 'choice' && row.field.value !== ''
                ? Number(row.field.value) : -1;
            const {verdict, text} = core.practiceCheck(i, typed, side, choice);
            row.result.textContent = text;
            row.result.dataset.verdict = verdict;
        });
        const shown = core.practiceCase();
        showScore(shown.score);
        env.announce(rows.map((row, i) => `${i + 1}: ${row.result.textContent}`).join(' '));
    }

    function start(seed) {
        const core = env.core();
        if (core.practiceStart(seed) !== '') {
            return false;
        }
        open = true;
        env.panel.hidden = false;
        document.body.classList.add('practising');
        document.body.dataset.practice = panelPlacement(window.innerWidth, window.innerHeight);
        showTexts();
        showCase();
        env.placed();
        return true;
    }

    function close() {
        if (!open) {
            return;
        }
        open = false;
        env.core().practiceStop();
        env.panel.hidden = true;
        document.body.classList.remove('practising');
        delete document.body.dataset.practice;
        env.placed();
    }

    // The worksheet of this session's seed, laid out for printing: the
    // cases with room to write, then the answer key with the solved windows.
    function worksheet() {
        const core = env.core();
        const seed = env.caseText.dataset.seed;
        const count = Math.max(1, Math.min(50, Math.round(Number(env.count.value)) || 5));
        const sheet = core.worksheet(seed, count);
        if (!sheet) {
            return false;
        }
        const element = (tag, text, className) => {
            const made = document.createElement(tag);
            if (text !== undefined) {
                made.textContent = text;
            }
            if (className) {
                made.className = className;
            }
            return made;
        };
        const parts = [element('h1', sheet.title), element('p', sheet.instructions)];
        const caseHead = (entry) => [element('h2', entry.heading), element('p', entry.statement),
                                     element('p', `${entry.link}  ${entry.options}`, 'link')];
        for (const entry of sheet.cases) {
            const list = element('ol');
            for (const question of entry.questions) {
                const item = element('li', question.text);
                const room = question.choices.length
                    ? question.choices.map((choice) => `☐ ${choice}`).join('　　')
                    : `＿＿＿＿＿＿＿＿ ${question.unit}` +
                      (question.unit === 'cm' ? `　（${sheet.sideChoices}）` : '');
                item.append(element('p', room, 'room'));
                list.append(item);
            }
            parts.push(...caseHead(entry), list);
        }
        parts.push(element('h1', sheet.answerKeyTitle, 'answer-key'));
        sheet.cases.forEach((entry, index) => {
            const list = element('ol');
            for (const question of entry.questions) {
                const item = element('li', question.text);
                item.append(element('p', question.answer, 'answer'));
                list.append(item);
            }
            const figure = element('img', undefined, 'figure');
            figure.alt = entry.statement;
            figure.src = `data:image/svg+xml;charset=utf-8,${
                encodeURIComponent(env.figure(core.solvedFrame(seed, index)))}`;
            parts.push(...caseHead(entry), list, figure);
        });
        env.worksheet.replaceChildren(...parts);
        env.print();
        return true;
    }

    env.check.addEventListener('click', check);
    env.show.addEventListener('click', () => env.gesture(() => env.core().practiceShow()));
    env.next.addEventListener('click', () => {
        env.core().practiceNext();
        showCase();
        env.questions.querySelector('input, select')?.focus();
    });
    env.close.addEventListener('click', close);
    env.worksheetButton.addEventListener('click', worksheet);
    env.panel.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && event.target.matches('input')) {
            event.preventDefault();
            check();
        }
    });

    return {
        start,
        close,
        worksheet,
        isOpen: () => open,
        // The panel's own texts in the page's language, open or not.
        showTexts,
        // The page's language has changed: the case and questions anew, in it
        // (the answers typed so far go with the old texts).
        relabel() {
            if (open) {
                showTexts();
                showCase();
            }
        },
    };
}
