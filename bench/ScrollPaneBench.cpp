// A list of 200, 2 000 or 20 000 rows in a 400 by 500 scroll pane on the
// 960 by 550 stage.
//   scrollPaneFling      flung upwards with a quick drag and left to coast:
//                        each frame runs the stage's tick (the pane's throw
//                        moves the content) and draws what changed. Counters:
//                        the median and p90 frame, the frames that drew, and
//                        how far the list went (travel_pt) beside how far
//                        the throw's rule takes it (rule_travel_pt: the
//                        300 points dragged, then the release speed for at
//                        most 1.8 s of a quintic ease-out, v x 1.8 / 5).
//   scrollPanePlainCairo the baseline: the same rows at the same offsets,
//                        frame by frame, drawn with cairo and pango straight
//                        into a buffer of the stage's size (the pane's area
//                        cleared, the rows in view filled and labelled). It
//                        records those offsets itself, by a fling of its own
//                        outside the timing, so it runs alone as well.
//   stillFrame           a frame in which nothing changes: the tick and the
//                        check that nothing needs drawing.
//   stillFrameEmptyStage its baseline: the same frame of a stage with nothing on it.
// Set QV_SOURCE_DIR to the repository.
#include <benchmark/benchmark.h>

#include <pango/pangocairo.h>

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

constexpr double ROW_HEIGHT = 40;
constexpr double ROW_WIDTH = 380;
constexpr double PANE_X = 280;
constexpr double PANE_Y = 25;
constexpr double PANE_W = 400;
constexpr double PANE_H = 500;
constexpr int FRAME_MS = 42;

std::string packageFolder()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/package";
}

bool packageReady()
{
    static bool ready = [] {
        FontRegistry::loadConfig(packageFolder() + "/fonts/fonts.conf");
        return !ApplicationClips::load(packageFolder());
    }();
    return ready;
}

uint32_t bandColor(int i) { return i % 2 ? 0xEEF2F8 : 0xFFFFFF; }
std::string rowLabel(int i) { return "Lesson " + std::to_string(i + 1) + ": fractions and decimals"; }

// Rows of a filled band and a label, one under the other; a press anywhere
// on them is a press on the list, as in the lesson lists.
std::shared_ptr<Container> listOfRows(int rows)
{
    auto list = std::make_shared<Container>();
    list->setMouseChildren(false);
    TextFormat format;
    format.size = 16;
    for (int i = 0; i < rows; ++i) {
        auto row = std::make_shared<Container>();
        auto band = std::make_shared<Shape>();
        band->drawing().beginFill(bandColor(i));
        band->drawing().drawRect(0, 0, ROW_WIDTH, ROW_HEIGHT);
        band->drawing().endFill();
        row->addChild(band);
        auto label = std::make_shared<TextBox>();
        label->setDefaultTextFormat(format);
        label->setText(rowLabel(i));
        label->setSize(360, 24);
        label->moveTo(10, 8);
        row->addChild(label);
        row->moveTo(0, i * ROW_HEIGHT);
        list->addChild(row);
    }
    return list;
}

// The stage, its loop and a pane holding the list.
struct PaneScene {
    explicit PaneScene(int rows, bool withPane = true)
        : loop(std::make_shared<ManualClock>()), stage(std::make_shared<Stage>(960, 550)), input(stage),
          target(PixelBuffer::create(960, 550, false))
    {
        Tweener::reset();
        ticker = loop.addFrameListener([this] { stage->tick(); });
        loop.setFrameRate(24);
        if (withPane) {
            pane = std::make_shared<Scroller>(
                Json{{"width", PANE_W}, {"height", PANE_H}, {"direction", "vertical"}, {"zoomable", false}});
            pane->moveTo(PANE_X, PANE_Y);
            stage->addChild(pane);
            list = listOfRows(rows);
            pane->setContent(list);
            pane->enable(true);
        }
        renderer.render(*stage, *target, Matrix{});
        // Settle whatever the pane starts with.
        for (int i = 0; i < 24; ++i) {
            loop.advance(FRAME_MS);
            renderer.renderIfNeeded(*stage, *target, Matrix{});
        }
    }
    ~PaneScene()
    {
        loop.removeFrameListener(ticker);
        if (pane)
            pane->dispose();
        stage->removeChildren();
        Tweener::reset();
    }

    // One frame: its time in ms; drew says whether anything was drawn.
    double frame(bool* drew = nullptr)
    {
        auto start = std::chrono::steady_clock::now();
        loop.advance(FRAME_MS);
        bool d = renderer.renderIfNeeded(*stage, *target, Matrix{});
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (drew)
            *drew = d;
        return ms;
    }

    RunLoop loop;
    std::shared_ptr<Stage> stage;
    InputRouter input;
    std::shared_ptr<PixelBuffer> target;
    Renderer renderer;
    std::shared_ptr<Scroller> pane;
    std::shared_ptr<Container> list;
    RunLoop::FrameListenerId ticker = 0;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

// A flick of 300 points upwards in three frames, then two seconds of
// coasting; frame() runs each frame.
template <class Frame>
void flick(PaneScene& scene, Frame&& frame)
{
    scene.input.pointerDown({480, 450});
    for (int i = 1; i <= 3; ++i) {
        frame();
        scene.input.pointerMove({480, 450 - 100.0 * i});
    }
    scene.input.pointerUp({480, 150});
    for (int i = 0; i < 48; ++i)
        frame();
}

// The list's offsets frame by frame in one fling.
std::vector<double> flingOffsets(int rows)
{
    PaneScene scene(rows);
    std::vector<double> offsets;
    flick(scene, [&] {
        scene.frame();
        offsets.push_back(scene.list->y());
    });
    return offsets;
}

// The release speed is the last two moves' 200 points over their frame; a
// throw that brakes for longer than 1.8 s stops after 1.8 s of its ease.
double ruleTravel()
{
    const double speed = 200.0 / (FRAME_MS / 1000.0);
    return 300 + speed * std::min(1.8, speed / 180) / 5;
}

void scrollPaneFling(benchmark::State& state)
{
    if (!packageReady()) {
        state.SkipWithError("the package clips did not load (set QV_SOURCE_DIR to the repository)");
        return;
    }
    const int rows = int(state.range(0));
    PaneScene scene(rows);
    std::vector<double> frames;
    int drawn = 0;
    const auto frame = [&] {
        bool drew = false;
        frames.push_back(scene.frame(&drew));
        drawn += drew;
    };
    const double startY = scene.list->y();
    double travelled = 0;
    for (auto _ : state) {
        flick(scene, frame);
        travelled = startY - scene.list->y();
        state.PauseTiming();
        // Back to the top for the next fling, outside the timing.
        scene.list->setY(startY);
        scene.frame();
        state.ResumeTiming();
    }
    state.counters["median_frame_ms"] = percentile(frames, 0.5);
    state.counters["p90_frame_ms"] = percentile(frames, 0.9);
    state.counters["frames_drawn"] = double(drawn) / double(std::max<size_t>(1, frames.size()));
    state.counters["travel_pt"] = travelled;
    // The pane keeps its default margin of 40 at either end.
    state.counters["rule_travel_pt"] = std::min(ruleTravel(), rows * ROW_HEIGHT - (PANE_H - 2 * 40));
}

void scrollPanePlainCairo(benchmark::State& state)
{
    if (!packageReady()) {
        state.SkipWithError("the package clips did not load (set QV_SOURCE_DIR to the repository)");
        return;
    }
    const int rows = int(state.range(0));
    const std::vector<double> offsets = flingOffsets(rows);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 960, 550);
    cairo_t* cr = cairo_create(surface);
    PangoFontDescription* font = pango_font_description_from_string("_sans");
    pango_font_description_set_absolute_size(font, 16 * PANGO_SCALE);
    std::vector<PangoLayout*> labels;
    for (int i = 0; i < rows; ++i) {
        PangoLayout* layout = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(layout, font);
        pango_layout_set_width(layout, 360 * PANGO_SCALE);
        std::string text = rowLabel(i);
        pango_layout_set_text(layout, text.c_str(), int(text.size()));
        labels.push_back(layout);
    }
    std::vector<double> frames;
    for (auto _ : state) {
        for (double y : offsets) {
            auto start = std::chrono::steady_clock::now();
            cairo_save(cr);
            cairo_rectangle(cr, PANE_X, PANE_Y, PANE_W, PANE_H);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            int first = std::max(0, int((PANE_Y - y) / ROW_HEIGHT));
            int last = std::min(rows - 1, int((PANE_Y + PANE_H - y) / ROW_HEIGHT));
            for (int i = first; i <= last; ++i) {
                double top = y + i * ROW_HEIGHT;
                uint32_t c = bandColor(i);
                cairo_set_source_rgb(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0);
                cairo_rectangle(cr, PANE_X, top, ROW_WIDTH, ROW_HEIGHT);
                cairo_fill(cr);
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_move_to(cr, PANE_X + 10, top + 8);
                pango_cairo_show_layout(cr, labels[size_t(i)]);
            }
            cairo_restore(cr);
            cairo_surface_flush(surface);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    for (auto* layout : labels)
        g_object_unref(layout);
    pango_font_description_free(font);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.counters["median_frame_ms"] = percentile(frames, 0.5);
    state.counters["p90_frame_ms"] = percentile(frames, 0.9);
}

void stillFrames(benchmark::State& state, PaneScene& scene)
{
    std::vector<double> frames;
    int drawn = 0;
    for (auto _ : state) {
        bool drew = false;
        frames.push_back(scene.frame(&drew));
        drawn += drew;
    }
    state.counters["median_frame_ms"] = percentile(frames, 0.5);
    state.counters["frames_drawn"] = drawn;
}

void stillFrame(benchmark::State& state)
{
    if (!packageReady()) {
        state.SkipWithError("the package clips did not load (set QV_SOURCE_DIR to the repository)");
        return;
    }
    PaneScene scene(int(state.range(0)));
    stillFrames(state, scene);
}

void stillFrameEmptyStage(benchmark::State& state)
{
    PaneScene scene(0, false);
    stillFrames(state, scene);
}

} // namespace

BENCHMARK(scrollPaneFling)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(scrollPanePlainCairo)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(stillFrame)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(stillFrameEmptyStage)->Unit(benchmark::kMicrosecond)->Iterations(200);
