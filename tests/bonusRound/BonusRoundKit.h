#pragma once

// The Bonus Round with the whole application against the course server:
// Ann's lesson 1 worked to its end on the lesson road's kit, the round's
// form and host found by their names, and the keypad tapped where it stands.

#include "GradebookKit.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "views/BonusView.h"
#include "views/screens/components/bonusRound/BonusQuestions.h"
#include "views/screens/components/bonusRound/BonusRoundBrondleRatings.h"
#include "views/screens/components/bonusRound/BonusRoundBrondleResponses.h"
#include "views/screens/components/bonusRound/BonusRoundForm.h"

namespace qv::bonusroundtest {

using namespace gradebooktest;

class BonusRoundE2E : public GradebookE2E {
protected:
    std::shared_ptr<BonusView> bonusScreen() const { return view() ? view()->activeViewAs<BonusView>() : nullptr; }
    BonusRoundForm* form() const { return bonusScreen() ? bonusScreen()->getBonusRound() : nullptr; }
    std::shared_ptr<platform::Clip> formClip() const { return form() ? form()->clip() : nullptr; }
    std::shared_ptr<platform::DisplayItem> part(const std::string& name) const
    {
        return formClip() ? formClip()->childByName(name) : nullptr;
    }
    std::string formText(const std::string& name) const
    {
        auto t = std::dynamic_pointer_cast<platform::TextBox>(part(name));
        return t ? t->text() : "<none>";
    }
    std::shared_ptr<BonusQuestions> round() const { return model()->getBonusRound(); }

    // Lesson 1 (not test 1) from the book, its pages turned back to it.
    void openLessonOneAgain()
    {
        ASSERT_NO_FATAL_FAILURE(openTheBook());
        auto lessonOne = [&]() -> LessonSelectorPage* {
            for (LessonSelectorPage* p : {&book()->leftPage(), &book()->rightPage()})
                if (p->getInfo() && p->getInfo()->getLessonInfo() && p->getInfo()->getLessonInfo()->id == 1 &&
                    p->getInfo()->getLessonInfo()->type == "lesson")
                    return p;
            return nullptr;
        };
        for (int turns = 0; !lessonOne() && turns < 4; ++turns)
            ASSERT_NO_FATAL_FAILURE(turnPage("rewind"));
        ASSERT_NE(lessonOne(), nullptr);
        tap(*lessonOne()->part("button"));
        ASSERT_TRUE(settle([&] { return lessonScreen() && lessonScreen()->currentPlayer(); }, 30000, 10)) << tail();
        pass(500);
    }

    // OK on the offer at the lesson's end: the Bonus Round's screen.
    void acceptTheBonusRound()
    {
        ASSERT_TRUE(settle([&] { return alertSaying(UIMessages::DIALOG_LESSON_PLAY_BONUS_ROUND) != nullptr; }, 60000,
                           10))
            << tail();
        pass(500);
        tap(*alertSaying(UIMessages::DIALOG_LESSON_PLAY_BONUS_ROUND)->buttonClips().at(0));
        ASSERT_TRUE(settle([&] { return form() != nullptr; }, 10000, 10)) << tail();
    }
    // The show to the first question, its keypad on.
    void untilTheQuestions()
    {
        ASSERT_TRUE(settle([&] { return form() && form()->inputsEnabled(); }, 60000, 10)) << tail();
        pass(100);
    }
    // The answer typed on the form's keypad, then Go; the host's reaction or
    // the right answer played out, and the next question up.
    void answer(const std::string& typed, bool waitForNext = true)
    {
        ASSERT_TRUE(form()->inputsEnabled());
        for (char c : typed) {
            auto key = part(c == '-' ? std::string("buttonMinus") : std::string("button") + c);
            ASSERT_TRUE(key && key->visible()) << c;
            tap(*key);
        }
        pass(50);
        ASSERT_EQ(form()->answerText(), typed) << "the keypad took every key";
        tap(*part("buttonGo"));
        pass(50);
        if (waitForNext) {
            ASSERT_TRUE(settle([&] { return form()->inputsEnabled(); }, 30000, 10)) << tail();
            pass(100);
        }
    }
};

} // namespace qv::bonusroundtest
