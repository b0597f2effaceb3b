#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/valueobjects/LessonInfo.h"

namespace qv {

class AssetDownloading;
class BonusQuestions;
class Course;
class CourseConfigData;
class DownloadsDatabase;
class GradeData;
class IProblemSet;
class IReportCardBuilder;
class LessonConfigData;
class LocalDatabase;

// What the model facade uses of the subsystems built after it: the course
// data and grade submodels, the problem navigator, the content paths, the
// problem types, the Bonus Round state, the report card and the on-screen
// keyboard. Each subsystem fills its hooks when it registers; a hook left
// empty answers as if there were no data (no lesson active, no grid item,
// no submodel), so the model works before those subsystems exist.
class ModelServices {
public:
    // The problem navigator's selected grid item.
    struct GridItem {
        std::string label;
        std::string type; // "lecture", "practice" or "problem"
        int typenum = -1; // problem number; -1 for the lecture
        std::string practiceLetter;
        std::string framelabel;
    };
    // Makes a fresh problem of one type.
    using ProblemClass = std::function<std::shared_ptr<IProblemSet>()>;

    // ---- Submodels: made once by the model's init, in this order.
    std::function<std::shared_ptr<CourseConfigData>(const std::shared_ptr<LocalDatabase>&,
        const std::shared_ptr<DownloadsDatabase>&)>
        makeCourseConfigData;
    std::function<std::shared_ptr<LessonConfigData>(const std::shared_ptr<LocalDatabase>&)> makeLessonConfigData;
    std::function<std::shared_ptr<GradeData>(const std::shared_ptr<LocalDatabase>&)> makeGradeData;
    std::function<std::shared_ptr<AssetDownloading>()> makeAssetDownloading;

    // ---- Course configuration: the course record while the store holds data.
    std::function<Course*()> loadedCourse;

    // ---- The lesson being worked on (grade store, lesson configuration).
    std::function<std::optional<LessonInfo>()> activeLesson;
    std::function<std::optional<std::string>()> activeGradeLti;
    // thenbonus of the loaded lesson configuration; 0 without a Bonus Round.
    std::function<int()> bonusRoundNumber;
    // The problem texts of the loaded lesson's Bonus Round, as stored.
    std::function<std::vector<std::string>()> bonusProblemTexts;

    // ---- Problem navigator.
    std::function<std::optional<GridItem>()> selectedGridItem;
    std::function<std::optional<std::string>()> shownProblemLti;

    // ---- Content paths: (course code, test flag, lesson number, index from 0).
    std::function<std::string(const std::string&, bool, int, int)> practiceSolutionFileName;
    std::function<std::string(const std::string&, bool, int, int)> lessonSolutionFileName;

    // ---- Problem types: the type of that name, none for an unknown prefix.
    std::function<std::optional<ProblemClass>(std::string_view)> problemClass;

    // ---- Bonus Round state, new for a round.
    std::function<std::shared_ptr<BonusQuestions>(int roundNumber)> makeBonusQuestions;

    // ---- Report card: a builder over the curriculum (async, math-product flag).
    std::function<std::unique_ptr<IReportCardBuilder>(bool async, bool mathProduct)> makeReportCardBuilder;

    // ---- Device and keyboard.
    // The full on-screen keyboard matches the device's caps lock (on activation).
    std::function<void()> keyboardActivate;
    // The application-information service's device name.
    std::function<std::string()> deviceName;
};

} // namespace qv
