#pragma once

#include <memory>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv {

class AssetContainer;
class DynamicButton2;

// The entry to the answer-key book and to the textbook: two "Enter"
// buttons, each sending its event from the body; the controller opens the
// book. Back returns to the home page.
class ParentAnswerKey : public HeaderAndBodyScreen {
public:
    static constexpr const char* BODY_NAME = "AnswerKeyAndEbookAsset";

    explicit ParentAnswerKey(std::shared_ptr<AssetContainer> holder);
    void layout() override;

    const std::shared_ptr<DynamicButton2>& answerKeyButton() const { return _enterA; }
    const std::shared_ptr<DynamicButton2>& ebookButton() const { return _enterE; }

private:
    std::shared_ptr<AssetContainer> _holder;
    std::shared_ptr<DynamicButton2> _enterA;
    std::shared_ptr<DynamicButton2> _enterE;
    bool _left = false;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
