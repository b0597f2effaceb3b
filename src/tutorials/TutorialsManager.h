#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"
#include "tutorials/IMobileData.h"
#include "utils/Seam.h"

namespace qv::platform {
class Clip;
class Shape;
} // namespace qv::platform

namespace qv {

class DynamicButton2;
class ITutorialFrame;
class TutorialConfig;
class TutorialHighlights;
class TutorialsConfig;

// The one overlay that plays a guided tour over the active screen: frame
// after frame from the tour configuration (package/tutorials.json), with
// Next and, by the exit mode, Exit or a cross. At each frame it sends the
// target the frame's action codes. One tour at a time.
class TutorialsManager {
public:
    using Target = std::function<void(int code)>;
    static constexpr const char* CONFIG_FILE = "tutorials.json";
    static constexpr double SHOW_TIME = 0.15;
    static constexpr double HIDE_TIME = 0.04;
    static constexpr double BUTTONS_PADDING_SIDE = 28;
    static constexpr double BUTTONS_PADDING_TOP = 14;
    static constexpr double BUTTONS_PADDING_BOTTOM = 14;
    static constexpr const char* NEXT_KEY = "next";
    static constexpr const char* EXIT_KEY = "exit";
    static constexpr const char* CROSS_KEY = "cross";
    static constexpr double FIRST_FRAME_START = 0.15;

    // Made on the first call, with the configuration read then; the flags say
    // which frames exist (desktop build, mobile data), taken at that moment.
    static TutorialsManager& getInstance();
    // The mobile-data flag the manager is made with; the tutorials module
    // fills it. Empty: no mobile data.
    static Seam<IMobileData>& mobileData();
    static bool exists();
    // Drops the single instance (tests, and the end of the application).
    static void destroyInstance();
    // A manager over a configuration text of its own (tests).
    TutorialsManager(const std::string& configText, bool desktop, bool mobileData);
    ~TutorialsManager();
    TutorialsManager(const TutorialsManager&) = delete;
    TutorialsManager& operator=(const TutorialsManager&) = delete;

    static bool isAvailable(const std::string& id);

    // Starts the tour over parent, driving target (may be empty). An id not
    // available is ignored; an available id the configuration lacks ends at
    // once and calls exitCallback, so a screen gets its "?" back.
    void showTutorial(const std::string& key, std::shared_ptr<platform::Container> parent, Target target, int exit,
                      double delay = 0, std::function<void()> exitCallback = nullptr);
    void hideTutorial(double t = 0);

    bool isOpen() const { return _tour != nullptr; }
    const std::shared_ptr<platform::Container>& holder() const { return _holder; }
    const std::shared_ptr<DynamicButton2>& nextButton() const { return _next; }
    const std::shared_ptr<DynamicButton2>& exitButton() const { return _exit; }
    const std::shared_ptr<platform::Clip>& crossButton() const { return _cross; }
    const std::shared_ptr<ITutorialFrame>& currentFrame() const { return _frame; }
    const std::shared_ptr<TutorialHighlights>& highlights() const { return _highlights; }
    TutorialsConfig& config() { return *_config; }
    int exitMode() const { return _exitMode; }
    // The frame ids shown so far in the open tour, in order (tests, the report).
    const std::vector<std::string>& shownFrames() const { return _shownFrames; }

private:
    void build();
    void reset();
    void setExitMode(int mode);
    void showNextFrame(double t);
    // Next goes where it lies on no tile of the screen and not on the frame's note.
    void placeNext(const platform::DisplayItem* frame);
    void onButton(const std::string& name);
    void cleanUp();
    // Ends the tour at once, without its fades, and runs the screen's exit.
    void abandon();
    void send(int code);

    std::unique_ptr<TutorialsConfig> _config;
    std::shared_ptr<platform::Container> _holder;
    std::shared_ptr<platform::Shape> _hitArea;
    std::shared_ptr<platform::Container> _frameLayer;
    std::shared_ptr<platform::Container> _navLayer;
    std::shared_ptr<DynamicButton2> _next;
    std::optional<platform::Point> _nextAt; // where Next stands for the open tour
    std::shared_ptr<DynamicButton2> _exit;
    std::shared_ptr<platform::Clip> _cross;
    TutorialConfig* _tour = nullptr;
    Target _target;
    std::function<void()> _exitCallback;
    std::shared_ptr<ITutorialFrame> _frame;
    std::shared_ptr<TutorialHighlights> _highlights;
    std::vector<std::string> _shownFrames;
    int _exitMode = 0;
    bool _built = false;
    bool _closing = false;
    bool _moving = false;
    LifeToken _life;
    platform::ListenerScope _listeners;
};

} // namespace qv
