#include "views/screens/AppSetupForm.h"

#include "components/PageHeader/ParentPageHeader.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "popups/AlertHtml.h"
#include "utils/QVUtils.h"
#include "views/base/AssetContainer.h"
#include "views/screens/components/LabeledCheckBox.h"
#include "views/screens/components/SetupFormBody.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

namespace {

constexpr double CENTER_X = 420;
constexpr double CENTER_Y = 250;
constexpr double TEXT_FIT = 0.72;

std::string markup(std::string_view text)
{
    std::string out;
    for (char c : AlertHtml::escape(text))
        out += c == '\n' ? std::string("<br>") : std::string(1, c);
    return out;
}

} // namespace

AppSetupForm::AppSetupForm(std::shared_ptr<AssetContainer> holder, bool hasData, bool isWifi)
    : _holder(std::move(holder)), _hasDataConnection(hasData), _isWifiConnection(isWifi)
{
    assetForm = _holder;
}

AppSetupForm::~AppSetupForm() = default;

std::string AppSetupForm::downloadSizeText(const std::string& courseCode)
{
    std::string text(UIMessages::SETUP_THIS_PROGRAM_DOWNLOADS);
    auto sizes = Config::downloadSizesFor(courseCode);
    const bool math = QVUtils::isMathProduct(courseCode);
    auto all = [&text](std::string_view token, const std::string& with) {
        text = UIMessages::replace(text, UIMessages::GlobalPattern{token}, with);
    };
    all("{initial}", sizes ? std::to_string(sizes->initial) : "?");
    all("{per-lesson}", sizes ? std::to_string(sizes->perLesson) : "?");
    all("{per-quiz}", sizes ? std::to_string(sizes->perQuiz) : "?");
    all("{quizzes}", math ? "Quizzes" : "Tests");
    all("{quiz}", math ? "Quiz" : "Test");
    return text;
}

void AppSetupForm::layout()
{
    if (!_holder || bodyMC)
        return;
    headerMC = SetupFormKit::header("Set Up");
    auto body = SetupFormKit::paperBody(829.3, 478.6);
    body->setName("AppSetupInfoBody");
    bodyMC = body;
    _holder->addChild(headerMC);
    _holder->addChild(bodyMC);
    _content = SetupFormKit::label(*body, "", 28, CENTER_X - 350, CENTER_Y - 144, 700, 400, "center", true);
    _content->setName("contentField");
    _next = SetupFormKit::nextButton(*body, CENTER_X + 190, CENTER_Y + 150);
    SetupFormKit::onTap(_taps, _next, [this] { nextHandler(); });
    setText(UIMessages::SETUP_ALL_SET.str());
    useEffect();
    HeaderAndBodyScreen::layout();
}

std::string AppSetupForm::text() const { return _content ? _content->text() : std::string(); }

void AppSetupForm::setText(const std::string& text, double size)
{
    // The drawn font is wider than the design's: the pages keep their lines at this size.
    size = size * TEXT_FIT;
    if (!_content)
        return;
    _content->setY(CENTER_Y - 144);
    _content->setHtmlText("<font size=\"" + std::to_string(static_cast<int>(size)) + "\">" + markup(text) + "</font>");
}

void AppSetupForm::send(std::string_view name)
{
    if (!bodyMC)
        return;
    platform::Event e{std::string(name), true, false};
    bodyMC->dispatchEvent(e);
}

void AppSetupForm::nextHandler()
{
    switch (_step) {
    case 0:
        setText(std::string(UIMessages::SETUP_A_NEW_FEATURE));
        _step = 1;
        break;
    case 1: {
        setText(downloadSizeText(Config::COURSE_ID), 27);
        _content->setY(CENTER_Y - 175);
        _acceptClip = platform::ClassLibrary::instance().createAs<platform::Clip>("LabeledCheckboxAsset");
        if (_acceptClip) {
            _acceptClip->setName("acceptBox");
            _acceptClip->setX(CENTER_X - 310);
            _acceptClip->setY(CENTER_Y + 70);
            bodyMC->addChild(_acceptClip);
            _accept = std::make_shared<LabeledCheckBox>(_acceptClip);
            _accept->setLabel(std::string(UIMessages::SETUP_THIS_PROGRAM_DOWNLOADS_CHECKBOX));
            _acceptListeners.listen(*_accept, CheckBox::EVENT_CLICK, [this](platform::Event&) {
                if (_next && _accept)
                    _next->enable(_accept->isSelected());
            });
        }
        _next->enable(false);
        _step = 2;
        break;
    }
    case 2:
        removeCheckbox();
        if (_hasDataConnection) {
            _next->clip()->setVisible(false);
            showChoices(true);
            setText(std::string(UIMessages::SETUP_THIS_PROGRAM_DOWNLOADS_CHOICE));
            _step = 3;
        } else {
            send(QVEvents::EVENT_VIEW_APP_SETUP_START_DOWNLOAD);
            _step = 4;
        }
        break;
    case 3:
        showChoices(false);
        _next->clip()->setVisible(true);
        setText(std::string(_isWifiConnection ? UIMessages::SETUP_WIFI_CONNECTION : UIMessages::SETUP_NO_WIFI_CONNECTION));
        _step = 4;
        break;
    case 4:
        if (_isWifiConnection) {
            send(QVEvents::EVENT_VIEW_APP_SETUP_START_DOWNLOAD);
            _step = 5;
        } else {
            send(QVEvents::EVENT_VIEW_APP_SETUP_CHECK_WIFI);
        }
        break;
    case 5:
        showChoices(false);
        _next->clip()->setVisible(true);
        setText(std::string(UIMessages::SETUP_OK_DOWNLOAD));
        _step = 6;
        break;
    default:
        send(QVEvents::EVENT_VIEW_APP_SETUP_START_DOWNLOAD);
        break;
    }
}

void AppSetupForm::removeCheckbox()
{
    if (_accept) {
        _acceptListeners.clear();
        _accept->dispose();
        _accept.reset();
    }
    if (_acceptClip && _acceptClip->parent())
        _acceptClip->parent()->removeChild(_acceptClip.get());
    _acceptClip.reset();
    if (_next)
        _next->enable(true);
}

void AppSetupForm::showChoices(bool show)
{
    if (show) {
        _download = SetupFormKit::button(*bodyMC, "downloadOverData", "Download\nFiles Over Data", CENTER_X - 200 - 90,
                                         CENTER_Y + 130, 1);
        _doNotDownload = SetupFormKit::button(*bodyMC, "doNotDownloadOverData", "Do Not Download\nFiles Over Data",
                                              CENTER_X + 200 - 90, CENTER_Y + 130, 1);
        SetupFormKit::onTap(_taps, _download, [this] { chooseDownload(); });
        SetupFormKit::onTap(_taps, _doNotDownload, [this] { chooseDoNotDownload(); });
        return;
    }
    for (auto* button : {&_download, &_doNotDownload}) {
        if (!*button)
            continue;
        // Kept until the form goes: its tap may be the one running now.
        (*button)->enable(false);
        auto clip = (*button)->clip();
        if (clip->parent())
            clip->parent()->removeChild(clip.get());
        _retired.push_back(std::move(*button));
    }
}

void AppSetupForm::chooseDownload()
{
    send(QVEvents::EVENT_VIEW_APP_SETUP_DOWNLOAD_OVER_DATA);
    _step = 5;
    nextHandler();
}

void AppSetupForm::chooseDoNotDownload()
{
    send(QVEvents::EVENT_VIEW_APP_SETUP_DO_NOT_DOWNLOAD_OVER_DATA);
    _step = 3;
    nextHandler();
}

void AppSetupForm::tryAgainWithWifi(bool isWifiNow)
{
    if (isWifiNow) {
        send(QVEvents::EVENT_VIEW_APP_SETUP_START_DOWNLOAD);
        return;
    }
    if (_next)
        _next->say(std::string(UIMessages::BUTTON_TRY_AGAIN));
    setText(std::string(UIMessages::ALERT_WIFI_NOT_CONNECTED));
    _step = 4;
}

} // namespace qv
