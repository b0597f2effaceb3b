#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/valueobjects/LessonInfo.h"
#include "utils/Seam.h"

namespace qv::platform {
class Clip;
}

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
class StudentSubscriptionData;

// What the model facade uses of the subsystems built after it, one small
// interface per subsystem. Each base answers as if there were no data (no
// submodel, no lesson active, no grid item): the model module fills every
// seam with these bases at start-up, as the fallback that a subsystem
// replaces with its own implementation when it registers.

// Course configuration: the configuration store, the lesson configuration
// and the course record while the store holds data.
class ICourseDataServices {
public:
    virtual ~ICourseDataServices() = default;
    virtual std::shared_ptr<CourseConfigData> makeCourseConfigData(const std::shared_ptr<LocalDatabase>&,
        const std::shared_ptr<DownloadsDatabase>&) { return nullptr; }
    virtual std::shared_ptr<LessonConfigData> makeLessonConfigData(const std::shared_ptr<LocalDatabase>&)
    {
        return nullptr;
    }
    virtual Course* loadedCourse() { return nullptr; }
};

// The grade store, made once by the model's init.
class IGradeServices {
public:
    virtual ~IGradeServices() = default;
    virtual std::shared_ptr<GradeData> makeGradeData(const std::shared_ptr<LocalDatabase>&) { return nullptr; }
};

// The lesson being worked on (grade store, lesson configuration).
class ILessonServices {
public:
    virtual ~ILessonServices() = default;
    virtual std::optional<LessonInfo> activeLesson() { return std::nullopt; }
    virtual std::optional<std::string> activeGradeLti() { return std::nullopt; }
    // thenbonus of the loaded lesson configuration; 0 without a Bonus Round.
    virtual int bonusRoundNumber() { return 0; }
    // The problem texts of the loaded lesson's Bonus Round, as stored.
    virtual std::vector<std::string> bonusProblemTexts() { return {}; }
};

// The problem navigator.
class INavigatorServices {
public:
    // The navigator's selected grid item.
    struct GridItem {
        std::string label;
        std::string type; // "lecture", "practice" or "problem"
        int typenum = -1; // problem number; -1 for the lecture
        std::string practiceLetter;
        std::string framelabel;
    };
    virtual ~INavigatorServices() = default;
    virtual std::optional<GridItem> selectedGridItem() { return std::nullopt; }
    virtual std::optional<std::string> shownProblemLti() { return std::nullopt; }
};

// Content paths: (course code, test flag, lesson number, index from 0); empty without content.
class IContentPathServices {
public:
    virtual ~IContentPathServices() = default;
    virtual std::string practiceSolutionFileName(const std::string&, bool, int, int) { return {}; }
    virtual std::string lessonSolutionFileName(const std::string&, bool, int, int) { return {}; }
};

// Problem types: the type of that name, none for an unknown prefix.
class IProblemTypeServices {
public:
    // Makes a fresh problem of one type for (problem-set movie, input panel, submit switch).
    using ProblemClass = std::function<std::shared_ptr<IProblemSet>(
        std::shared_ptr<platform::Clip>, std::shared_ptr<platform::Clip>, bool)>;
    virtual ~IProblemTypeServices() = default;
    virtual std::optional<ProblemClass> problemClass(std::string_view) { return std::nullopt; }
};

// Bonus Round state, new for a round.
class IBonusRoundServices {
public:
    virtual ~IBonusRoundServices() = default;
    virtual std::shared_ptr<BonusQuestions> makeBonusQuestions(int roundNumber) { return nullptr; }
};

// Report card: a builder over the curriculum (async, math-product flag).
class IReportCardServices {
public:
    virtual ~IReportCardServices() = default;
    virtual std::unique_ptr<IReportCardBuilder> makeReportCardBuilder(bool async, bool mathProduct);
};

// Content downloads.
class IDownloadServices {
public:
    virtual ~IDownloadServices() = default;
    // The priorities submodel; its parent and students come from the accounts the lookup gives.
    virtual std::shared_ptr<AssetDownloading> makeAssetDownloading(
        std::function<std::shared_ptr<StudentSubscriptionData>()> /*accounts*/)
    {
        return nullptr;
    }
    // The student's bookmark among the download priorities, as (a test, its
    // number); none while the priorities are unknown or name no bookmark.
    virtual std::optional<std::pair<bool, int>> studentBookmark(int /*studentId*/) { return std::nullopt; }
};

// Device and keyboard.
class IDeviceServices {
public:
    virtual ~IDeviceServices() = default;
    // The full on-screen keyboard matches the device's caps lock (on activation).
    virtual void keyboardActivate() {}
    // The application-information service's device name.
    virtual std::string deviceName() { return {}; }
};

// The device's networks and the screens' online marks, which the model
// combines into its online flag. Without them the probes of the hosts alone
// decide: a network counts as reachable, there is neither Wi-Fi nor mobile
// data to tell apart, and no mark is switched.
class IConnectivityServices {
public:
    virtual ~IConnectivityServices() = default;
    virtual bool networkReachable() { return true; }
    virtual bool wifi() { return false; }
    virtual bool mobileData() { return false; }
    // Every online mark of the screens shows online, or offline.
    virtual void showMarks(bool /*online*/) {}
    // The marks move to the default place of the layout.
    virtual void placeMarks(bool /*developerLayout*/) {}
};

// The seams of the subsystems the model reaches.
class ModelServices {
public:
    using GridItem = INavigatorServices::GridItem;
    using ProblemClass = IProblemTypeServices::ProblemClass;

    ModelServices();
    ModelServices(const ModelServices&) = delete;
    ModelServices& operator=(const ModelServices&) = delete;

    // Every seam back to its no-data base: the model works before the later
    // subsystems exist. Start-up and tests begin here.
    void fillNoData();
    // Every seam empty again, as before start-up (tests).
    void clear();

    Seam<ICourseDataServices> courseData;
    Seam<IGradeServices> grades;
    Seam<ILessonServices> lesson;
    Seam<INavigatorServices> navigator;
    Seam<IContentPathServices> contentPaths;
    Seam<IProblemTypeServices> problemTypes;
    Seam<IBonusRoundServices> bonusRound;
    Seam<IReportCardServices> reportCards;
    Seam<IDownloadServices> downloads;
    Seam<IDeviceServices> device;
    Seam<IConnectivityServices> connectivity;
};

} // namespace qv
