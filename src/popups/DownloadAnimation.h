#pragma once

#include <memory>

#include "platform/events/ListenerScope.h"
#include "platform/shell/LayoutGroup.h"
#include "popups/IPopup.h"

namespace qv::platform {
class Clip;
class TextBox;
} // namespace qv::platform

namespace qv {

// The modal download progress: a pencil meter (frame n is n percent), the
// percent text and one of seven characters that drops in. It takes no
// touches; the screen below is greyed by the popup manager instead.
class DownloadAnimation : public platform::LayoutGroup, public IPopup {
public:
    static constexpr int ANIMATION_COUNT = 7;

    explicit DownloadAnimation(int characterIndex);
    ~DownloadAnimation() override;

    void scaleBG(double ratioX, double ratioY) override {}
    void scalePopup(platform::Point point, double ratio) override;
    // Frame ceil(min(p, 100)) and the text floor(min(p, 100)) + "%", only when
    // that frame is above 0 (so 0, negatives and NaN change nothing).
    void udpatePercent(double percent);
    int percent() const;

    const std::shared_ptr<platform::Clip>& popup() const { return _popup; }
    const std::shared_ptr<platform::Clip>& characterMC() const { return _characterMC; }
    int characterIndex() const { return _shownIndex; }

protected:
    // Construction only sets up; the subclass's own init runs from create.
    DownloadAnimation(int characterIndex, bool deferInit);
    virtual void setCharacterByIndex(int index);
    virtual void init();

    std::shared_ptr<platform::Clip> _popup;
    std::shared_ptr<platform::Clip> _percentMC;
    std::shared_ptr<platform::TextBox> _percentTxt;
    std::shared_ptr<platform::Clip> _characterMC;
    int _characterEnterFrameCount = 0;
    int _animationIndex = 0;

private:
    void countTick();

    int _shownIndex = 0;
    bool _counting = false;
    platform::ListenerScope _frames; // the character's frames while they are counted
};

} // namespace qv
