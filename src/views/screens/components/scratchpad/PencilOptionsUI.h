#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "components/ui/display/IDisposable.h"
#include "platform/events/ListenerScope.h"
#include "views/screens/components/scratchpad/ColorPickerDot.h"

namespace qv::platform {
class Container;
}

namespace qv {

class SliderHorizontal;

// The drawer's pencil tab: a thickness slider (3 to 13), eight colour dots,
// the pencil picture dyed in the colour and a sample stroke. It announces
// WEIGHT_CHANGED and COLOR_CHANGED on its clip (not bubbling).
class PencilOptionsUI : public display::IDisposable {
public:
    static constexpr const char* WEIGHT_CHANGED = "WeightChanged";
    static constexpr const char* COLOR_CHANGED = "ColorChanged";
    static constexpr int weightmin = 3;
    static constexpr int weightmax = 13;
    struct ColorRow {
        const char* hex;
        int h, s, b;
    };
    static constexpr std::array<ColorRow, 8> colors = {{{"EF8425", 28, -20, 60},
                                                        {"DD312C", 2, -10, 0},
                                                        {"DD3380", 333, -25, 15},
                                                        {"662D91", 274, -45, -25},
                                                        {"375982", 213, -65, -12},
                                                        {"6D98CC", 213, -55, 50},
                                                        {"829B29", 73, 20, 60},
                                                        {"000000", 270, -100, -40}}};

    explicit PencilOptionsUI(std::shared_ptr<platform::Container> clip);
    ~PencilOptionsUI() override;

    int weight() const { return _weight; }
    void setWeight(int value);
    uint32_t colr() const { return _colr; }
    // The dot of that colour: its index, or -1 and nothing changes.
    int setColor(uint32_t value);
    const std::shared_ptr<platform::Container>& clip() const { return _clip; }
    SliderHorizontal* slider() const { return _slider.get(); }
    ColorPickerDot& dot(int index) { return *_dots.at(index); }
    void dispose() override;

private:
    void onSlider();
    void selectDot(int index);
    void drawSample();

    std::shared_ptr<platform::Container> _clip;
    std::unique_ptr<SliderHorizontal> _slider;
    std::vector<std::unique_ptr<ColorPickerDot>> _dots;
    int _weight = 6;
    uint32_t _colr = 0;
    bool _disposed = false;
    platform::ListenerScope _listeners;
};

} // namespace qv
