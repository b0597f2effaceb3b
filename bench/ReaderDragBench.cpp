// The reader's page strip under a dragging finger, in the running program:
// the whole application as the e2e kits build it, headless, on the manual
// clock at the program's 24 frames a second, against the course server in
// this process on loopback. Ann has signed in, the downloads have fetched the
// textbook, and she has opened it at lesson 1 from her home's tile.
//   readerStripDragFrame   one frame of a drag: the finger moves 6 points up
//                          the strip (40 frames up, then 40 down, never let
//                          go), the loop runs the frame (input, ticks, timers)
//                          and the renderer draws what changed into a buffer
//                          of the stage's size, as the window's host does.
//                          Counters: the share of the buffer a frame draws
//                          and how far the strip moved on the stage.
//   readerStripPlainCairo  the baseline: the pages shown, as plain cairo and
//                          pango draw them (white paper, the accent bar, the
//                          title and paragraphs laid out once), at the strip's
//                          scale, moved by the same 6 points a frame in the
//                          same 40-and-40 pattern, into the pane's area of a
//                          buffer of the same size. The pages' places and
//                          texts are read once from the opened reader.
// Run from the repository (QV_SOURCE_DIR=$PWD).

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EbookFixture.h"
#include "LessonRoadKit.h"
#include "components/ui/Scroller.h"
#include "ebook/main/EBook.h"
#include "ebook/model/EBookModel.h"
#include "ebook/main/Ebook4View.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/utils/TextbookPageFiles.h"
#include "ebook/ui/Book.h"
#include "ebook/ui/TableOfContent.h"
#include "ebook/view/ReaderHome.h"
#include "ebook/view/ReaderViews.h"
#include "ebook/view/TutorialsScreen.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/text/TextBox.h"

using namespace qv;

namespace {

namespace fs = std::filesystem;

constexpr int FRAME_MS = 42;
constexpr double STEP = 6;
constexpr int FRAMES_EACH_WAY = 40;

// The finger's move in frame n of the back-and-forth pattern.
double stepOf(long n)
{
    return (n / FRAMES_EACH_WAY) % 2 == 0 ? -STEP : STEP;
}

// What a page of the strip shows, in stage points at the start of the drag.
struct PageText {
    std::string text;
    std::string font;
    double size = 12;
    bool bold = false;
    uint32_t color = 0;
    double x = 0, y = 0, width = 0; // in the page's own space
};
struct ShownPage {
    platform::Rect onStage;
    double scale = 1;
    std::vector<PageText> texts;
};
struct StripPicture {
    platform::Rect pane;
    uint32_t background = 0xFFFFFF;
    std::vector<ShownPage> pages;
};

class ReaderOnScreen : public lessonroadtest::LessonRoadE2E {
public:
    void TestBody() override {}
    ~ReaderOnScreen() override { TearDown(); }

    // The application up to the opened reader; false with a reason when a step failed.
    bool prepare(std::string* error)
    {
        SetUp();
        if (HasFailure())
            return fail(error, "the fixture did not set up");
        const char* root = std::getenv("QV_SOURCE_DIR");
        for (const char* folder : {"ebook", "answers"})
            fs::copy(fs::path(root ? root : ".") / "package" / folder, dir / "package" / folder,
                     fs::copy_options::recursive);
        startToSelector();
        if (HasFailure())
            return fail(error, "the selector did not come");
        const auto names = ebook::TextbookPageFiles::namesOf(ebook::test::sampleDescription());
        if (!settle(
                [&] {
                    if (!model()->ebookAvailable)
                        return false;
                    for (const auto& n : names)
                        if (!fs::exists(dir / "storage" / "ebook" / n))
                            return false;
                    return true;
                },
                180000, 10))
            return fail(error, "the textbook was not downloaded");
        signInAsAnn();
        if (HasFailure())
            return fail(error, "Ann did not sign in");
        auto home = view()->getMainMenuView();
        tap(*home->getScreenMainMenu()->part("btnEbook"));
        if (!settle([&] { return readerShown(); }, 30000, 10))
            return fail(error, "the reader did not open");
        pass(500);
        closeTutorials();
        auto contents = reader()->home()->contents(false);
        if (!contents || contents->tiles().empty())
            return fail(error, "the contents have no tiles");
        tap(*contents->tiles().front());
        pass(300);
        closeTutorials();
        if (!state() || state()->getState() != "reader")
            return fail(error, "lesson 1's tile did not open the pages");
        pass(1500);
        loop.setFrameRate(24);
        target = platform::PixelBuffer::create(int(shell->stage().stageWidth()), int(shell->stage().stageHeight()),
                                               false);
        renderer.render(shell->stage(), *target, platform::Matrix{});
        picture = readPicture();
        return !picture.pages.empty() || fail(error, "no page is shown");
    }

    void press()
    {
        const auto r = strip().pane->bounds(strip().pane->root());
        finger = {r.x + r.width / 2, r.y + r.height * 0.6};
        shell->input().pointerDown(finger);
        loop.pump();
    }
    // One frame of the drag; the share of the buffer it drew. Not inlined, so
    // that a profiler can count a frame's work alone.
    [[gnu::noinline]] double frame(long n)
    {
        finger.y += stepOf(n);
        shell->input().pointerMove(finger);
        loop.advance(FRAME_MS);
        if (!renderer.renderIfNeeded(shell->stage(), *target, platform::Matrix{}))
            return 0;
        const auto& parts = renderer.lastDrawnArea();
        if (parts.empty())
            return 1;
        double area = 0;
        for (const auto& r : parts)
            area += r.width * r.height;
        return area / (double(target->width()) * target->height());
    }
    void release()
    {
        shell->input().pointerUp(finger);
        loop.pump();
        pass(1500);
    }
    // On the stage: the pane is scaled, so the book's own y moves by more.
    double stripY() const { return strip().book->concatenatedMatrix().ty; }

    StripPicture picture;
    std::shared_ptr<platform::PixelBuffer> target;

private:
    static bool fail(std::string* error, const std::string& text)
    {
        *error = text;
        return false;
    }
    ebook::ReaderViews* reader() const
    {
        auto page = view() ? view()->activeViewAs<Ebook4View>() : nullptr;
        auto* book = page && page->eBook() ? page->eBook().get() : nullptr;
        return book ? dynamic_cast<ebook::ReaderViews*>(book->views()) : nullptr;
    }
    ebook::EBookModel* state() const
    {
        auto page = view() ? view()->activeViewAs<Ebook4View>() : nullptr;
        return page && page->eBook() && page->eBook()->models() ? page->eBook()->models()->getAppModel() : nullptr;
    }
    bool readerShown() const
    {
        return reader() && reader()->home() && state() && state()->isLaunched() && !popups()->showingLoading();
    }
    const ebook::ReaderHome::Strip& strip() const { return reader()->home()->bookStrip(); }
    void closeTutorials()
    {
        for (int i = 0; i < 6 && state() && state()->getOverlay().starts_with("tutorial"); ++i) {
            if (!settle([&] { return takesTaps(reader()->tutorials()->button().get()); }, 3000, 10))
                return;
            tap(*reader()->tutorials()->button());
            pass(300);
        }
    }

    // The pages the strip shows and their texts, for the baseline.
    StripPicture readPicture() const
    {
        StripPicture out;
        const auto& pane = strip().pane;
        out.pane = pane->bounds(pane->root());
        // The reader's own ground behind the pages, where the stage shows it.
        const int gx = int(out.pane.x) + 2, gy = int(out.pane.y) + 2;
        out.background = target->getPixel32(gx, gy) & 0xFFFFFF;
        // Pages out of view are off the display but keep their place in the strip.
        const platform::Matrix bookToStage = strip().book->concatenatedMatrix();
        for (const auto& page : strip().book->allPages()) {
            ShownPage shown;
            const platform::Matrix pageToStage = bookToStage * page->matrix();
            shown.onStage = page->boundsAfter(pageToStage);
            shown.scale = pageToStage.a;
            collectTexts(*page, *page, shown.texts);
            out.pages.push_back(std::move(shown));
        }
        return out;
    }
    static void collectTexts(const platform::DisplayItem& page, const platform::DisplayItem& item,
                             std::vector<PageText>& out)
    {
        if (auto* box = dynamic_cast<const platform::TextBox*>(&item)) {
            const auto format = box->defaultTextFormat().resolved();
            const auto at = box->bounds(&page);
            out.push_back({box->text(), *format.font, *format.size, *format.bold, *format.color, at.x, at.y,
                           box->width()});
        }
        if (auto* c = item.asContainer())
            for (const auto& child : c->children())
                collectTexts(page, *child, out);
    }

    platform::Renderer renderer;
    platform::Point finger;
};

// Made at the first use and gone before main returns.
std::unique_ptr<ReaderOnScreen> theReader;
std::string theReaderError;

ReaderOnScreen* reader(benchmark::State& state)
{
    if (!theReader && theReaderError.empty()) {
        theReader = std::make_unique<ReaderOnScreen>();
        if (!theReader->prepare(&theReaderError) && theReaderError.empty())
            theReaderError = "the reader was not opened";
    }
    if (!theReaderError.empty()) {
        state.SkipWithError(theReaderError.c_str());
        return nullptr;
    }
    return theReader.get();
}

void readerStripDragFrame(benchmark::State& state)
{
    auto* app = reader(state);
    if (!app)
        return;
    app->press();
    const double startY = app->stripY();
    double moved = 0, lastY = startY, drawn = 0;
    long n = 0;
    for (auto _ : state) {
        drawn += app->frame(n++);
        moved += std::abs(app->stripY() - lastY);
        lastY = app->stripY();
    }
    app->release();
    if (moved < STEP * double(n) / 2)
        state.SkipWithError("the strip did not follow the finger");
    state.counters["drawn_share"] = drawn / double(std::max(1L, n));
    state.counters["strip_moved_pt_per_frame"] = moved / double(std::max(1L, n));
}

double channel(uint32_t c, int shift)
{
    return ((c >> shift) & 0xFF) / 255.0;
}

// One frame of the baseline: the pane's ground and the pages in view, moved
// by offset. Not inlined, so that a profiler can count a frame's work alone.
[[gnu::noinline]] void plainFrame(cairo_t* cr, const StripPicture& picture,
                                  const std::vector<std::vector<PangoLayout*>>& layouts, double offset)
{
    const platform::Rect& pane = picture.pane;
    cairo_save(cr);
    cairo_rectangle(cr, pane.x, pane.y, pane.width, pane.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, channel(picture.background, 16), channel(picture.background, 8),
                         channel(picture.background, 0));
    cairo_paint(cr);
    for (size_t i = 0; i < picture.pages.size(); ++i) {
        const ShownPage& page = picture.pages[i];
        const double top = page.onStage.y + offset;
        if (top >= pane.bottom() || top + page.onStage.height <= pane.y)
            continue;
        cairo_save(cr);
        cairo_translate(cr, page.onStage.x, top);
        cairo_scale(cr, page.scale, page.scale);
        const double w = page.onStage.width / page.scale, h = page.onStage.height / page.scale;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.2, 0.35, 0.6);
        cairo_rectangle(cr, 0, 0, w, 10);
        cairo_fill(cr);
        for (size_t k = 0; k < page.texts.size(); ++k) {
            const PageText& t = page.texts[k];
            cairo_set_source_rgb(cr, channel(t.color, 16), channel(t.color, 8), channel(t.color, 0));
            cairo_move_to(cr, t.x + 2, t.y + 2);
            pango_cairo_show_layout(cr, layouts[i][k]);
        }
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void readerStripPlainCairo(benchmark::State& state)
{
    auto* app = reader(state);
    if (!app)
        return;
    const StripPicture& picture = app->picture;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, app->target->width(), app->target->height());
    cairo_t* cr = cairo_create(surface);
    // Each text laid out once, as the reader keeps its pages' layouts.
    std::vector<std::vector<PangoLayout*>> layouts;
    for (const auto& page : picture.pages) {
        layouts.emplace_back();
        for (const auto& t : page.texts) {
            PangoFontDescription* font = pango_font_description_from_string(t.font.c_str());
            pango_font_description_set_absolute_size(font, t.size * PANGO_SCALE);
            if (t.bold)
                pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
            PangoLayout* layout = pango_cairo_create_layout(cr);
            pango_layout_set_font_description(layout, font);
            pango_layout_set_width(layout, int(t.width * PANGO_SCALE));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
            pango_layout_set_text(layout, t.text.c_str(), int(t.text.size()));
            pango_font_description_free(font);
            layouts.back().push_back(layout);
        }
    }
    double offset = 0;
    long n = 0;
    for (auto _ : state) {
        offset += stepOf(n++);
        plainFrame(cr, picture, layouts, offset);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    for (auto& page : layouts)
        for (auto* layout : page)
            g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

} // namespace

BENCHMARK(readerStripDragFrame)->Unit(benchmark::kMillisecond)->Iterations(240)->Repetitions(5);
BENCHMARK(readerStripPlainCairo)->Unit(benchmark::kMillisecond)->Iterations(240)->Repetitions(5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    theReader.reset();
    benchmark::Shutdown();
    return 0;
}
