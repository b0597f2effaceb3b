/*
 * Builds a page of name tags and turns one tap into one choice. setData() must come before
 * layout(), which gives each non-null student a tag carrying its position in _students; a tap
 * brings that position to choose(), which stores it and sends the subclass's event from the
 * holder. Back and choose() share _left, so whichever runs first shuts out the other.
 */
#include "views/screens/parent/ParentStudentChoice.h"

#include "components/PageHeader/ParentPageHeader.h"
#include "components/unscroller/ItemData.h"
#include "components/unscroller/Unscroller2.h"
#include "constants/Colors.h"
#include "constants/UIMessages.h"
#include "model/data/StudentSubscription.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "testing/Debug.h"
#include "utils/QVUtils.h"
#include "views/base/AssetContainer.h"
#include "views/screens/components/SetupFormBody.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

ParentStudentChoice::ParentStudentChoice(std::shared_ptr<AssetContainer> holder) : _holder(std::move(holder))
{
    assetForm = _holder;
}

ParentStudentChoice::~ParentStudentChoice()
{
    if (_picker) {
        // Listening stops before dispose(), so nothing the picker sends while closing reaches this
        // half-destroyed panel.
        _pickerListeners.clear();
        _picker->dispose();
    }
}

void ParentStudentChoice::setData(Students students, std::shared_ptr<StudentSubscriptionData> accounts)
{
    _students = std::move(students);
    _accounts = std::move(accounts);
}

void ParentStudentChoice::layout()
{
    if (!_holder || bodyMC)
        return;
    auto [header, body] = SetupFormKit::paperPage(_taps, *_holder, title(), BODY_NAME, [this] {
        if (_left)
            return;
        _left = true;
        removeSlide();
    });
    headerMC = header;
    bodyMC = body;
    // A long product name would run out of the header: the title shrinks to fit.
    if (auto titleClip = header->childAs<platform::Container>("page_title"))
        for (const char* layer : {"tf_text", "tf_glow", "tf_shadow"})
            if (auto field = titleClip->childAs<platform::TextBox>(layer))
                QVUtils::reduceSinglelineText(field->text(), *field);

    std::vector<std::shared_ptr<ItemData>> items;
    // A null entry gets no tag but still uses up its position: in {A, null, C} the tags carry 0
    // and 2, so an id can index _students directly.
    for (size_t i = 0; i < _students.size(); ++i)
        if (_students[i])
            items.push_back(std::make_shared<ItemData>(static_cast<int>(i), _students[i]->userName()));
    std::string error;
    if (auto clip = platform::ClassLibrary::instance().createAs<platform::Clip>(PICKER_CLASS, &error)) {
        clip->setName(PICKER_NAME);
        clip->moveTo(70, 20);
        body->addChild(clip);
        _picker = std::make_shared<Unscroller2>(clip);
        _picker->setItemData(std::move(items));
        _pickerListeners.listen(*_picker, Unscroller::EVENT_CLICK, [this](platform::Event&) {
            if (auto chosen = _picker ? _picker->getSelectedData() : nullptr)
                choose(chosen->id());
        });
        _picker->init();
        if (_students.empty())
            clip->setVisible(false);
    } else {
        // The page goes on without name tags: Back and the extra parts still work, and _picker
        // stays null, which lock() and the destructor allow for.
        Debug::msg(std::string("ParentStudentChoice: no design ") + PICKER_CLASS + ": " + error);
    }
    addParts(*body);
    useEffect();
    HeaderAndBodyScreen::layout();
}

std::shared_ptr<StudentSubscription> ParentStudentChoice::getSelectedStudent() const
{
    // Covers -1, which means no choice yet, and any other negative index a subclass gives a
    // meaning of its own.
    if (_selected < 0 || _selected >= static_cast<int>(_students.size()))
        return nullptr;
    return _students[static_cast<size_t>(_selected)];
}

void ParentStudentChoice::lock(bool flag)
{
    _locked = flag;
    if (_picker)
        _picker->enable(!flag);
}

void ParentStudentChoice::choose(int index)
{
    if (_locked || _left)
        return;
    _left = true;
    // Stored before the event goes out, so its handler can already ask for the selected student.
    _selected = index;
    // Off the holder first, so the next panel is built on an empty one.
    auto holder = _holder;
    removeFromAssetForm();
    SetupFormKit::send(holder, submitEvent());
}

} // namespace qv
