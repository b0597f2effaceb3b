#pragma once

#include <memory>

#include "platform/codec/Json.h"
#include "platform/events/ListenerScope.h"
#include "platform/core/LifeToken.h"
#include "views/base/QVScreenView.h"

namespace qv::platform {
class Container;
}

namespace qv {

class IScreenHost;
class OnlineMark;

namespace ebook {
class EBook;
}

// The screen that hosts the textbook component: it builds the component with
// the application's settings and the saved reader data the controller hands
// it, relays the on-screen keyboard to the search, and turns the component's
// saves and its Back into screen events. The view manager that pushes it
// gives it the application's model and the popups it opens the keyboard with.
class Ebook4View : public QVScreenView {
public:
    static constexpr const char* TYPE_NAME = "Ebook4View";
    static constexpr double AUTO_DISPOSE = 0.1;
    static constexpr double HIDE_DELAY = 0.5;

    explicit Ebook4View(IScreenHost& views);
    ~Ebook4View() override;

    // The settings the component gets from this screen (handlers apart).
    static Json settings(const Json& data, bool parentMode);
    static int startIndexOf(std::string_view courseCode);

    void init(const Json& data, bool parentMode);
    void showSoftKeyboard(bool show, bool iconOnly = false);
    // A deep copy of the saved reader data; null when there is no component.
    std::shared_ptr<Json> getRawData() const;
    void dispose();
    void enable(bool flag) override;
    const std::shared_ptr<ebook::EBook>& eBook() const { return _eBook; }
    const std::shared_ptr<platform::Container>& ebookWP() const { return _ebookWP; }

protected:
    void onCreationComplete() override;
    void onRemoving() override;

private:
    void backHandler();
    void saveUserData(const Json& data);
    void stopKeyboard();

    IScreenHost& _views;
    std::shared_ptr<ebook::EBook> _eBook;
    std::shared_ptr<platform::Container> _screenContent;
    std::shared_ptr<platform::Container> _ebookWP;
    std::shared_ptr<OnlineMark> _indicator;
    platform::ListenerScope _keyboard;
    platform::ListenerScope _component;
    LifeToken _life;
};

} // namespace qv
