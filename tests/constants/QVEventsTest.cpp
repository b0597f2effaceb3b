/*
 * Guards the event names that senders and listeners share. The value is what the dispatcher
 * matches, and for some constants it differs from the constant's own name, so the tests pin those
 * values and show with a real dispatcher which of the two is heard.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "constants/QVEvents.h"
#include "platform/events/EventDispatcher.h"

using qv::QVEvents;

namespace {

TEST(QVEvents, tableHasNoRepeats)
{
    // A set drops duplicates, so equal sizes mean that no two events share a value; a shared one
    // would wake the listeners of both.
    std::set<std::string_view> values(QVEvents::ALL_EVENTS.begin(), QVEvents::ALL_EVENTS.end());
    EXPECT_EQ(values.size(), QVEvents::ALL_EVENTS.size());
}

TEST(QVEvents, nineConstantsCarryValuesOtherThanTheirNames)
{
    // Each pair holds a constant and the text it must carry. Making a value match its constant's
    // name would break code that uses the text directly.
    const std::pair<std::string_view, std::string_view> differing[] = {
        {QVEvents::EVENT_PRINT_CREATING_EBOOK_PDF, "STARTING_CREATING_EBOOK_PDF"},
        {QVEvents::EVENT_VIEW_GRADEBOOK_DETAILS_EDIT_DIALOG_CANCEL,
         "EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_EDIT_DIALOG_CANCEL"},
        {QVEvents::EVENT_VIEW_LESSON_FINISHED_PS_AUDIO, "EVENT_VIEW_LESSON_FINISH_PS_AUDIO"},
        {QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DETECTED, "EVENT_VIEW_LECTURE_PROBLEM_DETECTED"},
        {QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DONE, "EVENT_VIEW_LECTURE_PROBLEM_DONE"},
        {QVEvents::EVENT_VIEW_PARENT_DEVICE_STUDENTS_CANCEL, "EVENT_VIEW_PARENT_DEVICE_STUDENTS_BACK"},
        {QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT_NEXT, "EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT_BIRTHDAY"},
        {QVEvents::EVENT_VIEW_SUBSCRIPTIONS_GET_STARTED, "EVENT_VIEW_SELECT_SUBSCRIPTIONS_SUBMIT"},
        {QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ON_DEVICE_CANCEL, "EVENT_VIEW_SELECT_ON_DEVICE_CANCEL"},
    };
    for (auto [constant, value] : differing)
        EXPECT_EQ(constant, value);
    // Misspelt names are binding.
    EXPECT_EQ(QVEvents::EVENT_VIEW_LESSON_DONELOAD_PS_LECTURE_QUIZ, "EVENT_VIEW_LESSON_DONELOAD_PS_LECTURE_QUIZ");
    // "FINSHED" is part of the value as well as the name, so correcting the spelling on one side
    // alone would stop the event from arriving.
    EXPECT_EQ(QVEvents::EVENT_VIEW_LESSON_FINSHED_LECTURE_PROBLEM_AUDIO,
              "EVENT_VIEW_LESSON_FINSHED_LECTURE_PROBLEM_AUDIO");
}

TEST(QVEvents, listenersMatchTheValueNotTheConstantName)
{
    qv::platform::EventDispatcher target;
    int heard = 0;
    target.addEventListener(std::string(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_GET_STARTED), [&](auto&) { ++heard; });
    // Dispatching the constant's name reaches nobody, because the listener was registered under
    // the value; the second dispatch uses that value and is heard once.
    target.dispatch("EVENT_VIEW_SUBSCRIPTIONS_GET_STARTED");
    EXPECT_EQ(heard, 0);
    target.dispatch("EVENT_VIEW_SELECT_SUBSCRIPTIONS_SUBMIT");
    EXPECT_EQ(heard, 1);
}

} // namespace
