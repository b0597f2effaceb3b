/*
 * Lists the given students' names as tags and offers one button that reports the user is ready.
 * setData has to run before layout, because layout builds the rows once and a second call returns
 * at once. The button starts disabled; a run-loop timer enables it and only then attaches the tap
 * handler. dispose, reached from both removal and destruction, cancels that timer and marks the
 * event as sent, so no tap sends it afterwards.
 */
#include "views/screens/ConfirmationForm.h"

#include "components/PageHeader/ParentPageHeader.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "model/data/StudentSubscription.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "platform/text/TextLayout.h"
#include "views/base/AssetContainer.h"
#include "views/screens/components/SetupFormBody.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

namespace {

constexpr double TAG_HEIGHT = 54;
constexpr double DESIGN_TAG_HEIGHT = 64;

} // namespace

ConfirmationForm::ConfirmationForm(std::shared_ptr<AssetContainer> holder, bool setUpHeader)
    : _holder(std::move(holder)), _setUpHeader(setUpHeader)
{
    assetForm = _holder;
}

ConfirmationForm::~ConfirmationForm() { dispose(); }

void ConfirmationForm::setData(std::vector<std::shared_ptr<StudentSubscription>> students,
                               std::shared_ptr<StudentSubscriptionData>)
{
    _students = std::move(students);
}

void ConfirmationForm::layout()
{
    if (!_holder || bodyMC)
        return;
    headerMC = SetupFormKit::header(_setUpHeader ? "Set Up" : "Enrollment Selection");
    auto body = SetupFormKit::paperBody();
    body->setName("ConfirmationFormBody");
    bodyMC = body;
    _holder->addChild(headerMC);
    _holder->addChild(bodyMC);
    SetupFormKit::label(*body, UIMessages::SUBSCRIPTIONS_SETUP_CONFIRMATION.str(), 24, 100, 30, 810, 40);
    _list = std::make_shared<platform::Container>();
    _list->setName("names");
    _list->setX(330);
    _list->setY(80);
    body->addChild(_list);
    _getStarted = SetupFormKit::button(*body, "getStarted", "Get started!", 400, 400);
    _getStarted->enable(false);
    for (const auto& s : _students)
        if (s)
            addStudent(s->userName(), s->id);
    // Has to precede the base layout, which reads the flag set here to choose between the entrance
    // tween and showing the clips at once.
    useEffect();
    HeaderAndBodyScreen::layout();

    // The form must already be owned by a shared_ptr here. Timer and tap handler hold weak
    // pointers, so neither keeps a removed form alive.
    std::weak_ptr<ConfirmationForm> weak = std::static_pointer_cast<ConfirmationForm>(shared_from_this());
    _enableTimer = platform::RunLoop::current().setTimeout(ENABLE_DELAY_MS, [weak] {
        auto self = weak.lock();
        if (!self || !self->_getStarted)
            return;
        self->_enableTimer = 0;
        self->_getStarted->enable(true);
        std::weak_ptr<platform::Container> body = self->bodyMC;
        SetupFormKit::onTap(self->_taps, self->_getStarted, [weak, body] {
            auto me = weak.lock();
            auto from = body.lock();
            if (!me || !from || me->_sent)
                return;
            me->_sent = true;
            me->_getStarted->enable(false);
            platform::Event e{std::string(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_GET_STARTED), true, false};
            from->dispatchEvent(e);
        });
    });
}

void ConfirmationForm::addStudent(const std::string& name, int studentId)
{
    // Overwritten for each student, so the last one stays selected, even when no tag can be made
    // for it.
    _selectedStudentId = studentId;
    auto tag = platform::ClassLibrary::instance().createAs<platform::Clip>(SetupFormKit::NAME_TAG_CLASS);
    if (!tag)
        return;
    tag->setName("tag" + std::to_string(_names.size()));
    tag->setMouseEnabled(false);
    tag->setMouseChildren(false);
    // 54 points high, one row each 61 points.
    tag->setScaleX(TAG_HEIGHT / DESIGN_TAG_HEIGHT);
    tag->setScaleY(TAG_HEIGHT / DESIGN_TAG_HEIGHT);
    tag->gotoAndStop(2);
    // Rows start at 0, 61, 122; with tags 54 high that leaves 7 points between them.
    tag->setY(ROW_STEP * static_cast<double>(_names.size()));
    if (auto sub = tag->childAs<platform::TextBox>("subLabel"))
        sub->setText("");
    // No second line here: the name takes the middle of the tag's height.
    if (auto label = tag->childAs<platform::TextBox>("label")) {
        label->setText(name);
        // Worked in unscaled design units, because the tag's scale applies to its children: a text
        // 24 high gives (64 - 24) / 2 = 20, less the gutter.
        label->setY((DESIGN_TAG_HEIGHT - label->textHeight()) / 2 - platform::TextLayout::GUTTER);
    }
    _list->addChild(tag);
    // A student without a tag adds no name, so the rows have no gaps.
    _names.push_back(name);
}

void ConfirmationForm::removeFromAssetForm()
{
    dispose();
    HeaderAndBodyScreen::removeFromAssetForm();
}

void ConfirmationForm::dispose()
{
    // The destructor may run when no run loop is left, hence the lookup that can give null.
    if (_enableTimer)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(_enableTimer);
    _enableTimer = 0;
    if (_getStarted)
        _getStarted->enable(false);
    _sent = true;
}

} // namespace qv
