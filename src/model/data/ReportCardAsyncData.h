#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/IReportCardBuilder.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class IGradeSource;
class LessonGrade;
class LessonInfo;
class LessonInfoConfig;
class ReportCard;
class StudentSubscriptionData;

// Builds a report card by walking the curriculum: at once inside launch,
// or (asynchronous) LESSONS_PER_TICK entries on every frame of the stage,
// starting with the next frame; the frame after the last slice fills the
// card and calls back. An asynchronous build without a stage walks at once,
// so no caller waits for a callback that cannot come.
class ReportCardAsyncData : public IReportCardBuilder {
public:
    static constexpr int LESSONS_PER_TICK = 20;

    // The student's bookmark from the download priorities: a lesson or a
    // test by number.
    struct Bookmark {
        bool isQuiz = false;
        int number = 0;
    };
    // None while the priorities are unknown or the student has no bookmark.
    using BookmarkLookup = std::function<std::optional<Bookmark>(int studentId)>;

    ReportCardAsyncData(std::vector<std::shared_ptr<LessonInfoConfig>> curriculum, bool mathProduct, bool async);
    ~ReportCardAsyncData() override;

    // The sources of the walk; launch(stage, ...) uses the ones set here.
    void setSources(std::shared_ptr<IGradeSource> grades, std::shared_ptr<StudentSubscriptionData> accounts,
        BookmarkLookup bookmarks = {});
    // Runs once; a second call gives the same card and does nothing.
    std::shared_ptr<ReportCard> launch(std::shared_ptr<IGradeSource> grades,
        std::shared_ptr<StudentSubscriptionData> accounts, BookmarkLookup bookmarks, platform::Stage* stage,
        bool online, Callback callback = {});

    std::shared_ptr<ReportCard> launch(platform::Stage* stage, bool online, Callback callback) override;
    // The card's lists are set and the callback has run.
    bool isDone() const override { return _done; }
    // Nothing calls it: launch hands the card back.
    std::shared_ptr<ReportCard> getCard() const { return _card; }
    // Stops the walk and drops every reference; no callback afterwards.
    void dispose() override;

private:
    void onFrame();
    void walk(int count);
    void walkEntry(std::size_t position);
    bool walkedAll() const;
    void finish();
    void stopListening();
    std::optional<Bookmark> bookmark();

    std::shared_ptr<ReportCard> _card;
    std::vector<std::shared_ptr<LessonInfoConfig>> _curriculum;
    double _newestStamp = 0;
    bool _pendingMoveOn = false;
    std::vector<std::shared_ptr<LessonGrade>> _grades;
    std::vector<LessonInfo> _infos;
    int _position = -1;
    int _lessonsPerTick;
    bool _mathProduct;
    bool _async;
    bool _online = false;
    std::shared_ptr<StudentSubscriptionData> _accounts;
    std::shared_ptr<IGradeSource> _gradeSource;
    BookmarkLookup _bookmarks;
    std::optional<std::optional<Bookmark>> _bookmark; // looked up once per walk
    Callback _callback;
    bool _launched = false;
    bool _disposed = false;
    bool _done = false;
    platform::ListenerScope _frame; // the stage's frames while the walk runs
};

} // namespace qv
