// The lesson book turned one spread forward and back again, on the 960 by
// 550 stage at 24 frames a second: each frame runs the stage's tick and draws
// what changed, as the program does (a turn's first frame takes the leaves'
// pictures). Its baseline draws the same frames with cairo and pixman
// straight into a buffer of the stage's size: the still spread painted, then
// each of the two leaves composited through its perspective at that frame's
// angle (the pages' pictures taken once, outside the timing).
// Set QV_SOURCE_DIR to the repository.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "LessonBookKit.h"
#include "platform/text/FontRegistry.h"
#include "views/screens/lessonSelector/LessonSelectorPage.h"
#include "views/screens/lessonSelector/PageRotator.h"

using namespace qv;
using namespace qv::platform;

namespace {

constexpr int FRAME_MS = 42;

void loadFonts()
{
    static bool loaded = [] {
        const char* root = std::getenv("QV_SOURCE_DIR");
        FontRegistry::loadConfig(std::string(root ? root : ".") + "/package/fonts/fonts.conf");
        return true;
    }();
    (void)loaded;
}

// The book on a stage as the lesson selector shows it.
struct BookScene {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    RunLoop loop{clock};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(960, 550);
    std::shared_ptr<Clip> body;
    std::unique_ptr<LessonsSelector> book;
    std::shared_ptr<PixelBuffer> target = PixelBuffer::create(960, 550, false);
    Renderer renderer;
    bool forward = true;

    BookScene()
    {
        loadFonts();
        loop.setFrameRate(24);
        Tweener::reset();
        Config::COURSE_ID = "PC";
        body = lessonbook::bookBody();
        body->moveTo(0, 65);
        stage->addChild(body);
        stage->tick();
        book = std::make_unique<LessonsSelector>(body);
        book->setData(lessonbook::card(12, 0), std::make_shared<UserPreference>());
        stage->tick();
        renderer.render(*stage, *target, {});
    }
    ~BookScene()
    {
        book.reset();
        Tweener::reset();
    }
    void frame()
    {
        if (!book->isTurning()) {
            forward ? book->forward() : book->rewind();
            forward = !forward;
        }
        loop.advance(FRAME_MS);
        stage->tick();
        renderer.renderIfNeeded(*stage, *target, {});
    }
};

void lessonBookTurnFrame(benchmark::State& state)
{
    BookScene scene;
    for (int i = 0; i < 30; ++i)
        scene.frame(); // warm the caches
    for (auto _ : state) {
        scene.frame();
        benchmark::DoNotOptimize(scene.target->data());
    }
}

// Pixel space of a leaf picture to the stage: turned about the vertical line
// at spineX by degrees, seen through the stage centre with a 45 degree field.
pixman_f_transform leafToStage(double left, double top, double spineX, double degrees)
{
    const double f = 480 / std::tan(22.5 * std::numbers::pi / 180), cx = 480, cy = 275;
    const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a) / f;
    // stage point (x, y): x' = S + (x - S)(c + cx s), y' = y + (x - S) cy s, w = 1 + (x - S) s
    pixman_f_transform turn{{{c + cx * s, 0, spineX - spineX * (c + cx * s)},
                             {cy * s, 1, -spineX * cy * s},
                             {s, 0, 1 - spineX * s}}};
    pixman_f_transform place;
    pixman_f_transform_init_translate(&place, left, top);
    pixman_f_transform out;
    pixman_f_transform_multiply(&out, &turn, &place);
    return out;
}

// Composites the leaf over the pixels its outline covers, through pixman's
// projective transform.
void compositeLeaf(pixman_image_t* leaf, pixman_image_t* dst, const pixman_f_transform& toStage)
{
    pixman_f_transform inverse;
    if (!pixman_f_transform_invert(&inverse, &toStage))
        return;
    const int w = pixman_image_get_width(leaf), h = pixman_image_get_height(leaf);
    double x0 = 960, y0 = 550, x1 = 0, y1 = 0;
    for (auto [u, v] : {std::pair{0, 0}, std::pair{w, 0}, std::pair{0, h}, std::pair{w, h}}) {
        pixman_f_vector p{{double(u), double(v), 1}};
        if (!pixman_f_transform_point(&toStage, &p))
            return;
        const double x = p.v[0], y = p.v[1];
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    const int left = std::max(0, int(std::floor(x0))), top = std::max(0, int(std::floor(y0)));
    const int right = std::min(960, int(std::ceil(x1))), bottom = std::min(550, int(std::ceil(y1)));
    if (right <= left || bottom <= top)
        return;
    double largest = 0;
    for (auto& row : inverse.m)
        for (double v : row)
            largest = std::max(largest, std::abs(v));
    for (auto& row : inverse.m)
        for (double& v : row)
            v *= 16384 / largest;
    pixman_transform t;
    pixman_transform_from_pixman_f_transform(&t, &inverse);
    pixman_image_set_transform(leaf, &t);
    pixman_image_set_filter(leaf, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_OVER, leaf, nullptr, dst, left, top, 0, 0, left, top, right - left,
                             bottom - top);
}

pixman_image_t* imageOf(PixelBuffer& pixels)
{
    cairo_surface_flush(pixels.cairoSurface());
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, pixels.width(), pixels.height(),
                                    reinterpret_cast<uint32_t*>(pixels.data()), pixels.stride());
}

void lessonBookTurnPlainPixman(benchmark::State& state)
{
    BookScene scene;
    auto still = PixelBuffer::create(960, 550, false);
    scene.renderer.render(*scene.stage, *still, {});
    LessonSelectorPage& right = scene.book->rightPage();
    LessonSelectorPage& left = scene.book->leftPage();
    auto picture = [](LessonSelectorPage& page) {
        auto& clip = *page.getContent();
        auto pixels = PixelBuffer::create(int(clip.width()), int(clip.height()), true, 0x00FFFFFF);
        pixels->draw(clip);
        return pixels;
    };
    auto rightPicture = picture(right), leftPicture = picture(left);
    pixman_image_t* rightLeaf = imageOf(*rightPicture);
    pixman_image_t* leftLeaf = imageOf(*leftPicture);
    auto target = PixelBuffer::create(960, 550, false);
    pixman_image_t* dst = imageOf(*target);
    const Point r{right.getContent()->x(), right.getContent()->y() + 65};
    const Point l{left.getContent()->x(), left.getContent()->y() + 65};
    const double width = right.pageWidth();
    // The turn of 0.54 s, cubic in and out, at 24 frames a second.
    int frame = 0;
    for (auto _ : state) {
        const double t = std::min(1.0, (frame++ % 14) * FRAME_MS / 540.0);
        const double eased = t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        const double angle = 180 * eased;
        cairo_t* cr = cairo_create(target->cairoSurface());
        cairo_set_source_surface(cr, still->cairoSurface(), 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(target->cairoSurface());
        if (angle <= 90)
            compositeLeaf(rightLeaf, dst, leafToStage(r.x, r.y, r.x, angle));
        else
            compositeLeaf(leftLeaf, dst, leafToStage(l.x, l.y, l.x + width, -(180 - angle)));
        cairo_surface_mark_dirty(target->cairoSurface());
        benchmark::DoNotOptimize(target->data());
    }
    pixman_image_unref(rightLeaf);
    pixman_image_unref(leftLeaf);
    pixman_image_unref(dst);
}

} // namespace

BENCHMARK(lessonBookTurnFrame)->Unit(benchmark::kMillisecond)->Iterations(280)->Repetitions(5);
BENCHMARK(lessonBookTurnPlainPixman)->Unit(benchmark::kMillisecond)->Iterations(280)->Repetitions(5);
