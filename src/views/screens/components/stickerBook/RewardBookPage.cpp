/*
 * Static helpers that build a reward book panel's body from the class library, wrap its back
 * button and work out the height to scale it by. They keep no state, and a missing design or
 * button comes back as null for the caller to check.
 */
#include "views/screens/components/stickerBook/RewardBookPage.h"

#include <algorithm>

#include "components/dynamicButton/UIbutton.h"
#include "constants/Colors.h"
#include "constants/Layout.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "testing/Debug.h"

namespace qv {

std::shared_ptr<platform::Clip> RewardBookPage::addBody(platform::Container& holder, const char* bodyClass,
                                                        const std::string& panel)
{
    std::string error;
    auto body = platform::ClassLibrary::instance().createAs<platform::Clip>(bodyClass, &error);
    if (!body) {
        Debug::msg(panel + ": no design " + bodyClass + ": " + error);
        return nullptr;
    }
    holder.addChild(body);
    return body;
}

std::shared_ptr<UIbutton> RewardBookPage::backButton(platform::Clip& body)
{
    auto clip = body.childAs<platform::Clip>("backbutton");
    if (!clip)
        return nullptr;
    auto button = std::make_shared<UIbutton>(clip);
    button->stroke();
    button->vivid();
    button->say(std::string(UIMessages::BUTTON_BACK));
    button->dye(Colors::COLORDATA_STUDENT_HEADER_BUTTON);
    return button;
}

double RewardBookPage::fittingHeight(const platform::Container& body)
{
    // The second value is the height a body of this width would have at the default layout's
    // proportions. If that ratio were 0.75, a body of 1000 by 600 would give 750, so scaling by
    // height also brings the width within the screen.
    return std::max(body.height(), body.width() * Layout::DEFAULT_HEIGHT / Layout::DEFAULT_WIDTH);
}

} // namespace qv
