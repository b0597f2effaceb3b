/*
 * Builds the names of course pages, collects those pages from a MoviesVO, reads page numbers from
 * Json, and cleans text for searching. The collectors have no page counts to go by: they ask for
 * one built name after another and stop at the first that is absent. The number readers share one
 * strict text parser. The text cleaner records where each kept character came from, so a match in
 * cleaned text can be traced back.
 */
#include "ebook/utils/EBookUtils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "constants/Config.h"
#include "ebook/constants/MoviesTypes.h"
#include "platform/text/Utf8.h"

namespace qv::ebook {

namespace {

constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Hyphen, plus, question mark and quotes are not listed, so they survive cleaning.
constexpr std::string_view PUNCTUATION = ".,/#!$%^&*;:{}=_`~()><";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// These are dropped without leaving a blank: "a\nb" becomes "ab".
bool isSpecial(char c) { return c == '\r' || c == '\n' || c == '\t' || c == '\b'; }

// A whole decimal text, white space around it allowed.
std::optional<double> readText(std::string_view text)
{
    std::string t = EBookUtils::trim(text);
    // An empty text reads as 0, while one of white space only is not a number.
    if (t.empty())
        return text.empty() ? std::optional<double>(0) : std::nullopt;
    // Keeps out forms that strtod would accept, such as "inf", "nan" and hexadecimal.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
              c == 'E'))
            return std::nullopt;
    // strtod reports a range error only through errno and never clears it, so an old value would
    // spoil the check.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // The end check refuses a number followed by more text, so "12-14" is not a number here.
    if (errno != 0 || end != t.c_str() + t.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string textOf(const Json& value)
{
    // Strings are taken as they are, since dump would put quotes around them.
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return std::to_string(value.get<long long>());
    if (value.is_number())
        return value.dump();
    return value.is_null() ? std::string() : value.dump();
}

std::string removeChars(std::string_view text, std::string_view chars)
{
    std::string out;
    for (char c : text)
        if (chars.find(c) == std::string_view::npos)
            out += c;
    return out;
}

} // namespace

std::string EBookUtils::getLessonFileName(int n, int page)
{
    return "Lesson" + std::to_string(n) + "_" + std::to_string(page);
}

std::string EBookUtils::getQuizFileName(int n, int page)
{
    return "Quiz" + std::to_string(n) + "_" + std::to_string(page);
}

std::string EBookUtils::getTestFileName(int n, int page)
{
    return "Test" + std::to_string(n) + "_" + std::to_string(page);
}

std::string EBookUtils::getDefinitionFileName(int page) { return "Defs_" + std::to_string(page); }

std::string EBookUtils::getAppendixFileName(int n, int page)
{
    // 1 gives A and 11 gives K, as in "AppendixK_5". A number outside 1 to 26 gives no letter:
    // "Appendix_5".
    std::string letter = n >= 1 && n <= static_cast<int>(LETTERS.size()) ? std::string(1, LETTERS[n - 1]) : "";
    return "Appendix" + letter + "_" + std::to_string(page);
}

std::string EBookUtils::getAnswersFileName(int n) { return "answers_" + std::to_string(n); }

// A kind that is not listed gets a lesson name. Definitions ignore n and answers ignore the page,
// which matters to loops that count on the ignored number.
std::string EBookUtils::getPageFileName(std::string_view kind, int n, int page)
{
    return kind == MoviesTypes::APPENDIX  ? getAppendixFileName(n, page)
        : kind == MoviesTypes::QUIZ        ? getQuizFileName(n, page)
        : kind == MoviesTypes::TEST        ? getTestFileName(n, page)
        : kind == MoviesTypes::DEFINITIONS ? getDefinitionFileName(page)
        : kind == MoviesTypes::ANSWERS     ? getAnswersFileName(n)
                                           : getLessonFileName(n, page);
}

// Names at which getLessonMovies ends its walk even if the movie exists. For A2, "Lesson29_7"
// limits lesson 29 to pages 1 to 6. The lists are static, so the returned reference stays valid.
const std::vector<std::string>& EBookUtils::skipList(std::string_view courseCode)
{
    static const std::vector<std::string> pc = {"Lesson16_11", "Lesson36_10", "Lesson41_8", "Lesson63_15",
                                                "Lesson95_11"};
    static const std::vector<std::string> a2 = {"Lesson29_7",  "Lesson48_7",  "Lesson56_6",  "Lesson56_7",
                                                "Lesson82_10", "Lesson82_11", "Lesson102_6", "Lesson102_7",
                                                "Lesson115_7", "Lesson125_7", "AppendixK_5"};
    static const std::vector<std::string> a1 = {"Lesson19_4",  "Lesson32_5",  "Lesson39_6",  "Lesson63_7",
                                                "Lesson78_7",  "Lesson86_7",  "Lesson93_7",  "Lesson104_7",
                                                "Lesson109_8", "Lesson113_7", "Lesson130_9", "Lesson142_9"};
    static const std::vector<std::string> none;
    if (courseCode == "PC")
        return pc;
    if (courseCode == "A2")
        return a2;
    if (courseCode == "A1")
        return a1;
    return none;
}

std::vector<MoviesVO::Page> EBookUtils::getLessonMovies(const MoviesVO& movies, int n, std::string_view kind)
{
    if (kind.empty())
        kind = MoviesTypes::LESSON;
    std::vector<MoviesVO::Page> list;
    const bool skips = kind == MoviesTypes::LESSON || kind == MoviesTypes::APPENDIX;
    // Answers must stay out: their name has no page number, so the loop below would find the same
    // movie for every p and never end.
    const bool known = skips || kind == MoviesTypes::QUIZ || kind == MoviesTypes::TEST ||
        kind == MoviesTypes::DEFINITIONS;
    if (!known)
        return list;
    const auto& skip = skipList(Config::COURSE_ID);
    for (int p = 1;; ++p) {
        std::string name = getPageFileName(kind, n, p);
        // This ends the list rather than passing over one page, so later pages are not reached
        // either.
        if (skips && std::find(skip.begin(), skip.end(), name) != skip.end())
            break;
        auto page = movies.getMovie(name);
        if (!page)
            break;
        list.push_back(std::move(page));
    }
    return list;
}

// Collects all the pages of a kind in order, from number first on. The skip list is not consulted,
// so pages that getLessonMovies leaves out are included here if the movies have them.
std::vector<MoviesVO::Page> EBookUtils::getSortedLessons(const MoviesVO& movies, std::string_view kind, int first)
{
    if (kind.empty())
        kind = MoviesTypes::LESSON;
    std::vector<MoviesVO::Page> list;
    if (kind == MoviesTypes::ANSWERS) {
        for (int n = first;; ++n) {
            auto page = movies.getMovie(getAnswersFileName(n));
            if (!page)
                break;
            list.push_back(std::move(page));
        }
        return list;
    }
    // Definitions form a single run of pages and ignore first. In the general loop their first
    // page would be found again for every n, without end.
    if (kind == MoviesTypes::DEFINITIONS) {
        for (int p = 1;; ++p) {
            auto page = movies.getMovie(getDefinitionFileName(p));
            if (!page)
                break;
            list.push_back(std::move(page));
        }
        return list;
    }
    auto nameOf = [kind](int n, int p) { return getPageFileName(kind, n, p); };
    for (int n = first;; ++n) {
        auto firstPage = movies.getMovie(nameOf(n, 1));
        // A number without a page 1 ends the whole walk, so items after a gap are not found.
        if (!firstPage)
            break;
        list.push_back(std::move(firstPage));
        for (int p = 2;; ++p) {
            auto page = movies.getMovie(nameOf(n, p));
            if (!page)
                break;
            list.push_back(std::move(page));
        }
    }
    return list;
}

std::optional<double> EBookUtils::readNumber(const Json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return readText(value.get<std::string>());
    return std::nullopt;
}

bool EBookUtils::isNumericPage(const Json& value)
{
    if (value.is_null())
        return false;
    std::string text = textOf(value);
    if (text.empty())
        return false;
    // An empty string was refused above, because readNumber would take it for 0.
    if (readNumber(value))
        return true;
    // Accepts ranges: "12-14" becomes "1214", which reads as a number. A text of only blanks and
    // hyphens leaves nothing and is refused.
    std::string bare = removeChars(text, " -");
    return !bare.empty() && readText(bare).has_value();
}

// With any set, one numeric entry is enough; otherwise all must be numeric. An empty list passes
// in both modes.
bool EBookUtils::isNumericList(const Json& list, bool any)
{
    if (!list.is_array())
        return false;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        bool page = isNumericPage(*it);
        if (any && page)
            return true;
        if (!any && !page)
            return false;
    }
    return list.empty() || !any;
}

// Gives the first page of a range: "12 - 14" loses its blanks, is cut at the hyphen and gives 12.
// A plain negative number is read whole before any cutting. Text that cannot be read gives -1,
// while null gives 0, as its text is empty.
double EBookUtils::parsePageNumber(const Json& value)
{
    if (auto v = readNumber(value))
        return *v;
    std::string text = removeChars(textOf(value), " ");
    text = text.substr(0, text.find('-'));
    auto v = readText(text);
    return v ? *v : -1;
}

std::string EBookUtils::trim(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

// With spaces set, ordinary blanks go as well.
std::string EBookUtils::clearSpecChars(std::string_view text, bool spaces)
{
    std::string out;
    for (char c : text)
        if (!isSpecial(c) && !(spaces && c == ' '))
            out += c;
    return out;
}

std::string EBookUtils::replacePunctuation(std::string_view text, char delimiter, std::string_view joiner, bool join)
{
    auto clean = cleanMapped(platform::Utf8::decode(text), static_cast<unsigned char>(delimiter),
                             platform::Utf8::decode(joiner), join);
    return platform::Utf8::encode(clean.text);
}

// Cleans in three passes, each carrying an origin per character, so text and origin keep equal
// length. With delimiter "," and join false, " f(x) ,y" is trimmed and blanked to "f x  ,y",
// collapsed to "f x ,y" and given out as "f x, y" with origins 1, 2, 3, 6, 6, 7.
EBookUtils::CleanText EBookUtils::cleanMapped(std::u32string_view text, char32_t delimiter, std::u32string_view joiner,
                                              bool join)
{
    // Delimiters at the ends go together with the blanks, so "cat," is cleaned to "cat".
    auto edge = [delimiter](char32_t c) { return c == U' ' || c == U'\t' || c == delimiter; };
    size_t b = 0, e = text.size();
    while (b < e && edge(text[b]))
        ++b;
    while (e > b && edge(text[e - 1]))
        --e;
    // Special characters go, punctuation other than the delimiter becomes a blank.
    CleanText s;
    for (size_t i = b; i < e; ++i) {
        char32_t c = text[i];
        if (c < 128 && isSpecial(static_cast<char>(c)))
            continue;
        // The check for codes below 128 comes before the narrowing cast; without it U+012C would
        // be cut to 0x2C and taken for a comma.
        if (c != delimiter && c < 128 && PUNCTUATION.find(static_cast<char>(c)) != std::string_view::npos)
            c = U' ';
        s.text += c;
        s.origin.push_back(static_cast<int>(i));
    }
    // Runs of two or more blanks become one.
    CleanText collapsed;
    for (size_t i = 0; i < s.text.size(); ++i) {
        if (s.text[i] == U' ' || s.text[i] == U'\t') {
            size_t j = i;
            while (j < s.text.size() && (s.text[j] == U' ' || s.text[j] == U'\t'))
                ++j;
            collapsed.text += j - i >= 2 ? U' ' : s.text[i];
            // The single blank keeps the origin of the run's first one.
            collapsed.origin.push_back(s.origin[i]);
            i = j - 1;
        } else {
            collapsed.text += s.text[i];
            collapsed.origin.push_back(s.origin[i]);
        }
    }
    // Each run of delimiters with the blanks around it becomes one joiner.
    CleanText out;
    // The joiner counts only when join is true. The braces make a string of two characters;
    // parentheses would mean a count and a fill character.
    const std::u32string separator = join ? std::u32string(joiner) : std::u32string{delimiter, U' '};
    const auto& t = collapsed.text;
    for (size_t i = 0; i < t.size();) {
        size_t j = i;
        while (j < t.size() && t[j] == U' ')
            ++j;
        if (j < t.size() && t[j] == delimiter) {
            // All characters of the separator point to the run's first delimiter, so a match that
            // begins or ends in the separator still leads to a real character.
            int at = collapsed.origin[j];
            while (j < t.size() && t[j] == delimiter)
                ++j;
            while (j < t.size() && t[j] == U' ')
                ++j;
            out.text += separator;
            out.origin.insert(out.origin.end(), separator.size(), at);
        } else {
            // Blanks with no delimiter after them are copied along with the character that
            // follows, so each round moves forward.
            size_t stop = j < t.size() ? j + 1 : j;
            for (size_t k = i; k < stop; ++k) {
                out.text += t[k];
                out.origin.push_back(collapsed.origin[k]);
            }
            i = stop;
            continue;
        }
        i = j;
    }
    return out;
}

} // namespace qv::ebook
