/*
 * Grows a course's table files in place, so that a server loading them afterwards offers
 * lessonCount lessons. The existing rows are loaded, rows for the added lessons and their problems
 * are appended after them, and the lesson, problem and course tables are written back. The tables
 * must already be in the data directory when this runs.
 */
#pragma once

// The sample course's tables grown to more lessons than one page of the
// lesson-problem download holds: lessons after the sample's own have two
// graded problems each (answers n*10+1 and n*10+2) and no practice, lecture
// questions or pages. For SampleServer's prepareTables.

#include <filesystem>
#include <string>
#include <vector>

#include "CourseTables.h"

namespace qv::testing {

// A number wider than the width comes back whole: zeroPadded(7, 3) gives "007" and
// zeroPadded(1000, 3) gives "1000". The sizes are compared as int first because the unsigned
// difference would wrap for the second.
inline std::string zeroPadded(int n, int width)
{
    std::string s = std::to_string(n);
    return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, '0') + s;
}

inline void growSampleCourse(const std::filesystem::path& dataDir, int lessonCount)
{
    namespace cs = courseserver;
    auto dir = dataDir / "tables";
    auto t = cs::CourseTables::load(dir);
    // Rows are appended to these copies, so t.lessons() in the loop below still counts just the
    // lessons that were loaded.
    std::vector<std::string> lessons = t.rows("lesson");
    std::vector<std::string> problems = t.rows("lssnprob");
    for (int n = static_cast<int>(t.lessons().size()) + 1; n <= lessonCount; ++n) {
        std::string lti = "QV.PC.L" + zeroPadded(n, 3);
        // The lssnprobs value has to agree with the number of problem rows the inner loop makes.
        lessons.push_back(cs::makeRow("lesson", {{"lnum", std::to_string(n)},
                                                    {"topic", "Lesson%20" + std::to_string(n)},
                                                    {"workload", "1"},
                                                    {"lssnprobs", "2"},
                                                    {"lti", lti},
                                                    {"hints", " --"},
                                                    {"ch", "2"},
                                                    {"ls_count", "1"},
                                                    {"bookpgs", "0"},
                                                    {"thenbonus", "0"},
                                                    {"thenquiz", "0"},
                                                    {"lectprobs", "0"},
                                                    {"praxprobs", "0"}}));
        // Lesson 12 gets QV.PC.L012.P01 with answer 121 and QV.PC.L012.P02 with answer 122.
        for (int p = 1; p <= 2; ++p)
            problems.push_back(cs::makeRow("lssnprob", {{"lnum", std::to_string(n)},
                                                           {"pnum", std::to_string(p)},
                                                           {"type", "1"},
                                                           {"answer", std::to_string(n * 10 + p)},
                                                           {"hint", "no"},
                                                           {"lti", lti + ".P" + zeroPadded(p, 2)},
                                                           {"commutative", "0"}}));
    }
    cs::CourseTables::write(dir, "lesson", lessons);
    cs::CourseTables::write(dir, "lssnprob", problems);
    // The lesson count is the sixth field of the course row, so the row is split, that one field
    // replaced and the fields joined again with '|'. The at() calls throw if the row or the field
    // is absent.
    auto course = cs::splitRow(t.rows("course").at(0));
    course.at(5) = std::to_string(lessonCount); // lessoncount
    std::string joined;
    for (size_t i = 0; i < course.size(); ++i)
        joined += (i ? "|" : "") + course[i];
    cs::CourseTables::write(dir, "course", {joined});
}

} // namespace qv::testing
