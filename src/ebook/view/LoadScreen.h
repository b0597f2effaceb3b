#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "ebook/view/ViewAbstract.h"

namespace qv::platform {
class TextBox;
}

namespace qv {
class PopupManager;
}

namespace qv::ebook {

// The reader's loading progress. Hosted, it shows the application's download
// animation (with the reader's big loading title) while the book loads and
// takes it down at launch; standalone, it fades its own percent label in and
// out. It takes no touches.
class LoadScreen : public ViewAbstract {
public:
    static constexpr const char* LABEL_CLIP = "ebook4_loading_label";

    using PopupsSource = std::function<std::shared_ptr<PopupManager>()>;

    // popups: hosted, the application's popup manager holding the download animation.
    explicit LoadScreen(bool standalone = false, PopupsSource popups = {});

    void update(std::string_view key) override;
    // The whole percent of the fraction, truncated; "0%" for a fraction that is no number.
    void setProgress(double fraction);
    // Hosted: an animation still up (the reader went while loading) is taken
    // down, so the application's screens take input again.
    void dispose() override;

    bool standalone() const { return _standalone; }
    bool animationShown() const { return _animation; }
    // Standalone only: the label and its percent text.
    const std::shared_ptr<platform::Container>& label() const { return _label; }
    const std::shared_ptr<platform::TextBox>& percent() const { return _percent; }

protected:
    void init() override;

private:
    void loading(std::string_view state);
    void showAnimation(bool show) const;

    bool _standalone;
    PopupsSource _popups;
    bool _animation = false;
    std::shared_ptr<platform::Container> _label;
    std::shared_ptr<platform::TextBox> _percent;
};

} // namespace qv::ebook
