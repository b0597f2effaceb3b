/*
 * Shows a switch for each student and works out who was added or removed by comparing the shared
 * records with the flags noted in setData. A toggle in the picker goes through onToggled into the
 * record itself, so other holders of the record see it before it is saved. Done only sends an
 * event; the caller reads the changes from here and calls confirmSaved once they are stored.
 * Without that call, restore puts the old flags back when the body is removed or the panel is
 * destroyed.
 */
#include "views/screens/parent/ParentDeviceStudents2.h"

#include "components/PageHeader/ParentPageHeader.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "components/unscroller/ItemData.h"
#include "components/unscroller/Unscroller4.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "model/data/StudentSubscription.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "testing/Debug.h"
#include "views/base/AssetContainer.h"
#include "views/screens/components/SetupFormBody.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

namespace {

constexpr const char* TITLE_PATTERN =
    "The students below have a current enrollment to {product}.\nToggle the buttons on and off to add or remove "
    "students\nfrom this device.";

// Up to three students are named and more are counted: four give "4 students will be added to this
// device." An empty list gives an empty string, by which getAlertMessage tells whether it needs
// one line or two.
std::string sentence(const std::vector<std::shared_ptr<StudentSubscription>>& students, const std::string& names,
                     const char* verb)
{
    if (students.empty())
        return {};
    const std::string who = students.size() > 3 ? std::to_string(students.size()) + " students" : names;
    return who + " will be " + verb + " this device.";
}

} // namespace

ParentDeviceStudents2::ParentDeviceStudents2(std::shared_ptr<AssetContainer> holder) : _holder(std::move(holder))
{
    assetForm = _holder;
}

ParentDeviceStudents2::~ParentDeviceStudents2()
{
    // Covers a panel destroyed before its body was removed. If eventBodyRemoved ran first, restore
    // returns at once and _picker is already null, so nothing is undone or disposed twice.
    restore();
    if (_picker) {
        _pickerListeners.clear();
        _picker->dispose();
    }
}

void ParentDeviceStudents2::layout()
{
    if (!_holder || bodyMC)
        return;
    auto header = SetupFormKit::header("Change Students Using This Device", std::string(UIMessages::BUTTON_BACK));
    headerMC = header;
    SetupFormKit::onHeaderTap(_taps, header->getLeftButton(), [this] {
        if (_left)
            return;
        _left = true;
        removeSlide();
    });
    auto body = SetupFormKit::paperBody();
    body->setName(BODY_NAME);
    bodyMC = body;
    _holder->addChild(headerMC);
    _holder->addChild(bodyMC);
    _title = SetupFormKit::label(*body, UIMessages::replace(TITLE_PATTERN, "{product}", Config::PRODUCT_NAME), 18, 60,
                                 14, 821, 84);
    _title->setName("title");
    std::string error;
    if (auto clip = platform::ClassLibrary::instance().createAs<platform::Clip>(PICKER_CLASS, &error)) {
        clip->setName("nameTagUnscrollerComponent");
        clip->moveTo(70, 100);
        body->addChild(clip);
        _picker = std::make_shared<Unscroller4>(clip);
        _pickerListeners.listen(*_picker, Unscroller4::EVENT_CLICK, [this](platform::Event&) { onToggled(true); });
        _pickerListeners.listen(*_picker, Unscroller4::CHANGE, [this](platform::Event&) { onToggled(false); });
    } else {
        Debug::msg(std::string("ParentDeviceStudents2: no design ") + PICKER_CLASS + ": " + error);
    }
    _done = SetupFormKit::nextButton(*body, DONE_X, DONE_Y, "Done");
    if (auto clip = _done->clip())
        clip->setName("btnOnDeviceNext");
    // Nothing has been toggled yet, so there is no change to submit.
    _done->enable(false);
    SetupFormKit::onTap(_taps, _done, [this] {
        if (_left || !doneEnabled())
            return;
        // doneEnabled looks at the student flags and not at the button, so it still holds here,
        // and updateDone can turn the button on again after a cancelled confirmation.
        _done->enable(false);
        SetupFormKit::send(bodyMC, QVEvents::EVENT_VIEW_PARENT_DEVICE_STUDENTS_SUBMIT);
    });
    _reset = SetupFormKit::button(*body, "btnResetApp", RESET_LABEL, 60, DONE_Y);
    SetupFormKit::onTap(_taps, _reset, [this] {
        if (!_left)
            SetupFormKit::send(bodyMC, RESET_EVENT);
    });
    HeaderAndBodyScreen::layout();
}

// Call this after layout: the picker is filled only if it exists by now, and layout does not hand
// it items stored earlier.
void ParentDeviceStudents2::setData(Students students, std::shared_ptr<StudentSubscriptionData>)
{
    _students = std::move(students);
    _items.clear();
    _selections.clear();
    for (const auto& s : _students) {
        if (!s)
            continue;
        auto item = std::make_shared<ItemData>(s->id, s->userName());
        item->setSelected(s->onDevice);
        _items.push_back(item);
        // The copied flag is the starting point. onToggled changes the record and not this copy,
        // so the two differ just for the students whose switch was changed.
        _selections.push_back({s, s->onDevice});
    }
    if (!_picker)
        return;
    _picker->setItemData(_items);
    // DONE_X_PAGED is the button's centre, not its left edge: with ten items and a clip 100 wide,
    // x becomes 430 - 50 = 380.
    _picker->init();
    // Centred under a paged list, at the right otherwise.
    if (_done && _done->clip() && _items.size() > 9)
        _done->clip()->setX(DONE_X_PAGED - _done->clip()->width() / 2);
}

// Both picker events end here and copy the entry's state into the matching record; only
// EVENT_CLICK, with fromTag true, also passes the entry back through updateItem.
void ParentDeviceStudents2::onToggled(bool fromTag)
{
    auto entry = _picker ? _picker->getSelectedData() : nullptr;
    if (!entry)
        return;
    // The loop does not stop at the first match, so records that share an id are all given the
    // same flag.
    for (auto& sel : _selections)
        if (sel.student && sel.student->id == entry->id())
            sel.student->onDevice = entry->selected();
    if (fromTag)
        _picker->updateItem(entry, entry->selected(), true);
    updateDone();
}

bool ParentDeviceStudents2::doneEnabled() const { return !getAdded().empty() || !getRemoved().empty(); }

void ParentDeviceStudents2::updateDone()
{
    if (_done)
        _done->enable(doneEnabled());
}

// Compares the present state with the start and not the taps: a student switched on and off again
// is in neither getAdded nor getRemoved.
ParentDeviceStudents2::Students ParentDeviceStudents2::getAdded() const
{
    Students out;
    for (const auto& sel : _selections)
        if (sel.student && sel.student->onDevice && !sel.onDevice)
            out.push_back(sel.student);
    return out;
}

ParentDeviceStudents2::Students ParentDeviceStudents2::getRemoved() const
{
    Students out;
    for (const auto& sel : _selections)
        if (sel.student && !sel.student->onDevice && sel.onDevice)
            out.push_back(sel.student);
    return out;
}

namespace {
// Entries are used without a null check, which holds because getAdded and getRemoved leave null
// students out.
std::string joined(const ParentDeviceStudents2::Students& students, const std::string& separator)
{
    std::string out;
    for (const auto& s : students)
        out += (out.empty() ? "" : separator) + s->userName();
    return out;
}
} // namespace

std::string ParentDeviceStudents2::getAddedNames(const std::string& separator) const
{
    return joined(getAdded(), separator);
}

std::string ParentDeviceStudents2::getRemovedNames(const std::string& separator) const
{
    return joined(getRemoved(), separator);
}

std::string ParentDeviceStudents2::getAlertMessage() const
{
    const std::string added = sentence(getAdded(), getAddedNames(), "added to");
    const std::string removed = sentence(getRemoved(), getRemovedNames(), "removed from");
    // With one sentence empty, the plain sum below is just the other one, without a stray line
    // break.
    if (!added.empty() && !removed.empty())
        return added + "\n" + removed;
    return added + removed;
}

void ParentDeviceStudents2::restore()
{
    // Runs at most once, and not at all after confirmSaved, so a later call cannot overwrite flags
    // that were stored or changed elsewhere since.
    if (_saved || _restored)
        return;
    _restored = true;
    for (auto& sel : _selections)
        if (sel.student)
            sel.student->onDevice = sel.onDevice;
}

void ParentDeviceStudents2::eventBodyRemoved(platform::Event&)
{
    restore();
    if (_picker) {
        _pickerListeners.clear();
        _picker->dispose();
        // Clearing the pointer tells the destructor that the picker has already been disposed of.
        _picker.reset();
    }
}

} // namespace qv
