/*
 * Draws one lesson entry on a page clip and turns a press of its button into EVENT_SELECT. setInfo
 * is the centre: it fills the texts, stamp, lock and button from a LessonGrade, and hides the
 * whole clip when there is no grade. Entry, stack frame and brightness each exist twice, as stored
 * and as shown, so that a page turn can change the picture for a while and restoreInfo or
 * restoreStack can bring the stored state back.
 */
#include "views/screens/lessonSelector/LessonSelectorPage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "components/dynamicButton/DynamicButton.h"
#include "constants/Colors.h"
#include "constants/Config.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/valueobjects/LessonCompletionState.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "utils/QVUtils.h"

namespace qv {

namespace {

constexpr const char* TEXT_FIELDS[] = {"title", "page", "lesson", "status", "score"};

// The course figure that replaces the topic on test pages, or none.
const char* courseFigure(const std::string& course)
{
    if (course == "M3")
        return "hydrantM3";
    if (course == "M4")
        return "gatorM4";
    if (course == "M5")
        return "pickleM5";
    if (course == "M6")
        return "toasterM6";
    if (course == "M7")
        return "dogM7";
    return nullptr;
}

// Throws, so that a clip lacking a needed child fails while the page is being built and not at a
// later use.
template <typename T = platform::DisplayItem>
std::shared_ptr<T> required(const platform::Container& parent, const char* name)
{
    auto child = parent.childAs<T>(name);
    if (!child)
        throw std::logic_error(std::string("lesson book page: no child ") + name);
    return child;
}

// The last-work date when any practice or graded problem was tried, else empty.
std::string lastWorkDate(const Grade& grade)
{
    if (grade.checkAttempts(true) || grade.checkAttempts(false))
        return grade.lastwork;
    return {};
}

} // namespace

LessonSelectorPage::LessonSelectorPage(std::shared_ptr<platform::Clip> clip, bool isLeft)
    : _clip(std::move(clip)), _isLeft(isLeft)
{
    if (!_clip)
        throw std::logic_error("lesson book page: no page clip");
    _content = required<platform::Clip>(*_clip, "content");
    _back = required<platform::Clip>(*_clip, "back");
    _lock = required<platform::Clip>(*_clip, "lock");
    _mark = required(*_clip, "mark");
    _quizBuddy = required(*_content, "quizBuddy");
    _back->gotoAndStop(1);
    _lock->gotoAndStop(1);
    // These parts are optional and skipped when absent. Mouse input is turned off on them, as on
    // the texts below, so that they don't catch taps meant for the button.
    for (const char* name : {"scontent", "stamp", "offline", "yellowHighlight", "pScoreLabel"})
        if (auto item = _content->childByName(name))
            item->setMouseEnabled(false);
    for (const char* name : TEXT_FIELDS)
        required(*_content, name)->setMouseEnabled(false);
    _back->setMouseEnabled(false);
    _mark->setMouseEnabled(false);
    _quizBuddy->setMouseEnabled(false);

    _button = std::make_shared<DynamicButton>(required<platform::Clip>(*_content, "button"));
    _button->dye(Colors::COLORDATA_LIGHT_GREEN);
    _button->say(LABEL_LESSON);
    _listeners.listen(*_button, DynamicButton::EVENT_CLICK, [this](platform::Event&) { dispatch(EVENT_SELECT); });

    const char* figure = courseFigure(Config::COURSE_ID);
    // The figure is picked once here, since it depends on the course alone; setInfo later shows or
    // hides the whole group. A course without a figure leaves every child hidden.
    if (auto* group = dynamic_cast<platform::Container*>(_quizBuddy.get()))
        for (const auto& child : group->children())
            child->setVisible(figure && child->name() == figure);
    _mark->setVisible(false);
    reset();
}

LessonSelectorPage::~LessonSelectorPage() = default;

platform::TextBox* LessonSelectorPage::field(const std::string& name) const
{
    return dynamic_cast<platform::TextBox*>(_content->childByName(name).get());
}

// Searches the content clip first and the page clip second, so a name present in both gives the
// one in the content. The result is null when neither has it, and the display tree keeps
// ownership.
platform::DisplayItem* LessonSelectorPage::part(const std::string& name) const
{
    if (auto item = _content->childByName(name))
        return item.get();
    return _clip->childByName(name).get();
}

// Leaves the page blank and locked, with its button off, until setInfo supplies an entry. _number
// keeps its last value.
void LessonSelectorPage::reset()
{
    _info.reset();
    for (const char* name : TEXT_FIELDS)
        if (auto* text = field(name))
            text->setText("");
    _quizBuddy->setVisible(false);
    if (auto* stamp = part("stamp"))
        stamp->setVisible(false);
    if (auto* offline = part("offline"))
        offline->setVisible(false);
    if (auto* title = field("title"))
        title->setVisible(true);
    _button->enable(false);
    _lock->setVisible(true);
}

// Storing and drawing are separate steps. With passing set, the entry is drawn but _info and
// _number stay as they were, so getInfo still answers for the stored entry and restoreInfo can
// redraw it.
void LessonSelectorPage::setInfo(int number, std::shared_ptr<LessonGrade> entry, bool passing)
{
    if (!passing) {
        _info = entry;
        _number = number;
    }
    // An absent entry is normal, for instance beside the first lesson, and hides the page. Unless
    // passing, the stored entry has already been replaced by then, so getInfo returns the empty
    // one too.
    if (!entry || !entry->gradeData) {
        _clip->setVisible(false);
        return;
    }
    const Grade& grade = *entry->gradeData;
    const LessonInfoConfig* config = entry->lessonConfig.get();

    field("lesson")->setText(config ? config->lessonLabel : std::string());
    field("title")->setText(config ? config->getTopicCleaned() : std::string());
    field("page")->setText(std::to_string(number));
    // A score of 0 shows as blank, without its label; 85 shows as "85%".
    field("score")->setText(grade.score > 0 ? std::to_string(grade.score) + "%" : std::string());
    if (auto* label = part("pScoreLabel"))
        label->setVisible(grade.score > 0);

    auto* highlight = part("yellowHighlight");
    if (grade.isNewLesson) {
        field("status")->setText(LessonCompletionState::NEW);
        _button->dye(Colors::COLORDATA_LIGHT_GREEN);
        if (highlight)
            highlight->setVisible(true);
        // A new lesson shows no stamp, whatever its complete value says.
        complete(false);
    } else {
        // A lesson no longer flagged as new still reads as new in the status text while no problem
        // has been tried, but it gets the student button colour and no highlight.
        const std::string date = lastWorkDate(grade);
        field("status")->setText(date.empty() ? std::string(LessonCompletionState::NEW)
                                              : "Last Work Done On: " + date);
        if (highlight)
            highlight->setVisible(false);
        complete(grade.complete != 0);
        _button->dye(Colors::COLORDATA_STUDENT_BUTTON);
    }

    // Figure and title take turns: the title is hidden just when a quiz page has a course figure
    // to show in its place.
    const bool figure = grade.isQuiz && courseFigure(Config::COURSE_ID) != nullptr;
    _quizBuddy->setVisible(figure);
    field("title")->setVisible(!figure);
    setLocked(entry->locked);

    _button->enable(true);
    if (grade.isQuiz)
        _button->say(QVUtils::isMathProduct(Config::COURSE_ID) ? LABEL_QUIZ : LABEL_TEST);
    else
        _button->say(LABEL_LESSON);

    // The mark follows the stored entry, also while another one passes.
    if (auto* offline = part("offline"))
        offline->setVisible(_info && _info->lessonConfig && _info->lessonConfig->downloaded != 0);
    _clip->setVisible(true);
}

// Ends a passing display by drawing the stored entry again under its stored number.
void LessonSelectorPage::restoreInfo() { setInfo(_number, _info); }

void LessonSelectorPage::bookmark(bool flag) { _mark->setVisible(flag); }
bool LessonSelectorPage::isMarked() const { return _mark->visible(); }

void LessonSelectorPage::complete(bool flag)
{
    if (auto* stamp = part("stamp"))
        stamp->setVisible(flag);
}

bool LessonSelectorPage::isCompleted() const
{
    auto* stamp = part("stamp");
    return stamp && stamp->visible();
}

void LessonSelectorPage::setLocked(bool flag) { _lock->setVisible(flag); }
bool LessonSelectorPage::isLocked() const { return _lock->visible(); }

void LessonSelectorPage::setEnabled(bool flag)
{
    _clip->setMouseEnabled(flag);
    _clip->setMouseChildren(flag);
}

void LessonSelectorPage::setVisible(bool flag) { _clip->setVisible(flag); }

// Scales the position in the book to the frames of the stack clip. At page 30 of 120 with 20
// frames, 30 / 120 * 20 gives _stackFrame 5. A count of 0 is taken as 1 to avoid dividing by zero.
void LessonSelectorPage::updateStack(int page, int count)
{
    const int frames = _back->totalFrames();
    _stackFrame = static_cast<int>(std::lround(static_cast<double>(page) / std::max(count, 1) * frames));
    _stackCount = count;
    showStackFrames();
}

// The left stack grows as the right one shrinks: with _stackFrame 5 of 20 the left page shows
// frame 5 and the right page frame 15. Frame 1 is the lowest, so a result of 0 is raised to it.
// The lock clip follows the same frame to match the edge drawn behind it.
void LessonSelectorPage::showStackFrames()
{
    const int frames = _back->totalFrames();
    const int frame = std::max(1, _isLeft ? _stackFrame : frames - _stackFrame);
    _back->gotoAndStop(frame);
    _lock->gotoAndStop(frame);
}

int LessonSelectorPage::backFrame() const { return _back->currentFrame(); }

// Shows the bare page without losing anything: _stackFrame isn't touched, and passing keeps
// _brightness for restoreStack.
void LessonSelectorPage::hideStack()
{
    _back->gotoAndStop(1);
    _lock->gotoAndStop(1);
    updateBrightness(std::nullopt, true);
}

void LessonSelectorPage::restoreStack()
{
    showStackFrames();
    updateBrightness(_brightness, true);
}

platform::ColorTransform LessonSelectorPage::brightnessTransform(std::optional<double> brightness)
{
    platform::ColorTransform t;
    if (!brightness || *brightness == 0)
        return t;
    const double b = std::clamp(*brightness, -1.0, 1.0);
    const double keep = 1 - std::abs(b);
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = keep;
    if (b > 0)
        t.redOffset = t.greenOffset = t.blueOffset = 255 * b;
    return t;
}

// Back, lock and content are shaded alike so that the page looks like one sheet. With passing set,
// the shade is shown but not remembered.
void LessonSelectorPage::updateBrightness(std::optional<double> brightness, bool passing)
{
    const auto t = brightnessTransform(brightness);
    for (platform::DisplayItem* item : {static_cast<platform::DisplayItem*>(_back.get()),
                                        static_cast<platform::DisplayItem*>(_lock.get()),
                                        static_cast<platform::DisplayItem*>(_content.get())})
        item->setColorTransform(t);
    if (!passing)
        _brightness = brightness;
}

void LessonSelectorPage::blur()
{
    auto filter = std::make_shared<platform::BlurFilter>(20, 0, 3);
    _content->setFilters({filter});
    _lock->setFilters({filter});
}

// Empties the filter lists of both clips, so a filter set there by other code would go as well.
void LessonSelectorPage::removeBlur()
{
    _content->setFilters({});
    _lock->setFilters({});
}

double LessonSelectorPage::pageWidth() const
{
    if (auto area = _clip->childByName("area"))
        return area->width();
    return _clip->width();
}

} // namespace qv
