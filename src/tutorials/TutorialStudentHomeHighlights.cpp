/*
 * Prepares the student home menu's copy for the tour: it strips the parts that are not needed,
 * writes the titles and registers six groups for the base layer to stack and dim.
 */
#include "tutorials/TutorialStudentHomeHighlights.h"

#include "components/textLayerMagic/ButtonTitleMagic.h"
#include "platform/display/Clip.h"

namespace qv {

TutorialStudentHomeHighlights::TutorialStudentHomeHighlights(std::shared_ptr<platform::Container> body)
    : TutorialHighlights(std::move(body), true)
{
    removeChildren({"btnEbook", "btnLesson", "btnGradebook", "btnWallpaper", "btnSticker", "btnHint", "loadingEbook",
                    "loadingStick", "loadingWP", "closedHints", "closedSticker", "closedWP", "stickerNewBadge",
                    "wpNewBadge", "lockWallpaper", "lockSticker"});
    struct Tile {
        const char* name;
        const char* title;
    };
    const Tile tiles[] = {{"Ebook", "View Ebook"},         {"Lesson", "Work on a Lesson"},
                          {"Gradebook", "View Gradebook"}, {"Wallpaper", "Wallpaper Book"},
                          {"Sticker", "Sticker Book"},     {"Hint", "Hint Sound Settings"}};
    // The table's order sets the numbers, from 1 for Ebook to 6 for Hint, so reordering the rows
    // changes which tile a frame's highlight number picks.
    int number = 1;
    for (const auto& t : tiles) {
        const std::string name = t.name;
        if (auto title = _body ? _body->childAs<platform::Clip>("txt" + name) : nullptr)
            ButtonTitleMagic(title).say(t.title, 0x000000);
        // The number advances even when parts are missing, which keeps the later tiles' numbers
        // fixed.
        addGroup(number++, {"mc" + name, "mc" + name + "Icon", "txt" + name});
    }
    finish();
}

} // namespace qv
