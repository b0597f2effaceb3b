#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv::platform {
class Clip;
}

namespace qv {

class AssetContainer;
class DynamicButton;
class StudentSubscriptionData;

// The enrolment selection: one tag per enrolment of the course; the parent
// marks the students who use this device, or taps an enrolment without a
// student to set one up. The marks live in the form until getData applies
// them to the account's records; nothing is written to the database here.
class SubscriptionStudentSelectForm : public HeaderAndBodyScreen {
public:
    struct ItemData {
        int id = 0;
        int subId = 0;
        std::string label;
        std::string stringID;
        bool selected = false;
    };
    static constexpr int PER_ROW = 3;

    SubscriptionStudentSelectForm(std::shared_ptr<AssetContainer> holder, bool showBackButton = false,
                                  bool forceSetupCase = false);
    ~SubscriptionStudentSelectForm() override;

    void setData(std::shared_ptr<StudentSubscriptionData> accounts, bool unassignedOnly = false);
    void layout() override;
    // Applies the marks to the account's students (in memory) and returns the account.
    std::shared_ptr<StudentSubscriptionData> getData();
    int selectedSubscriptionId() const { return _selectedSubscriptionId; }
    // The wizard calls it on leaving; the form has nothing of its own to close.
    void exitToMainScreen() {}

    const std::vector<ItemData>& entries() const { return _entries; }
    // The tag of the entry at that position, for taps.
    std::shared_ptr<platform::Clip> tag(size_t index) const;
    bool nextEnabled() const;
    // The header's Next.
    std::shared_ptr<platform::Clip> nextButtonClip() const;

private:
    void tagPressed(size_t index);
    void send(std::string_view name);

    std::shared_ptr<AssetContainer> _holder;
    bool _showBackButton = false;
    bool _forceSetupCase = false;
    std::shared_ptr<StudentSubscriptionData> _accounts;
    std::vector<ItemData> _entries;
    std::vector<std::shared_ptr<platform::Clip>> _tags;
    int _selectedSubscriptionId = 0;
    bool _nextEnabled = false;
    platform::ListenerScope _tagListeners;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
