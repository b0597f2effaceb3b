/*
 * Lays out one framed page a text over a dimmed background and steps through them on the pages'
 * own tap events. init creates the pages up front, show starts at the first, and pageTapped moves
 * on or closes the overlay. _current is the index into _pages that show and pageTapped share.
 */
#include "ebook/ui/MultipageTutorial.h"

#include <algorithm>

#include "components/ui/ButtonsKeys.h"
#include "components/ui/UIEvent.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/HoledBack.h"
#include "ebook/ui/StaticTutorial.h"
#include "ebook/ui/TutorialFrame.h"
#include "platform/tween/Tweener.h"
#include "utils/Later.h"

namespace qv::ebook {

namespace {
constexpr double BACK_FADE = 0.05, STEP = 0.05, NEXT_PAGE = 0.2;
} // namespace

MultipageTutorial::MultipageTutorial(std::string key, double width, double height, std::vector<std::string> texts)
    : TutorialOverlay(std::move(key), width, height, std::move(texts))
{
}

void MultipageTutorial::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    _back = std::make_shared<HoledBack>(static_cast<int>(_width), static_cast<int>(_height), TutorialOverlay::DIMMING);
    addChild(_back);
    const double backWidth = _back->backWidth(), backHeight = _back->backHeight();
    const int count = static_cast<int>(_texts.size());
    for (int i = 0; i < count; ++i) {
        auto page = UIFactory::getTutorialFrame(i);
        page->setLabel(_texts[static_cast<size_t>(i)]);
        page->setButton(i < count - 1 ? "Next" : "Done");
        page->setPage(i + 1);
        page->setScale(FRAMES_SCALE);
        // Centred by the page's measured size, so this comes after the label, button and scale
        // that can change it.
        page->moveTo((backWidth - page->width()) / 2, (backHeight - page->height()) / 2);
        addChild(page);
        _listeners.listen(*page, UIEvent::TAPPED, [this](platform::Event& e) {
            const auto* key = static_cast<UIEvent&>(e).dataAs<std::string>();
            pageTapped(key ? *key : std::string());
        });
        _pages.push_back(page);
    }
}

std::shared_ptr<TutorialFrame> MultipageTutorial::currentPage() const
{
    return _current >= 0 && _current < static_cast<int>(_pages.size()) ? _pages[static_cast<size_t>(_current)] : nullptr;
}

// With a delay of 0 the background starts fading in at once, the first page follows at 0.05 and
// the call returns 0.15. A page left from an earlier run is hidden before _current goes back to 0.
double MultipageTutorial::show(double delay)
{
    validate();
    ++_generation;
    // Without a page there is nothing to close it by: it does not stay up.
    if (_pages.empty()) {
        hide(0);
        return delay;
    }
    fadeBackIn(delay, BACK_FADE);
    delay += STEP;
    if (auto shown = currentPage())
        shown->hide(0);
    _current = 0;
    _pages.front()->show(delay);
    return delay + 0.1;
}

void MultipageTutorial::pageTapped(const std::string& key)
{
    auto page = currentPage();
    if (!page)
        return;
    // With three pages, NEXT takes _current from 0 to 1 to 2; on the third, 2 + 1 < 3 fails and
    // the overlay closes, given the time returned by the page's own hide.
    if (key == ButtonsKeys::NEXT) {
        const double gone = page->hide(0);
        UIEvent tapped(UIEvent::TAPPED);
        dispatchEvent(tapped);
        if (_current + 1 < static_cast<int>(_pages.size())) {
            ++_current;
            _pages[static_cast<size_t>(_current)]->show(NEXT_PAGE);
        } else {
            hide(gone);
        }
    } else if (key == ButtonsKeys::CLOSE) {
        UIEvent tapped(UIEvent::TAPPED);
        dispatchEvent(tapped);
        hide(page->hide(0));
    }
}

} // namespace qv::ebook
