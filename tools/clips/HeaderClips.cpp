// Design clips of the page headers (package/clips/headers.json): the strip
// "DynamicPageHeader" across the top 65 points of the stage with its
// labelled-button clips "buttonLeft" and "buttonRight", the three-layer title
// "page_title" ("tf_shadow", "tf_glow", "tf_text") and the version tag
// "updateAvailable" (frame 1 cleared, "available", "required"); and the two
// online marks (frame 1 online, frame 2 offline).
#include <string>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieFilter;
using platform::MovieKey;
using platform::MovieShape;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t PAPER = 0xFBF8F1;
constexpr uint32_t RULE = 0xD8D2C4;
constexpr uint32_t PARENT_PURPLE = 0x5F4793;
constexpr uint32_t SHADOW_INK = 0x35332D;
constexpr uint32_t ONLINE_GREEN = 0x1B5E20;
constexpr uint32_t OFFLINE_GREY = 0x5E5E5E;
constexpr uint32_t UPDATE_GREEN = 0x61AF45;
constexpr uint32_t UPDATE_RED = 0xE82E4A;
constexpr uint32_t BODY[6] = {0xCC4A1C, 0xDD6333, 0xA93A12, 0xE0441A, 0xF05A2E, 0xC2360F};

// The header's labelled-button clip, of the kind the labelled buttons drive,
// its body a little above the origin where the buttons centre their label.
void headerButton(MovieWriter& w)
{
    auto framed = [&](const std::string& name, int frames, uint32_t rgb, double alpha, bool line) {
        auto& clip = w.clip(name, frames);
        for (int f = 1; f <= frames; ++f) {
            const std::string shape = name + "_f" + std::to_string(f);
            auto& s = w.shape(shape);
            if (line)
                s.lineStyle(2, WHITE, f == 2 ? 1 : 0.8);
            else
                s.fill(frames == 6 ? BODY[f - 1] : rgb, alpha);
            roundRect(s, -45, -22, 90, 34, 17);
            clip.place(shape, "", 1).span(f, f);
        }
        clip.action(MovieAction::stop(1));
    };
    framed("header_button_body", 6, 0, 1, false);
    framed("header_button_shadow", 3, 0x3A2A1A, 0.35, false);
    framed("header_button_stroke", 3, WHITE, 1, true);
    w.shape("header_button_hit_shape").fill(WHITE, 0).rect(-51, -24, 102, 38);
    w.clip("header_button_hit").place("header_button_hit_shape");
    label(w, "header_button_label", "Back", 80, 28, 20, SHADOW_INK, TextAlign::Center, true);

    auto& clip = w.clip("header_button");
    clip.place("header_button_shadow", "mc_shd", 1).at(0, 3);
    clip.place("header_button_body", "mc_btn", 2);
    clip.place("header_button_stroke", "mc_stroke", 3);
    clip.place("header_button_label", "tf_label", 4).at(-40, -19);
    clip.place("header_button_hit", "invsq", 5);
    clip.action(MovieAction::stop(1));
}

// Three stacked copies of the title: a dark shadow offset by two points, a
// glowing white layer, and the text layer the code recolours.
void titleLayers(MovieWriter& w, const std::string& name, double width, double height, double size)
{
    label(w, name + "_text", "", width, height, size, PARENT_PURPLE, TextAlign::Center, true);
    label(w, name + "_glow", "", width, height, size, WHITE, TextAlign::Center, true);
    label(w, name + "_shadow", "", width, height, size, SHADOW_INK, TextAlign::Center, true);
    auto& clip = w.clip(name);
    clip.place(name + "_shadow", "tf_shadow", 1).at(2, 2);
    MovieKey glow;
    glow.filters = std::vector<MovieFilter>{MovieFilter::glow(WHITE, 1, 6, 6, 3)};
    auto& glowLayer = clip.place(name + "_glow", "tf_glow", 2);
    glowLayer.state = glow;
    clip.place(name + "_text", "tf_text", 3);
    clip.action(MovieAction::stop(1));
}

// The version tag: cleared on frame 1, a green "available" and a red
// "required" tag on the labelled frames.
void versionTag(MovieWriter& w)
{
    roundRect(w.shape("update_tag_available_back").fill(UPDATE_GREEN), 0, 0, 170, 26, 13);
    roundRect(w.shape("update_tag_required_back").fill(UPDATE_RED), 0, 0, 170, 26, 13);
    label(w, "update_tag_available_text", "Update available", 160, 22, 15, WHITE, TextAlign::Center, true);
    label(w, "update_tag_required_text", "Update required", 160, 22, 15, WHITE, TextAlign::Center, true);
    auto& clip = w.clip("update_tag", 3);
    clip.label("available", 2);
    clip.label("required", 3);
    clip.place("update_tag_available_back", "", 1).span(2, 2);
    clip.place("update_tag_available_text", "", 2).at(5, 2).span(2, 2);
    clip.place("update_tag_required_back", "", 1).span(3, 3);
    clip.place("update_tag_required_text", "", 2).at(5, 2).span(3, 3);
    clip.action(MovieAction::stop(1));
}

void pageHeader(MovieWriter& w)
{
    auto& strip = w.shape("page_header_strip").fill(PAPER, 0.92).rect(0, 0, 960, 65).endFill();
    strip.fill(RULE).rect(0, 63, 960, 2);
    headerButton(w);
    titleLayers(w, "page_title_layers", 560, 52, 30);
    versionTag(w);

    auto& clip = w.clip("DynamicPageHeader");
    clip.place("page_header_strip", "", 1);
    clip.place("page_title_layers", "page_title", 2).at(200, 6);
    clip.place("update_tag", "updateAvailable", 3).at(765, 4);
    clip.place("header_button", "buttonLeft", 4).at(100, 32);
    clip.place("header_button", "buttonRight", 5).at(860, 32);
    clip.action(MovieAction::stop(1));
    w.exportClass("DynamicPageHeader", "DynamicPageHeader");
}

// The online mark: a dot, with a word in the full-size design.
void onlineMark(MovieWriter& w, const std::string& className, bool full)
{
    auto& clip = w.clip(className, 2);
    const char* words[2] = {"Online", "Offline"};
    const uint32_t colours[2] = {ONLINE_GREEN, OFFLINE_GREY};
    for (int f = 1; f <= 2; ++f) {
        const std::string dot = className + "_dot" + std::to_string(f);
        w.shape(dot).fill(colours[f - 1]).lineStyle(1.5, WHITE).circle(9, 9, 8);
        clip.place(dot, "", 1).span(f, f);
        if (full) {
            const std::string word = className + "_word" + std::to_string(f);
            label(w, word, words[f - 1], 70, 20, 14, colours[f - 1], TextAlign::Left, true);
            clip.place(word, "", 2).at(20, -1).span(f, f);
        }
    }
    clip.action(MovieAction::stop(1));
    w.exportClass(className, className);
}

const RegisterClipFile headers{"headers.json", [](MovieWriter& w) {
                                   pageHeader(w);
                                   onlineMark(w, "online_indie_full", true);
                                   onlineMark(w, "online_indie_short", false);
                               }};

} // namespace
} // namespace qv::clips
