#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "utils/Seam.h"

namespace qv::platform {
class Container;
class DisplayItem;
} // namespace qv::platform

namespace qv::ebook {

class EBookConfig;
class IController;
class ModelsKeeper;

// The reader's views as the component root places them: built once over the
// models and the controller, told every update key of the models, laid out by
// the root. The views answer "initialized" with the "app-ready" action.
class IReaderViews {
public:
    virtual ~IReaderViews() = default;
    // Adds the views to holder, the reader first and the load view last.
    virtual void build(platform::Container& holder, const EBookConfig& config, ModelsKeeper& models,
                       IController& controller) = 0;
    // Every update key of the state, contents, indices, reader and sounds models.
    virtual void update(std::string_view key) = 0;
    // The reader view (scaled and placed by the root), null before build.
    virtual platform::DisplayItem* reader() = 0;
    // The reader's height at its scale (its ring binder's).
    virtual double readerHeight() = 0;
    // The overlays laid out over the reader at (x, y) on the stage.
    virtual void resizeOverlays(double x, double y, double stageWidth, double stageHeight, double scale) = 0;
    virtual bool indicesHasPrevPage() = 0;
    virtual bool indicesHasNextPage() = 0;
    virtual void toParents() = 0;
    virtual void toStudents() = 0;
    // The on-screen keyboard's last key, and its Enter, for the search overlay.
    virtual void softKeyInput(const std::string& key) = 0;
    virtual void softKeyEnter() = 0;
    virtual void dispose() = 0;
};

class IReaderViewsFactory {
public:
    virtual ~IReaderViewsFactory() = default;
    virtual std::shared_ptr<IReaderViews> create() = 0;
};

// Filled by the module of the reader's views.
Seam<IReaderViewsFactory>& readerViews();

} // namespace qv::ebook
