#pragma once

#include <memory>
#include <string>

#include "ebook/view/IReaderViews.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Shape;
class TextBox;
} // namespace qv::platform

namespace qv::ebook {

// The plainest reader the component can run with until the reader's own views
// are in: the book strip one page at a time, Previous and Next, a wheel zoom
// and Back; it reports them as the real views do, so that the models, the
// saves and the host work end to end.
class PlainReaderViews : public IReaderViews {
public:
    static constexpr double ZOOM_STEP = 0.1;

    void build(platform::Container& holder, const EBookConfig& config, ModelsKeeper& models,
               IController& controller) override;
    void update(std::string_view key) override;
    platform::DisplayItem* reader() override;
    double readerHeight() override;
    void resizeOverlays(double, double, double, double, double) override {}
    bool indicesHasPrevPage() override { return false; }
    bool indicesHasNextPage() override { return false; }
    void toParents() override {}
    void toStudents() override {}
    void softKeyInput(const std::string&) override {}
    void softKeyEnter() override {}
    void dispose() override;

    // What is shown: the page's index in the book strip and its zoom.
    int pageIndex() const { return _page; }
    double zoom() const { return _zoom; }
    int pageCount() const;

private:
    void ready();
    void showPage(int index);
    void go(int delta);
    void zoomBy(double delta);
    std::shared_ptr<platform::Container> button(const char* name, double x, double y, double w, double h);

    ModelsKeeper* _models = nullptr;
    IController* _controller = nullptr;
    std::shared_ptr<platform::Container> _reader;
    std::shared_ptr<platform::Container> _holder;
    std::shared_ptr<platform::TextBox> _label;
    platform::ListenerScope _listeners;
    int _page = -1;
    double _zoom = 0.5;
    bool _ready = false;
};

class PlainReaderViewsFactory : public IReaderViewsFactory {
public:
    std::shared_ptr<IReaderViews> create() override { return std::make_shared<PlainReaderViews>(); }
};

} // namespace qv::ebook
