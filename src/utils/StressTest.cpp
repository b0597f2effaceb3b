#include "utils/StressTest.h"

#include <cstdint>
#include <limits>

#include "platform/display/DisplayItem.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "utils/QVUtils.h"

namespace qv {

namespace {

constexpr int TEXTURE_SIDE = 32;

// One triangle of the load: a noise texture on a smoothed bitmap fill under
// a drop shadow, turning a little every frame tick.
class StressTriangle : public platform::Shape {
public:
    explicit StressTriangle(int size)
    {
        _dAngle = QVUtils::randomFloat(0, 6);
        auto texture = platform::PixelBuffer::create(TEXTURE_SIDE, TEXTURE_SIDE, false);
        platform::NoiseOptions noise;
        noise.baseX = TEXTURE_SIDE;
        noise.baseY = TEXTURE_SIDE;
        noise.octaves = 6;
        noise.seed = static_cast<int>(QVUtils::randomFloat(0, 1) * std::numeric_limits<int32_t>::max());
        noise.channels = platform::PixelBuffer::Red | platform::PixelBuffer::Green | platform::PixelBuffer::Blue;
        noise.grey = false;
        noise.fractal = true;
        texture->fractalNoise(noise);

        const double s = size;
        drawing().beginBitmapFill(texture, {}, false, true);
        drawing().drawTriangles({0, -s, s, s, -s, s}, {}, {0.5, 0, 1, 1, 0, 1});
        drawing().endFill();
        setFilters({std::make_shared<platform::DropShadowFilter>()});
        _turning.listen(*this, platform::DisplayEvents::ENTER_FRAME,
                        [this](platform::Event&) { setRotation(rotation() + _dAngle); });
    }

    void stopTurning()
    {
        _turning.clear();
        drawing().clear();
    }

private:
    double _dAngle = 0;
    platform::ListenerScope _turning;
};

} // namespace

StressTest::StressTest(int triangles, int durationTicks, platform::Rect border, Callback callback)
    : _num(triangles), _duration(durationTicks), _status(durationTicks), _border(border), _callback(std::move(callback))
{
    setMouseEnabled(false);
    setMouseChildren(false);
}

StressTest::~StressTest()
{
    if (_launchedInt)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(_launchedInt);
}

void StressTest::launch(double delaySeconds)
{
    if (_launched || _disposed)
        return;
    _launched = true;
    _launchedDelay = delaySeconds;
    auto arm = [this] {
        _launchedInt = platform::RunLoop::current().setTimeout(static_cast<int64_t>(_launchedDelay * 1000), [this] {
            _launchedInt = 0;
            startDrawing();
        });
    };
    if (stage()) {
        arm();
        return;
    }
    _stageWait.listen(*this, platform::DisplayEvents::ADDED_TO_STAGE, [this, arm](platform::Event& e) {
        if (e.target() != this)
            return;
        _stageWait.clear();
        arm();
    });
}

void StressTest::startDrawing()
{
    if (_disposed)
        return;
    for (int i = 0; i < _num; ++i) {
        auto triangle = std::make_shared<StressTriangle>(QVUtils::randomInt(7, 10));
        addChild(triangle);
        triangle->moveTo(QVUtils::randomFloat(_border.left(), _border.right()),
                         QVUtils::randomFloat(_border.top(), _border.bottom()));
        _items.push_back(std::move(triangle));
    }
    _action = true;
    _frames.listen(*this, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) { countFrame(); });
}

void StressTest::countFrame()
{
    if (--_status <= 0)
        dispose();
}

void StressTest::addFrameDuration(double ms)
{
    _stats.push_back(ms);
    _statsTotal += ms;
}

double StressTest::avFrameDuration() const
{
    return _stats.empty() ? 0 : _statsTotal / static_cast<double>(_stats.size());
}

double StressTest::getStatus() const
{
    return _duration > 0 ? static_cast<double>(_duration - _status) / _duration : 1;
}

void StressTest::dispose()
{
    if (_disposed)
        return;
    // The _callback may drop the last owner of this test.
    auto keep = weak_from_this().lock();
    _disposed = true;
    _action = false;
    _frames.clear();
    _stageWait.clear();

    if (auto* holder = parent())
        holder->removeChild(this);
    for (auto& item : _items) {
        static_cast<StressTriangle&>(*item).stopTurning();
        removeChild(item.get());
    }
    _items.clear();

    if (_launchedInt) {
        platform::RunLoop::current().clearTimer(_launchedInt);
        _launchedInt = 0;
    }
    auto done = std::move(_callback);
    _callback = nullptr;
    if (done)
        done();
}

} // namespace qv
