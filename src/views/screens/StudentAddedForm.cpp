/*
 * Builds the page that names the new students and routes its Next button. layout puts header and
 * body on the holder, with the text from getTextContent inside the body. Where Next leads depends
 * on how the form was constructed: the Back setting is looked at first, then the callback.
 */
#include "views/screens/StudentAddedForm.h"

#include "components/PageHeader/ParentPageHeader.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "popups/AlertHtml.h"
#include "views/base/AssetContainer.h"
#include "views/screens/components/SetupFormBody.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

namespace {

// The label takes rich text, so a plain newline becomes a tag: "a\nb" turns into "a<br>b".
std::string lineBreaks(std::string text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("<br>") : std::string(1, c);
    return out;
}

} // namespace

StudentAddedForm::StudentAddedForm(std::shared_ptr<AssetContainer> holder, std::vector<std::string> names, int gender,
                                   bool hideBackButton, std::function<void()> callback, bool setUpHeader)
    : _holder(std::move(holder)), _names(std::move(names)), _gender(gender), _hideBackButton(hideBackButton),
      _callback(std::move(callback)), _setUpHeader(setUpHeader)
{
    assetForm = _holder;
}

StudentAddedForm::~StudentAddedForm() = default;

// Names are escaped one by one before they are joined, so a "<" typed into a name shows as text
// and cannot open a tag. The gender counts for a single name alone: two names with gender 1 use 0,
// and so does one name with gender -1.
std::string StudentAddedForm::getTextContent(const std::vector<std::string>& names, int gender)
{
    const int used = names.size() > 1 || gender == -1 ? 0 : gender;
    std::vector<std::string> escaped;
    for (const auto& n : names)
        escaped.push_back(AlertHtml::escape(n));
    const std::string joined = escaped.empty() ? std::string() : UIMessages::getStudentNamesString(escaped, ", ", " and ");
    std::string text = UIMessages::SUBSCRIPTIONS_SETUP_STUDENT_ADDED.str();
    text = UIMessages::replace(text, "{STUDENT}", joined);
    text = UIMessages::replace(text, "{SEX}", UIMessages::getSexLabelThey(used));
    return "<font color=\"#39B54A\">" + std::string(UIMessages::TEXT_OK) + "</font><br><br>" + lineBreaks(text);
}

void StudentAddedForm::layout()
{
    // A second call ends here, since bodyMC is set by the first; otherwise header and body would
    // be added twice.
    if (!_holder || bodyMC)
        return;
    headerMC = SetupFormKit::backHeader(_setUpHeader ? "Set Up" : "Enrollment Selection", !_hideBackButton,
                                        QVEvents::EVENT_VIEW_SUBSCRIPTIONS_STUDENT_ADDED_BACK);
    auto body = SetupFormKit::paperBody(829.3, 478.6);
    body->setName("SetupAddedInfoBody");
    bodyMC = body;
    _holder->addChild(headerMC);
    _holder->addChild(bodyMC);
    SetupFormKit::label(*body, getTextContent(_names, _gender), 32, 65, 96, 700, 300, "center", true);
    _next = SetupFormKit::nextButton(*body, 620, 390);
    // The tap handler holds the body weakly so that it does not keep it alive.
    std::weak_ptr<platform::Container> weakBody = body;
    SetupFormKit::onTap(_taps, _next, [this, weakBody] {
        // With Back shown, the tap asks for the next step and any callback is ignored. With Back
        // hidden, the callback takes the tap, and the event goes out just when there is none.
        if (!_hideBackButton) {
            SetupFormKit::send(weakBody.lock(), QVEvents::EVENT_VIEW_SUBSCRIPTIONS_STUDENT_ADDED_NEXT);
            return;
        }
        if (_callback)
            _callback();
        else
            SetupFormKit::send(weakBody.lock(), QVEvents::EVENT_VIEW_SUBSCRIPTIONS_STUDENTS_ADDED);
    });
    useEffect();
    HeaderAndBodyScreen::layout();
}

} // namespace qv
