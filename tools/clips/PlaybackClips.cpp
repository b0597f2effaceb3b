// Design clips of the lesson's playback bar and the lecture questions'
// selection marker (package/clips/playback.json).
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

const RegisterClipFile playback{"playback.json", [](MovieWriter& w) {
                                    playbackBar(w);
                                    selectedMarker(w);
                                }};

} // namespace
} // namespace qv::clips
