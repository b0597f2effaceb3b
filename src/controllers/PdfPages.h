#pragma once

#include <functional>

#include "platform/core/LifeToken.h"

namespace qv::platform {
class ListenerScope;
}

namespace qv {

class IControllerSteps;

// The PDF maker's pages made one at a time under a wait message that counts
// them, then the file written and its place told; shared by every road that
// prints on a device without a print service.
class PdfPages {
public:
    static constexpr int PAGE_DELAY_MS = 200;

    // The listeners on the maker go in the caller's scope; done runs when the last page is in.
    static void start(IControllerSteps& c, platform::ListenerScope& listeners, LifeToken::Watch alive,
                      std::function<void()> done = {});
};

} // namespace qv
