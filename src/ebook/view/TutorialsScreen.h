#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ebook/view/ViewAbstract.h"
#include "ebook/vo/TutorialsConfig.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
}

namespace qv {
class ButtonsFactory;
}

namespace qv::ebook {

class MultipageTutorial;
class StaticTutorial;

// The reader's help overlays: the contents and index tutorials (holes over
// the controls, notes with arrows, GOT IT) and the framed pages of the
// highlighting tutorial. One comes up when the reader's overlay turns to
// "tutorial" (first use, after a short wait) or "tutorial-manual" (asked for,
// at once) for the screen the overlay data names, and stays until its own
// button closes it; closing asks the controller to close the overlay.
class TutorialsScreen : public ViewAbstract {
public:
    static std::string keyOf(const std::string& overlayData);
    // Seconds before the tutorial of that overlay data comes up by itself.
    static double firstUseDelay(const std::string& overlayData);

    TutorialsScreen(const TutorialsConfig& config, ButtonsFactory& buttons);
    void update(std::string_view key) override;
    // Any other key than a tutorial's does nothing.
    void showTutorial(const std::string& key, double delay = 0);
    // (x, y) and scale are the reader home's on the stage.
    void resize(double x, double y, double width, double height, double scale);
    void toParents() { _config.toParents(); }
    void toStudents() { _config.toStudents(); }
    void dispose() override;

    const TutorialsConfig& config() const { return _config; }
    // The tutorial up, "" when none.
    const std::string& openKey() const { return _open; }
    // The texts the open tutorial shows: its notes, or its page's.
    std::vector<std::string> shownTexts() const;
    // What goes on from the open tutorial: GOT IT, or its page's NEXT or DONE.
    std::shared_ptr<platform::Clip> button() const;
    const std::shared_ptr<StaticTutorial>& contents() const { return _contents; }
    const std::shared_ptr<StaticTutorial>& index() const { return _index; }
    const std::shared_ptr<MultipageTutorial>& highlights() const { return _highlights; }

protected:
    void init() override;

private:
    void listenTo(platform::DisplayItem& tutorial);

    TutorialsConfig _config;
    ButtonsFactory& _buttons;
    std::shared_ptr<StaticTutorial> _contents, _index;
    std::shared_ptr<MultipageTutorial> _highlights;
    std::string _open;
    struct {
        double x = 0, y = 0, width = 960, height = 550, scale = 0.5;
    } _layout;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
