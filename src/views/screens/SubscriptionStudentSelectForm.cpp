/*
 * Turns the account's enrolments into entries, shows each as a tag and keeps the marks made by
 * tapping. Data flows from setData to the entries, through layout to the tags, and back to the
 * account's students only when getData is called. A tap flips the entry's mark and its tag's
 * frame, and marking an entry without a student also sends an event. The two constructor flags
 * pick the header's wording and decide whether Next follows the marks. Entries must be set before
 * layout, which builds the tags once.
 */
#include "views/screens/SubscriptionStudentSelectForm.h"

#include "components/PageHeader/ParentPageHeader.h"
#include "components/dynamicButton/DynamicButton.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "views/base/AssetContainer.h"
#include "views/screens/components/SetupFormBody.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

namespace {

// Three tags a row between the paper's margin line and its right edge, at
// nine tenths of their design's size.
constexpr double TAGS_X = 100;
constexpr double TAGS_Y = 120;
constexpr double TAG_SCALE = 0.9;
constexpr double STEP_X = 270;
constexpr double STEP_Y = 80;
constexpr const char* TEXT_CLICK_TO_ASSIGN_STUDENT = "Click to Assign a Student";
constexpr const char* TEXT_COURSE = "course";

std::string unassignedEnrollmentsText()
{
    return "Here are the new " + Config::PRODUCT_NAME +
           " courses that you can assign to a student. Please select one you would like to start with or click "
           "\u201cBack\u201d.";
}

} // namespace

SubscriptionStudentSelectForm::SubscriptionStudentSelectForm(std::shared_ptr<AssetContainer> holder,
                                                             bool showBackButton, bool forceSetupCase)
    : _holder(std::move(holder)), _showBackButton(showBackButton), _forceSetupCase(forceSetupCase)
{
    assetForm = _holder;
}

SubscriptionStudentSelectForm::~SubscriptionStudentSelectForm() = default;

void SubscriptionStudentSelectForm::setData(std::shared_ptr<StudentSubscriptionData> accounts, bool unassignedOnly)
{
    _accounts = std::move(accounts);
    _entries.clear();
    if (!_accounts)
        return;
    auto list = unassignedOnly ? _accounts->getUnassignedSubscriptions() : _accounts->getSubscriptions();
    std::string course = std::string(TEXT_COURSE);
    // The first letter is raised for the label, "course" becoming "Course". The cast to unsigned
    // char is needed because std::toupper is undefined for negative values other than EOF.
    if (!course.empty())
        course[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(course[0])));
    for (const auto& sub : list) {
        ItemData item;
        item.id = static_cast<int>(_entries.size());
        item.subId = sub->id;
        // A student_id of 0 means the enrolment has no student. Its stringID then stays empty, and
        // that emptiness is what layout, tagPressed and getData test later.
        if (sub->student_id != 0) {
            if (auto student = _accounts->getStudentById(sub->student_id)) {
                item.label = student->userName();
                item.stringID = std::to_string(student->id);
                // The mark starts from the student's present state, so applying untouched entries
                // changes nothing.
                item.selected = student->onDevice;
            }
        } else {
            item.label = std::string(StudentSubscriptionData::UNUSED_NAME) + " " + Config::COURSE_ID + " " + course;
        }
        _entries.push_back(item);
    }
}

bool SubscriptionStudentSelectForm::nextEnabled() const { return _nextEnabled; }

std::shared_ptr<platform::Clip> SubscriptionStudentSelectForm::nextButtonClip() const
{
    auto header = parentPageHeader();
    return header ? header->getRightButton() : nullptr;
}

void SubscriptionStudentSelectForm::layout()
{
    // bodyMC doubles as the sign that the form is already built, so a second call adds no second
    // set of tags or listeners.
    if (!_holder || bodyMC)
        return;
    // The flags give three cases. Without Back it is the first run, with Next following the marks.
    // With Back alone it is the "Set Up" variant, which has a Back caption and none for Next. With
    // both flags the header reads "Enrollment Selection" and Next is enabled from the start.
    const bool firstRun = !_showBackButton;
    const bool setupVariant = _showBackButton && !_forceSetupCase;
    auto header = SetupFormKit::header(setupVariant ? "Set Up" : "Enrollment Selection",
                                       setupVariant ? std::string(UIMessages::BUTTON_BACK) : "",
                                       setupVariant ? "" : std::string(UIMessages::BUTTON_NEXT));
    headerMC = header;
    // Held weakly so that the handler stored in _taps does not keep the header alive. The cancel
    // event leaves from the header, while the other events leave from the body through send.
    std::weak_ptr<platform::Container> from = header;
    SetupFormKit::onHeaderTap(_taps, header->getLeftButton(), [from] {
        if (auto h = from.lock()) {
            platform::Event e{std::string(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_CANCEL), true, true};
            h->dispatchEvent(e);
        }
    });
    // The handler is attached in every case and tests _nextEnabled at the moment of the tap, so
    // later changes made by tagPressed count.
    SetupFormKit::onHeaderTap(_taps, header->getRightButton(), [this] {
        if (_nextEnabled)
            send(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_SELECT_PREVIEW);
    });
    auto body = SetupFormKit::paperBody();
    body->setName("ParentSubscriptionBody");
    bodyMC = body;
    _holder->addChild(headerMC);
    _holder->addChild(bodyMC);
    if (!_entries.empty())
        SetupFormKit::label(*body,
                            setupVariant ? unassignedEnrollmentsText()
                                         : UIMessages::SUBSCRIPTIONS_SETUP_ALL_ENROLLMENTS.str(),
                            21, 100, 30, 810, 80);
    int marked = 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        const auto& item = _entries[i];
        auto tag = platform::ClassLibrary::instance().createAs<platform::Clip>(SetupFormKit::NAME_TAG_CLASS);
        if (!tag)
            continue;
        tag->setName("entry" + std::to_string(i));
        // The remainder picks the column and the whole quotient the row. Entry 4 falls in column 1
        // of row 1, so x is 100 + 270 = 370 and y is 120 + 80 = 200.
        tag->setX(TAGS_X + STEP_X * static_cast<double>(i % PER_ROW));
        tag->setY(TAGS_Y + STEP_Y * static_cast<double>(i / PER_ROW));
        tag->setScaleX(TAG_SCALE);
        tag->setScaleY(TAG_SCALE);
        tag->setMouseChildren(false);
        tag->setButtonMode(true);
        if (auto label = tag->childAs<platform::TextBox>("label"))
            label->setText(item.label);
        if (auto sub = tag->childAs<platform::TextBox>("subLabel"))
            sub->setText(item.stringID.empty() ? std::string(TEXT_CLICK_TO_ASSIGN_STUDENT)
                                               : Config::PRODUCT_NAME);
        // Frame 2 is the marked look and frame 1 the unmarked one; tagPressed switches between the
        // same two.
        tag->gotoAndStop(item.selected ? 2 : 1);
        _tagListeners.listen(*tag, platform::InputEvents::POINTER_DOWN, [this, i](platform::Event&) { tagPressed(i); });
        body->addChild(tag);
        _tags.push_back(tag);
        marked += item.selected ? 1 : 0;
    }
    // On the first run at least one mark is required, and students already on the device count.
    // Otherwise the value is fixed here, as tagPressed changes it only on the first run.
    _nextEnabled = firstRun ? marked > 0 : _forceSetupCase;
    if (header->rightButtonParent)
        header->rightButtonParent->enable(_nextEnabled);
    HeaderAndBodyScreen::layout();
}

std::shared_ptr<platform::Clip> SubscriptionStudentSelectForm::tag(size_t index) const
{
    return index < _tags.size() ? _tags[index] : nullptr;
}

void SubscriptionStudentSelectForm::tagPressed(size_t index)
{
    if (index >= _entries.size())
        return;
    auto& item = _entries[index];
    item.selected = !item.selected;
    if (index < _tags.size())
        _tags[index]->gotoAndStop(item.selected ? 2 : 1);
    // Counted afresh over all entries, since one tap alone cannot tell whether Next stays enabled.
    // With two marked, clearing one leaves 1 and Next stays on; clearing the other gives 0 and
    // turns it off.
    int marked = 0;
    for (const auto& e : _entries)
        marked += e.selected ? 1 : 0;
    if (!_showBackButton) {
        _nextEnabled = marked > 0;
        if (auto header = parentPageHeader(); header && header->rightButtonParent)
            header->rightButtonParent->enable(_nextEnabled);
    }
    // Only marking sends the event; a second tap that clears the mark sends nothing. The
    // subscription id is stored first, so a listener can read it through selectedSubscriptionId
    // during the dispatch.
    if (item.selected && item.stringID.empty()) {
        _selectedSubscriptionId = item.subId;
        send(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_SELECT_UNASSIGNED);
    }
}

void SubscriptionStudentSelectForm::send(std::string_view name)
{
    // The body is the sender, so before layout there is nothing to send from and the call does
    // nothing.
    if (!bodyMC)
        return;
    platform::Event e{std::string(name), true, false};
    bodyMC->dispatchEvent(e);
}

std::shared_ptr<StudentSubscriptionData> SubscriptionStudentSelectForm::getData()
{
    if (!_accounts)
        return nullptr;
    // Both states are applied, so a student whose mark was cleared is set to false, not just left
    // out. Entries without a student are skipped, having no id to apply a mark to.
    for (const auto& item : _entries)
        if (!item.stringID.empty())
            _accounts->setStudentOnDevice(item.stringID, item.selected);
    return _accounts;
}

} // namespace qv
