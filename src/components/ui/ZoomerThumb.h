#pragma once

#include <string>

#include "components/ui/ThumbAbstract.h"

namespace qv {

// The zoom slider's thumb: its picture under a press area 50 points wider and
// 30 taller. Its length is never set, so it stays -1 and the travel runs one
// point past the end the slider gives it.
class ZoomerThumb : public ThumbAbstract {
public:
    static constexpr platform::Rect HIT_INCREASE{0, 0, 50, 30};

    explicit ZoomerThumb(std::string direction);

protected:
    void addContent() override;
};

} // namespace qv
