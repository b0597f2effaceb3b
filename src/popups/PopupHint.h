#pragma once

#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"
#include "popups/ILessonPopup.h"
#include "popups/OwnedPopup.h"
#include "popups/PopupDrag.h"

namespace qv {

// The hint popup: an instance of the lesson content's hint class, dragged
// within the manager's hint bound, with a close button whose tap the
// controller answers. The class is looked up only among the classes of the
// loaded, validated movies, and only by a plain class name.
class PopupHint : public platform::Container, public IPlainPopup, public OwnedPopup {
public:
    // nullptr when no loaded movie defines a hint class of that name.
    static std::shared_ptr<PopupHint> create(const std::string& className);
    explicit PopupHint(std::shared_ptr<platform::Container> hintClip);
    ~PopupHint() override;

    const std::shared_ptr<platform::Container>& popup() const { return _popup; }
    void unload() override;

private:
    void wire();

    std::shared_ptr<platform::Container> _popup;
    PopupDrag _drag;
    platform::ListenerScope _closeListener;
};

} // namespace qv
