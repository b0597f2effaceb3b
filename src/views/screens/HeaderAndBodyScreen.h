#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"
#include "views/base/ScreenServices.h"

namespace qv::platform {
class Clip;
class Container;
} // namespace qv::platform

namespace qv {

class AssetContainer;
class ISoftKeyboardContainer;
class PageHeaderUI;
class ParentPageHeader;
class StudentPageHeader;

// The base of the header-and-body panels: a header clip 65 points high above
// a body clip fitted into the height left, both laid on the screen's holder.
// The panel fades the body in while the header drops into place, and slides
// both off to the right when it leaves. The panel object itself is not on
// the display tree: events meant for the controller leave from the holder,
// the header or the body.
class HeaderAndBodyScreen : public QVBaseClass {
public:
    static constexpr int HEADER_HEIGHT = 65;
    static constexpr double VERTICAL_CENTER_ADJUST_PIXELS = 6;
    static constexpr const char* DEFAULT_REMOVE_SLIDE_EVENT = "EVENT_VIEW_PARENT_BACK_TO_HOME";
    // The part of the height left that a body too tall for it is shrunk to.
    static constexpr double SHRINK_FIT = 0.96;
    static constexpr double SLIDE_DISTANCE = 960;
    static constexpr int REMOVE_DELAY_MS = 100;

    HeaderAndBodyScreen();
    ~HeaderAndBodyScreen() override;

    // The services of the screen that shows the panel (ScreenServices.h),
    // handed by the panel's builder; none gives an empty set.
    void useServices(std::shared_ptr<ScreenServices> services) { _services = std::move(services); }
    const ScreenServices& services() const { return ScreenServices::orNone(_services); }
    const std::shared_ptr<ScreenServices>& sharedServices() const { return _services; }

    // Hook: runs whenever the body reports a resize (from layout on).
    virtual void eventAddedToStage(platform::Event& event) {}
    // The body, when it can show the on-screen keyboard; else null.
    ISoftKeyboardContainer* getSoftKeyboardContainer() const;
    // While the fade-in or the slide-out of the body runs.
    bool isUsingEffect() const;
    // Writes text on the named child of container as a layered button title,
    // always in black; the colour argument is not used.
    void updateButtonTitle(platform::Container& container, const std::string& childName, const std::string& text,
                           int colour = -1, int lineLimit = -1);
    // Hook for panels that build themselves in init.
    virtual void init() {}
    // Fits and places the body, then runs the entrance. Subclasses build their
    // clips first and end by calling this.
    virtual void layout();
    // Takes the header off the holder, then the body; eventBodyRemoved follows
    // when the body leaves the stage. Safe to call twice.
    virtual void removeFromAssetForm();
    // Hook: panels release their widgets and listeners here.
    virtual void eventBodyRemoved(platform::Event& event) {}

    // The effect duration: the panel's own time when set and not 0, else the
    // application's (short in low-quality mode).
    double effectTime() const;

    std::shared_ptr<platform::Container> assetForm;
    std::shared_ptr<platform::Container> headerMC;
    std::shared_ptr<platform::Container> bodyMC;
    std::optional<double> regularEffectTime;
    std::string removeSlideEvent = DEFAULT_REMOVE_SLIDE_EVENT;

protected:
    // Asks the parent whether to reset the password: Cancel closes the alert,
    // OK closes it and sends EVENT_VIEW_PARENT_FORGOT_PASSWORD from holder
    // (the student's password form and the first-time login both ask it).
    void askForgotParentPassword(const std::shared_ptr<AssetContainer>& holder) const;

    template <class Header>
    struct Page {
        std::shared_ptr<platform::Clip> body;
        std::shared_ptr<Header> header;
    };
    // A new Header over the body made from bodyClass, both laid on holder as
    // this panel's parts and hidden for the fade-in. Empty, with a line in the
    // log naming the panel, when the design is missing.
    template <class Header>
    Page<Header> addPage(platform::Container& holder, const char* bodyClass, const std::string& panel)
    {
        auto body = newBody(bodyClass, panel);
        if (!body)
            return {};
        auto header = std::make_shared<Header>(services().online);
        layPage(holder, header, body);
        return {std::move(body), std::move(header)};
    }
    // The same with a student page header titled title with a Back button.
    Page<StudentPageHeader> addStudentPage(platform::Container& holder, const char* bodyClass,
                                           const std::string& panel, const std::string& title);
    // Makes header and body transparent, for the fade-in at layout.
    void useEffect();
    // Hook: a panel with a fixed design height reports it.
    virtual double bodyHeight() const;
    void makeEffect();
    // Slides header and body 960 to the right; when the body's slide ends the
    // leave event goes out and the panel is removed 100 ms later.
    virtual void removeSlide();
    // Removes the panel 100 ms later; the timer is never cancelled.
    virtual void afterClick();
    // The header as a page header or a parent page header; null when it is another kind.
    std::shared_ptr<PageHeaderUI> pageHeader() const;
    std::shared_ptr<ParentPageHeader> parentPageHeader() const;

private:
    void slideEnded();
    static std::shared_ptr<platform::Clip> newBody(const char* bodyClass, const std::string& panel);
    void layPage(platform::Container& holder, std::shared_ptr<platform::Container> header,
                 std::shared_ptr<platform::Container> body);

    bool _usingEffect = false;
    std::shared_ptr<ScreenServices> _services;
    platform::ListenerScope _bodyListeners; // the body's resize, from layout on
    platform::ListenerScope _bodyRemoval;   // the body leaving the stage
};

} // namespace qv
