#pragma once

#include "components/dynamicButton/DynamicButton2.h"

namespace qv {

// The reader's labelled button: outline, body and shadow stretch by their
// centres. The clip must have an outline.
class EBookUIButton : public DynamicButton2 {
public:
    explicit EBookUIButton(std::shared_ptr<platform::Clip> clip);
};

// Arrow bodies keep their head whole; arrow sizes apply.
class EBookUIButtonLeftArrow : public DynamicButton2 {
public:
    static constexpr platform::Rect GRID{20, -3, 2, 12};
    explicit EBookUIButtonLeftArrow(std::shared_ptr<platform::Clip> clip);
    // The word goes to the middle of the body, which a taller arrow grows round.
    void say(const std::string& text) override;
};

class EBookUIButtonRightArrow : public DynamicButton2 {
public:
    static constexpr platform::Rect GRID{-20, -3, 2, 12};
    explicit EBookUIButtonRightArrow(std::shared_ptr<platform::Clip> clip);
    // The word goes to the middle of the body, which a taller arrow grows round.
    void say(const std::string& text) override;
};

// A labelled button drawn at its final size: say only sets the text.
class EBookUIButtonStatic : public DynamicButton2 {
public:
    explicit EBookUIButtonStatic(std::shared_ptr<platform::Clip> clip);

    void say(const std::string& text) override;
    void enable(bool on) override;
    double width() const;
};

} // namespace qv
