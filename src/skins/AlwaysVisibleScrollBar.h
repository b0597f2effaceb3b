#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "skins/AlwaysVisibleParts.h"

namespace qv {

// A toolkit scroll bar that stays shown, opaque, at full size and in the
// layout: requests to fade, hide, scale or lay it out of the way, whether
// made on the bar, through IScrollBar or by a tween, do nothing (the display
// layer's setters are not virtual: called on the bar as a plain display item
// they still act). It thumbs, drags and pages as the toolkit bar it is built
// on. Each of its parts (arrows, track, thumb) is optional: a skin may leave
// any of them out, and the bar goes on working with the others.
template <class Bar>
class AlwaysVisibleScrollBar : public Bar {
public:
    explicit AlwaysVisibleScrollBar(const ScrollBarConfig& config) : Bar(config) {}

    void setAlpha(double) {}
    void setVisible(bool) override {}
    void setIncludeInLayout(bool) {}
    bool includeInLayout() const { return true; }
    void setScaleX(double) {}
    void setScaleY(double) {}
    void setScale(double) {}
    void scale(double) override {}
    double hide(double delay = 0) override { return delay; }

    bool setTweenProperty(std::string_view name, double value) override
    {
        if (name == "alpha" || name == "scaleX" || name == "scaleY")
            return true;
        return Bar::setTweenProperty(name, value);
    }

    // A part by its skin name; nullptr before the build, for a part left out
    // and for another name.
    platform::DisplayItem* part(std::string_view name) const
    {
        platform::DisplayItem* item = built(name);
        return item && item->parent() == this ? item : nullptr;
    }

    // Takes the part off the bar, now or at the build: it is neither drawn
    // nor pressed. False for a name that is no part.
    bool leaveOut(std::string_view name)
    {
        if (!AlwaysVisibleParts::isPartName(name))
            return false;
        _leftOut.emplace(name);
        dropLeftOut();
        return true;
    }

protected:
    void init() override
    {
        Bar::init();
        dropLeftOut();
    }

private:
    platform::DisplayItem* built(std::string_view name) const
    {
        if (name == AlwaysVisibleParts::DECREMENT_BUTTON)
            return this->up.get();
        if (name == AlwaysVisibleParts::INCREMENT_BUTTON)
            return this->down.get();
        if (name == AlwaysVisibleParts::TRACK)
            return this->track.get();
        if (name == AlwaysVisibleParts::THUMB)
            return this->thumb.get();
        return nullptr;
    }

    // The bar keeps a part it left out, off its display: its position still
    // lives in the thumb.
    void dropLeftOut()
    {
        for (const auto& name : _leftOut) {
            if (auto* item = part(name))
                this->removeChild(item);
            if (name == AlwaysVisibleParts::TRACK && this->trackBack && this->trackBack->parent() == this)
                this->removeChild(this->trackBack.get());
        }
    }

    std::set<std::string, std::less<>> _leftOut;
};

} // namespace qv
