#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::platform {
class DisplayItem;
}

namespace qv::ebook {

class MoviesLoader;

// The loaded page movies of the textbook, keyed by file name up to the first
// dot, and the lists the data service sorts them into. Each list is set once:
// a later set is ignored, and the getters give copies.
class MoviesVO {
public:
    using Page = std::shared_ptr<platform::DisplayItem>;
    using Pages = std::vector<Page>;

    MoviesVO() = default;
    // The loader's pages by stem, as they stand now; one that failed or never
    // loaded is left out. The loader goes with this record's dispose.
    explicit MoviesVO(std::shared_ptr<MoviesLoader> loader);

    void add(const std::string& name, Page page);
    // The page of that name, or null.
    Page getMovie(const std::string& name) const;
    bool has(const std::string& name) const;
    size_t size() const { return _pages.size(); }
    std::vector<std::string> names() const;
    const std::shared_ptr<MoviesLoader>& loader() const { return _loader; }

    void setLessons(Pages pages) { setOnce(_lessons, std::move(pages)); }
    void setQuizzes(Pages pages) { setOnce(_quizzes, std::move(pages)); }
    void setTests(Pages pages) { setOnce(_tests, std::move(pages)); }
    void setAnswers(Pages pages) { setOnce(_answers, std::move(pages)); }
    Pages getLessons() const { return _lessons.value_or(Pages{}); }
    Pages getQuizzes() const { return _quizzes.value_or(Pages{}); }
    Pages getTests() const { return _tests.value_or(Pages{}); }
    Pages getAnswers() const { return _answers.value_or(Pages{}); }

    // The listed pages leave the containers they sit in, the loader is disposed,
    // and the lists and the loader are dropped.
    void dispose();
    std::string toString() const;

private:
    static void setOnce(std::optional<Pages>& list, Pages pages)
    {
        if (!list)
            list = std::move(pages);
    }

    std::shared_ptr<MoviesLoader> _loader;
    std::map<std::string, Page> _pages;
    std::optional<Pages> _lessons, _quizzes, _tests, _answers;
};

} // namespace qv::ebook
