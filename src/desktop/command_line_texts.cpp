// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line_texts.h"

#include "command_line.h"
#include "i18n/language.h"

#include <array>

namespace vemra {

namespace {

using T = CommandLineText;

// Each text in Japanese; its English comes from the translation catalogue.
struct Row {
    // The text this row holds; inEnumOrder requires it to equal the row's index, so
    // commandLineText can find a row by the id's numeric value alone, with no search.
    T id;
    // The Japanese wording as UTF-8 bytes; it is both what Japanese shows and the string handed to
    // translate for English, so rewording it also changes what the English lookup is given.
    std::string_view japanese;
};

// %1, %2 … are filled in by the caller; "allowed" texts end the complaints.
constexpr Row Texts[] = {
    {T::Usage, N_("使い方: vemra [オプション]")},
    {T::Summary, N_("調節力の計算尺。オプションで症例を設定してウィンドウを開くか、その図をファイル"
                    "に書き出します。")},
    {T::OptionsHeading, N_("オプション:")},
    {T::Example, N_("例（ワークシート用の図）:\n  vemra --far 2 --amplitude 3 --target 2.5 "
                    "--near-lens 3.5 --export figure.svg")},
    {T::HelpHelp, N_("この説明を表示して終了します")},
    {T::HelpVersion, N_("版を表示して終了します")},
    {T::HelpFar, N_("遠点（%1）")},
    {T::HelpAmplitude, N_("調節力（%1）。--near とは同時に使えません")},
    {T::HelpNear, N_("近点（%1）")},
    {T::HelpTarget, N_("明視位置（%1）")},
    {T::HelpDistanceLens, N_("遠用眼鏡をかけ、見える範囲の左端を D に（%1）")},
    {T::HelpNearLens, N_("近用眼鏡をかけ、見える範囲の左端を D に（%1）")},
    {T::HelpExport, N_("ウィンドウを開かずに図を書き出します（.png、.svg、.pdf）")},
    {T::HelpScale, N_("PNG の倍率（1〜%1 の整数、既定 1 = 971 × 627 ピクセル）")},
    {T::HelpZoom, N_("ウィンドウの表示倍率（%1〜%2 %）。既定は前回選んだ倍率")},
    {T::HelpLanguage, N_("画面の言語（ja または en）。既定は前回選んだ言語、なければ利用者の言語")},
    {T::FileValueName, N_("FILE")},
    {T::Range, N_("%1〜%2")},
    {T::AllowedDioptres, N_("%1 D、0.25 D 刻み")},
    {T::AllowedScale, N_("1〜%1 の整数")},
    {T::AllowedZoom, N_("%1〜%2 の整数、%")},
    {T::AllowedFile, N_("ファイル名")},
    {T::AllowedLanguage, N_("ja または en")},
    {T::NotANumber, N_("vemra: %1 の値「%2」は数値ではありません（%3）")},
    {T::OffTheGrid, N_("vemra: %1 の値 %2 は 0.25 D 刻みではありません（%3）")},
    {T::OutOfRange, N_("vemra: %1 の値 %2 は範囲外です（%3）")},
    {T::BadValue, N_("vemra: %1 の値「%2」は使えません（%3）")},
    {T::UnknownOption, N_("vemra: 不明なオプション %1 です（一覧は vemra --help）")},
    {T::MissingValue, N_("vemra: %1 には値が必要です（%2）")},
    {T::UnexpectedArgument, N_("vemra: 余分な引数「%1」があります（一覧は vemra --help）")},
    {T::GivenTwice, N_("vemra: %1 が二度指定されています")},
    {T::AmplitudeAndNear,
     N_("vemra: --amplitude と --near は同時に指定できません（近点は遠点＋調節力で決まります）")},
    {T::NearBeyondFar, N_("vemra: --near の値 %1 は遠点 %2 D より遠くなります（%3 D）")},
    {T::AmplitudeTooLarge,
     N_("vemra: --amplitude の値 %1 は遠点 %2 D に対して大きすぎます（%3 D）")},
    {T::UnknownFormat,
     N_("vemra: --export のファイル名「%1」は .png、.svg、.pdf のいずれかで終わる必要があります")},
    {T::ScaleWithoutPng, N_("vemra: --scale は PNG の書き出し（--export 名前.png）にだけ使えます")},
    {T::ZoomWithExport,
     N_("vemra: --zoom はウィンドウの表示倍率で、--export とは使えません（PNG の倍率は --scale）")},
    {T::CannotWrite, N_("vemra: --export: 「%1」に書き込めません（%2）")},
    {T::NoDisplay,
     N_("vemra: ウィンドウを開けません: ディスプレイがありません（DISPLAY が設定されていません）")},
    {T::CannotConnect, N_("vemra: ウィンドウを開けません: ディスプレイ %1 に接続できません")},
    {T::SwitchWithValue, N_("vemra: %1 は値をとりません（一覧は vemra --help）")},
    {T::ValueIsAnOption, N_("vemra: %1 の値がありません。「%2」は値ではなくオプションです（%3）")},
    {T::SignConvention, N_("正の D は眼前です: --far 2 は 2 D の近視（遠点は眼前 50 cm）、"
                           "--far -2 は 2 D の遠視（遠点は眼後 50 cm）。")},
    {T::HelpPractice, N_("練習のパネルを開きます。SEED を与えると毎回同じ症例が出ます")},
    {T::HelpWorksheet,
     N_("ウィンドウを開かずに N 症例の練習問題と解答を PDF に書き出します（--export 名前.pdf）")},
    {T::HelpSeed, N_("ワークシートのシード（%1）。同じシードで同じワークシートになります")},
    {T::AllowedSeed, N_("0〜18446744073709551615 の整数")},
    {T::WorksheetWithoutPdf, N_("vemra: --worksheet には --export 名前.pdf が必要です")},
    {T::WorksheetWithCase,
     N_("vemra: --worksheet は症例を自分で作るため、--far などとは同時に使えません")},
    {T::SeedWithoutWorksheet,
     N_("vemra: --seed は --worksheet にだけ使えます（練習は --practice SEED）")},
    {T::PracticeWithExport,
     N_("vemra: --practice はウィンドウで練習するもので、--export とは使えません")},
    {T::CannotWriteWorksheet, N_("vemra: --worksheet: 「%1」に書き込めません（%2）")},
    {T::WebLink,
     N_("ウェブ版は同じオプションをページのアドレスの後に付けて受け付けます（同じ値の決まり、"
        "--language は lang）:\n  …/?far=2&amplitude=3&target=2.5&near-lens=3.5")},
};

// Evaluated at compile time: true only when every row i carries the id whose value is i and the
// table ends exactly at WebLink, so a missing, extra or misplaced row stops the build.
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < std::size(Texts); ++i) {
        // For example, swapping the rows of NotANumber (23) and OffTheGrid (24) puts id 24 at
        // index 23, and the check fails.
        if (static_cast<std::size_t>(Texts[i].id) != i) {
            return false;
        }
    }
    // The loop alone would pass a table cut short at the end; this ties the length to the last
    // enumerator, WebLink being 52, so the table must have 53 rows.
    return static_cast<std::size_t>(T::WebLink) + 1 == std::size(Texts);
}
static_assert(inEnumOrder(), "one row per text, in the order of CommandLineText");

} // namespace

// Returns the text with its placeholders %1, %2 … still in it, for the caller to fill; id must be
// one of the declared enumerators, since it indexes the table directly.
QString commandLineText(CommandLineText id, MessageLanguage language) {
    const std::string_view japanese = Texts[static_cast<std::size_t>(id)].japanese;
    // Only Japanese skips the catalogue; any other value of language gets the English translation
    // of the Japanese string.
    const std::string_view text =
        language == MessageLanguage::Japanese ? japanese : translate(japanese, Language::English);
    // The length is passed explicitly because a string_view need not end in a null, and is cast to
    // the signed size QString takes.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace vemra
