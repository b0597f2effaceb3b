#pragma once

#include <memory>

#include "components/ui/UIAbstract.h"

namespace qv::platform {
class Shape;
}

namespace qv::mail {

class UIFactory;

// The standalone module's loading overlay: a faint black backing that keeps
// taps off the module and the spinner at its centre, while a store action
// or the first launch runs.
class LoadScreen : public UIAbstract {
public:
    explicit LoadScreen(const UIFactory& widgets);

    static constexpr double FADE = 0.1;
    static constexpr double BACKING_ALPHA = 0.1;

    // Fades in after the delay; the delay plus the fade.
    double show(double delay = 0) override;
    // Invisible after the delay, and back at full opacity for the next show.
    double hide(double delay = 0) override;
    // Nothing before it is built.
    void resize(double width, double height);

    const std::shared_ptr<platform::Shape>& backing() const { return _backing; }
    const std::shared_ptr<platform::DisplayItem>& spinner() const { return _spinner; }

protected:
    void init() override;

private:
    const UIFactory& _widgets;
    std::shared_ptr<platform::Shape> _backing;
    std::shared_ptr<platform::DisplayItem> _spinner;
};

} // namespace qv::mail
