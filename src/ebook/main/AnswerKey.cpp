/*
 * Loads the pages of an answer folder and builds one binder view from those that can be used. The
 * constructor turns the caller's handlers into a loader configuration, load() starts the reading,
 * and binder() then takes its pages from the same loader. The binder is kept until dispose(),
 * which lets go of it before the loader. Printing comes in as a pair of functions, which
 * readerPrinter() can supply.
 */
#include "ebook/main/AnswerKey.h"

#include <string_view>

#include "ebook/constants/MoviesTypes.h"
#include "ebook/ui/AnswersHome.h"
#include "ebook/utils/BookPrinter.h"
#include "ebook/utils/EBookUtils.h"
#include "ebook/utils/MoviesLoader.h"
#include "ebook/vo/PrintTaskVO.h"
#include "platform/print/PrintJob.h"

namespace qv::ebook {

// The header only forward-declares AnswersHome, so it holds its own copy of the event name; the
// build stops if the two texts drift apart.
static_assert(std::string_view(AnswerKey::BACK) == AnswersHome::BACK);

AnswerKey::AnswerKey(const std::string& courseId, const std::string& folder, Loading loading,
                     platform::Storage* storage)
{
    MoviesLoaderConfig config;
    config.id = courseId;
    config.path = folder;
    config.pending = true;
    config.cascade = true;
    config.init = std::move(loading.listed);
    // Wrapped only when a handler was given, since calling an empty std::function throws. The
    // leading double is dropped: the caller gets just done and total.
    if (loading.progress)
        config.progress = [progress = std::move(loading.progress)](double, int done, int total) {
            progress(done, total);
        };
    config.success = std::move(loading.loaded);
    // A page that cannot be read only counts as done: the load still ends with success.
    config.error = [] {};
    _loader = std::make_shared<MoviesLoader>(std::move(config), storage);
}

AnswerKey::~AnswerKey() = default;

void AnswerKey::load() { _loader->load(); }

std::shared_ptr<UIAbstract> AnswerKey::binder(const Chapters& chapters, ButtonsFactory& buttons, bool printing,
                                              const Printer& printer)
{
    // The arguments of the first call stay in force; later ones are ignored until dispose() drops
    // the binder.
    if (_book)
        return _book;
    MoviesVO movies;
    // Pages still loading at this moment are left out for good, so call this after the loaded
    // report.
    for (const auto& [stem, page] : _loader->getMovies())
        if (page->isComplete() && !page->isFailed())
            movies.add(stem, page);
    AnswersHome::Chapters bookChapters;
    for (const auto& chapter : chapters)
        bookChapters.push_back({chapter.page, chapter.title});
    _book = std::make_shared<AnswersHome>(EBookUtils::getSortedLessons(movies, MoviesTypes::ANSWERS, 0),
                                          std::move(bookChapters), buttons, printing);
    _book->setPrinter({printer.hasPrintJob, printer.print});
    return _book;
}

double AnswerKey::binderWidth() const { return _book ? _book->viewWidth() : 0; }

double AnswerKey::binderHeight() const { return _book ? _book->viewHeight() : 0; }

void AnswerKey::dispose()
{
    if (_book)
        _book->dispose();
    _book.reset();
    _loader->dispose();
}

AnswerKey::Printer AnswerKey::readerPrinter(std::function<void(const Printed&)> told)
{
    auto printer = std::make_shared<BookPrinter>(PrinterConfig::reader());
    Printer p;
    p.hasPrintJob = [] { return platform::PrintJob::isSupported(); };
    // The printer is shared by every copy of this function, so the last printer and error are read
    // from the object that has just printed.
    p.print = [printer, told = std::move(told)](const PrintTaskVO& task) {
        const auto outcome = printer->print(std::make_shared<PrintTaskVO>(task));
        Printed printed;
        printed.sent = outcome == BookPrinter::Outcome::Printed;
        printed.failed = outcome == BookPrinter::Outcome::Failed;
        printed.printer = printer->lastPrinter();
        printed.error = printer->lastError();
        if (told)
            told(printed);
    };
    return p;
}

} // namespace qv::ebook
