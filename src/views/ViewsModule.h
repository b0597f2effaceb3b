#pragma once

namespace qv {

// The views folder's start-up registration: the layout helpers read the
// view manager's scale ratios and the design stage's size, and the screens'
// tour seam is filled with the tour manager.
class ViewsModule {
public:
    ViewsModule() = delete;
    static void registerWith();
};

} // namespace qv
