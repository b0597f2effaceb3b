// Design clips of the textbook reader's frame and the answer key
// (package/clips/reader.json), in the reader's 1920 by 1100 design: the ring
// binder "ebook4_ring_binder" with its paper, the rings "ebook4_binder_spring"
// along its top, the page-number bubble "ebook4_info_bubble" of three pieces
// ("left", "center", "right") with its label "ebook4_info_bubble_label"
// ("txt"), and the lesson header "ebook4_book_header" ("txt").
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
        const double x = 1240 + i * 100;
        roundRect(rings.fill(RING).lineStyle(3, EDGE), x, 0, 34, 70, 16).endFill();
    }
    clipOf(w, "ebook4_binder_spring", {{"ebook4_binder_spring_art", ""}});
}

// The bubble's pieces: rounded ends 20 wide and a middle of 40, 56 high;
// the label's field sizes itself to its text from the left.
void bubble(MovieWriter& w)
{
    roundRect(w.shape("ebook4_info_bubble_left_art").fill(WHITE).lineStyle(3, COVER), 0, 0, 24, 56, 12);
    w.shape("ebook4_info_bubble_center_art").fill(WHITE).rect(0, 0, 40, 56).endFill().lineStyle(3, COVER);
    roundRect(w.shape("ebook4_info_bubble_right_art").fill(WHITE).lineStyle(3, COVER), 0, 0, 24, 56, 12);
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

const RegisterClipFile reader{"reader.json", [](MovieWriter& w) {
                                  binder(w);
                                  bubble(w);
                                  header(w);
                                  searchFrame(w);
                              }};

} // namespace
} // namespace qv::clips
