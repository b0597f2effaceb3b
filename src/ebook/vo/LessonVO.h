#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ebook/vo/MoviesVO.h"
#include "platform/codec/Json.h"

namespace qv::ebook {

// One contents entry of the textbook: a lesson, quiz, appendix, definitions or chapter test.
// `pages` holds the entry's first page number once the description is read.
class LessonVO {
public:
    explicit LessonVO(const Json& entry);

    // The largest numbers of an entry: its number within its kind (its page
    // files are numbered id + 1, three digits at most) and its page count.
    // A number beyond them reads as no number.
    static constexpr int MAX_ID = 998;
    static constexpr int MAX_PAGES = 999;
    static constexpr int MAX_CHAPTER = 999;

    int id = 0;
    std::string title;
    std::uint32_t pages = 0;
    int chapter = -1;
    std::string type;
    bool isQuiz = false;
    bool isAppendix = false;
    bool isExtraChapter = false;
    bool isChapterStart = false;

    // The letter of an appendix ("Appendix b: Units" gives "B"), empty for other kinds.
    std::string getAppendixChar() const;

    LessonVO* getNext() const { return _next; }
    void setNext(LessonVO* entry) { _next = entry; }
    LessonVO* getPrev() const { return _prev; }
    void setPrev(LessonVO* entry) { _prev = entry; }

    void addPage(const MoviesVO::Page& movie);
    std::vector<MoviesVO::Page> getPages() const { return _pages; }

    std::shared_ptr<LessonVO> clone() const;
    void dispose();

private:
    Json _data;
    std::vector<MoviesVO::Page> _pages;
    LessonVO* _next = nullptr;
    LessonVO* _prev = nullptr;
};

} // namespace qv::ebook
