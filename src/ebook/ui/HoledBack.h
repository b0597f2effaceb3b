#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "components/ui/UIAbstract.h"

namespace qv::platform {
class Bitmap;
class Shape;
}

namespace qv::ebook {

// A translucent layer of one colour over the whole stage, with transparent holes
// where the hole clips were when the layer was made; each hole shows the clip's
// own drawing instead of the dimming. The dimming is a filled shape around the
// holes and only the holes are pictures: a picture of the whole layer, at the
// reader's scale, would be megabytes.
class HoledBack : public UIAbstract {
public:
    // A side of 0 or less takes the default stage size; colour is ARGB. A
    // layer made let go of (held false) draws its picture only once held.
    HoledBack(int width, int height, uint32_t color = 0,
              std::vector<std::shared_ptr<platform::DisplayItem>> holes = {}, bool held = true);
    // The parent stands at (x, y) on the stage at the scale: the layer covers the stage.
    void resize(double x, double y, double stageWidth, double stageHeight, double scale);
    double backWidth() const { return _width; }
    double backHeight() const { return _height; }
    // The holes' pictures, one a hole, in the layer's own space.
    const std::vector<std::shared_ptr<platform::Bitmap>>& holePictures() const { return _pictures; }
    // A layer let go of (a tutorial that is not shown) keeps no picture; held
    // again, it draws it at its size and place of now.
    void hold(bool on);
    void dispose() override;

private:
    struct Hole {
        std::shared_ptr<platform::DisplayItem> clip;
        double x, y;
    };
    void draw();

    std::vector<Hole> _holes;
    uint32_t _color;
    double _width;
    double _height;
    void clear();

    std::vector<std::shared_ptr<platform::Bitmap>> _pictures;
    std::shared_ptr<platform::Shape> _fill;
    bool _held = true;
    bool _stale = false;
};

} // namespace qv::ebook
