#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {
class ButtonsFactory;
class UIAbstract;
} // namespace qv

namespace qv::platform {
class Storage;
}

namespace qv::ebook {

class AnswersHome;
class MoviesLoader;
class PrintTaskVO;

// The reader's answer key as the screen that shows it uses it: the answer
// folder listed and its pages loaded one by one, then the binder over the
// pages that loaded, printing through the printer it is handed. A page that
// cannot be read only counts as done, so the load always ends.
class AnswerKey {
public:
    // Sent on the binder when the parent leaves it.
    static constexpr const char* BACK = "EVENT_VIEW_ANSWER_KEY_BOOK_BACK";
    struct Chapter {
        int page;
        std::string title;
    };
    using Chapters = std::vector<Chapter>;
    // What prints a task: whether the device has a print job, and the printer itself.
    struct Printer {
        std::function<bool()> hasPrintJob;
        std::function<void(const PrintTaskVO&)> print;
    };
    // What the load reports: the folder listed, pages done of all, the load ended.
    struct Loading {
        std::function<void()> listed;
        std::function<void(int done, int total)> progress;
        std::function<void()> loaded;
    };
    // A print the device's print job took (sent, to printer) or refused (failed, with error).
    struct Printed {
        bool sent = false;
        bool failed = false;
        std::string printer;
        std::string error;
    };

    // Lists the folder at once (a path with a "." lies in the package folder;
    // storage: null for Storage::instance()); load() after the listing.
    AnswerKey(const std::string& courseId, const std::string& folder, Loading loading,
              platform::Storage* storage = nullptr);
    ~AnswerKey();

    void load();
    // The binder over the pages loaded, in the reader's design; made once,
    // later calls give the same binder.
    std::shared_ptr<UIAbstract> binder(const Chapters& chapters, ButtonsFactory& buttons, bool printing,
                                       const Printer& printer);
    // The binder's size at its scale; 0 before it is made.
    double binderWidth() const;
    double binderHeight() const;
    void dispose();

    // The reader's own printer: the device's print job, or, without one, the
    // PDF maker (the host has shown its dialog). told hears of each print
    // the job took or refused.
    static Printer readerPrinter(std::function<void(const Printed&)> told);

    const std::shared_ptr<MoviesLoader>& loader() const { return _loader; }
    const std::shared_ptr<AnswersHome>& book() const { return _book; }

private:
    std::shared_ptr<MoviesLoader> _loader;
    std::shared_ptr<AnswersHome> _book;
};

} // namespace qv::ebook
