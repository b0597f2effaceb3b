#pragma once

#include <memory>
#include <string>

#include "platform/codec/JsonFwd.h"

namespace qv {

class ParentView;
class IControllerSteps;

// What the parent area's roads share: the area's screen, the way back to
// its home page, the set-up wizard opened from it and the reading of the
// server's replies. Each road holds one, made from the controller that
// builds the roads and outlives them.
class ParentAreaContext {
public:
    explicit ParentAreaContext(IControllerSteps& controller) : _controller(controller) {}

    // The area when it is the screen shown, else none.
    std::shared_ptr<ParentView> parentView() const;
    // Any popup goes and the area shows its home page again.
    void returnHome() const;
    // The set-up wizard opens; it comes back to the area when it ends.
    void startSetup() const;

    // A reply's boolean member: false when missing or of another type.
    static bool replyFlag(const Json& reply, const char* key);
    // A reply's text member: empty when missing or of another type.
    static std::string replyText(const Json& reply, const char* key);

private:
    IControllerSteps& _controller;
};

} // namespace qv
