/*
 * Draws and writes the sample course's content tree: movies, sounds, pictures and a short video.
 * SampleContent::write takes the course description and passes its lessons and quizzes to
 * unitFiles, then adds the textbook, the rewards, the card picture and the video. A movie builder
 * fills one MovieWriter with named symbols, places them in a root clip and hands the writer to
 * saveMovie. Symbols refer to one another by name, so a name has to match between where it is
 * defined and where it is placed. Instance names, frame labels and exported class names are set
 * beside them for the code that plays the movies.
 */
#include "SampleContent.h"

#include "LectureNarration.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <variant>

#include "SampleCourse.h"
#include "SampleMedia.h"
#include "downloading/ContentPaths.h"
#include "platform/movie/MovieWriter.h"

namespace qv::courseserver {

namespace {

namespace fs = std::filesystem;
using platform::MovieAction;
using platform::MovieButtonState;
using platform::MovieGradientBox;
using platform::MovieKey;
using platform::MovieShape;
using platform::MovieShapeCommand;
using platform::MovieText;
using platform::MovieTimeline;
using platform::MovieWriter;
using platform::TextAlign;

constexpr const char* FONT = "Andika";
// Colours are 0xRRGGBB, the order in which rgb() takes them apart for cairo.
constexpr uint32_t INK = 0x23395B;
constexpr uint32_t PAPER = 0xFFFDF6;
constexpr uint32_t CARD = 0xFFFFFF;
constexpr uint32_t ACCENT = 0x3A7BD5;
constexpr uint32_t SOFT = 0xDCE8F8;
constexpr uint32_t GOLD = 0xF5C518;
// Frame counts are worked out from this rate: a lecture slide lasts 48 frames, a lecture question
// 12 and a solution 72.
constexpr int FPS = 24;
// The problem's card and panel keep left of the lesson keypad and the
// control panel, which stand at the stage's right from x 696.
constexpr double PANEL_W = 670;
// Text placed at x 50 ends at 660, which leaves 20 units inside a card that runs from 30 to 680.
constexpr double TEXT_W = 610;

// Makes the folders above the file and replaces a file that is already there. The test after the
// insertion also catches a file that did not open, because a stream in a failed state stays
// failed.
void writeBytes(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// Every movie is read back by the project's parser before it is written.
void saveMovie(const fs::path& file, const MovieWriter& w)
{
    // An empty string means the movie was accepted. The check comes before the write, so a refused
    // movie stops the run by exception and leaves an earlier file of that name as it was.
    std::string problem = w.check(file.filename().string());
    if (!problem.empty())
        throw std::runtime_error("the generator drew a movie its reader refuses: " + problem);
    writeBytes(file, w.toBytes(true));
}

// pad(7, 3) gives "007", and pad(1234, 3) gives "1234" uncut. The length test also keeps the
// unsigned subtraction from wrapping when the number is wider than asked.
std::string pad(int n, int width)
{
    std::string s = std::to_string(n);
    return s.size() >= static_cast<size_t>(width) ? s : std::string(width - s.size(), '0') + s;
}

// Adds the path alone: the caller sets line and fill beforehand and ends the fill afterwards,
// usually by chaining on the returned shape.
MovieShape& roundRect(MovieShape& s, double x, double y, double w, double h, double r)
{
    MovieShapeCommand c;
    c.op = MovieShapeCommand::Op::RoundRect;
    c.args = {x, y, w, h, r};
    return s.add(c);
}

// The outline is drawn from 0, 0, so a card's placement is its top left corner, and text laid over
// it is offset from that same point.
MovieShape& card(MovieWriter& w, const std::string& name, double width, double height, uint32_t fill,
                 double alpha = 1, uint32_t border = SOFT)
{
    auto& s = w.shape(name);
    s.lineStyle(2, border).fill(fill, alpha);
    roundRect(s, 0, 0, width, height, 18);
    s.endFill();
    return s;
}

// The height asked for is a minimum. At size 24 a line needs ceil(37.44) + 4 = 42, so the "Check"
// label, which asks for 40, gets 42. Bold is touched when wanted and otherwise left at the
// format's own default.
MovieText& text(MovieWriter& w, const std::string& name, const std::string& content, double width, double height,
                double size, uint32_t color = INK, TextAlign align = TextAlign::Left, bool bold = false)
{
    // Room for one whole line of the font, descenders included.
    auto& t = w.text(name, content, width, std::max(height, std::ceil(size * 1.56) + 4));
    t.format.font = FONT;
    t.format.size = size;
    t.format.color = color;
    t.format.align = align;
    if (bold)
        t.format.bold = true;
    t.multiline = true;
    t.wordWrap = true;
    t.isStatic = true;
    t.selectable = false;
    return t;
}

// The pieces every movie of the course shares.
void commonSymbols(MovieWriter& w, double width = 960, double height = 550)
{
    // The paper is defined here but not shown: a movie has to place it in its own root, which the
    // callers do under the instance name "questionbg". The coloured band comes second so that it
    // lies over the paper's top 8 units.
    auto& paper = w.shape("paper");
    paper.fill(PAPER).rect(0, 0, width, height).endFill();
    paper.fill(ACCENT).rect(0, 0, width, 8).endFill();
}

// A typing box the faux inputs drive: frame 1 at rest, frame 2 active, and
// the text field "textBox" over both.
void boxSymbols(MovieWriter& w)
{
    // The panels of one problem set share a writer and each calls this, so the box is defined the
    // first time and found by name afterwards.
    if (w.document().symbol("fauxBox"))
        return;
    auto& rest = w.shape("boxRest");
    rest.lineStyle(2, 0x8A97A8).fill(CARD);
    roundRect(rest, 0, 0, 96, 52, 8).endFill();
    auto& active = w.shape("boxActive");
    active.lineStyle(3, ACCENT).fill(0xF4F8FF);
    roundRect(active, 0, 0, 96, 52, 8).endFill();
    auto& field = w.text("boxField", "", 88, 48);
    field.format.font = FONT;
    field.format.size = 28;
    field.format.color = INK;
    field.format.align = TextAlign::Center;
    field.input = true;
    field.maxChars = 12;
    auto& box = w.clip("fauxBox", 2);
    box.place("boxRest").span(1, 1);
    box.place("boxActive").span(2, 2);
    box.place("boxField", "textBox", 1).at(4, 3);
    // Stopping on frame 1 keeps the box at rest until something outside the clip sends it to frame
    // 2. The field has no span of its own because it belongs to both frames.
    box.action(MovieAction::stop(1));
}

// The submit button "button1" of the panels.
void checkButton(MovieWriter& w)
{
    // As with the typing box, later panels in the same movie reuse the first definition.
    if (w.document().symbol("checkButton"))
        return;
    // Both pairs must have the same type for the braced list to deduce one. ACCENT is unsigned,
    // hence the u on the second colour, which would otherwise be an int.
    for (auto [name, fill] : {std::pair{"checkUp", ACCENT}, std::pair{"checkOver", 0x2C62B0u}}) {
        auto& bg = w.shape(std::string(name) + "Bg");
        bg.fill(fill);
        roundRect(bg, 0, 0, 120, 52, 26).endFill();
        text(w, std::string(name) + "Label", "Check", 120, 40, 24, 0xFFFFFF, TextAlign::Center, true);
        auto& c = w.clip(name);
        c.place(std::string(name) + "Bg");
        c.place(std::string(name) + "Label", "", 1).at(0, 10);
    }
    // Over and down share the darker face, so two clips serve three states.
    auto& b = w.button("checkButton", "checkUp");
    b.over = MovieButtonState{"checkOver", {}};
    b.down = MovieButtonState{"checkOver", {}};
}

// A two-frame option clip with its label: frame 1 not chosen, frame 2 chosen.
std::string optionSymbol(MovieWriter& w, const std::string& name, const std::string& label,
                         double width = 150)
{
    // The background and text symbols take their names from the option's, so the name must be
    // unique within the writer. It is returned to let a caller define and place an option in one
    // expression.
    std::string off = name + "_off", on = name + "_on", t = name + "_text";
    auto& a = w.shape(off);
    a.lineStyle(2, 0x8A97A8).fill(CARD);
    roundRect(a, 0, 0, width, 56, 12).endFill();
    auto& b = w.shape(on);
    b.lineStyle(3, ACCENT).fill(SOFT);
    roundRect(b, 0, 0, width, 56, 12).endFill();
    text(w, t, label, width, 44, 24, INK, TextAlign::Center);
    auto& clip = w.clip(name, 2);
    clip.place(off).span(1, 1);
    clip.place(on).span(2, 2);
    clip.place(t, "label", 1).at(0, 12);
    clip.action(MovieAction::stop(1));
    return name;
}

// The boxes of a mixed panel (its options stand beside them); -1 for other types.
int mixedBoxes(const SampleProblem& p)
{
    // Zero and -1 mean different things to the callers. Zero is a mixed panel without boxes, as
    // for a proof; -1 sends the type to another layout. MIX_TIME is -1 because piecesFor and
    // panelSymbol lay it out themselves. A MIX_ type not named here gets 2.
    const std::string& t = p.type;
    if (t.rfind("MIX_", 0) != 0 || t == "MIX_2FRACTION" || t == "MIX_MC_MULTIPLE" || t == "MIX_TIME")
        return -1;
    if (t == "MIX_PROOF")
        return 0;
    if (t == "MIX_MC_1INPUT_EXCLUSIVE" || t == "MIX_MC_MONEY" || t == "MIX_MC_WHOLENUM" || t == "MIX_MC_1INPUT"
        || t == "MIX_PARENT")
        return 1;
    if (t == "MIX_MC_1INPUT_EXCLUSIVE2")
        return 3;
    if (t == "MIX_MC_2FRACTION")
        return 4;
    if (t == "MIX_MC_6INPUT_COORDINATE")
        return 6;
    return 2;
}

// The options of a mixed panel: instance name and text.
std::vector<std::pair<std::string, std::string>> mixedOptions(const SampleProblem& p)
{
    // The instance names follow the type: a pair is inputGroup1a and inputGroup1b, while
    // independent options are option1, option2 and so on. MIX_MC_1INPUT shows all the problem's
    // choices, however many there are.
    const std::string& t = p.type;
    auto two = [](std::string a, std::string b) {
        return std::vector<std::pair<std::string, std::string>>{{"inputGroup1a", std::move(a)}, {"inputGroup1b", std::move(b)}};
    };
    if (t == "MIX_NOT_REDUCIBLE")
        return {{"option1", "Not Reducible"}};
    if (t == "MIX_MC_FRACTION" || t == "MIX_MC_2FRACTION" || t == "MIX_MC_MONEY")
        return two("Yes", "No");
    if (t == "MIX_MC_WHOLENUM")
        return two("Above", "Below");
    if (t == "MIX_MC_6INPUT_COORDINATE")
        return two("Left/Right", "Up/Down");
    if (t == "MIX_MC_1INPUT") {
        std::vector<std::pair<std::string, std::string>> all;
        for (size_t i = 0; i < p.choices.size(); ++i)
            all.push_back({"option" + std::to_string(i + 1), p.choices[i]});
        return all;
    }
    // Two options appear even when the problem has fewer choices; a missing one gets an empty
    // label, and choices past the second are not shown.
    return two(p.choices.size() > 0 ? p.choices[0] : "", p.choices.size() > 1 ? p.choices[1] : "");
}

// What a panel shows between and around its boxes.
struct Piece {
    // A Raised piece is an input box as well, drawn smaller and higher for an exponent. The label
    // is read for Label pieces alone.
    enum Kind { Box, Label, Raised } kind;
    std::string label;
};

std::vector<Piece> piecesFor(const SampleProblem& p)
{
    // Types with a fixed layout are matched first, then the mixed types by their box count, and
    // whatever remains gets one box per expected answer. MIX_TIME must be caught before the mixed
    // test, which would not give it its colon.
    const std::string& t = p.type;
    if (t == "TXT_2INPUT_FRACTION")
        return {{Piece::Box, ""}, {Piece::Label, "/"}, {Piece::Box, ""}};
    if (t == "TXT_2INPUT_COORDINATE")
        return {{Piece::Label, "("}, {Piece::Box, ""}, {Piece::Label, ","}, {Piece::Box, ""}, {Piece::Label, ")"}};
    if (t == "TXT_3INPUT_MIXEDNUMBER")
        return {{Piece::Box, ""}, {Piece::Box, ""}, {Piece::Label, "/"}, {Piece::Box, ""}};
    if (t == "TXT_2INPUT_EXPONENT")
        return {{Piece::Box, ""}, {Piece::Raised, ""}};
    if (t == "TXT_3INPUT_SCIENTIFIC")
        return {{Piece::Box, ""}, {Piece::Label, "×"}, {Piece::Box, ""}, {Piece::Raised, ""}};
    if (t == "TXT_1INPUT_PI")
        return {{Piece::Box, ""}, {Piece::Label, "π"}};
    if (t == "TXT_NINPUT_CUSTFB")
        return {{Piece::Label, "x ="}, {Piece::Box, ""}};
    if (t == "MIX_TIME")
        return {{Piece::Box, ""}, {Piece::Label, ":"}, {Piece::Box, ""}};
    std::vector<Piece> pieces;
    // The test is for 0 or more, so a proof returns an empty list here instead of falling through
    // to boxes counted from its answers.
    if (int boxes = mixedBoxes(p); boxes >= 0) {
        for (int i = 0; i < boxes; ++i)
            pieces.push_back({Piece::Box, ""});
        return pieces;
    }
    // Three answers give five pieces: box, comma, box, comma, box. No answers give no boxes.
    for (size_t i = 0; i < p.answer.size(); ++i) {
        if (i)
            pieces.push_back({Piece::Label, ","});
        pieces.push_back({Piece::Box, ""});
    }
    return pieces;
}

// The input panel of one problem, exported under its panel class name.
void panelSymbol(MovieWriter& w, const std::string& className, const SampleProblem& p)
{
    // Builds the card, then lays the inputs out from left to right, and places Check last, once it
    // is known how far the rows reach.
    boxSymbols(w);
    checkButton(w);
    std::string sym = "panel_" + className;
    card(w, sym + "_card", PANEL_W, 200, CARD, 0.94);
    // This reference is held while more symbols are added to the same writer, so the code counts
    // on earlier references staying valid as the writer grows. The other movie builders do the
    // same with their root clips.
    auto& panel = w.clip(sym);
    panel.place(sym + "_card");
    text(w, sym + "_ask", "Your answer:", 300, 36, 22, 0x5A6B80);
    panel.place(sym + "_ask", "", 1).at(30, 18);
    double x = 30;         // where the first row ends
    double secondRow = 0;  // where the second row ends, when it is used
    int depth = 2;
    // The prefix must stand at the very start, so MIX_MC_ types do not count as plain choices and
    // go to the other branch.
    bool choice = p.type.rfind("MC_", 0) == 0;
    if (choice) {
        // As many choices as there are across the card: narrower when four would not fit.
        const double n = static_cast<double>(p.choices.size());
        // Of the card's 670 units, 60 are margins, and 12 stand between neighbours. Four choices
        // get (610 - 36) / 4 = 143.5 each and step by 155.5, so the last ends at 640. Three would
        // get 195.3, are capped at 150 and step by 170. With no choices the division yields
        // infinity, the cap applies, and the loop places nothing.
        const double width = std::min(150.0, (PANEL_W - 60 - 12 * (n - 1)) / n);
        const double step = width < 150 ? width + 12 : 170;
        for (size_t i = 0; i < p.choices.size(); ++i) {
            std::string opt = optionSymbol(w, sym + "_opt" + std::to_string(i + 1), p.choices[i], width);
            panel.place(opt, "option" + std::to_string(i + 1), depth++).at(x, 80);
            x += step;
        }
    } else {
        // Boxes and separators are counted apart, so the instance names run textBox1, textBox2
        // without gaps whatever stands between them. Raised boxes take the next number too.
        int box = 1, label = 0;
        for (const auto& piece : piecesFor(p)) {
            if (piece.kind == Piece::Label) {
                std::string name = sym + "_sep" + std::to_string(++label);
                text(w, name, piece.label, 60, 50, 34, INK, TextAlign::Center);
                panel.place(name, "", depth++).at(x - 4, 80);
                // A separator advances x by less than its 60 units of width, because its centred
                // character leaves room at both sides.
                x += 52;
            } else {
                bool raised = piece.kind == Piece::Raised;
                auto& inst = panel.place("fauxBox", "textBox" + std::to_string(box++), depth++).at(x, raised ? 52 : 80);
                if (raised) {
                    inst.state.scaleX = 0.7;
                    inst.state.scaleY = 0.7;
                }
                // A box is 96 wide and leaves a gap of 16. A raised one shrinks to 67.2 and
                // advances by 80. A fraction thus runs 30, 142, 194 and ends at x 306.
                x += raised ? 80 : 112;
            }
        }
        // The time's boxes and colon end at 306, so A.M. stands at 326 and P.M. at 496. x then
        // becomes 666, past the first row's limit, and Check goes below.
        if (p.type == "MIX_TIME") {
            x += 20;
            panel.place(optionSymbol(w, sym + "_am", "A.M."), "inputGroup1a", depth++).at(x, 78);
            panel.place(optionSymbol(w, sym + "_pm", "P.M."), "inputGroup1b", depth++).at(x + 170, 78);
            x += 340;
        } else if (p.type == "MIX_PROOF") {
            // x is left at 30 here: the start button ends at 270, well short of Check at the
            // right.
            panel.place(optionSymbol(w, sym + "_start", "Start the proof", 240), "startBTN", depth++).at(30, 78);
        } else if (mixedBoxes(p) >= 0) {
            // Options on a second row when the boxes fill the first.
            bool below = x > 430;
            // Four boxes end at x 478, past 430, so their options start a second row at 30. Two
            // boxes end at 254, and their options follow on the same row from 274.
            double ox = below ? 30 : x + 20;
            int n = 0;
            for (const auto& [instance, label] : mixedOptions(p)) {
                std::string opt = optionSymbol(w, sym + "_o" + std::to_string(n + 1), label);
                panel.place(opt, instance, depth++).at(ox + n * 170, below ? 140 : 78);
                ++n;
            }
            if (below)
                secondRow = ox + n * 170;
            else
                x = ox + n * 170;
        }
    }
    // Check at the panel's right, on the first row it does not crowd; else
    // below at the left, where the lesson's playback bar, which lies over the
    // lower middle of the panel, leaves it in sight.
    const double checkX = PANEL_W - 150;
    // The limit is 510. Two plain choices end at 370, so Check stands at the right of the first
    // row. Three end at 540 with no second row, so it goes to the lower left. Six boxes end at 702
    // while their two options end the second row at 370, so it goes to the right of that row.
    const bool firstRowFree = x <= checkX - 10;
    if (firstRowFree || secondRow > checkX - 10)
        panel.place("checkButton", "button1", depth++).at(checkX, 80);
    else if (secondRow > 0)
        panel.place("checkButton", "button1", depth++).at(checkX, 140);
    else
        panel.place("checkButton", "button1", depth++).at(30, 140);
    // The panel is exported but not placed in the movie's root, so it is reached through its class
    // name and does not show on the problem's frame by itself.
    w.exportClass(className, sym);
}

// A two-frame button of the proof panel: 1 up, 2 pressed.
std::string proofButton(MovieWriter& w, const std::string& name, const std::string& label, uint32_t fill)
{
    // The loop number serves as both shape suffix and frame number, which the spans below rely on.
    // Both frames stop, so the clip stays in whichever state it was put.
    for (int f = 1; f <= 2; ++f) {
        auto& body = w.shape(name + "_" + std::to_string(f));
        body.lineStyle(2, CARD).fill(f == 1 ? fill : INK);
        roundRect(body, 0, 0, 100, 44, 12).endFill();
    }
    text(w, name + "_label", label, 100, 32, 20, CARD, TextAlign::Center, true);
    auto& clip = w.clip(name, 2);
    clip.place(name + "_1").span(1, 1);
    clip.place(name + "_2").span(2, 2);
    clip.place(name + "_label", "", 1).span(1, 2).at(0, 8);
    clip.action(MovieAction::stop(1));
    clip.action(MovieAction::stop(2));
    return name;
}

// The proof panel of a proof problem, exported under its symbol name
// ("L5_Proof74"): the steps with three blanks, each with four candidate
// statements on its frames 2 to 5 (the expected tabs are C, A and B).
void proofPanelSymbol(MovieWriter& w, const std::string& className)
{
    const std::string sym = "proof_" + className;
    card(w, sym + "_back", 960, 550, PAPER, 1, ACCENT);
    text(w, sym + "_title", "Prove: the base angles of an isosceles triangle are equal.", 860, 40, 24, INK,
        TextAlign::Left, true);
    // The first and last lines are shown in full; the three numbered ones between them are the
    // blanks. Row i takes its statements from candidates[i - 1], so the two lists must change
    // together.
    const std::vector<std::string> steps = {"Given: AB = AC in triangle ABC, and D is the midpoint of BC.", "1.", "2.",
        "3.", "So angle B = angle C, as corresponding parts."};
    const std::vector<std::vector<std::string>> candidates = {
        {"AB = BC", "AD = BD", "BD = DC (D is the midpoint)", "AB = 2 AD"},
        {"AD = AD (a shared side)", "AB = BC", "angle A = angle D", "AD = 2 BD"},
        {"ABD = ACD by AAA", "ABD = ACD by SSS", "ABD = ADC", "ABD = ACD by SSA"},
    };
    auto& steps_clip = w.clip(sym + "_text");
    double y = 0;
    int depth = 1;
    for (size_t i = 0; i < steps.size(); ++i, y += 64) {
        // Rows 1 to 3 are blanks with a narrow number field; the others use the full width.
        bool blank = i >= 1 && i <= candidates.size();
        text(w, sym + "_step" + std::to_string(i), steps[i], blank ? 40 : 840, 36, 22);
        steps_clip.place(sym + "_step" + std::to_string(i), "", depth++).at(0, y + 6);
        if (!blank)
            continue;
        const auto& options = candidates[i - 1];
        const std::string q = sym + "_q" + std::to_string(i);
        auto& body = w.shape(q + "_body");
        body.lineStyle(2, ACCENT).fill(CARD);
        roundRect(body, 0, 0, 440, 46, 10).endFill();
        auto& box = w.clip(q + "_box");
        box.place(q + "_body");
        // Four candidates make five frames. Frame 1 shows the empty box, and candidate c appears
        // on frame c + 2, so the expected C, A and B stand on frames 4, 2 and 3.
        int frames = static_cast<int>(options.size()) + 1;
        auto& question = w.clip(q, frames);
        question.place(q + "_box", "proofBox").span(1, frames);
        for (size_t c = 0; c < options.size(); ++c) {
            text(w, q + "_s" + std::to_string(c), options[c], 420, 34, 20);
            int f = static_cast<int>(c) + 2;
            question.place(q + "_s" + std::to_string(c), "", 3).span(f, f).at(10, 8);
        }
        // Without a stop on every frame the clip would run on through the candidates instead of
        // holding the one that was picked.
        for (int f = 1; f <= frames; ++f)
            question.action(MovieAction::stop(f));
        // Instances are numbered from 1 like the rows. The x of 48 clears the 40 units of the
        // number field.
        steps_clip.place(q, "question" + std::to_string(i), depth++).at(48, y);
    }
    // The rectangle shares its place, 40, 90, with the proof text, so the two must be moved
    // together. Five rows 64 apart begin their last line at 256, which fits in its 360 units.
    w.shape(sym + "_mask").fill(CARD).rect(0, 0, 880, 360).endFill();
    auto& panel = w.clip(sym);
    panel.place(sym + "_back", "back");
    panel.place(sym + "_title", "", 1).at(40, 24);
    panel.place(sym + "_text", "proofText", 2).at(40, 90);
    panel.place(sym + "_mask", "proofMask", 3).at(40, 90);
    panel.place(proofButton(w, sym + "_hint", "HINT", ACCENT), "hintBTN", 4).at(40, 480);
    panel.place(proofButton(w, sym + "_clear", "CLEAR", 0x6B7787), "clearBTN", 5).at(160, 480);
    panel.place(proofButton(w, sym + "_go", "GO", 0x4E9A3A), "goBTN", 6).at(700, 480);
    panel.place(proofButton(w, sym + "_exit", "EXIT", 0xC0392B), "exitBTN", 7).at(820, 480);
    w.exportClass(className, sym);
}

std::string hintText(const SampleProblem& p)
{
    // The text depends on the type and not on the problem itself. Mixed types that contain MC_ do
    // not start with it, so they get the general sentence at the end.
    if (p.type == "TXT_2INPUT_FRACTION")
        return "Write the numerator in the first box and the denominator in the second.";
    if (p.type == "TXT_2INPUT_COORDINATE")
        return "A point is written (x, y): the x value comes first.";
    if (p.type == "TXT_3INPUT_MIXEDNUMBER")
        return "How many whole times does the denominator fit? The rest is the fraction.";
    if (p.type.rfind("MC_", 0) == 0)
        return "Try each choice in the question and see which one works.";
    return "Work one step at a time, and check your answer in the question.";
}

struct UnitPaths {
    fs::path folder;   // the lesson or test folder
    fs::path audio;    // its audio folder
    std::string prefix; // "QV.PC.L001"
    std::string classPrefix; // "L1_"
};

// Lesson 1 lives in "lesson001" and quiz 1 in "quiz01": the two kinds are padded to different
// widths. The class prefix carries the number unpadded.
UnitPaths pathsOf(const fs::path& courseRoot, const SampleUnit& u)
{
    UnitPaths p;
    p.folder = courseRoot / (u.isQuiz ? "quiz" + pad(u.number, 2) : "lesson" + pad(u.number, 3));
    p.audio = p.folder / "audio";
    p.prefix = u.lti();
    p.classPrefix = (u.isQuiz ? "Q" : "L") + std::to_string(u.number) + "_";
    return p;
}

std::string unitTitle(const SampleUnit& u)
{
    return (u.isQuiz ? "Test " : "Lesson ") + std::to_string(u.number) + (u.isQuiz ? "" : ": " + u.topic);
}

// One frame per problem, labelled practiceA ... and problem1 ...; the panels
// and hint clips go with it as exported classes.
void problemSetMovie(const UnitPaths& paths, const SampleUnit& u)
{
    MovieWriter w;
    commonSymbols(w);
    // p points into the unit's own vectors, which outlive the entries because the unit is held by
    // reference for the whole call.
    struct Entry {
        const SampleProblem* p;
        std::string label;     // frame label
        std::string shortName; // "A", "3"
        std::string title;
    };
    std::vector<Entry> entries;
    for (const auto& p : u.practice) {
        // Practice problems count from 1, so pnum 1 becomes "A" and 3 becomes "C".
        std::string letter(1, static_cast<char>('A' + p.pnum - 1));
        entries.push_back({&p, "practice" + letter, letter, "Practice " + letter + " (not graded)"});
    }
    for (const auto& p : u.problems)
        entries.push_back({&p, "problem" + std::to_string(p.pnum), std::to_string(p.pnum),
                           "Problem " + std::to_string(p.pnum)});

    card(w, "promptCard", PANEL_W - 20, 250, CARD, 0.94);
    // Two short lines inside the strip that shows above the card's back.
    text(w, "unitTitle", unitTitle(u), 190, 44, 13, 0x4A5A6E);
    // One frame per entry, practice first. The paper, card and title have no span because they
    // serve all the frames.
    auto& root = w.clip("ProblemSet", static_cast<int>(entries.size()));
    root.place("paper", "questionbg");
    root.place("promptCard", "", 1).at(30, 60);
    root.place("unitTitle", "", 2).at(8, 2);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        int frame = static_cast<int>(i) + 1;
        std::string page = "page_" + e.label;
        text(w, page + "_title", e.title, TEXT_W, 40, 26, ACCENT, TextAlign::Left, true);
        text(w, page + "_prompt", e.p->prompt, TEXT_W, 150, 32);
        auto& clip = w.clip(page);
        clip.place(page + "_title").at(50, 75);
        clip.place(page + "_prompt", "", 1).at(50, 125);
        // Pages share depth 3, which works because their spans do not overlap: each has its own
        // single frame. The stop below holds the playhead there until it is sent to another label.
        root.place(page, "", 3).span(frame, frame);
        root.label(e.label, frame);
        root.action(MovieAction::stop(frame));

        // In lesson 1, practice A exports L1_UserA and problem 3 exports L1_User3. The hint and
        // proof classes differ in the middle word, and exist just for problems that have them.
        panelSymbol(w, paths.classPrefix + "User" + e.shortName, *e.p);
        if (e.p->type == "MIX_PROOF")
            proofPanelSymbol(w, paths.classPrefix + "Proof" + e.shortName);
        if (e.p->hint) {
            std::string hint = paths.classPrefix + "hint" + e.shortName;
            card(w, hint + "_card", 420, 160, 0xFFF7D6, 1, GOLD);
            text(w, hint + "_title", "Hint", 380, 30, 22, 0x8A6D00, TextAlign::Left, true);
            text(w, hint + "_text", hintText(*e.p), 380, 110, 20);
            auto& h = w.clip(hint + "_clip");
            h.place(hint + "_card");
            h.place(hint + "_title", "", 1).at(20, 14);
            h.place(hint + "_text", "", 2).at(20, 46);
            w.exportClass(hint, hint + "_clip");
        }
    }
    w.setRoot("ProblemSet");
    saveMovie(paths.folder / (paths.prefix + ".swf"), w);
}

// Slides of 2 seconds; the questions stop the lecture at LP1, LP2 ...
void lectureMovie(const UnitPaths& paths, const SampleUnit& u)
{
    MovieWriter w;
    commonSymbols(w);
    boxSymbols(w);
    const int slideFrames = 2 * FPS;
    const int questionFrames = FPS / 2;
    // Four slides and two questions take 4 × 48 + 2 × 12 = 216 frames. The loop below reaches the
    // same end as long as there are no more questions than slides after the first.
    int total = static_cast<int>(u.lecture.size()) * slideFrames + static_cast<int>(u.questions.size()) * questionFrames;
    text(w, "lectureTitle", "Lesson " + std::to_string(u.number) + ": " + u.topic, PANEL_W - 30, 44, 30, ACCENT,
         TextAlign::Left, true);
    card(w, "slideCard", PANEL_W - 30, 300, CARD, 0.94);
    auto& root = w.clip("Lecture", total);
    root.place("paper", "questionbg");
    // The title inside the notecard's frame, above the slide's card.
    root.place("lectureTitle", "", 1).at(40, 52);
    root.place("slideCard", "", 2).at(40, 100);
    int frame = 1;
    size_t question = 0;
    for (size_t s = 0; s < u.lecture.size(); ++s) {
        std::string slide = "slide" + std::to_string(s + 1);
        text(w, slide, u.lecture[s], PANEL_W - 90, 240, 38, INK, TextAlign::Center);
        // A slide stays on the card while the question after it is asked.
        const bool asks = s >= 1 && question < u.questions.size();
        // With the first slide on frames 1 to 48, a second slide that asks a question spans 49 to
        // 108: 48 frames of its own and 12 for the question, whose label falls on 97. The
        // condition must stay the same as the one that adds the question, or slide and label drift
        // apart.
        const int last = frame + slideFrames - 1 + (asks ? questionFrames : 0);
        auto& inst = root.place(slide, "", 3).at(70, 150).span(frame, last);
        // Fades the slide in over eight frames, from 1/8 to full. The first step goes into the
        // placement's own state, and the other seven are keys on the frames after it.
        for (int k = 0; k < 8; ++k) {
            MovieKey key;
            key.frame = frame + k;
            key.alpha = (k + 1) / 8.0;
            if (k == 0)
                inst.state.alpha = 0.125;
            else
                inst.key(key);
        }
        frame += slideFrames;
        // A question follows every slide but the first, while there are questions.
        if (s >= 1 && question < u.questions.size()) {
            const auto& q = u.questions[question];
            std::string label = "LP" + std::to_string(q.pnum);
            root.label(label, frame);
            // The class carries the lesson's number and the question's, such as LEC1_User2, while
            // the frame label has the question's number alone.
            std::string cls = "LEC" + std::to_string(u.number) + "_User" + std::to_string(q.pnum);
            std::string sym = "question" + std::to_string(q.pnum);
            card(w, sym + "_card", PANEL_W - 30, 190, 0xF4F8FF, 1, ACCENT);
            text(w, sym + "_prompt", q.prompt, PANEL_W - 90, 50, 28, INK, TextAlign::Left, true);
            auto& clip = w.clip(sym);
            clip.place(sym + "_card").at(40, 330);
            clip.place(sym + "_prompt", "", 1).at(70, 345);
            // Typed questions get one box per answer, named input1, input2 and on. Other types get
            // one button per choice.
            if (q.type.rfind("TXT", 0) == 0) {
                for (size_t i = 0; i < q.answer.size(); ++i)
                    clip.place("fauxBox", "input" + std::to_string(i + 1), 2 + static_cast<int>(i))
                        .at(70 + 120.0 * static_cast<double>(i), 420);
            } else {
                for (size_t i = 0; i < q.choices.size(); ++i) {
                    std::string up = sym + "_choice" + std::to_string(i + 1);
                    card(w, up + "_bg", 190, 56, CARD, 1, 0x8A97A8);
                    text(w, up + "_text", q.choices[i], 190, 44, 24, INK, TextAlign::Center);
                    auto& face = w.clip(up);
                    face.place(up + "_bg");
                    face.place(up + "_text", "", 1).at(0, 12);
                    // The rollover face has its own background but reuses the label symbol of the
                    // normal face, so both show the same words.
                    std::string over = up + "_over";
                    card(w, over + "_bg", 190, 56, SOFT, 1, ACCENT);
                    auto& overFace = w.clip(over);
                    overFace.place(over + "_bg");
                    overFace.place(up + "_text", "", 1).at(0, 12);
                    auto& b = w.button(up + "_button", up);
                    b.over = MovieButtonState{over, {}};
                    // Buttons are 190 wide and stand 205 apart, so three of them end at 670,
                    // inside the card's right edge at 680.
                    clip.place(up + "_button", "button" + std::to_string(i + 1), 2 + static_cast<int>(i))
                        .at(70 + 205.0 * static_cast<double>(i), 415);
                }
                // The right choice, shown on frame 2 once any choice is made.
                const std::string right = q.answer.empty() ? std::string() : q.answer[0];
                // The answer names a button: "button2" gives 2 and so choices[1]. Other text gives
                // 0, which the range test below turns away, as it does a number past the last
                // choice. Digits must follow the word, since stoul throws without them.
                const size_t n = right.rfind("button", 0) == 0 ? std::stoul(right.substr(6)) : 0;
                if (n >= 1 && n <= q.choices.size()) {
                    const std::string answer = sym + "_answer";
                    text(w, answer + "_text", "The answer: " + q.choices[n - 1], PANEL_W - 90, 34, 22, 0x1E7A46,
                         TextAlign::Left, true);
                    auto& shown = w.clip(answer, 2);
                    shown.place(answer + "_text").span(2, 2);
                    shown.action(MovieAction::stop(1));
                    shown.action(MovieAction::stop(2));
                    // The buttons use depths 2 to n + 1, so the answer takes the next free one.
                    clip.place(answer, "answer1", 2 + static_cast<int>(q.choices.size())).at(70, 476);
                }
            }
            // The question is exported and not placed on the timeline; the lecture itself carries
            // just the label and the 12 frames that belong to it.
            w.exportClass(cls, sym);
            frame += questionFrames;
            ++question;
        }
    }
    // This is the lecture's one stop action and keeps it from looping. The LP labels mark places
    // but do not halt the movie themselves.
    root.action(MovieAction::stop(total));
    addLectureNarration(w, root, FPS);
    w.setRoot("Lecture");
    saveMovie(paths.folder / (paths.prefix + ".N.swf"), w);
}

// Three seconds: the problem, then the worked step.
void solutionMovie(const fs::path& file, const std::string& title, const SampleProblem& p)
{
    MovieWriter w;
    commonSymbols(w);
    const int frames = 3 * FPS;
    // The problem's panel width and place: the notecard's control panel and
    // ribbon stand right of it, the playback bar below.
    card(w, "solutionCard", PANEL_W - 20, 400, CARD, 0.94);
    text(w, "solutionTitle", "Solution: " + title, TEXT_W, 44, 28, ACCENT, TextAlign::Left, true);
    text(w, "solutionPrompt", p.prompt, TEXT_W, 110, 28);
    text(w, "solutionStep", p.solution, TEXT_W, 150, 32, 0x1E7A46, TextAlign::Left, true);
    auto& root = w.clip("Solution", frames);
    root.place("paper", "questionbg");
    root.place("solutionCard", "", 1).at(30, 60);
    root.place("solutionTitle", "", 2).at(50, 80);
    root.place("solutionPrompt", "", 3).at(50, 140);
    // The worked step appears on frame 25, after one second of the prompt alone, and stays to
    // frame 72, where the movie stops.
    root.place("solutionStep", "", 4).at(50, 270).span(FPS + 1, frames);
    root.action(MovieAction::stop(frames));
    w.setRoot("Solution");
    saveMovie(file, w);
}

void unitFiles(const fs::path& courseRoot, const SampleUnit& u)
{
    // Quizzes take the same path as lessons except for the lecture movie.
    UnitPaths paths = pathsOf(courseRoot, u);
    problemSetMovie(paths, u);
    if (!u.isQuiz)
        lectureMovie(paths, u);
    // The problems' files by the names the application fetches and plays them by.
    using File = ContentPaths::ProblemFile;
    // Problem numbers count from 1, while the file name function is given a position from 0, hence
    // the subtraction. Practice and graded problems may share a number, so the flag is needed to
    // tell their files apart.
    auto name = [&](const SampleProblem& p, bool practice, File file) {
        return ContentPaths::getProblemFileName("PC", u.isQuiz, u.number, practice, p.pnum - 1, file);
    };
    for (const auto& p : u.problems)
        solutionMovie(paths.folder / name(p, false, File::Solution), "Problem " + std::to_string(p.pnum), p);
    for (const auto& p : u.practice)
        solutionMovie(paths.folder / name(p, true, File::Solution),
                      std::string("Practice ") + static_cast<char>('A' + p.pnum - 1), p);

    // The sounds: each problem's, its hint's, and the lecture questions' answers.
    auto sound = [&](const std::string& file, double hz) { writeBytes(paths.audio / file, SampleMedia::tone(hz, 0.4)); };
    for (const auto& p : u.problems) {
        sound(name(p, false, File::Audio), 440);
        if (p.hint)
            sound(name(p, false, File::HintAudio), 523);
    }
    for (const auto& p : u.practice) {
        sound(name(p, true, File::Audio), 392);
        if (p.hint)
            sound(name(p, true, File::HintAudio), 523);
    }
    for (const auto& q : u.questions) {
        // The two files of question 1 in lesson 1 end in .CO.01.mp3 and .WR.01.mp3, the first
        // pitched well above the second.
        sound(paths.prefix + ".CO." + pad(q.pnum, 2) + ".mp3", 660);
        sound(paths.prefix + ".WR." + pad(q.pnum, 2) + ".mp3", 220);
    }
}

void pageMovie(const fs::path& file, const std::string& title, const std::vector<std::string>& paragraphs)
{
    MovieWriter w;
    // A book page has its own upright stage and paper, so it does not use commonSymbols.
    w.setStage(768, 994, FPS);
    auto& paper = w.shape("page");
    paper.fill(0xFFFFFF).rect(0, 0, 768, 994).endFill();
    paper.fill(ACCENT).rect(0, 0, 768, 10).endFill();
    text(w, "pageTitle", title, 680, 50, 30, ACCENT, TextAlign::Left, true);
    auto& root = w.clip("Page");
    root.place("page");
    root.place("pageTitle", "", 1).at(44, 50);
    // Paragraphs are 120 high and start 130 apart. Six of them reach from 130 down to 900 on a
    // page of 994.
    double y = 130;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        std::string name = "para" + std::to_string(i + 1);
        text(w, name, paragraphs[i], 680, 120, 22);
        root.place(name, "", 2 + static_cast<int>(i)).at(44, y);
        y += 130;
    }
    w.setRoot("Page");
    saveMovie(file, w);
}

void textbook(const fs::path& courseRoot, const SampleCourseDescription& d)
{
    fs::path ebook = courseRoot / "ebook";
    for (const auto& u : d.lessons)
        for (int page = 1; page <= u.bookPages; ++page) {
            std::vector<std::string> body;
            for (size_t i = page - 1; i < u.lecture.size(); i += u.bookPages)
                body.push_back(u.lecture[i]);
            // Every page of a lesson ends with the same first problem, so a lesson with book pages
            // must have at least one problem.
            body.push_back("Try it: " + u.problems.front().prompt);
            pageMovie(ebook / ("Lesson" + std::to_string(u.number) + "_" + std::to_string(page) + ".swf"),
                      "Lesson " + std::to_string(u.number) + ": " + u.topic + " (page " + std::to_string(page) + ")",
                      body);
        }
    for (const auto& u : d.quizzes)
        for (int page = 1; page <= u.bookPages; ++page) {
            // All pages of a test carry the same list; they differ in file name alone.
            std::vector<std::string> body = {"This test looks back on the lessons before it."};
            for (const auto& p : u.problems)
                body.push_back(std::to_string(p.pnum) + ". " + p.prompt);
            // The testbook flag changes the file's name, Test or Quiz, and leaves the title on the
            // page as "Test".
            pageMovie(ebook / ((d.testbook ? "Test" : "Quiz") + std::to_string(u.number) + "_" + std::to_string(page) +
                               ".swf"),
                      "Test " + std::to_string(u.number), body);
        }
    // The book's own quiz and its definitions page (the textbook description in package/ebook/ lists them).
    pageMovie(ebook / "Quiz1_1.swf", "Quiz 1: Functions and lines",
              {"1. For f(x) = 2x + 1, find f(3).", "2. Solve x + 4 = 10.", "3. Is f(x) = x^2 a function?"});
    pageMovie(ebook / "Defs_1.swf", "Definitions and Notation",
              {"f(x): the value of the function f at x.", "deg p: the highest power of x in the polynomial p.",
               "rad: radians; a full turn is 2π rad."});
    // An entry's position gives the letter and its value the number of pages: {2, 1} makes A_1,
    // A_2 and B_1. A value of 0 makes none.
    for (size_t a = 0; a < d.appendix.size(); ++a) {
        char letter = static_cast<char>('A' + a);
        for (int page = 1; page <= d.appendix[a]; ++page)
            pageMovie(ebook / (std::string("Appendix") + letter + "_" + std::to_string(page) + ".swf"),
                      std::string("Appendix ") + letter + ", page " + std::to_string(page),
                      {"Key words of the course.", "A function: one output for every input.",
                       "A polynomial: a sum of powers of x.", "A radian: the angle of an arc as long as the radius."});
    }
}

// 0x3A7BD5 splits into 58, 123 and 213, each divided by 255 for cairo's range of 0 to 1.
void rgb(cairo_t* cr, uint32_t color, double alpha = 1)
{
    cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0,
                          alpha);
}

Picture scenery(int width, int height, uint32_t color, double phase)
{
    return Picture::draw(width, height, [&](cairo_t* cr) {
        // The drawing below is written in 960 by 550 units whatever the picture's size, so a
        // thumbnail of 192 by 110 is the same scene at one fifth.
        cairo_scale(cr, width / 960.0, height / 550.0);
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 550);
        cairo_pattern_add_color_stop_rgb(sky, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(sky, 1, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                                         (color & 0xFF) / 255.0);
        cairo_set_source(cr, sky);
        cairo_paint(cr);
        // The pattern is released once it has been painted; the context keeps its own reference
        // for as long as it is the source.
        cairo_pattern_destroy(sky);
        rgb(cr, 0xFFFFFF, 0.8);
        cairo_arc(cr, 760, 140 + 20 * std::sin(phase), 70, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
        rgb(cr, color, 0.6);
        // The hill follows a sine line across the picture, then goes down to the two bottom
        // corners to close a shape that can be filled.
        cairo_move_to(cr, 0, 430);
        for (int x = 0; x <= 960; x += 20)
            cairo_line_to(cr, x, 430 + 25 * std::sin(x / 90.0 + phase));
        cairo_line_to(cr, 960, 550);
        cairo_line_to(cr, 0, 550);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
}

void wallpaperMovie(const fs::path& file, const SampleReward& r)
{
    MovieWriter w;
    auto& bg = w.shape("sky");
    MovieShapeCommand g;
    g.op = MovieShapeCommand::Op::GradientFill;
    g.gradient = MovieShapeCommand::Gradient::Linear;
    g.colors = {0xFFFFFF, r.color};
    g.alphas = {1, 1};
    g.ratios = {0, 255};
    g.box = MovieGradientBox{960, 550, std::numbers::pi / 2, 0, 0};
    bg.add(g).rect(0, 0, 960, 550).endFill();
    auto& bubble = w.shape("bubble");
    bubble.fill(0xFFFFFF, 0.55).circle(0, 0, 40).endFill();
    const int frames = 4 * FPS;
    auto& root = w.clip("Wallpaper", frames);
    root.place("sky");
    for (int n = 0; n < 5; ++n) {
        // Frame 1 shows all five bubbles at y 500 through their placement, so the keys start at
        // frame 2.
        auto& inst = root.place("bubble", "bubble" + std::to_string(n + 1), 1 + n).at(120 + 170.0 * n, 500);
        for (int f = 2; f <= frames; ++f) {
            MovieKey k;
            k.frame = f;
            // Each bubble climbs at its own speed, 4 + n units a frame, from a head start of 60n.
            // The remainder wraps it back to the bottom: bubble n = 1 on frame 96 has climbed 540,
            // which leaves 20 and puts it at y 480. y stays above -20 and at most 500.
            k.y = 500 - std::fmod(f * (4.0 + n) + n * 60.0, 520.0);
            inst.key(k);
        }
    }
    if (r.buddy) {
        // The owl: body, two eyes that blink once a loop.
        auto& owl = w.shape("owl");
        owl.fill(r.color).circle(0, 0, 90).endFill();
        owl.fill(0xFFFFFF).circle(-35, -20, 26).circle(35, -20, 26).endFill();
        owl.fill(0xF5A623).circle(0, 20, 12).endFill();
        auto& eyes = w.shape("owlEyes");
        eyes.fill(INK).circle(-35, -20, 11).circle(35, -20, 11).endFill();
        root.place("owl", "buddy", 10).at(480, 300);
        // The reactions a buddy engine sorts by their labels: the
        // lower-grade math courses play them on answers; here the movie plays on.
        root.label("home", 1);
        // These frame numbers are fixed and fit the 96 frames of the loop; a shorter loop or
        // another rate would need them changed.
        root.label("Right1", 20);
        root.label("Right2", 40);
        root.label("Wrong1", 60);
        root.label("Fidget1", 75);
        root.label("homeLoop", frames);
        // The eyes are a clip apart from the owl so that they can vanish alone. Both are placed at
        // 480, 300 and have to move together.
        auto& e = root.place("owlEyes", "eyes", 11).at(480, 300);
        MovieKey shut;
        // The eyes are hidden from frame 90 and back at 94, four frames in each loop of 96.
        shut.frame = frames - 6;
        shut.visible = false;
        MovieKey open;
        open.frame = frames - 2;
        open.visible = true;
        e.key(shut).key(open);
    }
    w.setRoot("Wallpaper");
    saveMovie(file, w);
}

void rewards(const fs::path& contentRoot, const SampleCourseDescription& d)
{
    fs::path wallpapers = contentRoot / "wallpaper";
    for (const auto& r : d.wallpapers) {
        // A jpg wallpaper is a still picture; one with another extension is written as a movie
        // under that extension. Both kinds get a thumbnail ending in .T.jpg.
        if (r.ext == "jpg")
            writeBytes(wallpapers / (r.name + ".jpg"), SampleMedia::jpeg(scenery(960, 550, r.color, 0)));
        else
            wallpaperMovie(wallpapers / (r.name + "." + r.ext), r);
        writeBytes(wallpapers / (r.name + ".T.jpg"), SampleMedia::jpeg(scenery(192, 110, r.color, 0)));
    }
    fs::path stickers = contentRoot / "sticker";
    for (const auto& s : d.stickers) {
        std::vector<Picture> frames;
        for (int f = 0; f < 8; ++f) {
            // Eight frames cover one full sine wave, from 1.08 at frame 2 to 0.92 at frame 6, so
            // the last frame leads smoothly into the first.
            double pulse = 1 + 0.08 * std::sin(f * std::numbers::pi / 4);
            frames.push_back(Picture::draw(120, 120, [&](cairo_t* cr) {
                // The origin moves to the picture's centre before scaling, so the sticker swells
                // in place instead of drifting from the corner.
                cairo_translate(cr, 60, 60);
                cairo_scale(cr, pulse, pulse);
                rgb(cr, s.color);
                // A sad sticker is a cloud with three drops. The drops fall 4 units a frame and
                // start again after four frames, twice in a loop. The return leaves this one
                // frame's drawing and skips the star.
                if (s.sad) {
                    cairo_arc(cr, -18, -6, 24, 0, 2 * std::numbers::pi);
                    cairo_arc(cr, 18, -10, 28, 0, 2 * std::numbers::pi);
                    cairo_fill(cr);
                    rgb(cr, ACCENT);
                    for (int drop = -1; drop <= 1; ++drop) {
                        cairo_arc(cr, drop * 18, 30 + (f % 4) * 4, 5, 0, 2 * std::numbers::pi);
                        cairo_fill(cr);
                    }
                    return;
                }
                // Ten points 36 degrees apart alternate between radius 50 and 22, beginning
                // straight up, which makes a star of five tips. The first point starts the path
                // and the rest extend it.
                for (int i = 0; i < 10; ++i) {
                    double angle = i * std::numbers::pi / 5 - std::numbers::pi / 2;
                    double radius = i % 2 ? 22 : 50;
                    double x = radius * std::cos(angle), y = radius * std::sin(angle);
                    i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
                }
                cairo_close_path(cr);
                // Filling must preserve the path, because the white outline is stroked along the
                // same one.
                cairo_fill_preserve(cr);
                rgb(cr, 0xFFFFFF);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }));
        }
        writeBytes(stickers / (s.name + ".gif"), SampleMedia::gif(frames, 10));
    }
}

void congratulations(const fs::path& courseRoot, const SampleCourseDescription& d)
{
    std::vector<Picture> frames;
    const int fps = 12;
    for (int f = 0; f < 2 * fps; ++f)
        frames.push_back(Picture::draw(320, 180, [&](cairo_t* cr) {
            rgb(cr, 0x23395B);
            cairo_paint(cr);
            for (int i = 0; i < 12; ++i) {
                // Twelve dots turn by 0.1 radian a frame on a widening ellipse, from radii 40 and
                // 25 to 109 and 71 on the last of the 24 frames, which keeps them inside the 320
                // by 180 picture.
                double angle = i * std::numbers::pi / 6 + f * 0.1;
                rgb(cr, i % 2 ? GOLD : 0xE63946);
                cairo_arc(cr, 160 + std::cos(angle) * (40 + f * 3), 90 + std::sin(angle) * (25 + f * 2), 5, 0,
                          2 * std::numbers::pi);
                cairo_fill(cr);
            }
            rgb(cr, 0xFFFFFF);
            cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cr, 26);
            cairo_text_extents_t ext;
            cairo_text_extents(cr, "Well done!", &ext);
            // The text starts half its measured width left of the centre, so the font has to be
            // chosen before it is measured.
            cairo_move_to(cr, 160 - ext.width / 2, 100);
            cairo_show_text(cr, "Well done!");
        }));
    // The video goes to SampleMedia by path and not through writeBytes, which would make the
    // folder. By the time write calls this, the course folder exists from the files before it.
    SampleMedia::mp4(courseRoot / ("QV." + d.code + ".FCA.mp4"), frames, fps);
}

} // namespace

void SampleContent::writeCardPictures(const fs::path& contentDir)
{
    // A postcard's front: a morning sky over a hill, at the card's picture size.
    MovieWriter w;
    w.setStage(CARD_PICTURE_WIDTH, CARD_PICTURE_HEIGHT, FPS);
    w.shape("sky").fill(0xFCE6DD).rect(0, 0, CARD_PICTURE_WIDTH, CARD_PICTURE_HEIGHT).endFill();
    w.shape("sun").fill(0xF5A623).circle(0, 0, 60).endFill();
    // The hill fills the lowest 30 percent and lies at a greater depth than the sun. All places
    // are fractions of the card's size, so the picture follows if that size changes.
    w.shape("hill").fill(0x2E8B57).rect(0, CARD_PICTURE_HEIGHT * 0.7, CARD_PICTURE_WIDTH, CARD_PICTURE_HEIGHT * 0.3).endFill();
    auto& root = w.clip("Postcard");
    root.place("sky", "", 1);
    root.place("sun", "sun", 2).at(CARD_PICTURE_WIDTH * 0.7, CARD_PICTURE_HEIGHT * 0.35);
    root.place("hill", "", 3);
    w.setRoot("Postcard");
    saveMovie(contentDir / CARD_PICTURE, w);
}

// The course's own files go under a folder named by its code, while online.txt, the rewards and
// the card picture go beside it. Existing files are replaced. A failed write or a refused movie
// ends the run by exception and leaves the files already written in place.
void SampleContent::write(const fs::path& contentDir)
{
    const auto& d = SampleCourse::description();
    fs::path courseRoot = contentDir / d.code;
    writeBytes(contentDir / "online.txt", "OK");
    for (const auto& u : d.lessons)
        unitFiles(courseRoot, u);
    for (const auto& u : d.quizzes)
        unitFiles(courseRoot, u);
    textbook(courseRoot, d);
    rewards(contentDir, d);
    writeCardPictures(contentDir);
    congratulations(courseRoot, d);
}

} // namespace qv::courseserver
