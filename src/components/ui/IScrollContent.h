#pragma once

namespace qv {

// What a scroll pane's content may offer: the pane and its engine call these
// when the content has them (a content without them is left alone).
class IScrollContent {
public:
    virtual ~IScrollContent() = default;
    // After the content was moved or zoomed from outside a drag: lists show
    // the rows that came into view.
    virtual void updateContent() {}
    // Stops the content's own animations before it is placed from code.
    virtual void resetAnimations() {}
};

} // namespace qv
