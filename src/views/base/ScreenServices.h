#pragma once

#include <memory>

namespace qv::platform {
class Container;
}

namespace qv {

class ButtonsFactory;
class Debug;
class OnlineMark;
class OnlineWatcher;
class PerformanceModel;
class IScreenHost;
class PopupManager;
class QVModel;

// What a screen reaches beyond itself. The application fills one set at its
// edge and shares it: it hands it to the first login screen, which goes up
// before the model and the view manager exist, and to the view manager,
// which enters itself and the model and hands the set to every screen that
// goes on its stack before the screen's creation runs (QVScreenView keeps
// it). A screen hands the same set to the parts it makes. The set is shared,
// not copied, so a screen made early sees the model once it is built; each
// entry may be null (before it is built, after it has gone, or in a test
// that leaves it out), and a screen then goes without it.
struct ScreenServices {
    QVModel* model = nullptr;
    // The view manager, as the screens see it; it holds the popups.
    IScreenHost* view = nullptr;
    OnlineWatcher* online = nullptr;
    PerformanceModel* performance = nullptr;
    // The labelled buttons of the reader's answer key.
    ButtonsFactory* buttons = nullptr;
    // The debug log the developer panel shows.
    Debug* debug = nullptr;

    // The set behind services, or an empty one.
    static const ScreenServices& orNone(const std::shared_ptr<ScreenServices>& services);

    // The view manager's popup manager; none without a view manager or
    // before it has made one.
    std::shared_ptr<PopupManager> popups() const;
    // Removes the shown popup, when there is a popup manager.
    void removePopup() const;
    // The developer flag of the model; false without one.
    bool developer() const;
    // The short online indicator on the screen (raised for the developer);
    // none without a watcher.
    std::shared_ptr<OnlineMark> watch(const std::shared_ptr<platform::Container>& screen) const;
    void unwatch(const platform::Container& screen) const;
};

} // namespace qv
