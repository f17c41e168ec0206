// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's way into the core: a handful of plain exported functions. The
// page creates the window, passes on the user's gestures (a scroll bar moved
// to a value, a button clicked) and reads back what to show: the windowed
// widgets' states and the drawn scene as compact JSON, a message to show, and
// whether the window is to be printed or the session ended.
//
// Widgets are addressed by their index in the form's inventory; the page
// learns the indices from vemra_describe().
//
// The page's language is the core's too: the page asks which language the
// browser's preferred languages call for, sets it, and takes its own texts
// from the core's catalogue with the Japanese text as the key.
#include "arithmetic/decimal.h"
#include "i18n/language.h"
#include "interaction/case_link.h"
#include "interaction/case_setup.h"
#include "interaction/interaction.h"
#include "interaction/scale_drag.h"
#include "interaction/spoken_readings.h"
#include "interaction/window_buttons.h"
#include "model/form.h"
#include "practice/practice.h"
#include "scene/display_list.h"
#include "scene/look.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vemra {

namespace {

// A small JSON writer for the shapes the page reads: arrays, objects,
// strings, numbers and booleans.
class Json {
public:
    Json& comma() {
        if (!m_out.empty()) {
            const char last = m_out.back();
            if (last != '[' && last != '{' && last != ':' && last != ',') {
                m_out += ',';
            }
        }
        return *this;
    }
    Json& open(char bracket) {
        comma();
        m_out += bracket;
        return *this;
    }
    Json& close(char bracket) {
        m_out += bracket;
        return *this;
    }
    Json& key(std::string_view name) {
        string(name);
        m_out += ':';
        return *this;
    }
    Json& string(std::string_view text) {
        comma();
        m_out += '"';
        for (const char c : text) {
            switch (c) {
            case '"':
                m_out += "\\\"";
                break;
            case '\\':
                m_out += "\\\\";
                break;
            case '\n':
                m_out += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char Hex[] = "0123456789abcdef";
                    m_out += "\\u00";
                    m_out += Hex[(c >> 4) & 0xf];
                    m_out += Hex[c & 0xf];
                } else {
                    m_out += c;
                }
            }
        }
        m_out += '"';
        return *this;
    }
    Json& number(double value) {
        comma();
        // Twips and colours are whole numbers nearly always; the exact
        // decimal text is needed only for the rest (font sizes, half twips).
        if (value == std::floor(value) && std::fabs(value) < 1e15) {
            m_out += std::to_string(static_cast<long long>(value));
        } else {
            m_out += ExactText(value);
        }
        return *this;
    }
    // A number that is not a whole one, with as many digits as it takes to
    // read back the same double (17 significant).
    Json& fullNumber(double value) {
        comma();
        m_out += SignificantText(value, 17);
        return *this;
    }
    Json& boolean(bool value) {
        comma();
        m_out += value ? "1" : "0";
        return *this;
    }
    Json& colour(const Rgb& rgb) {
        static constexpr char Hex[] = "0123456789abcdef";
        std::string text = "#";
        for (const std::uint8_t part : {rgb.r, rgb.g, rgb.b}) {
            text += Hex[part >> 4];
            text += Hex[part & 0xf];
        }
        return string(text);
    }
    Json& colour(const std::optional<Rgb>& rgb) {
        if (rgb) {
            return colour(*rgb);
        }
        comma();
        m_out += "0";
        return *this;
    }
    Json& rect(const Rect& box) {
        return number(box.left).number(box.top).number(box.width).number(box.height);
    }
    Json& font(const FontSpec& font) {
        const char* face = font.face == FontFace::FixedPitch     ? "f"
                           : font.face == FontFace::Proportional ? "p"
                                                                 : "d";
        return string(face).number(font.points).boolean(font.bold).boolean(font.italic);
    }

    std::string& text() { return m_out; }

private:
    std::string m_out;
};

char alignCode(Align align) {
    switch (align) {
    case Align::Right:
        return 'r';
    case Align::Centre:
        return 'c';
    case Align::Left:
        break;
    }
    return 'l';
}

// How the page draws what the scene and the widgets describe: the core's look.
void writeLook(Json& json) {
    json.open('{').key("twipsPerPixel").number(TwipsPerPixel);
    json.key("hatchSpacing").number(HatchSpacing);
    json.key("pixelsPerPoint").fullNumber(PixelsPerPoint);
    json.key("faces").open('{');
    for (const auto& [code, face] :
         {std::pair{"p", FontFace::Proportional}, std::pair{"f", FontFace::FixedPitch},
          std::pair{"d", FontFace::Dialog}}) {
        json.key(code).open('[');
        for (const std::string_view family : familyNames(face)) {
            json.string(family);
        }
        json.close(']');
    }
    json.close('}').key("genericFace").string(GenericFace);
    json.key("buttonEdge").open('{').key("outerLight").colour(ButtonEdge.outerLight);
    json.key("innerLight").colour(ButtonEdge.innerLight);
    json.key("innerShadow").colour(ButtonEdge.innerShadow);
    json.key("outerShadow").colour(ButtonEdge.outerShadow).close('}');
    const FrameChrome& frame = AgeTableChrome;
    json.key("frame").open('{').key("etchDark").colour(frame.etchDark);
    json.key("etchLight").colour(frame.etchLight);
    json.key("captionLeft").number(frame.captionLeft);
    json.key("captionPadding").number(frame.captionPadding);
    json.key("outlineRight").number(frame.outlineRight);
    json.key("outlineBottom").number(frame.outlineBottom).close('}');
    json.close('}');
}

// One drawn primitive as a short array whose first element says its kind.
struct PrimitiveWriter {
    Json& json;
    void operator()(const RectItem& rect) const {
        json.open('[').string("r").rect(rect.box);
        json.colour(rect.fill).colour(rect.hatch).colour(rect.border).close(']');
    }
    void operator()(const LineItem& line) const {
        json.open('[').string("l").number(line.x1).number(line.y1).number(line.x2).number(line.y2);
        json.colour(line.color).number(line.widthPx).boolean(line.dotted).close(']');
    }
    void operator()(const TextItem& text) const {
        const char align[] = {alignCode(text.align), '\0'};
        json.open('[').string("t").rect(text.box).string(text.text);
        json.string(align).colour(text.color);
        json.font(text.font).boolean(text.middle).close(']');
    }
    void operator()(const PictureItem& picture) const {
        json.open('[').string("p").rect(picture.box).string(picture.resource).close(']');
    }
};

void writePrimitives(Json& json, const DisplayList& scene) {
    json.open('[');
    const PrimitiveWriter write{json};
    for (const Primitive& primitive : scene.primitives) {
        std::visit(write, primitive.item);
    }
    json.close(']');
}

// The browser cannot wait inside a handler: a modal dialog opens only after
// the handler has returned. That is enough here, because the one message the
// handlers show ends the near-point change at once (it is the last thing
// that handler does), and a nested near-point change never refuses: it runs
// with the value that far point plus amplitude gave it. So the port only
// records the message, and the page shows it as a modal dialog once the
// gesture's handlers have all run. A second message within one gesture
// cannot arise; were it to, the first one would be shown, once.
class PageMessages : public MessagePort {
public:
    void showMessage(std::string_view text) override {
        if (pending.empty()) {
            pending = text;
        }
    }
    std::string pending;
};

// Printing and ending the session are the page's: both are asked for here
// and carried out by the page after the handler returns.
class PagePrinter : public PrinterPort {
public:
    void printWindow() override { requested = true; }
    bool requested = false;
};

class PageSession : public SessionPort {
public:
    void endProgram() override { ended = true; }
    bool ended = false;
};

struct Session {
    explicit Session(Language language)
        : form(language) {}
    Form form;
    PageMessages messages;
    PagePrinter printer;
    PageSession session;
    Interaction interaction{form, messages, printer, session};
    GestureAnnouncer announcer{form}; // what screen readers were last told
    DisplayList scene;                // as last handed to the page; tooltips are looked up in it
    ScaleDrag drag;                   // a drag on the scale, and the handle hovered
};

Language pageLanguage = Language::Japanese; // of every session from now on
std::unique_ptr<Session> current;
std::unique_ptr<PracticeSession> practice; // while the practice panel is open
std::string reply;                         // the text of the last answer, valid until the next call

Widget* widgetAt(int index) {
    if (!current || index < 0 ||
        static_cast<std::size_t>(index) >= current->form.widgets().size()) {
        return nullptr;
    }
    return current->form.widgets()[static_cast<std::size_t>(index)].get();
}

const char* answer(Json& json) {
    reply = std::move(json.text());
    return reply.c_str();
}

const char* answer(std::string_view text) {
    reply = text;
    return reply.c_str();
}

const char* kindName(WidgetKind kind) {
    switch (kind) {
    case WidgetKind::Button:
        return "button";
    case WidgetKind::ScrollBar:
        return "scrollbar";
    case WidgetKind::TextBox:
        return "text";
    case WidgetKind::Frame:
        return "frame";
    default:
        return "drawn";
    }
}

void describeWidget(Json& json, int index, const Widget& widget) {
    json.open('{').key("index").number(index).key("name").string(widget.name());
    json.key("kind").string(kindName(widget.kind()));
    json.key("rect").open('[').rect(static_cast<const BoxWidget&>(widget).rect()).close(']');
    // A page cannot close its tab: EXIT ends the session in the page.
    json.key("tooltip").string(widget.name() == "EXIT"
                                   ? translate(PageExitTooltip, current->form.language())
                                   : widget.tooltip());
    json.key("label").string(widget.accessibleName());
    switch (widget.kind()) {
    case WidgetKind::Button: {
        const auto& button = static_cast<const Button&>(widget);
        json.key("face").colour(button.faceColor);
        json.key("font").open('[').font(button.font).close(']');
        break;
    }
    case WidgetKind::ScrollBar: {
        const auto& bar = static_cast<const ScrollBar&>(widget);
        json.key("min").number(bar.min).key("max").number(bar.max);
        json.key("small").number(bar.smallChange).key("large").number(bar.largeChange);
        break;
    }
    case WidgetKind::TextBox: {
        const auto& box = static_cast<const TextBox&>(widget);
        json.key("back").colour(box.backColor).key("fore").colour(box.foreColor);
        json.key("font").open('[').font(box.font).close(']');
        json.key("tabStop").boolean(box.tabStop);
        break;
    }
    case WidgetKind::Frame: {
        const auto& frame = static_cast<const Frame&>(widget);
        json.key("caption").string(frame.caption).key("back").colour(frame.backColor);
        json.key("font").open('[').font(frame.font).close(']');
        json.key("labels");
        writePrimitives(json, buildFrameScene(frame));
        break;
    }
    default:
        break;
    }
    json.close('}');
}

// What a windowed widget shows that handlers may change: [visible, value],
// the value being a button's caption; a scroll bar's is [visible, value,
// value text], a text box's [visible, text, value as spoken], the spoken
// texts carrying the unit and the side of the eye that the bare figures do not.
void writeWidgetState(Json& json, const Form& form, const Widget& widget) {
    json.open('[').boolean(widget.visible());
    switch (widget.kind()) {
    case WidgetKind::Button:
        json.string(static_cast<const Button&>(widget).caption());
        break;
    case WidgetKind::ScrollBar: {
        const auto& bar = static_cast<const ScrollBar&>(widget);
        json.number(bar.value()).string(ScrollValueText(form, bar));
        break;
    }
    case WidgetKind::TextBox: {
        const auto& box = static_cast<const TextBox&>(widget);
        json.string(box.text()).string(ReadoutValueText(form, box));
        break;
    }
    default:
        json.number(0);
        break;
    }
    json.close(']');
}

const char* answerFormName(AnswerForm form) {
    switch (form) {
    case AnswerForm::Distance:
        return "distance";
    case AnswerForm::Dioptres:
        return "dioptres";
    case AnswerForm::Choice:
        break;
    }
    return "choice";
}

void writeStrings(Json& json, const std::vector<std::string>& texts) {
    json.open('[');
    for (const std::string& text : texts) {
        json.string(text);
    }
    json.close(']');
}

} // namespace

} // namespace vemra

using namespace vemra;

extern "C" {

// Starts a session: a new window in its start-up state, in the page's
// language. No handler runs.
EMSCRIPTEN_KEEPALIVE void vemra_start() {
    current.reset();
    current = std::make_unique<Session>(pageLanguage);
}

// The language ("ja" or "en") for the browser's preferred languages, most
// preferred first, one a line (navigator.languages): the desktop's rule.
EMSCRIPTEN_KEEPALIVE const char* vemra_language_for(const char* preferred) {
    std::vector<std::string> languages;
    std::string_view rest = preferred;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (const std::string_view tag = rest.substr(0, end); !tag.empty()) {
            languages.emplace_back(tag);
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return answer(languageCode(languageForPreferences(languages)));
}

// Sets the page's language by its code ("ja" or "en"; anything else is
// ignored): the window in use rewrites all its texts, and later sessions
// start in it. The scene kept for tooltips is built again in the new
// language, so that a tooltip asked for before the next frame is in it too.
EMSCRIPTEN_KEEPALIVE void vemra_set_language(const char* code) {
    if (const std::optional<Language> language = languageFromCode(code); language) {
        pageLanguage = *language;
        if (current) {
            current->form.setLanguage(*language);
            current->scene = buildScene(current->form);
            current->announcer.resync(); // the same figures, not news
        }
    }
}

// One of the page's own texts, given as its Japanese source text, in the
// page's language.
EMSCRIPTEN_KEEPALIVE const char* vemra_translate(const char* japanese) {
    return answer(translate(japanese, pageLanguage));
}

// Starts practice with a seed as typed ("7"): "" when started, "bad" for a
// seed that is not a whole number of at most 64 bits.
EMSCRIPTEN_KEEPALIVE const char* vemra_practice_start(const char* seed) {
    const std::optional<std::uint64_t> parsed = parseSeed(seed);
    if (!parsed) {
        return answer("bad");
    }
    practice = std::make_unique<PracticeSession>(*parsed);
    return answer("");
}

// The practice case in the page's language: {seed, index, statement, link,
// far, amplitude, target (dioptres as a link writes them), age, questions:
// [{text, form: "distance"|"dioptres"|"choice", unit, choices}], score:
// [right first time, right after help, asked]}; "" before practice starts.
EMSCRIPTEN_KEEPALIVE const char* vemra_practice_case() {
    if (!practice) {
        return answer("");
    }
    const PracticeCase& shown = practice->current();
    Json json;
    json.open('{').key("seed").string(std::to_string(practice->seed()));
    json.key("index").number(practice->caseIndex());
    json.key("statement").string(caseStatement(shown, pageLanguage));
    json.key("link").string(linkQuery(caseLink(shown)));
    json.key("far").string(linkDioptres(shown.farPoint, false));
    json.key("amplitude").string(linkDioptres(shown.amplitude, true));
    json.key("target").string(linkDioptres(shown.target, false));
    json.key("age").number(shown.age);
    json.key("questions").open('[');
    for (const Question& question : practice->questions()) {
        json.open('{').key("text").string(questionText(shown, question, pageLanguage));
        json.key("form").string(answerFormName(question.form));
        json.key("unit").string(questionUnit(question.form));
        json.key("choices");
        writeStrings(json, questionChoices(question.kind, pageLanguage));
        json.close('}');
    }
    json.close(']');
    json.key("score").open('[').number(practice->rightFirstTime());
    json.number(practice->rightAfterHelp()).number(practice->asked()).close(']');
    json.close('}');
    return answer(json);
}

// Checks the answer to question `number` (0-based): the number as typed, the
// side (0 in front, 1 behind, 2 at infinity, -1 none), the choice (-1
// none). Gives {verdict: "correct"|"incorrect"|"unreadable", text}.
EMSCRIPTEN_KEEPALIVE const char* vemra_practice_check(int number, const char* typed, int side,
                                                      int choice) {
    if (!practice || number < 0) {
        return answer("");
    }
    static constexpr Side Sides[] = {Side::InFront, Side::Behind, Side::AtInfinity};
    Response response;
    response.number = typed;
    if (side >= 0 && side < 3) {
        response.side = Sides[side];
    }
    if (choice >= 0) {
        response.choice = choice;
    }
    const auto index = static_cast<std::size_t>(number);
    const Verdict verdict = practice->check(index, response);
    const AnswerForm form = index < practice->questions().size() ? practice->questions()[index].form
                                                                 : AnswerForm::Choice;
    Json json;
    json.open('{').key("verdict").string(verdict == Verdict::Correct     ? "correct"
                                         : verdict == Verdict::Incorrect ? "incorrect"
                                                                         : "unreadable");
    json.key("text").string(verdictText(verdict, form, pageLanguage)).close('}');
    return answer(json);
}

// Sets the window to the practice case's solution by the user's gestures;
// the page shows the frame afterwards.
EMSCRIPTEN_KEEPALIVE void vemra_practice_show() {
    if (practice && current) {
        practice->helped();
        showSolution(current->form, practice->current());
    }
}

EMSCRIPTEN_KEEPALIVE void vemra_practice_next() {
    if (practice) {
        practice->next();
    }
}

EMSCRIPTEN_KEEPALIVE void vemra_practice_stop() {
    practice.reset();
}

// A worksheet of `count` cases from a seed as typed, in the page's language:
// {title, instructions, answerKeyTitle, sideChoices, cases: [{heading,
// statement, link, options, questions: [{text, unit, choices, answer}]}]};
// "" for a seed or count that cannot be used.
EMSCRIPTEN_KEEPALIVE const char* vemra_worksheet(const char* seed, int count) {
    const std::optional<std::uint64_t> parsed = parseSeed(seed);
    if (!parsed || count < 1 || count > MaximumWorksheetCases) {
        return answer("");
    }
    const Worksheet sheet = makeWorksheet(*parsed, count, pageLanguage);
    Json json;
    json.open('{').key("title").string(sheet.title);
    json.key("instructions").string(sheet.instructions);
    json.key("answerKeyTitle").string(sheet.answerKeyTitle);
    json.key("sideChoices").string(sheet.sideChoices);
    json.key("cases").open('[');
    for (const WorksheetCase& entry : sheet.cases) {
        json.open('{').key("heading").string(entry.heading);
        json.key("statement").string(entry.statement);
        json.key("link").string(entry.link);
        json.key("options").string(entry.options);
        json.key("questions").open('[');
        for (const WorksheetQuestion& question : entry.questions) {
            json.open('{').key("text").string(question.text);
            json.key("unit").string(question.unit);
            json.key("choices");
            writeStrings(json, question.choices);
            json.key("answer").string(question.answer).close('}');
        }
        json.close(']').close('}');
    }
    json.close(']').close('}');
    return answer(json);
}

// The window as it is built: its title, language, size and background, and every windowed
// widget (index, name, kind, box, tooltip, accessible name, look and
// ranges); "tabOrder" lists their names in the order Tab reaches them;
// "look" is how to draw: twips per pixel, the hatch's spacing, pixels per
// point, the font families of each face ("p", "f", "d") most wanted first
// and the generic family that ends them, the edge colours of a coloured
// button and the chrome of the age table's frame.
EMSCRIPTEN_KEEPALIVE const char* vemra_describe() {
    Json json;
    json.open('{').key("caption").string(current->form.title());
    json.key("language").string(languageCode(current->form.language()));
    json.key("width").number(Form::ClientWidth).key("height").number(Form::ClientHeight);
    json.key("background").colour(Form::BackColor);
    json.key("widgets").open('[');
    const auto& widgets = current->form.widgets();
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (widgets[i]->isWindowed()) {
            describeWidget(json, static_cast<int>(i), *widgets[i]);
        }
    }
    json.close(']').key("tabOrder").open('[');
    for (const Widget* widget : current->form.tabOrder()) {
        json.string(widget->name());
    }
    json.close(']').key("look");
    writeLook(json);
    json.close('}');
    return answer(json);
}

// A scroll bar set to a value by the user (arrow, trough, thumb, key or
// wheel): its change handler runs, with any nested changes, if the value
// differs. Values outside the bar's range are taken to its nearer end.
EMSCRIPTEN_KEEPALIVE void vemra_set_value(int index, int value) {
    if (auto* bar = dynamic_cast<ScrollBar*>(widgetAt(index)); bar != nullptr) {
        bar->setValue(value);
    }
}

// A button clicked by the user: its click handler runs.
EMSCRIPTEN_KEEPALIVE void vemra_click(int index) {
    if (auto* button = dynamic_cast<Button*>(widgetAt(index)); button != nullptr) {
        button->click();
    }
}

// Text the user typed into a text box: kept, and read by nothing.
EMSCRIPTEN_KEEPALIVE void vemra_type(int index, const char* text) {
    if (auto* box = dynamic_cast<TextBox*>(widgetAt(index)); box != nullptr) {
        box->setTypedText(text);
    }
}

// Everything the page shows after a gesture, as one object:
//   "w": the windowed widgets' [visible, value] in the order of vemra_describe;
//   "s": the drawn scene, back to front; "r": the readable drawn texts;
//   "m": the message to show ("" for none); "p": print asked for;
//   "x": the session ended;
//   "a": the one announcement for screen readers of what the gesture changed
//   ("" for nothing), "n": the notice of a value stopped short ("" for none).
// The message, the announcement, the notice and the two requests are handed
// over once.
EMSCRIPTEN_KEEPALIVE const char* vemra_frame() {
    Session& s = *current;
    s.scene = buildScene(s.form);
    const std::string notice = s.form.takeNotice();
    const std::string announcement = s.announcer.announce(notice);
    Json json;
    json.open('{').key("w").open('[');
    for (const auto& widget : s.form.widgets()) {
        if (widget->isWindowed()) {
            writeWidgetState(json, s.form, *widget);
        }
    }
    json.close(']').key("s");
    writePrimitives(json, s.scene);
    json.key("r").open('[');
    for (const ReadableText& text : s.scene.readable) {
        json.open('[').string(text.widget).string(text.text).string(text.description);
        json.rect(text.box).boolean(text.visible).close(']');
    }
    json.close(']');
    json.key("m").string(s.messages.pending);
    json.key("a").string(announcement).key("n").string(notice);
    json.key("p").boolean(s.printer.requested).key("x").boolean(s.session.ended);
    json.close('}');
    s.messages.pending.clear();
    s.printer.requested = false;
    s.session.ended = false;
    return answer(json);
}

// The frame of a window set to the solution of case `index` of the series
// of `seed`, in the page's language, for a worksheet's answer key; the
// window in use stays as it is. "" for a seed that cannot be used.
EMSCRIPTEN_KEEPALIVE const char* vemra_solved_frame(const char* seed, int index) {
    const std::optional<std::uint64_t> parsed = parseSeed(seed);
    if (!parsed || index < 0) {
        return answer("");
    }
    auto solved = std::make_unique<Session>(pageLanguage);
    showSolution(solved->form, practiceCase(*parsed, index));
    std::swap(current, solved);
    const char* frame = vemra_frame();
    std::swap(current, solved);
    return frame;
}

// The language a link's query asks for with `lang` ("ja" or "en"), or ""
// (none, or one this window does not speak).
EMSCRIPTEN_KEEPALIVE const char* vemra_link_language(const char* query) {
    const CaseLink link = readCaseLink(parseLinkQuery(query), pageLanguage);
    return answer(link.language ? languageCode(*link.language) : std::string_view());
}

// Opens the case a link's query gives in the session, by the gestures a
// user would make, as `vemra --far …` does; returns what of the link was
// not followed, one notice a line, in the page's language ("" for none).
// The page shows the frame afterwards; a message a handler raises comes
// with it.
EMSCRIPTEN_KEEPALIVE const char* vemra_open_link(const char* query) {
    const CaseLink link = readCaseLink(parseLinkQuery(query), pageLanguage);
    if (current && !link.setup.empty()) {
        applyCase(current->form, link.setup);
    }
    std::string notices;
    for (const std::string& notice : link.notices) {
        notices += (notices.empty() ? "" : "\n") + notice;
    }
    return answer(notices);
}

// The query of a link to the case on screen ("far=2&amplitude=3…"; "" for
// a window as it starts).
EMSCRIPTEN_KEEPALIVE const char* vemra_case_query() {
    return answer(current ? linkQuery(caseLinkOf(current->form)) : std::string());
}

// The tooltip of the drawn element under a point (twips) as
// [widget, tooltip, left, top, width, height], or "" where there is none.
EMSCRIPTEN_KEEPALIVE const char* vemra_tooltip_at(float x, float y) {
    const Primitive* shown = current ? current->scene.tooltipAt(x, y) : nullptr;
    Json json;
    if (shown != nullptr) {
        json.open('[').string(shown->origin.widget).string(shown->origin.tooltip);
        json.rect(*shown->hitBox()).close(']');
    }
    return answer(json);
}

// Drags on the scale (points and the reach of a grab zone in twips; see
// interaction/scale_drag.h). A press takes the handle there, answering 1 if
// there is one; the pointer moves; the release sets the handle's scroll bar
// once, as a released thumb drag does, answering 1 if its value changed (the
// page shows the frame afterwards); a cancelled drag changes nothing.
EMSCRIPTEN_KEEPALIVE int vemra_drag_begin(float x, float y, float reach) {
    return current && current->drag.begin(current->form, x, y, reach) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void vemra_drag_move(float x) {
    if (current) {
        current->drag.move(x);
    }
}

EMSCRIPTEN_KEEPALIVE int vemra_drag_release() {
    return current && current->drag.release() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void vemra_drag_cancel() {
    if (current) {
        current->drag.cancel();
    }
}

// The mouse rests at a point (no button down): answers which handle is there
// (1 + its HandleKind; 0 for none), and the overlay shows it; a point off the
// canvas (x < 0) shows none.
EMSCRIPTEN_KEEPALIVE int vemra_hover(float x, float y, float reach) {
    if (!current) {
        return 0;
    }
    if (x < 0) {
        current->drag.leave();
        return 0;
    }
    ScaleDrag& drag = current->drag;
    return drag.hover(current->form, x, y, reach) ? int(*drag.hovered()) + 1 : 0;
}

// Every handle shown (1), for a pointer that cannot hover, or only the one
// hovered or dragged (0).
EMSCRIPTEN_KEEPALIVE void vemra_show_handles(int all) {
    if (current) {
        current->drag.showAll(all != 0);
    }
}

// What to draw over the scene for the handles, as the scene's primitives
// ("[]" while there is nothing).
EMSCRIPTEN_KEEPALIVE const char* vemra_overlay() {
    DisplayList overlay;
    if (current) {
        overlay.primitives = current->drag.overlay(current->form);
    }
    Json json;
    writePrimitives(json, overlay);
    return answer(json);
}

} // extern "C"
