#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv {

class AssetContainer;
class DynamicButton2;

// The page that announces the record about to be made for the new student.
// Next (Back shown) asks for the record; Back returns to the password page.
class StudentAddedForm : public HeaderAndBodyScreen {
public:
    static constexpr uint32_t TEXT_COLOR_GREEN = 0x39B54A;

    StudentAddedForm(std::shared_ptr<AssetContainer> holder, std::vector<std::string> names, int gender,
                     bool hideBackButton = false, std::function<void()> callback = nullptr, bool setUpHeader = false);
    ~StudentAddedForm() override;

    void layout() override;
    // The announcement as rich text.
    static std::string getTextContent(const std::vector<std::string>& names, int gender);
    const std::shared_ptr<DynamicButton2>& nextButton() const { return _next; }

private:
    std::shared_ptr<AssetContainer> _holder;
    std::vector<std::string> _names;
    int _gender = -1;
    bool _hideBackButton = false;
    std::function<void()> _callback;
    bool _setUpHeader = false;
    std::shared_ptr<DynamicButton2> _next;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
