// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line_texts.h"

#include "command_line.h"

#include <array>

namespace vemra {

namespace {

using T = CommandLineText;

struct Bilingual {
    T id;
    const char* japanese;
    const char* english;
};

// %1, %2 … are filled in by the caller; "allowed" texts end the complaints.
constexpr Bilingual Texts[] = {
    {T::Usage, "使い方: vemra [オプション]", "Usage: vemra [options]"},
    {T::Summary,
     "調節力の計算尺。オプションで症例を設定してウィンドウを開くか、その図をファイルに書き出します"
     "。",
     "Slide rule for the accommodation of the eye. The options set up a case; the window "
     "opens with it, or its figure is written to a file."},
    {T::OptionsHeading, "オプション:", "Options:"},
    {T::Example,
     "例（ワークシート用の図）:\n  vemra --far 2 --amplitude 3 --target 2.5 --near-lens 3.5 "
     "--export figure.svg",
     "Example (a figure for a worksheet):\n  vemra --far 2 --amplitude 3 --target 2.5 "
     "--near-lens 3.5 --export figure.svg"},
    {T::HelpHelp, "この説明を表示して終了します", "show this help and exit"},
    {T::HelpVersion, "版を表示して終了します", "show the version and exit"},
    {T::HelpFar, "遠点（%1）", "far point (%1)"},
    {T::HelpAmplitude, "調節力（%1）。--near とは同時に使えません",
     "amplitude of accommodation (%1); not with --near"},
    {T::HelpNear, "近点（%1）", "near point (%1)"},
    {T::HelpTarget, "明視位置（%1）", "target position (%1)"},
    {T::HelpDistanceLens, "遠用眼鏡をかけ、見える範囲の左端を D に（%1）",
     "put on the distance spectacles, their range starting at D (%1)"},
    {T::HelpNearLens, "近用眼鏡をかけ、見える範囲の左端を D に（%1）",
     "put on the near spectacles, their range starting at D (%1)"},
    {T::HelpExport, "ウィンドウを開かずに図を書き出します（.png、.svg、.pdf）",
     "write the window's figure to FILE without opening a window (.png, .svg, .pdf)"},
    {T::HelpScale, "PNG の倍率（1〜%1 の整数、既定 1 = 971 × 627 ピクセル）",
     "pixels per window pixel of a PNG (a whole number from 1 to %1; default 1, 971 × 627)"},
    {T::HelpZoom, "ウィンドウの表示倍率（%1〜%2 %）。既定は前回選んだ倍率",
     "zoom of the window (%1 to %2 %); default: the zoom last chosen"},
    {T::HelpLanguage, "画面の言語（ja または en）。既定は前回選んだ言語、なければ利用者の言語",
     "interface language (ja or en); by default the one chosen last, else the user's language"},
    {T::FileValueName, "FILE", "FILE"},
    {T::Range, "%1〜%2", "%1 to %2"},
    {T::AllowedDioptres, "%1 D、0.25 D 刻み", "allowed: %1 D in steps of 0.25 D"},
    {T::AllowedScale, "1〜%1 の整数", "allowed: a whole number from 1 to %1"},
    {T::AllowedZoom, "%1〜%2 の整数、%", "allowed: a whole percentage from %1 to %2"},
    {T::AllowedFile, "ファイル名", "a file name"},
    {T::AllowedLanguage, "ja または en", "allowed: ja or en"},
    {T::NotANumber, "vemra: %1 の値「%2」は数値ではありません（%3）",
     "vemra: %1: \"%2\" is not a number (%3)"},
    {T::OffTheGrid, "vemra: %1 の値 %2 は 0.25 D 刻みではありません（%3）",
     "vemra: %1: %2 is not a multiple of 0.25 D (%3)"},
    {T::OutOfRange, "vemra: %1 の値 %2 は範囲外です（%3）", "vemra: %1: %2 is out of range (%3)"},
    {T::BadValue, "vemra: %1 の値「%2」は使えません（%3）",
     "vemra: %1: \"%2\" is not allowed (%3)"},
    {T::UnknownOption, "vemra: 不明なオプション %1 です（一覧は vemra --help）",
     "vemra: unknown option %1 (see vemra --help)"},
    {T::MissingValue, "vemra: %1 には値が必要です（%2）", "vemra: %1 needs a value (%2)"},
    {T::UnexpectedArgument, "vemra: 余分な引数「%1」があります（一覧は vemra --help）",
     "vemra: unexpected argument \"%1\" (see vemra --help)"},
    {T::GivenTwice, "vemra: %1 が二度指定されています", "vemra: %1 is given more than once"},
    {T::AmplitudeAndNear,
     "vemra: --amplitude と --near は同時に指定できません（近点は遠点＋調節力で決まります）",
     "vemra: --amplitude and --near cannot be given together (the near point is the far point "
     "plus the amplitude)"},
    {T::NearBeyondFar, "vemra: --near の値 %1 は遠点 %2 D より遠くなります（%3 D）",
     "vemra: --near: %1 lies beyond the far point %2 D (allowed: %3 D)"},
    {T::AmplitudeTooLarge, "vemra: --amplitude の値 %1 は遠点 %2 D に対して大きすぎます（%3 D）",
     "vemra: --amplitude: %1 is too large for the far point %2 D (allowed: %3 D)"},
    {T::UnknownFormat,
     "vemra: --export のファイル名「%1」は .png、.svg、.pdf のいずれかで終わる必要があります",
     "vemra: --export: \"%1\" must end in .png, .svg or .pdf"},
    {T::ScaleWithoutPng, "vemra: --scale は PNG の書き出し（--export 名前.png）にだけ使えます",
     "vemra: --scale applies only to a PNG export (--export NAME.png)"},
    {T::ZoomWithExport,
     "vemra: --zoom はウィンドウの表示倍率で、--export とは使えません（PNG の倍率は --scale）",
     "vemra: --zoom sets the window's zoom and cannot be used with --export (use --scale)"},
    {T::CannotWrite, "vemra: --export: 「%1」に書き込めません（%2）",
     "vemra: --export: cannot write \"%1\" (%2)"},
};

constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < std::size(Texts); ++i) {
        if (static_cast<std::size_t>(Texts[i].id) != i) {
            return false;
        }
    }
    return static_cast<std::size_t>(T::CannotWrite) + 1 == std::size(Texts);
}
static_assert(inEnumOrder(), "one row per text, in the order of CommandLineText");

} // namespace

QString commandLineText(CommandLineText id, MessageLanguage language) {
    const Bilingual& row = Texts[static_cast<std::size_t>(id)];
    return QString::fromUtf8(language == MessageLanguage::Japanese ? row.japanese : row.english);
}

} // namespace vemra
