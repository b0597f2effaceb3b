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

int64_t ms(double seconds) { return static_cast<int64_t>(std::max(0.0, seconds) * 1000 + 0.5); }
} // namespace

MultipageTutorial::MultipageTutorial(std::string key, double width, double height, std::vector<std::string> texts)
    : _key(std::move(key)), _width(width), _height(height), _texts(std::move(texts))
{
    setVisible(false);
    setMouseChildren(false);
}

MultipageTutorial::~MultipageTutorial()
{
    _life.end();
    if (_back)
        platform::Tweener::shared().killTweensOf(_back.get());
}

void MultipageTutorial::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    _back = std::make_shared<HoledBack>(static_cast<int>(_width), static_cast<int>(_height), StaticTutorial::DIMMING);
    addChild(_back);
    const double backWidth = _back->backWidth(), backHeight = _back->backHeight();
    const int count = static_cast<int>(_texts.size());
    for (int i = 0; i < count; ++i) {
        auto page = UIFactory::getInstance().getTutorialFrame(i);
        page->setLabel(_texts[static_cast<size_t>(i)]);
        page->setButton(i < count - 1 ? "Next" : "Done");
        page->setPage(i + 1);
        page->setScale(FRAMES_SCALE);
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

double MultipageTutorial::show(double delay)
{
    validate();
    ++_generation;
    // Without a page there is nothing to close it by: it does not stay up.
    if (_pages.empty()) {
        hide(0);
        return delay;
    }
    setVisible(true);
    setMouseChildren(true);
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(_back.get());
    tweens.fromTo(std::static_pointer_cast<platform::TweenTarget>(_back), BACK_FADE, {{"alpha", 0}}, {{"alpha", 1}},
                  {.ease = platform::Ease::linear, .delay = delay});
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

double MultipageTutorial::hide(double delay)
{
    const int generation = ++_generation;
    setMouseChildren(false);
    UIEvent closed(UIEvent::CLOSED, false, false, _key);
    dispatchEvent(closed);
    later(_life, ms(delay), [this, generation] {
        if (generation == _generation)
            setVisible(false);
    });
    return delay;
}

void MultipageTutorial::resize(double x, double y, double stageWidth, double stageHeight, double scale)
{
    if (!(scale > 0))
        return;
    setScale(scale);
    moveTo(x, y);
    if (_back)
        _back->resize(x, y, stageWidth, stageHeight, scale);
}

void MultipageTutorial::dispose()
{
    if (_disposed)
        return;
    ++_generation;
    _listeners.clear();
    if (_back)
        _back->dispose();
    UIAbstract::dispose();
}

} // namespace qv::ebook
