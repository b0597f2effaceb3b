#pragma once

#include "lectures/ILectureProblemType.h"

namespace qv::platform {
class Clip;
}

namespace qv {

// A question wholly of the lecture content: nothing is wired here.
class MC_CUSTOM : public ILectureProblemType {
public:
    explicit MC_CUSTOM(std::shared_ptr<platform::Clip>) {}
    void handleTextChangeEvent(platform::TextBox&) override {}
    void handleFauxTextChangeEvent(FauxTextInputProperties&, bool = false) override {}
};

} // namespace qv
