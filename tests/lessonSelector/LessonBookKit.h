/*
 * Supplies the lesson book tests with data and a running book. Entries are built from a few
 * settings, cards are built from entries, and the fixture puts the packaged clip on a stage, hands
 * it to a LessonsSelector and fills that with a card. Time moves only when a test asks for frames,
 * so animations run the same way each time. Course and desktop settings and the tweener are shared
 * by the whole program, so the fixture puts the settings back and resets the tweener around each
 * test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ComponentsFixtures.h"
#include "constants/Config.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ReportCard.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "views/screens/lessonSelector/LessonSelectorPage.h"
#include "views/screens/lessonSelector/LessonsSelector.h"

// What the lesson book tests share: the package's book clip on a stage at
// 24 frames a second on the manual clock, and report cards of any length.
namespace qv::lessonbook {

// The defaults describe a new, downloaded lesson. Callers name the fields they change, and C++
// wants such names in declaration order, so moving a field here breaks those calls.
struct Entry {
    bool isNew = true;
    int score = 0;
    int complete = 0;
    bool quiz = false;
    int downloaded = 1;
};

// The kind is written to the grade, the configuration and the lesson info alike, so that code
// reading any of the three sees the same lesson or quiz.
inline std::shared_ptr<LessonGrade> entry(int position, const Entry& e = {})
{
    auto grade = std::make_shared<Grade>();
    grade->isNewLesson = e.isNew;
    grade->isQuiz = e.quiz;
    grade->score = e.score;
    grade->complete = e.complete;
    grade->lastmod = e.isNew ? 0 : 1;
    auto config = std::make_shared<LessonInfoConfig>();
    config->isQuiz = e.quiz;
    config->lessonLabel = std::string(e.quiz ? "Test " : "Lesson ") + std::to_string(position);
    // The topic is stored percent-encoded, and the page has to show it decoded: position 7 gives
    // "Topic 7".
    config->topic = "Topic%20" + std::to_string(position);
    config->downloaded = e.downloaded;
    LessonInfo info(position, e.quiz ? "quiz" : "lesson", config->lessonLabel);
    return std::make_shared<LessonGrade>("", "", info, grade, config);
}

// A card of count curriculum entries after the blank; last is the index of
// the last lesson worked on.
inline std::shared_ptr<ReportCard> card(int count, int last = 0)
{
    auto c = std::make_shared<ReportCard>();
    // The blank at index 0 makes entry i sit at grade index i. The info list gets no blank, so the
    // same entry is at i - 1 there.
    std::vector<ReportCard::LessonGradePtr> grades{std::make_shared<LessonGrade>()};
    std::vector<LessonInfo> infos;
    for (int i = 1; i <= count; ++i) {
        // last counts from 0 and positions count from 1, hence the + 1: with last = 2, entries 1
        // to 3 are worked on and 4 onwards are new. Even last = 0 leaves entry 1 worked on.
        grades.push_back(entry(i, {.isNew = i > last + 1}));
        infos.push_back(*grades.back()->getLessonInfo());
    }
    c->setGradeList(grades);
    c->setLessonInfoList(infos);
    c->setLastLessonWorkedOnIndx(last);
    return c;
}

inline std::shared_ptr<platform::Clip> bookBody()
{
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value. After a failure the caller may get a null clip.
    EXPECT_EQ(testing::loadPackageClips("lessonbook.json"), "");
    std::string error;
    auto clip = platform::ClassLibrary::instance().createAs<platform::Clip>("LessonsSelectorBody", &error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

struct BookFixture : ::testing::Test {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};
    std::shared_ptr<platform::Clip> body;
    std::unique_ptr<LessonsSelector> book;
    // Member initialisers run before the constructor's body, so these two hold the settings from
    // before the fixture changes the course.
    std::string savedCourse = Config::COURSE_ID;
    bool savedDesktop = Config::DESKTOP_VERSION;

    BookFixture()
    {
        loop.setFrameRate(24);
        platform::Tweener::reset();
        Config::COURSE_ID = "PC";
    }
    ~BookFixture() override
    {
        // The book goes first, while the stage, the loop and the test's course are still in place;
        // the tweener is cleared only after it.
        book.reset();
        platform::Tweener::reset();
        Config::COURSE_ID = savedCourse;
        Config::DESKTOP_VERSION = savedDesktop;
    }

    // The book at the top of the stage body area, filled with the card.
    LessonsSelector& open(std::shared_ptr<ReportCard> c, std::shared_ptr<UserPreference> prefs = nullptr)
    {
        body = bookBody();
        body->moveTo(0, 65);
        stage->addChild(body);
        // The body is on the stage and has had a tick before the book is built over it, and a
        // second tick follows once the card is in.
        stage->tick();
        book = std::make_unique<LessonsSelector>(body);
        book->setData(std::move(c), prefs ? prefs : std::make_shared<UserPreference>());
        stage->tick();
        return *book;
    }
    // One frame at 24 a second lasts about 41.67 ms, so a step of 42 ms covers it. Over the 48
    // steps of settle the surplus is only 16 ms, less than one more frame, and about two seconds
    // pass.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            loop.advance(42);
            stage->tick();
        }
    }
    void settle() { frames(48); }
    // The centre of a named child of the body, on the stage.
    platform::Point centreOf(const char* name) const
    {
        auto item = body->childByName(name);
        const auto r = item->bounds(nullptr);
        (void)r;
        const auto b = item->bounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    platform::Point buttonOf(LessonSelectorPage& page) const
    {
        const auto b = page.part("button")->bounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    std::string text(LessonSelectorPage& page, const char* field) const { return page.field(field)->text(); }
    std::shared_ptr<platform::PixelBuffer> render() const
    {
        auto pixels = platform::PixelBuffer::create(960, 550, false);
        // Filled with opaque white, so pixels the renderer leaves alone have a known value.
        pixels->fill(0xFFFFFFFF);
        platform::Renderer renderer;
        renderer.render(*stage, *pixels, {});
        return pixels;
    }
};

} // namespace qv::lessonbook
