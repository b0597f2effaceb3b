#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv::platform {
class TextBox;
}

namespace qv {

class AssetContainer;
class DynamicButton2;
class ItemData;
class StudentSubscription;
class StudentSubscriptionData;
class Unscroller4;

// Which of the account's enrolled students use this device: a switch per
// student and Done, which asks for confirmation with the names added and
// removed. The panel flips the shared records' on-device flags while the
// parent toggles, and sets them back when it leaves without a confirmed save.
class ParentDeviceStudents2 : public HeaderAndBodyScreen {
public:
    using Students = std::vector<std::shared_ptr<StudentSubscription>>;
    static constexpr const char* BODY_NAME = "ParentSelectDeviceBody2";
    static constexpr const char* PICKER_CLASS = "Unscroller4Asset";
    static constexpr double DONE_X_PAGED = 430, DONE_X = 731, DONE_Y = 384;
    // The reset of the application is offered here, beside the choice of students.
    static constexpr std::string_view RESET_EVENT = "EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_RESET";
    static constexpr const char* RESET_LABEL = "Reset the App";

    explicit ParentDeviceStudents2(std::shared_ptr<AssetContainer> holder);
    ~ParentDeviceStudents2() override;

    void layout() override;
    void setData(Students students, std::shared_ptr<StudentSubscriptionData> studentData);
    Students getData() const { return _students; }
    Students getAdded() const;
    Students getRemoved() const;
    std::string getAddedNames(const std::string& separator = ", ") const;
    std::string getRemovedNames(const std::string& separator = ", ") const;
    std::string getAlertMessage() const;
    // The stored choice is the new starting point: leaving no longer sets the flags back.
    void confirmSaved() { _saved = true; }
    // Done may be tapped again after a cancelled confirmation.
    void updateDone();

    const std::shared_ptr<Unscroller4>& picker() const { return _picker; }
    const std::shared_ptr<DynamicButton2>& doneButton() const { return _done; }
    const std::shared_ptr<DynamicButton2>& resetButton() const { return _reset; }
    bool doneEnabled() const;
    const std::shared_ptr<platform::TextBox>& titleField() const { return _title; }

protected:
    void eventBodyRemoved(platform::Event& event) override;

private:
    struct Selection {
        std::shared_ptr<StudentSubscription> student;
        bool onDevice;
    };
    void onToggled(bool fromTag);
    void restore();

    std::shared_ptr<AssetContainer> _holder;
    Students _students;
    std::vector<std::shared_ptr<ItemData>> _items;
    std::vector<Selection> _selections;
    std::shared_ptr<Unscroller4> _picker;
    std::shared_ptr<DynamicButton2> _done;
    std::shared_ptr<DynamicButton2> _reset;
    std::shared_ptr<platform::TextBox> _title;
    bool _left = false;
    bool _saved = false;
    bool _restored = false;
    platform::ListenerScope _pickerListeners;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
