// Design clips of the reward books (package/clips/rewards.json): the sticker
// book's body "StickersViewer" (its Back "backbutton" and its book
// "stickerbookAsset" with the
// placeholders "stickerwindowmc", "stickerSlider", "stickersMC" and the
// all-toggle "allToggle"), one sticker "sticker_preview_sprite", the
// wallpaper chooser's body "Wallpapers" (its Back "backbutton" and its
// book "wallpaperchooser" with
// "wpslidermc" and the tabs "tab1", "tab2") and one preview
// "WallpaperPreviewAsset". Drawn at twice the stage's size: the panels fit
// them into the screen below the header.
#include <string>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;
using platform::TextAlign;

// Colours are 0xRRGGBB without opacity, which goes to fill as its own argument. WHITE with opacity
// 0 therefore gives hit areas and placeholders an extent without painting anything.
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t INK = 0x1E2E45;
constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t PAPER = 0xFBF8F1;
constexpr uint32_t FRAME_EDGE = 0x6B4F2A;
constexpr uint32_t GREEN = 0x4E9A3A;
constexpr uint32_t RED = 0xC8283F;
constexpr uint32_t GREY = 0x8A8C8F;
constexpr uint32_t GOLD = 0xF5B400;
constexpr uint32_t SWITCH_GREEN = 0x5FA51D;

// The all-toggle: a track "background" and a knob "toggle" with its colour
// part "toggleColor", at the knob's on place.
void allToggle(MovieWriter& w)
{
    // The knob's circle has its centre at 19 and a radius of 19, so its left edge is at its own x
    // of 0 and it is 38 wide. That is 1 more than the 36 high track at top and bottom.
    roundRect(w.shape("reward_switch_track").fill(STUDENT_BLUE), 0, 0, 76, 36, 18);
    w.shape("reward_switch_knob").fill(WHITE).lineStyle(2, 0x7A7A7A).circle(19, 18, 19);
    w.shape("reward_switch_dot").fill(SWITCH_GREEN).circle(19, 18, 12);
    auto& knob = w.clip("reward_switch_knob_clip");
    knob.place("reward_switch_knob", "", 1);
    knob.place("reward_switch_dot", "toggleColor", 2);
    knob.action(MovieAction::stop(1));
    auto& toggle = w.clip("reward_all_toggle");
    toggle.place("reward_switch_track", "background", 1);
    // At 34 the knob covers 34 to 72 of the 76 wide track, the right-hand end. At 0 it would cover
    // 0 to 38, the other end.
    toggle.place("reward_switch_knob_clip", "toggle", 2).at(34, 0);
    toggle.action(MovieAction::stop(1));
}

// A clip of one shape, stopped, for the named parts the code shows and hides.
void part(MovieWriter& w, const std::string& clip, const std::string& shape)
{
    // Shapes, labels and clips are all placed by a plain string, so callers give the clip a name
    // of its own, mostly the shape's with "_clip" added.
    auto& c = w.clip(clip);
    c.place(shape, "", 1);
    c.action(MovieAction::stop(1));
}

// Builds one sticker from small named parts and stacks them in a single stopped frame. Every part
// is present at once, so what a sticker shows depends on which named instances are hidden. The
// shared prefix keeps the part names apart from those of the wallpaper preview, which has a
// "card", "hit" and "lock" too.
void stickerPreview(MovieWriter& w)
{
    const std::string p = "sticker_preview_";
    // The clear area is 262 by 196, a little larger than the card at 2 to 260 by 2 to 194, so it
    // also takes in the card's edge line.
    w.shape(p + "hit").fill(WHITE, 0).rect(0, 0, 262, 196);
    part(w, p + "hit_clip", p + "hit");
    roundRect(w.shape(p + "card").fill(WHITE).lineStyle(2, 0xC9B99A), 2, 2, 258, 192, 14);
    w.shape(p + "placeholder").fill(0xEDE7DA).rect(0, 0, 236, 124);
    part(w, p + "load", p + "placeholder");
    roundRect(w.shape(p + "lines_in").lineStyle(3, STUDENT_BLUE), 8, 8, 246, 180, 10);
    part(w, p + "lines_in_clip", p + "lines_in");
    // The lines sit one level deeper than the other parts: "lines" holds "linesIn", so the outer
    // and the inner instance can be changed separately.
    auto& lines = w.clip(p + "lines");
    lines.place(p + "lines_in_clip", "linesIn", 1);
    lines.action(MovieAction::stop(1));
    w.shape(p + "not_active").fill(0xFFFFFF, 0.6).rect(4, 4, 254, 188);
    part(w, p + "not_active_clip", p + "not_active");
    auto& lock = w.shape(p + "lock").fill(0x5A5A5A);
    roundRect(lock, 106, 52, 50, 40, 6);
    // The fill ends before the shackle is drawn, otherwise the bow would be filled as well. The
    // path is left open and starts at 54, just inside the body's top at 52, so the two join. Body
    // (106 to 156) and bow (114 to 148) both centre on 131, half of 262.
    lock.endFill().lineStyle(7, 0x5A5A5A).add(pathCommand({114, 54, 114, 36, 148, 36, 148, 54}, false));
    part(w, p + "lock_clip", p + "lock");
    // Each std::pair deduces const char* for its name, so the three entries have one type although
    // the literals differ in length; a braced list in a range for needs that.
    for (auto [name, colour] : {std::pair{"Green", GREEN}, std::pair{"Red", RED}, std::pair{"Gray", GREY}}) {
        w.shape(p + "mark" + name).fill(colour).lineStyle(2, WHITE).circle(0, 0, 13);
        part(w, p + "mark" + name + "_clip", p + "mark" + name);
    }
    // The three marks lie on the same spot, so with none hidden the grey one, at the highest
    // depth, covers the other two.
    auto& marks = w.clip(p + "marks");
    marks.place(p + "markGreen_clip", "selectGreen", 1);
    marks.place(p + "markRed_clip", "selectRed", 2);
    marks.place(p + "markGray_clip", "selectGray", 3);
    marks.action(MovieAction::stop(1));
    roundRect(w.shape(p + "highlight").lineStyle(5, GOLD), 3, 3, 256, 190, 14);
    part(w, p + "highlight_clip", p + "highlight");
    // Drawn round the origin with radius 26. Placed at 236, 26 it reaches x 262 and y 0, exactly
    // the top right corner of the hit area. The label's 52 by 24 box is shifted by half its size
    // to centre on it.
    w.shape(p + "new").fill(RED).circle(0, 0, 26);
    label(w, p + "new_label", "NEW", 52, 24, 17, WHITE, TextAlign::Center, true);
    auto& fresh = w.clip(p + "new_mark");
    fresh.place(p + "new", "", 1);
    fresh.place(p + "new_label", "", 2).at(-26, -12);
    fresh.action(MovieAction::stop(1));
    label(w, p + "name", "Sticker", 206, 34, 22, INK, TextAlign::Center, true);

    // The depths carry meaning: the half-clear white "notActive" at 5 fades the card, picture and
    // lines below it, while the lock, mark, highlight, NEW badge and name above it keep their full
    // strength.
    auto& clip = w.clip("sticker_preview_sprite");
    clip.place(p + "hit_clip", "hit", 1);
    clip.place(p + "card", "", 2);
    // The picture's place is 236 wide, so x 13 leaves 13 on either side of the 262. It ends at y
    // 136, above the name at 146.
    clip.place(p + "load", "stickerLoad", 3).at(13, 12);
    clip.place(p + "lines", "lines", 4);
    clip.place(p + "not_active_clip", "notActive", 5);
    clip.place(p + "lock_clip", "locked", 6);
    clip.place(p + "marks", "selected", 7).at(232, 162);
    clip.place(p + "highlight_clip", "highlight", 8);
    clip.place(p + "new_mark", "newMark", 9).at(236, 26);
    clip.place(p + "name", "stickerName", 10).at(14, 146);
    clip.action(MovieAction::stop(1));
    w.exportClass("sticker_preview_sprite", "sticker_preview_sprite");
}

// The wooden frame behind both books.
void bookFrame(MovieWriter& w, const std::string& name, double width, double height)
{
    // Only the two shapes are defined here; each book's own clip must place "_edge" below
    // "_sheet". The sheet is inset by 18 on every side, so a frame of 1860 by 900 leaves 1824 by
    // 864 of paper.
    roundRect(w.shape(name + "_edge").fill(FRAME_EDGE), 0, 0, width, height, 28);
    roundRect(w.shape(name + "_sheet").fill(PAPER), 18, 18, width - 36, height - 36, 16);
}

// The books' Back: a labelled-button clip of the kind the labelled buttons
// drive, drawn at the body's double size, its body a little above the origin
// where the buttons centre their label.
void backButton(MovieWriter& w)
{
    const std::string name = "reward_back_button";
    // Makes a clip with a separate shape for each frame. All of them use depth 1, so each is
    // spanned to its own frame alone. With line set only the outline is drawn, and rgb and alpha
    // are not used.
    auto framed = [&](const std::string& part, int frames, uint32_t rgb, double alpha, bool line) {
        auto& clip = w.clip(part, frames);
        for (int f = 1; f <= frames; ++f) {
            const std::string shape = part + "_f" + std::to_string(f);
            auto& s = w.shape(shape);
            // The outline is fully opaque on frame 2 and 0.8 elsewhere. A filled part dims on even
            // frames only if it has six: the body goes 1, 0.85, 1, 0.85, 1, 0.85, while the
            // three-frame shadow stays at 0.35.
            if (line)
                s.lineStyle(4, WHITE, f == 2 ? 1 : 0.8);
            else
                s.fill(rgb, frames == 6 && f % 2 == 0 ? alpha * 0.85 : alpha);
            // The body runs from y -44 to 24, so its middle is at -10. The label's box (-38 to 18)
            // and the hit area (-48 to 28) share that middle; move all three together.
            roundRect(s, -90, -44, 180, 68, 34);
            clip.place(shape, "", 1).span(f, f);
        }
        clip.action(MovieAction::stop(1));
    };
    framed(name + "_body", 6, STUDENT_BLUE, 1, false);
    framed(name + "_shadow", 3, 0x3A2A1A, 0.35, false);
    framed(name + "_stroke", 3, WHITE, 1, true);
    w.shape(name + "_hit_shape").fill(WHITE, 0).rect(-102, -48, 204, 76);
    w.clip(name + "_hit").place(name + "_hit_shape");
    label(w, name + "_label", "Back", 160, 56, 40, WHITE, TextAlign::Center, true);
    auto& clip = w.clip(name);
    clip.place(name + "_shadow", "mc_shd", 1).at(0, 6);
    clip.place(name + "_body", "mc_btn", 2);
    clip.place(name + "_stroke", "mc_stroke", 3);
    clip.place(name + "_label", "tf_label", 4).at(-80, -38);
    clip.place(name + "_hit", "invsq", 5);
    clip.action(MovieAction::stop(1));
}

// Space the Back takes above a book.
constexpr double BACK_ROW = 110;

void stickersViewer(MovieWriter& w)
{
    bookFrame(w, "sticker_book", 1860, 900);
    // One clear shape stands in for three instances of the book, so a new size here changes all
    // three. As the window at 50, 150 it ends at 1780, 840, inside the paper.
    w.shape("sticker_book_window").fill(WHITE, 0).rect(0, 0, 1730, 690);
    part(w, "sticker_book_window_clip", "sticker_book_window");
    label(w, "sticker_book_hint", "Tap a sticker to switch it off or on", 900, 44, 30, INK);
    label(w, "sticker_book_all", "All stickers", 220, 44, 30, INK, TextAlign::Right, true);
    allToggle(w);
    auto& book = w.clip("sticker_book");
    book.place("sticker_book_edge", "", 1);
    book.place("sticker_book_sheet", "", 2);
    book.place("sticker_book_window_clip", "stickerwindowmc", 3).at(50, 150);
    book.place("sticker_book_window_clip", "stickerSlider", 4).at(1800, 150);
    book.place("sticker_book_window_clip", "stickersMC", 5).at(56, 150);
    book.place("sticker_book_hint", "", 6).at(60, 62);
    // The right-aligned text ends at 1460 + 220 = 1680, 20 short of the toggle at 1700.
    book.place("sticker_book_all", "", 7).at(1460, 62);
    book.place("reward_all_toggle", "allToggle", 8).at(1700, 58);
    book.action(MovieAction::stop(1));

    auto& clip = w.clip("StickersViewer");
    // The Back's origin is inside its body, not at a corner. Here its hit area covers y 6 to 82,
    // which stays clear of the book starting at BACK_ROW.
    clip.place("reward_back_button", "backbutton", 1).at(120, 54);
    clip.place("sticker_book", "stickerbookAsset", 2).at(0, BACK_ROW);
    clip.action(MovieAction::stop(1));
    w.exportClass("StickersViewer", "StickersViewer");
}

void wallpaperPreview(MovieWriter& w)
{
    const std::string p = "wallpaper_preview_";
    // The clear area goes down to 390 although the card ends at 304, so the preview takes up more
    // height than its visible art.
    w.shape(p + "hit").fill(WHITE, 0).rect(0, 0, 300, 390);
    roundRect(w.shape(p + "card").fill(WHITE).lineStyle(2, 0xC9B99A), 4, 4, 292, 300, 14);
    roundRect(w.shape(p + "hilite").lineStyle(6, GOLD), 2, 2, 296, 304, 16);
    part(w, p + "hilite_clip", p + "hilite");
    roundRect(w.shape(p + "indicator").lineStyle(10, GREEN), 0, 0, 300, 308, 18);
    // The check's disc sits at the top right (x 244 to 292), away from the NEW badge, which covers
    // x 4 to 72 at the top left.
    w.shape(p + "check").fill(GREEN).circle(268, 36, 24);
    auto& indicator = w.clip(p + "indicator_clip");
    indicator.place(p + "indicator", "", 1);
    indicator.place(p + "check", "", 2);
    indicator.action(MovieAction::stop(1));
    w.shape(p + "burst").fill(RED).circle(0, 0, 34);
    label(w, p + "burst_label", "NEW", 68, 30, 22, WHITE, TextAlign::Center, true);
    auto& burst = w.clip(p + "burst_clip");
    burst.place(p + "burst", "", 1);
    burst.place(p + "burst_label", "", 2).at(-34, -15);
    burst.action(MovieAction::stop(1));
    label(w, p + "title", "Wallpaper", 290, 48, 28, INK, TextAlign::Center, true);
    w.shape(p + "bg").fill(0xE6DFCF).rect(0, 0, 268, 154);
    part(w, p + "bg_clip", p + "bg");
    // The paper is 6 larger than the background on every side. It lies below the opaque
    // background, so as drawn here only that 6 wide rim shows.
    w.shape(p + "paper").fill(0xDCE8F5).rect(-6, -6, 280, 166);
    part(w, p + "paper_clip", p + "paper");
    auto& lock = w.shape(p + "lock").fill(0x5A5A5A, 0.85);
    roundRect(lock, 109, 60, 50, 42, 6);
    lock.endFill().lineStyle(7, 0x5A5A5A).add(pathCommand({117, 62, 117, 44, 151, 44, 151, 62}, false));
    part(w, p + "lock_clip", p + "lock");
    auto& thumb = w.clip(p + "thumbnail");
    thumb.place(p + "paper_clip", "thumbPaper", 1);
    thumb.place(p + "bg_clip", "thumbBGColor", 2);
    thumb.place(p + "lock_clip", "lockedQG", 3);
    thumb.action(MovieAction::stop(1));

    auto& clip = w.clip("WallpaperPreviewAsset");
    clip.place(p + "hit", "", 1);
    clip.place(p + "card", "", 2);
    clip.place(p + "thumbnail", "thumbnailmc", 3).at(16, 20);
    clip.place(p + "title", "titlefield", 4).at(4, 230);
    clip.place(p + "hilite_clip", "hilitemc", 5);
    clip.place(p + "indicator_clip", "indicatormc", 6);
    clip.place(p + "burst_clip", "newburstmc", 7).at(38, 36);
    clip.action(MovieAction::stop(1));
    w.exportClass("WallpaperPreviewAsset", "WallpaperPreviewAsset");
}

// A tab as the tab widget drives it: its highlight "tabHighlight", the
// active art "ActiveTabArt", the label "tabLabel" and "subTabLabel".
void tab(MovieWriter& w, const std::string& name)
{
    // Resting and active art have the same outline, so the active one above hides the other
    // completely. It has the sheet's PAPER colour, which makes the active tab look like part of
    // the page.
    roundRect(w.shape(name + "_up").fill(0xD9CDB4).lineStyle(2, FRAME_EDGE), 0, 0, 520, 86, 18);
    roundRect(w.shape(name + "_active").fill(PAPER).lineStyle(2, FRAME_EDGE), 0, 0, 520, 86, 18);
    part(w, name + "_active_clip", name + "_active");
    roundRect(w.shape(name + "_hilite").lineStyle(4, GOLD), 2, 2, 516, 82, 17);
    part(w, name + "_hilite_clip", name + "_hilite");
    label(w, name + "_label", "Tab", 500, 44, 32, INK, TextAlign::Center, true);
    label(w, name + "_sublabel", "", 500, 28, 20, INK, TextAlign::Center);
    auto& clip = w.clip(name);
    clip.place(name + "_up", "", 1);
    clip.place(name + "_active_clip", "ActiveTabArt", 2);
    clip.place(name + "_hilite_clip", "tabHighlight", 3);
    clip.place(name + "_label", "tabLabel", 4).at(10, 12);
    clip.place(name + "_sublabel", "subTabLabel", 5).at(10, 54);
    clip.action(MovieAction::stop(1));
}

void wallpapers(MovieWriter& w)
{
    bookFrame(w, "wallpaper_book", 1900, 1040);
    w.shape("wallpaper_book_slider").fill(WHITE, 0).rect(0, 0, 20, 600);
    part(w, "wallpaper_book_slider_clip", "wallpaper_book_slider");
    tab(w, "wallpaper_tab");
    auto& book = w.clip("wallpaper_book");
    book.place("wallpaper_book_edge", "", 1);
    book.place("wallpaper_book_sheet", "", 2);
    book.place("wallpaper_book_slider_clip", "wpslidermc", 3).at(1790, 223);
    // Both tabs are instances of the same clip, told apart by instance name. The first ends at 80
    // + 520 = 600, leaving a gap of 20 before the second.
    book.place("wallpaper_tab", "tab1", 4).at(80, 110);
    book.place("wallpaper_tab", "tab2", 5).at(620, 110);
    book.action(MovieAction::stop(1));

    auto& clip = w.clip("Wallpapers");
    clip.place("reward_back_button", "backbutton", 1).at(120, 54);
    clip.place("wallpaper_book", "wallpaperchooser", 2).at(0, BACK_ROW);
    clip.action(MovieAction::stop(1));
    w.exportClass("Wallpapers", "Wallpapers");
}

// The Back is built once here rather than inside a body, since both bodies place it by name. The
// two previews are placed in neither body and are reached through their own exports.
const RegisterClipFile rewards{"rewards.json", [](MovieWriter& w) {
                                   backButton(w);
                                   stickerPreview(w);
                                   stickersViewer(w);
                                   wallpaperPreview(w);
                                   wallpapers(w);
                               }};

} // namespace
} // namespace qv::clips
