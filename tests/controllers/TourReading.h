#pragma once

// What the reader of a guided tour's note meets, measured on the frame shown:
// the note's text whole inside its box and the box inside its note and on
// the screen; a callout's arrow pointing at what the note explains (the tile
// brought forward, or the opening of the framed sheet) without the note
// lying over it.

#include <cmath>
#include <sstream>
#include <string>

#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "platform/text/TextBox.h"
#include "tutorials/ITutorialFrame.h"
#include "tutorials/TutorialHighlights.h"
#include "tutorials/TutorialsManager.h"

namespace qv::controllertest::tourreading {

// How near the arrow's tip must come to what it points at.
constexpr double REACH = 12;

inline platform::Rect onStage(const platform::DisplayItem& item) { return item.bounds(item.root()); }

inline std::string describe(const platform::Rect& r)
{
    std::ostringstream s;
    s << r.x << "," << r.y << " " << r.width << "x" << r.height;
    return s.str();
}

inline bool inside(const platform::Rect& inner, const platform::Rect& outer, double slack = 0.5)
{
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.right() <= outer.right() + slack &&
           inner.bottom() <= outer.bottom() + slack;
}

inline bool overlaps(const platform::Rect& a, const platform::Rect& b) { return !a.intersected(b).isEmpty(); }

inline platform::Rect grown(const platform::Rect& r, double by)
{
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// The lines of a text box in the stage's space.
inline platform::Rect inkOf(const platform::TextBox& box)
{
    platform::Rect all;
    for (int i = 0; i < box.numLines(); ++i) {
        const auto m = box.lineMetrics(i);
        if (m.width > 0)
            all = all.united({m.x, m.y, m.width, m.height});
    }
    const auto a = box.localToGlobal({all.x, all.y});
    const auto b = box.localToGlobal({all.right(), all.bottom()});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

struct Note {
    std::shared_ptr<platform::TextBox> text;
    std::shared_ptr<platform::DisplayItem> back;  // the note's sheet
    std::shared_ptr<platform::DisplayItem> arrow; // none on a plain note
};

// The parts of the frame on screen.
inline Note noteOf(const platform::Container& frame)
{
    Note n;
    for (const auto& child : frame.children()) {
        auto clip = std::dynamic_pointer_cast<platform::Container>(child);
        if (!clip)
            continue;
        if (auto border = clip->childByName("border")) { // a plain note
            n.back = border;
            n.text = clip->childAs<platform::TextBox>("txt");
            return n;
        }
        if (auto box = clip->childAs<platform::Container>("frame")) { // a callout: its sheet under its text
            n.text = box->childAs<platform::TextBox>("txt");
            for (const auto& part : box->children())
                if (part != n.text) {
                    n.back = part;
                    break;
                }
            n.arrow = clip->childByName("arrow");
            return n;
        }
    }
    return n;
}

// "" when the button (Next, Got it!) lies on no tile of the tour and not on
// the note, else one fault a line.
inline std::string buttonFaults(const platform::DisplayItem& button, const platform::Container& frame,
                                const TutorialHighlights* highlights)
{
    std::string out;
    const auto at = onStage(button);
    if (highlights)
        for (const auto& tile : highlights->allGroupBounds(button.root()))
            if (overlaps(at, tile))
                out += "the button (" + describe(at) + ") lies on a tile (" + describe(tile) + ")\n";
    const Note n = noteOf(frame);
    if (n.back && overlaps(at, onStage(*n.back)))
        out += "the button (" + describe(at) + ") lies on the note (" + describe(onStage(*n.back)) + ")\n";
    return out;
}

// "" when the note reads whole, else one fault a line.
inline std::string noteFaults(const platform::Container& frame, double stageWidth, double stageHeight)
{
    const Note n = noteOf(frame);
    if (!n.text || !n.back)
        return "no note on the frame\n";
    std::string out;
    const auto box = onStage(*n.text);
    const auto ink = inkOf(*n.text);
    const auto sheet = onStage(*n.back);
    if (n.text->text().empty())
        out += "the note is empty\n";
    if (!inside(ink, box))
        out += "its lines (" + describe(ink) + ") leave the text's box (" + describe(box) + "): " +
               std::to_string(n.text->numLines()) + " lines\n";
    if (!inside(box, sheet))
        out += "the text's box (" + describe(box) + ") leaves the note (" + describe(sheet) + ")\n";
    if (!inside(sheet, {0, 0, stageWidth, stageHeight}))
        out += "the note (" + describe(sheet) + ") leaves the screen\n";
    return out;
}

// The arrow's tip: the middle of its edge away from the note.
inline platform::Point tipOf(const platform::DisplayItem& arrow, const platform::Rect& sheet)
{
    const auto r = onStage(arrow);
    const bool right = r.x + r.width / 2 > sheet.x + sheet.width / 2;
    return {right ? r.right() : r.x, r.y + r.height / 2};
}

// "" when the callout's arrow points at target and the note leaves it clear.
inline std::string pointingFaults(const platform::Container& frame, const platform::Rect& target)
{
    const Note n = noteOf(frame);
    if (!n.arrow || !n.back)
        return "no callout on the frame\n";
    std::string out;
    const auto sheet = onStage(*n.back);
    const auto tip = tipOf(*n.arrow, sheet);
    if (!grown(target, REACH).contains(tip)) {
        std::ostringstream s;
        s << "the arrow's tip (" << tip.x << "," << tip.y << ") is not at its target (" << describe(target) << ")\n";
        out += s.str();
    }
    if (overlaps(sheet, grown(target, -REACH)))
        out += "the note (" + describe(sheet) + ") lies over its target (" + describe(target) + ")\n";
    return out;
}

// The stage rectangle of the tiles the highlights bring forward for number.
inline platform::Rect highlighted(const TutorialHighlights& highlights, int number)
{
    platform::Rect all;
    for (const auto& item : highlights.group(number))
        all = all.united(onStage(*item));
    return all;
}

} // namespace qv::controllertest::tourreading
