// The scratchpad under a long working-out: 2 000 strokes drawn through the
// input layer (press, ten moves, release), each followed by the frame the
// pad shows, and the save of the sketch they leave (the stroke limit keeps
// the newest 1 000) as text over frames; beside them the stroke and a whole
// frame drawn with plain cairo.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/movie/ApplicationClips.h"
#include "views/screens/components/scratchpad/Scratchpad.h"

using namespace qv;
using platform::Point;

namespace {

constexpr int STROKES = 2000;

struct Pad {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};
    std::shared_ptr<platform::PixelBuffer> target = platform::PixelBuffer::create(960, 550, false);
    platform::Renderer renderer;
    std::shared_ptr<Scratchpad> pad;

    Pad()
    {
        // The package beside this source unless QV_SOURCE_DIR names the tree.
        const char* root = std::getenv("QV_SOURCE_DIR");
        const std::filesystem::path tree =
            root ? std::filesystem::path(root) : std::filesystem::path(__FILE__).parent_path().parent_path();
        static const auto loaded = platform::ApplicationClips::load(tree / "package");
        if (loaded)
            throw std::runtime_error(*loaded);
        loop.setFrameRate(24);
        pad = std::make_shared<Scratchpad>();
        // The controller's answers to the layer's gesture events.
        pad->addEventListener("EVENT_VIEW_SCRATCHPAD_BEGIN_DRAWING", [this](platform::Event&) { pad->beginDrawing(); });
        pad->addEventListener("EVENT_VIEW_SCRATCHPAD_END_DRAWING", [this](platform::Event&) { pad->endDrawing(); });
        stage->addChild(pad);
        pad->initializeView(nullptr, false);
        pad->setScratchpadPrefs(nullptr);
        stage->tick();
        renderer.render(*stage, *target, {});
    }
    void stroke(int i)
    {
        const Point from{60 + (i % 60) * 14.0, 80 + ((i / 60) % 30) * 15.0};
        input.pointerMove(from);
        input.pointerDown(from);
        for (int k = 1; k <= 10; ++k)
            input.pointerMove({from.x + k * 1.7, from.y + (k % 3) * 2.0});
        input.pointerUp({from.x + 17, from.y});
    }
    double drawnPixels = 0; // the pixels the frames drew, together
    void frame()
    {
        loop.advance(42);
        stage->tick();
        if (!renderer.renderIfNeeded(*stage, *target, {}))
            return;
        if (renderer.lastDrawnArea().empty())
            drawnPixels += 960.0 * 550.0;
        for (const auto& r : renderer.lastDrawnArea())
            drawnPixels += r.width * r.height;
    }
};

// One stroke and the frame after it, on a sheet that fills up to the limit.
void BM_DrawStrokeAndFrame(benchmark::State& state)
{
    Pad p;
    int i = 0;
    for (auto _ : state) {
        p.stroke(i++ % STROKES);
        p.frame();
    }
    state.counters["strokes_on_sheet"] = p.pad->strokeCount();
    state.counters["drawn_px_per_frame"] = p.drawnPixels / double(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawStrokeAndFrame)->Iterations(STROKES)->Unit(benchmark::kMillisecond);

// The baseline: the same stroke drawn with plain cairo on a sheet that keeps
// every stroke, and the whole frame painted from it (background and sheet).
void BM_PlainCairoStrokeAndFrame(benchmark::State& state)
{
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 550);
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 550);
    int i = 0;
    for (auto _ : state) {
        const int n = i++ % STROKES;
        const double x = 60 + (n % 60) * 14.0, y = 80 + ((n / 60) % 30) * 15.0;
        cairo_t* pen = cairo_create(sheet);
        cairo_set_line_width(pen, 3);
        cairo_set_line_cap(pen, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(pen, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgb(pen, 0.1, 0.1, 0.1);
        cairo_move_to(pen, x, y);
        for (int k = 1; k <= 10; ++k)
            cairo_line_to(pen, x + k * 1.7, y + (k % 3) * 2.0);
        cairo_stroke(pen);
        cairo_destroy(pen);
        cairo_t* cr = cairo_create(frame);
        cairo_set_source_rgb(cr, 1, 1, 0.93);
        cairo_paint(cr);
        cairo_set_source_surface(cr, sheet, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(frame);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(frame));
    }
    cairo_surface_destroy(sheet);
    cairo_surface_destroy(frame);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainCairoStrokeAndFrame)->Iterations(STROKES)->Unit(benchmark::kMillisecond);

// Writing the sketch after 2 000 strokes: the frames the conversion takes and its text.
void BM_SaveSketch(benchmark::State& state)
{
    Pad p;
    for (int i = 0; i < STROKES; ++i)
        p.stroke(i);
    size_t bytes = 0;
    int frames = 0;
    for (auto _ : state) {
        std::optional<std::string> text;
        p.pad->getSaveDataAsync([&](const std::string& t) { text = t; });
        frames = 0;
        while (!text) {
            p.loop.advance(42);
            ++frames;
        }
        bytes = text->size();
    }
    state.counters["frames"] = frames;
    state.counters["text_bytes"] = static_cast<double>(bytes);
    state.counters["strokes"] = p.pad->strokeCount();
}
BENCHMARK(BM_SaveSketch)->Unit(benchmark::kMillisecond);

} // namespace
