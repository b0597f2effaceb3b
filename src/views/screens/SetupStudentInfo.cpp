/*
 * Builds a page with a text about one student and three buttons, each of which sends its own event
 * from the page body. setData has to come before layout, because the text is composed while the
 * page is built. layout does its work once; the body it creates serves both as the guard against a
 * second run and as the sender of the events.
 */
#include "views/screens/SetupStudentInfo.h"

#include <algorithm>

#include "components/PageHeader/ParentPageHeader.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "model/data/StudentSubscription.h"
#include "popups/AlertHtml.h"
#include "popups/DialogBox.h"
#include "popups/PopupDialog.h"
#include "popups/PopupManager.h"
#include "views/base/ScreenServices.h"
#include "views/base/AssetContainer.h"
#include "views/screens/components/SetupFormBody.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

namespace {

// Replaces each newline with a line-break tag, since the result is shown as rich text. Everything
// else passes through unchanged, so escaping has to be done by the caller.
std::string lineBreaks(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("<br>") : std::string(1, c);
    return out;
}

} // namespace

SetupStudentInfo::SetupStudentInfo(std::shared_ptr<AssetContainer> holder, bool showBackButton)
    : _holder(std::move(holder)), _showBackButton(showBackButton)
{
    assetForm = _holder;
}

SetupStudentInfo::~SetupStudentInfo() = default;

void SetupStudentInfo::setData(std::shared_ptr<StudentSubscription> student) { _student = std::move(student); }

// 0 stands for no student, either because setData was not called or because it was given null.
int SetupStudentInfo::selectedStudentId() const { return _student ? _student->id : 0; }

std::string SetupStudentInfo::getTextContent(const std::string& studentName, int gender)
{
    std::string text(UIMessages::SUBSCRIPTIONS_SETUP_STUDENT_INFO);
    // The name is text, never markup; the possessive's apostrophe stays plain.
    const std::string possessive = UIMessages::possessiveName(studentName);
    // Only the name is escaped; the ending is cut from the possessive by the length of the
    // unescaped name. If "Ann" gives "Ann's", the part after 3 characters is "'s", and that is
    // appended. The min keeps substr from throwing should the possessive be shorter than the name.
    text = UIMessages::replace(text, "{STUDENT}",
                               AlertHtml::escape(studentName) +
                                   possessive.substr(std::min(possessive.size(), studentName.size())));
    text = UIMessages::replace(text, "{SEX}", UIMessages::getSexLabel(gender));
    // The line breaks are converted after the placeholders are filled; the green heading is markup
    // already and is added outside that step.
    return "<font color=\"#39B54A\">" + std::string(UIMessages::TEXT_OK) + "</font><br><br>" + lineBreaks(text);
}

void SetupStudentInfo::layout()
{
    // A body that exists means the page is built, so a second call adds nothing to the holder.
    if (!_holder || bodyMC)
        return;
    headerMC = SetupFormKit::backHeader("Set Up", _showBackButton, QVEvents::EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_BACK);
    auto body = SetupFormKit::paperBody(829.3, 478.6);
    body->setName("SetupStudentInfoBody");
    // The page's text boxes are its nickname and password dialogs: the
    // keyboard icon's tap opens the keyboard of the one shown.
    body->keyboardRule = [this](bool show) {
        // The popup is looked up at each tap, because the dialogs come and go while the page
        // stays. With no popup, one of another type, or one without a text box, the tap does
        // nothing.
        auto popups = services().popups();
        auto* dialog = popups ? dynamic_cast<PopupDialog*>(popups->popupWindow().get()) : nullptr;
        if (show && dialog && dialog->getBox())
            dialog->getBox()->showSoftKeyboard(true);
    };
    bodyMC = body;
    _holder->addChild(headerMC);
    _holder->addChild(bodyMC);
    // Without a student the text is still composed, from an empty name and a sex of -1.
    SetupFormKit::label(*body,
                        getTextContent(_student ? _student->userName() : std::string(), _student ? _student->sex : -1),
                        32, 72, 96, 700, 300, "center", true); // its widest line clear of the margin
    _nickname = SetupFormKit::button(*body, "changeNickname", "Change Nickname", 90, 395, 0.75);
    _password = SetupFormKit::button(*body, "changePassword", "Change Password", 340, 395, 0.75);
    _next = SetupFormKit::nextButton(*body, 620, 390);
    SetupFormKit::onTap(_taps, _nickname,
                        [this] { send(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_SETUP_STUDENT_INFO_NICKNAME); });
    SetupFormKit::onTap(_taps, _password,
                        [this] { send(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_SETUP_STUDENT_INFO_PASSWORD); });
    SetupFormKit::onTap(_taps, _next, [this] { send(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_SETUP_STUDENT_INFO_NEXT); });
    useEffect();
    HeaderAndBodyScreen::layout();
}

void SetupStudentInfo::send(std::string_view name)
{
    // The body is the sender, so nothing is sent while there is no body.
    if (!bodyMC)
        return;
    platform::Event e{std::string(name), true, false};
    bodyMC->dispatchEvent(e);
}

} // namespace qv
