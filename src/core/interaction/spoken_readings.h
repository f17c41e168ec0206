// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says: the same figures a sighted student reads, with
// their unit and, for a distance, the side of the eye the point lies on. A
// bare "100" beside a scroll bar or in a readout hides whether the point is
// real (in front of the eye) or virtual (behind it); these texts never do.
// Every text is in the form's language.
#pragma once

#include "model/form.h"

#include <string>
#include <vector>

namespace vemra {

// A vergence as spoken, with its sign: "+2.00 D", "−1.00 D", "0.00 D".
std::string SpokenDiopters(double diopters);

// A distance in centimetres with the side of the eye it lies on ("眼前 25
// cm"), or optical infinity.
std::string SpokenDistance(const std::string& centimetres, Side side, Language language);

// A scroll bar's value as spoken: a point's vergence with its distance and
// side ("−1.00 D、眼後 100 cm", "−1.00 D, 100 cm behind the eye"), or the
// amplitude ("3.00 D").
std::string ScrollValueText(const Form& form, const ScrollBar& bar);

// A readout's value as spoken: a distance with its side and vergence
// ("眼後 100 cm（−1.00 D）"), the amplitude or an accommodation with its
// unit ("3.00 D"); empty while the readout is blank.
std::string ReadoutValueText(const Form& form, const TextBox& box);

// Composes one announcement per gesture: what the readouts and the lens
// captions say after it that they did not say before, each named ("遠点：眼後
// 100 cm（−1.00 D）。近点：…"), followed by the notice the gesture gave.
class GestureAnnouncer {
public:
    // Starts from what the form shows now.
    explicit GestureAnnouncer(const Form& form);

    // The announcement for everything that changed since the last call (or
    // the start), and `notice` if any; empty when there is nothing to say.
    std::string announce(std::string_view notice = {});
    // Takes what the form shows now as said, without announcing it (after
    // the language has changed, or a new case has begun).
    void resync();

private:
    std::vector<std::string> snapshot() const;

    const Form& m_form;
    std::vector<std::string> m_said;
};

} // namespace vemra
