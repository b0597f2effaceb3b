/*
 * Builds the lesson selector panel, a header with a Back button over the design clip that
 * LessonsSelector runs, and passes data and queries on to that book. layout() must come before
 * setData, because the book is created there. After Back the book is disposed and dropped, and
 * from then on the data calls do nothing and getSelectedLesson returns null.
 */
#include "views/screens/lessonSelector/LessonSelectorScreen.h"

#include <stdexcept>

#include "components/PageHeader/StudentPageHeader.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "utils/QVString.h"
#include "views/base/AssetContainer.h"
#include "views/base/ScreenUtils.h"
#include "views/screens/lessonSelector/LessonsSelector.h"

namespace qv {

LessonSelectorScreen::LessonSelectorScreen(std::shared_ptr<AssetContainer> holder) : _holder(std::move(holder))
{
    assetForm = _holder;
    regularEffectTime = EFFECT_SECONDS;
}

LessonSelectorScreen::~LessonSelectorScreen()
{
    if (_book)
        _book->dispose();
}

// Read while layout() fills the header, so studentName must be set before that; a later change
// doesn't reach the header by itself.
std::string LessonSelectorScreen::title() const
{
    return QVString::apostrophe(studentName) + " " + Config::PRODUCT_NAME;
}

void LessonSelectorScreen::layout()
{
    // A second call returns here, so header, body and book are built once.
    if (!_holder || _header)
        return;
    _header = std::make_shared<StudentPageHeader>(services().online);
    std::string error;
    auto body = platform::ClassLibrary::instance().createAs<platform::Clip>(BODY_CLASS, &error);
    if (!body)
        throw std::logic_error(std::string("lesson selector: no design clip ") + BODY_CLASS + ": " + error);
    headerMC = _header;
    bodyMC = body;
    // The body is added first so that the header lies above it.
    _holder->addChild(body);
    _holder->addChild(_header);
    useEffect();
    _header->show(title(), std::string(UIMessages::BUTTON_BACK));
    _book = std::make_shared<LessonsSelector>(body);
    // The button callback holds the screen weakly, so it neither keeps the panel alive nor touches
    // one that is gone when the posted call runs.
    std::weak_ptr<LessonSelectorScreen> self =
        std::static_pointer_cast<LessonSelectorScreen>(weak_from_this().lock());
    ScreenUtils::buttonDispatch(_holder, _header->getLeftButton(), std::string(QVEvents::EVENT_VIEW_BACK), true,
                                [self] {
                                    // After the event has gone out.
                                    if (auto* loop = platform::RunLoop::currentOrNull())
                                        loop->post([self] {
                                            if (auto screen = self.lock())
                                                screen->back();
                                        });
                                });
}

void LessonSelectorScreen::back()
{
    if (_book)
        _book->dispose();
    _book.reset();
}

void LessonSelectorScreen::setData(std::shared_ptr<ReportCard> card, std::shared_ptr<UserPreference> preferences)
{
    if (!_book)
        return;
    // The base layout is held back until there is data to show. It is called by its qualified name
    // because this class's own layout() would return at once, the header being there already. The
    // flag is cleared only when the body is still at alpha 0.
    if (_firstData && bodyMC && bodyMC->alpha() == 0) {
        _firstData = false;
        HeaderAndBodyScreen::layout();
    }
    _book->setData(std::move(card), std::move(preferences));
}

void LessonSelectorScreen::resetData()
{
    if (_book)
        _book->resetData();
}

void LessonSelectorScreen::update()
{
    if (_book)
        _book->update();
}

std::shared_ptr<LessonGrade> LessonSelectorScreen::getSelectedLesson() const
{
    return _book ? _book->getSelectedLesson() : nullptr;
}

void LessonSelectorScreen::enable(bool flag)
{
    // Before layout() there is no body to switch.
    if (!bodyMC)
        return;
    bodyMC->setMouseEnabled(flag);
    bodyMC->setMouseChildren(flag);
}

} // namespace qv
