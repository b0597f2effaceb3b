/*
 * Names the reader's states and overlays as texts that are compared by value. The controller
 * checks the current state against literals such as "content" and "tests", so these values must
 * stay equal to those texts.
 */
#pragma once

#include <string_view>

namespace qv::ebook {

// The reader's states and overlays (one table for both).
struct AppStates {
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view INITIALIZING = "initializing";
    static constexpr std::string_view LOADING_CONTENT = "loading-content";
    static constexpr std::string_view LOADING_CONTENT_PROGRESS = "loading-content-progress";
    static constexpr std::string_view INITIALIZED = "initialized";
    static constexpr std::string_view LAUNCHED = "launched";
    static constexpr std::string_view HIDDEN = "hidden";
    // The text is "content", which the controller also passes as the tutorial's screen name.
    static constexpr std::string_view TABLE_OF_CONTENT = "content";
    static constexpr std::string_view INDICES = "indices";
    static constexpr std::string_view TESTS_CONTENT = "tests-content";
    static constexpr std::string_view READER = "reader";
    static constexpr std::string_view TESTS = "tests";
    static constexpr std::string_view TUTORIAL = "tutorial";
    // Set as an overlay together with a screen name; the reader and tests states both use "reader"
    // there.
    static constexpr std::string_view TUTORIAL_MANUAL = "tutorial-manual";
    static constexpr std::string_view SEARCH = "search";
    static constexpr std::string_view SEARCH_START = "search-start";
    static constexpr std::string_view SEARCH_COMPLETE = "search-complete";
};

} // namespace qv::ebook
