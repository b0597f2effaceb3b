/*
 * Gives containers an online mark and switches the registered marks together when the state
 * changes. addWatcher makes a mark and updateWatcher takes one that exists; both record it in a
 * list for switching and in two maps keyed by the container's address, one for the registration
 * and one for whether the mark follows the default place. Lookups go through find, which drops an
 * entry whose container has gone. Switching walks the list alone, so it does not depend on the
 * containers.
 */
#include "model/OnlineWatcher.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "constants/Layout.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/shell/LayoutGroup.h"

namespace qv {

namespace {
// Made with the program, so start-up sees it even before any screen asks for a mark.
Seam<IOnlineMarkFactory> s_marks("OnlineWatcher::marks");
} // namespace

OnlineWatcher& OnlineWatcher::getInstance()
{
    static OnlineWatcher instance;
    return instance;
}

Seam<IOnlineMarkFactory>& OnlineWatcher::marks() { return s_marks; }

// The offset is taken off the layout's height: the mark sits 38 above the bottom, or 58 in the
// developer layout.
double OnlineWatcher::defaultY(bool developerLayout)
{
    return Layout::DEFAULT_HEIGHT - (developerLayout ? DEV_OFFSET_Y : REGULAR_OFFSET_Y);
}

std::shared_ptr<OnlineMark> OnlineWatcher::addWatcher(const std::shared_ptr<platform::Container>& container,
    bool fullSize, bool developerLayout, std::optional<double> x, std::optional<double> y)
{
    if (!container)
        return nullptr;
    const std::string_view clipName = fullSize ? FULL_CLIP : SHORT_CLIP;
    std::string error;
    // The clip is made before the factory is asked for, so a missing design clip throws even when
    // no factory is registered.
    auto picture = platform::ClassLibrary::instance().createAs<platform::Clip>(clipName, &error);
    if (!picture)
        throw std::logic_error("online watcher: no design clip " + std::string(clipName)
            + (error.empty() ? "" : ": " + error));
    IOnlineMarkFactory* factory = marks().get();
    if (!factory)
        return nullptr;
    auto indicator = factory->make(std::move(picture));
    if (x && y)
        indicator->moveTo(*x, *y);
    else
        indicator->moveTo(OFFSET_X, defaultY(developerLayout));

    _indicatorsHash[container.get()] = Registration{container, indicator};
    // True needs both coordinates absent. With x alone the mark still lands at the default place
    // above, but later layout changes leave it there.
    _positionHash[container.get()] = !x && !y;
    _indicators.push_back(indicator);
    // The look is set before the mark joins the container, so it does not appear there in an
    // outdated state.
    show(*indicator);

    if (auto* group = dynamic_cast<platform::LayoutGroup*>(container.get()))
        group->addElement(indicator);
    else
        container->addChild(indicator);
    return indicator;
}

void OnlineWatcher::updateWatcher(const std::shared_ptr<platform::Container>& container,
    const std::shared_ptr<OnlineMark>& indicator)
{
    // find also forgets a dead container's entry, so a new container at the same address can
    // register.
    if (!container || !indicator || find(*container))
        return;
    _indicatorsHash[container.get()] = Registration{container, indicator};
    _positionHash[container.get()] = false;
    _indicators.push_back(indicator);
    show(*indicator);
}

void OnlineWatcher::updatePosition(const platform::Container& container, bool developerLayout)
{
    Registration* registration = find(container);
    if (!registration)
        return;
    auto placed = _positionHash.find(&container);
    if (placed == _positionHash.end() || !placed->second)
        return;
    registration->indicator->moveTo(OFFSET_X, defaultY(developerLayout));
}

void OnlineWatcher::updatePositions(bool developerLayout)
{
    // The keys are copied first because find can erase entries, which would break a loop running
    // over the map itself.
    std::vector<const platform::Container*> containers;
    for (const auto& [container, registration] : _indicatorsHash)
        containers.push_back(container);
    for (const auto* container : containers) {
        if (Registration* registration = find(*container))
            updatePosition(*registration->container.lock(), developerLayout);
    }
}

void OnlineWatcher::removeWatcher(const platform::Container& container)
{
    Registration* registration = find(container);
    if (!registration)
        return;
    auto indicator = registration->indicator;
    _indicators.erase(std::remove(_indicators.begin(), _indicators.end(), indicator), _indicators.end());
    _indicatorsHash.erase(&container);
    _positionHash.erase(&container);
}

void OnlineWatcher::online()
{
    // An unchanged state returns here, so the marks are not switched again.
    if (_isOnline)
        return;
    _isOnline = true;
    switchAll();
}

void OnlineWatcher::offline()
{
    if (!_isOnline)
        return;
    _isOnline = false;
    switchAll();
}

std::shared_ptr<OnlineMark> OnlineWatcher::indicatorOf(const platform::Container& container) const
{
    // Being const, this cannot drop an outdated entry as find does; it just answers null for it.
    auto it = _indicatorsHash.find(&container);
    if (it == _indicatorsHash.end() || it->second.container.expired())
        return nullptr;
    return it->second.indicator;
}

void OnlineWatcher::reset()
{
    _isOnline = false;
    _indicators.clear();
    _indicatorsHash.clear();
    _positionHash.clear();
}

OnlineWatcher::Registration* OnlineWatcher::find(const platform::Container& container)
{
    auto it = _indicatorsHash.find(&container);
    if (it == _indicatorsHash.end())
        return nullptr;
    // A container that went without removeWatcher: another may now have its
    // address, so its entry is forgotten (its indicator stays switched).
    if (it->second.container.expired()) {
        _indicatorsHash.erase(it);
        _positionHash.erase(&container);
        return nullptr;
    }
    return &it->second;
}

void OnlineWatcher::show(OnlineMark& indicator) const
{
    if (_isOnline)
        indicator.online();
    else
        indicator.offline();
}

void OnlineWatcher::switchAll()
{
    for (const auto& indicator : _indicators)
        show(*indicator);
}

} // namespace qv
