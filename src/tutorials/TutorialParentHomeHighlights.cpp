/*
 * Prepares the parent home page's copy for the tour: it titles each tile, takes its button out and
 * registers it as a group of one item. The base layer then does the stacking and dimming.
 */
#include "tutorials/TutorialParentHomeHighlights.h"

#include "components/textLayerMagic/ButtonTitleMagic.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"

namespace qv {

TutorialParentHomeHighlights::TutorialParentHomeHighlights(std::shared_ptr<platform::Container> body)
    : TutorialHighlights(std::move(body), false)
{
    removeChildren({"loadingEbook"});
    struct Tile {
        const char* child;
        std::string_view title;
        int number;
    };
    // The numbers are those a tour frame names as its highlight, so they are written out rather
    // than counted; 5 is not used.
    const Tile tiles[] = {{"gradebook_mc", UIMessages::PARENT_HOME_GRADEBOOK, 1},
                          {"settings_mc", UIMessages::PARENT_HOME_SETTINGS, 2},
                          {"students_mc", UIMessages::PARENT_HOME_CHANGE_STUDENTS, 3},
                          {"ebook_mc", UIMessages::PARENT_HOME_EBOOK, 4},
                          {"password_mc", UIMessages::PARENT_HOME_CHANGE_PASSWORD, 6}};
    for (const auto& t : tiles) {
        auto tile = _body ? _body->childAs<platform::Container>(t.child) : nullptr;
        // A tile the body lacks gets no group, and the other numbers do not shift.
        if (!tile)
            continue;
        // The title may be a plain text box or a layered clip, and each kind is filled in its own
        // way.
        if (auto title = tile->childAs<platform::TextBox>("txt"))
            title->setText(std::string(t.title));
        else if (auto layered = tile->childAs<platform::Clip>("txt"))
            ButtonTitleMagic(layered, t.number == 6 ? 2 : -1).say(std::string(t.title), 0x000000);
        if (auto button = tile->childByName("btn"))
            tile->removeChild(button.get());
        addGroup(t.number, {t.child});
    }
    finish();
}

} // namespace qv
