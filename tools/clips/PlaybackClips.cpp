// Design clips of the lesson players: the playback bar and the lecture
// questions' selection marker (package/clips/playback.json), the course
// congratulation's text (package/clips/congrats.json), the lesson
// congratulation movies (package/congrats/) and the Bonus Round tutorial
// (package/bonusRoundTutorial/).
#include <filesystem>
#include <fstream>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieWriter;

constexpr uint32_t BAR_BLUE = 0x375982;
constexpr uint32_t TRACK = 0xC9D6E8;
constexpr uint32_t PLAYED = 0x70C123;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t KNOB = 0xFAC336;

// The bar: 400 by 44 with play and pause in one place, rewind, the track
// "ffBar" from x 82.35 over 242.4 points, the progress mask, the scrubber
// on the track at y 14 and the toggle area at the right. Ten frames: it
// rests on 1 (slid in) and 10 (slid out).
void playbackBar(MovieWriter& w)
{
    roundRect(w.shape("bar_back").fill(BAR_BLUE), 0, 0, 400, 44, 10);
    roundRect(w.shape("bar_button_back").fill(WHITE), 0, 0, 26, 26, 6);
    w.shape("bar_play_icon").fill(BAR_BLUE).add(pathCommand({8, 5, 21, 13, 8, 21}));
    w.shape("bar_pause_icon").fill(BAR_BLUE).rect(7, 6, 4, 14).rect(15, 6, 4, 14);
    w.shape("bar_rewind_icon").fill(BAR_BLUE).add(pathCommand({20, 5, 9, 13, 20, 21})).rect(5, 5, 3, 16);
    w.shape("bar_track").fill(TRACK).rect(0, 0, 242.4, 8);
    w.shape("bar_played").fill(PLAYED).rect(0, 0, 242.4, 8);
    w.shape("bar_knob").fill(KNOB).lineStyle(1.5, WHITE).circle(0, 0, 9);
    roundRect(w.shape("bar_toggle").fill(WHITE), 0, 0, 44, 26, 6);
    w.shape("bar_toggle_icon").fill(BAR_BLUE).add(pathCommand({10, 9, 34, 9, 22, 19}));

    auto& play = w.clip("bar_play");
    play.place("bar_button_back", "", 1);
    play.place("bar_play_icon", "", 2);
    auto& pause = w.clip("bar_pause");
    pause.place("bar_button_back", "", 1);
    pause.place("bar_pause_icon", "", 2);
    auto& rewind = w.clip("bar_rewind");
    rewind.place("bar_button_back", "", 1);
    rewind.place("bar_rewind_icon", "", 2);
    auto& track = w.clip("bar_track_clip");
    track.place("bar_track", "", 1);
    auto& mask = w.clip("bar_mask_clip");
    mask.place("bar_played", "", 1);
    auto& knob = w.clip("bar_knob_clip");
    knob.place("bar_knob", "", 1);
    auto& toggle = w.clip("bar_toggle_clip");
    toggle.place("bar_toggle", "", 1);
    toggle.place("bar_toggle_icon", "", 2);

    auto& bar = w.clip("PlaybackControlsAsset", 10);
    bar.place("bar_back", "", 1).span(1, 10);
    bar.place("bar_track_clip", "playTracker", 2).at(82.35, 10).span(1, 10);
    bar.place("bar_track_clip", "ffBar", 3).at(82.35, 10).span(1, 10);
    bar.place("bar_mask_clip", "playtrackMask", 4).at(84, 10).span(1, 10);
    bar.place("bar_knob_clip", "playbackScrub", 5).at(82.35, 14).span(1, 10);
    bar.place("bar_play", "playButton", 6).at(12, 9).span(1, 10);
    bar.place("bar_pause", "pauseButton", 7).at(12, 9).span(1, 10);
    bar.place("bar_rewind", "rewindButton", 8).at(44, 9).span(1, 10);
    bar.place("bar_toggle_clip", "toggleArea", 9).at(344, 9).span(1, 10);
    bar.place("bar_toggle_clip", "showHideButton", 10).at(344, 9).span(1, 10);
    bar.action(platform::MovieAction::stop(1));
    bar.action(platform::MovieAction::stop(10));
    w.exportClass("PlaybackControlsAsset", "PlaybackControlsAsset");
}

// The marker laid over a picked option of a choice question.
void selectedMarker(MovieWriter& w)
{
    w.shape("mc_selected_ring").lineStyle(4, PLAYED).fill(PLAYED, 0.35).circle(20, 20, 20);
    auto& clip = w.clip("btnMCTabSelected");
    clip.place("mc_selected_ring", "", 1);
    w.exportClass("btnMCTabSelected", "btnMCTabSelected");
}

// The course congratulation's text: three fields of one text, shadow, back
// and main, centred on the clip's origin.
void courseCongratsText(MovieWriter& w)
{
    auto field = [&](const char* symbol, uint32_t color) {
        auto& t = label(w, symbol, "Congratulations!", 700, 150, 40, color, platform::TextAlign::Center, true);
        t.multiline = true;
        t.wordWrap = true;
        t.selectable = false;
    };
    field("congrats_shadow", 0x000000);
    field("congrats_back", 0x375982);
    field("congrats_main", 0xFAC336);
    auto& clip = w.clip("course_congrats_text_movie");
    clip.place("congrats_shadow", "txt_shadow", 1).at(-347, -72);
    clip.place("congrats_back", "txt_back", 2).at(-349, -74);
    clip.place("congrats_main", "txt_main", 3).at(-350, -75);
    w.exportClass("course_congrats_text_movie", "course_congrats_text_movie");
}

// One lesson congratulation movie of 430 by 220: a banner that grows in over
// the frames, the two heading fields of the movie's own text and the two
// title fields the player writes; it stops itself on its last frame.
std::string congratsMovie(const std::string& heading, uint32_t colour, int frames)
{
    MovieWriter w;
    w.setStage(430, 220, 24);
    roundRect(w.shape("banner").fill(colour), 0, 0, 430, 220, 24);
    w.shape("star").fill(KNOB).add(pathCommand({0, -30, 9, -9, 30, -9, 13, 5, 19, 28, 0, 14, -19, 28, -13, 5, -30, -9, -9, -9}));
    auto text = [&](const char* symbol, const std::string& value, double size, uint32_t color) {
        auto& t = label(w, symbol, value, 400, 50, size, color, platform::TextAlign::Center, true);
        t.selectable = true;
    };
    text("h1_back", heading, 40, 0x1E3A5F);
    text("h1_front", heading, 40, WHITE);
    text("h2_back", "", 26, 0x1E3A5F);
    text("h2_front", "", 26, WHITE);
    auto& root = w.clip("Congrats", frames);
    auto& banner = root.place("banner", "", 1);
    for (int f = 1; f <= 8; ++f) {
        platform::MovieKey key;
        key.frame = f;
        key.scaleX = key.scaleY = 0.6 + 0.05 * f;
        key.x = 215 - 215 * (0.6 + 0.05 * f);
        key.y = 110 - 110 * (0.6 + 0.05 * f);
        if (f == 1) {
            banner.state.scaleX = banner.state.scaleY = 0.65;
            banner.state.x = 215 - 215 * 0.65;
            banner.state.y = 110 - 110 * 0.65;
        } else {
            banner.key(key);
        }
    }
    root.place("star", "", 2).at(50, 50).span(6, frames);
    root.place("star", "", 3).at(380, 50).span(10, frames);
    root.place("h1_back", "txt_h1_k", 4).at(17, 42).span(4, frames);
    root.place("h1_front", "txt_h1_r", 5).at(15, 40).span(4, frames);
    root.place("h2_back", "txt_h2_k", 6).at(17, 122);
    root.place("h2_front", "txt_h2_r", 7).at(15, 120);
    root.action(platform::MovieAction::stop(frames));
    w.setRoot("Congrats");
    return w.toBytes();
}

// The Bonus Round tutorial the lecture plays at its label: three seconds of
// 800 by 450, with a title and a line that appears.
std::string bonusRoundTutorial()
{
    MovieWriter w;
    w.setStage(800, 450, 24);
    roundRect(w.shape("tutorial_back").fill(BAR_BLUE), 0, 0, 800, 450, 24);
    label(w, "tutorial_title", "Bonus Round", 700, 70, 52, KNOB, platform::TextAlign::Center, true);
    label(w, "tutorial_line", "Answer the bonus questions to earn a sticker!", 700, 50, 28, WHITE,
          platform::TextAlign::Center);
    auto& root = w.clip("BonusRoundTutorial", 72);
    root.place("tutorial_back", "", 1);
    root.place("tutorial_title", "", 2).at(50, 140);
    root.place("tutorial_line", "", 3).at(50, 250).span(24, 72);
    root.action(platform::MovieAction::stop(72));
    w.setRoot("BonusRoundTutorial");
    return w.toBytes();
}

bool writeCongratulations(const std::filesystem::path& package, std::string& error)
{
    std::filesystem::create_directories(package / "bonusRoundTutorial");
    std::ofstream(package / "bonusRoundTutorial" / "bonusRoundTutorial.movie", std::ios::binary) << bonusRoundTutorial();
    std::filesystem::path folder = package / "congrats";
    std::filesystem::create_directories(folder);
    const std::pair<const char*, std::string> movies[] = {
        {"congrats1.swf", congratsMovie("Great work!", BAR_BLUE, 48)},
        {"congrats2.swf", congratsMovie("Well done!", 0x1E7A46, 60)},
    };
    for (const auto& [name, bytes] : movies) {
        std::ofstream out(folder / name, std::ios::binary);
        out << bytes;
        if (!out) {
            error = "cannot write " + (folder / name).string();
            return false;
        }
    }
    return true;
}

const RegisterClipFile playback{"playback.json", [](MovieWriter& w) {
                                    playbackBar(w);
                                    selectedMarker(w);
                                }};
const RegisterClipFile congratsText{"congrats.json", [](MovieWriter& w) { courseCongratsText(w); }};
const RegisterPackageFiles congratsMovies{"congrats and bonusRoundTutorial (the lesson players' movies)",
                                          writeCongratulations};

} // namespace
} // namespace qv::clips
