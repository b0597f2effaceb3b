/*
 * Names the states of the navigation controls. Contents, indices and tests each have four
 * variants, for no pages and for the first, last and middle page, while the open reader and open
 * tests have one state apiece.
 */
#pragma once

#include <string_view>

namespace qv::ebook {

// The navigation chrome's states: which controls fit the reader's screen.
struct NavigationStates {
    static constexpr std::string_view HIDDEN = "hidden";
    static constexpr std::string_view DISPOSED = "disposed";
    static constexpr std::string_view CONTENTS_NO_PAGES = "contents-no-pages";
    static constexpr std::string_view CONTENTS_FIRST_PAGE = "contents-first-page";
    static constexpr std::string_view CONTENTS_LAST_PAGE = "contents-last-page";
    static constexpr std::string_view CONTENTS_MIDDLE_PAGE = "contents-middle-page";
    static constexpr std::string_view INDICES_NO_PAGES = "indices-no-pages";
    static constexpr std::string_view INDICES_FIRST_PAGE = "indices-first-page";
    static constexpr std::string_view INDICES_LAST_PAGE = "indices-last-page";
    static constexpr std::string_view INDICES_MIDDLE_PAGE = "indices-middle-page";
    // These four begin with the same word as the plain "tests" state below, so compare whole
    // texts, not prefixes.
    static constexpr std::string_view TESTS_NO_PAGES = "tests-no-pages";
    static constexpr std::string_view TESTS_FIRST_PAGE = "tests-first-page";
    static constexpr std::string_view TESTS_LAST_PAGE = "tests-last-page";
    static constexpr std::string_view TESTS_MIDDLE_PAGE = "tests-middle-page";
    // "reader", "tests" and "hidden" are also values in AppStates, so the text alone does not tell
    // which table it came from.
    static constexpr std::string_view READER = "reader";
    static constexpr std::string_view TESTS = "tests";
};

} // namespace qv::ebook
