// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the menu does for a teacher: the figure copied or saved (PNG at twice
// the window's size, SVG with its texts as texts), a link to the case on
// screen copied, and About. Each says what it did, or why it could not, in a
// small status line: nothing is reported done that was not.

import {cssFont} from './look.js';
import {figurePng, figureSvg} from './figure.js';

const FeedbackShown = 4000; // ms a status line stays

// env: shape(), frame() (the last shown, decoded), pictures, t(japanese),
// feedback (element), announce(text) (the page's one live region),
// caseLink() (the address), about ({dialog, title, text}), version.
export function createTeacherActions(env) {
    const measuring = document.createElement('canvas').getContext('2d');
    let hideTimer = null;

    function say(text) {
        clearTimeout(hideTimer);
        env.feedback.textContent = text;
        env.announce(text);
        hideTimer = setTimeout(() => {
            env.feedback.textContent = '';
        }, FeedbackShown);
    }

    function svg(frame = env.frame()) {
        const shape = env.shape();
        return figureSvg({
            shape,
            frame,
            pictures: env.pictures,
            measure(text, font, pixels) {
                measuring.font = cssFont(shape.look, font, pixels);
                return measuring.measureText(text).width;
            },
        });
    }

    const size = () => {
        const {look, width, height} = env.shape();
        return [Math.round(width / look.twipsPerPixel), Math.round(height / look.twipsPerPixel)];
    };

    async function png() {
        const [width, height] = size();
        return figurePng(svg(), width, height, 2);
    }

    function download(blob, name) {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = name;
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }

    async function attempt(work, done, failed) {
        try {
            await work();
            say(done());
        } catch (error) {
            console.error(`vemra: ${error}`);
            say(failed());
        }
    }

    return {
        // The figure of another frame of the window (a solved case's).
        figureSvg: (frame) => svg(frame),
        copyFigure: () => attempt(async () => {
            const items = {'image/png': png()};
            if (window.ClipboardItem?.supports?.('image/svg+xml')) {
                items['image/svg+xml'] = new Blob([svg()], {type: 'image/svg+xml'});
            }
            await navigator.clipboard.write([new ClipboardItem(items)]);
        }, () => env.t('図をコピーしました。'), () => env.t('図をコピーできませんでした。')),
        savePng: () => attempt(async () => download(await png(), 'vemra.png'),
                               () => env.t('図を vemra.png として書き出しました（ブラウザーのダウンロード）。'),
                               () => env.t('図を保存できませんでした。')),
        saveSvg: () => attempt(() => download(new Blob([svg()], {type: 'image/svg+xml'}),
                                              'vemra.svg'),
                               () => env.t('図を vemra.svg として書き出しました（ブラウザーのダウンロード）。'),
                               () => env.t('図を保存できませんでした。')),
        copyLink: () => attempt(() => navigator.clipboard.writeText(env.caseLink()),
                                () => env.t('このケースへのリンクをコピーしました。'),
                                () => env.t('リンクをコピーできませんでした。')),
        about() {
            const {dialog, text, title} = env.about;
            title.textContent = env.t('Vemraについて');
            const lines = [
                `${env.t('調節力Vemra')} ${env.version}`,
                env.t('調節力の計算尺 — 検眼を学ぶ人のための教材'),
                env.t('ライセンス: GPL-3.0-or-later（GNU 一般公衆利用許諾書 第3版以降）。自由ソフトウェアです。無保証です。'),
                env.t('練習：メニューの「練習」（または vemra --practice 7、ページでは ?practice=7）で症例を解き、答え合わせができます。距離は cm で ±0.5 cm まで、度数は 0.25 D 単位で判定します。ワークシート：vemra --worksheet 5 --seed 3 --export w.pdf で問題と解答の PDF を作れます。'),
            ];
            text.replaceChildren(...lines.map((line) => {
                const paragraph = document.createElement('p');
                paragraph.textContent = line;
                return paragraph;
            }));
            const source = document.createElement('p');
            const link = document.createElement('a');
            link.href = 'vemra-source.tar.gz';
            link.textContent = 'vemra-source.tar.gz';
            source.append(`${env.t('ソース:')} `, link);
            text.append(source);
            dialog.showModal();
        },
    };
}
