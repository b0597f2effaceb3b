/*
 * Fills the manager's table of builders with closures that make each popup when it is asked for.
 * The closures keep their own copies of the hooks in sources, so the caller's struct may go
 * afterwards. The lesson, hint and congratulation builders return null when there is nothing to
 * show.
 */
#include "popups/PopupBuilders.h"

#include "popups/CustomDownloadAnimation.h"
#include "popups/PopupDialog.h"
#include "popups/PopupHint.h"
#include "popups/PopupManager.h"
#include "popups/PopupNormal.h"

namespace qv {

void installPopupBuilders(PopupManager& manager, PopupSources sources)
{
    PopupManager::Builders builders;
    builders.lessonPopup = [](const std::string& label, const std::any& navigator) -> std::shared_ptr<platform::DisplayItem> {
        std::shared_ptr<ILessonPopupNavigator> navi;
        // The pointer form of any_cast gives null instead of throwing. The any must hold exactly
        // this shared_ptr type; one to a derived class does not match, and the popup is then
        // created without a navigator.
        if (auto* given = std::any_cast<std::shared_ptr<ILessonPopupNavigator>>(&navigator))
            navi = *given;
        auto popup = PopupNormal::create(label, std::move(navi));
        return popup->built() ? popup : nullptr;
    };
    builders.dialog = [](const std::string& text, bool studentColours) {
        return std::make_shared<PopupDialog>(text, studentColours);
    };
    builders.hint = [hintName = sources.hintClassName](const std::shared_ptr<platform::DisplayItem>&)
        -> std::shared_ptr<platform::DisplayItem> {
        if (!hintName)
            return nullptr;
        return PopupHint::create(hintName());
    };
    builders.congrats = [activeLesson = sources.activeLesson,
                         popup = sources.congrats]() -> std::shared_ptr<platform::DisplayItem> {
        auto congrats = popup ? popup() : nullptr;
        if (!congrats)
            return nullptr;
        // The source is set before getCongrats starts the movie that will ask for it.
        congrats->setLessonSource(activeLesson);
        congrats->getCongrats();
        return congrats->movie() ? congrats : nullptr;
    };
    builders.customDownloadAnimation = [](const std::shared_ptr<platform::DisplayItem>& title) {
        return std::make_shared<CustomDownloadAnimation>(title);
    };
    manager.setBuilders(std::move(builders));
}

} // namespace qv
