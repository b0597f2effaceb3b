#pragma once

#include <memory>
#include <string>

#include "components/ui/ThumbAbstract.h"

namespace qv {

// The scroll bar's thumb: a picture stretched to the thumb's length with a
// grip icon centred on it, under a press area 50 points wider and 30 taller,
// so that a finger finds it.
class ScrollBarThumb : public ThumbAbstract {
public:
    static constexpr unsigned MIN_SIZE = 40;
    static constexpr platform::Rect HIT_INCREASE{0, 0, 50, 30};

    explicit ScrollBarThumb(std::string direction);

    // At least MIN_SIZE; a built thumb stretches its picture to it.
    void setSize(int size) override;
    std::string toString() const;

protected:
    void addContent() override;

private:
    void drawHit();

    std::shared_ptr<platform::DisplayItem> icon;
};

} // namespace qv
