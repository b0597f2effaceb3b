#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ebook/vo/MoviesVO.h"
#include "platform/codec/Json.h"

namespace qv::ebook {

// Textbook page file names, page lists, index page values and search-text cleaning.
class EBookUtils {
public:
    EBookUtils() = delete;

    static std::string getLessonFileName(int n, int page);
    static std::string getQuizFileName(int n, int page);
    static std::string getTestFileName(int n, int page);
    static std::string getDefinitionFileName(int page);
    // n counts the letters from 1; past Z the letter is empty and the name matches no page.
    static std::string getAppendixFileName(int n, int page);
    static std::string getAnswersFileName(int n);
    // The name of page p of entry n of a kind (definitions ignore n; unknown kinds use lesson names).
    static std::string getPageFileName(std::string_view kind, int n, int page);

    // The pages of one contents entry (n = id + 1), up to the first missing one;
    // lesson and appendix pages on the running course's skip list count as missing.
    static std::vector<MoviesVO::Page> getLessonMovies(const MoviesVO& movies, int n,
                                                       std::string_view kind = "lesson");
    // Every loaded page of one kind, entry by entry from `first`, up to the first entry without a page 1.
    static std::vector<MoviesVO::Page> getSortedLessons(const MoviesVO& movies, std::string_view kind = "lesson",
                                                        int first = 1);
    // The skip list of a course code.
    static const std::vector<std::string>& skipList(std::string_view courseCode);

    // A value that is a number or a text that reads as a decimal number; an empty text reads as 0.
    static std::optional<double> readNumber(const Json& value);
    static bool isNumericPage(const Json& value);
    // A missing (non-list) value gives false.
    static bool isNumericList(const Json& list, bool any = true);
    static double parsePageNumber(const Json& value);
    static std::string trim(std::string_view text);

    static std::string clearSpecChars(std::string_view text, bool spaces = true);
    static std::string replacePunctuation(std::string_view text, char delimiter = ',', std::string_view joiner = "|",
                                          bool join = true);

    // The same cleaning over code points, with the position in the source of every
    // character of the result, so that a match in cleaned text maps back to the page.
    struct CleanText {
        std::u32string text;
        std::vector<int> origin;
    };
    static CleanText cleanMapped(std::u32string_view text, char32_t delimiter = U',', std::u32string_view joiner = U"|",
                                 bool join = true);
};

} // namespace qv::ebook
