/*
 * Holds the strings and numbers that the tour configuration and the tour code must agree on. The
 * manager compares them by value to choose a tour, a frame class, a highlights layer or an exit
 * button, so changing one here means changing the configuration as well.
 */
#pragma once

namespace qv {

// The guided tours' ids, frame types, exit modes and seen keys.
struct TutorialsKeys {
    // The manager does not accept this id as a tour, nor does it build a frame for the type of the
    // same name.
    static constexpr const char* TUTORIAL_BLANK = "blank";
    static constexpr const char* TUTORIAL_PARENT_SETTINGS = "parent-settings";
    static constexpr const char* TUTORIAL_PARENT_HOME = "parent-home";
    static constexpr const char* TUTORIAL_STUDENT_HOME = "student-home";
    static constexpr const char* FRAME_PLAIN_TEXT = "plain-text";
    static constexpr const char* FRAME_ARROW = "arrow";
    static constexpr const char* FRAME_ROUNDED_BOX_ARROW = "rounded-box-arrow";
    static constexpr const char* FRAME_MOVIE_ARROW = "movie-arrow";
    static constexpr const char* FRAME_HIGHLIGHTS_MOVIE_ARROW = "highlights-movie-arrow";
    // Equal in text to the tour ids but compared with a tour's highlights id, which is a separate
    // setting.
    static constexpr const char* HIGHLIGHTS_STUDENT_HOME = "student-home";
    static constexpr const char* HIGHLIGHTS_PARENT_HOME = "parent-home";
    static constexpr int NO_EXIT = 0;
    static constexpr int PURPLE_EXIT = 1;
    static constexpr int CROSS_EXIT = 2;
    static constexpr const char* DUMMY_NICKNAME = "Jess";
    static constexpr const char* TUTORIAL_PARENT_HOME_VIEWED = "tutorial-parent-home-viewed";
    static constexpr const char* TUTORIAL_PARENT_SETTINGS_VIEWED = "tutorial-parent-settings-viewed";
    static constexpr const char* TUTORIAL_STUDENT_HOME_VIEWED = "tutorial-student-home-viewed";
};

} // namespace qv
