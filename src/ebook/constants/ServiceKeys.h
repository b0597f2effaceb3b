#pragma once

namespace qv::ebook {

// The ids of the reader's loaders in LoaderFactory, and the host's key of the saved reader data.
struct ServiceKeys {
    static constexpr const char* USER_DATA = "user-data";
    static constexpr const char* EBOOK_DATA = "ebook-data";
    static constexpr const char* USER_DATA_SAVER = "user-data-saver";
    static constexpr const char* HIGHLIGHTS_SAVER = "highlights-saver";
    static constexpr const char* COURSE_DATA = "course-data";
    static constexpr const char* COURSE_CONTENT = "course-content";
    static constexpr const char* TESTS_CONTENT = "tests-content";
};

} // namespace qv::ebook
