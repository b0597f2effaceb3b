/*
 * Walks the curriculum once, pairing each lesson or test with its grade and working out which was
 * worked on last. Launch either does the whole walk at once or listens to the stage's frames and
 * handles a slice on each. Both ways end in finish, which copies the collected lists into the card
 * and calls back. The card handed out by launch is the same object throughout, so in a
 * frame-driven build its lists stay empty until then.
 */
#include "model/data/ReportCardAsyncData.h"

#include <limits>

#include "model/data/Grade.h"
#include "model/data/IGradeSource.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ReportCard.h"
#include "model/data/StudentSubscription.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/LessonInfo.h"
#include "platform/display/DisplayItem.h"
#include "platform/display/Stage.h"

namespace qv {

ReportCardAsyncData::ReportCardAsyncData(
    std::vector<std::shared_ptr<LessonInfoConfig>> curriculum, bool mathProduct, bool async)
    : _card(std::make_shared<ReportCard>())
    , _curriculum(std::move(curriculum))
    , _lessonsPerTick(async ? LESSONS_PER_TICK : std::numeric_limits<int>::max())
    , _mathProduct(mathProduct)
    , _async(async)
{
}

ReportCardAsyncData::~ReportCardAsyncData() { stopListening(); }

void ReportCardAsyncData::setSources(std::shared_ptr<IGradeSource> grades,
    std::shared_ptr<StudentSubscriptionData> accounts, BookmarkLookup bookmarks)
{
    _gradeSource = std::move(grades);
    _accounts = std::move(accounts);
    _bookmarks = std::move(bookmarks);
}

std::shared_ptr<ReportCard> ReportCardAsyncData::launch(platform::Stage* stage, bool online, Callback callback)
{
    return launch(_gradeSource, _accounts, _bookmarks, stage, online, std::move(callback));
}

std::shared_ptr<ReportCard> ReportCardAsyncData::launch(std::shared_ptr<IGradeSource> grades,
    std::shared_ptr<StudentSubscriptionData> accounts, BookmarkLookup bookmarks, platform::Stage* stage, bool online,
    Callback callback)
{
    if (_launched || _disposed)
        return _card;
    _launched = true;
    setSources(std::move(grades), std::move(accounts), std::move(bookmarks));
    _online = online;
    _callback = std::move(callback);
    // The empty first entry puts each lesson one place after its curriculum position in the grade
    // list.
    _grades.push_back(std::make_shared<LessonGrade>());

    // A local copy, because the callback run by finish may destroy this builder before the return.
    auto card = _card;
    // A stage that no shared_ptr owns gives null here and is handled like no stage.
    std::shared_ptr<platform::EventDispatcher> clock = stage ? stage->weak_from_this().lock() : nullptr;
    if (!_async || !clock) {
        walk(std::numeric_limits<int>::max());
        finish();
        return card;
    }
    // The handler captures this, so the listener must be gone before the builder is; the
    // destructor sees to that.
    _frame.listen(*clock, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
    return _card;
}

// With 45 entries the frames handle 20, 20 and 5, and the fourth frame finishes.
void ReportCardAsyncData::onFrame()
{
    if (_disposed || _done)
        return;
    // The frame after the last slice completes the card.
    if (walkedAll())
        finish();
    else
        walk(_lessonsPerTick);
}

// The position is that of the last entry handled and starts at -1, so an empty curriculum counts
// as walked from the start.
bool ReportCardAsyncData::walkedAll() const { return _position + 1 >= static_cast<int>(_curriculum.size()); }

void ReportCardAsyncData::walk(int count)
{
    for (int n = 0; n < count && !walkedAll() && !_disposed; ++n) {
        ++_position;
        walkEntry(static_cast<std::size_t>(_position));
    }
}

std::optional<ReportCardAsyncData::Bookmark> ReportCardAsyncData::bookmark()
{
    // The outer optional tells whether the lookup was made, the inner one what it gave, so "no
    // bookmark" is remembered too and not asked for again.
    if (!_bookmark) {
        const auto& student = _accounts ? _accounts->loggedInStudent() : nullptr;
        _bookmark = _bookmarks && student ? _bookmarks(student->id) : std::nullopt;
    }
    return *_bookmark;
}

void ReportCardAsyncData::walkEntry(std::size_t position)
{
    const auto& config = _curriculum[position];
    if (!config)
        return;
    std::shared_ptr<Grade> grade = _gradeSource ? _gradeSource->getGradeForLessonInfoConfig(*config) : nullptr;
    if (!grade) {
        // Without a grade store every entry is a lesson not yet started.
        grade = std::make_shared<Grade>();
        grade->copyFieldsFromLessonConfig(*config);
        grade->createEmptyLessonData(config->praxprobs);
        grade->isNewLesson = true;
    }

    const std::string label = config->isQuiz
        ? (_mathProduct ? "Quiz " : "Test ") + std::to_string(config->qnum)
        : "Lesson " + std::to_string(config->lnum);
    // Written into the shared config, so other holders of the curriculum entry see the label as
    // well.
    config->lessonLabel = label;
    LessonInfo info(static_cast<std::uint32_t>(config->getLessonOrQuizNumber()),
        std::string(config->isQuiz ? LessonInfo::QUIZTYPE : LessonInfo::LESSONTYPE), label);
    auto lessonGrade = std::make_shared<LessonGrade>("", "", info, grade, config);

    // Online with a student logged in, only the server's bookmark counts.
    const bool studentOnline = _online && _accounts && _accounts->loggedInStudent();
    const int p = static_cast<int>(position);
    const double stamp = _online ? grade->lastmod : grade->locallastmod;
    // The newest stamp with work done marks the last lesson. If that lesson is finished, the next
    // unfinished one after it takes over: position 3 with 10 of 10 done, then an older position 4
    // with 0 of 10, gives 4. A newer stamp further on starts this afresh.
    if (stamp > _newestStamp && grade->probsdone > 0) {
        _newestStamp = stamp;
        if (!studentOnline)
            _card->setLastLessonWorkedOnIndx(p);
        _pendingMoveOn = grade->probsdone == grade->probstotal;
    } else if (_pendingMoveOn && grade->probsdone < grade->probstotal) {
        if (!studentOnline)
            _card->setLastLessonWorkedOnIndx(p);
        _pendingMoveOn = false;
    }
    if (studentOnline) {
        const auto mark = bookmark();
        // Both kind and number must match, since a lesson and a test can share a number.
        if (mark && mark->isQuiz == grade->isQuiz && mark->number == (grade->isQuiz ? grade->qnum : grade->lnum))
            _card->setLastLessonWorkedOnIndx(p);
    }

    _grades.push_back(std::move(lessonGrade));
    _infos.push_back(std::move(info));
}

// The lists are copied into the card before dispose clears them, and callback and card are moved
// to locals because dispose drops the callback.
void ReportCardAsyncData::finish()
{
    stopListening();
    _card->setGradeList(_grades);
    _card->setLessonInfoList(_infos);
    _done = true;
    auto callback = std::move(_callback);
    auto card = _card;
    if (_async)
        dispose();
    // The callback may release this builder: nothing of it is touched afterwards.
    if (callback)
        callback(card);
}

void ReportCardAsyncData::stopListening()
{
    _frame.clear();
}

// The card is kept, so getCard and a later launch still return it. With the curriculum cleared and
// the flag set, no further entry is walked.
void ReportCardAsyncData::dispose()
{
    stopListening();
    _disposed = true;
    _callback = nullptr;
    _gradeSource.reset();
    _accounts.reset();
    _bookmarks = nullptr;
    _grades.clear();
    _infos.clear();
    _curriculum.clear();
}

} // namespace qv
