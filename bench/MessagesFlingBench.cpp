// The messages screen's inbox of 1 000 messages flung upwards with a quick
// drag and left to coast, on the 960 by 550 stage: each frame runs the
// stage's tick and draws what changed (median frame). Its baseline draws the
// same frames with cairo and pango straight into a buffer of the stage's
// size: the pane's area cleared and, for each row in view at the list's
// offset of that frame, a band and its sender, subject and date. The offsets
// are taken by a fling of the baseline's own outside its timing.
// Set QV_SOURCE_DIR to the repository.
#include <benchmark/benchmark.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "MailboxKit.h"
#include "components/ui/Scroller.h"
#include "mail/main/Mail.h"
#include "mail/ui/MailItem.h"
#include "mail/ui/MailsList.h"
#include "mail/view/Messages.h"
#include "mail/vo/MessageEntity.h"
#include "mail/model/MailsModel.h"
#include "mail/vo/interfaces/IMessagesEntity.h"

using namespace qv;
using namespace qv::platform;

namespace {

constexpr int FRAME_MS = benchkit::MAIL_FRAME_MS;
constexpr int MESSAGES = 1000;

// The inbox of 1 000 messages shown, and two seconds of its frames drawn.
struct FlingScene : benchkit::MailScene {
    FlingScene() : MailScene(MESSAGES)
    {
        for (int i = 0; i < 200 && !launched; ++i)
            loop.advance(FRAME_MS);
        renderer.render(*stage, *target, Matrix{});
        for (int i = 0; i < 48; ++i)
            frame();
    }
    mail::MailsList& list() { return *mail->messages()->inboxList(); }
    Rect pane() { return mail->messages()->inboxPane()->bounds(stage.get()); }

    // A flick of 300 points upwards in three frames, then two seconds of coasting.
    template <class Frame>
    void flick(Frame&& each)
    {
        const Rect p = pane();
        const double x = p.x + p.width / 2, y = p.y + p.height * 0.8;
        input.pointerDown({x, y});
        for (int i = 1; i <= 3; ++i) {
            each();
            input.pointerMove({x, y - 100.0 * i});
        }
        input.pointerUp({x, y - 300});
        for (int i = 0; i < 48; ++i)
            each();
    }
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void messagesFling(benchmark::State& state)
{
    if (!benchkit::mailPackageReady(state))
        return;
    FlingScene scene;
    std::vector<double> frames;
    int drawn = 0;
    const double startY = scene.list().y();
    for (auto _ : state) {
        scene.flick([&] {
            bool drew = false;
            frames.push_back(scene.frame(&drew));
            drawn += drew;
        });
        state.PauseTiming();
        scene.list().setY(startY); // back to the top, outside the timing
        for (int i = 0; i < 24; ++i)
            scene.frame();
        state.ResumeTiming();
    }
    state.counters["median_frame_ms"] = median(frames);
    state.counters["frames_drawn"] = double(drawn) / double(std::max<size_t>(1, frames.size()));
}

struct Row {
    double height = 0;
    std::vector<std::string> texts; // sender, subject, date
};

void messagesPlainCairo(benchmark::State& state)
{
    if (!benchkit::mailPackageReady(state))
        return;
    std::vector<double> offsets;
    Rect area;
    double rowHeight = 0;
    std::vector<std::vector<std::string>> texts;
    {
        FlingScene scene;
        area = scene.pane();
        auto rows = scene.list().shownRows();
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (rows.size() >= 2)
            rowHeight = (rows[1].second->y() - rows[0].second->y()) / double(rows[1].first - rows[0].first);
        for (const auto& m : scene.mail->model()->store()->getInbox())
            texts.push_back({m->sender(), m->subject(), m->dateStringShort()});
        scene.flick([&] {
            scene.frame();
            offsets.push_back(scene.list().y());
        });
    }
    if (rowHeight <= 0) {
        state.SkipWithError("the inbox showed too few rows");
        return;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 960, 550);
    cairo_t* cr = cairo_create(surface);
    PangoFontDescription* font = pango_font_description_from_string("_sans");
    pango_font_description_set_absolute_size(font, 16 * PANGO_SCALE);
    std::vector<std::vector<PangoLayout*>> labels;
    for (const auto& row : texts) {
        labels.emplace_back();
        for (const auto& text : row) {
            PangoLayout* layout = pango_cairo_create_layout(cr);
            pango_layout_set_font_description(layout, font);
            pango_layout_set_width(layout, int(area.width / 3) * PANGO_SCALE);
            pango_layout_set_text(layout, text.c_str(), int(text.size()));
            labels.back().push_back(layout);
        }
    }
    const int count = int(texts.size());
    std::vector<double> frames;
    for (auto _ : state) {
        for (double y : offsets) {
            auto start = std::chrono::steady_clock::now();
            cairo_save(cr);
            cairo_rectangle(cr, area.x, area.y, area.width, area.height);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            const double top0 = area.y + y;
            int first = std::max(0, int((area.y - top0) / rowHeight));
            int last = std::min(count - 1, int((area.y + area.height - top0) / rowHeight));
            for (int i = first; i <= last; ++i) {
                double top = top0 + i * rowHeight;
                cairo_set_source_rgb(cr, i % 2 ? 0.93 : 1, i % 2 ? 0.95 : 1, i % 2 ? 0.97 : 1);
                cairo_rectangle(cr, area.x, top, area.width, rowHeight - 1);
                cairo_fill(cr);
                cairo_set_source_rgb(cr, 0, 0, 0);
                for (size_t t = 0; t < 3; ++t) {
                    cairo_move_to(cr, area.x + 10 + double(t) * area.width / 3, top + 8);
                    pango_cairo_show_layout(cr, labels[size_t(i)][t]);
                }
            }
            cairo_restore(cr);
            cairo_surface_flush(surface);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    for (auto& row : labels)
        for (auto* layout : row)
            g_object_unref(layout);
    pango_font_description_free(font);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.counters["median_frame_ms"] = median(frames);
}

} // namespace

BENCHMARK(messagesFling)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(messagesPlainCairo)->Unit(benchmark::kMillisecond)->Iterations(5);
