#pragma once

// What a parent reading a set-up form meets, measured on the laid-out texts:
// a line cut by its box, a label lying on an input box or a name tag (or
// touching its edge), a text that the ruled paper's red margin line crosses,
// and a name that does not sit in the middle of its tag's height.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "platform/text/TextBox.h"

namespace qv::controllertest::formreading {

// The red line of the ruled paper's design, in the paper's space.
constexpr double PAPER_MARGIN_X = 90;
// Room a label keeps from the box it names.
constexpr double LABEL_GAP = 2;

struct Text {
    std::string path;
    std::string text;
    platform::Rect ink; // its lines, in the stage's space
    const platform::DisplayItem* holder = nullptr; // the input box or tag it belongs to, if any
};

inline platform::Rect toStage(const platform::DisplayItem& item, const platform::Rect& local)
{
    const auto a = item.localToGlobal({local.x, local.y});
    const auto b = item.localToGlobal({local.right(), local.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

inline bool isInputBox(const platform::DisplayItem& item)
{
    auto* c = dynamic_cast<const platform::Container*>(&item);
    return c && c->childByName("textBox");
}

inline bool isTag(const platform::DisplayItem& item)
{
    auto* c = dynamic_cast<const platform::Container*>(&item);
    return c && c->childByName("label") && c->childByName("subLabel");
}

// The lines of a text box in its own space, or an empty rectangle.
inline platform::Rect lines(const platform::TextBox& box)
{
    platform::Rect all;
    for (int i = 0; i < box.numLines(); ++i) {
        const auto m = box.lineMetrics(i);
        if (m.width > 0)
            all = all.united({m.x, m.y, m.width, m.height});
    }
    return all;
}

struct Reading {
    std::vector<Text> texts;
    std::vector<std::pair<std::string, platform::Rect>> boxes; // input boxes and tags
    std::string cut;
};

inline void walk(const platform::DisplayItem& item, const std::string& path, const platform::DisplayItem* holder,
                 Reading& out)
{
    if (!item.visible())
        return;
    const std::string here = path + "/" + item.name();
    if (auto* box = dynamic_cast<const platform::TextBox*>(&item)) {
        const auto drawn = lines(*box);
        if (box->displayedText().empty() || drawn.isEmpty())
            return;
        const double slack = 0.5;
        if (drawn.x < -slack || drawn.right() > box->boxWidth() + slack || drawn.bottom() > box->boxHeight() + slack)
            out.cut += here + " \"" + box->text() + "\": its lines reach " + std::to_string(drawn.right()) + " x " +
                       std::to_string(drawn.bottom()) + " of a box " + std::to_string(box->boxWidth()) + " x " +
                       std::to_string(box->boxHeight()) + "\n";
        out.texts.push_back({here, box->text(), toStage(*box, drawn), holder});
        return;
    }
    if (isInputBox(item) || isTag(item)) {
        out.boxes.emplace_back(here, item.bounds(item.root()));
        holder = &item;
    }
    if (auto* c = dynamic_cast<const platform::Container*>(&item))
        for (const auto& child : c->children())
            walk(*child, here, holder, out);
}

inline std::string describe(const platform::Rect& r)
{
    std::ostringstream s;
    s << r.x << "," << r.y << " " << r.width << "x" << r.height;
    return s.str();
}

// "" when the form's body reads clear, else one fault a line.
inline std::string faults(const platform::Container& body)
{
    Reading r;
    walk(body, "", nullptr, r);
    if (r.texts.empty())
        return "no text shown\n";
    std::string out = r.cut;
    if (auto paper = body.childByName("paper")) {
        const auto sheet = paper->bounds(paper->root());
        const double margin = paper->localToGlobal({PAPER_MARGIN_X, 0}).x;
        for (const auto& t : r.texts)
            if (t.ink.x < margin && t.ink.right() > margin && t.ink.bottom() > sheet.y && t.ink.y < sheet.bottom())
                out += t.path + " \"" + t.text + "\" (" + describe(t.ink) + ") is crossed by the margin line at " +
                       std::to_string(margin) + "\n";
    }
    for (const auto& t : r.texts) {
        if (t.holder)
            continue;
        const platform::Rect near{t.ink.x - LABEL_GAP, t.ink.y - LABEL_GAP, t.ink.width + 2 * LABEL_GAP,
                                  t.ink.height + 2 * LABEL_GAP};
        for (const auto& [path, box] : r.boxes)
            if (!near.intersected(box).isEmpty())
                out += t.path + " \"" + t.text + "\" (" + describe(t.ink) + ") lies on " + path + " (" +
                       describe(box) + ")\n";
    }
    return out;
}

// How far the middle of the tag's name lies from the middle of the tag's height.
inline double nameOffCentre(const platform::Container& tag)
{
    auto label = tag.childAs<platform::TextBox>("label");
    if (!label)
        return 1e9;
    const auto ink = toStage(*label, lines(*label));
    const auto frame = tag.bounds(tag.root());
    return std::abs((ink.y + ink.height / 2) - (frame.y + frame.height / 2));
}

} // namespace qv::controllertest::formreading
