// Design clips of the textbook reader's frame and the answer key
// (package/clips/reader.json), in the reader's 1920 by 1100 design: the ring
// binder "ebook4_ring_binder" with its paper, the rings "ebook4_binder_spring"
// along its top, the page-number bubble "ebook4_info_bubble" of three pieces
// ("left", "center", "right") with its label "ebook4_info_bubble_label"
// ("txt"), the lesson header "ebook4_book_header" ("txt"), and the letter
// index's row "ebook4_index_item", page line "ebook4_page_item", back and
// decoration, and the marker pen's colour picker "ebook4_color_picker".
#include <cmath>
#include <tuple>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t COVER = 0x375982;
constexpr uint32_t PAPER = 0xF7F4EC;
constexpr uint32_t EDGE = 0x24405F;
constexpr uint32_t RING = 0xB8C2CC;
constexpr uint32_t WHITE = 0xFFFFFF;

void clipOf(MovieWriter& w, const std::string& name, const std::vector<std::pair<std::string, std::string>>& parts,
            const std::vector<std::pair<double, double>>& at = {})
{
    auto& clip = w.clip(name);
    for (size_t i = 0; i < parts.size(); ++i) {
        auto& inst = clip.place(parts[i].first, parts[i].second, static_cast<int>(i) + 1);
        if (i < at.size())
            inst.at(at[i].first, at[i].second);
    }
    clip.action(MovieAction::stop(1));
    w.exportClass(name, name);
}

// 1860 by 1000: a blue cover with the paper inset under the scroll pane.
void binder(MovieWriter& w)
{
    auto& cover = w.shape("ebook4_ring_binder_cover");
    roundRect(cover.fill(EDGE), 0, 0, 1860, 1000, 36).endFill();
    roundRect(cover.fill(COVER), 6, 6, 1848, 988, 32).endFill();
    auto& paper = w.shape("ebook4_ring_binder_paper");
    roundRect(paper.fill(PAPER), 40, 100, 1780, 820, 18).endFill();
    clipOf(w, "ebook4_ring_binder", {{"ebook4_ring_binder_cover", ""}, {"ebook4_ring_binder_paper", ""}});

    auto& rings = w.shape("ebook4_binder_spring_art");
    for (int i = 0; i < 6; ++i) {
        const double x = 880 + i * 70;
        roundRect(rings.fill(RING).lineStyle(3, EDGE), x, 0, 30, 24, 10).endFill();
    }
    clipOf(w, "ebook4_binder_spring", {{"ebook4_binder_spring_art", ""}});
}

// The bubble's pieces: rounded ends 20 wide and a middle of 40, 56 high;
// the label's field sizes itself to its text from the left.
void bubble(MovieWriter& w)
{
    // Each end is open towards the middle, whose top and bottom edges carry the
    // outline on: stretched, the three read as one pill.
    auto end = [](bool left) {
        std::vector<double> points;
        auto at = [&](double x, double y) {
            points.push_back(left ? x : 24 - x);
            points.push_back(y);
        };
        constexpr double R = 12, STEPS = 6, PI = 3.14159265358979;
        at(24, 0);
        for (int i = 0; i <= STEPS; ++i)
            at(R - R * std::sin(PI / 2 * i / STEPS), R - R * std::cos(PI / 2 * i / STEPS));
        for (int i = 0; i <= STEPS; ++i)
            at(R - R * std::cos(PI / 2 * i / STEPS), 56 - R + R * std::sin(PI / 2 * i / STEPS));
        at(24, 56);
        return pathCommand(points, false);
    };
    w.shape("ebook4_info_bubble_left_art").fill(WHITE).lineStyle(3, COVER).add(end(true));
    w.shape("ebook4_info_bubble_center_art")
        .fill(WHITE)
        .rect(0, 0, 40, 56)
        .endFill()
        .lineStyle(3, COVER)
        .add(pathCommand({0, 0, 40, 0}, false))
        .add(pathCommand({0, 56, 40, 56}, false));
    w.shape("ebook4_info_bubble_right_art").fill(WHITE).lineStyle(3, COVER).add(end(false));
    clipOf(w, "ebook4_info_bubble_left", {{"ebook4_info_bubble_left_art", ""}});
    clipOf(w, "ebook4_info_bubble_center", {{"ebook4_info_bubble_center_art", ""}});
    clipOf(w, "ebook4_info_bubble_right", {{"ebook4_info_bubble_right_art", ""}});
    clipOf(w, "ebook4_info_bubble",
           {{"ebook4_info_bubble_left", "left"}, {"ebook4_info_bubble_center", "center"},
            {"ebook4_info_bubble_right", "right"}},
           {{0, 0}, {24, 0}, {64, 0}});
    auto& txt = label(w, "ebook4_info_bubble_label_txt", "238", 60, 44, 30, COVER, TextAlign::Left, true);
    txt.autoSize = platform::MovieText::AutoSize::Left;
    clipOf(w, "ebook4_info_bubble_label", {{"ebook4_info_bubble_label_txt", "txt"}}, {{0, 10}});
}

// One line over the binder's top strip, white on the cover.
void header(MovieWriter& w)
{
    label(w, "ebook4_book_header_txt", "", 1000, 60, 40, WHITE, TextAlign::Left, true);
    clipOf(w, "ebook4_book_header", {{"ebook4_book_header_txt", "txt"}});
}

// The search overlay's frame, 700 by 180: the multi-line field "inputM"
// (wrapping at 640) and the one-line "inputS", the blinking cursor
// "carriage" and the turning "loading" mark.
void searchFrame(MovieWriter& w)
{
    auto& back = w.shape("ebook4_search_input_frame_back");
    roundRect(back.fill(COVER), 0, 0, 700, 180, 24).endFill();
    roundRect(back.fill(WHITE), 6, 6, 688, 168, 20).endFill();
    auto& multi = label(w, "ebook4_search_input_frame_inputM", "", 640, 44, 30, COVER);
    multi.multiline = true;
    multi.wordWrap = true;
    multi.autoSize = platform::MovieText::AutoSize::Left;
    label(w, "ebook4_search_input_frame_inputS", "", 640, 44, 30, COVER);
    w.shape("ebook4_search_carriage_art").fill(COVER).rect(0, 0, 3, 40);
    auto& carriage = w.clip("ebook4_search_carriage", 24);
    carriage.place("ebook4_search_carriage_art", "", 1).span(1, 12);
    auto& dots = w.shape("ebook4_search_loading_art");
    for (int i = 0; i < 3; ++i)
        dots.fill(COVER).circle(12 + i * 24, 12, 8).endFill();
    auto& loading = w.clip("ebook4_search_loading", 12);
    loading.place("ebook4_search_loading_art", "", 1);
    clipOf(w, "ebook4_search_input_frame",
           {{"ebook4_search_input_frame_back", ""},
            {"ebook4_search_input_frame_inputM", "inputM"},
            {"ebook4_search_input_frame_inputS", "inputS"},
            {"ebook4_search_carriage", "carriage"},
            {"ebook4_search_loading", "loading"}},
           {{0, 0}, {30, 30}, {30, 68}, {30, 30}, {310, 140}});
}

// The chrome's layout marks (never shown): the centres of the buttons and the
// top-left corners of the tab rows and the bottom panel, in the holder's space.
// The lists' help stands left of Previous, clear of Next on the lists' pages.
void navigationWire(MovieWriter& w)
{
    w.shape("ebook4_navigation_mark").fill(WHITE, 0).rect(0, 0, 1, 1);
    const std::vector<std::tuple<const char*, double, double>> marks = {
        {"menu", 110, 26},      {"menuNoTests", 300, 26}, {"indices", 40, 112},    {"bottomP", 130, 1006},
        {"bottomS", 130, 1006},  {"prev", 160, 950},       {"next", 1650, 950},     {"printer", 1330, 60},
        {"back", 1540, 60},     {"home", 1720, 60},       {"queryTop", 30, 950},   {"queryBottom", 1700, 940}};
    auto& clip = w.clip("ebook4_navigation_wire");
    int depth = 1;
    for (const auto& [name, x, y] : marks)
        clip.place("ebook4_navigation_mark", name, depth++).at(x, y);
    clip.action(MovieAction::stop(1));
    w.exportClass("ebook4_navigation_wire", "ebook4_navigation_wire");

    auto& q = w.shape("ebook4_query_mark_back");
    q.fill(WHITE).lineStyle(3, COVER).circle(0, 0, 22).endFill();
    auto& mark = label(w, "ebook4_query_mark_text", "?", 30, 36, 30, COVER, TextAlign::Center, true);
    (void)mark;
    clipOf(w, "ebook4_query_mark_button", {{"ebook4_query_mark_back", ""}, {"ebook4_query_mark_text", ""}},
           {{0, 0}, {-15, -25}});
}

// A tab: its looks "normal", "active" and "highlight", labels and hit area.
void tab(MovieWriter& w, const std::string& name, double width, double height, double size, bool sublabel,
         double inset)
{
    // Dark, so that the grey of a tab that is not chosen still reads on it.
    roundRect(w.shape(name + "_normal").fill(0x1A2533).lineStyle(2, EDGE), 0, 0, width, height, 14);
    roundRect(w.shape(name + "_active").fill(PAPER).lineStyle(2, EDGE), 0, 0, width, height, 14);
    roundRect(w.shape(name + "_highlight").fill(0xE4ECF5).lineStyle(2, EDGE), 0, 0, width, height, 14);
    // The hit area keeps clear of the neighbours' that the row's negative gap overlaps.
    w.shape(name + "_hit").fill(WHITE, 0).rect(inset, 0, width - 2 * inset, height);
    label(w, name + "_label", "", width - 20, height * 0.5, size, EDGE, TextAlign::Center, true);
    std::vector<std::pair<std::string, std::string>> parts = {
        {name + "_normal", "normal"}, {name + "_active", "active"}, {name + "_highlight", "highlight"},
        {name + "_label", "tabLabel"}};
    std::vector<std::pair<double, double>> at = {{0, 0}, {0, 0}, {0, 0}, {10, sublabel ? 6 : height * 0.2}};
    if (sublabel) {
        label(w, name + "_sublabel", "", width - 20, 28, 20, EDGE, TextAlign::Center);
        parts.push_back({name + "_sublabel", "subTabLabel"});
        at.push_back({10, height * 0.55});
    }
    parts.push_back({name + "_hit", "hit"});
    at.push_back({0, 0});
    clipOf(w, name, parts, at);
}

// A letter tab's parts: three tall backgrounds (the chosen one shows its top
// 20 units more), the shadow at their foot and the letter.
void letterTab(MovieWriter& w)
{
    const double width = 70, height = 80;
    const std::vector<std::pair<const char*, uint32_t>> backs = {
        {"ebook4_tab_back_dis_tall", 0xE4E9EF}, {"ebook4_tab_back_up_tall", 0x2E5A8A}, {"ebook4_tab_back_active", COVER}};
    for (const auto& [name, color] : backs) {
        roundRect(w.shape(std::string(name) + "_art").fill(color).lineStyle(2, EDGE), 0, 0, width, height, 12).endFill();
        clipOf(w, name, {{std::string(name) + "_art", ""}});
    }
    w.shape("ebook4_tab_shadow_art").fill(0x7F8A96).rect(0, 0, width, 8).endFill();
    clipOf(w, "ebook4_tab_shadow", {{"ebook4_tab_shadow_art", ""}});
    auto& letter = label(w, "ebook4_tab_symbol_txt", "", 44, 40, 30, WHITE, TextAlign::Left, true);
    letter.autoSize = platform::MovieText::AutoSize::Left;
    clipOf(w, "ebook4_tab_symbol", {{"ebook4_tab_symbol_txt", "txt"}});
}

// The search field's back and texts; the contents tile; the marker's sign.
void panelParts(MovieWriter& w)
{
    roundRect(w.shape("ebook4_input_back_art").fill(WHITE).lineStyle(2, EDGE), 0, 0, 560, 56, 28);
    clipOf(w, "ebook4_input_back", {{"ebook4_input_back_art", ""}});
    label(w, "ebook4_input_frame_label_txt", "Search", 360, 40, 28, EDGE);
    clipOf(w, "ebook4_input_frame_label", {{"ebook4_input_frame_label_txt", "txt"}});
    auto& num = label(w, "ebook4_input_frame_num_txt", "", 120, 40, 24, 0x5B6B7F);
    num.autoSize = platform::MovieText::AutoSize::Left;
    clipOf(w, "ebook4_input_frame_num", {{"ebook4_input_frame_num_txt", "txt"}});

    // 840 by 120 with a margin of 20 sideways and 5 above and below, where the
    // contents' tiles overlap their neighbours.
    w.shape("ebook4_content_item_margin").fill(WHITE, 0).rect(0, 0, 840, 120);
    roundRect(w.shape("ebook4_content_item_back").fill(WHITE).lineStyle(2, 0xC9D6E6), 20, 5, 800, 110, 16);
    roundRect(w.shape("ebook4_content_item_highlight").fill(0xE4ECF5).lineStyle(2, EDGE), 20, 5, 800, 110, 16);
    w.shape("ebook4_content_item_area").fill(WHITE).rect(20, 5, 800, 110);
    label(w, "ebook4_content_item_index", "", 90, 60, 44, COVER, TextAlign::Center, true);
    label(w, "ebook4_content_item_sublabel", "", 90, 30, 18, 0x3D4A5C, TextAlign::Center, true);
    label(w, "ebook4_content_item_label", "", 540, 50, 32, 0x1F2F45);
    label(w, "ebook4_content_item_page", "", 90, 50, 30, 0x3D4A5C, TextAlign::Right);
    clipOf(w, "ebook4_content_item_content",
           {{"ebook4_content_item_index", "index"}, {"ebook4_content_item_sublabel", "sublabel"},
            {"ebook4_content_item_label", "label"}, {"ebook4_content_item_page", "page"}},
           {{36, 40}, {36, 10}, {140, 36}, {710, 36}});
    clipOf(w, "ebook4_content_item_multi",
           {{"ebook4_content_item_margin", ""}, {"ebook4_content_item_back", "back"},
            {"ebook4_content_item_highlight", "highlight"}, {"ebook4_content_item_content", "content"},
            {"ebook4_content_item_area", "area"}});

    w.shape("ebook4_highlights_sign_art").fill(0xF3C558).lineStyle(3, EDGE).circle(0, 0, 26).endFill();
    clipOf(w, "ebook4_highlights_sign", {{"ebook4_highlights_sign_art", ""}});
}

// The letter index. A row is 500 wide, so three columns with gaps of 40 fit
// the index's 1610: the title "labelBig" after its bullet "dot", the
// sub-entry "labelSmall" indented under it, the page column's right edge at
// 500 (the "page" field's), the continuation mark "extra", and the invisible
// "back" that gives the row its size. A page line is a link text "txt" over
// its invisible "hit", a clip of its own so that it takes the taps. The decoration shows one picture a frame, each in its
// child "mc".
void indexParts(MovieWriter& w)
{
    w.shape("ebook4_index_item_back").fill(WHITE, 0).rect(0, 0, 500, 60);
    w.shape("ebook4_index_item_hit").fill(WHITE, 0).rect(0, 0, 500, 60);
    w.shape("ebook4_index_item_dot").fill(COVER).circle(6, 6, 6).endFill();
    auto& big = label(w, "ebook4_index_item_labelBig", "", 376, 50, 37, 0x1F2F45, TextAlign::Left, true);
    big.multiline = true;
    big.wordWrap = true;
    auto& small = label(w, "ebook4_index_item_labelSmall", "", 352, 40, 28, 0x1F2F45);
    small.multiline = true;
    small.wordWrap = true;
    label(w, "ebook4_index_item_page", "", 100, 40, 28, COVER, TextAlign::Right);
    label(w, "ebook4_index_item_pageMulti", "", 100, 40, 28, COVER, TextAlign::Right);
    auto& extra = label(w, "ebook4_index_item_extra", "(cont.)", 90, 30, 22, 0x3D4A5C);
    extra.autoSize = platform::MovieText::AutoSize::Left;
    clipOf(w, "ebook4_index_item",
           {{"ebook4_index_item_back", "back"}, {"ebook4_index_item_dot", "dot"},
            {"ebook4_index_item_labelBig", "labelBig"}, {"ebook4_index_item_labelSmall", "labelSmall"},
            {"ebook4_index_item_page", "page"}, {"ebook4_index_item_pageMulti", "pageMulti"},
            {"ebook4_index_item_extra", "extra"}, {"ebook4_index_item_hit", "hit"}},
           {{0, 0}, {0, 26}, {20, 0}, {44, 4}, {400, 8}, {400, 8}, {300, 14}, {0, 0}});

    auto& txt = label(w, "ebook4_page_item_txt", "", 60, 40, 28, COVER, TextAlign::Left, true);
    txt.autoSize = platform::MovieText::AutoSize::Left;
    w.shape("ebook4_page_item_hit_art").fill(WHITE, 0).rect(0, 0, 10, 40);
    clipOf(w, "ebook4_page_item_hit", {{"ebook4_page_item_hit_art", ""}});
    clipOf(w, "ebook4_page_item", {{"ebook4_page_item_hit", "hit"}, {"ebook4_page_item_txt", "txt"}});

    auto& back = w.shape("ebook4_indices_back");
    roundRect(back.fill(WHITE).lineStyle(2, 0xC9D6E6), 40, 40, 1700, 640, 20).endFill();
    clipOf(w, "ebook4_indices_back_clip", {{"ebook4_indices_back", ""}});
    w.exportClass("ebook4_indices_back", "ebook4_indices_back_clip");

    // Three pictures of about 420 by 240: an open book, a stack of cards, a pencil over a ruled sheet.
    auto& book = w.shape("ebook4_indices_empty_book");
    book.fill(0xE4ECF5).lineStyle(3, COVER).add(pathCommand({20, 40, 200, 20, 210, 220, 30, 240})).endFill();
    book.fill(0xE4ECF5).lineStyle(3, COVER).add(pathCommand({210, 20, 400, 40, 390, 240, 210, 220})).endFill();
    for (int i = 0; i < 4; ++i) {
        book.lineStyle(2, 0x8FA4BF).add(pathCommand({50, 70.0 + i * 36, 180, 55.0 + i * 36}, false));
        book.lineStyle(2, 0x8FA4BF).add(pathCommand({240, 55.0 + i * 36, 370, 70.0 + i * 36}, false));
    }
    auto& cards = w.shape("ebook4_indices_empty_cards");
    for (int i = 0; i < 3; ++i)
        roundRect(cards.fill(i == 2 ? WHITE : 0xE4ECF5).lineStyle(3, COVER), 20.0 + i * 40, 20.0 + i * 30, 300, 170, 14)
            .endFill();
    cards.lineStyle(3, 0x8FA4BF).add(pathCommand({120, 120, 380, 120}, false));
    cards.lineStyle(3, 0x8FA4BF).add(pathCommand({120, 160, 320, 160}, false));
    auto& pencil = w.shape("ebook4_indices_empty_pencil");
    roundRect(pencil.fill(WHITE).lineStyle(3, COVER), 20, 20, 300, 220, 10).endFill();
    for (int i = 0; i < 5; ++i)
        pencil.lineStyle(2, 0x8FA4BF).add(pathCommand({40, 60.0 + i * 36, 300, 60.0 + i * 36}, false));
    pencil.fill(0xF3C558).lineStyle(3, EDGE).add(pathCommand({300, 230, 400, 60, 420, 72, 320, 242})).endFill();
    const char* art[] = {"ebook4_indices_empty_book", "ebook4_indices_empty_cards", "ebook4_indices_empty_pencil"};
    for (int i = 0; i < 3; ++i) {
        auto& holder = w.clip(std::string(art[i]) + "_mc");
        holder.place(art[i], "", 1);
    }
    auto& empty = w.clip("ebook4_indices_empty", 3);
    for (int i = 0; i < 3; ++i)
        empty.place(std::string(art[i]) + "_mc", "mc", i + 1).span(i + 1, i + 1);
    empty.action(MovieAction::stop(1));
    w.exportClass("ebook4_indices_empty", "ebook4_indices_empty");
}

// The marker pen's picker, 210 by 50 before the highlighter doubles it: a
// rounded back "back", a placeholder "color0" .. "color3" for each colour's
// swatch and "trash" for the trash button, 40 apart.
void colorPicker(MovieWriter& w)
{
    roundRect(w.shape("ebook4_color_picker_back").fill(WHITE, 0.95).lineStyle(2, COVER), 0, 0, 210, 50, 16)
        .endFill();
    w.shape("ebook4_color_picker_slot").fill(WHITE, 0).rect(0, 0, 32, 32).endFill();
    auto& clip = w.clip("ebook4_color_picker");
    clip.place("ebook4_color_picker_back", "back", 1);
    for (int i = 0; i < 4; ++i)
        clip.place("ebook4_color_picker_slot", "color" + std::to_string(i), 2 + i).at(10 + 40 * i, 9);
    clip.place("ebook4_color_picker_slot", "trash", 6).at(170, 9);
    clip.action(MovieAction::stop(1));
    w.exportClass("ebook4_color_picker", "ebook4_color_picker");
}

const RegisterClipFile reader{"reader.json", [](MovieWriter& w) {
                                  navigationWire(w);
                                  tab(w, "ebook4_tab_button", 440, 86, 30, true, 18);
                                  letterTab(w);
                                  panelParts(w);
                                  binder(w);
                                  bubble(w);
                                  header(w);
                                  searchFrame(w);
                                  indexParts(w);
                                  colorPicker(w);
                              }};

} // namespace
} // namespace qv::clips
