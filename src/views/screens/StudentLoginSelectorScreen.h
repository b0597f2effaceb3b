#pragma once

#include <memory>
#include <string>
#include <vector>

#include "views/screens/HeaderAndBodyScreen.h"

namespace qv {

class AssetContainer;
class StudentSubscription;
class StudentSubscriptionData;

// The student selector panel on its holder: the login screen builds it on a
// fresh holder, hands it the students and lays it out at once. The listing
// is the entries' names in order, the Parent entry first, under the welcome.
// FIXME: the name tags, their taps and the update notice's clip come with
// the selector panel itself; this class holds only what the login screen calls.
class StudentLoginSelectorScreen : public HeaderAndBodyScreen {
public:
    using Students = std::vector<std::shared_ptr<StudentSubscription>>;

    explicit StudentLoginSelectorScreen(std::shared_ptr<AssetContainer> holder);
    ~StudentLoginSelectorScreen() override;

    void setData(Students students, std::shared_ptr<StudentSubscriptionData> accounts, bool newEnrolment = false);
    void layout() override;

    static constexpr const char* PARENT_ENTRY = "Parent";
    static constexpr const char* LIST_NAME = "studentList";
    // The names listed, in order: the Parent entry, then every student.
    std::vector<std::string> entryNames() const;
    // The update notice's frame: "available" or "required"; empty at first.
    void setUpdateTag(const std::string& frame) { _updateTag = frame; }
    const std::string& updateTag() const { return _updateTag; }

    const std::shared_ptr<AssetContainer>& holder() const { return _holder; }
    const Students& renderData() const { return _renderData; }
    bool newEnrolment() const { return _newEnrolment; }
    bool laidOut() const { return _laidOut; }

private:
    std::shared_ptr<AssetContainer> _holder;
    Students _renderData;
    std::shared_ptr<StudentSubscriptionData> _accounts;
    bool _newEnrolment = false;
    bool _laidOut = false;
    std::string _updateTag;
};

} // namespace qv
