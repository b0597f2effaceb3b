#pragma once

namespace qv {

// The design stage and a few fixed positions on it, in design points.
class Layout {
public:
    Layout() = delete;
    static constexpr int DEFAULT_WIDTH = 960;
    static constexpr int DEFAULT_HEIGHT = 550;
    static constexpr int NOTEPAD_X = 290;
    static constexpr int NOTEPAD_Y = 2;
    static constexpr int SCRATCHPAD_ANSWER_Y_OFFSET = 208;
    static constexpr int FFBAR_STARTX = 95;
    static constexpr int FFBAR_STARTY = 20;
    static constexpr int FFBTN_X = 61 + FFBAR_STARTX;
    static constexpr int FFBTN_Y = 478;
    static constexpr int FFBTN_DISTANCE = 200;
    static constexpr int FFBTN_X_MAX = FFBTN_X + FFBTN_DISTANCE;
};

} // namespace qv
