#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv::platform {
class Clip;
class Event;
} // namespace qv::platform

namespace qv {

class AssetContainer;
class PageHeaderUI;
class RuledPaperOnFrame;
class StudentSubscription;
class StudentSubscriptionData;
class Unscroller;
class VersionUpdateNotification;

// The student selector panel on its holder: a name tag per student of the
// device behind a "Parent" tag. It shows, reports a tap with one bubbling
// event from the holder and decides nothing; the controller locks it and
// reads the choice back. Layout inserts the Parent entry into the list it
// was given, so a panel is laid out once (a variant that lays out again
// removes that entry first).
class StudentLoginSelectorScreen : public HeaderAndBodyScreen {
public:
    using Students = std::vector<std::shared_ptr<StudentSubscription>>;

    static constexpr const char* PARENT_ENTRY = "Parent";
    static constexpr const char* BODY_CLASS = "StudentLoginSelectorBody";
    static constexpr const char* PICKER_NAME = "nameTagUnscrollerComponent";

    explicit StudentLoginSelectorScreen(std::shared_ptr<AssetContainer> holder);
    ~StudentLoginSelectorScreen() override;

    void setData(Students students, std::shared_ptr<StudentSubscriptionData> accounts, bool newEnrolment = false);
    void layout() override;

    // Position of the last tapped entry: 0 the Parent entry, -1 before a tap.
    int getSelectedID() const { return selectedIndex; }
    // The entry at that position; null before any tap.
    std::shared_ptr<StudentSubscription> getSelectedData() const;
    // For a host that drives the update notice itself; the controller goes through setUpdateTag.
    const std::shared_ptr<VersionUpdateNotification>& getVersionUpdater() const { return updateNotifier; }
    // True disables every tag and the paging buttons.
    void lock(bool flag);
    bool locked() const { return _locked; }

    // The names shown, in order, the Parent entry first.
    std::vector<std::string> entryNames() const;
    // The update notice: "available", "required", or "" to clear it.
    void setUpdateTag(const std::string& frame);
    const std::string& updateTag() const { return _updateTag; }

    const std::shared_ptr<AssetContainer>& holder() const { return _holder; }
    const Students& renderData() const { return _renderData; }
    bool newEnrolment() const { return _newEnrolment; }
    bool laidOut() const { return _laidOut; }
    const std::shared_ptr<Unscroller>& picker() const { return unscroller; }

protected:
    // Hooks a variant replaces.
    virtual std::shared_ptr<PageHeaderUI> headerType();
    virtual std::shared_ptr<platform::Clip> getBody();
    virtual void showHeader();
    virtual std::shared_ptr<StudentSubscription> getParentData();
    virtual std::shared_ptr<Unscroller> getScrollerClass(std::shared_ptr<platform::Clip> picker);
    virtual std::string getListItemEvent() const;
    virtual void eventUnscrollerClick(platform::Event& event);

    int selectedIndex = -1;
    std::shared_ptr<Unscroller> unscroller;
    // The picker's click; whoever drops the picker clears it first.
    platform::ListenerScope _pickerListeners;
    Students _renderData;

private:
    // The picker's design laid where the body keeps its place.
    std::shared_ptr<platform::Clip> placePicker(platform::Clip& body);

    std::shared_ptr<AssetContainer> _holder;
    std::shared_ptr<platform::Clip> unscrollerAsset;
    std::shared_ptr<platform::Clip> backgroundMC;
    std::shared_ptr<RuledPaperOnFrame> backgroundColor;
    std::shared_ptr<VersionUpdateNotification> updateNotifier;
    std::shared_ptr<StudentSubscriptionData> _accounts;
    bool _newEnrolment = false;
    bool _laidOut = false;
    bool _locked = false;
    std::string _updateTag;
};

} // namespace qv
