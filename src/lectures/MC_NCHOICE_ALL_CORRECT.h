#pragma once

#include <memory>

#include "components/movieplayer/ListenerGroup.h"
#include "lectures/ILectureProblemType.h"

namespace qv::platform {
class Clip;
}

namespace qv {

// Any tap on an option is right.
class MC_NCHOICE_ALL_CORRECT : public ILectureProblemType {
public:
    explicit MC_NCHOICE_ALL_CORRECT(std::shared_ptr<platform::Clip> clip) : mainMovie(std::move(clip)) {}

    void start() override;
    void handleTextChangeEvent(platform::TextBox&) override {}
    void handleFauxTextChangeEvent(FauxTextInputProperties&, bool = false) override {}

private:
    void end();

    std::shared_ptr<platform::Clip> mainMovie;
    int optionCount = 0;
    bool _ended = false;
    ListenerGroup _options;
};

} // namespace qv
