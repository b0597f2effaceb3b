// The start-up stress test's load: 250 rotating triangles, each filled with its
// own smoothed 32x32 fractal-noise texture through UV coordinates and carrying
// the default drop shadow, drawn on a 960x550 stage into a 960x550 buffer.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/display/DropShadowFilter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

using namespace qv::platform;

namespace {

struct Field {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(960, 550);
    std::shared_ptr<PixelBuffer> target = PixelBuffer::create(960, 550, false);
    std::vector<std::pair<std::shared_ptr<Shape>, double>> triangles; // shape, degrees per frame
    Renderer renderer;

    Field(int count, bool shadows)
    {
        std::mt19937 rng(5202);
        std::uniform_int_distribution<int> size(7, 10);
        std::uniform_real_distribution<double> x(30, 930), y(30, 520), step(0, 6);
        std::uniform_int_distribution<int> seed(0, 0x7fffffff);
        auto shadow = std::make_shared<DropShadowFilter>(ShadowOptions{});
        for (int i = 0; i < count; ++i) {
            auto texture = PixelBuffer::create(32, 32, false);
            NoiseOptions noise;
            noise.octaves = 6;
            noise.seed = seed(rng);
            texture->fractalNoise(noise);
            double s = size(rng);
            auto shape = std::make_shared<Shape>();
            shape->drawing().beginBitmapFill(texture, {}, false, true);
            shape->drawing().drawTriangles({0, -s, s, s, -s, s}, {}, {0.5, 0, 1, 1, 0, 1});
            shape->drawing().endFill();
            shape->moveTo(x(rng), y(rng));
            if (shadows)
                shape->setFilters({shadow});
            stage->addChild(shape);
            triangles.emplace_back(shape, step(rng));
        }
    }

    void frame()
    {
        for (auto& [shape, degrees] : triangles)
            shape->setRotation(shape->rotation() + degrees);
        renderer.render(*stage, *target, Matrix{});
    }
};

void stressTriangles(benchmark::State& state)
{
    Field field(250, state.range(0) != 0);
    field.frame(); // warm the caches
    for (auto _ : state) {
        field.frame();
        benchmark::DoNotOptimize(field.target->data());
    }
}

} // namespace

// Arg 1: with the drop shadow each triangle carries in the stress test; 0: without.
BENCHMARK(stressTriangles)
    ->ArgName("shadows")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
