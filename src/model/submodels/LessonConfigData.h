#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/QVSubModel.h"
#include "model/data/BonusProb.h"
#include "model/data/LecProbConfig.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/PSProbConfig.h"
#include "platform/codec/JsonFwd.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class LocalDatabase;

// The problem configuration of the one lesson or test about to be worked on,
// keyed by the frame labels of its content movies: "practice" + letter and
// "problem" + number for the problem sets, "LP" + number for the lecture
// questions; plus its own configuration row, its puzzle range and the
// questions of the Bonus Round after it. Nothing is written.
class LessonConfigData : public QVSubModel {
public:
    using Callback = std::function<void(bool success)>;

    static std::shared_ptr<LessonConfigData> getInstance();
    static void destroyInstance();

    ~LessonConfigData() override;

    // Once: keeps the database and listens to its lesson-problems batch.
    void setLocalDB(const std::shared_ptr<LocalDatabase>& db);
    // entry: the curriculum's record; it decides the kind and which results are read.
    void loadAndNotify(const LessonInfoConfig& entry, Callback callback);

    // Null when no record has that key.
    const PSProbConfig* getProbSetDataForLabel(std::string_view key) const;
    const LecProbConfig* getLectureDataForLabel(std::string_view key) const;
    const LessonInfoConfig& getLessonOrQuizInfo() const { return _info; }
    const std::vector<double>& getPuzzle() const { return _puzzle; }
    const std::vector<BonusProb>& getBonusRoundQuestions() const { return _bonus; }
    // Nothing calls it; for a lesson road that skips lectures without questions.
    bool hasLectureProblems() const { return _active.lectprobs > 0; }

    static std::string practiceKey(int pnum);
    static std::string problemKey(int pnum);
    static std::string lectureKey(int pnum);

private:
    LessonConfigData() = default;

    void onProblems();
    void onFailure();

    std::map<std::string, LecProbConfig, std::less<>> _lectures;
    std::map<std::string, PSProbConfig, std::less<>> _problems;
    std::vector<BonusProb> _bonus;
    std::vector<double> _puzzle;
    LessonInfoConfig _info;
    LessonInfoConfig _active;
    std::shared_ptr<LocalDatabase> _localDB;
    Callback _callback;
    platform::ListenerScope _dbListeners;
};

} // namespace qv
