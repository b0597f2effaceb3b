// A 2 000-row list in a 400 by 500 scroll pane on the 960 by 550 stage, flung
// upwards with a quick drag and left to coast: each frame runs the stage's
// tick (the pane's throw moves the content) and draws the stage. The figure
// is the median frame time, against a budget of 4 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "components/ui/Scroller.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/movie/ApplicationClips.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"

using namespace qv;
using namespace qv::platform;

namespace {

constexpr int ROWS = 2000;
constexpr double ROW_HEIGHT = 40;

std::string packageFolder()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/package";
}

// Rows of a filled band and a label, one under the other.
std::shared_ptr<Container> listOfRows()
{
    auto list = std::make_shared<Container>();
    TextFormat format;
    format.size = 16;
    for (int i = 0; i < ROWS; ++i) {
        auto row = std::make_shared<Container>();
        auto band = std::make_shared<Shape>();
        band->drawing().beginFill(i % 2 ? 0xEEF2F8 : 0xFFFFFF);
        band->drawing().drawRect(0, 0, 380, ROW_HEIGHT);
        band->drawing().endFill();
        row->addChild(band);
        auto label = std::make_shared<TextBox>();
        label->setDefaultTextFormat(format);
        label->setText("Lesson " + std::to_string(i + 1) + ": fractions and decimals");
        label->setSize(360, 24);
        label->moveTo(10, 8);
        row->addChild(label);
        row->moveTo(0, i * ROW_HEIGHT);
        list->addChild(row);
    }
    return list;
}

void scrollPaneFling(benchmark::State& state)
{
    static bool ready = [] {
        FontRegistry::loadConfig(packageFolder() + "/fonts/fonts.conf");
        return !ApplicationClips::load(packageFolder());
    }();
    if (!ready) {
        state.SkipWithError("the package clips did not load (set QV_SOURCE_DIR to the repository)");
        return;
    }
    RunLoop loop(std::make_shared<ManualClock>());
    Tweener::reset();
    auto stage = std::make_shared<Stage>(960, 550);
    InputRouter input(stage);
    auto ticker = loop.addFrameListener([&] { stage->tick(); });
    loop.setFrameRate(24);
    auto target = PixelBuffer::create(960, 550, false);
    Renderer renderer;

    auto pane = std::make_shared<Scroller>(
        Json{{"width", 400}, {"height", 500}, {"direction", "vertical"}, {"zoomable", false}});
    pane->moveTo(280, 25);
    stage->addChild(pane);
    pane->setContent(listOfRows());
    pane->enable(true);
    renderer.render(*stage, *target, Matrix{});

    std::vector<double> frames;
    const auto frame = [&] {
        auto start = std::chrono::steady_clock::now();
        loop.advance(42);
        renderer.renderIfNeeded(*stage, *target, Matrix{});
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    for (auto _ : state) {
        // A flick of 300 points upwards in three frames, then two seconds of coasting.
        input.pointerDown({480, 450});
        for (int i = 1; i <= 3; ++i) {
            frame();
            input.pointerMove({480, 450 - 100.0 * i});
        }
        input.pointerUp({480, 150});
        for (int i = 0; i < 48; ++i)
            frame();
    }
    std::sort(frames.begin(), frames.end());
    const double median = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["median_frame_ms"] = median;
    state.counters["p90_frame_ms"] = frames.empty() ? 0 : frames[frames.size() * 9 / 10];
    state.counters["median_per_budget"] = median / 4.0;
    loop.removeFrameListener(ticker);
    pane->dispose();
    stage->removeChildren();
    Tweener::reset();
}

} // namespace

BENCHMARK(scrollPaneFling)->Unit(benchmark::kMillisecond)->Iterations(5);
