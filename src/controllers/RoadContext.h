#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "controllers/RoadAlerts.h"
#include "platform/core/LifeToken.h"

namespace qv::platform {
class Event;
}

namespace qv {

class IDownloadController;
class ILessonBook;
class ILessonClosing;
class ILessonDownloads;
class ILessonEnd;
class ILessonScreenControl;
class ILessonStart;
class IParentGradebook;
class IScreenEntry;
class ISetupLogout;
class NetworkUtil;
class PDFUtil;
class PopupManager;
class PrintUtil;
class IControllerSteps;
class QVModel;
class QVView;
class WPController;

// What a road the controller builds may use besides its own code: the
// controller's model, view manager and popups, its steps, the screens
// layer's helpers, and the links to the roads it talks to. The controller
// owns one, builds every road with it and sets the links as it builds them;
// a test puts a double in a link's place. The services are the
// application's single helpers the roads drive; the application hands them
// as it makes the controller, and they outlive it.
class RoadContext {
public:
    struct Links {
        ILessonClosing* lessonClosing = nullptr;
        ILessonBook* lessonBook = nullptr;
        IParentGradebook* parentGradebook = nullptr;
        // The screens that roads open for each other.
        IScreenEntry* studentGradebook = nullptr;
        IScreenEntry* bonusRound = nullptr;
        IScreenEntry* ebook = nullptr;
        IScreenEntry* messages = nullptr;
        IScreenEntry* parentLogin = nullptr;
        ILessonEnd* lessonEnd = nullptr;
        ISetupLogout* setupLogout = nullptr;
        // The lesson's start road, which owns the lesson screen's control.
        ILessonStart* lessonStart = nullptr;
        // The open lesson screen's control and the downloads.
        ILessonScreenControl* lessonScreen = nullptr;
        IDownloadController* downloads = nullptr;
        ILessonDownloads* lessonDownloads = nullptr;
    };
    struct Services {
        PrintUtil& print;
        PDFUtil& pdf;
        WPController& wallpapers;
        NetworkUtil& network;
    };

    // A new controller's context logs each unanswered call once again.
    RoadContext(IControllerSteps& steps, const Services& services);
    ~RoadContext() { _life.end(); }
    RoadContext(const RoadContext&) = delete;
    RoadContext& operator=(const RoadContext&) = delete;

    // What the roads may ask of the controller itself.
    IControllerSteps& steps() const { return _steps; }
    QVModel* model() const;
    QVView* view() const;
    // How a road puts a popup up and takes it down (RoadAlerts).
    RoadAlerts alerts() const { return RoadAlerts(view()); }
    // The view manager's popup manager, for the keyboards, the download
    // animation and what is shown; none while there is no view manager.
    std::shared_ptr<PopupManager> popups() const;
    // An alert button's step: the popup shown goes, while the controller lives.
    std::function<void()> closePopup() const;

    // Watched by a road whose late callbacks reach the controller: expired once it goes.
    LifeToken::Watch watch() const { return _life.watch(); }

    Links& links() { return _links; }
    const Links& links() const { return _links; }

    PrintUtil& print() const { return _services.print; }
    PDFUtil& pdf() const { return _services.pdf; }
    WPController& wallpapers() const { return _services.wallpapers; }
    NetworkUtil& network() const { return _services.network; }

    // A call that no road answers: a wiring fault (a test left a link
    // empty), logged once per name.
    static void unanswered(std::string_view link, std::string_view call);
    // Opens the link's screen with the event; an empty link is unanswered.
    static void openThrough(IScreenEntry* link, std::string_view name, platform::Event& e);

private:
    IControllerSteps& _steps;
    Services _services;
    Links _links;
    LifeToken _life;
};

} // namespace qv
