#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/display/Container.h"

namespace qv::platform {
class TextBox;
}

namespace qv::ebook {

// One sticky note of a static tutorial and the arrows that point from it at
// the controls it explains. Its entrance fades the note in, then each arrow
// in turn with a small swing into place.
class TutorialSticker : public platform::Container {
public:
    // The note keeps its text in its child "label"; each arrow turns its child "arrow".
    TutorialSticker(std::shared_ptr<platform::Container> note, std::vector<std::shared_ptr<platform::Container>> arrows);
    ~TutorialSticker() override;
    void setLabel(const std::string& text);
    std::string label() const;
    // Starts the entrance after delay seconds; gives back when it ends.
    double show(double delay);
    const std::shared_ptr<platform::Container>& note() const { return _note; }
    const std::vector<std::shared_ptr<platform::Container>>& arrows() const { return _arrows; }

private:
    std::shared_ptr<platform::Container> _note;
    std::vector<std::shared_ptr<platform::Container>> _arrows;
    std::shared_ptr<platform::TextBox> _label;
};

} // namespace qv::ebook
