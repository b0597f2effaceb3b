// Not e2e: no tap makes the sign-in form go while a sign-in runs (Back is
// locked), so the selector is rebuilt here by the controller itself.

#include <memory>
#include <string>

#include "StudentLoginKit.h"

using namespace qv;
using namespace qv::controllertest;

namespace {

class StudentLoginGuard : public StudentLoginRoadE2E {};

} // namespace

// Fault mended: a sign-in whose form has gone (the selector was rebuilt
// meanwhile, the form still held) changes nothing when its answer comes.
TEST_F(StudentLoginGuard, aLateAnswerAfterTheFormHasGoneChangesNothing)
{
    {
        qv::testing::SampleServer server("qv-login");
        prepareDevice(server);
    }
    startToSelector();
    settle([] { return !TimerLock::isLocked(); }, 2000, 10);
    tapTag(1);
    type("apple");
    shell->input().keyDown(platform::KeyCodes::ENTER);
    shell->input().keyUp(platform::KeyCodes::ENTER);
    auto header = std::dynamic_pointer_cast<PageHeaderUI>(form()->headerMC);
    tapRefused(*header->getLeftButton());
    EXPECT_NE(form(), nullptr) << "Back is locked while the sign-in runs";
    // The old form outlives its place on screen (a fade or a popup may hold
    // it): the answer must be matched to the form shown, not to one alive.
    const auto gone = form();
    popups()->showLoadingAnimation(false);
    controller()->showStudentLoginScreen();
    pass(3000);
    EXPECT_NE(form(), gone) << "another form is shown";
    EXPECT_EQ(view()->getMainMenuView(), nullptr);
    EXPECT_EQ(model()->getStudentSubscriptionData()->loggedInStudent(), nullptr);
    EXPECT_FALSE(popups()->showingPopup());
    EXPECT_FALSE(selector()->locked());
    EXPECT_NE(Debug::getBuffer().find("a sign-in answer came after its form had gone"), std::string::npos);
}
