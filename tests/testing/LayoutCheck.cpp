#include "testing/LayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <sstream>

#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Container.h"
#include "platform/display/DisplayItem.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/shell/Screen.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"

namespace qv::testing {

using platform::Container;
using platform::DisplayItem;
using platform::Matrix;
using platform::PixelBuffer;
using platform::Point;
using platform::Rect;
using platform::TextBox;
using Kind = LayoutFinding::Kind;

namespace {

// The deliberate exceptions, each with its reason: a finding matches a row
// when its kind is the row's and its path (or its pair's), text and detail
// hold the row's parts, and while what the row names is on the screen. This
// is the one list of them.
struct Exception {
    Kind kind;
    const char* where; // part of the item's path ("" for any)
    const char* text;  // part of its text ("" for any)
    const char* reason;
    const char* detail = "";   // part of the finding's detail ("" for any)
    const char* onScreen = ""; // part of the path of a text or tappable item that must be shown ("" for none)
};
const std::vector<Exception> EXCEPTIONS = {
    // The developer panel's button is there only for developers (the
    // developer switch), over whatever screen is shown.
    {Kind::HitOverlap, "debugPopup/openBtn", "", "a developer's control, never shown to a family"},
    {Kind::Covered, "debugPopup/", "", "a developer's control, never shown to a family"},
    // A slider's grip rides on its track, and a press on either moves it.
    {Kind::HitOverlap, "slider/timelineMC", "", "the grip rides on its track"},
    {Kind::HitOverlap, "playbackScrub", "", "the scrub's grip rides on its bar"},
    {Kind::HitOverlap, "zoomSlider/trak", "", "the grip rides on its track"},
    {Kind::HitOverlap, "namesSlider/trak", "", "the grip rides on its track"},
    {Kind::HitOverlap, "pencilui/slidermc/trak", "", "the grip rides on its track"},
    {Kind::HitOverlap, "holder/mail/*/track", "", "a scroll bar's thumb rides on its track"},
    {Kind::HitOverlap, "holder/mail/*/up", "", "a scroll bar's thumb at its end meets the arrow"},
    {Kind::HitOverlap, "holder/mail/*/down", "", "a scroll bar's thumb at its end meets the arrow"},
    {Kind::HitOverlap, "zoomSlider/track", "", "the grip rides on its track"},
    // The textbook's panes: a bar's thumb rides on its track and meets its arrows at the ends.
    {Kind::HitOverlap, "content/*/track", "", "a scroll bar's thumb rides on its track"},
    {Kind::HitOverlap, "content/*/up", "", "a scroll bar's thumb meets its arrow at the end"},
    {Kind::HitOverlap, "content/*/down", "", "a scroll bar's thumb meets its arrow at the end"},
    {Kind::HitOverlap, "AnswerKeyBookView/*/track", "", "a scroll bar's thumb rides on its track"},
    {Kind::HitOverlap, "AnswerKeyBookView/*/up", "", "a scroll bar's thumb meets its arrow at the end"},
    {Kind::HitOverlap, "AnswerKeyBookView/*/down", "", "a scroll bar's thumb meets its arrow at the end"},
    // A textbook page is taller (and, zoomed, wider) than its pane: the pane scrolls over it.
    // Only the pane's mask cuts: a line that does not fit its own box is cut all the same.
    {Kind::Cut, "/bookPane/", "", "the pane scrolls over the page", "but its mask"},
    {Kind::Cut, "/testsPane/", "", "the pane scrolls over the page", "but its mask"},
    // The gradebook's table scrolls under its mask: a row at its edge is cut.
    {Kind::Cut, "/GBviewer/?/contentList/", "", "the table scrolls under its mask", "but its mask"},
    // The search field's magnifier and its cross lie on its back, which opens the search too.
    {Kind::HitOverlap, "searchField/", "", "the field's buttons lie on its tappable back"},
    {Kind::HitOverlap, "stickersPane/?/", "", "the reward books' grips ride on their tracks"},
    {Kind::HitOverlap, "wallpapersPane/?/", "", "the reward books' grips ride on their tracks"},
    {Kind::HitOverlap, "drawer/background", "", "the drawer's back catches the taps its buttons miss"},
    // The open scratchpad lays its tool bar over the lesson's title row.
    {Kind::HitOverlap, "sketchContainer/?/uiContainer/?/drawControls", "", "the scratchpad covers the lesson's chrome"},
    // The on-screen keyboard is drawn over the form it types into: a key
    // takes the taps where it covers a button, and the button shows no more there.
    {Kind::HitOverlap, "/?/key", "", "the keyboard covers the form"},
    // The developer panel is a developer's tool laid over the sign-in screen.
    {Kind::HitOverlap, "debugPopup/frmPUA", "", "a developer's tool"},
    {Kind::Cut, "debugPopup/frmPUA", "", "a developer's tool"},
    {Kind::Covered, "LoginView/loginWP", "", "under the developer panel", "", "debugPopup/"},
    // A locked lesson's page is dimmed on purpose: it takes no taps.
    {Kind::Contrast, "Page/content/lesson", "Lesson", "a locked page is dimmed"},
    {Kind::Contrast, "Page/content/page", "", "a locked page is dimmed"},
    // A guided tour's overlay takes every tap while it shows, the screen's below it.
    {Kind::HitOverlap, "tutorialsHolder/", "", "the tour overlay covers the screen"},
    // The settings editor dims the options its rules switch off: they take no taps.
    {Kind::Contrast, "ssManager/*/radioLabel", "", "a switched-off option is dimmed"},
    // The scratchpad's canvas pans with the student's drag, its copy of the
    // problem with it, under the keypad that stays up for the answer panel.
    {Kind::Covered, "sketchContainer/?/sketchGroup/psContainer", "", "the canvas pans under the keypad"},
    {Kind::TextOnText, "sketchContainer/?/sketchGroup/psContainer", "", "the canvas pans under the keypad"},
    // The student draws where she likes, over the copy of the problem too.
    {Kind::Struck, "sketchContainer/?/sketchGroup/psContainer", "", "the student's strokes cross the problem"},
    // A letter of the index without entries is a disabled tab, greyed on
    // purpose: an inactive control has no contrast minimum.
    {Kind::Contrast, "disabledTab/*/tabLabel", "", "a disabled tab is greyed"},
    {Kind::Contrast, "disabledTab/*/txt", "", "a disabled tab is greyed"},
    // Known, for the lesson screen's owner: its player layer is left out of
    // the layers it greys under a popup.
    {Kind::Undimmed, "/playerContainer/", "", "the lesson screen greys its other layers only"},
    // Known, for the lesson screen's owner: under the hint the on-screen
    // keypad's panel keeps its colours (its keys stay live) while the
    // lesson's chrome greys.
    // Known, for the lesson screens' owners: the problem grid's Bonus Round
    // button runs past the grid's sheet, and the lecture's question panel
    // past the lecture's card.
    {Kind::Cut, "/navigationContainer/*/navBtn", "", "the grid's last button is wider than its sheet", "past the edge"},
    {Kind::Cut, "/playerContainer/", "", "the lecture's question panel overlaps its card", "past the edge"},
    // Known, for the alerts' owner: at 46 points the blank parent home's
    // alert sets its last line's descenders (the p of "support") past the
    // bottom of its field, sized to the lines' metrics.
    {Kind::GlyphsCut, "/message", "The application has encountered an error.*E-mail:",
     "the large font's descenders reach past the field sized to its lines", "bottom edge"},
    {Kind::Undimmed, "/numbg", "", "the keypad stays live under the hint", "", "keyAlpha"},
    {Kind::Undimmed, "/back/", "", "the keypad stays live under the hint", "", "keyAlpha"},
};

// Whether the parts of a pattern ("a*b") stand in the text in that order.
bool holds(const std::string& text, const char* pattern)
{
    std::string p = pattern;
    size_t at = 0, from = 0;
    while (from <= p.size()) {
        size_t star = p.find('*', from);
        std::string part = p.substr(from, star == std::string::npos ? std::string::npos : star - from);
        at = text.find(part, at);
        if (at == std::string::npos)
            return false;
        at += part.size();
        if (star == std::string::npos)
            return true;
        from = star + 1;
    }
    return true;
}

bool g_useExceptions = true;

// `shown`: whether an item whose path holds the part is on the screen.
bool excepted(const LayoutFinding& f, const std::function<bool(const char*)>& shown)
{
    if (!g_useExceptions)
        return false;
    for (const auto& e : EXCEPTIONS) {
        if (e.kind != f.kind)
            continue;
        bool whereOk = !*e.where || holds(f.where, e.where) || holds(f.other, e.where);
        bool textOk = !*e.text || holds(f.text, e.text) || holds(f.other, e.text);
        bool detailOk = !*e.detail || holds(f.detail, e.detail);
        if (whereOk && textOk && detailOk && (!*e.onScreen || shown(e.onScreen)))
            return true;
    }
    return false;
}

const char* kindName(Kind k)
{
    switch (k) {
    case Kind::Cut: return "cut";
    case Kind::Covered: return "covered";
    case Kind::TextOnText: return "text on text";
    case Kind::HitOverlap: return "hit areas overlap";
    case Kind::Contrast: return "low contrast";
    case Kind::Struck: return "struck through";
    case Kind::Undimmed: return "not dimmed";
    case Kind::OverCover: return "live over a cover";
    case Kind::GlyphsCut: return "glyphs cut";
    }
    return "?";
}

Matrix translate(double x, double y) { return Matrix{1, 0, 0, 1, x, y}; }

Rect roundOut(const Rect& r)
{
    if (r.isEmpty())
        return {};
    double l = std::floor(r.x), t = std::floor(r.y);
    return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}

uint32_t rgbOf(uint32_t argb) { return argb & 0xFFFFFF; }

// What the walk learns of an item on the way down.
struct ItemState {
    bool shown = true;    // visible all the way up, not part of a mask
    double alpha = 1;     // alpha (and colour alpha) all the way up
    bool moving = false;  // a tween runs on it or an ancestor
    bool takesTaps = true; // every ancestor passes taps to its children
    const DisplayItem* greyedBy = nullptr; // the greyed layer it lies in, if any
    Rect clip;            // what the masks above leave, in pixels
    std::string path;
};

struct TextEntry {
    TextBox* box = nullptr;
    int order = 0;
    ItemState state;
    Rect ink;     // the lines' area in pixels, before clipping
    Rect visible; // ink cut to the box, the masks and the picture
    // Coverage of the text alone over `visible` (0..255), and where it shows.
    std::vector<uint8_t> cover;
    bool skipped = false;
    bool decoration = false; // a shadow or glow copy under the same text
    bool inked = false;      // some glyph of it is drawn (not blanks only)
    bool cut = false;        // a line of it already runs past its box or mask
};

struct Tappable {
    DisplayItem* item = nullptr;
    Rect area;
    std::string path;
    int order = 0;
    const DisplayItem* greyedBy = nullptr;
    double alpha = 1;
};

// A part drawn: its place in the drawing order, its area in pixels, and
// whether it lies in a greyed layer.
struct Drawn {
    DisplayItem* item = nullptr;
    int order = 0;
    Rect area;
    std::string path;
    const DisplayItem* greyedBy = nullptr;
    double alpha = 1;
};

// A picture of the tree: the stage through the renderer, or one item drawn
// alone on one colour.
class Scene {
public:
    Scene(DisplayItem& root, platform::Stage* stage, const Matrix& at, int width, int height, uint32_t background)
        : _root(root), _stage(stage), _at(at), _width(width), _height(height), _background(background)
    {
        auto inv = root.concatenatedMatrix().inverted();
        _rootInv = inv ? *inv : Matrix{};
    }

    DisplayItem& root() const { return _root; }
    bool onStage() const { return _stage != nullptr; }
    Rect area() const { return {0, 0, double(_width), double(_height)}; }
    Matrix toPixels(const DisplayItem& item) const { return _at * _rootInv * item.concatenatedMatrix(); }
    std::optional<Point> pixelsToRoot(Point p) const
    {
        auto inv = _at.inverted();
        if (!inv)
            return std::nullopt;
        return inv->apply(p);
    }

    std::shared_ptr<PixelBuffer> render(const Rect& r) const
    {
        auto buffer = PixelBuffer::create(int(r.width), int(r.height), false, 0xFF000000 | _background);
        if (!buffer)
            return nullptr;
        Matrix m = translate(-r.x, -r.y) * _at;
        if (_stage) {
            platform::Renderer renderer;
            renderer.render(*_stage, *buffer, m);
        } else {
            platform::Renderer::drawSnapshot(_root, *buffer, m, _root.colorTransform());
        }
        return buffer;
    }

private:
    DisplayItem& _root;
    platform::Stage* _stage;
    Matrix _at;
    Matrix _rootInv;
    int _width, _height;
    uint32_t _background;
};

// Whether a colour matrix turns every colour grey (the three colour rows alike).
bool greys(const platform::ColorMatrixFilter& filter)
{
    const auto& m = filter.matrix();
    for (int c = 0; c < 5; ++c)
        if (std::abs(m[size_t(c)] - m[size_t(5 + c)]) > 1e-6 || std::abs(m[size_t(c)] - m[size_t(10 + c)]) > 1e-6)
            return false;
    return true;
}

bool listensForTaps(const DisplayItem& item)
{
    using platform::InputEvents;
    for (const char* type : {InputEvents::CLICK, InputEvents::POINTER_DOWN, InputEvents::POINTER_UP,
                             InputEvents::TOUCH_BEGIN})
        if (item.hasEventListener(type))
            return true;
    return false;
}

class Checker {
public:
    explicit Checker(const Scene& scene) : _scene(scene) {}

    std::vector<LayoutFinding> run()
    {
        collect();
        for (auto& t : _texts)
            checkFit(t);
        if (!_texts.empty())
            checkPixels();
        checkTextOnText();
        checkControlsOnTexts();
        for (const auto& t : _texts)
            checkGlyphsCut(t);
        checkPastFrames();
        checkUndimmed();
        checkOverCovers();
        checkTaps();
        auto shown = [this](const char* part) {
            for (const auto& t : _texts)
                if (holds(t.state.path, part))
                    return true;
            for (const auto& p : _taps)
                if (holds(p.path, part))
                    return true;
            return false;
        };
        std::vector<LayoutFinding> kept;
        for (auto& f : _findings)
            if (!excepted(f, shown))
                kept.push_back(std::move(f));
        return kept;
    }

    // What the screen holds, for telling screens apart.
    size_t signature()
    {
        collect();
        std::ostringstream s;
        for (auto& t : _texts)
            s << t.state.path << '|' << t.box->text() << '|' << std::lround(t.visible.x) << ','
              << std::lround(t.visible.y) << ',' << std::lround(t.visible.width) << ';'
              << std::lround(t.state.alpha * 10) << '\n';
        for (auto& p : _taps)
            s << p.path << '|' << std::lround(p.area.x) << ',' << std::lround(p.area.y) << ','
              << std::lround(p.area.width) << ',' << std::lround(p.area.height) << '\n';
        return std::hash<std::string>{}(s.str());
    }

private:
    void collect()
    {
        if (_collected)
            return;
        _collected = true;
        ItemState top;
        top.clip = _scene.area();
        top.path = _scene.root().name();
        walk(_scene.root(), top, true);
    }

    Rect maskArea(const DisplayItem& mask) const
    {
        // A mask stands at its own place on the tree.
        return _scene.toPixels(mask).map(mask.boundsAfter(Matrix{}));
    }

    void walk(DisplayItem& item, ItemState state, bool isRoot)
    {
        if (!isRoot) {
            state.path += "/" + (item.name().empty() ? std::string("?") : item.name());
            state.shown = state.shown && item.visible() && !item.isMask();
            state.alpha *= item.alpha() * item.colorTransform().alphaMultiplier;
        }
        // A screen greyed out under a popup is inactive: it takes no taps and
        // its colours are no longer judged, but what it shows is still read:
        // its texts and controls are checked against each other, not against
        // the popup above.
        for (const auto& filter : item.filters())
            if (auto* matrix = dynamic_cast<const platform::ColorMatrixFilter*>(filter.get()); matrix && greys(*matrix)) {
                if (state.shown && item.visible() && !state.greyedBy) {
                    _greyed.push_back({_order, _scene.toPixels(item).map(item.boundsAfter(Matrix{}))});
                    _greyLayers.push_back({&item, _order, 0});
                }
                if (!state.greyedBy)
                    state.greyedBy = &item;
                state.takesTaps = false;
            }
        state.moving = state.moving || (platform::RunLoop::currentOrNull() && platform::Tweener::shared().isTweening(&item));
        // A clip playing its timeline moves what it holds (an entrance, a page
        // turn). A part drawn alone is a still: nothing plays its clips.
        if (auto* clip = dynamic_cast<const platform::Clip*>(&item);
            _scene.onStage() && clip && clip->isPlaying() && clip->totalFrames() > 1)
            state.moving = true;
        if (item.mask())
            state.clip = state.clip.intersected(maskArea(*item.mask()));
        const int order = _order++;
        const Matrix toPixels = _scene.toPixels(item);
        for (auto& layer : _greyLayers)
            if (layer.item == &item)
                layer.first = order;

        if (auto* box = dynamic_cast<TextBox*>(&item)) {
            if (state.shown && state.alpha > 0.01 && !state.moving && !box->displayedText().empty())
                addText(*box, order, state, toPixels);
        } else if (!item.asContainer() && state.shown && state.alpha > 0.01) {
            Rect area = toPixels.map(item.contentBounds()).intersected(state.clip);
            if (!area.isEmpty() && !state.moving)
                _drawn.push_back({&item, order, area, state.path, state.greyedBy, state.alpha});
            if (state.moving && !area.isEmpty())
                _moving.push_back(area);
            const Rect scene = _scene.area();
            if (area.width >= 0.9 * scene.width && area.height >= 0.9 * scene.height)
                _backdrops.push_back({&item, order});
        }
        if (state.shown && state.takesTaps && item.mouseEnabled() && !state.moving && listensForTaps(item) &&
            &item != &_scene.root()) {
            Rect area = _scene.toPixels(item).map(item.boundsAfter(Matrix{})).intersected(state.clip);
            area = area.intersected(_scene.area());
            const Rect scene = _scene.area();
            // Whole-screen catchers (a popup's backdrop, a wallpaper that
            // takes any tap) stand under everything by design.
            if (!area.isEmpty() && !(area.width >= 0.9 * scene.width && area.height >= 0.9 * scene.height))
                _taps.push_back({&item, area, state.path, order, state.greyedBy, state.alpha});
        }
        if (const Container* c = item.asContainer()) {
            if (dynamic_cast<const platform::Screen*>(&item) && state.shown && state.alpha > 0.01 && !state.moving &&
                !state.greyedBy)
                for (const DisplayItem* p = item.parent(); p; p = p->parent())
                    if (auto* below = dynamic_cast<const platform::Screen*>(p)) {
                        _covers.push_back({&item, below, state.path, order, 0});
                        break;
                    }
            ItemState inner = state;
            inner.takesTaps = state.takesTaps && c->mouseChildren();
            auto children = c->children(); // the walk changes nothing, but holds them
            for (auto& child : children)
                if (child)
                    walk(*child, inner, false);
        }
        for (auto& layer : _greyLayers)
            if (layer.item == &item)
                layer.end = _order;
        for (auto& cover : _covers)
            if (cover.item == &item)
                cover.end = _order;
    }

    void addText(TextBox& box, int order, const ItemState& state, const Matrix& toPixels)
    {
        Rect lines;
        for (int i = 0; i < box.numLines(); ++i) {
            if (box.lineLength(i) == 0)
                continue;
            auto m = box.lineMetrics(i);
            lines = lines.united(Rect{m.x, m.y, std::max(m.width, 0.5), m.height});
        }
        if (lines.isEmpty())
            return;
        TextEntry t;
        t.box = &box;
        t.order = order;
        t.state = state;
        t.ink = toPixels.map(lines);
        Rect inBox = toPixels.map(lines.intersected(box.contentBounds()));
        t.visible = roundOut(inBox.intersected(state.clip).intersected(_scene.area()));
        if (t.visible.isEmpty())
            return; // cut away entirely: nothing of it is seen
        _texts.push_back(std::move(t));
    }

    void add(Kind kind, const TextEntry& t, std::string detail, std::string other = {})
    {
        _findings.push_back({kind, t.state.path, t.box->text(), std::move(other), std::move(detail)});
    }

    // Every laid-out line inside the box; the box's text inside its masks and the picture.
    void checkFit(TextEntry& t)
    {
        const TextBox& box = *t.box;
        constexpr double TOLERANCE = 1;
        for (int i = 0; i < box.numLines(); ++i) {
            if (box.lineLength(i) == 0)
                continue;
            auto m = box.lineMetrics(i);
            std::string line = box.lineText(i);
            if (m.y + m.height > box.boxHeight() + TOLERANCE || m.y < -TOLERANCE) {
                std::ostringstream d;
                d << "line " << i + 1 << " \"" << line << "\" reaches " << m.y + m.height << " of a box "
                  << box.boxHeight() << " high";
                t.cut = true;
                add(Kind::Cut, t, d.str());
                return;
            }
            if (m.x < -TOLERANCE || m.x + m.width > box.boxWidth() + TOLERANCE) {
                std::ostringstream d;
                d << "line " << i + 1 << " \"" << line << "\" is " << m.width << " wide in a box "
                  << box.boxWidth() << " wide";
                t.cut = true;
                add(Kind::Cut, t, d.str());
                return;
            }
        }
        Rect allowed = t.state.clip.intersected(_scene.area());
        const Rect& ink = t.ink;
        if (ink.x < allowed.x - TOLERANCE || ink.y < allowed.y - TOLERANCE ||
            ink.right() > allowed.right() + TOLERANCE || ink.bottom() > allowed.bottom() + TOLERANCE) {
            std::ostringstream d;
            d << "the text spans (" << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height
              << ") but its mask or the screen shows only (" << allowed.x << "," << allowed.y << " "
              << allowed.width << "x" << allowed.height << ")";
            t.cut = true;
            add(Kind::Cut, t, d.str());
        }
    }

    // The lines may fit their box and masks by their advances while a glyph's
    // ink reaches past them (a slanted capital, a tail below the line): the
    // box or the mask then cuts the glyph itself. The text is drawn alone in
    // a box grown round it, its lines left where they stand: ink it shows
    // outside what the box and the masks let through is ink they cut.
    void checkGlyphsCut(const TextEntry& t)
    {
        if (t.cut || t.skipped || !t.inked)
            return;
        TextBox& box = *t.box;
        const Matrix m = _scene.toPixels(box);
        if (std::abs(m.b) > 1e-6 || std::abs(m.c) > 1e-6)
            return; // a turned text meets the pixel grid aslant
        const Rect boxArea = m.map(Rect{0, 0, box.boxWidth(), box.boxHeight()});
        const Rect open = boxArea.intersected(t.state.clip).intersected(_scene.area());
        if (open.isEmpty())
            return;
        const auto ink = grownInk(box, open);
        if (ink.empty())
            return;
        // Pixels of ink wholly outside the open area, by the side they lie on.
        struct Side {
            const char* name;
            double at, boxAt;
            int pixels = 0;
        };
        Side sides[] = {{"left", open.x, boxArea.x},
                        {"right", open.right(), boxArea.right()},
                        {"top", open.y, boxArea.y},
                        {"bottom", open.bottom(), boxArea.bottom()}};
        const Rect& g = ink.area;
        for (int y = 0; y < int(g.height); ++y)
            for (int x = 0; x < int(g.width); ++x) {
                if (ink.cover[size_t(y * int(g.width) + x)] < 100)
                    continue;
                const double px = g.x + x, py = g.y + y;
                if (px + 1 <= open.x)
                    ++sides[0].pixels;
                else if (px >= open.right())
                    ++sides[1].pixels;
                else if (py + 1 <= open.y)
                    ++sides[2].pixels;
                else if (py >= open.bottom())
                    ++sides[3].pixels;
            }
        std::ostringstream d;
        // The tip of a descender a pixel or so past the edge is hardly seen.
        for (const auto& e : sides) {
            if (e.pixels < 4)
                continue;
            d << (d.tellp() > 0 ? "; " : "") << "its glyphs run past the " << e.name << " edge of its "
              << (std::abs(e.at - e.boxAt) < 0.5 ? "box" : "mask or the screen") << " at " << std::lround(e.at)
              << " (" << e.pixels << " pixels of ink cut off)";
        }
        if (d.tellp() > 0)
            add(Kind::GlyphsCut, t, d.str());
    }

    struct GrownInk {
        Rect area;
        std::vector<uint8_t> cover;
        bool empty() const { return cover.empty(); }
    };
    // The box drawn alone grown by a margin on every side its lines allow
    // (they must stand where they stood), then set back as it was.
    GrownInk grownInk(TextBox& box, const Rect& open)
    {
        GrownInk out;
        const double x = box.x(), y = box.y(), w = box.boxWidth(), h = box.boxHeight();
        const auto autoSize = box.autoSize();
        const Matrix toParent = box.matrix();
        // Each line's place, width and characters: a wrapped text grown wider
        // would set its words anew.
        struct Line {
            Point at;
            double width;
            int offset, length;
        };
        auto linesNow = [&] {
            std::vector<Line> at;
            for (int i = 0; i < box.numLines(); ++i) {
                const auto lm = box.lineMetrics(i);
                at.push_back({box.matrix().apply({lm.x, lm.y}), lm.width, box.lineOffset(i), box.lineLength(i)});
            }
            return at;
        };
        auto same = [](const std::vector<Line>& a, const std::vector<Line>& b) {
            if (a.size() != b.size())
                return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (std::abs(a[i].at.x - b[i].at.x) > 0.01 || std::abs(a[i].at.y - b[i].at.y) > 0.01 ||
                    std::abs(a[i].width - b[i].width) > 0.01 || a[i].offset != b[i].offset ||
                    a[i].length != b[i].length)
                    return false;
            return true;
        };
        const auto lines = linesNow();
        box.setAutoSize(platform::AutoSize::None);
        const double grow = std::max(20.0, box.defaultTextFormat().size.value_or(12) * 1.5);
        // Across: round both sides, else the right, else the left; and below.
        const double tries[][2] = {{grow, 2 * grow}, {0, grow}, {grow, grow}, {0, 0}};
        bool placed = false;
        for (const auto& t : tries) {
            box.setSize(w + t[1], h + grow);
            box.moveTo(x - toParent.a * t[0], y);
            if (same(linesNow(), lines)) {
                placed = true;
                break;
            }
        }
        if (placed) {
            const Matrix m = _scene.toPixels(box);
            const Rect all = roundOut(m.map(Rect{0, 0, box.boxWidth(), box.boxHeight()}).united(open))
                                 .intersected(_scene.area());
            if (!all.isEmpty()) {
                out.area = all;
                out.cover = inkOf(box, all, 1);
            }
        }
        box.setSize(w, h);
        box.setAutoSize(autoSize);
        box.setSize(w, h);
        box.moveTo(x, y);
        return out;
    }

    bool underBackdrop(const TextEntry& t)
    {
        for (auto& [item, order] : _backdrops) {
            if (order <= t.order)
                continue;
            auto known = _realBackdrop.find(item);
            bool real;
            if (known != _realBackdrop.end()) {
                real = known->second;
            } else {
                // Only one that changes what is drawn counts (not an empty hit area).
                item->setVisible(false);
                auto without = _scene.render(_scene.area());
                item->setVisible(true);
                int differing = 0, total = 0;
                for (int y = 0; y < _full->height(); y += 4)
                    for (int x = 0; x < _full->width(); x += 4, ++total)
                        differing += _full->getPixel(x, y) != without->getPixel(x, y);
                real = differing * 3 > total;
                _realBackdrop[item] = real;
            }
            if (real)
                return true;
        }
        return false;
    }

    // A copy of a text drawn under it at about the same place (a shadow, a
    // glow, an outline) is part of how that text is drawn, not a text of its own.
    void markDecorations()
    {
        for (size_t i = 0; i < _texts.size(); ++i)
            for (size_t j = i + 1; j < _texts.size(); ++j) {
                auto& low = _texts[i];
                auto& high = _texts[j];
                if (low.decoration || low.box->displayedText() != high.box->displayedText())
                    continue;
                Rect both = low.visible.intersected(high.visible);
                double smaller = std::min(low.visible.width * low.visible.height,
                                          high.visible.width * high.visible.height);
                if (!both.isEmpty() && both.width * both.height >= 0.5 * smaller)
                    low.decoration = true;
            }
    }

    // Three pictures of the whole screen besides the plain one: without the
    // texts, and with every text in black and in white. Where a text's glyphs
    // (drawn alone) are, the probes tell which of them show, and the plain
    // picture against the one without texts gives the contrast.
    void checkPixels()
    {
        markDecorations();
        _full = _scene.render(_scene.area());
        if (!_full)
            return;
        std::vector<TextEntry*> measured;
        for (auto& t : _texts) {
            // Something in motion over a text shows a passing state, not the screen.
            bool passing = false;
            for (const Rect& m : _moving)
                passing = passing || !m.intersected(t.visible).isEmpty();
            // So is what lies under a greyed layer of the screen.
            for (const auto& [order, area] : _greyed)
                passing = passing || (order > t.order && !area.intersected(t.visible).isEmpty());
            if (t.decoration || passing || underBackdrop(t))
                t.skipped = true;
            else
                measured.push_back(&t);
        }
        if (measured.empty())
            return;
        std::vector<platform::ColorTransform> own;
        for (auto* t : measured)
            own.push_back(t->box->colorTransform());
        auto paintAll = [&](std::optional<uint32_t> colour) {
            for (size_t i = 0; i < measured.size(); ++i) {
                TextBox& box = *measured[i]->box;
                if (!colour) {
                    box.setVisible(false);
                    continue;
                }
                auto solid = platform::ColorTransform::solid(*colour);
                solid.alphaMultiplier = own[i].alphaMultiplier;
                box.setColorTransform(solid);
            }
            auto pixels = _scene.render(_scene.area());
            for (size_t i = 0; i < measured.size(); ++i) {
                measured[i]->box->setVisible(true);
                measured[i]->box->setColorTransform(own[i]);
            }
            return pixels;
        };
        auto behind = paintAll(std::nullopt);
        auto black = paintAll(0x000000);
        auto white = paintAll(0xFFFFFF);
        if (!behind || !black || !white)
            return;
        for (auto* t : measured)
            measure(*t, *behind, *black, *white);
    }

    void measure(TextEntry& t, const PixelBuffer& behind, const PixelBuffer& black, const PixelBuffer& white)
    {
        TextBox& box = *t.box;
        const Rect r = t.visible;
        const int w = int(r.width), h = int(r.height);
        const int x0 = int(r.x), y0 = int(r.y);
        auto alone = PixelBuffer::create(w, h, true, 0);
        if (!alone)
            return;
        platform::ColorTransform opaque = box.colorTransform();
        opaque.alphaMultiplier = 1;
        platform::Renderer::drawSnapshot(box, *alone, translate(-r.x, -r.y) * _scene.toPixels(box), opaque);

        t.cover.assign(size_t(w * h), 0);
        int glyphs = 0, shown = 0;
        struct Sample {
            uint8_t cover;
            double ratio;
        };
        std::vector<Sample> samples;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t a = uint8_t(alone->getPixel32(x, y) >> 24);
                t.cover[size_t(y * w + x)] = a;
                if (a < 128)
                    continue;
                ++glyphs;
                const uint32_t b = behind.getPixel(x0 + x, y0 + y);
                auto differs = [&](const PixelBuffer& with) {
                    uint32_t p = with.getPixel(x0 + x, y0 + y);
                    int diff = 0;
                    for (int s = 0; s < 24; s += 8)
                        diff = std::max(diff, std::abs(int((p >> s) & 0xFF) - int((b >> s) & 0xFF)));
                    return diff >= 24;
                };
                if (!differs(black) && !differs(white))
                    continue;
                ++shown;
                samples.push_back({a, LayoutCheck::contrast(_full->getPixel(x0 + x, y0 + y), b)});
            }
        if (glyphs == 0)
            return;
        t.inked = true;
        if (shown * 20 < glyphs) {
            t.skipped = true; // under something opaque: not seen
            // Unless it names a control that the finger still reaches.
            if (auto where = reachedControl(t)) {
                std::ostringstream d;
                d << "only " << (100 * shown / glyphs) << "% of its glyphs show, yet its control " << *where
                  << " still takes taps";
                add(Kind::Covered, t, d.str());
            }
            return;
        }
        checkLinesApart(t);
        // A greyed layer is judged only against itself (above): what a popup
        // over it hides and how its greys read are no fault of it.
        if (t.state.greyedBy)
            return;
        checkStrike(t, behind);
        if (shown * 10 < glyphs * 9) {
            std::ostringstream d;
            d << "only " << (100 * shown / glyphs) << "% of its glyphs show; something is drawn over the rest";
            add(Kind::Covered, t, d.str());
        }
        // A one-line text that its mask cuts to a sliver (a page line at a scroll
        // pane's edge) shows only the edges of its glyphs: no colour to judge.
        if (box.numLines() == 1 && t.visible.height * 2 < t.ink.height)
            return;
        // The best-covered glyph pixels carry the text's own colour.
        std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.cover > b.cover; });
        size_t core = 0;
        while (core < samples.size() && samples[core].cover >= 230)
            ++core;
        core = std::max(core, std::min<size_t>(samples.size(), 12));
        std::vector<double> ratios;
        for (size_t i = 0; i < core; ++i)
            ratios.push_back(samples[i].ratio);
        std::sort(ratios.begin(), ratios.end());
        const double ratio = ratios[ratios.size() / 5];
        const double points = pointSize(t);
        const double needed =
            points >= LayoutCheck::LARGE_TEXT_POINTS - 0.01 ? LayoutCheck::LARGE_TEXT_CONTRAST : LayoutCheck::MIN_CONTRAST;
        if (ratio < needed) {
            std::ostringstream d;
            d.precision(3);
            d << "contrast " << ratio << ":1 at " << points << " points, needs " << needed << ":1";
            add(Kind::Contrast, t, d.str());
        }
    }

    // The lines of one text stand apart: no glyph of a line runs into the next
    // line's letters (a descender into the capitals below, lines set with too
    // little leading). The text's ink drawn alone is cut into connected
    // strokes; a stroke that reaches from the body of one line down into the
    // body of the next joins the two lines.
    void checkLinesApart(const TextEntry& t)
    {
        const TextBox& box = *t.box;
        if (box.numLines() < 2 || t.cover.empty())
            return;
        const Matrix toPixels = _scene.toPixels(box);
        const double scale = std::sqrt(std::abs(toPixels.a * toPixels.d - toPixels.b * toPixels.c));
        const int w = int(t.visible.width), h = int(t.visible.height);
        struct Line {
            int index;
            double baseline, ascent; // in pixels of the picture
        };
        std::vector<Line> lines;
        for (int i = 0; i < box.numLines(); ++i) {
            if (box.lineLength(i) == 0 || box.lineText(i).find_first_not_of(" \t\r\n") == std::string::npos)
                continue;
            const auto m = box.lineMetrics(i);
            lines.push_back({i, toPixels.apply({m.x, m.y + m.ascent}).y - t.visible.y, m.ascent * scale});
        }
        if (lines.size() < 2)
            return;
        // Connected strokes of ink (8 neighbours), each with its top and bottom row.
        std::vector<int> label(size_t(w * h), -1);
        std::vector<std::pair<int, int>> extent;
        std::vector<int> stack;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t at = size_t(y * w + x);
                if (t.cover[at] < 96 || label[at] >= 0)
                    continue;
                const int id = int(extent.size());
                extent.push_back({y, y});
                label[at] = id;
                stack.push_back(int(at));
                while (!stack.empty()) {
                    const int p = stack.back();
                    stack.pop_back();
                    const int px = p % w, py = p / w;
                    extent[size_t(id)].first = std::min(extent[size_t(id)].first, py);
                    extent[size_t(id)].second = std::max(extent[size_t(id)].second, py);
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = px + dx, ny = py + dy;
                            if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                                continue;
                            const size_t n = size_t(ny * w + nx);
                            if (t.cover[n] >= 96 && label[n] < 0) {
                                label[n] = id;
                                stack.push_back(int(n));
                            }
                        }
                }
            }
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const Line& a = lines[i];
            const Line& b = lines[i + 1];
            // The body of a line: from a little above its baseline (every
            // letter but a descender reaches there) to its x-height's middle.
            const double aBody = a.baseline - 0.25 * a.ascent;
            const double bBody = b.baseline - 0.3 * b.ascent;
            for (const auto& [top, bottom] : extent)
                if (top <= aBody && bottom >= bBody) {
                    std::ostringstream d;
                    d << "the ink of line " << a.index + 1 << " \"" << box.lineText(a.index) << "\" runs into line "
                      << b.index + 1 << " \"" << box.lineText(b.index) << "\" (baselines " << std::lround(b.baseline - a.baseline)
                      << " px apart)";
                    add(Kind::TextOnText, t, d.str());
                    return;
                }
        }
    }

    // The path of a tappable item holding the text that a tap still reaches
    // somewhere, if there is one.
    std::optional<std::string> reachedControl(const TextEntry& t) const
    {
        for (const auto& p : _taps) {
            if (!within(t.box, p.item))
                continue;
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 5; ++i) {
                    auto at = _scene.pixelsToRoot(
                        {p.area.x + p.area.width * (i + 0.5) / 5, p.area.y + p.area.height * (j + 0.5) / 5});
                    if (at && within(_scene.root().itemAt(*at), p.item))
                        return p.path;
                }
        }
        return std::nullopt;
    }

    // A thin band of other ink across the body of a line's glyphs (between
    // the x-height and the baseline), drawn over or under the text: a rule,
    // a frame's edge or a stroke that strikes the line through. What the text
    // lies on counts as its ground: the colour most of the line's area shows
    // in the picture without texts.
    void checkStrike(const TextEntry& t, const PixelBuffer& behind)
    {
        const TextBox& box = *t.box;
        const Matrix toPixels = _scene.toPixels(box);
        for (int i = 0; i < box.numLines(); ++i) {
            if (box.lineLength(i) == 0)
                continue;
            const auto m = box.lineMetrics(i);
            const Rect line = roundOut(toPixels.map(Rect{m.x, m.y, m.width, m.height}).intersected(t.visible));
            const Rect body = roundOut(
                toPixels.map(Rect{m.x, m.y + 0.35 * m.ascent, m.width, 0.5 * m.ascent}).intersected(t.visible));
            if (line.isEmpty() || body.width < 6 || body.height < 3)
                continue;
            std::map<uint32_t, int> seen;
            for (int y = int(line.y); y < int(line.bottom()); ++y)
                for (int x = int(line.x); x < int(line.right()); ++x)
                    ++seen[behind.getPixel(x, y)];
            uint32_t ground = 0;
            int most = 0;
            for (auto& [colour, n] : seen)
                if (n > most) {
                    most = n;
                    ground = colour;
                }
            auto other = [&](int x, int y) {
                const uint32_t p = behind.getPixel(x, y);
                int diff = 0;
                for (int s = 0; s < 24; s += 8)
                    diff = std::max(diff, std::abs(int((p >> s) & 0xFF) - int((ground >> s) & 0xFF)));
                return diff >= 40;
            };
            const int top = int(body.y), bottom = int(body.bottom());
            std::vector<bool> inked;
            for (int y = top; y < bottom; ++y) {
                int n = 0;
                for (int x = int(body.x); x < int(body.right()); ++x)
                    n += other(x, y);
                inked.push_back(n * 10 >= int(body.width) * 6);
            }
            // A band with the ground on both sides inside the body: a line, not
            // an edge between two colours or a picture behind the text.
            const int rows = int(inked.size());
            for (int a = 1; a < rows; ++a) {
                if (!inked[size_t(a)] || inked[size_t(a - 1)])
                    continue;
                int b = a;
                while (b < rows && inked[size_t(b)])
                    ++b;
                if (b < rows && b - a <= std::max(2, rows / 3)) {
                    std::ostringstream d;
                    d << "a line " << (b - a) << " px thick runs through line " << i + 1 << " \""
                      << box.lineText(i) << "\" at y " << top + a;
                    add(Kind::Struck, t, d.str());
                    return;
                }
                a = b;
            }
        }
    }

    // The smallest size the text is drawn at, in points of the picture.
    double pointSize(const TextEntry& t) const
    {
        const TextBox& box = *t.box;
        const Matrix m = _scene.toPixels(box);
        const double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
        double smallest = 1e9;
        const int n = std::min(box.length(), 400);
        for (int i = 0; i < n; ++i)
            if (auto size = box.textFormat(i, i + 1).size)
                smallest = std::min(smallest, *size);
        if (smallest > 1e8)
            smallest = box.defaultTextFormat().size.value_or(12);
        return smallest * scale;
    }

    std::vector<Rect> lineBoxes(const TextEntry& t) const
    {
        std::vector<Rect> out;
        const Matrix toPixels = _scene.toPixels(*t.box);
        for (int i = 0; i < t.box->numLines(); ++i) {
            if (t.box->lineLength(i) == 0)
                continue;
            const auto m = t.box->lineMetrics(i);
            out.push_back(toPixels.map(Rect{m.x, m.y, m.width, m.height}).intersected(t.visible));
        }
        return out;
    }

    void checkTextOnText()
    {
        for (size_t i = 0; i < _texts.size(); ++i)
            for (size_t j = i + 1; j < _texts.size(); ++j) {
                auto& a = _texts[i];
                auto& b = _texts[j];
                if (a.skipped || b.skipped || a.cover.empty() || b.cover.empty() || a.state.greyedBy != b.state.greyedBy)
                    continue;
                const Rect near{a.visible.x - 1, a.visible.y - 1, a.visible.width + 2, a.visible.height + 2};
                Rect both = near.intersected(b.visible);
                if (both.isEmpty())
                    continue;
                // The glyph coverage of a text at a pixel, 0 outside it.
                auto at = [](const TextEntry& t, int x, int y) -> int {
                    const int cx = x - int(t.visible.x), cy = y - int(t.visible.y);
                    if (cx < 0 || cy < 0 || cx >= int(t.visible.width) || cy >= int(t.visible.height))
                        return 0;
                    return t.cover[size_t(cy * int(t.visible.width) + cx)];
                };
                int touching = 0, adjoining = 0;
                for (int y = int(both.y); y < int(both.bottom()); ++y)
                    for (int x = int(both.x); x < int(both.right()); ++x) {
                        if (at(b, x, y) < 64)
                            continue;
                        touching += at(a, x, y) >= 64;
                        // Lines set too close: a glyph of one right beside one of the other.
                        adjoining += at(a, x, y - 1) >= 64 || at(a, x, y + 1) >= 64 || at(a, x - 1, y) >= 64 ||
                                     at(a, x + 1, y) >= 64;
                    }
                // Lines of two texts laid over each other: the band where one
                // line's glyphs may reach (its ascent and descent) lies over the
                // other's, though the glyphs shown now miss each other.
                Rect crossing;
                if (a.inked && b.inked)
                    for (const Rect& la : lineBoxes(a))
                        for (const Rect& lb : lineBoxes(b))
                            if (Rect r = la.intersected(lb); r.width >= 3 && r.height >= 3 && crossing.isEmpty())
                                crossing = r;
                if (touching >= 4 || adjoining >= 4 || !crossing.isEmpty()) {
                    std::ostringstream d;
                    if (touching >= 4)
                        d << touching << " pixels where the glyphs of both are drawn";
                    else if (adjoining >= 4)
                        d << adjoining << " pixels where the glyphs of both touch";
                    else
                        d << "their lines lie over each other at (" << crossing.x << "," << crossing.y << " "
                          << crossing.width << "x" << crossing.height << ")";
                    add(Kind::TextOnText, a, d.str(), b.state.path + " \"" + b.box->text() + "\"");
                }
            }
    }

    // What an item draws by itself over an area of the picture (0..255 a
    // pixel), at the alpha it is shown with (an invisible hit area draws nothing).
    std::vector<uint8_t> inkOf(DisplayItem& item, const Rect& r, double alpha) const
    {
        std::vector<uint8_t> out;
        auto alone = PixelBuffer::create(int(r.width), int(r.height), true, 0);
        if (!alone)
            return out;
        platform::ColorTransform shown = item.colorTransform();
        shown.alphaMultiplier = alpha;
        platform::Renderer::drawSnapshot(item, *alone, translate(-r.x, -r.y) * _scene.toPixels(item), shown);
        out.resize(size_t(r.width * r.height));
        for (int y = 0; y < int(r.height); ++y)
            for (int x = 0; x < int(r.width); ++x)
                out[size_t(y * int(r.width) + x)] = uint8_t(alone->getPixel32(x, y) >> 24);
        return out;
    }

    // A control drawn over a text that is not its own label: a button set on
    // the words it sits by. Found where the control's own drawing lies on the
    // text's glyphs, whether or not it hides them.
    void checkControlsOnTexts()
    {
        for (auto& t : _texts) {
            if (t.skipped || t.cover.empty())
                continue;
            for (const auto& p : _taps) {
                if (p.order <= t.order || p.greyedBy != t.state.greyedBy || within(t.box, p.item))
                    continue;
                const Rect both = roundOut(p.area.intersected(t.visible));
                if (both.width < 2 || both.height < 2)
                    continue;
                const auto ink = inkOf(*p.item, both, p.alpha);
                if (ink.empty())
                    continue;
                int on = 0;
                for (int y = 0; y < int(both.height); ++y)
                    for (int x = 0; x < int(both.width); ++x) {
                        const int cx = int(both.x) + x - int(t.visible.x), cy = int(both.y) + y - int(t.visible.y);
                        on += ink[size_t(y * int(both.width) + x)] >= 128 &&
                              t.cover[size_t(cy * int(t.visible.width) + cx)] >= 128;
                    }
                if (on >= 4) {
                    std::ostringstream d;
                    d << "the control " << p.path << " is drawn on " << on << " pixels of its glyphs";
                    add(Kind::Covered, t, d.str(), p.path);
                }
            }
        }
    }

    // A text that starts on a panel (a table, a tab, a card: a shape drawn
    // before it in its parent or the parent's parent) stays on it: one that
    // runs past the panel's edge reads as spilling out of its frame.
    void checkPastFrames()
    {
        for (auto& t : _texts) {
            if (t.skipped || !t.inked)
                continue;
            const DisplayItem* parent = t.box->parent();
            const DisplayItem* grand = parent ? parent->parent() : nullptr;
            const Rect ink = t.ink.intersected(t.state.clip).intersected(_scene.area());
            if (ink.isEmpty())
                continue;
            const Point start{ink.x + 1, ink.y + ink.height / 2};
            for (const auto& d : _drawn) {
                if (d.order >= t.order || d.greyedBy != t.state.greyedBy)
                    continue;
                // The panel drawn by the text's parent or grandparent, or by a
                // clip of its own beside the text (a button's body).
                const DisplayItem* owner = d.item->parent();
                if (owner != parent && owner != grand && (!owner || !parent || owner->parent() != parent))
                    continue;
                const Rect& frame = d.area;
                // A panel, not a rule or a dot: taller than the line and wider than it is tall.
                if (frame.height < ink.height * 0.8 || frame.width < frame.height * 0.5 || frame.width < 20)
                    continue;
                // On paper a column's heading stands on its table's top line.
                const double above = _scene.onStage() ? 0 : ink.height * 1.5;
                if (start.x < frame.x || start.x > frame.right() || start.y < frame.y - above || start.y > frame.bottom())
                    continue;
                if (frame.width >= 0.9 * _scene.area().width && frame.height >= 0.9 * _scene.area().height)
                    continue; // a backdrop is no frame
                const double over = std::max(ink.right() - frame.right(), ink.bottom() - frame.bottom());
                if (over > 2) {
                    std::ostringstream s;
                    s << "it runs " << std::lround(over) << " px past the edge of " << d.path << " (" << frame.x << ","
                      << frame.y << " " << frame.width << "x" << frame.height << ") that it starts on";
                    add(Kind::Cut, t, s.str(), d.path);
                    break;
                }
            }
        }
        // The same for a part drawn on a panel of its parent's (a bar on a
        // card, a tab on a sheet): it ends where the panel ends.
        for (const auto& part : _drawn) {
            const Rect& r = part.area;
            if (r.width < 4 || r.height < 4)
                continue;
            const DisplayItem* parent = part.item->parent();
            const DisplayItem* grand = parent ? parent->parent() : nullptr;
            for (const auto& d : _drawn) {
                if (d.order >= part.order || d.greyedBy != part.greyedBy || d.item == part.item)
                    continue;
                const DisplayItem* owner = d.item->parent();
                if (owner != parent && owner != grand)
                    continue;
                const Rect& frame = d.area;
                if (frame.width < 40 || frame.height < 40 ||
                    (frame.width >= 0.9 * _scene.area().width && frame.height >= 0.9 * _scene.area().height))
                    continue;
                if (r.x < frame.x || r.y < frame.y || r.x + 1 > frame.right() || r.y + 1 > frame.bottom())
                    continue;
                const double over = std::max(r.right() - frame.right(), r.bottom() - frame.bottom());
                if (over > 2) {
                    std::ostringstream s;
                    s << "it runs " << std::lround(over) << " px past the edge of " << d.path << " (" << frame.x << ","
                      << frame.y << " " << frame.width << "x" << frame.height << ") that it starts on";
                    _findings.push_back({Kind::Cut, part.path, "", d.path, s.str()});
                    break;
                }
            }
        }
    }

    // Under a popup that greys the screen, every part of the screen is greyed:
    // a part of it drawn in colour after the greyed layer and outside the
    // popup (a label on a layer of its own) stands out as if it were live.
    void checkUndimmed()
    {
        if (_greyLayers.empty() || !_full)
            return;
        // The popups: the holders of a full-screen backdrop.
        std::vector<const DisplayItem*> popups;
        for (auto& [item, order] : _backdrops)
            if (item->parent())
                popups.push_back(item->parent());
        auto inPopup = [&](const DisplayItem* item) {
            for (const DisplayItem* p = item; p; p = p->parent())
                for (const DisplayItem* popup : popups)
                    if (p == popup)
                        return true;
            return false;
        };
        // The screen's greyed layer: a large one with a popup drawn after it
        // (a disabled button greys only itself).
        const GreyLayer* found = nullptr;
        for (const auto& g : _greyLayers) {
            const Rect r = _scene.toPixels(*g.item).map(g.item->boundsAfter(Matrix{})).intersected(_scene.area());
            bool popupAbove = false;
            for (auto& [item, order] : _backdrops)
                popupAbove = popupAbove || order >= g.end;
            if (popupAbove && r.width * r.height >= 0.5 * _scene.area().width * _scene.area().height) {
                found = &g;
                break;
            }
        }
        if (!found)
            return;
        const auto& layer = *found;
        const DisplayItem* screen = layer.item->parent();
        // Only a screen greyed as a whole: a popup that greys the wallpaper
        // alone and leaves the words it is about in colour greys nothing else.
        int greyedTexts = 0, liveTexts = 0;
        for (const auto& t : _texts) {
            if (!within(t.box, screen) || inPopup(t.box) || !t.inked)
                continue;
            (t.state.greyedBy ? greyedTexts : liveTexts) += 1;
        }
        if (greyedTexts < 3 * liveTexts)
            return;
        for (const auto& d : _drawn) {
            if (d.greyedBy || d.order < layer.end || inPopup(d.item) || !within(d.item, screen) ||
                holds(d.path, "debugPopup/"))
                continue;
            // A control that still takes taps serves the popup (the keyboard's
            // icon that types into a dialog's field): live on purpose.
            bool live = false;
            for (const auto& p : _taps)
                live = live || within(d.item, p.item);
            if (live)
                continue;
            const Rect r = roundOut(d.area.intersected(_scene.area()));
            // A status light (the connection's dot) is a mark, not a part of the screen.
            if (r.width < 20 && r.height < 20)
                continue;
            const auto ink = inkOf(*d.item, r, d.alpha);
            int coloured = 0;
            for (int y = 0; y < int(r.height); ++y)
                for (int x = 0; x < int(r.width); ++x) {
                    if (ink.empty() || ink[size_t(y * int(r.width) + x)] < 200)
                        continue;
                    const uint32_t p = _full->getPixel(int(r.x) + x, int(r.y) + y);
                    const int cr = (p >> 16) & 0xFF, cg = (p >> 8) & 0xFF, cb = p & 0xFF;
                    coloured += std::max({cr, cg, cb}) - std::min({cr, cg, cb}) >= 40;
                }
            if (coloured >= 8) {
                std::ostringstream s;
                s << coloured << " pixels of it keep their colour while the screen around it is greyed";
                _findings.push_back({Kind::Undimmed, d.path, "", "", s.str()});
            }
        }
    }

    // A screen laid inside another (a chooser opened from a lesson) takes
    // the finger: a control of the screen below it, drawn over the cover's
    // parts from a layer above, still taking taps there, is a way out of the
    // cover the user did not ask for.
    void checkOverCovers()
    {
        for (const auto& cover : _covers) {
            const DisplayItem* screen = cover.screen;
            bool ownControls = false;
            for (const auto& p : _taps)
                ownControls = ownControls || within(p.item, cover.item);
            if (!ownControls)
                continue;
            const Rect scene = _scene.area();
            for (const auto& p : _taps) {
                if (p.order < cover.end || p.greyedBy || !within(p.item, screen) || within(p.item, cover.item))
                    continue;
                for (const auto& d : _drawn) {
                    if (!within(d.item, cover.item) || d.greyedBy ||
                        (d.area.width >= 0.9 * scene.width && d.area.height >= 0.9 * scene.height))
                        continue;
                    const Rect both = p.area.intersected(d.area);
                    if (both.width < 2 || both.height < 2)
                        continue;
                    auto at = _scene.pixelsToRoot({both.x + both.width / 2, both.y + both.height / 2});
                    if (!at || !within(_scene.root().itemAt(*at), p.item))
                        continue;
                    std::ostringstream s;
                    s << "it still takes taps over " << d.path << " at (" << both.x << "," << both.y << " "
                      << both.width << "x" << both.height << ")";
                    _findings.push_back({Kind::OverCover, p.path, "", cover.path, s.str()});
                    break;
                }
            }
        }
    }

    static bool within(const DisplayItem* hit, const DisplayItem* item)
    {
        for (const DisplayItem* p = hit; p; p = p->parent())
            if (p == item)
                return true;
        return false;
    }

    void checkTaps()
    {
        for (size_t i = 0; i < _taps.size(); ++i)
            for (size_t j = i + 1; j < _taps.size(); ++j) {
                auto& a = _taps[i];
                auto& b = _taps[j];
                if (within(a.item, b.item) || within(b.item, a.item))
                    continue;
                Rect both = a.area.intersected(b.area);
                if (both.width < 2 || both.height < 2)
                    continue;
                // Only where a tap reaches one of them (not on a popup above both).
                auto at = _scene.pixelsToRoot({both.x + both.width / 2, both.y + both.height / 2});
                if (!at)
                    continue;
                DisplayItem* hit = _scene.root().itemAt(*at);
                if (!within(hit, a.item) && !within(hit, b.item))
                    continue;
                std::ostringstream d;
                d << "they share (" << both.x << "," << both.y << " " << both.width << "x" << both.height << ")";
                _findings.push_back({Kind::HitOverlap, a.path, "", b.path, d.str()});
            }
    }

    const Scene& _scene;
    bool _collected = false;
    int _order = 0;
    std::vector<TextEntry> _texts;
    std::vector<Tappable> _taps;
    std::vector<std::pair<DisplayItem*, int>> _backdrops;
    std::vector<Rect> _moving; // what items in motion cover, in pixels
    std::vector<std::pair<int, Rect>> _greyed; // greyed layers: their place in the drawing order and area
    struct GreyLayer {
        const DisplayItem* item;
        int first, end; // the drawing order of its subtree
    };
    std::vector<GreyLayer> _greyLayers;
    struct Cover {
        const DisplayItem* item;
        const DisplayItem* screen; // the screen it covers
        std::string path;
        int first, end; // the drawing order of its subtree
    };
    std::vector<Cover> _covers;
    std::vector<Drawn> _drawn;
    std::map<DisplayItem*, bool> _realBackdrop;
    std::shared_ptr<PixelBuffer> _full;
    std::vector<LayoutFinding> _findings;
};

} // namespace

std::string LayoutFinding::describe() const
{
    std::string s = std::string(kindName(kind)) + ": " + where;
    if (!text.empty())
        s += " \"" + text + "\"";
    if (!other.empty())
        s += " and " + other;
    return s + ": " + detail;
}

std::vector<LayoutFinding> LayoutCheck::check(platform::Stage& stage)
{
    Scene scene(stage, &stage, Matrix{}, int(std::lround(stage.stageWidth())), int(std::lround(stage.stageHeight())),
                rgbOf(stage.backgroundColor()));
    return Checker(scene).run();
}

std::vector<LayoutFinding> LayoutCheck::checkItem(DisplayItem& item, const Matrix& at, int width, int height,
                                                  uint32_t background)
{
    Scene scene(item, nullptr, at, width, height, background);
    return Checker(scene).run();
}

std::vector<LayoutFinding> LayoutCheck::checkPage(DisplayItem& page, double density)
{
    const Rect r = page.bounds(&page);
    const int width = int(std::ceil(r.right() * density)), height = int(std::ceil(r.bottom() * density));
    const Matrix at{density, 0, 0, density, 0, 0};
    if (const char* dump = std::getenv("QV_LAYOUT_DUMP"); dump && std::getenv("QV_LAYOUT_DUMP_ALL")) {
        static int pages = 0;
        Scene scene(page, nullptr, at, width, height, 0xFFFFFF);
        if (auto picture = scene.render(scene.area()))
            picture->writePng(std::string(dump) + "/page-" + std::to_string(++pages) + ".png");
    }
    return checkItem(page, at, width, height, 0xFFFFFF);
}

std::string LayoutCheck::report(const std::vector<LayoutFinding>& findings)
{
    std::string out;
    for (auto& f : findings)
        out += f.describe() + "\n";
    return out;
}

std::string LayoutCheck::reportOnce(platform::Stage& stage)
{
    static std::set<size_t> seen;
    Scene scene(stage, &stage, Matrix{}, int(std::lround(stage.stageWidth())), int(std::lround(stage.stageHeight())),
                rgbOf(stage.backgroundColor()));
    const size_t signature = Checker(scene).signature();
    if (!seen.insert(signature).second)
        return "";
    std::string found = report(Checker(scene).run());
    // A picture of each screen with findings (or of every screen checked, with
    // QV_LAYOUT_DUMP_ALL), to look at them.
    static int shown = 0;
    ++shown;
    if (const char* dump = std::getenv("QV_LAYOUT_DUMP"); dump && (!found.empty() || std::getenv("QV_LAYOUT_DUMP_ALL"))) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", shown);
        scene.render(scene.area())->writePng(std::string(dump) + "/" + number + (found.empty() ? "" : "-found") + ".png");
        if (!found.empty())
            if (FILE* f = std::fopen((std::string(dump) + "/" + number + "-found.txt").c_str(), "w")) {
                std::fputs(found.c_str(), f);
                std::fclose(f);
            }
    }
    return found;
}

void LayoutCheck::useExceptions(bool on) { g_useExceptions = on; }

double LayoutCheck::luminance(uint32_t rgb)
{
    auto channel = [](uint32_t v) {
        double c = double(v & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

double LayoutCheck::contrast(uint32_t a, uint32_t b)
{
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace qv::testing
