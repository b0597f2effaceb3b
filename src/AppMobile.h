#pragma once

#include <cstdint>
#include <memory>

#include "controllers/RoadFactory.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class ApplicationShell;
class Event;
class ScreenNavigator;
} // namespace qv::platform

namespace qv {

class CustomContent;
class InstallFolders;
class MobileBackground;
class Preloader;
class QVController;
class QVModel;
class QVView;
struct ScreenServices;

// The application object on the shell: the design stage of 960 by 550
// points with the navigator fitted and centred in it on every resize, the
// login screen first, the course of this build fixed in Config, and, when
// the first login screen has timed the device, the model, the view manager
// and the controller built once and the controller started.
class AppMobile {
public:
    static constexpr double DESIGN_WIDTH = 960;
    static constexpr double DESIGN_HEIGHT = 550;
    static constexpr double APPLICATION_DPI = 120;
    static constexpr uint32_t BACKGROUND_COLOR = 0xFF000000;

    struct NavigatorFit {
        double scale = 1;
        double x = 0;
        double y = 0;
    };
    // The fit of the design stage in a stage of that size at that system scale.
    static NavigatorFit fitFor(double stageWidth, double stageHeight, double systemScaleX = 1,
                               double systemScaleY = 1);

    // roads: what a test builds in place of the controller's own roads.
    explicit AppMobile(platform::ApplicationShell& shell, RoadFactory roads = {});
    ~AppMobile();
    AppMobile(const AppMobile&) = delete;
    AppMobile& operator=(const AppMobile&) = delete;

    // The platform's initialize notice, then its creation complete; start
    // runs both in that order.
    void initialize();
    void creationComplete();
    void start();

    // Each folder's module registers what the layers below it ask of it, in
    // the order of the layers; a new subsystem adds its module's call here.
    // packageFolders: the folders the command line named (none: the working folder's).
    static void registerServices(std::shared_ptr<InstallFolders> packageFolders = nullptr);

    void fitNavigator();

    platform::ScreenNavigator& navigator() const;
    MobileBackground& skin() const { return *_skin; }
    QVModel* model() const { return _model.get(); }
    QVView* view() const { return _view.get(); }
    QVController* controller() const { return _controller.get(); }
    bool running() const { return _controller != nullptr; }

private:
    void navigatorOnStage();
    void stressTestComplete();
    // The splash over the stage from the first frame until the first screen is up.
    void showSplash();

    platform::ApplicationShell& _shell;
    std::shared_ptr<MobileBackground> _skin;
    std::shared_ptr<QVModel> _model;
    std::shared_ptr<QVView> _view;
    // The screens' services, shared by the first login screen and the view manager.
    std::shared_ptr<ScreenServices> _screenServices;
    RoadFactory _roadFactory;
    std::shared_ptr<QVController> _controller;
    std::unique_ptr<CustomContent> _customContent;
    std::shared_ptr<Preloader> _preloader;
    int _splashFrameListener = 0;
    platform::ListenerScope _listeners;      // the preloader's end
    platform::ListenerScope _stressDone;     // the login screen's stress test, until it ends
    platform::ListenerScope _navigatorAdded; // until the navigator is on the stage
    platform::ListenerScope _stageResize;
    platform::ListenerScope _appResize;
    bool _initialized = false;
    bool _created = false;
};

} // namespace qv
