/*
 * Puts a header and two Enter buttons on the given holder and turns taps into events sent from the
 * body. _left is a one-way latch: Back and the ebook button set it and later taps then do nothing,
 * while the answer-key button leaves it unset and can be tapped again.
 */
#include "views/screens/parent/ParentAnswerKey.h"

#include "components/PageHeader/ParentPageHeader.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "views/base/AssetContainer.h"
#include "views/screens/components/SetupFormBody.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

ParentAnswerKey::ParentAnswerKey(std::shared_ptr<AssetContainer> holder) : _holder(std::move(holder))
{
    assetForm = _holder;
}

void ParentAnswerKey::layout()
{
    // bodyMC marks the page as built, so a second call adds no second page.
    if (!_holder || bodyMC)
        return;
    auto [header, body] = SetupFormKit::paperPage(_taps, *_holder, "View Answer Key and Ebook", BODY_NAME, [this] {
        if (_left)
            return;
        _left = true;
        removeSlide();
    });
    headerMC = header;
    bodyMC = body;
    SetupFormKit::label(*body, "Answer Key", 30, 120, 120, 300, 50);
    SetupFormKit::label(*body, "Ebook", 30, 540, 120, 300, 50);
    _enterA = SetupFormKit::button(*body, "enterA", "Enter", 195, 220);
    _enterE = SetupFormKit::button(*body, "enterE", "Enter", 615, 220);
    SetupFormKit::onTap(_taps, _enterA, [this] {
        if (!_left)
            SetupFormKit::send(bodyMC, QVEvents::EVENT_VIEW_PARENT_ANSWER_KEY_BOOK);
    });
    SetupFormKit::onTap(_taps, _enterE, [this] {
        if (_left)
            return;
        _left = true;
        // afterClick runs before the event goes out, so the body is held in a local and the send
        // does not depend on bodyMC.
        auto body = bodyMC;
        afterClick();
        SetupFormKit::send(body, QVEvents::EVENT_VIEW_PARENT_EBOOK);
    });
    useEffect();
    HeaderAndBodyScreen::layout();
}

} // namespace qv
