#pragma once

#include "platform/events/EventDispatcher.h"

namespace qv::platform {
class TextBox;
}

namespace qv {

struct FauxTextInputProperties;

// The operations every lecture question type offers; types without text
// inputs do nothing in both.
class ILectureProblemType : public platform::EventDispatcher {
public:
    // A native input of the question changed.
    virtual void handleTextChangeEvent(platform::TextBox& field) = 0;
    // A faux input changed; fromKeypad applies the lesson keypad's last key first.
    virtual void handleFauxTextChangeEvent(FauxTextInputProperties& properties, bool fromKeypad = false) = 0;
    // The wiring, once the object is shared (the registry calls it).
    virtual void start() {}
};

} // namespace qv
