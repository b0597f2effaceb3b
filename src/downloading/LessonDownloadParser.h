#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/codec/Json.h"
#include "platform/core/LifeToken.h"
#include "platform/sqlite/SqlResult.h"
#include "views/QVBaseClass.h"

namespace qv {

class LessonInfo;
class QVModel;

// The ordered list of the files of one lesson or test that are still to be
// downloaded, and the per-file failure counts that decide when a lesson is
// given up. Lessons and tests are told apart by kind and number, so a given
// up lesson 3 does not give up test 3.
class LessonDownloadParser : public QVBaseClass {
public:
    static constexpr int DOWNLOAD_RETRY_LIMIT = 5;

    using RowsCallback = std::function<void(const std::optional<Json>& rows)>;
    // Asks for the content rows marked downloaded.
    using FilesSource = std::function<void(RowsCallback)>;
    using FileExists = std::function<bool(const std::string& path)>;

    // The lesson file records come from the model's course configuration.
    explicit LessonDownloadParser(QVModel* model = nullptr);
    ~LessonDownloadParser() override;

    Json parseLesson(const LessonInfo& lesson, const std::vector<platform::SqlResult>& counts, bool fallback);
    // Of the last parse: files already on the device over all the lesson's files, times 100.
    double downloadedPercent() const;
    void updateDownloadedInfo(std::function<void()> done, bool localCheck = false);
    void updateFailedFiles(const Json& failed);
    void updateFailedFile(const std::string& path);
    void resetFailedLesson(const LessonInfo& lesson);
    void resetAllFailed();
    bool isLessonFailed(const LessonInfo& lesson) const;
    bool failed() const { return !_failedLessons.empty(); }

    const std::vector<std::string>& downloadedFiles() const { return _downloaded; }
    int failureCount(const std::string& path) const;

    void setFilesSource(FilesSource source) { _filesSource = std::move(source); }
    void setFileExists(FileExists exists) { _fileExists = std::move(exists); }
    // The loading animation shown while the files on the device are checked;
    // the builder that holds the popups hands it.
    void setLoadingHook(std::function<void(bool)> hook) { _loading = std::move(hook); }

    static std::string lessonKey(const LessonInfo& lesson);

private:
    void ask();
    void answered(const std::optional<Json>& rows);
    void checkNext(size_t index);
    void finishRefresh();
    void add(Json entry);

    FilesSource _filesSource;
    FileExists _fileExists;
    std::function<void(bool)> _loading;
    std::vector<std::string> _downloaded;
    std::set<std::string> _downloadedSet;
    std::map<std::string, int> _failureCounts;
    std::set<std::string> _failedLessons;
    std::optional<std::string> _resetLesson;
    std::vector<std::function<void()>> _waiting;
    bool _asking = false;
    bool _localCheck = false;

    // Per parse
    std::string _lessonKey;
    Json _list = Json::array();
    int _alreadyDownloaded = 0;
    LifeToken _life;
};

} // namespace qv
