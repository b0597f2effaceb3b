/*
 * Builds the three tutorials once and brings one up when the overlay state asks for it. The
 * overlay data is turned into a tutorial key by keyOf, and showTutorial starts that tutorial and
 * remembers the key in _open. shownTexts and button read _open to find the tutorial to report on.
 * A tutorial's CLOSED event clears _open and asks the controller to close the overlay; other
 * overlay states leave the tutorials as they are.
 */
#include "ebook/view/TutorialsScreen.h"

#include "components/ui/UIEvent.h"
#include "ebook/constants/ActionsKeys.h"
#include "ebook/model/EBookModel.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/constants/UIKeys.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/MultipageTutorial.h"
#include "ebook/ui/StaticTutorial.h"
#include "ebook/ui/TutorialFrame.h"
#include "ebook/ui/TutorialSticker.h"
#include "platform/display/Clip.h"

namespace qv::ebook {

// Data that names no tutorial gives "", which showTutorial ignores.
std::string TutorialsScreen::keyOf(const std::string& data)
{
    if (data == "content")
        return std::string(UIKeys::CONTENT_TUTORIAL);
    if (data == "indices")
        return std::string(UIKeys::INDEXES_TUTORIAL);
    if (data == "reader")
        return std::string(UIKeys::HIGHLIGHT_TUTORIAL);
    return "";
}

// Only the indices get the short wait; other data, even unknown, gives 0.6.
double TutorialsScreen::firstUseDelay(const std::string& data) { return data == "indices" ? 0.2 : 0.6; }

TutorialsScreen::TutorialsScreen(const TutorialsConfig& config, ButtonsFactory& buttons)
    : _config(config.clone()), _buttons(buttons)
{
    // This container stays visible itself; what the user sees depends on the tutorials inside it.
    setVisible(true);
}

void TutorialsScreen::init()
{
    if (_built || _disposed)
        return;
    ViewAbstract::init();
    const auto offset = _config.offset();
    const double width = _config.width(), height = _config.height();
    const std::string contents(UIKeys::CONTENT_TUTORIAL), index(UIKeys::INDEXES_TUTORIAL),
        highlights(UIKeys::HIGHLIGHT_TUTORIAL);
    // The factory makes these keys' tutorials of these classes.
    _contents = std::dynamic_pointer_cast<StaticTutorial>(
        UIFactory::getTutorial(contents, width, height, TutorialsConfig::getLabels(contents), offset, _buttons));
    _index = std::dynamic_pointer_cast<StaticTutorial>(
        UIFactory::getTutorial(index, width, height, TutorialsConfig::getLabels(index), offset, _buttons));
    _highlights = std::dynamic_pointer_cast<MultipageTutorial>(
        UIFactory::getTutorial(highlights, width, height, TutorialsConfig::getLabels(highlights), offset, _buttons));
    // Listeners are attached before the tutorials are validated and laid out, so each is heard
    // from the start.
    for (platform::DisplayItem* tutorial :
         std::initializer_list<platform::DisplayItem*>{_contents.get(), _index.get(), _highlights.get()}) {
        addChild(tutorial->sharedSelf());
        listenTo(*tutorial);
    }
    _contents->validate();
    _index->validate();
    _highlights->validate();
    // Applies the last layout given, or the default 960 by 550 at scale 0.5 when resize has not
    // been called yet.
    resize(_layout.x, _layout.y, _layout.width, _layout.height, _layout.scale);
}

void TutorialsScreen::listenTo(platform::DisplayItem& tutorial)
{
    _listeners.listen(tutorial, UIEvent::TAPPED, [this](platform::Event&) { action(ActionsKeys::INNER_TAP); });
    _listeners.listen(tutorial, UIEvent::CLOSED, [this](platform::Event&) {
        // Cleared before the action, so openKey already gives "" while the controller handles the
        // closing.
        _open.clear();
        action(ActionsKeys::CLOSE_OVERLAY);
    });
}

void TutorialsScreen::resize(double x, double y, double width, double height, double scale)
{
    // Stored even before the build, because init reads it to lay out the new tutorials.
    _layout = {x, y, width, height, scale};
    if (!_built)
        return;
    _contents->resize(x, y, width, height, scale);
    _index->resize(x, y, width, height, scale);
    _highlights->resize(x, y, width, height, scale);
}

void TutorialsScreen::showTutorial(const std::string& key, double delay)
{
    if (_disposed)
        return;
    // Builds the tutorials if that has not happened yet; the pointers below are null until then.
    validate();
    if (key == UIKeys::CONTENT_TUTORIAL)
        _contents->show(delay);
    else if (key == UIKeys::INDEXES_TUTORIAL)
        _index->show(delay);
    else if (key == UIKeys::HIGHLIGHT_TUTORIAL)
        _highlights->show(delay);
    else
        return;
    // Reached only for a known key, so an unknown one leaves the open tutorial's key in place.
    _open = key;
}

std::vector<std::string> TutorialsScreen::shownTexts() const
{
    std::vector<std::string> texts;
    if (!_built)
        return texts;
    if (_open == UIKeys::HIGHLIGHT_TUTORIAL) {
        // The highlighting tutorial gives at most one text, that of its current page, and none
        // when it has no page.
        if (auto page = _highlights->currentPage())
            texts.push_back(page->label());
        return texts;
    }
    // The nullptr branch makes this expression a temporary shared_ptr, which the const reference
    // keeps alive until the function returns. With nothing open it is null and the list stays
    // empty.
    const auto& tutorial = _open == UIKeys::CONTENT_TUTORIAL ? _contents : _open == UIKeys::INDEXES_TUTORIAL ? _index
                                                                                                          : nullptr;
    if (tutorial)
        for (const auto& sticker : tutorial->stickers())
            texts.push_back(sticker->label());
    return texts;
}

std::shared_ptr<platform::Clip> TutorialsScreen::button() const
{
    if (!_built)
        return nullptr;
    if (_open == UIKeys::HIGHLIGHT_TUTORIAL) {
        auto page = _highlights->currentPage();
        return page ? page->button() : nullptr;
    }
    if (_open == UIKeys::INDEXES_TUTORIAL)
        return _index->button();
    // Also the answer when no tutorial is open, so a button returned here does not prove that one
    // is up; openKey tells that.
    return _contents->button();
}

void TutorialsScreen::update(std::string_view key)
{
    if (key == ActionsKeys::APP_DISPOSED) {
        dispose();
        return;
    }
    if (key != ActionsKeys::OVERLAY_STATE_CHANGED || !_models || _disposed)
        return;
    // Only a tutorial state brings one up; a tutorial up stays until its own button closes it.
    auto* app = _models->getAppModel();
    const auto& overlay = app->getOverlay();
    if ((overlay == "tutorial" || overlay == "tutorial-manual") && app->getOverlayData()) {
        const auto& data = *app->getOverlayData();
        // For the data "indices" the state "tutorial" waits 0.2 seconds, while "tutorial-manual"
        // starts at once.
        showTutorial(keyOf(data), overlay == "tutorial" ? firstUseDelay(data) : 0);
    }
}

void TutorialsScreen::dispose()
{
    if (_disposed)
        return;
    // Goes first, so a CLOSED event sent during disposal cannot ask the controller to close the
    // overlay.
    _listeners.clear();
    for (platform::DisplayItem* tutorial :
         std::initializer_list<platform::DisplayItem*>{_contents.get(), _index.get(), _highlights.get()})
        if (auto* ui = dynamic_cast<UIAbstract*>(tutorial))
            ui->dispose();
    _contents.reset();
    _index.reset();
    _highlights.reset();
    _open.clear();
    ViewAbstract::dispose();
}

} // namespace qv::ebook
