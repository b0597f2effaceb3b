#pragma once

#include <memory>
#include <optional>

#include "components/ui/UIAbstract.h"
#include "ebook/main/EBookConfig.h"
#include "ebook/model/ModelsKeeper.h"
#include "platform/events/ListenerScope.h"
#include "platform/core/LifeToken.h"

namespace qv::platform {
class Storage;
}

namespace qv::ebook {

class EBookController;
class IReaderViews;
class LoaderFactory;

// The textbook as one display component: builds its models, data service,
// controller and views when it first reaches the display, fits the reader to
// the stage, and reports to its host through the settings' handlers and two
// events. It disposes of itself a set time after it is hidden.
class EBook : public UIAbstract {
public:
    static constexpr const char* EVENT_PRINT_CREATING_EBOOK_PDF = "STARTING_CREATING_EBOOK_PDF";
    static constexpr const char* EVENT_VIEW_EBOOK_LAUNCHED = "EVENT_VIEW_EBOOK_LAUNCHED";

    explicit EBook(EBookConfig config, platform::Storage* storage = nullptr);
    ~EBook() override;

    void launch(double delay = 0);
    double show(double delay = 0) override;
    double hide(double delay = 0) override;
    void dispose() override;
    void mute(bool flag);
    void reset() {}
    bool isParents() const { return _config.parentMode(); }
    void toParents();
    void toStudents();
    void scale(double s) override;
    void move(double x, double y) override;
    void resize(double width, double height);
    void softKeyInput(const std::string& key);
    void softKeyEnter();
    void softKeyClose(bool open = false);
    // A deep copy of the saved reader data; an empty object before it has arrived.
    Json userDataObject() const;

    const EBookConfig& config() const { return _config; }
    ModelsKeeper* models() { return _built ? &_models : nullptr; }
    EBookController* controller() const { return _controller.get(); }
    IReaderViews* views() const { return _views.get(); }
    double readerScale() const { return _readerScale; }
    bool isLaunched() const { return _launched; }
    // Writes out every save due before the component goes: an open tutorial
    // counts as seen, and the data service's held-back saves are performed.
    void flushSaves();

protected:
    void init() override;
    void onStageChanged(platform::Stage* oldStage, platform::Stage* newStage) override;

private:
    void heard(const std::string& key, bool stateOrReader);
    void fit();
    void cancel(std::optional<platform::RunLoop::TimerId>& timer);

    EBookConfig _config;
    platform::Storage* _storage;
    LoaderFactory* _loaders = nullptr;
    ModelsKeeper _models;
    std::shared_ptr<EBookController> _controller;
    std::shared_ptr<IReaderViews> _views;
    std::shared_ptr<platform::DisplayItem> _back;
    std::shared_ptr<platform::Container> _content;
    platform::ListenerScope _listeners;
    double _readerScale = 1;
    bool _built = false;
    bool _launched = false;
    bool _removedOnce = false;
    std::optional<platform::RunLoop::TimerId> _launchTimer, _disposeTimer, _visibilityTimer;
    LifeToken _life;
};

} // namespace qv::ebook
