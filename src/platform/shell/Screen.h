#pragma once

#include <any>
#include <string>

#include "platform/display/Container.h"

namespace qv::platform {

class ScreenNavigator;

// Names of the notices a screen gets from its navigator.
struct ScreenEvents {
    static constexpr const char* CREATION_COMPLETE = "creationComplete"; // once, when first shown
    static constexpr const char* ACTIVATE = "viewActivate";              // it became the active screen
    static constexpr const char* DEACTIVATE = "viewDeactivate";          // another screen takes over
    static constexpr const char* REMOVING = "removing";                  // it is being popped
    static constexpr const char* BACK_KEY = "backKeyPressed";            // cancelable
};

// One full screen of the navigator's stack. Subclasses build their content in
// onCreationComplete (or the constructor), react in the activation hooks, and
// hand a value back to the screen below through setReturnValue before they
// are popped. A screen that wants the back key for itself (it neither leaves
// the screen nor ends the program) sets wantsBackKey, or prevents the default
// of the back-key notice.
class Screen : public Container {
public:
    explicit Screen(std::string typeName = "Screen") : _typeName(std::move(typeName)) {}

    const std::string& typeName() const { return _typeName; }
    const std::string& title() const { return _title; }
    void setTitle(std::string title) { _title = std::move(title); }

    // What the screen was pushed with.
    const std::any& data() const { return _data; }
    const std::any& context() const { return _context; }

    bool wantsBackKey() const { return _wantsBackKey; }
    void setWantsBackKey(bool v) { _wantsBackKey = v; }

    const std::any& returnValue() const { return _returnValue; }
    void setReturnValue(std::any value) { _returnValue = std::move(value); }

    bool isActive() const { return _active; }
    ScreenNavigator* navigator() const { return _navigator; }

protected:
    // Each hook runs before the notice of the same name is sent.
    virtual void onCreationComplete() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onRemoving() {}

private:
    friend class ScreenNavigator;
    void creationComplete();
    void activate();
    void deactivate();
    void removing();

    std::string _typeName;
    std::string _title;
    std::any _data;
    std::any _context;
    std::any _returnValue;
    bool _wantsBackKey = false;
    bool _created = false;
    bool _active = false;
    ScreenNavigator* _navigator = nullptr;
};

} // namespace qv::platform
