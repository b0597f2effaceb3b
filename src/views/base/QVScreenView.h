#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/events/ListenerScope.h"
#include "platform/shell/Screen.h"
#include "views/base/ScreenServices.h"

namespace qv {

// The base of every full screen of the screen navigator. What a screen sends
// bubbles up the display tree to the navigator, where the view manager hears
// it. The device's back key is swallowed unless a screen asks to leave it to
// the navigator.
class QVScreenView : public platform::Screen {
public:
    // routeBackKey false leaves the back key to the navigator's default (the
    // textbook, the answer-key book and the loading screen).
    explicit QVScreenView(std::string typeName = "QVScreenView", bool routeBackKey = true);
    ~QVScreenView() override;

    // A new plain bubbling, non-cancelable event of that name from the screen.
    void dispatch(const std::string& name);
    // A new plain bubbling event with the received event's name; its data is
    // not carried. Lifts the non-bubbling events of panels to the navigator.
    void eventReDispatch(platform::Event& event);
    // Keeps the back key from leaving the screen or closing the application.
    void backKeyPressedHandler(platform::Event& event);

    // Greys the screen out (false) or restores it (true); nothing here. The
    // view manager calls it on the active screen around popups.
    virtual void enable(bool flag) {}

    // The shared services (ScreenServices.h), handed before the screen goes
    // on the stack; a screen never handed any sees an empty set.
    void useServices(std::shared_ptr<ScreenServices> services) { _services = std::move(services); }
    const ScreenServices& services() const;
    // The same set, for the parts the screen makes.
    const std::shared_ptr<ScreenServices>& sharedServices() const { return _services; }

protected:
    // Sends name once part is on the stage: at once when it is already,
    // else when it first reaches it.
    void dispatchOnStage(const std::shared_ptr<platform::DisplayItem>& part, const std::string& name);
    // The usual override of enable: one colour filter, grey for false and
    // neutral for true, becomes the only filter of each part that exists.
    static void greyParts(std::initializer_list<platform::DisplayItem*> parts, bool flag);

private:
    std::shared_ptr<ScreenServices> _services;
    platform::ListenerScope _stageWaits; // dispatchOnStage's parts
};

} // namespace qv
