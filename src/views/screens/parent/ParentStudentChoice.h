#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv::platform {
class Clip;
class Container;
} // namespace qv::platform

namespace qv {

class AssetContainer;
class DynamicButton2;
class StudentSubscription;
class StudentSubscriptionData;
class Unscroller;

// What the parent area's two student choices share: a header with Back, the
// ruled paper with one name tag per offered student, and the choice sent
// from the holder once the panel has taken itself off it.
class ParentStudentChoice : public HeaderAndBodyScreen {
public:
    using Students = std::vector<std::shared_ptr<StudentSubscription>>;
    static constexpr const char* BODY_NAME = "ParentSelectSettingsBody3";
    static constexpr const char* PICKER_CLASS = "Unscroller2Asset";
    static constexpr const char* PICKER_NAME = "nameTagUnscrollerComponent";

    explicit ParentStudentChoice(std::shared_ptr<AssetContainer> holder);
    ~ParentStudentChoice() override;

    void setData(Students students, std::shared_ptr<StudentSubscriptionData> accounts);
    void layout() override;
    // The student at the chosen position, or null.
    virtual std::shared_ptr<StudentSubscription> getSelectedStudent() const;
    int selectedIndex() const { return _selected; }
    // True: name tags (and Modify All) take no taps.
    void lock(bool flag);
    const Students& students() const { return _students; }
    const std::shared_ptr<Unscroller>& picker() const { return _picker; }

protected:
    virtual std::string title() const = 0;
    virtual std::string_view submitEvent() const = 0;
    // Extra parts on the body (Modify All).
    virtual void addParts(platform::Container&) {}
    void choose(int index);

    std::shared_ptr<AssetContainer> _holder;
    Students _students;
    std::shared_ptr<StudentSubscriptionData> _accounts;
    std::shared_ptr<Unscroller> _picker;
    int _selected = -1;
    bool _locked = false;
    bool _left = false;
    platform::ListenerScope _pickerListeners;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
