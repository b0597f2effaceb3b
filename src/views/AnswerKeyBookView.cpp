#include "views/AnswerKeyBookView.h"

#include <algorithm>

#include "constants/Config.h"
#include "constants/CourseID.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "components/ui/UIAbstract.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "platform/display/Shape.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/shell/LayoutGroup.h"
#include "popups/AlertHtml.h"
#include "popups/PopupLabel.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/base/ScreenServices.h"

namespace qv {

namespace {
constexpr uint32_t WALLPAPER = 0xDCE7F3;
} // namespace

AnswerKeyBookView::AnswerKeyBookView()
    : QVScreenView("AnswerKeyBookView", false),
      _screenContent(std::make_shared<platform::LayoutGroup>(platform::LayoutGroup::Direction::Basic))
{
    setTitle(TITLE);
    setName(TITLE);
    auto wallpaper = std::make_shared<platform::Shape>();
    wallpaper->drawing().beginFill(WALLPAPER);
    wallpaper->drawing().drawRect(0, 0, 960, 550);
    wallpaper->drawing().endFill();
    wallpaper->setName("answerKeyBookWP");
    wallpaper->setVisible(false);
    _wallpaper = wallpaper;
    _screenContent->setName("screenContent");
    addChild(_wallpaper);
    addChild(_screenContent);
}

AnswerKeyBookView::~AnswerKeyBookView() = default;

std::shared_ptr<ebook::AnswersHome> AnswerKeyBookView::bookView() const
{
    return _key ? _key->book() : nullptr;
}

std::shared_ptr<ebook::MoviesLoader> AnswerKeyBookView::loader() const { return _key ? _key->loader() : nullptr; }

ebook::AnswerKey::Chapters AnswerKeyBookView::chapterTable(std::string_view code)
{
    auto two = [](const std::string& course, int tests) {
        return ebook::AnswerKey::Chapters{{0, course + ": Problem Set Answers"}, {tests, course + ": Chapter Test Answers"}};
    };
    if (code == CourseID::PreCalculus)
        return two("Zed-Uzurovor", 44);
    if (code == CourseID::Algebra1)
        return two("Algebra 1", 56);
    if (code == CourseID::Algebra2)
        return two("Algebra 2", 56);
    if (code == CourseID::Geometry)
        return two("Geometry", 114);
    if (code == CourseID::PreAlgebra)
        return two("Pre-Algebra", 46);
    for (auto [math, n] : {std::pair{CourseID::Math3, 3}, {CourseID::Math4, 4}, {CourseID::Math5, 5},
                           {CourseID::Math6, 6}, {CourseID::Math7, 7}})
        if (code == math)
            return {{0, "Math " + std::to_string(n) + ": Answer Booklet"}};
    return {{0, "Answer Key"}};
}

void AnswerKeyBookView::onCreationComplete()
{
    dispatch(std::string(QVEvents::EVENT_VIEW_ANSWER_KEY_BOOK_CREATION_COMPLETE));
    services().watch(std::static_pointer_cast<platform::Container>(sharedSelf()));
}

void AnswerKeyBookView::onRemoving()
{
    PopupManager::onRemovingView(this);
    services().unwatch(*this);
}

void AnswerKeyBookView::init(double width, double height, platform::Storage* storage)
{
    if (_key)
        return;
    _viewRect = {0, 0, width, height};
    _chapters = chapterTable(Config::COURSE_ID);
    ebook::AnswerKey::Loading loading;
    loading.listed = [this] { listed(); };
    loading.progress = [this](int done, int total) { progress(done, total); };
    loading.loaded = [this] { loaded(); };
    _key = std::make_unique<ebook::AnswerKey>(Config::COURSE_ID, ANSWERS_PATH, std::move(loading), storage);
}

void AnswerKeyBookView::listed()
{
    auto title = platform::ClassLibrary::instance().create("ebook4_anwer_key_loading_label_big");
    if (auto popups = services().popups())
        popups->showCustomDownloadAnimation(true, title);
    _animation = true;
    _key->load();
}

void AnswerKeyBookView::progress(int done, int total)
{
    auto popups = services().popups();
    if (total > 0 && _animation && popups)
        popups->updateDownloadAnimationPercent(std::min(100.0, done * 100.0 / total));
}

void AnswerKeyBookView::loaded()
{
    if (_built)
        return;
    _built = true;
    if (auto popups = services().popups(); popups && _animation)
        popups->showCustomDownloadAnimation(false);
    _animation = false;
    _wallpaper->setVisible(true);

    auto* buttons = services().buttons;
    if (!buttons) {
        Debug::msg("AnswerKeyBookView: no buttons factory, the answer key is not shown");
        return;
    }
    // Every device of this system prints (to a PDF when it has no printer).
    auto* model = services().model;
    if (!_printer.print) {
        // The system print job, or the PDF maker after the controller's dialog.
        // The queue takes the job silently: the parent hears where it went,
        // as after the gradebook's print.
        std::weak_ptr<PopupManager> popups = services().popups();
        _printer = ebook::AnswerKey::readerPrinter([popups](const ebook::AnswerKey::Printed& printed) {
            std::string text;
            if (printed.sent)
                text = UIMessages::replace(UIMessages::ANSWER_KEY_PRINT_SENT, UIMessages::FIELD_PRINTER,
                                           printed.printer);
            else if (printed.failed)
                text = printed.error;
            auto manager = popups.lock();
            if (text.empty() || !manager)
                return;
            manager->show(PopupManager::PARENT, std::string(PopupLabel::SYS_MODAL_SMALL_TEXT),
                          [](const std::string&) {});
            manager->updatePopupText(AlertHtml::escape(text));
        });
    }
    _bookView = _key->binder(_chapters, *buttons, !model || model->isPrintingSupported(), _printer);
    _bookView->scale(0.5);
    _bookView->moveTo((_viewRect.width - _key->binderWidth()) / 2, (_viewRect.height - _key->binderHeight()) / 2 - 13);
    _listeners.listen(*_bookView, ebook::AnswerKey::BACK, [this](platform::Event&) { back(); });
    _screenContent->addElement(_bookView);
    _bookView->show();
}

void AnswerKeyBookView::back()
{
    if (_leaving)
        return;
    _leaving = true;
    if (_bookView)
        _bookView->setMouseChildren(false);
    dispatch(std::string(QVEvents::EVENT_VIEW_ANSWER_KEY_BOOK_BACK));
}

void AnswerKeyBookView::dispose()
{
    if (auto popups = services().popups(); popups && _animation)
        popups->showCustomDownloadAnimation(false);
    _animation = false;
    _listeners.clear();
    while (_screenContent->numElements() > 0)
        _screenContent->removeElement(_screenContent->elementAt(0).get());
    _bookView.reset();
    if (_key)
        _key->dispose();
    _wallpaper->setVisible(false);
}

} // namespace qv
