/*
 * Fills a ready-made grid of numbered button clips with the problems of a lesson or test and turns
 * a tap into a problem index. The constructor finds the named parts and prepares the lecture
 * button, setup then labels, tints and trims the slots, and layout scales and centres what is
 * left. Layout belongs after setup, because it measures the grid as it stands. A tap stores the
 * selected index before the change event goes out, so listeners can read it from the grid.
 */
#include "views/screens/components/lesson/LessonProblemNavigation.h"

#include "components/dynamicButton/LabelledButtonParts.h"

#include "constants/Colors.h"
#include "model/data/LessonGrade.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "utils/QVUtils.h"

namespace qv {

namespace {

void setText(const std::shared_ptr<platform::Clip>& button, const std::string& text, bool blackLabel = false)
{
    auto label = button ? button->childAs<platform::TextBox>("tf_label") : nullptr;
    if (!label)
        return;
    label->setText(text);
    if (blackLabel)
        label->setColorTransform(platform::ColorTransform::solid(0x000000));
}

void tint(const std::shared_ptr<platform::Clip>& button, const ColorData& colour)
{
    auto body = button ? button->childByName("mc_btn") : nullptr;
    if (!body)
        return;
    // The filter list is replaced, not added to, so a second tint does not mix with the first.
    auto filter = colour.getFilterData();
    body->setFilters({filter});
    // The label reads on the dyed slot (a black label keeps its own colour).
    if (auto label = button->childAs<platform::TextBox>("tf_label"))
        labelledbutton::labelFollowsDye(*body, *label, label->defaultTextFormat().color.value_or(0xFFFFFF), *filter);
}

} // namespace

LessonProblemNavigation::LessonProblemNavigation(bool isQuiz, bool bonusRound) : _isQuiz(isQuiz), _bonusRound(bonusRound)
{
    // The backdrop is added first so that it lies beneath the buttons, and it takes no pointer
    // input itself.
    _fadeBackground = std::make_shared<platform::Container>();
    _fadeBackground->setMouseEnabled(false);
    addChild(_fadeBackground);
    _asset = platform::ClassLibrary::instance().createAs<platform::Clip>(ASSET_CLASS);
    // An empty clip stands in when the class is not found. The lookups by name then give null,
    // which is tested wherever a part is used, and the grid shows no buttons.
    if (!_asset)
        _asset = std::make_shared<platform::Clip>();
    addChild(_asset);
    _headerTab = _asset->childAs<platform::Clip>("lessonTab");
    _headerLabel = _headerTab ? _headerTab->childAs<platform::TextBox>("headerTabLabel") : nullptr;
    _closeBtn = _asset->childByName("closeNavBtn");
    if (_closeBtn)
        _listeners.listen(*_closeBtn, platform::InputEvents::POINTER_UP, [this](platform::Event&) {
            platform::Event event(CLOSE_NAV, true, true);
            dispatchEvent(event);
        });
    _lectureBtn = _asset->childAs<platform::Clip>("lectureButton");
    if (_lectureBtn) {
        if (_isQuiz) {
            _lectureBtn->setVisible(false);
        } else {
            for (const char* part : {"mc_btn", "mc_shd"})
                if (auto item = _lectureBtn->childByName(part)) {
                    item->setWidth(item->width() + 44);
                    item->setHeight(item->height() + 22);
                }
            if (auto label = _lectureBtn->childByName("tf_label")) {
                // The label grows by the same 44 as the button and moves down by 11, half of the
                // added height of 22, to stay in the middle.
                label->setWidth(label->width() + 44);
                label->setY(label->y() + 11);
            }
            setText(_lectureBtn, "Watch the Lecture", true);
            tint(_lectureBtn, Colors::COLORDATA_YELLOW_BUTTON);
            listenForTap(_lectureBtn);
        }
    }
}

LessonProblemNavigation::~LessonProblemNavigation() = default;

std::shared_ptr<platform::Clip> LessonProblemNavigation::slot(int n) const
{
    return _asset->childAs<platform::Clip>("navBtn" + std::to_string(n));
}

void LessonProblemNavigation::setLessonName(const std::string& text)
{
    if (_headerLabel)
        _headerLabel->setText(text);
}

std::string LessonProblemNavigation::shortLabel(const std::string& label)
{
    // Cuts from the suffix on, so "7 (not graded)" becomes "7 " with its blank kept. A label
    // without the suffix is returned whole.
    const auto at = label.find(OPTIONAL_SUFFIX);
    return at == std::string::npos ? label : label.substr(0, at);
}

std::string LessonProblemNavigation::resultKey(const ProblemData& problem)
{
    const std::string& mark = problem.field_problems;
    if (mark == ProblemData::PROB_CORRECT)
        return "correct";
    if (mark == ProblemData::PROB_WRONG)
        return "wrong";
    // An incomplete problem can be tried again only after exactly one attempt and with a second
    // chance: one attempt gives "incomplete", two give "wrong".
    if (mark == ProblemData::PROB_INCOMPLETE)
        return problem.hasSecondChance && problem.field_attempts == 1 ? "incomplete" : "wrong";
    if (mark == ProblemData::PROB_NOT_ATTEMPTED)
        return "not tried";
    return "";
}

void LessonProblemNavigation::listenForTap(const std::shared_ptr<platform::Clip>& button)
{
    button->setButtonMode(true);
    // The children take no pointer input, so a tap on the label or body counts as one on the
    // button. Its name is copied into the handler, and onTap works out the index from it.
    button->setMouseChildren(false);
    const std::string name = button->name();
    _listeners.listen(*button, platform::InputEvents::CLICK, [this, name](platform::Event& e) { onTap(e, name); });
}

void LessonProblemNavigation::fillSlot(int n, const std::string& label, const std::string& key)
{
    auto button = slot(n);
    if (!button)
        return;
    listenForTap(button);
    button->setScale(0.7);
    if (key == "correct") {
        setText(button, label);
        tint(button, Colors::COLORDATA_LIGHT_GREEN_BUTTON);
    } else if (key == "wrong") {
        setText(button, label);
        tint(button, Colors::COLORDATA_RED_BUTTON);
    } else if (key == "incomplete") {
        setText(button, TRY_AGAIN);
        tint(button, Colors::COLORDATA_LIGHT_PURPLE_BUTTON);
    } else {
        setText(button, label);
        tint(button, Colors::COLORDATA_GREY_BUTTON);
    }
    // The width is set after the scale, which would otherwise change it again; filled slots thus
    // end up equally wide.
    button->setWidth(130);
}

void LessonProblemNavigation::setup(const std::shared_ptr<LessonGrade>& lesson)
{
    _iterate = 0;
    auto list = lesson ? lesson->getProblemDataCollectionClone(!_isQuiz) : nullptr;
    if (list) {
        const auto& entries = list->getAndBuildProblemDataList(!_isQuiz);
        // In a lesson, entry 0 is the lecture, which has its own button, so slot 0 shows entry 1.
        // A test starts at entry 0.
        for (size_t i = _isQuiz ? 0 : 1; i < entries.size() && _iterate < SLOTS; ++i) {
            fillSlot(_iterate, shortLabel(entries[i]->getLabel()), resultKey(*entries[i]));
            ++_iterate;
        }
    }
    // Bonus Round takes the slot after the last problem: 20 problems fill slots 0 to 19 and it
    // gets slot 20. With all 36 slots filled it is not shown.
    if (_bonusRound && _iterate < SLOTS) {
        _bonusRoundBtn = slot(_iterate);
        if (_bonusRoundBtn) {
            listenForTap(_bonusRoundBtn);
            setText(_bonusRoundBtn, "Bonus Round", true);
            tint(_bonusRoundBtn, Colors::COLORDATA_YELLOW_BUTTON);
            if (_iterate != 29) {
                for (const char* part : {"mc_btn", "mc_shd"})
                    if (auto item = _bonusRoundBtn->childByName(part))
                        item->setWidth(item->width() + 240);
                _bonusRoundBtn->setScale(0.72);
                _bonusRoundBtn->setX(_bonusRoundBtn->x() + 135);
            }
        }
        ++_iterate;
    }
    // Unused slots are removed from the asset and nothing here puts them back, so set up a grid
    // once.
    for (int n = _iterate; n < SLOTS; ++n)
        if (auto button = slot(n))
            _asset->removeChild(button.get());
}

void LessonProblemNavigation::onTap(platform::Event& e, const std::string& name)
{
    e.stopPropagation();
    // Drops the first six characters: "navBtn12" leaves "12", and "lectureButton" leaves
    // "eButton". Slot 12 is index 12 in a test but 13 in a lesson, where index 0 is the lecture.
    // Renaming the clips would break this.
    const std::string rest = name.size() > 6 ? name.substr(6) : std::string();
    if (rest == "eButton") {
        _selectedIndex = 0;
    } else {
        const int n = std::atoi(rest.c_str());
        _selectedIndex = _isQuiz ? n : n + 1;
    }
    platform::Event event(NAV_CHANGE, true, true);
    dispatchEvent(event);
}

void LessonProblemNavigation::layout(double width, double height, double minScale)
{
    setScale(1);
    const double limit = 0.8 * height;
    const double gridHeight = _asset->bounds(this).height;
    // In designs narrower than 1.9 to 1, minScale counts in the test. At 960 by 550 the limit is
    // 440, so a grid 500 high stays at full size with minScale 0.8 (400), but with minScale 1 it
    // is scaled to 440 / 500 * 0.96 = 0.8448.
    const double tested = width / height < 1.9 ? gridHeight * minScale : gridHeight;
    if (tested > limit) {
        double s = limit / gridHeight * 0.96;
        setScale(s);
        if (gridHeight * s > limit)
            setScale(s * minScale);
    }
    const double w = _asset->bounds(this).width * scaleX();
    const double h = gridHeight * scaleY();
    moveTo((width - w) / 2, (height - h) / 2);
    // The backdrop is a child and shrinks with the grid, so a smaller scale gets a larger factor:
    // 1.5 at scale 1, 1.7 at scale 0.8. The old shade is removed first, or repeated layouts would
    // darken the screen further.
    const double k = 2.5 - scaleX();
    _fadeBackground->removeChildren();
    auto shade = std::make_shared<platform::Shape>();
    QVUtils::drawShape(shade.get(), width * k, height * k, 0x000000, 0.6);
    _fadeBackground->addChild(shade);
    _fadeBackground->moveTo(-10 - x() * k, -10 - y() * k);
    _laidOut = true;
}

} // namespace qv
