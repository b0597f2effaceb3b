// Design clips of the proof exercise (package/clips/proof.json).
//
// "proofWallpaper": one wallpaper picture per frame (four). "proofTransition":
// twelve wipe segments labelled "transition1" to "transition12"; each covers
// the whole stage at its middle and has cleared it by its end; segments 9 to
// 12 are doors that close and open again (the frames of each segment's middle
// and end are the ones ProofTransition knows). "insertProofBTN" (1 up, 2
// pressed), "proofTabTop" (frame 1 closed, frames 2 to 9 with tab A to H
// highlighted; the tabs "tabBTN_A" to "tabBTN_H" on every frame),
// "proofTabMid" and "proofTabLow" (the same nine frames), "proofTabX" and
// "proofTabCheck" (1 accept, 2 pressed, 3 wrong mark, 4 right mark): drawn at
// twice the size they show.
//
// "L79_Proof15", "L79_ProofD", "L80_Proof10", "L80_ProofB": the proof panels
// the course carries (one design under the four names): "back", "proofText"
// with three blanks "question1" to "question3" (frame 1 empty, frames 2 to 5
// the statements of tabs A to D, each with its body "proofBox"), "proofMask",
// the buttons "hintBTN", "clearBTN", "exitBTN", "goBTN" and "probNum".
#include <algorithm>
#include <string>
#include <vector>

#include "ClipFiles.h"
#include "PanelKit.h"
#include "problemtypes/proof/ProofTransition.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieKey;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t INK = 0x23395B;
constexpr uint32_t PAPER = 0xFFFDF4;
constexpr uint32_t EDGE = 0x375982;
constexpr uint32_t TAB = 0xDCE8F8;
constexpr uint32_t HIGHLIGHT = 0xF5C518;
constexpr uint32_t GREEN = 0x4E9A3A;
constexpr uint32_t RED = 0xC0392B;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr double W = 960, H = 550;
constexpr int TABS = 8;

void wallpaper(MovieWriter& w)
{
    const uint32_t colours[][2] = {{0x3A7BD5, 0x9CC3F0}, {0x4E9A3A, 0xB9E0A5}, {0x8E44AD, 0xD7B8E6}, {0xE67E22, 0xF8CFA0}};
    auto& clip = w.clip("proofWallpaper", 4);
    for (int f = 0; f < 4; ++f) {
        auto& s = w.shape("pw_" + std::to_string(f));
        s.fill(colours[f][0]).rect(0, 0, W, H).endFill();
        s.fill(colours[f][1]);
        for (int i = 0; i < 12; ++i)
            s.circle(40 + (i % 6) * 176, 120 + (i / 6) * 300 + (f % 2) * 40, 50 + (i % 3) * 14);
        s.endFill();
        clip.place("pw_" + std::to_string(f), "", 1).span(f + 1, f + 1);
        clip.action(MovieAction::stop(f + 1));
    }
}

// One wipe: the shape moves from "from" to cover the stage at the middle and
// on to "to" by the end, in steps of three frames.
void wipe(platform::MovieTimeline& clip, const std::string& shape, int depth, int first, int middle, int last,
    double fromX, double fromY, double toX, double toY)
{
    auto& inst = clip.place(shape, "", depth).span(first, last).at(fromX, fromY);
    for (int f = first + 3; f < last; f += 3) {
        MovieKey k;
        k.frame = f;
        double t;
        if (f < middle) {
            t = static_cast<double>(f - first) / (middle - first);
            k.x = fromX * (1 - t);
            k.y = fromY * (1 - t);
        } else {
            t = static_cast<double>(f - middle) / std::max(last - 1 - middle, 1);
            k.x = toX * t;
            k.y = toY * t;
        }
        inst.key(k);
    }
    MovieKey cover;
    cover.frame = middle;
    cover.x = 0;
    cover.y = 0;
    // Keys are ascending: put the cover where it belongs.
    auto& keys = inst.keys;
    auto at = std::find_if(keys.begin(), keys.end(), [&](const MovieKey& k) { return k.frame >= middle; });
    if (at != keys.end() && at->frame == middle)
        *at = cover;
    else
        keys.insert(at, cover);
}

void transition(MovieWriter& w)
{
    w.shape("pt_sheet").fill(0x000000).rect(0, 0, W, H).endFill();
    w.shape("pt_door").fill(0x5A6B80).rect(0, 0, W / 2, H).endFill().fill(0x8A97A8).rect(W / 2 - 40, H / 2 - 10, 20, 20).endFill();
    w.shape("pt_door_r").fill(0x5A6B80).rect(0, 0, W / 2, H).endFill().fill(0x8A97A8).rect(20, H / 2 - 10, 20, 20).endFill();
    const auto& segments = ProofTransition::segments();
    int last = segments.back().stop;
    auto& clip = w.clip("proofTransition", last);
    const double dirs[8][4] = {{-W, 0, W, 0}, {W, 0, -W, 0}, {0, -H, 0, H}, {0, H, 0, -H}, {-W, -H, W, H},
        {W, H, -W, -H}, {-W, H, W, -H}, {W, -H, -W, H}};
    for (int k = 1; k <= ProofTransition::NUM_TRANSITIONS; ++k) {
        const auto& s = segments[static_cast<size_t>(k - 1)];
        int first = ProofTransition::segmentStart(k);
        clip.label("transition" + std::to_string(k), first);
        if (k <= 8) {
            const double* d = dirs[k - 1];
            wipe(clip, "pt_sheet", 1, first, s.permitJump, s.permitExit, d[0], d[1], d[2], d[3]);
        } else {
            // The doors close from both sides and open again.
            wipe(clip, "pt_door", 1, first, s.permitJump, s.permitExit, -W / 2, 0, -W / 2, 0);
            auto& right = clip.place("pt_door_r", "", 2).span(first, s.permitExit).at(W, 0);
            for (int f = first + 3; f < s.permitExit; f += 3) {
                MovieKey key;
                key.frame = f;
                double t = f < s.permitJump ? 1 - static_cast<double>(f - first) / (s.permitJump - first)
                                            : static_cast<double>(f - s.permitJump) / std::max(s.permitExit - 1 - s.permitJump, 1);
                key.x = W / 2 + t * W / 2;
                right.key(key);
            }
        }
    }
}

void button(MovieWriter& w, const std::string& name, const std::string& text, uint32_t fill, double width)
{
    for (int f = 1; f <= 2; ++f)
        panelkit::roundedBox(w, name + "_" + std::to_string(f), {2, WHITE, 0.9}, f == 1 ? fill : EDGE, {width, 44, 12});
    label(w, name + "_label", text, width - 8, 30, 18, WHITE, TextAlign::Center, true);
    panelkit::twoStateClip(w, name, {name + "_1", name + "_2", name + "_label", "", 4, 8});
}

void pieces(MovieWriter& w)
{
    // The insert button, drawn at twice its size.
    for (int f = 1; f <= 2; ++f)
        panelkit::roundedBox(w, "pi_insert_" + std::to_string(f), {3, EDGE}, f == 1 ? WHITE : TAB, {200, 56, 28});
    label(w, "pi_insert_label", "+ tap to fill", 190, 40, 28, EDGE, TextAlign::Center, true);
    panelkit::twoStateClip(w, "insertProofBTN", {"pi_insert_1", "pi_insert_2", "pi_insert_label", "", 5, 8});

    // The tab row: the highlight sits behind the highlighted tab. It is low
    // enough to stand in the gap above its blank, clear of the blank before.
    const int frames = TABS + 1;
    auto& row = w.clip("proofTabTop", frames);
    auto& lit = w.shape("pi_tab_lit");
    lit.fill(HIGHLIGHT);
    roundRect(lit, 0, 0, 68, 32, 10);
    lit.endFill();
    for (int i = 0; i < TABS; ++i) {
        std::string letter(1, static_cast<char>('A' + i));
        auto& body = w.shape("pi_tab_" + letter);
        body.lineStyle(2, EDGE).fill(TAB);
        roundRect(body, 0, 0, 60, 28, 8);
        body.endFill();
        label(w, "pi_tab_label_" + letter, letter, 56, 26, 20, INK, TextAlign::Center, true);
        auto& tab = w.clip("pi_tab_clip_" + letter);
        tab.place("pi_tab_" + letter, "", 1);
        tab.place("pi_tab_label_" + letter, "", 2).at(2, 1);
        row.place("pi_tab_lit", "", 1).span(i + 2, i + 2).at(i * 68.0, 0);
        row.place("pi_tab_clip_" + letter, "tabBTN_" + letter, 10 + i).span(1, frames).at(i * 68.0 + 4, 2);
    }
    for (int f = 1; f <= frames; ++f)
        row.action(MovieAction::stop(f));

    auto& mid = w.clip("proofTabMid", frames);
    auto& low = w.clip("proofTabLow", frames);
    w.shape("pi_mid_closed").fill(WHITE, 0.0).rect(0, 0, 100, 100).endFill();
    w.shape("pi_mid_open").fill(0xFFF6CC).rect(0, 0, 100, 100).endFill();
    auto& bar = w.shape("pi_low_open");
    bar.fill(HIGHLIGHT);
    // Along the blank's lower edge, inside it: the next blank starts below.
    roundRect(bar, 0, -12, 200, 12, 6);
    bar.endFill();
    mid.place("pi_mid_closed", "", 1).span(1, 1);
    mid.place("pi_mid_open", "", 1).span(2, frames);
    low.place("pi_low_open", "", 1).span(2, frames);
    for (int f = 1; f <= frames; ++f) {
        mid.action(MovieAction::stop(f));
        low.action(MovieAction::stop(f));
    }

    auto& x = w.shape("pi_close");
    x.lineStyle(3, EDGE).fill(WHITE).circle(22, 22, 20).endFill();
    x.lineStyle(5, EDGE).add(pathCommand({12, 12, 32, 32}, false)).add(pathCommand({32, 12, 12, 32}, false));
    auto& close = w.clip("proofTabX");
    close.place("pi_close", "", 1);

    auto& check = w.clip("proofTabCheck", 4);
    const uint32_t fills[] = {WHITE, TAB, RED, GREEN};
    for (int f = 1; f <= 4; ++f) {
        auto& s = w.shape("pi_check_" + std::to_string(f));
        s.lineStyle(3, f >= 3 ? fills[f - 1] : EDGE).fill(fills[f - 1]).circle(22, 22, 20).endFill();
        uint32_t ink = f >= 3 ? WHITE : EDGE;
        if (f == 3)
            s.lineStyle(5, ink).add(pathCommand({13, 13, 31, 31}, false)).add(pathCommand({31, 13, 13, 31}, false));
        else
            s.lineStyle(5, ink).add(pathCommand({11, 23, 19, 31, 33, 13}, false));
        check.place("pi_check_" + std::to_string(f), "", 1).span(f, f);
        check.action(MovieAction::stop(f));
    }
}

// A proof with three blanks, four candidate statements each.
void panel(MovieWriter& w)
{
    auto& back = w.shape("pp_back");
    back.lineStyle(3, EDGE).fill(PAPER);
    roundRect(back, 0, 0, W, H, 18);
    back.endFill();
    label(w, "pp_title", "Prove: the base angles of an isosceles triangle are equal.", 880, 34, 22, INK, TextAlign::Left, true);
    w.shape("pp_mask").fill(0xFFFFFF).rect(0, 0, 880, 360).endFill();

    const std::vector<std::string> steps = {"Given: AB = AC in triangle ABC; D is the midpoint of BC.",
        "1.", "2.", "3.", "So angle B = angle C (corresponding parts)."};
    const std::vector<std::vector<std::string>> candidates = {
        {"BD = DC", "AD = AD", "AB = AC", "BC = AB"},
        {"AD = AD (shared side)", "AB = BC", "D = C", "AD = 2 BD"},
        {"ABD = ACD by SAS", "ABD = ACD by SSS", "ABD = ACD by AAA", "ABD = ADC"},
    };
    auto& text = w.clip("pp_text");
    double y = 0;
    int depth = 1;
    for (size_t i = 0; i < steps.size(); ++i, y += 64) {
        label(w, "pp_step" + std::to_string(i), steps[i], i >= 1 && i <= 3 ? 40 : 840, 34, 22, INK);
        text.place("pp_step" + std::to_string(i), "", depth++).at(0, y + 6);
        if (i < 1 || i > 3)
            continue;
        size_t q = i - 1;
        std::string blank = "pp_q" + std::to_string(q + 1);
        auto& body = w.shape(blank + "_body");
        body.lineStyle(2, EDGE).fill(WHITE);
        roundRect(body, 0, 0, 420, 44, 8);
        body.endFill();
        auto& box = w.clip(blank + "_box");
        box.place(blank + "_body", "", 1);
        int frames = static_cast<int>(candidates[q].size()) + 1;
        auto& clip = w.clip(blank, frames);
        clip.place(blank + "_box", "proofBox", 1).span(1, frames);
        for (size_t c = 0; c < candidates[q].size(); ++c) {
            std::string statement = blank + "_s" + std::to_string(c);
            label(w, statement, candidates[q][c], 400, 32, 20, INK);
            clip.place(statement, "", 5).span(static_cast<int>(c) + 2, static_cast<int>(c) + 2).at(10, 8);
        }
        for (int f = 1; f <= frames; ++f)
            clip.action(MovieAction::stop(f));
        text.place(blank, "question" + std::to_string(q + 1), depth++).at(48, y);
    }

    auto& clip = w.clip("pp_panel");
    clip.place("pp_back", "back", 1);
    clip.place("pp_title", "", 2).at(40, 24);
    clip.place("pp_text", "proofText", 3).at(40, 90);
    clip.place("pp_mask", "proofMask", 4).at(40, 90);
    button(w, "pp_hint", "HINT", 0x3A7BD5, 100);
    button(w, "pp_clear", "CLEAR", 0x66727F, 100);
    button(w, "pp_exit", "EXIT", 0xC0392B, 100);
    button(w, "pp_go", "GO", GREEN, 100);
    clip.place("pp_hint", "hintBTN", 5).at(40, 480);
    clip.place("pp_clear", "clearBTN", 6).at(160, 480);
    clip.place("pp_exit", "exitBTN", 7).at(820, 480);
    clip.place("pp_go", "goBTN", 8).at(700, 480);
    label(w, "pp_num", "15", 60, 30, 20, EDGE, TextAlign::Right, true);
    clip.place("pp_num", "probNum", 9).at(860, 24);
    for (const char* name : {"L79_Proof15", "L79_ProofD", "L80_Proof10", "L80_ProofB"})
        w.exportClass(name, "pp_panel");
}

void build(MovieWriter& w)
{
    wallpaper(w);
    transition(w);
    pieces(w);
    panel(w);
    for (const char* name : {"proofWallpaper", "proofTransition", "insertProofBTN", "proofTabTop", "proofTabMid",
             "proofTabLow", "proofTabX", "proofTabCheck"})
        w.exportClass(name, name);
}

const RegisterClipFile proof("proof.json", build);

} // namespace
} // namespace qv::clips
