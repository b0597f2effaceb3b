#pragma once

#include <memory>
#include <string>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv {

class AssetContainer;
class DynamicButton2;
class StudentSubscription;

// The page for a student the account already has: their information is
// known; the parent may change the nickname or the password before Next
// gives the enrolment to them.
class SetupStudentInfo : public HeaderAndBodyScreen {
public:
    SetupStudentInfo(std::shared_ptr<AssetContainer> holder, bool showBackButton = false);
    ~SetupStudentInfo() override;

    void setData(std::shared_ptr<StudentSubscription> student);
    void layout() override;
    int selectedStudentId() const;
    // The page's text as rich text.
    static std::string getTextContent(const std::string& studentName, int gender);

    const std::shared_ptr<DynamicButton2>& nextButton() const { return _next; }
    const std::shared_ptr<DynamicButton2>& nicknameButton() const { return _nickname; }
    const std::shared_ptr<DynamicButton2>& passwordButton() const { return _password; }

private:
    void send(std::string_view name);

    std::shared_ptr<AssetContainer> _holder;
    bool _showBackButton = false;
    std::shared_ptr<StudentSubscription> _student;
    std::shared_ptr<DynamicButton2> _next;
    std::shared_ptr<DynamicButton2> _nickname;
    std::shared_ptr<DynamicButton2> _password;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
