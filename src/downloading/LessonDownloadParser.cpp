/*
 * Works out which files of a lesson or test still have to be fetched. updateDownloadedInfo first
 * refreshes the set of files recorded as downloaded, if wanted checking each against the storage;
 * parseLesson then builds the full list of expected files from database counts, and add() drops
 * those in the set. Failures reported through updateFailedFiles are counted by local path, and a
 * file that reaches the limit makes add() give up its whole lesson until that lesson or everything
 * is reset.
 */
#include "downloading/LessonDownloadParser.h"

#include "constants/Config.h"
#include "downloading/ContentPaths.h"
#include "downloading/SerialCalls.h"
#include "model/QVModel.h"
#include "model/submodels/CourseConfigData.h"
#include "model/valueobjects/LessonInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/storage/Storage.h"
#include "utils/JsonNumber.h"

namespace qv {

namespace {

// Reads the count from the first row, as a number or as text; no rows, no such column or an
// unreadable value gives 0.
int rowCount(const platform::SqlResult& result)
{
    if (!result.rows || !result.rows->is_array() || result.rows->empty())
        return 0;
    const Json& row = (*result.rows)[0];
    auto it = row.find("rowcount");
    if (it == row.end())
        return 0;
    if (it->is_number())
        return JsonNumber::inRange(*it, 0).value_or(0);
    if (it->is_string())
        try {
            return std::stoi(it->get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    return 0;
}

// Collects the problem numbers that have a hint, in row order. Rows without a usable number are
// skipped, so the result can be shorter than the row list.
std::vector<int> hintList(const platform::SqlResult& result)
{
    std::vector<int> numbers;
    if (!result.rows || !result.rows->is_array())
        return numbers;
    for (const auto& row : *result.rows) {
        auto it = row.find("pnum");
        if (it == row.end())
            continue;
        if (it->is_number_integer()) {
            if (auto n = JsonNumber::inRange(*it))
                numbers.push_back(*n);
        }
        else if (it->is_string())
            try {
                numbers.push_back(std::stoi(it->get<std::string>()));
            } catch (const std::exception&) {
            }
    }
    return numbers;
}

bool isQuiz(const LessonInfo& lesson) { return lesson.type == LessonInfo::QUIZTYPE; }

} // namespace

LessonDownloadParser::LessonDownloadParser(QVModel* model)
{
    LifeToken::Watch alive = _life.watch();
    // Captures the model and a watch, not the parser itself, as the call may wait its turn longer
    // than the parser lives. Without a configuration it answers with an empty list, so the one who
    // asked is not left waiting.
    _filesSource = [model, alive](RowsCallback callback) {
        SerialCalls::lessonFilesInfo().run([model, alive, callback](SerialCalls::Done done) {
            // The serial turn may come after the parser went.
            auto config = model && !alive.expired() ? model->getCourseConfigData() : nullptr;
            if (!config) {
                callback(Json::array());
                done();
                return;
            }
            config->getLessonFilesInfo(
                [callback, done](const std::optional<Json>& rows) {
                    // The turn is given back before the rows are handed on, because the answer can
                    // lead through finishRefresh to ask(), which queues for another turn.
                    done();
                    callback(rows);
                },
                false, true);
        });
    };
    _fileExists = [](const std::string& path) {
        try {
            // A storage that throws a logic error here counts as not having the file.
            return platform::Storage::instance().exists(platform::Storage::Folder::Storage, path);
        } catch (const std::logic_error&) {
            return false;
        }
    };
}

LessonDownloadParser::~LessonDownloadParser() { _life.end(); }

std::string LessonDownloadParser::lessonKey(const LessonInfo& lesson)
{
    return (isQuiz(lesson) ? "quiz:" : "lesson:") + std::to_string(lesson.id);
}

// The position of a result in counts gives its meaning. For a test: problems, problem hints. For a
// lesson: practice, problems, lecture questions, practice hints, problem hints. A result that is
// absent counts as zero or as no hints, so a short vector yields a shorter list, not an error.
Json LessonDownloadParser::parseLesson(const LessonInfo& lesson, const std::vector<platform::SqlResult>& counts,
    bool fallback)
{
    _list = Json::array();
    _alreadyDownloaded = 0;
    _lessonKey = lessonKey(lesson);
    const bool quiz = isQuiz(lesson);

    int lectureQuestions = 0, practice = 0, problems = 0;
    std::vector<int> practiceHints, problemHints;
    auto at = [&](size_t i) -> const platform::SqlResult* { return i < counts.size() ? &counts[i] : nullptr; };
    if (quiz) {
        if (auto* r = at(0))
            problems = rowCount(*r);
        if (auto* r = at(1))
            problemHints = hintList(*r);
    } else {
        if (auto* r = at(0))
            practice = rowCount(*r);
        if (auto* r = at(1))
            problems = rowCount(*r);
        if (auto* r = at(2))
            lectureQuestions = rowCount(*r);
        if (auto* r = at(3))
            practiceHints = hintList(*r);
        if (auto* r = at(4))
            problemHints = hintList(*r);
    }

    const std::string course = Config::COURSE_ID;
    const long long n = lesson.id;
    const std::string audioLocal = ContentPaths::getLessonContentPath(lesson, false, "mp3");
    const std::string audioOnline = ContentPaths::getLessonContentPath(lesson, true, "mp3", false, fallback);
    const std::string folderLocal = ContentPaths::getLessonContentPath(lesson, false, "");
    const std::string folderOnline = ContentPaths::getLessonContentPath(lesson, true, "", false, fallback);

    // The same file name is appended to both folders, so the local and the online location differ
    // only in their folder part.
    auto entry = [&](const std::string& localFolder, const std::string& onlineFolder, const std::string& file,
                     const char* category, int index, int count) {
        add(Json{{"locationOnline", onlineFolder + file}, {"locationLocal", localFolder + file},
            {"categoryName", category}, {"itemIndex", index}, {"itemCount", count}});
    };

    if (!quiz) {
        // Each question has two files, so 3 questions give indexes 1 to 6 with an itemCount of 6.
        int index = 1;
        for (int q = 0; q < lectureQuestions; ++q) {
            entry(audioLocal, audioOnline, ContentPaths::getLectureResponseAudio(course, false, n, q, true),
                "Lecture Problem Response", index++, 2 * lectureQuestions);
            entry(audioLocal, audioOnline, ContentPaths::getLectureResponseAudio(course, false, n, q, false),
                "Lecture Problem Response", index++, 2 * lectureQuestions);
        }
    }
    {
        // One numbering runs on over both loops: 4 problems and 2 practice questions give 1 to 4
        // and then 5 to 6, each with an itemCount of 6.
        int index = 1;
        for (int p = 0; p < problems; ++p)
            entry(audioLocal, audioOnline, ContentPaths::getProblemAudio(course, quiz, n, p), "Question Sound",
                index++, problems + practice);
        for (int x = 0; x < practice; ++x)
            entry(audioLocal, audioOnline, ContentPaths::getPracticeAudio(course, quiz, n, x), "Question Sound",
                index++, problems + practice);
    }
    {
        int count = static_cast<int>(practiceHints.size() + problemHints.size());
        int index = 1;
        // Hint numbers count from 1 but file names are asked for by an index from 0, so hint
        // number 3 asks for index 2.
        for (int x : practiceHints)
            entry(audioLocal, audioOnline,
                ContentPaths::getProblemFileName(course, quiz, n, true, x - 1, ContentPaths::ProblemFile::HintAudio),
                "Hint", index++, count);
        for (int p : problemHints)
            entry(audioLocal, audioOnline,
                ContentPaths::getProblemFileName(course, quiz, n, false, p - 1, ContentPaths::ProblemFile::HintAudio),
                "Hint", index++, count);
    }
    {
        int index = 1;
        for (int p = 0; p < problems; ++p)
            entry(folderLocal, folderOnline, ContentPaths::getLessonSolution(course, quiz, n, p), "Question Solution",
                index++, problems + practice);
        for (int x = 0; x < practice; ++x)
            entry(folderLocal, folderOnline, ContentPaths::getPracticeSolution(course, quiz, n, x),
                "Question Solution", index++, problems + practice);
    }
    if (!quiz)
        entry(folderLocal, folderOnline, ContentPaths::getLecture(course, false, n), "Lecture", 1, 1);
    entry(folderLocal, folderOnline, ContentPaths::getProblems(course, quiz, n), "Problem Set", 1, 1);
    return _list;
}

// The order of the checks matters. Once a lesson is given up, its later entries are turned away at
// the top, so the list emptied below stays empty for the rest of the parse. A file already on the
// device is counted before the failure limit is looked at, so its old failures cannot give up the
// lesson.
void LessonDownloadParser::add(Json entry)
{
    if (_failedLessons.count(_lessonKey))
        return;
    const std::string local = entry["locationLocal"].get<std::string>();
    if (_downloadedSet.count(local)) {
        ++_alreadyDownloaded;
        return;
    }
    // The fifth failure of one file is enough to give up the lesson. The lesson reset last is
    // exempt, because resetFailedLesson leaves the file counts as they are and the lesson would
    // otherwise fail again at once.
    if (_resetLesson != _lessonKey && failureCount(local) >= DOWNLOAD_RETRY_LIMIT) {
        _failedLessons.insert(_lessonKey);
        _list = Json::array();
        return;
    }
    _list.push_back(std::move(entry));
}

// With 3 files on the device and 9 still listed this gives 3 * 100 / 12 = 25.
double LessonDownloadParser::downloadedPercent() const
{
    double total = _alreadyDownloaded + static_cast<double>(_list.size());
    // Every file on the device is all done, not nothing done.
    if (_list.empty())
        return _alreadyDownloaded > 0 ? 100.0 : 0.0;
    return _alreadyDownloaded * 100.0 / total;
}

int LessonDownloadParser::failureCount(const std::string& path) const
{
    auto it = _failureCounts.find(path);
    return it == _failureCounts.end() ? 0 : it->second;
}

// Callers wait in line and only one request is out at a time; finishRefresh answers the first in
// line and asks anew for the next.
void LessonDownloadParser::updateDownloadedInfo(std::function<void()> done, bool localCheck)
{
    _waiting.push_back(std::move(done));
    _localCheck = localCheck;
    if (!_asking)
        ask();
}

void LessonDownloadParser::ask()
{
    _asking = true;
    LifeToken::Watch alive = _life.watch();
    _filesSource([this, alive](const std::optional<Json>& rows) {
        if (!alive.expired())
            answered(rows);
    });
}

void LessonDownloadParser::answered(const std::optional<Json>& rows)
{
    // The old records go even when the answer holds no rows, so a failed query leaves an empty
    // list and every file counts as still to be fetched.
    _downloaded.clear();
    if (rows && rows->is_array())
        for (const auto& row : *rows)
            if (row.is_object() && row.contains("filepath") && row["filepath"].is_string())
                _downloaded.push_back(row["filepath"].get<std::string>());
    _downloadedSet = std::set<std::string>(_downloaded.begin(), _downloaded.end());
    if (_localCheck && !_downloaded.empty()) {
        if (_loading)
            _loading(true);
        checkNext(_downloaded.size());
        return;
    }
    _localCheck = false;
    finishRefresh();
}

// Checks the recorded files from the last to the first, one per timer turn, so the loop can do
// other work in between. index is the number still to check: with 3 files, positions 2, 1 and 0
// are looked at, and index 0 ends the walk. Going backwards, an erase does not shift the entries
// not yet checked.
void LessonDownloadParser::checkNext(size_t index)
{
    if (index == 0) {
        _localCheck = false;
        // The set is rebuilt only here, so a parse during the walk still goes by the unchecked
        // records.
        _downloadedSet = std::set<std::string>(_downloaded.begin(), _downloaded.end());
        if (_loading)
            _loading(false);
        finishRefresh();
        return;
    }
    LifeToken::Watch alive = _life.watch();
    platform::RunLoop::current().setTimeout(1, [this, alive, index] {
        if (alive.expired())
            return;
        size_t i = index - 1;
        if (i < _downloaded.size() && !_fileExists(_downloaded[i]))
            _downloaded.erase(_downloaded.begin() + static_cast<std::ptrdiff_t>(i));
        checkNext(i);
    });
}

void LessonDownloadParser::finishRefresh()
{
    _asking = false;
    if (_waiting.empty())
        return;
    auto done = std::move(_waiting.front());
    // The caller leaves the line and the next request is started before done() runs, so a callback
    // that asks for another refresh finds the line and _asking up to date.
    _waiting.erase(_waiting.begin());
    if (!_waiting.empty())
        ask();
    if (done)
        done();
}

// Adds one failure for each record, so a path listed twice counts twice; records without a text
// path are passed over.
void LessonDownloadParser::updateFailedFiles(const Json& failed)
{
    if (!failed.is_array())
        return;
    for (const auto& record : failed)
        if (record.is_object() && record.contains("locationLocal") && record["locationLocal"].is_string())
            ++_failureCounts[record["locationLocal"].get<std::string>()];
}

// Forgets the failures of one path; a lesson already given up because of it stays given up.
void LessonDownloadParser::updateFailedFile(const std::string& path) { _failureCounts.erase(path); }

void LessonDownloadParser::resetFailedLesson(const LessonInfo& lesson)
{
    // Holds one lesson only, so resetting another one moves the exemption in add() to that one.
    _resetLesson = lessonKey(lesson);
    _failedLessons.erase(*_resetLesson);
}

void LessonDownloadParser::resetAllFailed()
{
    _failedLessons.clear();
    _failureCounts.clear();
}

bool LessonDownloadParser::isLessonFailed(const LessonInfo& lesson) const
{
    return _failedLessons.count(lessonKey(lesson)) > 0;
}

} // namespace qv
