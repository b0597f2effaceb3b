#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qv::platform {
class Container;
}

namespace qv {

// The guided tours as the student screens see them; the views' module fills
// the seam (StudentHomeMainMenu::tours) with the tour manager at start-up.
class IStudentHomeTour {
public:
    virtual ~IStudentHomeTour() = default;
    virtual bool isAvailable(const std::string& tour) = 0;
    // Shows the tour over parent after delaySeconds, sending target its
    // action codes; onExit runs when the tour is closed.
    virtual void showTutorial(const std::string& tour, std::shared_ptr<platform::Container> parent,
                              std::function<void(int)> target, double delaySeconds, std::function<void()> onExit) = 0;
};

} // namespace qv
