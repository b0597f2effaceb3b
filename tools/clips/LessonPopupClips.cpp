// Design clips of the lesson popups (package/clips/lessonpopups.json).
//
// "NormalPopup" (400 by 207) has one frame per popup key, each labelled with
// the key and stopped: SYS_SECOND_TRY (the "header" clip with the frames
// "w", "c0", "c1", "pc", and "seeAnswerBtn", "retryProblemBtn"), the puzzle
// introduction playing from SYS_PUZZLE_INTRO to SYS_PUZZLE_INTRO_END,
// SYS_END_LESSON, SYS_START_ASSIGNMENT ("startAssignmentBtn"),
// SYS_PRINT_HOWMANY ("twoPagesBtn", "allPagesBtn", "closeBtn"),
// SYS_PRINT_PROGRESS ("closeBtn") and the answer warnings with "closeBtn".
// Every frame carries the text field "text1".
//
// "congratulations1" to "congratulations3" are the congratulation movies:
// each plays once to its last frame, with "SHOW_LESSON" part way; there the
// child "mytext" has the frames lesson1..3 and quiz1..3, and in each the
// digits "myDigit1".. whose frame 2 shows 0 and frame 11 shows 9.
#include <string>
#include <vector>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieKey;
using platform::MovieShape;
using platform::MovieWriter;
using platform::TextAlign;

// Draws the lesson popups as named shapes, text fields and clips in one MovieWriter. Helpers
// define a symbol under a string name and later clips place it by that same string, so a renamed
// symbol must change in both spots. build writes the 23-frame NormalPopup first, then three
// congratulation movies of 48 frames. Inside NormalPopup the frame numbers are counted while
// building, so the order of the steps decides which popup lands on which frame, and users should
// go by the labels.
constexpr uint32_t PAPER = 0xFFFDF4;
constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t INK = 0x2B2B2B;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t ORANGE = 0xDD6333;
constexpr uint32_t GREEN = 0x4E9A3A;
constexpr uint32_t RED = 0xC0392B;
constexpr double W = 400, H = 207;

// A labelled button clip, its origin at the top-left corner.
void button(MovieWriter& w, const std::string& symbol, const std::string& text, double width, uint32_t color)
{
    // The corner radius of 19 is half the height of 38, which turns both ends into half circles.
    auto& body = w.shape(symbol + "_body");
    body.lineStyle(2, WHITE, 0.8).fill(color);
    roundRect(body, 0, 0, width, 38, 19);
    body.endFill();
    // The label is 10 narrower than the body and sits 5 in from the left, so its centred text
    // shares the button's middle.
    label(w, symbol + "_label", text, width - 10, 28, 18, WHITE, TextAlign::Center, true);
    auto& clip = w.clip(symbol);
    clip.place(symbol + "_body", "", 1);
    clip.place(symbol + "_label", "", 2).at(5, 6);
}

void closeCross(MovieWriter& w)
{
    auto& s = w.shape("lessonPopup_close_shape");
    s.fill(STUDENT_BLUE);
    roundRect(s, 0, 0, 32, 32, 7);
    // The fill ends before the white line style begins, so the two diagonals are strokes only.
    // Passing false keeps each path open.
    s.endFill().lineStyle(4, WHITE);
    s.add(pathCommand({9, 9, 23, 23}, false)).add(pathCommand({23, 9, 9, 23}, false));
    w.clip("lessonPopup_close").place("lessonPopup_close_shape");
}

// The second-try header: wrong, two kinds of correct, and partly correct.
void header(MovieWriter& w)
{
    const std::pair<const char*, const char*> looks[] = {
        {"w", "Not quite!"}, {"c0", "Correct!"}, {"c1", "Well done!"}, {"pc", "Almost there!"}};
    auto& clip = w.clip("lessonPopup_header", 4);
    int f = 1;
    for (auto [name, text] : looks) {
        // The first letter of the frame name picks the colour: "w" is red, "c0" and "c1" are both
        // green, and "pc" falls through to orange.
        const uint32_t color = name[0] == 'w' ? RED : name[0] == 'c' ? GREEN : ORANGE;
        label(w, std::string("lessonPopup_header_") + name, text, W - 60, 36, 28, color, TextAlign::Center, true);
        // Each look occupies a single frame, so all four can share depth 1 without covering each
        // other.
        clip.place(std::string("lessonPopup_header_") + name, "", 1).span(f, f);
        clip.label(name, f);
        clip.action(MovieAction::stop(f));
        ++f;
    }
}

// A star that grows and turns during the puzzle introduction.
void puzzleStar(MovieWriter& w)
{
    auto& s = w.shape("lessonPopup_star");
    std::vector<double> points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 14 : 34;
        // Ten corners 36 degrees apart alternate between radius 34 and 14, starting at -90 so the
        // first tip points up: i = 0 gives (0, -34), i = 1 gives about (8.2, -11.3). The star is
        // centred on its own origin, so scaling and turning leave it in place.
        const double a = (i * 36 - 90) * M_PI / 180;
        points.push_back(std::cos(a) * r);
        points.push_back(std::sin(a) * r);
    }
    s.lineStyle(3, ORANGE).fill(0xF3B61F).add(pathCommand(points));
    s.endFill();
}

void normalPopup(MovieWriter& w)
{
    struct Frame {
        std::string key;
        std::string message;
    };
    // Order matters: the first entry becomes frame 1, ahead of the puzzle animation, and the
    // others follow the animation in this order. An empty message means that no message text is
    // placed on that frame.
    const Frame stills[] = {
        {"SYS_SECOND_TRY", "Would you like to try this problem again?"},
        {"SYS_END_LESSON", ""},
        {"SYS_START_ASSIGNMENT", "The lecture is over. Now it is time for the problems."},
        {"SYS_PRINT_HOWMANY", "How many pages would you like to print?"},
        {"SYS_PRINT_PROGRESS", "Printing..."},
        {"PS_NO_INPUT_TXT", "Please type an answer before you check it."},
        {"PS_COMMA_WARNING", "Please check the commas in your answer."},
        {"PS_NO_INPUT_MC", "Please choose an answer before you check it."},
        {"PS_NO_INPUT_MIX", "Please answer every part before you check it."},
        {"PS_ONE_ANSWER", "Please give only one answer."},
    };
    constexpr int PUZZLE_FRAMES = 12;
    // Ten stills, twelve animated puzzle frames and the frame the puzzle starts from: 10 + 12 + 1
    // = 23.
    const int total = int(std::size(stills)) + PUZZLE_FRAMES + 1;

    auto& back = w.shape("lessonPopup_back");
    back.lineStyle(5, STUDENT_BLUE).fill(PAPER);
    // The inset of 2.5 is half the line width of 5, so the outer edge of the outline falls exactly
    // on the 400 by 207 box.
    roundRect(back, 2.5, 2.5, W - 5, H - 5, 22);
    back.endFill();
    header(w);
    closeCross(w);
    puzzleStar(w);
    button(w, "lessonPopup_seeAnswer", "See answer", 140, ORANGE);
    button(w, "lessonPopup_retry", "Try again", 140, GREEN);
    button(w, "lessonPopup_start", "Start", 140, GREEN);
    button(w, "lessonPopup_twoPages", "Two pages", 140, ORANGE);
    button(w, "lessonPopup_allPages", "All pages", 140, ORANGE);
    auto& text = label(w, "lessonPopup_text1", "", W - 60, 80, 20, INK, TextAlign::Center);
    text.multiline = true;
    text.wordWrap = true;

    auto& clip = w.clip("NormalPopup", total);
    clip.place("lessonPopup_back", "", 1).span(1, total);
    // One placement covers every frame, at a depth above all the others, so "text1" can be filled
    // whichever popup is showing. It starts empty.
    auto& field = clip.place("lessonPopup_text1", "text1", 20).span(1, total).at(30, 62);
    (void)field;

    // Frame numbers: the second try, then the puzzle animation, then the rest.
    int frame = 1;
    // Builds one stopped frame at the running counter, then advances the counter and returns the
    // frame just used, so the caller can place buttons on it. It captures by reference and so must
    // be called in frame order.
    auto still = [&](const Frame& f) {
        clip.label(f.key, frame);
        clip.action(MovieAction::stop(frame));
        if (!f.message.empty()) {
            auto& message = label(w, "lessonPopup_msg_" + f.key, f.message, W - 60, 60, 20, INK, TextAlign::Center);
            message.multiline = true;
            message.wordWrap = true;
            // Named after the key, so each still owns its text symbol. Depth 10 can be reused for
            // every message because the one-frame spans never overlap.
            clip.place("lessonPopup_msg_" + f.key, "", 10).span(frame, frame).at(30, 62);
        }
        return frame++;
    };
    const int secondTry = still(stills[0]);
    clip.place("lessonPopup_header", "header", 11).span(secondTry, secondTry).at(30, 18);
    clip.place("lessonPopup_seeAnswer", "seeAnswerBtn", 12).span(secondTry, secondTry).at(50, 150);
    clip.place("lessonPopup_retry", "retryProblemBtn", 13).span(secondTry, secondTry).at(210, 150);

    // The counter is 2 here, so the puzzle runs from frame 2 to frame 14. Its first frame has a
    // label but no stop, which lets the movie play on.
    const int puzzle = frame;
    clip.label("SYS_PUZZLE_INTRO", puzzle);
    label(w, "lessonPopup_puzzleText", "Solve the problems to finish the picture puzzle!", W - 60, 60, 20, INK,
          TextAlign::Center)
        .wordWrap = true;
    clip.place("lessonPopup_puzzleText", "", 10).span(puzzle, puzzle + PUZZLE_FRAMES).at(30, 120);
    auto& star = clip.place("lessonPopup_star", "", 11).span(puzzle, puzzle + PUZZLE_FRAMES).at(W / 2, 70);
    star.state.scaleX = star.state.scaleY = 0.2;
    for (int i = 1; i <= PUZZLE_FRAMES; ++i) {
        MovieKey k;
        k.frame = puzzle + i;
        // Scale grows in equal steps from 0.2 to 1 while the star makes one full turn: i = 6 gives
        // frame 8, scale 0.6 and 180 degrees; i = 12 gives frame 14, scale 1 and 360 degrees.
        k.scaleX = k.scaleY = 0.2 + 0.8 * i / PUZZLE_FRAMES;
        k.rotation = i * 30.0;
        star.key(k);
    }
    // Moves the counter from 2 to 14, the last animated frame, which takes the end label and the
    // stop; the increment after that leaves 15 for the next still.
    frame += PUZZLE_FRAMES;
    clip.label("SYS_PUZZLE_INTRO_END", frame);
    clip.action(MovieAction::stop(frame));
    ++frame;

    // Starts at 1 because entry 0 was already placed as the second try. The last entry lands on
    // frame 23, matching total.
    for (size_t i = 1; i < std::size(stills); ++i) {
        const int f = still(stills[i]);
        const std::string& key = stills[i].key;
        if (key == "SYS_START_ASSIGNMENT")
            clip.place("lessonPopup_start", "startAssignmentBtn", 12).span(f, f).at(130, 150);
        if (key == "SYS_PRINT_HOWMANY") {
            clip.place("lessonPopup_twoPages", "twoPagesBtn", 12).span(f, f).at(50, 150);
            clip.place("lessonPopup_allPages", "allPagesBtn", 13).span(f, f).at(210, 150);
        }
        // The cross goes on the two printing popups and the five answer warnings. Ending a lesson
        // and starting an assignment get none; the latter offers its start button instead.
        if (key != "SYS_SECOND_TRY" && key != "SYS_END_LESSON" && key != "SYS_START_ASSIGNMENT")
            clip.place("lessonPopup_close", "closeBtn", 14).span(f, f).at(W - 44, 12);
    }
    w.exportClass("NormalPopup", "NormalPopup");
}

// A digit clip: frame 1 blank, frame d + 2 shows d.
void digitClip(MovieWriter& w, uint32_t color)
{
    auto& clip = w.clip("congrats_digit", 11);
    // The offset of 2 leaves frame 1 without a placement, hence blank: digit 7 is on frame 9.
    for (int d = 0; d <= 9; ++d) {
        const std::string name = "congrats_digit_" + std::to_string(d);
        label(w, name, std::to_string(d), 40, 60, 48, color, TextAlign::Center, true);
        clip.place(name, "", 1).span(d + 2, d + 2);
    }
    for (int f = 1; f <= 11; ++f)
        clip.action(MovieAction::stop(f));
}

void lessonText(MovieWriter& w)
{
    auto& clip = w.clip("congrats_mytext", 6);
    // Declared outside both loops so that it runs on through the second word: "lesson1" is frame 1
    // and "quiz2" is frame 5.
    int f = 1;
    for (const char* kind : {"lesson", "quiz"}) {
        // The frame labels say "quiz" while the text on screen reads "Test".
        const std::string word = std::string(kind) == "lesson" ? "Lesson" : "Test";
        const std::string name = std::string("congrats_word_") + kind;
        label(w, name, word, 140, 60, 44, INK, TextAlign::Right, true);
        for (int digits = 1; digits <= 3; ++digits, ++f) {
            clip.label(kind + std::to_string(digits), f);
            clip.action(MovieAction::stop(f));
            clip.place(name, "", 1).span(f, f);
            // Digits run left to right from "myDigit1", 36 apart: x is 150, 186 and 222 for three
            // digits. They start on their blank frame, so each must be sent to its value plus 2.
            for (int i = 1; i <= digits; ++i)
                clip.place("congrats_digit", "myDigit" + std::to_string(i), 1 + i).span(f, f).at(150 + (i - 1) * 36, 0);
        }
    }
}

void congratulations(MovieWriter& w)
{
    digitClip(w, STUDENT_BLUE);
    lessonText(w);
    puzzleStar(w);
    constexpr uint32_t COLORS[3] = {0x375982, 0x4E9A3A, 0x8E44AD};
    const char* WORDS[3] = {"Congratulations!", "Great work!", "You did it!"};
    constexpr int FRAMES = 48, SHOW = 24;
    for (int n = 1; n <= 3; ++n) {
        const std::string p = "congratulations" + std::to_string(n);
        auto& back = w.shape(p + "_back");
        // A mostly opaque white sheet covers the whole 960 by 550 stage first, and the card is
        // drawn over it.
        back.fill(WHITE, 0.85).rect(0, 0, 960, 550).endFill();
        back.lineStyle(8, COLORS[n - 1]).fill(PAPER);
        roundRect(back, 180, 100, 600, 350, 40);
        back.endFill();
        label(w, p + "_title", WORDS[n - 1], 560, 70, 52, COLORS[n - 1], TextAlign::Center, true);
        label(w, p + "_done", "is complete.", 400, 50, 32, INK, TextAlign::Center);
        auto& clip = w.clip(p, FRAMES);
        clip.place(p + "_back", "", 1);
        auto& title = clip.place(p + "_title", "", 2).at(200, 140);
        title.state.alpha = 0;
        for (int f = 2; f <= 12; ++f) {
            MovieKey k;
            k.frame = f;
            // Fades the title in from alpha 0 on frame 1 to 1 on frame 12. The divisor is 11.0 to
            // avoid integer division, which would give 0 until the last step.
            k.alpha = (f - 1) / 11.0;
            title.key(k);
        }
        for (int s = 0; s < 6; ++s) {
            auto& star = clip.place("lessonPopup_star", "", 3 + s).at(230 + s * 100, 420);
            star.state.scaleX = star.state.scaleY = 0.6;
            for (int f = 2; f <= FRAMES; f += 2) {
                MovieKey k;
                k.frame = f;
                // The 40 degree offset per star keeps the six from turning in step: on frame 24,
                // star 2 is at (360 + 80) % 360 = 80.
                k.rotation = (f * 15 + s * 40) % 360;
                star.key(k);
            }
        }
        clip.label("SHOW_LESSON", SHOW);
        // "mytext" is placed only from frame 24 onwards, so its word and digits can't be set
        // before the movie reaches "SHOW_LESSON".
        clip.place("congrats_mytext", "mytext", 10).span(SHOW, FRAMES).at(330, 240);
        clip.place(p + "_done", "", 11).span(SHOW, FRAMES).at(280, 320);
        clip.action(MovieAction::stop(FRAMES));
        w.exportClass(p, p);
    }
}

void build(MovieWriter& w)
{
    normalPopup(w);
    congratulations(w);
}

// Constructed during static initialisation, so nothing here calls build directly. The first
// argument names the clip file that build fills.
const RegisterClipFile lessonPopups("lessonpopups.json", build);

} // namespace
} // namespace qv::clips
