/*
 * Loads the problem configuration of one lesson or test from a database batch and keeps it in maps
 * for lookup by label. A load clears the old records, keeps the callback and starts the batch; the
 * database's success or failure event then fills or clears the maps and answers the callback. The
 * entry passed to the load is kept until the rows arrive, because it decides which result index
 * holds what. Lookups return pointers into the maps, so they must not be held across another load.
 */
#include "model/submodels/LessonConfigData.h"

#include "model/sqlite/BatchQueryNames.h"
#include "model/sqlite/LocalDatabase.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"
#include "testing/Debug.h"
#include "utils/QVString.h"

namespace qv {

namespace {

std::shared_ptr<LessonConfigData>& holder()
{
    static std::shared_ptr<LessonConfigData> instance;
    return instance;
}

// Gives an empty array when the result is absent or is no array, so callers can loop without a
// check. The reference otherwise points into results, which must outlive it.
const Json& rowsOf(const std::vector<platform::SqlResult>& results, size_t index)
{
    static const Json empty = Json::array();
    if (index < results.size() && results[index].rows && results[index].rows->is_array())
        return *results[index].rows;
    return empty;
}

} // namespace

std::shared_ptr<LessonConfigData> LessonConfigData::getInstance()
{
    auto& instance = holder();
    if (!instance)
        instance.reset(new LessonConfigData());
    return instance;
}

void LessonConfigData::destroyInstance() { holder().reset(); }

LessonConfigData::~LessonConfigData() = default;

void LessonConfigData::setLocalDB(const std::shared_ptr<LocalDatabase>& db)
{
    _dbListeners.clear();
    _localDB = db;
    if (!_localDB)
        return;
    _dbListeners.listen(*_localDB, std::string(LocalDatabase::EVENT_GET_LESSON_PROBS),
        [this](platform::Event&) { onProblems(); });
    _dbListeners.listen(*_localDB, std::string(LocalDatabase::EVENT_GET_LESSON_PROBS_FAIL),
        [this](platform::Event&) { onFailure(); });
}

// For example, 3 gives practiceC, 26 gives practiceZ and 27 gives practice27.
std::string LessonConfigData::practiceKey(int pnum)
{
    // Practice problems are lettered from A; a number outside the alphabet keeps its digits.
    if (pnum >= 1 && pnum <= 26)
        return "practice" + std::string(1, static_cast<char>('A' + pnum - 1));
    return "practice" + std::to_string(pnum);
}

std::string LessonConfigData::problemKey(int pnum) { return "problem" + std::to_string(pnum); }

std::string LessonConfigData::lectureKey(int pnum) { return "LP" + std::to_string(pnum); }

void LessonConfigData::loadAndNotify(const LessonInfoConfig& entry, Callback callback)
{
    _callback = std::move(callback);
    _active = entry;
    setHasData(false);
    _problems.clear();
    _lectures.clear();
    _bonus.clear();
    if (!_localDB) {
        Debug::msg("LessonConfigData: load without a database");
        onFailure();
        return;
    }
    _localDB->getLessonProblemsData(entry);
}

void LessonConfigData::onProblems()
{
    // A missing batch counts as an empty one: the maps stay empty and the load still ends with
    // true.
    auto results = _localDB->getBatchQueryResults(std::string(BatchQueryNames::GET_LESSON_PROBS))
                       .value_or(std::vector<platform::SqlResult>{});
    _problems.clear();
    _lectures.clear();
    _bonus.clear();
    auto readProblems = [this](const Json& rows, bool practice) {
        for (const Json& row : rows) {
            PSProbConfig problem;
            problem.setFieldsFromObject(row);
            std::string key = practice ? practiceKey(problem.pnum) : problemKey(problem.pnum);
            // A later row with the same number replaces the earlier one.
            _problems.insert_or_assign(std::move(key), std::move(problem));
        }
    };
    const bool quiz = _active.isQuiz;
    // A test's batch holds problems, then its own row at index 1. A lesson's holds practice
    // problems, problems, lecture questions, its own row at index 3, then bonus questions.
    size_t infoResult = quiz ? 1 : 3;
    if (quiz) {
        readProblems(rowsOf(results, 0), false);
    } else {
        readProblems(rowsOf(results, 0), true);
        readProblems(rowsOf(results, 1), false);
        if (_active.lectprobs > 0)
            for (const Json& row : rowsOf(results, 2)) {
                LecProbConfig question;
                question.setFieldsFromObject(row);
                _lectures.insert_or_assign(lectureKey(question.pnum), std::move(question));
            }
        if (_active.hasBonus())
            for (const Json& row : rowsOf(results, 4)) {
                BonusProb& question = _bonus.emplace_back();
                question.setFieldsFromObject(row);
            }
    }

    // Starting from a fresh record keeps fields of the previous lesson from surviving when the row
    // is missing; the kind is then set from the entry.
    _info = LessonInfoConfig();
    const Json& info = rowsOf(results, infoResult);
    if (!info.empty())
        _info.setFieldsFromObject(info[0]);
    _info.isQuiz = quiz;
    _puzzle.clear();
    if (_info.puzzle && !_info.puzzle->empty()) {
        // The stored text is escaped, so it is unescaped before parsing. Entries that are not
        // numbers are skipped: [1, "x", 2.5] leaves 1 and 2.5.
        Json puzzle = platform::parseJson(QVString::unescape(*_info.puzzle));
        if (puzzle.is_array()) {
            for (const Json& n : puzzle)
                if (n.is_number())
                    _puzzle.push_back(n.get<double>());
        } else {
            Debug::msg("LessonConfigData: puzzle of " + _info.lti + " is no list: " + *_info.puzzle);
        }
    }

    setHasData(true);
    // The slot is emptied before the call, so the callback can start another load without losing
    // the new callback.
    if (auto cb = std::exchange(_callback, nullptr))
        cb(true);
}

void LessonConfigData::onFailure()
{
    _problems.clear();
    _lectures.clear();
    _bonus.clear();
    if (auto cb = std::exchange(_callback, nullptr))
        cb(false);
}

const PSProbConfig* LessonConfigData::getProbSetDataForLabel(std::string_view key) const
{
    auto it = _problems.find(key);
    return it == _problems.end() ? nullptr : &it->second;
}

const LecProbConfig* LessonConfigData::getLectureDataForLabel(std::string_view key) const
{
    auto it = _lectures.find(key);
    return it == _lectures.end() ? nullptr : &it->second;
}

} // namespace qv
