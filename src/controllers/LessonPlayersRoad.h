#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/LessonReach.h"
#include "platform/core/LifeToken.h"

namespace qv {

class IControllerSteps;
class RoadContext;

// The lesson's players: the problem-set player's loads, its start and its
// hints, the lecture's navigation panel, and the repairs when a movie or one
// audio file of the lesson did not load (the download on demand, or the one
// file fetched again).
class LessonPlayersRoad : public IControllerRoad, protected LessonReach {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.lessonPlayers";
    // Frames between a problem's frame being shown and the navigator's start:
    // the frame's children are built on the next frame.
    static constexpr int START_AFTER_FRAMES = 1;

    // One file fetched from the content host into local storage.
    using Fetch = std::function<void(const std::string& address, const std::string& path, std::function<void()> done,
                                     std::function<void()> error)>;

    static const EventTable<LessonPlayersRoad> EVENTS;

    // The controller builds the road with its context and ends it before it goes.
    explicit LessonPlayersRoad(RoadContext& roads);
    ~LessonPlayersRoad() override;

    // The repair downloads go through this (tests).
    void setFetch(Fetch fetch) { _fetch = std::move(fetch); }

    // The hint popup's buttons, handed over by the controller (a test's
    // road in its place hears them).
    virtual void onOpenHint(platform::Event&);
    virtual void onCloseHint(platform::Event&);

    void repairProblemAudio(IControllerSteps& controller);
    void repairLectureAudio();

private:
    // The rows of EVENTS.
    void onMovieMissing(platform::Event&);
    void onProblemAudioMissing(platform::Event&);
    void onLectureAudioMissing(platform::Event&);
    void onShowNavigation(platform::Event&);
    void onCloseNavigation(platform::Event&);
    void onChangeNavigation(platform::Event&);
    void onProblemMovieLoaded(platform::Event&);
    void onPlayerHide(platform::Event&);
    void onPlayerRemoveListeners(platform::Event&);
    void onShowHint(platform::Event&);
    void onProblemAudioLoaded(platform::Event&);
    void onProblemAudioFinished(platform::Event&);

    void handDownloadTheScreen(IControllerSteps& controller);
    void problemMovieLoaded(IControllerSteps& controller);
    void problemAudioLoaded();
    void showHint();
    void openHint(IControllerSteps& controller);
    void showNavigation();
    void closeNavigation();
    void changeNavigation(IControllerSteps& controller);

    Fetch _fetch;
    uint64_t _startFrames = 0;
    int _startCountdown = 0;
    LifeToken _life;
};

} // namespace qv
