#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv {

class AssetContainer;
class DynamicButton2;
class StudentSubscription;
class StudentSubscriptionData;

// The last student page of the wizard: the students who will use this device
// and "Get started!", which becomes tappable 2000 ms after the list is built
// and sends its event at most once.
class ConfirmationForm : public HeaderAndBodyScreen {
public:
    static constexpr int64_t ENABLE_DELAY_MS = 2000;
    static constexpr double ROW_STEP = 61;

    explicit ConfirmationForm(std::shared_ptr<AssetContainer> holder, bool setUpHeader = false);
    ~ConfirmationForm() override;

    void setData(std::vector<std::shared_ptr<StudentSubscription>> students,
                 std::shared_ptr<StudentSubscriptionData> accounts);
    void layout() override;
    void removeFromAssetForm() override;
    const std::vector<std::string>& names() const { return _names; }
    int selectedStudentId() const { return _selectedStudentId; }
    const std::shared_ptr<DynamicButton2>& getStartedButton() const { return _getStarted; }

private:
    void addStudent(const std::string& name, int studentId);
    void dispose();

    std::shared_ptr<AssetContainer> _holder;
    bool _setUpHeader = false;
    std::vector<std::shared_ptr<StudentSubscription>> _students;
    std::vector<std::string> _names;
    std::shared_ptr<platform::Container> _list;
    std::shared_ptr<DynamicButton2> _getStarted;
    int _selectedStudentId = 0;
    int _enableTimer = 0;
    bool _sent = false;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
