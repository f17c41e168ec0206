// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A case as a link: the command line's options as the query of the page's
// address (`?far=2&amplitude=3&target=2.5&near-lens=3.5`, and `near`,
// `distance-lens`, `lang=ja|en`). Values follow the command line's rules:
// dioptres on the quarter-dioptre grid within each bar's range, the
// amplitude or the near point but not both, the near point not beyond the
// far point, far point plus amplitude within the near-point bar.
//
// A link that cannot be followed opens the window as it starts, with a
// notice naming the parameter and what it allows: a case half applied would
// show the student something nobody asked for. Parameters this window does
// not know are ignored with a notice (links pass through mail and chat
// programs that add their own), as is a language it does not speak.
#pragma once

#include "i18n/language.h"
#include "interaction/case_setup.h"
#include "model/form.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vemra {

using LinkParameters = std::vector<std::pair<std::string, std::string>>;

struct CaseLink {
    CaseSetup setup;                  // empty when the link gives no case or a bad one
    std::optional<Language> language; // from `lang`
    std::vector<std::string> notices; // what was not followed, in the window's language
};

// The parameters of a query ("far=2&near-lens=3.5", without the "?"), in
// their order, percent-decoded. A "+" stays a plus sign, as in `far=+2`,
// rather than the space it stands for in a form's query.
LinkParameters parseLinkQuery(std::string_view query);

// Reads a link's parameters (names and values already percent-decoded, in
// the order given); the notices are written in `language`.
CaseLink readCaseLink(const LinkParameters& parameters, Language language);

// The parameters of the case the window shows, in the order the case is
// applied: the far point and amplitude once the eye has been set, the
// target once it has been placed, each pair of spectacles worn with its
// lens. Empty for a window as it starts.
LinkParameters caseLinkOf(const Form& form);

// "far=2&amplitude=3": the parameters as a query, without the "?".
std::string linkQuery(const LinkParameters& parameters);

// A value in dioptres as a link writes it: "2", "-1.5", "0.25".
std::string linkDioptres(ScrollUnits units, bool amplitude);

} // namespace vemra
