#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "testing/Debug.h"
#include "utils/QVUtils.h"

// Tests' fillings of the seams that take one function; each test empties
// the seam it filled when it ends.
namespace qv::testing {

inline void fillRandom(std::function<double()> next)
{
    struct Source : QVUtils::RandomSource {
        std::function<double()> fn;
        double next() override { return fn(); }
    };
    auto source = std::make_shared<Source>();
    source->fn = std::move(next);
    QVUtils::randomSource().fill(std::move(source));
}

inline void fillPopupText(std::function<void(const std::string&)> update)
{
    struct Popup : Debug::PopupText {
        std::function<void(const std::string&)> fn;
        void updatePopupText(const std::string& text) override { fn(text); }
    };
    auto popup = std::make_shared<Popup>();
    popup->fn = std::move(update);
    Debug::popupText().fill(std::move(popup));
}

} // namespace qv::testing
