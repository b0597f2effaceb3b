#include "views/AnswerKeyBookView.h"

#include <algorithm>

#include "constants/Config.h"
#include "constants/CourseID.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "ebook/utils/BookPrinter.h"
#include "ebook/utils/MoviesLoader.h"
#include "ebook/vo/PrintTaskVO.h"
#include "ebook/constants/MoviesTypes.h"
#include "ebook/utils/EBookUtils.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "platform/display/Shape.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/print/PrintJob.h"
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

ebook::AnswersHome::Chapters AnswerKeyBookView::chapterTable(std::string_view code)
{
    auto two = [](const std::string& course, int tests) {
        return ebook::AnswersHome::Chapters{{0, course + ": Problem Set Answers"}, {tests, course + ": Chapter Test Answers"}};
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
    if (_loader)
        return;
    _viewRect = {0, 0, width, height};
    _chapters = chapterTable(Config::COURSE_ID);
    ebook::MoviesLoaderConfig config;
    config.id = Config::COURSE_ID;
    config.path = ANSWERS_PATH;
    config.pending = true;
    config.cascade = true;
    config.init = [this] { listed(); };
    config.progress = [this](double, int done, int total) { progress(done, total); };
    config.success = [this] { loaded(); };
    // A page that cannot be read only counts as done: the load still ends with success.
    config.error = [] {};
    _loader = std::make_shared<ebook::MoviesLoader>(std::move(config), storage);
}

void AnswerKeyBookView::listed()
{
    auto title = platform::ClassLibrary::instance().create("ebook4_anwer_key_loading_label_big");
    if (auto popups = services().popups())
        popups->showCustomDownloadAnimation(true, title);
    _animation = true;
    _loader->load();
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

    ebook::MoviesVO movies;
    for (const auto& [stem, page] : _loader->getMovies())
        if (page->isComplete() && !page->isFailed())
            movies.add(stem, page);
    auto pages = ebook::EBookUtils::getSortedLessons(movies, ebook::MoviesTypes::ANSWERS, 0);
    auto* buttons = services().buttons;
    if (!buttons) {
        Debug::msg("AnswerKeyBookView: no buttons factory, the answer key is not shown");
        return;
    }
    // Every device of this system prints (to a PDF when it has no printer).
    auto* model = services().model;
    _bookView = std::make_shared<ebook::AnswersHome>(std::move(pages), _chapters, *buttons,
                                                     !model || model->isPrintingSupported());
    if (!_printer.print) {
        // The system print job, or the PDF maker after the controller's dialog.
        auto printer = std::make_shared<ebook::BookPrinter>(ebook::PrinterConfig::reader());
        _printer.hasPrintJob = [] { return platform::PrintJob::isSupported(); };
        // The queue takes the job silently: the parent hears where it went,
        // as after the gradebook's print.
        std::weak_ptr<PopupManager> popups = services().popups();
        _printer.print = [printer, popups](const ebook::PrintTaskVO& task) {
            const auto outcome = printer->print(std::make_shared<ebook::PrintTaskVO>(task));
            std::string text;
            if (outcome == ebook::BookPrinter::Outcome::Printed)
                text = UIMessages::replace(UIMessages::ANSWER_KEY_PRINT_SENT, UIMessages::FIELD_PRINTER,
                                           printer->lastPrinter());
            else if (outcome == ebook::BookPrinter::Outcome::Failed)
                text = printer->lastError();
            auto manager = popups.lock();
            if (text.empty() || !manager)
                return;
            manager->show(PopupManager::PARENT, std::string(PopupLabel::SYS_MODAL_SMALL_TEXT),
                          [](const std::string&) {});
            manager->updatePopupText(AlertHtml::escape(text));
        };
    }
    _bookView->setPrinter(_printer);
    _bookView->scale(0.5);
    _bookView->moveTo((_viewRect.width - _bookView->viewWidth()) / 2,
                      (_viewRect.height - _bookView->viewHeight()) / 2 - 13);
    _listeners.listen(*_bookView, ebook::AnswersHome::BACK, [this](platform::Event&) { back(); });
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
    if (_bookView)
        _bookView->dispose();
    _bookView.reset();
    if (_loader)
        _loader->dispose();
    _wallpaper->setVisible(false);
}

} // namespace qv
