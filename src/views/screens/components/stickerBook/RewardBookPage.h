#pragma once

#include <memory>
#include <string>

namespace qv::platform {
class Clip;
class Container;
} // namespace qv::platform

namespace qv {

class UIbutton;

// What both reward books' panels share: a body that carries its own Back
// instead of a page header over it, so the whole screen goes to the book.
class RewardBookPage {
public:
    // A new body of bodyClass laid on holder; null, with a line in the log
    // naming the panel, when the design is missing.
    static std::shared_ptr<platform::Clip> addBody(platform::Container& holder, const char* bodyClass,
                                                   const std::string& panel);
    // The body's "backbutton" as a labelled button in the student header's
    // colours; null when the body has none.
    static std::shared_ptr<UIbutton> backButton(platform::Clip& body);
    // The height to fit the body by: its own, or more for a body whose width
    // would leave the screen once its height fits.
    static double fittingHeight(const platform::Container& body);
};

} // namespace qv
