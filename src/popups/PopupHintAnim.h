#pragma once

#include <memory>

#include "popups/ILessonPopup.h"
#include "utils/QVScreenGroup.h"

namespace qv::platform {
class Clip;
}

namespace qv {

// The hint animation: one animated design clip that can be played. One
// instance for the run; the popup manager takes it down when a screen leaves.
class PopupHintAnim : public QVScreenGroup, public IPlainPopup {
public:
    static constexpr const char* ASSET_CLASS = "hintAnimation";

    static std::shared_ptr<PopupHintAnim> getInstance();
    static bool exists();
    // Drops the single instance (tests, and the end of the application).
    static void destroyInstance();
    PopupHintAnim();

    const std::shared_ptr<platform::Clip>& asset() const { return _asset; }
    void play();
    void unload() override {}

private:
    std::shared_ptr<platform::Clip> _asset;
};

} // namespace qv
