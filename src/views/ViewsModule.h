#pragma once

namespace qv {

// The views folder's start-up registration: the layout helpers read the
// view manager's scale ratios and the design stage's size, the screens' tour
// seam is filled with the tour manager, and the lesson's registrations reach
// the view manager of the moment.
class ViewsModule {
public:
    ViewsModule() = delete;
    static void registerWith();
};

} // namespace qv
