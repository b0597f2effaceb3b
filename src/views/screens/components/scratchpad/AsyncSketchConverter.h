#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "views/screens/components/scratchpad/DrawShape.h"

namespace qv::platform {
class Container;
}

namespace qv {

// Writes the strokes of a stroke layer as sketch text over several frames
// (ten strokes a frame), and cuts the newest strokes off a sketch whose text
// would pass the size limit (up to six a frame). A conversion that ends in
// its first step calls back before launch returns.
class AsyncSketchConverter {
public:
    using Callback = std::function<void(AsyncSketchConverter& converter, const std::string& text)>;

    explicit AsyncSketchConverter(int prepareLimit = 10, int reduceLimit = 5);
    ~AsyncSketchConverter();
    AsyncSketchConverter(const AsyncSketchConverter&) = delete;
    AsyncSketchConverter& operator=(const AsyncSketchConverter&) = delete;

    void setUserData(std::any data) { _userData = std::move(data); }
    const std::any& getUserData() const { return _userData; }

    void launch(std::shared_ptr<platform::Container> holder, size_t dataLimit, Callback callback);
    // Stops a running conversion without calling back.
    void dispose();

    bool launched() const { return _launched; }
    int tickCounter() const { return _tickCounter; }

private:
    enum class Step { Prepare, Trim };
    void tick();
    void prepare();
    void trim();
    void complete();
    void reset();
    void listenToFrames(bool on);

    bool _launched = false;
    bool _completed = false;
    size_t _dataLimit = 0;
    Callback _callback;
    std::shared_ptr<platform::Container> _holder;
    int _tickCounter = 0;
    Step _tickMethod = Step::Prepare;
    std::any _userData;
    int _position = -1;
    int _prepareLimit;
    int _counter = -1;
    int _reduceLimit;
    size_t _reduceLength = 0;
    std::vector<const StrokeRecords*> _work;
    std::vector<std::shared_ptr<DrawShape>> _taken; // keeps the records _work points at alive
    size_t _workRawLength = 0;
    std::string _result;
    int _frameListener = 0;
};

} // namespace qv
