// Design clips of the scroll bars and the zoom slider (package/clips/scrollbars.json):
// the bar's track pictures, which the widget factory 9-slices 4 points in from
// each side; the thumb pictures, whose rounded ends keep their shape when the
// bar stretches them; the grip icons; the zoom slider's back "ebook4_zoomer"
// with its stretchable inner back "mc" and the strip "shadow" under it; and
// the zoom thumb in both directions.
#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;

constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t TRACK_FILL = 0xD7E0EC;
constexpr uint32_t TRACK_LINE = 0x9AABC2;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t BACK_FILL = 0xEEF2F7;

// A one-frame clip of one shape, exported under its own name.
void picture(MovieWriter& w, const std::string& name, std::optional<platform::Rect> grid = std::nullopt)
{
    auto& clip = w.clip(name);
    clip.place(name + "_art");
    clip.action(MovieAction::stop(1));
    if (grid)
        w.setScale9(name, *grid);
    w.exportClass(name, name);
}

void tracks(MovieWriter& w)
{
    // A rim and a lighter groove, both filled, so the picture's bounds are its own size.
    auto& v = w.shape("ebook4_scroll_track_art");
    roundRect(v.fill(TRACK_LINE), 0, 0, 12, 100, 6).endFill();
    roundRect(v.fill(TRACK_FILL), 1, 1, 10, 98, 5);
    picture(w, "ebook4_scroll_track");
    auto& h = w.shape("ebook4_scroll_track_hor_art");
    roundRect(h.fill(TRACK_LINE), 0, 0, 100, 12, 6).endFill();
    roundRect(h.fill(TRACK_FILL), 1, 1, 98, 10, 5);
    picture(w, "ebook4_scroll_track_hor");
}

// Thumbs 20 points across and 60 along; the grids keep 8 points of each end.
void thumbs(MovieWriter& w)
{
    roundRect(w.shape("ebook4_scroll_thumb_art").fill(STUDENT_BLUE), 0, 0, 20, 60, 8);
    picture(w, "ebook4_scroll_thumb", platform::Rect{0, 8, 20, 44});
    roundRect(w.shape("ebook4_scroll_thumb_hor_art").fill(STUDENT_BLUE), 0, 0, 60, 20, 8);
    picture(w, "ebook4_scroll_thumb_hor", platform::Rect{8, 0, 44, 20});

    // Three grip lines across the thumb.
    auto& icon = w.shape("ebook4_scroll_thumb_icon_art").fill(WHITE, 0.9);
    for (int i = 0; i < 3; ++i)
        icon.rect(0, i * 4, 10, 2);
    picture(w, "ebook4_scroll_thumb_icon");
    auto& iconHor = w.shape("ebook4_scroll_thumb_icon_hor_art").fill(WHITE, 0.9);
    for (int i = 0; i < 3; ++i)
        iconHor.rect(i * 4, 0, 2, 10);
    picture(w, "ebook4_scroll_thumb_icon_hor");
}

// The zoom slider's back: the inner back "mc" (300 by 44, stretched by its
// 9-slice grid to the slider's width) over the strip "shadow" at x 12.
void zoomer(MovieWriter& w)
{
    auto& back = w.shape("ebook4_zoomer_mc_art");
    roundRect(back.fill(TRACK_LINE), 0, 0, 300, 44, 22).endFill();
    roundRect(back.fill(BACK_FILL), 1.5, 1.5, 297, 41, 20.5);
    auto& mc = w.clip("ebook4_zoomer_mc");
    mc.place("ebook4_zoomer_mc_art");
    w.shape("ebook4_zoomer_groove").fill(TRACK_FILL).rect(0, 0, 100, 6);
    auto& shadow = w.clip("ebook4_zoomer_shadow");
    shadow.place("ebook4_zoomer_groove");

    auto& clip = w.clip("ebook4_zoomer");
    clip.place("ebook4_zoomer_mc", "mc", 1);
    clip.place("ebook4_zoomer_shadow", "shadow", 2).at(12, 19);
    clip.action(MovieAction::stop(1));
    w.exportClass("ebook4_zoomer", "ebook4_zoomer");

    auto& thumb = w.shape("ebook4_zoomer_thumb_art");
    roundRect(thumb.fill(WHITE), 0, 0, 16, 34, 6).endFill();
    roundRect(thumb.fill(STUDENT_BLUE), 1.5, 1.5, 13, 31, 5);
    picture(w, "ebook4_zoomer_thumb");
    auto& thumbVer = w.shape("ebook4_zoomer_thumb_ver_art");
    roundRect(thumbVer.fill(WHITE), 0, 0, 34, 16, 6).endFill();
    roundRect(thumbVer.fill(STUDENT_BLUE), 1.5, 1.5, 31, 13, 5);
    picture(w, "ebook4_zoomer_thumb_ver");
}

const RegisterClipFile scrollbars{"scrollbars.json", [](MovieWriter& w) {
                                      tracks(w);
                                      thumbs(w);
                                      zoomer(w);
                                  }};

} // namespace
} // namespace qv::clips
