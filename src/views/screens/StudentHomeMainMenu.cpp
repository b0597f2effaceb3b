/*
 * Builds the student home's tiles, sets their covers, badges and spinners, and runs the guided
 * tour. layout has to come first: it creates the header, the body and the query button that
 * setStudentData and initAssets then fill in. initAssets derives the closed flags from the
 * preferences, and the spinner methods combine these with the model's download state, so they can
 * be called again whenever a download moves on. Tile taps leave as events from the holder or the
 * body, while answers that arrive late check a life token before they touch the menu.
 */
#include "views/screens/StudentHomeMainMenu.h"

#include "components/PageHeader/StudentPageHeader.h"
#include "components/RuledPaperOnFrame.h"
#include "constants/Colors.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "model/QVModel.h"
#include "model/data/StudentSubscription.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/shell/Screen.h"
#include "popups/AlertUtil.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/QVString.h"
#include "views/base/AssetContainer.h"
#include "views/base/ScreenUtils.h"

namespace qv {

namespace {

// One seam shared by all menus; it may hold no tour, so its users test get() for null.
Seam<IStudentHomeTour> s_tours("StudentHomeMainMenu::tours");

struct TileText {
    const char* label;
    const char* text;
};
// Each label is looked up by name in the body, and one that the design lacks is skipped.
constexpr TileText TITLES[] = {{"txtLesson", "Work on a Lesson"},     {"txtEbook", "View Ebook"},
                               {"txtGradebook", "View Gradebook"},    {"txtWallpaper", "Wallpaper Book"},
                               {"txtSticker", "Sticker Book"},        {"txtHint", "Hint Sound Settings"},
                               {"txtMessages", "Messages"}};
constexpr const char* FRAMES[] = {"mcEbook", "mcLesson", "mcGradebook", "mcWallpaper", "mcSticker", "mcHint",
                                  "mcMessages"};

std::string str(std::string_view v) { return std::string(v); }

} // namespace

Seam<IStudentHomeTour>& StudentHomeMainMenu::tours() { return s_tours; }

StudentHomeMainMenu::StudentHomeMainMenu(std::shared_ptr<AssetContainer> holder, EnableMethod enableMethod,
                                         std::shared_ptr<ScreenServices> services)
    : _holder(std::move(holder)), _enableMethod(std::move(enableMethod))
{
    useServices(std::move(services));
    assetForm = _holder;
}

// Ending the token first expires the watches held by the model and tour callbacks, so an answer
// that comes later finds the menu gone and does nothing.
StudentHomeMainMenu::~StudentHomeMainMenu()
{
    _life.end();
    _queryListeners.clear();
}

std::shared_ptr<platform::DisplayItem> StudentHomeMainMenu::part(const std::string& childName) const
{
    return bodyMC ? bodyMC->childByName(childName) : nullptr;
}

void StudentHomeMainMenu::layout()
{
    if (!_holder)
        return;
    auto& classes = platform::ClassLibrary::instance();
    // The button is only created here. It becomes visible when setStudentData hands it to the
    // header, and without its design the menu works on with no query button.
    _query = classes.createAs<platform::Clip>(QUERY_CLASS);
    if (_query) {
        _query->setScale(QUERY_SCALE);
        _query->setButtonMode(true);
        _query->setMouseChildren(false);
        _queryListeners.listen(*_query, platform::InputEvents::CLICK, [this](platform::Event&) { queryClicked(); });
    }
    std::string error;
    auto body = classes.createAs<platform::Clip>(BODY_CLASS, &error);
    // Nothing has been added to the holder yet, so a missing design leaves headerMC and bodyMC
    // unset, and setStudentData and initAssets then have nothing to fill.
    if (!body) {
        Debug::msg(std::string("StudentHomeMainMenu: no design ") + BODY_CLASS + ": " + error);
        return;
    }
    auto header = std::make_shared<StudentPageHeader>(services().online);
    headerMC = header;
    bodyMC = body;
    _holder->addChild(header);
    _holder->addChild(body);
    useEffect();
    getWPAndStickerCount();

    auto* model = services().model;
    auto accounts = model ? model->getStudentSubscriptionData() : nullptr;
    auto student = accounts ? accounts->loggedInStudent() : nullptr;
    if (!student)
        return;
    // The key is read per user name and its answer may outlive the menu, hence the watch. The
    // value "NONE" starts the tour; startTour stores "YES", so the next layout for the same
    // student leaves it alone.
    LifeToken::Watch alive = _life.watch();
    model->getUserKey(student->userName(), TOUR_KEY, [this, alive](const std::string& value) {
        if (!alive.expired() && value == "NONE")
            startTour(AUTO_TOUR_DELAY);
    });
}

// Until the count arrives _wpNotLoaded is 0 and the wallpaper spinner stays hidden. The answer may
// come before or after initAssets; both call wallpapersLoading, so the spinner ends up right in
// either order.
void StudentHomeMainMenu::getWPAndStickerCount()
{
    auto* model = services().model;
    auto config = model ? model->getCourseConfigData() : nullptr;
    if (!config)
        return;
    LifeToken::Watch alive = _life.watch();
    config->countWallpapersNotDownloaded([this, alive](int count) {
        if (alive.expired())
            return;
        _wpNotLoaded = count;
        wallpapersLoading();
    });
}

// The student is stored even when there is no header to title, but the title is not made up later,
// so this belongs after layout. The query button goes into the header when a tour is set and
// reports this one as available.
void StudentHomeMainMenu::setStudentData(std::shared_ptr<StudentSubscription> student)
{
    _studentData = std::move(student);
    auto header = pageHeader();
    if (!header || !_studentData)
        return;
    std::shared_ptr<platform::DisplayItem> ownRight;
    if (auto* tour = tours().get(); tour && _query && tour->isAvailable(TOUR))
        ownRight = _query;
    header->show(QVString::apostrophe(_studentData->userName()) + " " + Config::PRODUCT_NAME,
                 str(UIMessages::BUTTON_LOGOUT), "", ownRight);
}

void StudentHomeMainMenu::initAssets(const UserPreference& preferences)
{
    if (!bodyMC)
        return;
    auto* model = services().model;
    _wallpaperClosed = preferences.wallpapersAllowed() == UserPreference::WALLPAPER_ALLOW_NONE;
    _stickerClosed = preferences.stickersDisabled();
    _hintClosed = !preferences.animationHintsParent();

    // Once true, the flag is kept and the course data is not asked again. Without course data the
    // ebook counts as not available.
    if (model && !model->ebookAvailable) {
        auto config = model->getCourseConfigData();
        model->ebookAvailable = config && !config->isEbookLoadingIncomplete();
    }
    loadedEbook();

    for (const char* name : FRAMES)
        if (auto frame = bodyMC->childAs<platform::Clip>(name)) {
            auto paper = std::make_shared<RuledPaperOnFrame>(frame);
            paper->dye(Colors::STUDENT_PAPER_BACKGROUND);
            _frames.push_back(std::move(paper));
        }

    for (const char* lock : {"lockWallpaper", "lockSticker"})
        if (auto item = part(lock))
            item->setVisible(false);
    // Shows or hides a cover according to its closed flag. The covers lie over the tiles' buttons,
    // so both the cover and its children are closed to the mouse.
    auto cover = [&](const char* name, bool closed) {
        if (auto item = part(name)) {
            item->setVisible(closed);
            // The tile's button below still takes the taps.
            item->setMouseEnabled(false);
            if (auto* c = dynamic_cast<platform::Container*>(item.get()))
                c->setMouseChildren(false);
        }
    };
    cover("closedWP", _wallpaperClosed);
    cover("closedSticker", _stickerClosed);
    cover("closedHints", _hintClosed);
    // These two read the closed flags, so they run after the flags were set above.
    wallpapersLoading();
    loadedStickers();
    // A badge needs an open tile as well as something new: new wallpapers on a closed tile show no
    // badge.
    if (auto badge = part("wpNewBadge"))
        badge->setVisible(!_wallpaperClosed && !preferences.wallpapersNew().empty());
    if (auto badge = part("stickerNewBadge"))
        badge->setVisible(!_stickerClosed && !preferences.stickersNew().empty());
    // Badges and spinners would otherwise catch taps meant for the button beneath them.
    for (const char* name : {"wpNewBadge", "stickerNewBadge", "loadingEbook", "loadingWP", "loadingStick"})
        if (auto item = part(name))
            item->setMouseEnabled(false);

    auto& body = *bodyMC;
    for (const auto& t : TITLES)
        if (body.childByName(t.label))
            updateButtonTitle(body, t.label, t.text);

    // Logging out locks the tiles too, so that no tile can open a screen while the home is being
    // left.
    if (auto header = pageHeader())
        ScreenUtils::buttonDispatch(header, header->getLeftButton(), str(QVEvents::EVENT_VIEW_BACK), true,
                                    [this] { lockAllButtons(); });
    wire("btnLesson", str(QVEvents::EVENT_VIEW_MMENU_LESSONS), true, false);
    wire("btnEbook", str(QVEvents::EVENT_VIEW_MMENU_EBOOK), true, true);
    wire("btnGradebook", str(QVEvents::EVENT_VIEW_MMENU_GB), false, false);
    wire("btnWallpaper", str(QVEvents::EVENT_VIEW_MMENU_WALLPAPER), false, true);
    wire("btnSticker", str(QVEvents::EVENT_VIEW_MMENU_STICKER), false, true);
    wire("btnHint", str(QVEvents::EVENT_VIEW_MMENU_SETTINGS), false, _hintClosed);
    wire("btnMessages", str(QVEvents::EVENT_VIEW_MMENU_MESSAGES), false, false);
    HeaderAndBodyScreen::layout();
}

// Sets which object sends a tile's event, so its listener must sit on the same one: the lesson and
// ebook events come from the holder, the others from the body. A button missing from the design is
// skipped.
void StudentHomeMainMenu::wire(const std::string& button, const std::string& event, bool fromHolder, bool repeat)
{
    auto item = part(button);
    if (!item)
        return;
    std::shared_ptr<platform::EventDispatcher> sender =
        fromHolder ? std::static_pointer_cast<platform::EventDispatcher>(_holder)
                   : std::static_pointer_cast<platform::EventDispatcher>(bodyMC);
    ScreenUtils::buttonDispatch(sender, item, event, true, nullptr, repeat);
}

// With 3 wallpapers outstanding, an open tile and the model's flag unset, the spinner shows. A
// closed tile, a count of 0 or the flag set hides it. Without a model the count and the tile
// decide alone.
void StudentHomeMainMenu::wallpapersLoading()
{
    auto spinner = part("loadingWP");
    if (!spinner)
        return;
    auto* model = services().model;
    const bool available = model && model->allWallPapersAvailable;
    spinner->setVisible(_wpNotLoaded > 0 && !_wallpaperClosed && !available);
}

// Unlike the wallpapers there is no count here, so an open tile shows the spinner until the
// model's flag is set, and also when there is no model.
void StudentHomeMainMenu::loadedStickers()
{
    auto spinner = part("loadingStick");
    if (!spinner)
        return;
    auto* model = services().model;
    spinner->setVisible(!_stickerClosed && !(model && model->allStickersAvailable));
}

// No closed flag applies to the ebook tile; the model's flag alone takes the spinner away.
void StudentHomeMainMenu::loadedEbook()
{
    auto spinner = part("loadingEbook");
    if (!spinner)
        return;
    auto* model = services().model;
    spinner->setVisible(!(model && model->ebookAvailable));
}

void StudentHomeMainMenu::lockAllButtons()
{
    if (!_holder || _locked)
        return;
    // The holder may be nested several levels deep, so the walk goes up through the parents to the
    // nearest screen, whose activation ends the lock.
    platform::Screen* screen = nullptr;
    for (auto* p = _holder->parent(); p && !screen; p = p->parent())
        screen = dynamic_cast<platform::Screen*>(p);
    // Off any screen nothing would take the lock back.
    if (!screen)
        return;
    // The flag makes further calls return early, so a second tap adds no second listener while the
    // lock holds.
    _locked = true;
    _holder->setMouseChildren(false);
    _activation.listen(*screen, platform::ScreenEvents::ACTIVATE, [this](platform::Event&) {
        _activation.clear();
        _locked = false;
        _holder->setMouseChildren(true);
    });
}

// Receives the codes the tour reports. Code 3 undoes both 1 and 2, showing the body before the
// host is enabled again; other codes change nothing.
void StudentHomeMainMenu::tutorialAction(int action)
{
    switch (action) {
    case 1:
        if (_enableMethod)
            _enableMethod(false);
        break;
    case 2:
        if (bodyMC)
            bodyMC->setVisible(false);
        break;
    case 3:
        if (bodyMC)
            bodyMC->setVisible(true);
        if (_enableMethod)
            _enableMethod(true);
        break;
    default:
        break;
    }
}

void StudentHomeMainMenu::startTour(double delaySeconds)
{
    auto* model = services().model;
    auto accounts = model ? model->getStudentSubscriptionData() : nullptr;
    // A student can only come from the model, so the model needs no check of its own here. The key
    // is written as the tour starts, not when it ends, so a tour broken off midway does not start
    // by itself on the next visit.
    if (auto student = accounts ? accounts->loggedInStudent() : nullptr)
        model->setUserKey(student->userName(), TOUR_KEY, "YES");
    if (_query)
        _query->setVisible(false);
    auto* tour = tours().get();
    if (!tour)
        return;
    // Both callbacks belong to the tour and may run after the menu is gone. The first passes on
    // the codes, the second brings the query button back.
    LifeToken::Watch alive = _life.watch();
    tour->showTutorial(
        TOUR, _holder,
        [this, alive](int code) {
            if (!alive.expired())
                tutorialAction(code);
        },
        delaySeconds, [this, alive] {
        if (!alive.expired() && _query)
            _query->setVisible(true);
    });
}

// Both answers hold the services themselves, so the popup is removed even if the menu has gone by
// then. Only the start of the tour needs the menu alive.
void StudentHomeMainMenu::queryClicked()
{
    LifeToken::Watch alive = _life.watch();
    AlertUtil(services().popups()).showTutorial(
        [services = sharedServices()] { ScreenServices::orNone(services).removePopup(); },
        [this, alive, services = sharedServices()] {
            ScreenServices::orNone(services).removePopup();
            if (!alive.expired())
                startTour(ASKED_TOUR_DELAY);
        });
}

} // namespace qv
