/*
 * Builds the shared panel art in layers: roundedBox draws plain shapes, and the other functions
 * place them, with labels, into clips by symbol name. The prefix ties the calls together, so
 * fauxBox needs boxArt to have been called with the same prefix, since it refers to that art only
 * by name. twoStateClip is the common base of the faux box and of any other clip that changes its
 * look by frame.
 */
#include "PanelKit.h"

namespace qv::clips::panelkit {

using platform::MovieAction;
using platform::MovieWriter;
using platform::TextAlign;

platform::MovieShape& roundedBox(MovieWriter& w, const std::string& symbol, const Line& line, uint32_t fill,
                                 const Box& box)
{
    auto& shape = w.shape(symbol);
    shape.lineStyle(line.thickness, line.color, line.alpha).fill(fill);
    roundRect(shape, 0, box.y, box.width, box.height, box.radius);
    shape.endFill();
    return shape;
}

void goButton(MovieWriter& w, const std::string& prefix)
{
    roundedBox(w, prefix + "_go_body", {2, WHITE, 0.8}, GREEN, {70, 40, 12});
    label(w, prefix + "_go_label", "GO", 60, 30, 20, WHITE, TextAlign::Center, true);
    auto& clip = w.clip(prefix + "_go");
    clip.place(prefix + "_go_body", "", 1);
    clip.place(prefix + "_go_label", "", 2).at(5, 6);
}

platform::MovieTimeline& twoStateClip(MovieWriter& w, const std::string& symbol, const TwoStates& states)
{
    auto& clip = w.clip(symbol, 2);
    // Both arts use depth 1 on separate frames, so one replaces the other while the label above
    // spans both.
    clip.place(states.off, "", 1).span(1, 1);
    clip.place(states.on, "", 1).span(2, 2);
    clip.place(states.label, states.instance, 2).span(1, 2).at(states.x, states.y);
    clip.action(MovieAction::stop(1));
    if (states.stopOnBoth)
        clip.action(MovieAction::stop(2));
    return clip;
}

void boxArt(MovieWriter& w, const std::string& prefix, double width, double height)
{
    roundedBox(w, prefix + "_box_frame", {2, EDGE}, BOX, {width, height, 6});
    roundedBox(w, prefix + "_box_active", {3, GREEN}, BOX, {width, height, 6});
}

void fauxBox(MovieWriter& w, const std::string& prefix, double width, double height)
{
    // Eight less each way leaves a margin of 4 at the placement below: an 80 by 40 box gets a 72
    // by 32 field.
    auto& field = w.text(prefix + "_faux_text", "", width - 8, height - 8);
    field.format.size = 22;
    field.format.color = INK;
    twoStateClip(w, prefix + "_faux_box",
                 {prefix + "_box_frame", prefix + "_box_active", prefix + "_faux_text", "textBox", 4, 4, false});
}

} // namespace qv::clips::panelkit
