#pragma once

#include <memory>
#include <string>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv {

class AssetContainer;
class DynamicButton2;
class FauxTextInputs;
class FormKeyboard;

// The first page of adding a new student: first name, last name and an
// optional nickname. The names count only when they hold more than blanks;
// the getters give them trimmed. Its events bubble from the body (Next, the
// nickname help) and from the header (Back).
class AddNewStudentForm : public HeaderAndBodyScreen {
public:
    AddNewStudentForm(std::shared_ptr<AssetContainer> holder, std::string firstName, std::string lastName,
                      std::string nickName, bool hideBack = false, bool setUpHeader = false);
    ~AddNewStudentForm() override;

    void layout() override;
    void removeFromAssetForm() override;
    std::string firstName() const;
    std::string lastName() const;
    // Empty when the box holds only blanks or the word "Nickname".
    std::string nickName() const;
    // Both names hold more than blanks.
    bool namesComplete() const;
    void showSoftKeyboard(bool show);
    void exit();

    const std::shared_ptr<FauxTextInputs>& inputs() const { return _inputs; }
    const std::shared_ptr<DynamicButton2>& nextButton() const { return _next; }

private:
    void keyCheck();
    void enterRule();

    std::shared_ptr<AssetContainer> _holder;
    std::string _fillFirstName;
    std::string _fillLastName;
    std::string _fillNickName;
    bool _hideBack = false;
    bool _setUpHeader = false;
    std::shared_ptr<FauxTextInputs> _inputs;
    std::unique_ptr<FormKeyboard> _keyboard;
    std::shared_ptr<DynamicButton2> _next;
    // Kept here: the tap handler holds the button only weakly.
    std::shared_ptr<DynamicButton2> _help;
    bool _exited = false;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
