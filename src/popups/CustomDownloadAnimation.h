#pragma once

#include <memory>

#include "popups/DownloadAnimation.h"

namespace qv {

// The download progress with a caller's picture (the textbook's or the
// answer key's loading label) in place of the dropping character. The
// picture fades in after a short delay.
class CustomDownloadAnimation : public DownloadAnimation {
public:
    static constexpr const char* DEFAULT_TITLE = "ebook4_ebook_loading_label_big";
    static constexpr double FADE_DELAY = 0.3;
    static constexpr double FADE_TIME = 0.2;

    explicit CustomDownloadAnimation(std::shared_ptr<platform::DisplayItem> title = nullptr);

    const std::shared_ptr<platform::DisplayItem>& title() const { return _title; }

protected:
    void setCharacterByIndex(int index) override {}
    void init() override;

private:
    std::shared_ptr<platform::DisplayItem> _title;
};

} // namespace qv
