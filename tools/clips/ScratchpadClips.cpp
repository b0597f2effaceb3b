// Design clips of the scratchpad (package/clips/scratchpad.json): the tool
// layer "ScratchPadUI" with "backBtn", "drawControls" (the tool bar of nine
// named controls), "drawer" (the pencil and paper drawer) and the slot
// "hintbutton";
// the paper button "ScratchPadPaperTab"; the six paper tiles
// "ScratchPadPattern1" to "ScratchPadPattern6" (40 by 40, repeated).
#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;
using platform::TextAlign;

// Colours are 0xRRGGBB. The constants are shared by the drawing functions below, so changing
// STUDENT_BLUE recolours button outlines, slider grips, step buttons, the title and the highlights
// together.
constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t DARK_BLUE = 0x22385A;
constexpr uint32_t LIGHT = 0xF4F1E8;
constexpr uint32_t EDGE = 0xB9AE8E;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t INK = 0x333333;

// The two looks every scratchpad button shares, 40 by 40.
void buttonLooks(MovieWriter& w)
{
    auto& up = w.shape("sp_btn_up").fill(LIGHT).lineStyle(2, STUDENT_BLUE);
    roundRect(up, 0, 0, 40, 40, 8);
    auto& down = w.shape("sp_btn_down").fill(STUDENT_BLUE).lineStyle(2, DARK_BLUE);
    roundRect(down, 0, 0, 40, 40, 8);
    // toolButton places these two clips by name, so a rename here has to be repeated there.
    w.clip("sp_up").place("sp_btn_up");
    w.clip("sp_down").place("sp_btn_down");
}

// A tool button: its looks with an icon drawn over them.
void toolButton(MovieWriter& w, const std::string& symbol, const std::function<void(platform::MovieShape&)>& icon)
{
    // The stroke is set before the callback runs, so an icon that only adds lines is drawn 3 wide
    // in INK. An icon may also set a fill, as the eraser does, and keeps this outline.
    auto& s = w.shape(symbol + "_icon").lineStyle(3, INK);
    icon(s);
    auto& clip = w.clip(symbol);
    // Both looks lie at the same spot, with downState above upState, so the up look only shows
    // while downState is hidden. The icon is on top at depth 3 and is the same for both states.
    clip.place("sp_up", "upState", 1);
    clip.place("sp_down", "downState", 2);
    clip.place(symbol + "_icon", "", 3);
    clip.action(MovieAction::stop(1));
}

// Points are a flat list of x, y pairs, so the count must be even: {10, 30, 28, 12} is one stroke
// from (10, 30) to (28, 12), and {16, 12, 20, 8, 24, 12} is an arrow head with its tip at (20, 8).
platform::MovieShapeCommand line(std::vector<double> points) { return pathCommand(std::move(points), false); }

// Slider art centred on its origin: a track of 70, a grip of 14, the step buttons at the ends.
void zoomSlider(MovieWriter& w)
{
    auto& track = w.shape("sp_zoom_track").fill(EDGE);
    roundRect(track, -35, -3, 70, 6, 3);
    w.clip("sp_zoom_trak").place("sp_zoom_track");
    auto& grip = w.shape("sp_zoom_grip").fill(STUDENT_BLUE).lineStyle(1, DARK_BLUE);
    roundRect(grip, -7, -11, 14, 22, 4);
    w.clip("sp_zoom_grip_clip").place("sp_zoom_grip");
    // The disc's fill is ended before the white strokes begin, so the two bars of the plus are
    // lines only.
    w.shape("sp_zoom_plus").fill(STUDENT_BLUE).circle(0, 0, 10).endFill().lineStyle(3, WHITE)
        .add(line({-5, 0, 5, 0})).add(line({0, -5, 0, 5}));
    w.clip("sp_zoom_plus_clip").place("sp_zoom_plus");
    w.shape("sp_zoom_minus").fill(STUDENT_BLUE).circle(0, 0, 10).endFill().lineStyle(3, WHITE)
        .add(line({-5, 0, 5, 0}));
    w.clip("sp_zoom_minus_clip").place("sp_zoom_minus");

    auto& clip = w.clip("sp_zoom_slider");
    clip.place("sp_zoom_trak", "trak", 1);
    // A step button has radius 10, so at -50 it covers -60 to -40 and leaves 5 points before the
    // track starts at -35. The whole slider therefore spans 120 points, from -60 to 60.
    clip.place("sp_zoom_minus_clip", "btnminus", 2).at(-50, 0);
    clip.place("sp_zoom_plus_clip", "btnplus", 3).at(50, 0);
    clip.place("sp_zoom_grip_clip", "grip", 4);
    clip.action(MovieAction::stop(1));
}

// The tool bar, 500 by 52: eraser, pencil, hand, undo, redo, clear, restore,
// answer, then the zoom slider.
void drawControls(MovieWriter& w)
{
    toolButton(w, "sp_erase", [](auto& s) { s.fill(0xE88FA0); roundRect(s, 10, 14, 20, 12, 2); });
    toolButton(w, "sp_write", [](auto& s) { s.add(line({10, 30, 28, 12})).add(line({10, 30, 13, 24})); });
    toolButton(w, "sp_scroll", [](auto& s) {
        s.add(line({20, 8, 20, 32})).add(line({8, 20, 32, 20})).add(line({16, 12, 20, 8, 24, 12}));
    });
    toolButton(w, "sp_undo", [](auto& s) { s.add(line({28, 28, 28, 16, 12, 16})).add(line({17, 11, 12, 16, 17, 21})); });
    toolButton(w, "sp_redo", [](auto& s) { s.add(line({12, 28, 12, 16, 28, 16})).add(line({23, 11, 28, 16, 23, 21})); });
    toolButton(w, "sp_clear", [](auto& s) { s.add(line({12, 12, 28, 28})).add(line({28, 12, 12, 28})); });
    toolButton(w, "sp_restore", [](auto& s) { s.rect(11, 11, 18, 18); });
    toolButton(w, "sp_answer", [](auto& s) { s.add(line({12, 30, 20, 10, 28, 30})).add(line({15, 23, 25, 23})); });
    zoomSlider(w);

    auto& bar = w.shape("sp_bar").fill(WHITE, 0.92).lineStyle(2, EDGE);
    roundRect(bar, 0, 0, 500, 52, 12);
    auto& clip = w.clip("sp_draw_controls");
    clip.place("sp_bar", "", 1);
    // The two arrays run in parallel: entry i of names is the instance name given to entry i of
    // symbols. A new tool needs an entry at the same index in both, and the loop's count raised.
    const char* names[] = {"eraseButton", "writeButton", "scrollButton", "undoButton", "redoButton",
                           "clearButton", "restoreButton", "answerButton"};
    const char* symbols[] = {"sp_erase", "sp_write", "sp_scroll", "sp_undo", "sp_redo",
                             "sp_clear", "sp_restore", "sp_answer"};
    // Buttons are 40 wide and step by 44, which leaves gaps of 4; from the fourth on, 8 more
    // points set undo and the rest apart from the three drawing tools. For i = 2, x is 6 + 88 =
    // 94; for i = 3 it is 6 + 132 + 8 = 146, a gap of 12. Depths run from 2 to 9.
    for (int i = 0; i < 8; ++i)
        clip.place(symbols[i], names[i], 2 + i).at(6 + i * 44 + (i >= 3 ? 8 : 0), 6);
    // The slider's origin is its middle, so 26 is half the bar's height of 52. It covers x 370 to
    // 490, while the last button ends at 322 + 40 = 362.
    clip.place("sp_zoom_slider", "zoomSlider", 12).at(430, 26);
    clip.action(MovieAction::stop(1));
}

// The drawer, 360 by 420: the panel, its arrow, two tab buttons, the title,
// and the pencil tab (thickness slider, pencil picture, sample stroke, eight dots).
void drawer(MovieWriter& w)
{
    auto& panel = w.shape("sp_drawer_panel").fill(LIGHT).lineStyle(2, EDGE);
    roundRect(panel, 0, 0, 360, 420, 14);
    w.clip("sp_drawer_background").place("sp_drawer_panel");
    w.shape("sp_drawer_arrow").fill(STUDENT_BLUE).add(pathCommand({0, 0, 14, 12, 0, 24}));
    w.clip("sp_drawer_arrow_clip").place("sp_drawer_arrow");

    auto& tabLook = w.shape("sp_tab_look").fill(WHITE).lineStyle(1.5, EDGE);
    roundRect(tabLook, 0, 0, 86, 34, 8);
    // Both tab buttons place this one label, so both carry the same design text, and a tab's own
    // text has to be set through its labelField. At (5, 5) the 76 by 24 field is centred on the 86
    // by 34 tab.
    label(w, "sp_tab_label", "Paper", 76, 24, 16, 0x000000, TextAlign::Center, true);
    auto& paperTab = w.clip("sp_paper_tab_button");
    paperTab.place("sp_tab_look", "", 1);
    paperTab.place("sp_tab_label", "labelField", 2).at(5, 5);
    auto& pencilTab = w.clip("sp_pencil_tab_button");
    pencilTab.place("sp_tab_look", "", 1);
    pencilTab.place("sp_tab_label", "labelField", 2).at(5, 5);
    label(w, "sp_drawer_title", "Choose Paper", 300, 28, 20, STUDENT_BLUE, TextAlign::Left, true);

    // Pencil tab
    auto& track = w.shape("sp_weight_track").fill(EDGE);
    roundRect(track, -80, -3, 160, 6, 3);
    w.clip("sp_weight_trak").place("sp_weight_track");
    // The child names match those of sp_zoom_slider, but the track is 160 long instead of 70, so
    // code that moves the grip cannot assume one length for both.
    auto& slider = w.clip("sp_weight_slider");
    slider.place("sp_weight_trak", "trak", 1);
    // The step buttons and the grip are the clips zoomSlider defines, so a change to their art or
    // size there shows here too.
    slider.place("sp_zoom_minus_clip", "btnminus", 2).at(-100, 0);
    slider.place("sp_zoom_plus_clip", "btnplus", 3).at(100, 0);
    slider.place("sp_zoom_grip_clip", "grip", 4);
    slider.action(MovieAction::stop(1));
    auto& shaft = w.shape("sp_pencil_shaft").fill(0xB0B0B0).lineStyle(1, INK);
    shaft.add(pathCommand({0, 0, 90, 0, 110, 10, 90, 20, 0, 20}));
    w.clip("sp_pencil_shaft_clip").place("sp_pencil_shaft");
    // This clip has no content: the design only fixes where the sample stroke goes, as strokemc in
    // the pencil tab.
    w.clip("sp_stroke_sample");
    w.shape("sp_dot").fill(WHITE).circle(0, 0, 13);
    w.clip("sp_dot_mc").place("sp_dot");
    w.shape("sp_dot_hilite").lineStyle(3, STUDENT_BLUE).circle(0, 0, 16);
    w.clip("sp_dot_hilite_clip").place("sp_dot_hilite");
    // The dot and its ring are separate named clips, so a colour applied to dotmc leaves the ring
    // as it is. The ring's radius of 16 against the dot's 13 keeps a narrow gap between them.
    auto& dot = w.clip("sp_color_dot");
    dot.place("sp_dot_mc", "dotmc", 1);
    dot.place("sp_dot_hilite_clip", "hilitemc", 2);
    auto& pencil = w.clip("sp_pencil_ui");
    pencil.place("sp_weight_slider", "slidermc", 1).at(150, 20);
    pencil.place("sp_pencil_shaft_clip", "shaftmc", 2).at(10, 60);
    pencil.place("sp_stroke_sample", "strokemc", 3).at(160, 70);
    // The children are named dot0 to dot7 at depths 4 to 11. Their centres run from x 24 to 290 in
    // steps of 38, just over the 35 points that a ring with its 3-point line takes up, so
    // neighbouring rings do not touch.
    for (int i = 0; i < 8; ++i)
        pencil.place("sp_color_dot", "dot" + std::to_string(i), 4 + i).at(24 + i * 38, 140);

    auto& clip = w.clip("sp_drawer");
    clip.place("sp_drawer_background", "background", 1);
    clip.place("sp_drawer_arrow_clip", "arrow", 2).at(330, 198);
    // The tabs stand between the layer's hint button, which lies over the
    // open drawer's top-left corner, and the 48 points that show closed.
    clip.place("sp_pencil_tab_button", "pencilTabButton", 3).at(218, 12);
    // This tab covers x 126 to 212 and the pencil tab 218 to 304, which ends before 312, where the
    // strip that shows closed begins.
    clip.place("sp_paper_tab_button", "paperTabButton", 4).at(126, 12);
    clip.place("sp_drawer_title", "titleField", 5).at(24, 54);
    clip.place("sp_pencil_ui", "pencilui", 6).at(10, 100);
    clip.action(MovieAction::stop(1));
}

// The layer's design: back button, tool bar, drawer and hint button.
void scratchPadUI(MovieWriter& w)
{
    label(w, "sp_back_label", "Back", 60, 24, 16, STUDENT_BLUE, TextAlign::Center, true);
    auto& backUp = w.shape("sp_back_up").fill(LIGHT).lineStyle(2, STUDENT_BLUE);
    roundRect(backUp, 0, 0, 70, 40, 10);
    auto& backDown = w.shape("sp_back_down").fill(0xD9E2EE).lineStyle(2, DARK_BLUE);
    roundRect(backDown, 0, 0, 70, 40, 10);
    w.clip("sp_back_up_clip").place("sp_back_up");
    w.clip("sp_back_down_clip").place("sp_back_down");
    auto& back = w.clip("sp_back");
    back.place("sp_back_up_clip", "upState", 1);
    back.place("sp_back_down_clip", "downState", 2);
    // One label serves both states, since it lies above them; the offset centres its 60 by 24
    // field on the 70 by 40 button.
    back.place("sp_back_label", "", 3).at(5, 8);
    back.action(MovieAction::stop(1));

    // The hint button's slot: the layer puts the application's labelled button in it.
    w.clip("sp_hint");

    auto& ui = w.clip("ScratchPadUI");
    ui.place("sp_draw_controls", "drawControls", 1).at(452, 5);
    // The drawer is 360 wide, so at -312 its right edge stands at 48. Its arrow, at x 330 inside
    // the drawer, falls at 18 on the layer and stays in view. A change of the drawer's width needs
    // a new offset here.
    ui.place("sp_drawer", "drawer", 2).at(-312, 50);
    ui.place("sp_hint", "hintbutton", 3).at(5, 45);
    ui.place("sp_back", "backBtn", 4).at(5, 5);
    ui.action(MovieAction::stop(1));
    // Symbols with the sp_ prefix are not exported; they are reached as named children of the
    // exported clips.
    w.exportClass("ScratchPadUI", "ScratchPadUI");
}

// The paper button: a window on the paper and its highlight, 120 by 70.
void paperTab(MovieWriter& w)
{
    w.shape("sp_paper_window").fill(WHITE).rect(0, 0, 120, 70);
    w.clip("sp_paper_mask").place("sp_paper_window");
    w.shape("sp_paper_frame").lineStyle(1.5, EDGE).rect(0, 0, 120, 70);
    // The outline runs 3 points outside the window, so its 4-point line stays clear of the paper
    // and surrounds the frame instead of covering it.
    w.shape("sp_paper_selection").lineStyle(4, STUDENT_BLUE).rect(-3, -3, 126, 76);
    w.clip("sp_paper_selection_clip").place("sp_paper_selection");
    auto& tab = w.clip("ScratchPadPaperTab");
    tab.place("sp_paper_mask", "paperMask", 1);
    tab.place("sp_paper_frame", "", 2);
    tab.place("sp_paper_selection_clip", "selection", 3);
    w.exportClass("ScratchPadPaperTab", "ScratchPadPaperTab");
}

// Six tiles of 40 by 40: plain, ruled, squared, dotted, large squares, lined yellow pad.
void patterns(MovieWriter& w)
{
    constexpr uint32_t RULE = 0xA9C4E3;
    auto tile = [&](int n, uint32_t paper, const std::function<void(platform::MovieShape&)>& lines) {
        std::string name = "ScratchPadPattern" + std::to_string(n);
        // The paper's fill is ended before the callback draws, so the rules add strokes without
        // filling. The shape takes the suffix _tile because the exported clip has the plain name.
        auto& s = w.shape(name + "_tile").fill(paper).rect(0, 0, 40, 40).endFill();
        lines(s);
        w.clip(name).place(name + "_tile");
        w.exportClass(name, name);
    };
    tile(1, WHITE, [](auto&) {});
    // A 1-point line centred on 39.5 covers y 39 to 40, the tile's last row, so the repeated tile
    // gives one full rule every 40 points, not halves split across two tiles.
    tile(2, WHITE, [&](auto& s) { s.lineStyle(1, RULE).add(line({0, 39.5, 40, 39.5})); });
    tile(3, WHITE, [&](auto& s) {
        // Lines at 19.5 and 39.5 in both directions halve the tile, so the squares are 20 points
        // wide and continue evenly across the joins.
        s.lineStyle(1, RULE).add(line({0, 19.5, 40, 19.5})).add(line({0, 39.5, 40, 39.5}))
            .add(line({19.5, 0, 19.5, 40})).add(line({39.5, 0, 39.5, 40}));
    });
    tile(4, WHITE, [&](auto& s) { s.fill(0x9AA7B5).circle(20, 20, 1.6); });
    tile(5, WHITE, [&](auto& s) { s.lineStyle(1.5, 0xC9D6E6).add(line({0, 39.5, 40, 39.5})).add(line({39.5, 0, 39.5, 40})); });
    tile(6, 0xFFF8C4, [&](auto& s) { s.lineStyle(1, 0x8FB3D9).add(line({0, 39.5, 40, 39.5})); });
}

// The order follows the names used: buttonLooks defines the looks drawControls places,
// drawControls defines the slider parts drawer reuses, and scratchPadUI places the finished bar
// and drawer. paperTab and patterns use none of these.
const RegisterClipFile scratchpadFile{"scratchpad.json", [](MovieWriter& w) {
                                          buttonLooks(w);
                                          drawControls(w);
                                          drawer(w);
                                          scratchPadUI(w);
                                          paperTab(w);
                                          patterns(w);
                                      }};

} // namespace
} // namespace qv::clips
