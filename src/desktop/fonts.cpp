// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include "scene/look.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace vemra {

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Any installed face that covers Japanese, preferring a Gothic (sans) one.
const QString& anyJapaneseFamily() {
    static const QString family = [] {
        const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
        for (const QString& name : families) {
            if (name.contains(QStringLiteral("Gothic"), Qt::CaseInsensitive) ||
                name.contains(QStringLiteral("Sans"), Qt::CaseInsensitive)) {
                return name;
            }
        }
        return families.value(0);
    }();
    return family;
}

// The families asked for a face, by their own names: the face's designed
// family and its free counterpart, then those of the other pitch. Qt falls
// back on its own beyond them; the names other systems use are the page's.
QStringList familiesFor(FontFace face) {
    const FaceFamilies& own = faceFamilies(face);
    const FaceFamilies& other =
        faceFamilies(face == FontFace::FixedPitch ? FontFace::Proportional : FontFace::FixedPitch);
    return {toQString(own.designed.name), toQString(own.free.name), toQString(other.designed.name),
            toQString(other.free.name)};
}

// The first of the families that is installed, or an empty string; looked up
// once per face, as Qt would otherwise try every absent face, and collect
// fallbacks for it, each time a new size or weight is first used. The font
// database lists a face under its name in the user's language ("IPA Pゴシック"
// under a Japanese locale, "IPAPGothic" otherwise); the other names are
// aliases, which only a slower query resolves, so that one is asked only
// when the list has none of the families.
QString firstInstalledOf(const QStringList& families) {
    const QStringList listed = QFontDatabase::families();
    for (const QString& family : families) {
        if (listed.contains(family)) {
            return family;
        }
    }
    for (const QString& family : families) {
        if (QFontDatabase::hasFamily(family)) {
            return family;
        }
    }
    return {};
}

const QString& installedFamilyFor(FontFace face) {
    static const auto firstInstalled = [](FontFace wanted) {
        if (QString family = firstInstalledOf(familiesFor(wanted)); !family.isEmpty()) {
            return family;
        }
        // Sorting every face by the scripts it covers is slow; only done when
        // none of the named faces is installed.
        return anyJapaneseFamily();
    };
    static const QString proportional = firstInstalled(FontFace::Proportional);
    static const QString fixedPitch = firstInstalled(FontFace::FixedPitch);
    return face == FontFace::FixedPitch ? fixedPitch : proportional;
}

} // namespace

size_t qHash(const FontSpec& spec, size_t seed = 0) {
    return qHashMulti(seed, static_cast<int>(spec.face), spec.points, spec.bold, spec.italic);
}

QFont toQFont(const FontSpec& spec) {
    static QHash<FontSpec, QFont> cache;
    const auto found = cache.constFind(spec);
    if (found != cache.constEnd()) {
        return *found;
    }
    QFont font;
    if (const QString& family = installedFamilyFor(spec.face); !family.isEmpty()) {
        font.setFamilies({family});
    }
    font.setStyleHint(spec.face == FontFace::FixedPitch ? QFont::TypeWriter : QFont::SansSerif);
    font.setFixedPitch(spec.face == FontFace::FixedPitch);
    font.setPixelSize(qRound(spec.points * PixelsPerPoint));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    cache.insert(spec, font);
    return font;
}

QFont toQFont(const FontSpec& spec, double zoom) {
    QFont font = toQFont(spec);
    if (zoom != 1.0) {
        font.setPixelSize(qRound(font.pixelSize() * zoom));
    }
    return font;
}

QString missingJapaneseFontNotice() {
    if (!firstInstalledOf(familiesFor(FontFace::Proportional)).isEmpty()) {
        return {};
    }
    const FaceFamilies& wanted = faceFamilies(FontFace::Proportional);
    return QStringLiteral("vemra: no Japanese Gothic font found (wanted \"%1\" or \"%2\"); "
                          "install the Debian package fonts-ipafont-gothic for the intended look")
        .arg(toQString(wanted.designed.name), toQString(wanted.free.name));
}

} // namespace vemra
