// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Japanese Gothic faces are found whatever the user's language: the font
// database lists each face under its name in that language ("IPA Pゴシック"
// under Japanese, "IPAPGothic" otherwise). CTest runs these cases once as the
// environment is and once under a Japanese locale.
#include "desktop/fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QStringList>

namespace vemra {
namespace {

struct FaceCase {
    const char* name;
    FontFace face;
    QStringList acceptable; // the face's names, in any language
};

const FaceCase FaceCases[] = {
    {"Proportional",
     FontFace::Proportional,
     {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
      QStringLiteral("IPA Pゴシック")}},
    {"FixedPitch",
     FontFace::FixedPitch,
     {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
      QStringLiteral("IPAゴシック")}},
};

class JapaneseFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(JapaneseFaceTest, IsTheIntendedGothicFace) {
    const FaceCase& c = GetParam();
    const QString family = QFontInfo(toQFont({c.face, 12, false, false})).family();
    EXPECT_TRUE(c.acceptable.contains(family)) << family.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fonts, JapaneseFaceTest, ::testing::ValuesIn(FaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fonts, NoNoticeWhenAJapaneseFaceIsInstalled) {
    EXPECT_TRUE(missingJapaneseFontNotice().isEmpty()) << missingJapaneseFontNotice().toStdString();
}

} // namespace
} // namespace vemra
