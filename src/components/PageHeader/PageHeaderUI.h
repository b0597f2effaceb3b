#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "constants/ColorData.h"
#include "platform/display/Clip.h"

namespace qv {

class DynamicButton2;
class OnlineIndicator;
class OnlineWatcher;
class PageHeaderText;

// The title strip along the top of a screen, over the design clip
// "DynamicPageHeader": a three-layer title "page_title", the labelled-button
// clips "buttonLeft" and "buttonRight" and the version tag "updateAvailable".
// Screens call show once with the title and labels and attach their own
// click handlers to getLeftButton and getRightButton; a header decides
// nothing and sends no event of its own. The variants say how show lays out.
class PageHeaderUI : public platform::Clip {
public:
    // online switches the header's online mark with the screens' marks; without
    // it the mark keeps the state it was made with. Without a timeline the
    // header takes the design class "DynamicPageHeader".
    explicit PageHeaderUI(OnlineWatcher* online = nullptr, std::shared_ptr<const platform::Timeline> design = nullptr);
    ~PageHeaderUI() override;

    // Empty labels mean no button; a custom button takes the right slot when
    // there is no right label (where the variant allows it).
    virtual void show(const std::string& title, const std::string& leftLabel = "", const std::string& rightLabel = "",
                      std::shared_ptr<platform::DisplayItem> customRightButton = nullptr);
    void start();

    const ColorData& buttonsColorData() const { return _buttonsColorData; }
    void setButtonsColorData(const ColorData& c) { _buttonsColorData = c; }
    uint32_t titleTextColor() const { return _titleTextColor; }
    void setTitleTextColor(uint32_t c) { _titleTextColor = c; }
    const std::string& titleLabel() const { return _titleLabel; }
    void setTitleLabel(const std::string& t) { _titleLabel = t; }
    const std::string& button1Label() const { return _button1Label; }
    // An empty label hides the button clip and shows the online mark in its place.
    void setButton1Label(const std::string& label);
    const std::string& button2Label() const { return _button2Label; }
    void setButton2Label(const std::string& label);

    void say(const std::string& text, std::optional<uint32_t> color = std::nullopt);
    const std::shared_ptr<platform::Clip>& getLeftButton() const { return leftButtonMC; }
    const std::shared_ptr<platform::Clip>& getRightButton() const { return rightButtonMC; }
    const std::shared_ptr<OnlineIndicator>& indicator() const { return onlineIndie; }

    std::shared_ptr<DynamicButton2> leftButton;
    std::shared_ptr<DynamicButton2> rightButton;
    std::shared_ptr<platform::DisplayItem> rightButtonCustom;
    std::shared_ptr<PageHeaderText> headerText;

protected:
    void fill(std::optional<uint32_t> color = std::nullopt);
    void prepareBtn(DynamicButton2& button);
    virtual void prepareBtns();
    // The header's online mark, full size at (37, 16), added as a child.
    virtual std::shared_ptr<OnlineIndicator> registerIndicator();
    // A fresh driver over a button clip; the previous one lets go first.
    std::shared_ptr<DynamicButton2> driveButton(std::shared_ptr<DynamicButton2>& slot,
                                                const std::shared_ptr<platform::Clip>& clip,
                                                const std::string& label);
    void placeCustomRightButton();

    std::shared_ptr<OnlineIndicator> onlineIndie;
    int leftBtnmargin = 50;
    int rightBtnmargin = 40;
    std::shared_ptr<platform::Clip> leftButtonMC;
    std::shared_ptr<platform::Clip> rightButtonMC;

private:
    OnlineWatcher* _online;
    ColorData _buttonsColorData;
    uint32_t _titleTextColor = 0x5F4793;
    std::string _titleLabel;
    std::string _button1Label;
    std::string _button2Label;
};

} // namespace qv
