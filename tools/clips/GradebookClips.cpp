// Design clips of the gradebook (package/clips/gradebook.json): the body
// "GradebookAsset" with its overview "GBviewer" (header "gbHeader" with
// "averageField", the four-frame key "gradeKey", "rowHeaders" with
// "bonusPoints" and "percentageScore", "awardsBtn", "listArea"), the details
// book "lessonViewer" ("nameField", "detailsKeyMC", "detailsBorder",
// "lessonsMC" holding "summaryMC") and the awards pane "awardsAsset"
// ("border", "emptyText"); the rows "lesson_item_asset", "LessonLogAsset"
// and "awards_list_item"; and the printed pages "printPageOverTimeAsset",
// "printPageOverNoTimeAsset", "printPageSingleAsset" with the superscript
// "brSuperAsset".
#include <string>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t INK = 0x1E2E45;
constexpr uint32_t ROW_INK = 0x080C14;
constexpr uint32_t BLUE = 0x375982;
constexpr uint32_t RULE = 0x9AABC2;
constexpr uint32_t PANEL = 0xF4F8FC;
constexpr uint32_t GREEN = 0x3C9A2E;
constexpr uint32_t RED = 0xC8322A;
constexpr uint32_t ORANGE = 0xE08A1E;
constexpr uint32_t PRINT_ORANGE = 0x9A4F00;
constexpr uint32_t HEADER = 0xD6E4F3;

// Wraps the shape "<name>_s" in a clip called name, so that it can be placed as a named child. The
// shape must have been given the "_s" ending, or the clip refers to nothing.
void oneShape(MovieWriter& w, const std::string& name)
{
    w.clip(name).place(name + "_s");
}

// A labelled button of the kind DynamicButton2 drives, centred on 0, 0.
// The labelled button centres its word 4 left of and 5.7 above the clip's
// origin; the pill is drawn round that point so the word sits in its middle.
constexpr double LABEL_X = -4;
// A caller who wants the pill's middle at a given point has to subtract both offsets when placing
// the clip, as lessonRow does with 800 - LABEL_X.
constexpr double LABEL_Y = -5.7;

void button(MovieWriter& w, const std::string& name, const std::string& text, double width, double height,
            double size)
{
    // Builds one part of the button with the frame count asked for. The frames of a part all look
    // alike; they are there so that each frame number exists. With line set, rgb and alpha are
    // ignored and the part is a white outline at 0.8.
    auto framed = [&](const std::string& part, int frames, uint32_t rgb, double alpha, bool line) {
        auto& clip = w.clip(part, frames);
        for (int f = 1; f <= frames; ++f) {
            const std::string shape = part + "_f" + std::to_string(f);
            auto& s = w.shape(shape);
            if (line)
                s.lineStyle(1.5, WHITE, 0.8);
            else
                s.fill(rgb, alpha);
            // Half the height as corner size rounds the ends fully. A 64 by 22 pill runs from x
            // -36 to 28 and from y -16.7 to 5.3, which is centred on (-4, -5.7) and not on the
            // origin.
            roundRect(s, -width / 2 + LABEL_X, -height / 2 + LABEL_Y, width, height, height / 2);
            clip.place(shape, "", 1).span(f, f);
        }
        clip.action(MovieAction::stop(1));
    };
    framed(name + "_body", 6, 0x1F4E79, 1, false);
    framed(name + "_shadow", 3, 0x1A2A3A, 0.3, false);
    framed(name + "_stroke", 3, WHITE, 1, true);
    // An unseen area 2 larger than the pill on every side, moved by the same label offsets so that
    // it stays over the pill.
    w.shape(name + "_hit_s").fill(WHITE, 0).rect(-width / 2 - 2 + LABEL_X, -height / 2 - 2 + LABEL_Y, width + 4, height + 4);
    oneShape(w, name + "_hit");
    label(w, name + "_label", text, width - 6, height, size, WHITE, TextAlign::Center, true);
    auto& clip = w.clip(name);
    clip.place(name + "_shadow", "mc_shd", 1).at(0, 2);
    clip.place(name + "_body", "mc_btn", 2);
    clip.place(name + "_stroke", "mc_stroke", 3);
    // The label is placed about the origin, without the label offsets. size * 1.3 is taken as the
    // height of one line, so a 22 high button with size 13 puts the label at -11 + 2.55 = -8.45.
    clip.place(name + "_label", "tf_label", 4).at(-(width - 6) / 2, -height / 2 + (height - size * 1.3) / 2);
    clip.place(name + "_hit", "invsq", 5);
    clip.action(MovieAction::stop(1));
}

// A small plain button: a filled pill with its word.
void pill(MovieWriter& w, const std::string& name, const std::string& text, double width, double height,
          uint32_t color, double size)
{
    // Drawn from its top left corner, unlike button above, so it is placed by that corner with no
    // label offset.
    roundRect(w.shape(name + "_s").fill(color), 0, 0, width, height, height / 2);
    label(w, name + "_t", text, width, height, size, WHITE, TextAlign::Center, true);
    auto& clip = w.clip(name);
    clip.place(name + "_s", "", 1);
    // Centres one line of text in the height, taking a line as 1.3 times the type size: for 22 and
    // 13 that is (22 - 16.9) / 2 = 2.55.
    clip.place(name + "_t", "", 2).at(0, (height - size * 1.3) / 2);
    clip.action(MovieAction::stop(1));
}

// The completion tick.
void tick(MovieWriter& w, const std::string& name, double size, uint32_t color)
{
    // The points and the line scale with size, so one routine serves the 16 point row mark and the
    // 40 point one in the details. At 16 the stroke is about 2.7 wide and runs through (0, 8.8),
    // (6.1, 14.4) and (16, 1.6).
    w.shape(name + "_s").lineStyle(size / 6, color).add(
        pathCommand({0, size * 0.55, size * 0.38, size * 0.9, size, size * 0.1}, false));
    oneShape(w, name);
}

// Builds one line of the lesson list, 920 by 30, as wide as the list area. It is exported by
// itself and is not placed in any clip here, so the code that fills the list has to create the
// rows.
void lessonRow(MovieWriter& w)
{
    const double W = 920, H = 30;
    w.shape("gb_row_back").fill(0xBED8F4).rect(0, 0, W, H);
    w.shape("gb_row_line_s").fill(RULE).rect(0, 0, W, 1);
    oneShape(w, "gb_row_line");
    // The rows' own ink is near black: a lone "-" is one thin stroke.
    label(w, "gb_row_name", "-", 200, 24, 15, ROW_INK);
    // One symbol serves four cells: total, completed, correct and percentage. A change of its size
    // or ink changes all four, and only the instance names tell them apart.
    label(w, "gb_row_num", "0", 70, 24, 15, INK, TextAlign::Center);
    // A deep orange: the small bold text reads on both row colours.
    label(w, "gb_row_bonus", "", 80, 24, 12, 0x8A3E00, TextAlign::Center, true);
    label(w, "gb_row_date", "-", 110, 24, 15, ROW_INK, TextAlign::Center);
    tick(w, "gb_row_tick", 16, GREEN);
    button(w, "gb_row_view", "View", 64, 22, 13);
    pill(w, "gb_row_delete", "Delete", 64, 22, RED, 13);
    auto& row = w.clip("lesson_item_asset");
    row.place("gb_row_back", "back", 1);
    row.place("gb_row_line", "topLine", 2);
    row.place("gb_row_name", "lessonName", 3).at(12, 4);
    row.place("gb_row_num", "totalProblems", 4).at(220, 4);
    row.place("gb_row_num", "numCompleted", 5).at(300, 4);
    row.place("gb_row_num", "numberCorrect", 6).at(380, 4);
    row.place("gb_row_bonus", "bonusField", 7).at(450, 6);
    row.place("gb_row_num", "percentScore", 8).at(530, 4);
    row.place("gb_row_date", "lastWorkDate", 9).at(610, 4);
    row.place("gb_row_tick", "completeSymb", 10).at(735, 7);
    // Adding the label offsets back puts the pill's middle at (800, 15), halfway down the row. It
    // then covers x 768 to 832, clear of the Delete pill, which starts at 846 because that one is
    // placed by its corner.
    row.place("gb_row_view", "viewBtn", 11).at(800 - LABEL_X, 15 - LABEL_Y);
    row.place("gb_row_delete", "deleteBtn", 12).at(846, 4);
    row.action(MovieAction::stop(1));
    w.exportClass("lesson_item_asset", "lesson_item_asset");
}

// Builds the course view as three bands: the blue header to y 34, the column heads from 36 to 88,
// and the list area from 90. The heads and the cells of lessonRow are set by separate numbers, so
// moving a column means changing both.
MovieWriter& overview(MovieWriter& w)
{
    w.shape("gb_header_s").fill(BLUE).rect(0, 0, 920, 34);
    label(w, "gb_average", "Overall Course Average: 0%", 420, 26, 18, WHITE, TextAlign::Left, true);
    auto& header = w.clip("gb_header");
    header.place("gb_header_s", "", 1);
    header.place("gb_average", "averageField", 2).at(14, 5);
    header.action(MovieAction::stop(1));

    // One text for each frame of the key. Frames 2 and 4 have the same read-only wording, and only
    // frame 3 mentions Delete. The order is the frame order, so an entry must not be moved.
    const char* keys[] = {"Tick: completed   View: problem details",
                          "Tick: completed   View: problem details (read only)",
                          "Tick: completed   View: problem details   Delete: clear a lesson's grades",
                          "Tick: completed   View: problem details (read only)"};
    auto& key = w.clip("gb_key", 4);
    for (int f = 1; f <= 4; ++f) {
        const std::string s = "gb_key_f" + std::to_string(f);
        label(w, s, keys[f - 1], 460, 20, 12, WHITE, TextAlign::Right);
        key.place(s, "", 1).span(f, f);
    }
    key.action(MovieAction::stop(1));

    w.shape("gb_columns_s").fill(HEADER).rect(0, 0, 920, 52);
    label(w, "gb_col", "", 80, 40, 13, INK, TextAlign::Center, true).wordWrap = true;
    auto& cols = w.clip("gb_columns");
    cols.place("gb_columns_s", "", 1);
    struct Col {
        const char* name;
        const char* text;
        double x;
    } columns[] = {{"lessonHeader", "Lesson", 12},  {"totalHeader", "Problems", 215},
                   {"doneHeader", "Done", 295},     {"correctHeader", "Correct", 375},
                   {"bonusPoints", "Bonus Points", 450}, {"percentageScore", "Score %", 525},
                   {"dateHeader", "Last Worked On", 625}, {"completeHeader", "Done?", 705}};
    // Depth 1 is already taken by the heads' background.
    int depth = 2;
    for (const auto& c : columns) {
        // Each head needs a symbol of its own, since the wording is fixed here and not filled in
        // later. The instance name is the one from the table.
        const std::string sym = std::string("gb_col_") + c.name;
        label(w, sym, c.text, 90, 40, 13, INK, TextAlign::Center, true).wordWrap = true;
        // The heads of one line stand on the second line of the two-line ones.
        const bool twoLines = std::string(c.name) == "bonusPoints" || std::string(c.name) == "dateHeader";
        cols.place(sym, c.name, depth++).at(c.x, twoLines ? 14 : 29);
    }
    cols.action(MovieAction::stop(1));

    // The fill has alpha 0, so only the border is seen and the rows or the panel show inside it.
    w.shape("gb_list_area_s").lineStyle(1.5, RULE).fill(WHITE, 0).rect(0, 0, 920, 360);
    oneShape(w, "gb_list_area");
    button(w, "gb_awards", "Awards", 90, 26, 14);

    auto& clip = w.clip("gb_overview");
    clip.place("gb_header", "gbHeader", 1);
    // The key lies over the blue header, hence its white ink. It is right aligned and ends at 330
    // + 460 = 790, short of the Awards pill, whose left edge is at 860 - 45 = 815.
    clip.place("gb_key", "gradeKey", 2).at(330, 8);
    clip.place("gb_columns", "rowHeaders", 3).at(0, 36);
    clip.place("gb_list_area", "listArea", 4).at(0, 90);
    clip.place("gb_awards", "awardsBtn", 5).at(860 - LABEL_X, 17 - LABEL_Y);
    clip.action(MovieAction::stop(1));
    return w;
}

// Builds one row of the details book at twice its shown size. The book scales its content by 0.5,
// so 1840 by 64 appears as 920 by 32, and the positions and type sizes here are doubled to match.
void detailsRow(MovieWriter& w)
{
    const double W = 1840, H = 64;
    auto& row = w.clip("LessonLogAsset", 2);
    w.shape("gb_log_even").fill(0xBED8F4).rect(0, 0, W, H);
    w.shape("gb_log_odd").fill(0xE8F1F9).rect(0, 0, W, H);
    // The two backgrounds share depth 1 on different frames, so the row's frame picks its colour:
    // 1 is the stronger blue and 2 the pale one.
    row.place("gb_log_even", "", 1).span(1, 1);
    row.place("gb_log_odd", "", 1).span(2, 2);
    label(w, "gb_log_name", "", 640, 50, 28, INK);
    label(w, "gb_log_cell", "", 220, 50, 28, INK, TextAlign::Center);
    auto& marker = w.clip("gb_log_marker", 4);
    // Frame 1 is a clear 40 by 40 square, so an unmarked row still has a marker of the usual size
    // and not an empty clip.
    w.shape("gb_log_m_none").fill(WHITE, 0).rect(0, 0, 40, 40);
    marker.place("gb_log_m_none", "", 1).span(1, 1);
    tick(w, "gb_log_m_ok", 40, GREEN);
    marker.place("gb_log_m_ok", "", 1).span(2, 2);
    w.shape("gb_log_m_x_s").lineStyle(7, RED).add(pathCommand({4, 4, 36, 36}, false)).add(pathCommand({36, 4, 4, 36}, false));
    oneShape(w, "gb_log_m_x");
    marker.place("gb_log_m_x", "", 1).span(3, 3);
    w.shape("gb_log_m_i_s").lineStyle(6, ORANGE).circle(20, 20, 16);
    oneShape(w, "gb_log_m_i");
    marker.place("gb_log_m_i", "", 1).span(4, 4);
    marker.action(MovieAction::stop(1));
    pill(w, "gb_log_edit", "Edit", 110, 44, BLUE, 24);
    row.place("gb_log_name", "problemName", 2).at(24, 10);
    row.place("gb_log_marker", "correctMarker", 3).at(720, 12);
    // The cells have to be halved before they are compared with the heads in details. This one is
    // centred on 860 + 110 = 970, shown at 485, and the Hint head is centred on 440 - 20 + 55 =
    // 475.
    row.place("gb_log_cell", "hintLabel", 4).at(860, 10);
    row.place("gb_log_cell", "chanceLabel", 5).at(1120, 10);
    row.place("gb_log_cell", "solutionLabel", 6).at(1380, 10);
    row.place("gb_log_edit", "editBtn", 7).at(1680, 10);
    row.action(MovieAction::stop(1));
    w.exportClass("LessonLogAsset", "LessonLogAsset");
}

// Builds the details book: the lesson's name and key on top, the heads at y 36, and from 62 the
// half-size content under its border. The summary belongs to the content, so it is laid out in
// doubled numbers, while the rest of the book is at shown size.
void details(MovieWriter& w)
{
    label(w, "gb_d_name", "", 560, 30, 20, BLUE, TextAlign::Left, true);
    auto& key = w.clip("gb_d_key", 2);
    label(w, "gb_d_key1", "Edit: change or delete a problem's mark", 340, 20, 12, INK, TextAlign::Right);
    label(w, "gb_d_key2", "Read only", 340, 20, 12, INK, TextAlign::Right);
    key.place("gb_d_key1", "", 1).span(1, 1);
    key.place("gb_d_key2", "", 1).span(2, 2);
    key.action(MovieAction::stop(1));
    w.shape("gb_d_cols_s").fill(HEADER).rect(0, 0, 920, 24);
    auto& cols = w.clip("gb_d_cols");
    cols.place("gb_d_cols_s", "", 1);
    const std::pair<const char*, double> heads[] = {{"Problem", 12},   {"Result", 340},   {"Hint", 440},
                                                    {"Second Chance", 570}, {"Solution", 700}, {"Edit", 840}};
    int depth = 2;
    for (const auto& [text, x] : heads) {
        // The symbol is named after the depth it is about to take, which keeps the six names
        // distinct. The heads carry no instance names because their words are fixed.
        const std::string sym = std::string("gb_d_col_") + std::to_string(depth);
        label(w, sym, text, 110, 20, 13, INK, TextAlign::Center, true);
        cols.place(sym, "", depth++).at(x - 20, 3);
    }
    cols.action(MovieAction::stop(1));
    w.shape("gb_d_border_s").lineStyle(1.5, RULE).fill(WHITE, 0).rect(0, 0, 920, 380);
    oneShape(w, "gb_d_border");

    // The summary, in the 2x space of the rows.
    label(w, "gb_s_caption", "", 520, 44, 26, INK, TextAlign::Right, true);
    label(w, "gb_s_value", "", 300, 44, 28, INK);
    // Two rules 60 apart in one shape. Placed at y 210 they fall at 210 and 270 and enclose the
    // final score's line, which starts at 224 and is 44 high. Move the line and the rules
    // together.
    w.shape("gb_s_rule_s").fill(RULE).rect(0, 0, 1200, 2).rect(0, 60, 1200, 2);
    oneShape(w, "gb_s_rule");
    pill(w, "gb_s_reset", "Reset Bonus Round", 360, 50, ORANGE, 24);
    auto& summary = w.clip("gb_summary");
    // One line of the summary. Both names are instance names, so the caption can be reached as
    // well as its value, for instance to hide the bonus lines.
    struct Line {
        const char* caption;
        const char* captionName;
        const char* value;
        double y;
    } lines[] = {{"Date Last Worked On:", "dateCaption", "summaryDate", 0},
                 {"Raw Score:", "rawCaption", "rawLabel", 56},
                 {"Percentage Score Without Bonus:", "percentageScoreWithoutBonusLabel", "percentLabel", 112},
                 {"Bonus Points:", "bonusPointsLabel", "bonusLabel", 168},
                 {"Final Percentage Score:", "finalPercentageScoreLabel", "finalScoreLabel", 224}};
    depth = 1;
    for (const auto& l : lines) {
        const std::string sym = std::string("gb_s_") + l.captionName;
        label(w, sym, l.caption, 520, 44, 26, INK, TextAlign::Right, true);
        summary.place(sym, l.captionName, depth++).at(0, l.y);
        // The value starts 20 to the right of its caption, which is right aligned to 520. The same
        // value symbol is used on all five lines, and only the instance name differs.
        summary.place("gb_s_value", l.value, depth++).at(540, l.y);
    }
    summary.place("gb_s_rule", "lowerRows", depth++).at(0, 210);
    // Level with the Bonus Points line at 168, and to the right of the values, which end at 840.
    summary.place("gb_s_reset", "resetBonusRound", depth++).at(900, 170);
    summary.action(MovieAction::stop(1));
    auto& content = w.clip("gb_d_content");
    // 64 is the height of one details row, so the summary starts one row down from the top of the
    // content.
    content.place("gb_summary", "summaryMC", 1).at(40, 64);
    content.action(MovieAction::stop(1));

    auto& book = w.clip("gb_details");
    book.place("gb_d_name", "nameField", 1).at(4, 2);
    book.place("gb_d_key", "detailsKeyMC", 2).at(576, 8);
    book.place("gb_d_cols", "", 3).at(0, 36);
    book.place("gb_d_content", "lessonsMC", 4).at(0, 62).state.scaleX = 0.5;
    // back() is the instance placed last, which is lessonsMC from the line above. Another place
    // call between the two lines would squash the wrong child and leave the content halved in
    // width only.
    book.instances.back().state.scaleY = 0.5;
    // Starts at the content's own origin but one depth above it, so the border is drawn over the
    // rows and not hidden by their backgrounds.
    book.place("gb_d_border", "detailsBorder", 5).at(0, 62);
    book.action(MovieAction::stop(1));
}

// Builds both the awards pane and the row it lists. The row is exported for itself and is not
// placed in the pane.
void awards(MovieWriter& w)
{
    w.shape("gb_aw_back").fill(0xBDD8F2).rect(0, 0, 920, 40);
    // Two circles about the same centre, the second filled over the first, make a medal of 24
    // across. Placed at (12, 6), its centre falls on y 20, the middle of the 40 high row.
    w.shape("gb_aw_icon_s").fill(ORANGE).circle(14, 14, 12).fill(0xF6D04D).circle(14, 14, 7);
    oneShape(w, "gb_aw_icon");
    label(w, "gb_aw_title", "", 680, 26, 15, INK);
    button(w, "gb_aw_view", "View", 64, 22, 13);
    auto& row = w.clip("awards_list_item");
    row.place("gb_aw_back", "back", 1);
    row.place("gb_aw_icon", "icon", 2).at(12, 6);
    row.place("gb_aw_title", "title", 3).at(50, 8);
    // The pill's middle falls at (860, 20), the same x as the Awards button in the course view's
    // header.
    row.place("gb_aw_view", "viewBtn", 4).at(860 - LABEL_X, 20 - LABEL_Y);
    row.action(MovieAction::stop(1));
    w.exportClass("awards_list_item", "awards_list_item");

    label(w, "gb_aw_heading", "Awards", 400, 30, 20, BLUE, TextAlign::Left, true);
    w.shape("gb_aw_border_s").lineStyle(1.5, RULE).fill(WHITE, 0).rect(0, 0, 920, 400);
    oneShape(w, "gb_aw_border");
    label(w, "gb_aw_empty", "", 400, 30, 18, INK, TextAlign::Center);
    auto& pane = w.clip("gb_awards_pane");
    pane.place("gb_aw_heading", "", 1).at(4, 2);
    pane.place("gb_aw_border", "border", 2).at(0, 40);
    // The 400 wide box starts at 260, so its centred text stands at 460, the middle of the 920
    // wide pane.
    pane.place("gb_aw_empty", "emptyText", 3).at(260, 200);
    pane.action(MovieAction::stop(1));
}

// Builds the parts and then sets them together on a panel 940 wide, which leaves 10 at each side
// of the 920 wide views.
void body(MovieWriter& w)
{
    lessonRow(w);
    overview(w);
    detailsRow(w);
    details(w);
    awards(w);
    w.shape("gb_body_s").fill(PANEL).rect(0, 0, 940, 470);
    auto& clip = w.clip("GradebookAsset");
    clip.place("gb_body_s", "", 1);
    // The three views lie on the same spot and are present together, the awards pane on top.
    // Nothing here hides any of them, so the code that uses the clip must choose which one is
    // visible.
    clip.place("gb_overview", "GBviewer", 2).at(10, 6);
    clip.place("gb_details", "lessonViewer", 3).at(10, 6);
    clip.place("gb_awards_pane", "awardsAsset", 4).at(10, 6);
    clip.action(MovieAction::stop(1));
    w.exportClass("GradebookAsset", "GradebookAsset");
}

// ---- The printed pages (points of a Letter page)

constexpr double PAGE_W = 612, PAGE_H = 792;

// The page helpers take depth by reference and move it on, so the order in which they are called
// is the stacking order. The paper has to come first or it would cover what was placed before it.
void pagePaper(MovieWriter& w, platform::MovieTimeline& page, int& depth)
{
    w.shape("gbp_paper").fill(WHITE).rect(0, 0, PAGE_W, PAGE_H);
    page.place("gbp_paper", "", depth++);
}

void pageTexts(MovieWriter& w, platform::MovieTimeline& page, int& depth)
{
    // From 36 and 540 wide, the title ends at 576, the same margins as the table's rules.
    label(w, "gbp_title", "", 540, 40, 33, INK, TextAlign::Left, true);
    page.place("gbp_title", "titleTxt", depth++).at(36, 24);
    label(w, "gbp_pnum", "", 160, 16, 10, INK, TextAlign::Left);
    page.place("gbp_pnum", "pNumTxt", depth++).at(480, 768);
}

// For pages with nothing between the paper and the texts. singlePage calls the two halves itself,
// because its rules and white-out must go between them.
void pageFrame(MovieWriter& w, platform::MovieTimeline& page, int& depth)
{
    pagePaper(w, page, depth);
    pageTexts(w, page, depth);
}

// Builds a printed course table. The date flag decides the last column and also the type size, 11
// with it and 8 without, so the smaller type goes with the fuller page.
void overviewPage(MovieWriter& w, const std::string& name, int rows, bool date)
{
    // The rows share the space between y 128 and 752: 624 / 25 = 24.96 for each row on the dated
    // page and 624 / 50 = 12.48 on the other. More rows than that would need smaller type as well.
    const double top = 128, step = (PAGE_H - 40 - top) / rows, size = date ? 11 : 8;
    auto& page = w.clip(name);
    int depth = 1;
    pageFrame(w, page, depth);
    label(w, "gbp_avg", "Overall Course Average: XX%", 400, 22, 15, BLUE, TextAlign::Left, true);
    page.place("gbp_avg", "avgTxt", depth++).at(36, 70);
    // The two pages differ in row height and type size, so their symbols carry the page's name and
    // do not clash.
    const std::string p = name + "_";
    auto& rules = w.shape(p + "rules").fill(RULE);
    // Runs to rows inclusive, since a table of 25 rows needs 26 rules to close the last one.
    for (int r = 0; r <= rows; ++r)
        rules.rect(36, top + r * step, 540, 0.6);
    page.place(p + "rules", "", depth++);
    struct Col {
        const char* head;
        const char* child;
        double x, w;
    } cols[] = {{"Lesson", "lesson", 54, 170}, {"Total", "total", 230, 60},   {"Done", "complete", 300, 60},
                {"Correct", "correct", 370, 60}, {"Score", "score", 440, 60}, {"Date Last Worked On", "date", 496, 70}};
    for (const auto& c : cols) {
        if (!date && std::string(c.child) == "date")
            continue;
        const std::string head = p + "head_" + c.child;
        label(w, head, c.head, c.w + 20, 30, 10, INK, std::string(c.child) == "lesson" ? TextAlign::Left : TextAlign::Center, true)
            .wordWrap = true;
        // A centred heading stands centred over its cells, inside the table's rules (36 to 576).
        const bool left = std::string(c.child) == "lesson";
        page.place(head, "", depth++).at(left ? c.x : c.x - 10, top - 28);
        const std::string cell = p + "cell_" + c.child;
        // One cell symbol for each column, as high as a row, is placed again in every row. Without
        // the date column its symbol is not made, so the row loop below has to skip it too.
        label(w, cell, "", c.w, step, size, INK, std::string(c.child) == "lesson" ? TextAlign::Left : TextAlign::Center);
    }
    // The tick takes 0.6 of a row and is placed 0.2 down, which centres it. On the dated page it
    // is about 15 wide, so from x 38 it ends at 53, just before the lesson's name at 54.
    tick(w, p + "icon", step * 0.6, GREEN);
    for (int r = 0; r < rows; ++r) {
        const std::string n = std::to_string(r);
        // Centres a line of 1.3 times the type size in the row: (24.96 - 14.3) / 2 = 5.33 at size
        // 11, and (12.48 - 10.4) / 2 = 1.04 at size 8.
        const double y = top + r * step + (step - size * 1.3) / 2;
        page.place(p + "icon", "icon" + n, depth++).at(38, top + r * step + step * 0.2);
        for (const auto& c : cols) {
            if (!date && std::string(c.child) == "date")
                continue;
            // Rows count from 0, so the children are "lesson0", "total0" and so on, up to 24 or
            // 49. The code that fills a page must use the same names and stay below the page's row
            // count.
            page.place(p + "cell_" + c.child, c.child + n, depth++).at(c.x, y);
        }
    }
    page.action(MovieAction::stop(1));
    w.exportClass(name, name);
}

// Builds the printed page of one lesson: 31 rows of 20 from y 142 to 762, with a summary at the
// top right. The stacking is paper, rules, white-out and then the texts, and it comes purely from
// the order of the calls.
void singlePage(MovieWriter& w)
{
    // The table starts below the summary's five lines (top right, from 64).
    const double top = 142, step = 20;
    auto& page = w.clip("printPageSingleAsset");
    int depth = 1;
    pagePaper(w, page, depth);
    auto& rules = w.shape("gbps_rules").fill(RULE);
    for (int r = 0; r <= 31; ++r)
        rules.rect(36, top + r * step, 540, 0.6);
    page.place("gbps_rules", "", depth++);
    // Covers the rulings of empty rows from row 25 on; it moves up one row per
    // empty row. It lies under every text, so no text is cut by its edge.
    w.shape("gbps_whiteout_s").fill(WHITE).rect(0, 0, 560, 6 * step + 1);
    oneShape(w, "gbps_whiteout");
    // It starts at 763, below the last rule at 762, so a full page loses nothing. With six empty
    // rows it moves up by 120 to 643 and hides the rules at 662 to 762, while the one at 642 stays
    // to close the last filled row. Its height of 121 is enough for six rows.
    page.place("gbps_whiteout", "whiteout", depth++).at(30, top + 31 * step + 1);
    pageTexts(w, page, depth);
    label(w, "gbps_lesson", "", 300, 24, 16, BLUE, TextAlign::Left, true);
    page.place("gbps_lesson", "lesson0", depth++).at(36, 62);
    label(w, "gbps_lesson_small", "", 200, 14, 9, INK, TextAlign::Left);
    page.place("gbps_lesson_small", "lesson1", depth++).at(36, 768);
    struct Col {
        const char* head;
        const char* child;
        double x, w;
    } cols[] = {{"Problem", "problem", 56, 200},     {"Hint", "hint", 300, 80},
                {"Second Chance", "chance", 390, 90}, {"Solution", "solution", 490, 80}};
    for (const auto& c : cols) {
        label(w, std::string("gbps_head_") + c.child, c.head, c.w, 14, 9, INK, TextAlign::Center, true);
        page.place(std::string("gbps_head_") + c.child, "", depth++).at(c.x, top - 14);
        label(w, std::string("gbps_cell_") + c.child, "", c.w, 16, 11, INK,
              std::string(c.child) == "problem" ? TextAlign::Left : TextAlign::Center);
    }
    // The frames are tick, cross and ring. There is no blank frame as in the details marker, so
    // each mark's number is one lower here: the tick is frame 1, not 2.
    auto& icon = w.clip("gbps_icon", 3);
    tick(w, "gbps_ok", 14, GREEN);
    icon.place("gbps_ok", "", 1).span(1, 1);
    w.shape("gbps_x_s").lineStyle(2.5, RED).add(pathCommand({1, 1, 13, 13}, false)).add(pathCommand({13, 1, 1, 13}, false));
    oneShape(w, "gbps_x");
    icon.place("gbps_x", "", 1).span(2, 2);
    w.shape("gbps_i_s").lineStyle(2.5, ORANGE).circle(7, 7, 6);
    oneShape(w, "gbps_i");
    icon.place("gbps_i", "", 1).span(3, 3);
    icon.action(MovieAction::stop(1));
    for (int j = 0; j < 31; ++j) {
        const std::string n = std::to_string(j);
        // 3 above and below centres the 14 high mark in the 20 high row; the 16 high cells get 2
        // for the same reason.
        page.place("gbps_icon", "icon" + n, depth++).at(38, top + j * step + 3);
        for (const auto& c : cols)
            page.place(std::string("gbps_cell_") + c.child, c.child + n, depth++).at(c.x, top + j * step + 2);
    }

    // The summary, top right: frames 1 date and bonus, 2 date, 3 bonus, 4 neither.
    auto& summary = w.clip("gbps_summary", 4);
    label(w, "gbps_sum_caption", "", 124, 14, 9, INK, TextAlign::Right, true);
    label(w, "gbps_sum_value", "", 70, 14, 10, INK, TextAlign::Left);
    struct Item {
        const char* caption;
        const char* child;
        bool date, bonus;
    } items[] = {{"Date Last Worked On:", "dateTxt", true, false},
                 {"Raw Score:", "rawTxt", false, false},
                 {"Bonus Points:", "bonusTxt", false, true},
                 {"Without Bonus:", "pcentTxt", false, true},
                 {"Final Score:", "finalTxt", false, false}};
    // Depth runs on through the frames, so each frame has its own instances. "rawTxt" exists four
    // times, once for each frame, and text set on one of them is not set on the others.
    int d = 1;
    for (int f = 1; f <= 4; ++f) {
        // The frame number holds both choices: the first two frames have the date, the odd ones
        // have the bonus lines. Frame 3 is therefore bonus without date.
        const bool withDate = f <= 2, withBonus = f % 2 == 1;
        // y starts again on each frame and moves only for lines that are placed, so a missing line
        // leaves no gap. Frame 4 has just the raw score at 0 and the final score at 12.5.
        double y = 0;
        for (const auto& it : items) {
            if ((it.date && !withDate) || (it.bonus && !withBonus))
                continue;
            const std::string cap = std::string("gbps_cap_") + it.child;
            // Right-aligned to 110, with room for the longest caption.
            label(w, cap, it.caption, 124, 14, 9, INK, TextAlign::Right, true);
            summary.place(cap, "", d++).at(-14, y).span(f, f);
            summary.place("gbps_sum_value", it.child, d++).at(116, y).span(f, f);
            // With all five lines the last one starts at 50 and is 14 high. The summary is placed
            // at 64, so it ends at 128, exactly where the table's heads begin. A further line
            // would run into them.
            y += 12.5;
        }
    }
    summary.action(MovieAction::stop(1));
    // Below the title's line, above the table's heads.
    page.place("gbps_summary", "summaryMC", depth++).at(380, 64);
    page.action(MovieAction::stop(1));
    w.exportClass("printPageSingleAsset", "printPageSingleAsset");

    // Darker than the screen's orange: small print on white needs 4.5:1.
    label(w, "gbp_super", "", 30, 10, 7, PRINT_ORANGE, TextAlign::Left, true);
    auto& sup = w.clip("brSuperAsset");
    sup.place("gbp_super", "superTxt", 1);
    sup.action(MovieAction::stop(1));
    w.exportClass("brSuperAsset", "brSuperAsset");
}

// The screen clips and the printed pages go into one file. The row counts are fixed here: 25
// lessons on a page with the date column, 50 on a page without it.
const RegisterClipFile gradebook{"gradebook.json", [](MovieWriter& w) {
                                     body(w);
                                     overviewPage(w, "printPageOverTimeAsset", 25, true);
                                     overviewPage(w, "printPageOverNoTimeAsset", 50, false);
                                     singlePage(w);
                                 }};

} // namespace
} // namespace qv::clips
