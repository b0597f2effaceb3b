#include "lectures/LecturesModule.h"

#include "components/movieplayer/BaseMoviePlayer.h"
#include "components/movieplayer/LecturePlayer.h"
#include "lectures/LectureQuestions.h"
#include "popups/PopupManager.h"

namespace qv {

namespace {

class PlayerPopups : public IPlayerPopups {
public:
    void removePopup() override
    {
        if (auto popups = PopupManager::getInstance())
            popups->removePopup();
    }
    void removeSmallKeyboard() override
    {
        if (auto popups = PopupManager::getInstance())
            popups->removeSmallKeyboard();
    }
    void showKeyboardIcon(bool show) override
    {
        if (auto popups = PopupManager::getInstance())
            popups->showKeyboardIcon(show);
    }
};

} // namespace

void LecturesModule::registerWith()
{
    LecturePlayer::questions.fill(std::make_shared<LectureQuestions>());
    BaseMoviePlayer::popups.fill(std::make_shared<PlayerPopups>());
}

} // namespace qv
