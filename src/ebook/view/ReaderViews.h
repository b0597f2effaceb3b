#pragma once

#include <memory>

#include "ebook/view/IReaderViews.h"

namespace qv {
class ButtonsFactory;
}

namespace qv::ebook {

class Content;
class LoadScreen;
class ReaderHome;
class SearchScreen;
class Sounds;
class TutorialsScreen;

// The reader's views as the component root places them: the root view with
// the reader home (its chrome added), the search overlay and the tutorials
// above it, the tap sound, and the load screen while the pages load.
class ReaderViews : public IReaderViews {
public:
    // The labelled buttons of the navigation, the search and the tutorials come from buttons.
    explicit ReaderViews(ButtonsFactory& buttons) : _buttons(buttons) {}
    void build(platform::Container& holder, const EBookConfig& config, ModelsKeeper& models,
               IController& controller) override;
    void update(std::string_view key) override;
    platform::DisplayItem* reader() override;
    double readerHeight() override;
    void resizeOverlays(double x, double y, double stageWidth, double stageHeight, double scale) override;
    bool indicesHasPrevPage() override;
    bool indicesHasNextPage() override;
    void toParents() override;
    void toStudents() override;
    void softKeyInput(const std::string& key) override;
    void softKeyEnter() override;
    void dispose() override;

    const std::shared_ptr<ReaderHome>& home() const { return _home; }
    const std::shared_ptr<SearchScreen>& search() const { return _search; }
    const std::shared_ptr<TutorialsScreen>& tutorials() const { return _tutorials; }
    const std::shared_ptr<Sounds>& sounds() const { return _sounds; }
    const std::shared_ptr<LoadScreen>& loadScreen() const { return _loadScreen; }

private:
    ButtonsFactory& _buttons;
    ModelsKeeper* _models = nullptr;
    std::shared_ptr<Content> _content;
    std::shared_ptr<ReaderHome> _home;
    std::shared_ptr<SearchScreen> _search;
    std::shared_ptr<TutorialsScreen> _tutorials;
    std::shared_ptr<Sounds> _sounds;
    std::shared_ptr<LoadScreen> _loadScreen;
    bool _disposed = false;
};

class ReaderViewsFactory : public IReaderViewsFactory {
public:
    explicit ReaderViewsFactory(ButtonsFactory& buttons) : _buttons(buttons) {}
    std::shared_ptr<IReaderViews> create() override { return std::make_shared<ReaderViews>(_buttons); }

private:
    ButtonsFactory& _buttons;
};

} // namespace qv::ebook
