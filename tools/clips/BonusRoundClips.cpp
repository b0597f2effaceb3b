// Design clips of the Bonus Round (package/clips/bonusRound.json): the game
// form "BonusRound" with its question area, keypad (ten digits and a minus),
// Go, Back, Erase and Skip, the clock and score line, the tick, the cheering
// robots, the backdrop, the right-answer frame, the darkness, the score and
// the three end buttons, and the frame labels of the show; the host's four
// clips "BrondleIntros", "BrondleCorrect", "BrondleRating" and
// "BrondleOutros" with their labels; the screen's background and back button.
#include <string>
#include <utility>
#include <vector>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieKey;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t NIGHT = 0x1D1B4F;
constexpr uint32_t STAGE_PURPLE = 0x3A2E80;
constexpr uint32_t GOLD = 0xF7C948;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t INK = 0x1E1E2E;
constexpr uint32_t KEY_BLUE = 0x2F6FD0;
// Shared by the Go key, the tick and the Lessons end button, so a change here recolours all three.
constexpr uint32_t GO_GREEN = 0x3FA34D;
constexpr uint32_t WRONG_PINK = 0xF7C6D0;
constexpr uint32_t HOST_SKIN = 0xF2B880;
constexpr uint32_t HOST_SUIT = 0xD0423C;

// The form's origin stands at stage point (435, 300).
constexpr double OX = -435, OY = -300;

// Frames of the form's show (24 per second).
constexpr int F_INTRO2 = 2, F_LOAD = 14, F_COUNTDOWN = 15, F_COUNTDOWN_END = 254, F_STOP4 = 255, F_TIMESUP = 256,
              F_TIMESUP_END = 279, F_STOP5 = 280, F_SCORE = 281, F_SCORE_END = 292, F_CURTAIN = 293,
              F_CURTAIN_END = 304, F_FINAL = 305;

// A clip of a rounded box with a centred label: a key or a button.
void keyClip(MovieWriter& w, const std::string& symbol, const std::string& text, double width, double height,
             uint32_t color, double size = 28)
{
    // The part names are built from the symbol, so each call needs a symbol of its own:
    // "bonus_key_go" yields "bonus_key_go_back" and "bonus_key_go_label" beside the clip itself.
    roundRect(w.shape(symbol + "_back").fill(color).lineStyle(3, WHITE), 0, 0, width, height, 10);
    label(w, symbol + "_label", text, width, height - 8, size, WHITE, TextAlign::Center, true);
    auto& clip = w.clip(symbol);
    clip.place(symbol + "_back", "", 1);
    // Centres the text by its estimated height, 1.56 times the font size plus 4. A digit key 58
    // high with size 30 gives (58 - 46.8 - 4) / 2 = 3.6. A size too big for the box turns the
    // offset negative and pushes the text above the top edge.
    clip.place(symbol + "_label", "label", 2).at(0, (height - size * 1.56 - 4) / 2);
    clip.action(MovieAction::stop(1));
}

// Wide enough for the host's longest line in the bold label font, its margins inside.
constexpr double BUBBLE_WIDTH = 320;

// One host clip: the host and a speech bubble whose line changes with each
// label; each label's stretch ends with a stop.
struct Line {
    // Serves both as the frame label and as part of the text symbol's name, so it must not repeat
    // within one clip.
    std::string label;
    // Left empty, the stretch shows the host without a speech bubble.
    std::string text;
    // At least 1: with 0 the stretch's stop would fall on the last frame of the stretch before,
    // and its label on the first frame of the next.
    int frames = 12;
    // An offset counts from the stretch's first frame and has to stay below frames, or the label
    // lands in a later stretch.
    std::vector<std::pair<std::string, int>> inner; // labels inside the stretch, by offset
};

// Draws the host and the empty bubble once, for the four host clips to place by symbol name. Later
// shapes cover earlier ones: the head goes over the body, the pupils over the eyes. The art is
// placed at (30, 60) in the clips, which puts the hat's tip at y 100, clear of the bubble's bottom
// edge at 62.
void hostArt(MovieWriter& w)
{
    auto& body = w.shape("brondle_body");
    body.fill(HOST_SUIT).lineStyle(3, INK);
    roundRect(body, 40, 150, 120, 160, 24);
    body.fill(HOST_SKIN).lineStyle(3, INK).circle(100, 115, 45);
    body.fill(WHITE).lineStyle(2, INK).circle(84, 108, 9).circle(116, 108, 9);
    body.fill(INK).circle(86, 110, 4).circle(118, 110, 4);
    body.fill(GOLD).lineStyle(2, INK);
    body.add(pathCommand({70, 72, 100, 40, 130, 72}));
    body.fill(INK).rect(85, 133, 30, 6);
    roundRect(w.shape("brondle_bubble").fill(WHITE).lineStyle(3, INK), 0, 0, BUBBLE_WIDTH, 62, 16);
}

// Lays the lines end to end on one timeline, in list order. Frame 1 is a silent rest pose, so the
// first line starts on frame 2. For the intros, intro1 runs from 2 to 25, intro2 from 26 to 49,
// and "none" is the single frame 266. Inserting or lengthening a line moves those behind it, so a
// stretch is best reached by its label, not by a frame number.
void hostClip(MovieWriter& w, const std::string& className, const std::vector<Line>& lines)
{
    // Starts at 1 to count the rest frame. The sum has to agree with the loop below, whose last
    // stretch ends exactly on this total.
    int total = 1;
    for (const auto& l : lines)
        total += l.frames;
    auto& clip = w.clip(className, total);
    // Without a span the host stays on every frame, at a depth below the bubbles, which start at
    // 10.
    clip.place("brondle_body", "host", 1).at(30, 60);
    clip.action(MovieAction::stop(1));
    int frame = 2;
    int depth = 10;
    for (const auto& l : lines) {
        const int last = frame + l.frames - 1;
        clip.label(l.label, frame);
        for (const auto& [inner, offset] : l.inner)
            clip.label(inner, frame + offset);
        if (!l.text.empty()) {
            // The class name keeps lines of equal label apart: all four host clips have a "none",
            // and a symbol named by the label alone could clash between clips.
            const std::string text = className + "_" + l.label + "_text";
            label(w, text, l.text, BUBBLE_WIDTH - 20, 40, 18, INK, TextAlign::Center, true);
            // Every spoken line takes two fresh depths, bubble first and text second, so the text
            // is always drawn over its own bubble. Both have the same span and disappear together
            // when the next stretch begins.
            clip.place("brondle_bubble", "", depth++).at(0, 0).span(frame, last);
            // The text box is 20 narrower than the bubble and set in by 10, which leaves equal
            // margins on both sides.
            clip.place(text, "line", depth++).at(10, 12).span(frame, last);
        }
        // Holds the host on the last frame of the line; without it, playing would run on into the
        // next label's line.
        clip.action(MovieAction::stop(last));
        frame = last + 1;
    }
    w.exportClass(className, className);
}

// Builds the four host clips from lists of lines. Where labels are numbered, the number is the
// loop counter and starts at 1 while the text arrays start at 0, so a loop's bound and its array
// have to change together.
void host(MovieWriter& w)
{
    hostArt(w);
    std::vector<Line> intros;
    const char* introLines[] = {"Welcome to the Bonus Round!", "Ready for some quick math?",
                                "It's showtime, math fans!",  "Let's light up the board!",
                                "Fast fingers, sharp minds!", "The crowd is ready. Are you?",
                                "Numbers, numbers, numbers!", "Here comes the big round!",
                                "A very special round!",      "Our grand Bonus Round!"};
    for (int i = 1; i <= 10; ++i)
        intros.push_back({"intro" + std::to_string(i), introLines[i - 1], 24, {}});
    intros.push_back({"shared", "Three, two, one...", 24, {}});
    // Each of the four clips ends with this one-frame stretch: the host stands there without a
    // bubble, which gives a label to go to for silence.
    intros.push_back({"none", "", 1, {}});
    hostClip(w, "BrondleIntros", intros);

    std::vector<Line> reactions = {{"fidget", "", 12, {}}};
    const char* praise[] = {"Correct!", "Right on!", "Nice one!", "You got it!", "Brilliant!", "Super!",
                            "Way to go!", "Spot on!", "Excellent!"};
    // There are 27 labels but nine texts, used three times over: correct1, correct10 and correct19
    // all say "Correct!", and correct27 takes index 26 % 9 = 8, "Excellent!".
    for (int i = 1; i <= 27; ++i)
        reactions.push_back({"correct" + std::to_string(i), praise[(i - 1) % 9], 12, {}});
    for (int i = 1; i <= 4; ++i)
        reactions.push_back({"idle" + std::to_string(i), "Still there? Give it a go!", 12, {}});
    reactions.push_back({"timesup", "Time's up!", 12, {}});
    reactions.push_back({"scorePrompt", "Let's see your score!", 12, {}});
    reactions.push_back({"none", "", 1, {}});
    hostClip(w, "BrondleCorrect", reactions);

    // earn0 starts on frame 2 and lasts 36 frames, so finishEarn0 stands on frame 26, with 12
    // frames of the same line from there to the stop on frame 37.
    std::vector<Line> ratings = {{"earn0", "No points this time.", 36, {{"finishEarn0", 24}}}};
    const char* earned[] = {"You earned 1 point!", "You earned 2 points!", "You earned 3 points!",
                            "You earned 4 points!"};
    for (int i = 1; i <= 4; ++i)
        ratings.push_back({"earn" + std::to_string(i), earned[i - 1], 12, {}});
    const char* compliments[] = {"Good going!", "Great work!", "Fantastic!", "A champion round!"};
    for (int i = 1; i <= 4; ++i)
        ratings.push_back({"compliment" + std::to_string(i), compliments[i - 1], 12, {}});
    ratings.push_back({"none", "", 1, {}});
    hostClip(w, "BrondleRating", ratings);

    std::vector<Line> outros;
    const char* closings[] = {"See you next round!", "Thanks for playing!", "Until next time!"};
    // Each closing carries a numbered cue six frames in: closing1 starts on frame 2 and ccue1 is
    // on 8, closing2 on 38 and ccue2 on 44.
    for (int i = 1; i <= 3; ++i)
        outros.push_back({"closing" + std::to_string(i), closings[i - 1], 36, {{"ccue" + std::to_string(i), 6}}});
    outros.push_back({"none", "", 1, {}});
    hostClip(w, "BrondleOutros", outros);
}

// Builds the answer box as a clip within a clip: the outer one moves the whole box as "frame_mc",
// while the changing text stays reachable inside it as "txt". Renaming either instance breaks that
// path.
void rightAnswer(MovieWriter& w)
{
    roundRect(w.shape("bonus_answer_back").fill(GOLD).lineStyle(4, INK), 0, 0, 300, 110, 18);
    label(w, "bonus_answer_title", "The answer is", 300, 30, 20, INK, TextAlign::Center, true);
    auto& txt = label(w, "bonus_answer_text", "", 300, 60, 44, INK, TextAlign::Center, true);
    txt.selectable = false;
    auto& frame = w.clip("bonus_answer_frame");
    frame.place("bonus_answer_back", "", 1);
    frame.place("bonus_answer_title", "", 2).at(0, 8);
    frame.place("bonus_answer_text", "txt", 3).at(0, 38);
    frame.action(MovieAction::stop(1));

    w.shape("bonus_hole").fill(WHITE).lineStyle(2, GOLD).circle(10, 10, 10);
    w.shape("bonus_hole_lit").fill(GOLD).lineStyle(2, WHITE).circle(10, 10, 10);
    auto& hole = w.clip("bonus_hole_clip", 12);
    // Both drawings use depth 1, which works because their spans do not overlap: unlit for frames
    // 1 to 6, lit for 7 to 12.
    hole.place("bonus_hole", "", 1).span(1, 6);
    hole.place("bonus_hole_lit", "", 1).span(7, 12);
    hole.action(MovieAction::stop(1));

    // Frames 1 to 72 drop the frame in, 73 to 96 pop it in.
    auto& clip = w.clip("bonus_right_answer", 96);
    // The box starts 60 above its place and the key below brings it to y 0 on frame 12, half a
    // second at 24 frames per second.
    auto& in = clip.place("bonus_answer_frame", "frame_mc", 1).at(0, -60);
    MovieKey down;
    down.frame = 12;
    down.y = 0;
    in.key(down);
    // The lamps are 20 wide and the box 300, so x -26 and 306 leave a gap of 6 on either side, and
    // y 45 centres them on its height of 110.
    clip.place("bonus_hole_clip", "holeLeft", 2).at(-26, 45);
    clip.place("bonus_hole_clip", "holeRight", 3).at(306, 45);
    // Frame 1 has no stop, so playing from there runs through to this one. The clip has no labels
    // either: the second stretch is reached by its number, 73, which would move with this stop.
    clip.action(MovieAction::stop(72));
    clip.action(MovieAction::stop(96));
}

// Works in two passes: first every part is defined as a symbol, then the "BonusRound" timeline
// places them, each for its stretch of frames. The instance names given to put and the frame
// labels at the end are what other code can address, so they must stay in step with it.
void form(MovieWriter& w)
{
    // The backdrop: "intro" bright, "middle" calm; its mc holds the holes.
    w.shape("bonus_bg_calm").fill(STAGE_PURPLE).rect(0, 0, 960, 550);
    w.shape("bonus_bg_bright").fill(0x5B3FBF).rect(0, 0, 960, 550);
    auto& holesShape = w.shape("bonus_bg_holes").fill(GOLD, 0.8);
    for (int i = 0; i < 12; ++i)
        holesShape.circle(40 + i * 80, 530, 6);
    auto& holesClip = w.clip("bonus_bg_holes_clip");
    holesClip.place("bonus_bg_holes", "", 1);
    auto& mc = w.clip("bonus_bg_mc");
    // Nested so that the holes are found at bg_mc.mc.holes in the finished form.
    mc.place("bonus_bg_holes_clip", "holes", 1);
    auto& bg = w.clip("bonus_bg", 2);
    bg.label("intro", 1);
    bg.label("middle", 2);
    bg.place("bonus_bg_bright", "", 1).span(1, 1);
    bg.place("bonus_bg_calm", "", 1).span(2, 2);
    bg.place("bonus_bg_mc", "mc", 2);
    bg.action(MovieAction::stop(1));
    bg.action(MovieAction::stop(2));

    w.shape("bonus_dark").fill(0x000000, 0.45).rect(0, 0, 960, 550);
    // The first and last frames are empty and both stop, so the stage is undimmed at rest before
    // and after. Played through, the shade lies on frames 2 to 136, about 5.6 seconds at 24 frames
    // per second.
    auto& dark = w.clip("bonus_darkness", 137);
    dark.place("bonus_dark", "", 1).span(2, 136);
    dark.action(MovieAction::stop(1));
    dark.action(MovieAction::stop(137));

    // The question area: frame 1 plain, frame 2 while the right answer shows.
    roundRect(w.shape("bonus_question_back").fill(WHITE).lineStyle(4, GOLD), 0, 0, 470, 100, 16);
    roundRect(w.shape("bonus_question_wrong").fill(WRONG_PINK).lineStyle(4, GOLD), 0, 0, 470, 100, 16);
    roundRect(w.shape("bonus_answer_box").fill(0xF4F6FB).lineStyle(3, KEY_BLUE), 0, 0, 170, 70, 10);
    label(w, "bonus_qtext", "", 270, 60, 40, INK, TextAlign::Right, true);
    auto& input = label(w, "bonus_input", "", 160, 60, 40, INK, TextAlign::Center, true);
    input.input = true;
    input.selectable = true;
    auto& holder = w.clip("bonus_question_holder", 2);
    holder.place("bonus_question_back", "", 1).span(1, 1);
    holder.place("bonus_question_wrong", "", 1).span(2, 2);
    holder.place("bonus_answer_box", "", 2).at(288, 15);
    holder.place("bonus_qtext", "qText", 3).at(10, 22);
    // The input is 160 wide in an answer box of 170 that starts at x 288, so 293 leaves 5 on each
    // side.
    holder.place("bonus_input", "input1", 4).at(293, 22);
    holder.action(MovieAction::stop(1));
    holder.action(MovieAction::stop(2));

    for (char c = '0'; c <= '9'; ++c)
        keyClip(w, std::string("bonus_key_") + c, std::string(1, c), 70, 58, KEY_BLUE, 30);
    // The sign is U+2212, the true minus, not the ASCII hyphen, so comparing this label's text
    // with "-" does not match.
    keyClip(w, "bonus_key_minus", "\u2212", 70, 58, KEY_BLUE, 30);
    keyClip(w, "bonus_key_go", "Go", 130, 58, GO_GREEN, 28);
    keyClip(w, "bonus_key_erase", "Erase", 130, 58, 0x8A6BD8, 24);
    keyClip(w, "bonus_key_skip", "Skip", 130, 58, 0xB85C00, 24);
    keyClip(w, "bonus_key_back", "Back", 130, 58, 0x6C757D, 24);

    label(w, "bonus_timer", "2:30", 140, 50, 40, GOLD, TextAlign::Center, true);
    label(w, "bonus_progress", "0/0", 140, 36, 26, WHITE, TextAlign::Center, true);
    label(w, "bonus_timer_title", "Time", 140, 24, 16, WHITE, TextAlign::Center);
    label(w, "bonus_progress_title", "Correct", 140, 24, 16, WHITE, TextAlign::Center);

    // The tick: "hide" on frames 1 and 2, "show" draws it in.
    auto& tickShape = w.shape("bonus_tick").lineStyle(12, GO_GREEN);
    tickShape.add(pathCommand({0, 30, 20, 52, 60, 0}, false));
    // "hide" and play comes to rest on the empty frame 2: the form plays
    // the clip from "hide" at every question, and from frame 1 it once ran
    // on into the tick before any answer.
    auto& tick = w.clip("bonus_checkmark", 9);
    tick.label("hide", 1);
    tick.label("show", 3);
    tick.place("bonus_tick", "", 1).span(3, 9);
    tick.action(MovieAction::stop(1));
    tick.action(MovieAction::stop(2));
    tick.action(MovieAction::stop(9));

    label(w, "bonus_go_text", "Great!", 200, 50, 40, GOLD, TextAlign::Center, true);
    auto& goBanner = w.clip("bonus_go", 12);
    goBanner.place("bonus_go_text", "", 1);
    goBanner.action(MovieAction::stop(12));

    auto& robotArt = w.shape("bonus_robot");
    robotArt.fill(0xB8C4D6).lineStyle(3, INK);
    roundRect(robotArt, 0, 30, 60, 60, 8);
    roundRect(robotArt, 8, 0, 44, 32, 6);
    robotArt.fill(GOLD).circle(20, 14, 5).circle(40, 14, 5);
    auto& cheer = w.clip("bonus_robot_cheer", 12);
    // The hop rises 14 by frame 6 and is back at y 0 on frame 12. Both resting frames show the
    // same pose, so the cheer can be played again without a visible jump.
    auto& jump = cheer.place("bonus_robot", "", 1);
    MovieKey up;
    up.frame = 6;
    up.y = -14;
    MovieKey land;
    land.frame = 12;
    land.y = 0;
    jump.key(up).key(land);
    cheer.action(MovieAction::stop(1));
    cheer.action(MovieAction::stop(12));
    auto& standing = w.clip("bonus_robot_standing");
    standing.place("bonus_robot", "", 1);

    // The score: frame n shows n, "zero" shows 0; scoreMax reads the round's size.
    auto& score = w.clip("bonus_score", 46);
    // Frames count from 1, so a score of 0 cannot have a frame of its own number and sits on 46
    // under "zero". The numbers end at 45: a score of 46 used as a frame number would show 0, so a
    // longer round needs more frames and "zero" moved behind them.
    for (int n = 1; n <= 45; ++n) {
        const std::string s = "bonus_score_" + std::to_string(n);
        label(w, s, std::to_string(n), 200, 100, 80, GOLD, TextAlign::Center, true);
        score.place(s, "", 1).span(n, n);
    }
    label(w, "bonus_score_0", "0", 200, 100, 80, GOLD, TextAlign::Center, true);
    score.place("bonus_score_0", "", 1).span(46, 46);
    score.label("zero", 46);
    label(w, "bonus_score_max1", "right answers", 220, 30, 22, WHITE, TextAlign::Left, true);
    label(w, "bonus_score_max2", "right answers of many", 260, 30, 22, WHITE, TextAlign::Left, true);
    auto& max = w.clip("bonus_score_max", 2);
    max.place("bonus_score_max1", "", 1).span(1, 1);
    max.place("bonus_score_max2", "", 1).span(2, 2);
    max.action(MovieAction::stop(1));
    max.action(MovieAction::stop(2));
    score.place("bonus_score_max", "scoreMax", 2).at(200, 50);
    // A stop on every frame keeps the clip on whichever number it is sent to.
    for (int f = 1; f <= 46; ++f)
        score.action(MovieAction::stop(f));

    label(w, "bonus_countdown_text", "Final countdown!", 300, 40, 30, GOLD, TextAlign::Center, true);
    label(w, "bonus_timesup_text", "Time's up!", 300, 60, 44, GOLD, TextAlign::Center, true);
    label(w, "bonus_score_title", "Your score", 300, 40, 30, WHITE, TextAlign::Center, true);
    w.shape("bonus_curtain").fill(0xA4161A).lineStyle(2, 0x660708).rect(0, 0, 240, 550);

    // The three end buttons share the stage the closed curtains leave (240 to 720).
    constexpr double END_W = 146, END_GAP = 8, END_X = 240 + (480 - 3 * END_W - 2 * END_GAP) / 2;
    keyClip(w, "bonus_end_gradebook", "Gradebook", END_W, 60, KEY_BLUE, 24);
    keyClip(w, "bonus_end_lessons", "Lessons", END_W, 60, GO_GREEN, 24);
    keyClip(w, "bonus_end_exit", "Log out", END_W, 60, 0x6C757D, 24);

    auto& f = w.clip("BonusRound", F_FINAL);
    int depth = 1;
    // Takes stage coordinates and shifts them to the form's origin: (330, 80) becomes (-105,
    // -220). Each call uses the next depth, so the order of the calls is the stacking order, and
    // moving a line changes what covers what. The placement is returned for callers that add keys
    // to it.
    auto put = [&](const std::string& symbol, const std::string& name, double x, double y, int first, int last) {
        return &f.place(symbol, name, depth++).at(OX + x, OY + y).span(first, last);
    };
    put("bonus_bg", "bg_mc", 0, 0, 1, F_FINAL);
    // Under everything else: the lights dim the stage, not the keypad.
    put("bonus_darkness", "darkness_mc", 0, 0, 1, F_FINAL);
    put("bonus_robot_standing", "robot1_mc", 360, 330, 1, F_LOAD);
    put("bonus_robot_standing", "robot2_mc", 520, 330, 1, F_LOAD);
    put("bonus_robot_standing", "robot3_mc", 680, 330, 1, F_LOAD);
    put("bonus_question_holder", "questionHolder", 330, 80, F_LOAD, F_TIMESUP_END);
    put("bonus_timer_title", "", 805, 14, F_LOAD, F_TIMESUP_END);
    put("bonus_timer", "myTimer", 805, 36, F_LOAD, F_TIMESUP_END);
    put("bonus_progress_title", "", 805, 100, F_LOAD, F_FINAL);
    put("bonus_progress", "myProgress", 805, 122, F_LOAD, F_FINAL);
    // The keypad: 7 8 9 / 4 5 6 / 1 2 3 / minus 0, and the controls beside it.
    const char* rows[] = {"789", "456", "123"};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const char d = rows[r][c];
            // The std::string around the literal matters: a bare literal plus a char would be
            // pointer arithmetic. The rows are 66 apart and the columns 80, so the 5, at row 1 and
            // column 1, stands at (440, 266) and is named "button5".
            put(std::string("bonus_key_") + d, std::string("button") + d, 360 + c * 80, 200 + r * 66, F_LOAD,
                F_TIMESUP_END);
        }
    put("bonus_key_minus", "buttonMinus", 360, 398, F_LOAD, F_TIMESUP_END);
    put("bonus_key_0", "button0", 440, 398, F_LOAD, F_TIMESUP_END);
    put("bonus_key_go", "buttonGo", 620, 200, F_LOAD, F_TIMESUP_END);
    put("bonus_key_erase", "buttonErase", 620, 266, F_LOAD, F_TIMESUP_END);
    put("bonus_key_skip", "buttonSkip", 620, 332, F_LOAD, F_TIMESUP_END);
    put("bonus_key_back", "buttonBack", 620, 398, F_LOAD, F_TIMESUP_END);
    put("bonus_checkmark", "checkmark_mc", 815, 190, F_LOAD, F_TIMESUP_END);
    put("bonus_go", "go_mc", 465, 26, F_LOAD, F_TIMESUP_END);
    put("bonus_robot_cheer", "robotcheer_mc", 790, 300, F_LOAD, F_TIMESUP_END);
    put("bonus_robot_cheer", "robotcheer2_mc", 870, 300, F_LOAD, F_TIMESUP_END);
    put("bonus_countdown_text", "", 330, 470, F_COUNTDOWN, F_STOP4);
    put("bonus_timesup_text", "", 340, 220, F_TIMESUP, F_TIMESUP_END);
    // Placed after the keys so that it is drawn over them: at rest the box covers x 415 to 715 and
    // y 190 to 300, the upper part of the keypad.
    put("bonus_right_answer", "rightAnswer_mc", 415, 190, F_LOAD, F_TIMESUP_END);
    put("bonus_score_title", "", 360, 120, F_SCORE, F_FINAL);
    put("bonus_score", "score1_mc", 330, 170, F_SCORE, F_FINAL);
    // Both curtains start just outside the 960 wide stage, each 240 wide. The pointer is used
    // again after the right curtain is placed, so this relies on a later place leaving earlier
    // placements valid.
    auto* left = put("bonus_curtain", "", -240, 0, F_CURTAIN, F_FINAL);
    auto* right = put("bonus_curtain", "", 960, 0, F_CURTAIN, F_FINAL);
    MovieKey closeLeft, closeRight;
    closeLeft.frame = F_CURTAIN_END;
    // Keys do not pass through put, so the origin shift is added by hand. The left curtain ends at
    // stage x 0 and the right one at 720, leaving 240 to 720 open.
    closeLeft.x = OX + 0;
    closeRight.frame = F_CURTAIN_END;
    closeRight.x = OX + 720;
    left->key(closeLeft);
    right->key(closeRight);
    put("bonus_end_gradebook", "returnGradebookBtn", END_X, 440, F_FINAL, F_FINAL);
    put("bonus_end_lessons", "returnTextbookBtn", END_X + END_W + END_GAP, 440, F_FINAL, F_FINAL);
    put("bonus_end_exit", "exitBtn", END_X + 2 * (END_W + END_GAP), 440, F_FINAL, F_FINAL);

    f.label("bonusIntro2", F_INTRO2);
    f.label("loadBonus", F_LOAD);
    f.label("bonusCountDown", F_COUNTDOWN);
    f.label("stop4", F_STOP4);
    f.label("timesup", F_TIMESUP);
    f.label("stop5", F_STOP5);
    f.label("displayScore", F_SCORE);
    f.label("curtainClose", F_CURTAIN);
    f.label("finalButton", F_FINAL);
    // Every stretch of the show ends in a stop, so the form waits there until it is sent on.
    // F_INTRO2 + 11 is frame 13, the last before "loadBonus". The countdown from 15 to 254 is 240
    // frames, ten seconds at 24 per second. A stretch whose end constant moves takes its stop
    // along, but the intro's end is fixed by the 11 here.
    for (int frame : {1, F_INTRO2 + 11, F_LOAD, F_COUNTDOWN_END, F_STOP4, F_TIMESUP_END, F_STOP5, F_SCORE_END,
                      F_CURTAIN_END, F_FINAL})
        f.action(MovieAction::stop(frame));
    w.exportClass("BonusRound", "BonusRound");
}

// Draws what stands outside the form: the background and the button to leave. Each is exported
// under its own class name, because neither is an instance inside "BonusRound" that could be
// reached by name there.
void screen(MovieWriter& w)
{
    auto& back = w.shape("bonus_screen_back").fill(NIGHT).rect(0, 0, 960, 550);
    back.fill(0x2A2670).rect(0, 470, 960, 80);
    auto& lights = w.shape("bonus_screen_lights").fill(GOLD, 0.35);
    for (int i = 0; i < 8; ++i)
        lights.circle(60 + i * 120, 20, 14);
    auto& clip = w.clip("BonusBackground");
    clip.place("bonus_screen_back", "", 1);
    clip.place("bonus_screen_lights", "", 2);
    w.exportClass("BonusBackground", "BonusBackground");
    keyClip(w, "BonusBackButton", "Leave", 110, 44, 0x6C757D, 20);
    // keyClip only defines the clip, so the export is a separate step; the form's own keys go
    // without one because they are placed on its timeline.
    w.exportClass("BonusBackButton", "BonusBackButton");
}

// Constructing this object at program start-up registers the file name with its builder, so
// nothing else here refers to it. The four builders write into one MovieWriter and share its
// symbol names, hence the prefixes.
const RegisterClipFile bonusRound{"bonusRound.json", [](MovieWriter& w) {
                                      host(w);
                                      rightAnswer(w);
                                      form(w);
                                      screen(w);
                                  }};

} // namespace
} // namespace qv::clips
