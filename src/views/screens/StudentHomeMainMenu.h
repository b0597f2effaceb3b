#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "utils/Seam.h"
#include "views/screens/HeaderAndBodyScreen.h"
#include "views/screens/IStudentHomeTour.h"

namespace qv::platform {
class Clip;
class DisplayItem;
} // namespace qv::platform

namespace qv {

class AssetContainer;
class RuledPaperOnFrame;
class StudentSubscription;
class UserPreference;

// The student home's panel: a header with the student's title and Logout,
// and six tiles on ruled paper. Each tile sends one named event; the covers,
// badges and spinners show what the parent switched off and what is still
// downloading. It decides nothing: the controller opens the screens or
// answers with an alert. The first visit of each student starts the tour.
class StudentHomeMainMenu : public HeaderAndBodyScreen {
public:
    static constexpr const char* BODY_CLASS = "StudentHomeBody2";
    static constexpr const char* QUERY_CLASS = "tutorials_query_mark_button";
    static constexpr const char* TOUR = "student-home";
    static constexpr const char* TOUR_KEY = "tutorial-student-home-viewed";
    static constexpr double QUERY_SCALE = 0.7;
    static constexpr double AUTO_TOUR_DELAY = 1.0;
    static constexpr double ASKED_TOUR_DELAY = 0.1;

    using EnableMethod = std::function<void(bool)>;

    // services: the student home's (ScreenServices.h).
    StudentHomeMainMenu(std::shared_ptr<AssetContainer> holder, EnableMethod enableMethod,
                        std::shared_ptr<ScreenServices> services = nullptr);
    ~StudentHomeMainMenu() override;

    static Seam<IStudentHomeTour>& tours();

    // Header and body, the count of wallpapers still to come and the tour check.
    void layout() override;
    void setStudentData(std::shared_ptr<StudentSubscription> student);
    // The tiles from the preferences, then the entrance.
    void initAssets(const UserPreference& preferences);
    void getWPAndStickerCount();
    void wallpapersLoading();
    void loadedStickers();
    void loadedEbook();
    // No tile takes a tap while the controller opens a screen from one; the
    // tiles take taps again once the home is the active screen again.
    void lockAllButtons();
    bool tilesLocked() const { return _locked; }
    // 1 greys the host screen, 2 hides the body, 3 shows it and restores the screen.
    void tutorialAction(int action);

    bool closedWallpaperTile() const { return _wallpaperClosed; }
    bool closedStickerTile() const { return _stickerClosed; }
    bool closedHintTile() const { return _hintClosed; }
    int wpNotLoaded() const { return _wpNotLoaded; }
    const std::shared_ptr<platform::Clip>& query() const { return _query; }
    const std::shared_ptr<StudentSubscription>& studentData() const { return _studentData; }
    std::shared_ptr<platform::DisplayItem> part(const std::string& childName) const;

private:
    void startTour(double delaySeconds);
    void queryClicked();
    void wire(const std::string& button, const std::string& event, bool fromHolder, bool repeat);

    std::shared_ptr<AssetContainer> _holder;
    EnableMethod _enableMethod;
    std::shared_ptr<StudentSubscription> _studentData;
    std::shared_ptr<platform::Clip> _query;
    std::vector<std::shared_ptr<RuledPaperOnFrame>> _frames;
    bool _wallpaperClosed = false;
    bool _stickerClosed = false;
    bool _hintClosed = false;
    int _wpNotLoaded = 0;
    bool _locked = false;
    platform::ListenerScope _activation;
    LifeToken _life;
    platform::ListenerScope _queryListeners;
};

} // namespace qv
