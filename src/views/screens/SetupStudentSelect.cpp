/*
 * Lists students as tags in a masked, scrolling grid and lets one be chosen before Next is
 * enabled. setData comes before layout, which builds the window, the list and the buttons and then
 * adds a tag per student. Each added tag makes the list measure itself again, and from the third
 * tag on a slider is attached. _tags and _tagIds run in parallel: a tag's position in the one
 * gives its student id in the other.
 */
#include "views/screens/SetupStudentSelect.h"

#include "components/PageHeader/ParentPageHeader.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "components/sliders/SliderUI.h"
#include "components/sliders/WindowScroller.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "model/data/StudentSubscription.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "views/base/AssetContainer.h"
#include "views/screens/components/SetupFormBody.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

namespace {

constexpr double NAMES_X = 60;
constexpr double NAMES_Y = 135;
// The slider stands 30 to the right of the window and is placed by the window's middle height, so
// it follows if the window's size or position changes.
constexpr double SLIDER_X = NAMES_X + SetupStudentSelect::WINDOW_WIDTH + 30;
constexpr double SLIDER_Y = NAMES_Y + SetupStudentSelect::WINDOW_HEIGHT / 2;

} // namespace

SetupStudentSelect::SetupStudentSelect(std::shared_ptr<AssetContainer> holder, bool showBackButton)
    : _holder(std::move(holder)), _showBackButton(showBackButton)
{
    assetForm = _holder;
}

SetupStudentSelect::~SetupStudentSelect() = default;

// The second argument is accepted but not used; the page works from the list of students alone.
void SetupStudentSelect::setData(std::vector<std::shared_ptr<StudentSubscription>> students,
                                 std::shared_ptr<StudentSubscriptionData>)
{
    _students = std::move(students);
}

void SetupStudentSelect::layout()
{
    if (!_holder || bodyMC)
        return;
    headerMC = SetupFormKit::backHeader("Set Up", _showBackButton, QVEvents::EVENT_VIEW_SUBSCRIPTIONS_SETUP_STUDENT_SELECT_BACK);
    auto body = SetupFormKit::paperBody();
    body->setName("SetupStudentSelectBody");
    bodyMC = body;
    _holder->addChild(headerMC);
    _holder->addChild(bodyMC);
    // Right of the red margin: the header's first line is nearly as wide as the paper.
    SetupFormKit::label(*body, UIMessages::SUBSCRIPTIONS_SETUP_STUDENT_HEADER.str(), 24, 80, 16, 821, 110);
    // The names scroll through a window above the buttons; the list holding
    // them is masked by it, so that the names keep their whole height.
    _window = std::make_shared<platform::Shape>();
    _window->setName("namesWindow");
    _window->drawing().beginFill(0xFFFFFF);
    _window->drawing().drawRect(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    _window->drawing().endFill();
    _window->moveTo(NAMES_X, NAMES_Y);
    _list = std::make_shared<platform::Container>();
    _list->setName("namesList");
    _names = std::make_shared<platform::Container>();
    _names->setName("names");
    _names->setX(NAMES_X);
    _names->setY(NAMES_Y);
    // A clear backing from the top to a margin below the last row, so the
    // scroll brings the last row fully into the window.
    _namesBacking = std::make_shared<platform::Shape>();
    _namesBacking->setName("namesBacking");
    _names->addChild(_namesBacking);
    _list->addChild(_names);
    body->addChild(_list);
    body->addChild(_window);
    // The mask sits on the outer list while the scroller is given the inner names group, so the
    // names can move without taking the mask along.
    _list->setMask(_window);
    _addNew = SetupFormKit::button(*body, "addNewStudent", "Add new student", 120, 400, 0.75);
    _next = SetupFormKit::nextButton(*body, 620, 400);
    // Next stays off until tagPressed records a choice.
    _next->enable(false);
    SetupFormKit::onTap(_taps, _addNew, [this] { send(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT); });
    SetupFormKit::onTap(_taps, _next, [this] { send(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_SETUP_SELECT_NEXT); });
    // This comes after the names group, its backing and the body are in place, since adding a tag
    // uses them all. Null entries get no tag, so a tag's index can differ from the student's index
    // in _students.
    for (const auto& s : _students)
        if (s)
            addStudent(s->userName(), s->id);
    useEffect();
    HeaderAndBodyScreen::layout();
}

void SetupStudentSelect::addStudent(const std::string& name, int studentId)
{
    // When the tag cannot be created, neither vector grows, so they stay aligned.
    auto tag = platform::ClassLibrary::instance().createAs<platform::Clip>(SetupFormKit::NAME_TAG_CLASS);
    if (!tag)
        return;
    const size_t k = _tags.size();
    tag->setName("student" + std::to_string(k));
    // The remainder gives the column and the quotient the row: if a row held 3, tag 4 would land
    // in column 1 of row 1, both counted from 0.
    tag->setX(ITEMS_X + ITEM_STEP_X * static_cast<double>(k % STUDENTS_PER_ROW));
    tag->setY(ITEMS_Y + ITEM_STEP_Y * static_cast<double>(k / STUDENTS_PER_ROW));
    tag->setMouseChildren(false);
    tag->setButtonMode(true);
    tag->gotoAndStop(1);
    if (auto label = tag->childAs<platform::TextBox>("label"))
        label->setText(name);
    if (auto sub = tag->childAs<platform::TextBox>("subLabel"))
        sub->setText(Config::PRODUCT_NAME);
    // The index is captured rather than the tag. It stays right because tags are only appended, or
    // all cleared together with these listeners.
    _tagListeners.listen(*tag, platform::InputEvents::POINTER_DOWN, [this, k](platform::Event&) { tagPressed(k); });
    _names->addChild(tag);
    _tags.push_back(tag);
    _tagIds.push_back(studentId);
    // Called after the tag is stored, because the height is taken from the last tag.
    measureNames();
}

void SetupStudentSelect::measureNames()
{
    // Rounds up, so a partly filled row counts: with 3 to a row, 7 tags give (7 + 2) / 3 = 3 rows.
    // The last tag is in the lowest row, so its bottom edge plus ITEMS_Y, the same margin as above
    // the first row, ends the backing.
    const size_t rows = (_tags.size() + STUDENTS_PER_ROW - 1) / STUDENTS_PER_ROW;
    const double bottom = rows ? _tags.back()->y() + _tags.back()->height() + ITEMS_Y : 0;
    auto& backing = _namesBacking->drawing();
    backing.clear();
    // An alpha of 0 leaves the backing unseen while it still gives the group its full height.
    backing.beginFill(0xFFFFFF, 0);
    backing.drawRect(0, 0, WINDOW_WIDTH, bottom);
    backing.endFill();
    if (_tags.size() < 3)
        return;
    // Once there is a scroller, it only takes in the new height; building another would put a
    // second slider on the page.
    if (_scroller) {
        _scroller->update();
        return;
    }
    auto clip = platform::ClassLibrary::instance().createAs<platform::Clip>(SLIDER_CLASS);
    // Without the slider's artwork the names stay unscrolled, and the next added tag tries again.
    if (!clip)
        return;
    clip->setName("namesSlider");
    clip->moveTo(SLIDER_X, SLIDER_Y);
    bodyMC->addChild(clip);
    _slider = std::make_shared<SliderVertical>(clip);
    _scroller = std::make_unique<WindowScroller>(_window, _slider, _names);
}

std::shared_ptr<platform::Clip> SetupStudentSelect::tag(size_t index) const
{
    return index < _tags.size() ? _tags[index] : nullptr;
}

void SetupStudentSelect::tagPressed(size_t index)
{
    if (index >= _tags.size())
        return;
    const int id = _tagIds[index];
    // A second press on the chosen tag undoes the choice. Pressing the tag of student 7 stores 7
    // and enables Next; pressing it again stores -1 and disables Next. Only an id above 0 can be
    // undone this way.
    const bool clear = _selectedStudentId > 0 && _selectedStudentId == id;
    _selectedStudentId = clear ? -1 : id;
    // Visits all the tags, so the one chosen before goes back to frame 1 when another moves to
    // frame 2.
    for (size_t i = 0; i < _tags.size(); ++i)
        _tags[i]->gotoAndStop(!clear && i == index ? 2 : 1);
    if (_next)
        _next->enable(!clear);
}

void SetupStudentSelect::send(std::string_view name)
{
    // Without a body there is nothing to send from, so the call is ignored.
    if (!bodyMC)
        return;
    platform::Event e{std::string(name), true, false};
    bodyMC->dispatchEvent(e);
}

void SetupStudentSelect::removeFromAssetForm()
{
    // The tags and their listeners go with the body; the choice stays readable.
    _tagListeners.clear();
    _tags.clear();
    _tagIds.clear();
    // The scroller was built on the slider, so it is released first.
    _scroller.reset();
    _slider.reset();
    HeaderAndBodyScreen::removeFromAssetForm();
}

} // namespace qv
