#pragma once

#include <memory>

#include "platform/codec/JsonFwd.h"

namespace qv {

// The settings of a slider, read from a deep copy of a plain record; each
// getter answers its default for a value that is missing or not a number.
class SliderConfig {
public:
    explicit SliderConfig(const Json& settings);
    SliderConfig(const SliderConfig& other);
    SliderConfig& operator=(const SliderConfig& other);
    ~SliderConfig();

    unsigned width() const;    // 300: the inner back's width (at least 120 is used)
    int gap() const;           // -43: from each end button to the back
    int thumbGap() const;      // 4: the thumb's travel stays this far inside the track
    double firstHold() const;  // 250 ms
    double hold() const;       // 150 ms

    SliderConfig clone() const { return SliderConfig(*this); }
    void dispose();
    const Json& data() const { return *_data; }

private:
    std::unique_ptr<Json> _data;
};

} // namespace qv
