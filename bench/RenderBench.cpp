// The start-up stress test's load: 250 rotating triangles, each filled with its
// own smoothed 32x32 fractal-noise texture through UV coordinates and carrying
// the default drop shadow, drawn on a 960x550 stage into a 960x550 buffer.
// The baseline draws the same triangles with direct cairo calls (and the
// shadow as a blurred coverage mask), so the display layer's cost shows as a
// ratio within one run.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

// One box pass of radius r along n coverage values step apart; beyond the ends is 0.
void boxPass(uint8_t* line, int n, int step, int r, std::vector<int>& out)
{
    const int window = 2 * r + 1;
    out.resize(size_t(n));
    auto at = [&](int i) { return i < 0 || i >= n ? 0 : int(line[size_t(i) * step]); };
    int sum = 0;
    for (int i = -r; i <= r; ++i)
        sum += at(i);
    for (int i = 0; i < n; ++i) {
        out[size_t(i)] = (sum + window / 2) / window;
        sum += at(i + r + 1) - at(i - r);
    }
    for (int i = 0; i < n; ++i)
        line[size_t(i) * step] = uint8_t(out[size_t(i)]);
}

// The same triangles, textures, rotations and shadow (4 px below right, blur
// 4, one pass) drawn straight with cairo: the shadow is the triangle's
// coverage in a small A8 surface, box-blurred and painted black through
// itself as a mask, then the textured triangle goes over it.
struct DirectField {
    struct Triangle {
        cairo_surface_t* texture;
        double x, y, size, degrees, step;
    };
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 550);
    std::vector<std::shared_ptr<PixelBuffer>> textures; // keep the noise alive
    std::vector<Triangle> triangles;
    bool shadows;
    std::vector<int> scratch;

    DirectField(int count, bool withShadows) : shadows(withShadows)
    {
        // The same random sequence as Field, so the scene is the same.
        std::mt19937 rng(5202);
        std::uniform_int_distribution<int> size(7, 10);
        std::uniform_real_distribution<double> x(30, 930), y(30, 520), step(0, 6);
        std::uniform_int_distribution<int> seed(0, 0x7fffffff);
        for (int i = 0; i < count; ++i) {
            auto texture = PixelBuffer::create(32, 32, false);
            NoiseOptions noise;
            noise.octaves = 6;
            noise.seed = seed(rng);
            texture->fractalNoise(noise);
            double s = size(rng);
            double px = x(rng), py = y(rng);
            triangles.push_back({texture->cairoSurface(), px, py, s, 0, step(rng)});
            textures.push_back(std::move(texture));
        }
    }
    ~DirectField() { cairo_surface_destroy(target); }

    // The triangle's corners on the target.
    static void corners(const Triangle& t, double out[6])
    {
        const double local[6] = {0, -t.size, t.size, t.size, -t.size, t.size};
        double rad = t.degrees * M_PI / 180, c = std::cos(rad), s = std::sin(rad);
        for (int i = 0; i < 3; ++i) {
            out[2 * i] = t.x + c * local[2 * i] - s * local[2 * i + 1];
            out[2 * i + 1] = t.y + s * local[2 * i] + c * local[2 * i + 1];
        }
    }

    static void path(cairo_t* cr, const double p[6])
    {
        cairo_new_path(cr);
        cairo_move_to(cr, p[0], p[1]);
        cairo_line_to(cr, p[2], p[3]);
        cairo_line_to(cr, p[4], p[5]);
        cairo_close_path(cr);
    }

    void shadow(cairo_t* cr, const double p[6])
    {
        const int pad = 9, radius = 2, offset = 3; // 4 px at 45 degrees, rounded
        double x0 = std::min({p[0], p[2], p[4]}), y0 = std::min({p[1], p[3], p[5]});
        double x1 = std::max({p[0], p[2], p[4]}), y1 = std::max({p[1], p[3], p[5]});
        int ox = int(std::floor(x0)) - pad, oy = int(std::floor(y0)) - pad;
        int w = int(std::ceil(x1)) + pad - ox, h = int(std::ceil(y1)) + pad - oy;
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
        cairo_t* m = cairo_create(mask);
        cairo_translate(m, -ox, -oy);
        path(m, p);
        cairo_fill(m);
        cairo_destroy(m);
        cairo_surface_flush(mask);
        uint8_t* data = cairo_image_surface_get_data(mask);
        int stride = cairo_image_surface_get_stride(mask);
        for (int row = 0; row < h; ++row)
            boxPass(data + size_t(row) * stride, w, 1, radius, scratch);
        for (int col = 0; col < w; ++col)
            boxPass(data + col, h, stride, radius, scratch);
        cairo_surface_mark_dirty(mask);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_mask_surface(cr, mask, ox + offset, oy + offset);
        cairo_surface_destroy(mask);
    }

    void frame()
    {
        cairo_t* cr = cairo_create(target);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, 0, 0, 960, 550);
        cairo_fill(cr);
        for (auto& t : triangles) {
            t.degrees += t.step;
            double p[6];
            corners(t, p);
            if (shadows)
                shadow(cr, p);
            // Texture pixels (u 0.5,1,0 by v 0,1,1 of 32) onto the corners.
            const double s[6] = {16, 0, 32, 32, 0, 32};
            cairo_matrix_t src, dst;
            cairo_matrix_init(&src, s[2] - s[0], s[3] - s[1], s[4] - s[0], s[5] - s[1], s[0], s[1]);
            cairo_matrix_init(&dst, p[2] - p[0], p[3] - p[1], p[4] - p[0], p[5] - p[1], p[0], p[1]);
            cairo_matrix_invert(&dst);
            cairo_matrix_t toTexture;
            cairo_matrix_multiply(&toTexture, &dst, &src); // target -> unit -> texture
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(t.texture);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
            cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
            cairo_pattern_set_matrix(pattern, &toTexture);
            cairo_set_source(cr, pattern);
            path(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(pattern);
        }
        cairo_destroy(cr);
        cairo_surface_flush(target);
    }
};

void stressTrianglesDirectCairo(benchmark::State& state)
{
    DirectField field(250, state.range(0) != 0);
    field.frame();
    for (auto _ : state) {
        field.frame();
        benchmark::DoNotOptimize(cairo_image_surface_get_data(field.target));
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

BENCHMARK(stressTrianglesDirectCairo)
    ->ArgName("shadows")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
