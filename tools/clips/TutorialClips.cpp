// The guided tours: their configuration (package/tutorials.json, in the tour
// format) and the design clips its frames name (package/clips/tutorials.json):
// one clip per frame id ("tutorials_" + id with "-" made "_"), the rounded
// box of the framed sheets and the cross of the tour overlay. Both come from
// the one list of tours below, so every frame has its clip.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ClipFiles.h"
#include "platform/codec/Json.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;
using platform::TextAlign;

// Both clip kinds below draw on these colours: purple borders and arrow, yellow tape and sheet
// rim, dark text on white.
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t INK = 0x2A1F45;
constexpr uint32_t PURPLE = 0x5F4793;
constexpr uint32_t TAPE = 0xFAC336;
// A callout is narrow enough to stand beside a middle tile of three on the
// screen; its lines keep to about 30 characters so that none wraps.
constexpr double BOX_W = 310, TEXT_SIZE = 16, LINE = 21;

struct Rect {
    double x, y, width, height;
};
// One step of a tour. The type steers both outputs: frameClip builds a centred panel for
// "plain-text" and a callout with arrow and tape for the other types, and configuration adds
// "info" for those others. The text goes to the configuration alone; the clip takes only its line
// count, to size the box.
struct Frame {
    std::string id, type, text;
    double infoX = 0, infoY = 0;
    std::optional<Rect> frame;
    // -1 means none and leaves the key out of the configuration; 0 counts as a number given and
    // would be written.
    int show = -1, hide = -1, highlight = -1;
    // Conditions that go to the configuration where true. The clips ignore them, so both variants
    // of a step, such as ph-frame-1 and ph-frame-1d, get a clip and need ids of their own.
    bool mobile = false, desktop = false, mobileData = false, noMobileData = false;
};
struct Tour {
    std::string id;
    // When empty, the "highlights-movie" key is left out, and hx and hy with it, as in
    // parent-settings, whose boxed frames carry rectangles instead.
    std::string highlights;
    double hx = 0, hy = 0;
    // Unlike the actions of a frame this is written whatever its value, -1 included, so each tour
    // in the list gives its own.
    int exitAction = -1;
    std::vector<Frame> frames;
};

Frame plain(std::string id, std::string text, int show = -1, int hide = -1)
{
    Frame f{std::move(id), "plain-text", std::move(text)};
    f.show = show;
    f.hide = hide;
    return f;
}
// Frame is filled by position here, so its members must keep their order: id, type, text, info
// point, rectangle.
Frame boxed(std::string id, std::string text, double x, double y, Rect r, int show = -1)
{
    Frame f{std::move(id), "rounded-box-arrow", std::move(text), x, y, r};
    f.show = show;
    return f;
}
// The numbers after the text are easy to swap: position first, then highlight, show and hide. The
// call for ph-frame-6 ends in 120, 150, 6, -1, 3: info point (120, 150), highlight 6, no show
// action, hide action 3.
Frame lit(std::string id, std::string text, double x, double y, int highlight, int show = -1, int hide = -1)
{
    Frame f{std::move(id), "highlights-movie-arrow", std::move(text), x, y};
    f.highlight = highlight;
    f.show = show;
    f.hide = hide;
    return f;
}
// Takes the frame by value and hands it back changed, so that a flag can be set in the middle of
// the initialiser list of tours.
template <typename F>
Frame with(Frame f, F&& set)
{
    set(f);
    return f;
}

// Parent home actions: 1 grey, 2 page hidden, 3 page back. Settings: 1 to 3 the tabs.
const std::vector<Tour>& tours()
{
    // Built at the first call and kept, so the clips and the configuration read the same frames.
    // The line breaks in the texts are part of the layout: frameClip sizes each box by them, so a
    // reworded text needs its breaks set anew.
    static const std::vector<Tour> list = {
        {"parent-home", "parent-home", 0, 65, 3,
         {with(plain("ph-frame-1", "Welcome to the Parent Home Page!\nFrom here you look after the students\nwho "
                                   "use {PRODUCT} on this device.\nTap Next to see what each tile does.",
                     1),
               [](Frame& f) { f.mobile = true; }),
          with(plain("ph-frame-1d", "Welcome to the Parent Home Page!\nFrom here you look after the students\nwho "
                                    "use {PRODUCT} on this device.\nClick Next to see what each tile does.",
                     1),
               [](Frame& f) { f.desktop = true; }),
          lit("ph-frame-2", "Get into Gradebook shows each\nstudent's grades, lesson by\nlesson, and prints them.", 330,
              150, 1, 2),
          lit("ph-frame-3", "Change Student Settings turns\nhints, second chances, the\nscratchpad and rewards on or\n"
                            "off for each student.",
              20, 340, 2),
          lit("ph-frame-4", "Change Students Using This\nDevice chooses who signs in\nhere.", 250, 340, 3),
          lit("ph-frame-5", "View Answer Key and Ebook\nopens the answers to every\nproblem and the course\ntextbook.",
              540, 150, 4),
          lit("ph-frame-6", "Change Parent or Student\nPassword sets new passwords\nfor you and your students.", 120,
              150, 6, -1, 3),
          with(plain("ph-frame-7", "This device has mobile data: in each\nstudent's settings, lesson downloads\ncan be "
                                   "kept to Wi-Fi only.",
                     -1, 3),
               [](Frame& f) { f.mobileData = true; })}},
        {"parent-settings", "", 0, 0, 1,
         {plain("ps-frame-1", "These pages hold one student's\nsettings. A change reaches every\ndevice that uses "
                              "{PRODUCT}\nas soon as that device is online.",
                1),
          boxed("ps-frame-2", "Hints: the switch turns the\nhints of assignments on or\noff; the options say whether\n"
                              "an animation and a sound\nannounce a hint.",
                390, 150, {44, 150, 330, 115}),
          boxed("ps-frame-3", "Second chances: a wrong typed\nanswer may be tried once\nmore, in assignments and in\n"
                              "tests.",
                390, 258, {44, 258, 330, 108}),
          boxed("ps-frame-4", "The scratchpad lets the\nstudent work a problem out\nby drawing over it.", 390, 300,
                {44, 384, 330, 50}),
          boxed("ps-frame-5", "Lessons in order: each lesson\nopens once the one before is\ndone, with every problem\n"
                              "answered.",
                440, 215, {490, 150, 345, 52}),
          boxed("ps-frame-6", "Lessons per day limits the\nnew lessons a day; a lesson\nbegun one day can be\n"
                              "finished the next.",
                80, 216, {490, 216, 260, 195}),
          with(boxed("ps-frame-7", "Wallpapers & Stickers: choose\nthe wallpapers and stickers\nthis student may use.",
                     500, 150, {44, 150, 440, 162}, 2),
               [](Frame& f) { f.noMobileData = true; }),
          with(boxed("ps-frame-8", "Wallpapers & Stickers: choose\nthe wallpapers and stickers;\nthe next tab is for\n"
                                   "downloads.",
                     500, 150, {44, 150, 440, 162}, 2),
               [](Frame& f) { f.mobileData = true; }),
          with(boxed("ps-frame-9", "Wi-Fi & Data: while this is\non, lessons download only\nover Wi-Fi, for every\n"
                                   "student of this device.",
                     540, 150, {44, 150, 480, 120}, 3),
               [](Frame& f) { f.mobileData = true; }),
          with(plain("ps-frame-10", "Tap Back when you are done: the\nsettings are stored then.", 1),
               [](Frame& f) { f.mobile = true; }),
          with(plain("ps-frame-10d", "Click Back when you are done: the\nsettings are stored then.", 1),
               [](Frame& f) { f.desktop = true; })}},
        {"student-home", "student-home", 35, 65, 3,
         {plain("sh-frame-1", "This is your home in {PRODUCT}.\nEach tile opens one part of the\ncourse.", 1),
          lit("sh-frame-2", "Work on a Lesson opens the\nlesson book: pick the lesson\nto work on.", 330, 120, 2, 2),
          lit("sh-frame-3", "View Ebook opens the course\ntextbook.", 20, 300, 1),
          lit("sh-frame-4", "View Gradebook shows your\ngrades.", 250, 300, 3),
          lit("sh-frame-5", "Wallpaper Book: choose the\npicture behind your lessons.", 330, 320, 4),
          lit("sh-frame-6", "Sticker Book: the stickers\nyou earn.", 20, 120, 5),
          lit("sh-frame-7", "Hint Sound Settings: choose\nthe sounds that announce a\nhint.", 250, 120, 6, -1, 3)}},
    };
    return list;
}

// Counts the breaks written in the text, not lines made by wrapping; an empty text counts as one
// line.
int lines(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Builds the clip of one frame under a name made from its id. Its shapes and inner clips take that
// name as prefix, which keeps them apart from other frames as long as no two ids become equal once
// "-" is "_": "a-b" and "a_b" would clash.
void frameClip(MovieWriter& w, const Frame& f)
{
    const std::string name = [&] {
        std::string n = "tutorials_" + f.id;
        for (auto& c : n)
            if (c == '-')
                c = '_';
        return n;
    }();
    // 21 points a line and 8 to spare: the three lines of ph-frame-2 give 3 * 21 + 8 = 71, and the
    // box below 71 + 24 = 95. A line long enough to wrap would need height that is not counted
    // here.
    const double textH = lines(f.text) * LINE + 8;
    if (f.type == "plain-text") {
        // Leaves 20 points of margin on each side, matching the label's place at (20, 20): the
        // four lines of ph-frame-1 give a text of 92 and a panel of 132.
        const double w1 = 460, h1 = textH + 40;
        roundRect(w.shape(name + "_border").fill(WHITE).lineStyle(4, PURPLE), 0, 0, w1, h1, 16);
        // The label is placed empty, since the words travel in the configuration.
        label(w, name + "_txt", "", w1 - 40, textH, TEXT_SIZE + 1, INK, TextAlign::Center).wordWrap = true;
        auto& clip = w.clip(name);
        clip.place(name + "_border", "border", 1);
        clip.place(name + "_txt", "txt", 2).at(20, 20);
        clip.action(MovieAction::stop(1));
        w.exportClass(name, name);
        return;
    }
    const double boxH = textH + 24;
    roundRect(w.shape(name + "_box_back").fill(WHITE).lineStyle(3, PURPLE), 0, 0, BOX_W, boxH, 12);
    label(w, name + "_txt", "", BOX_W - 28, textH, TEXT_SIZE, INK).wordWrap = true;
    auto& box = w.clip(name + "_box");
    box.place(name + "_box_back", "", 1);
    box.place(name + "_txt", "txt", 2).at(14, 12);
    box.action(MovieAction::stop(1));
    auto& arrow = w.clip(name + "_arrow");
    arrow.place("tutorials_arrow_shape", "", 1);
    arrow.action(MovieAction::stop(1));
    auto& tape = w.clip(name + "_tape");
    tape.place("tutorials_tape_shape", "", 1);
    tape.action(MovieAction::stop(1));
    auto& clip = w.clip(name);
    clip.place(name + "_box", "frame", 1).at(24, 0);
    // The box starts at x 24 and the arrow is 26 wide, so the arrow's base overlaps the box by 2
    // points and leaves no gap; its tip is at (0, 38).
    clip.place(name + "_arrow", "arrow", 2).at(0, 24);
    // Centres the 80-point tape on the box: 24 + 155 - 40 = 139, so its middle is at 179, the
    // middle of a box from 24 to 334. At y -8 half of its 16 points stick out above the box.
    clip.place(name + "_tape", "tape", 3).at(24 + BOX_W / 2 - 40, -8);
    clip.action(MovieAction::stop(1));
    w.exportClass(name, name);
}

void tutorialClips(MovieWriter& w)
{
    w.shape("tutorials_arrow_shape").fill(PURPLE).add(pathCommand({0, 14, 26, 0, 26, 28}));
    w.shape("tutorials_tape_shape").fill(TAPE).rect(0, 0, 80, 16);
    for (const auto& tour : tours())
        for (const auto& f : tour.frames)
            frameClip(w, f);

    // The rim of a framed sheet's opening, stretched over the opening with 12-point borders.
    roundRect(w.shape("tutorials_rounded_box_rim").fill(WHITE, 0).lineStyle(4, TAPE), 0, 0, 100, 100, 12);
    auto& rim = w.clip("tutorials_rounded_box_mc");
    rim.place("tutorials_rounded_box_rim", "", 1);
    rim.action(MovieAction::stop(1));
    // The rim sits one clip deeper, under the name "mc", and only this outer clip is exported.
    auto& box = w.clip("tutorials_rounded_box");
    box.place("tutorials_rounded_box_mc", "mc", 1);
    box.action(MovieAction::stop(1));
    w.exportClass("tutorials_rounded_box", "tutorials_rounded_box");

    // The overlay's cross.
    auto& cross = w.shape("tutorials_cross_up").fill(PURPLE).lineStyle(2, WHITE);
    cross.circle(20, 20, 19);
    // The fill ends before the two strokes, which are open paths with a line style of their own
    // and not areas to fill.
    cross.endFill().lineStyle(5, WHITE).add(pathCommand({12, 12, 28, 28}, false)).add(pathCommand({28, 12, 12, 28}, false));
    // The whole disc serves as the hit area, so a click between the strokes counts too.
    w.button("tutorials_cross_btn", "tutorials_cross_up").hit = platform::MovieButtonState{"tutorials_cross_up", {}};
    auto& crossClip = w.clip("tutorials_cross_button");
    crossClip.place("tutorials_cross_btn", "", 1);
    crossClip.action(MovieAction::stop(1));
    w.exportClass("tutorials_cross_button", "tutorials_cross_button");
}

// Tours and frames keep the order of the list. Optional values are left out, not written as null
// or -1, so a reader has to treat a missing key as none.
Json configuration()
{
    Json list = Json::array();
    for (const auto& tour : tours()) {
        Json frames = Json::array();
        for (const auto& f : tour.frames) {
            Json j{{"type", f.type}, {"id", f.id}, {"text", f.text}};
            if (f.type != "plain-text")
                j["info"] = Json{{"x", f.infoX}, {"y", f.infoY}};
            if (f.frame)
                j["frame"] = Json{{"x", f.frame->x}, {"y", f.frame->y}, {"width", f.frame->width},
                                  {"height", f.frame->height}};
            if (f.show >= 0)
                j["show-action"] = f.show;
            if (f.hide >= 0)
                j["hide-action"] = f.hide;
            if (f.highlight >= 0)
                j["highlight"] = f.highlight;
            for (auto [key, on] : {std::pair{"mobile", f.mobile}, std::pair{"desktop", f.desktop},
                                   std::pair{"mobileData", f.mobileData}, std::pair{"noMobileData", f.noMobileData}})
                if (on)
                    j[key] = true;
            frames.push_back(std::move(j));
        }
        Json t{{"id", tour.id}};
        if (!tour.highlights.empty())
            t["highlights-movie"] = Json{{"id", tour.highlights}, {"x", tour.hx}, {"y", tour.hy}, {"scale", 1}};
        t["exit-action"] = tour.exitAction;
        t["frames"] = std::move(frames);
        list.push_back(std::move(t));
    }
    return Json{{"tutorials", list}};
}

// Reports failure through the result and the error text; main prints the text and goes on. The
// stream is asked once, after writing, which also catches a file that could not be opened, since
// the stream then stays failed.
bool writeConfiguration(const std::filesystem::path& package, std::string& error)
{
    std::ofstream out(package / "tutorials.json", std::ios::binary | std::ios::trunc);
    out << configuration().dump(2) << "\n";
    if (!out)
        error = "tutorials.json cannot be written";
    return static_cast<bool>(out);
}

const RegisterClipFile clips{"tutorials.json", tutorialClips};
// Same file name, other folder: the clips above go to clips/, this one directly into the package
// folder.
const RegisterPackageFiles config{"tutorials.json (the tours' configuration)", writeConfiguration};

} // namespace
} // namespace qv::clips
