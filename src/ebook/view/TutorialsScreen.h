#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ebook/view/ViewAbstract.h"
#include "platform/display/Clip.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class TextBox;
}

namespace qv::ebook {

class HoledBack;

// The reader's help overlays: the contents and index tutorials (their notes
// and one GOT IT) and the pages of the highlighting tutorial, one note each
// (NEXT, DONE on the last). They open on the overlay "tutorial" or "tutorial-manual" for
// the screen the overlay data names; closing asks the controller to close it.
class TutorialsScreen : public ViewAbstract {
public:
    // The notes of each tutorial, in order.
    static std::vector<std::string> getLabels(const std::string& key);
    static std::string keyOf(const std::string& overlayData);

    TutorialsScreen(double offsetX, double offsetY);
    void update(std::string_view key) override;
    void resize(double x, double y, double width, double height, double scale);
    const std::string& openKey() const { return _open; }
    int page() const { return _page; }
    std::vector<std::string> shownTexts() const;
    const std::shared_ptr<platform::Clip>& button() const { return _button; }
    void dispose() override;

protected:
    void init() override;

private:
    void open(const std::string& key);
    void close();
    void showPage();
    void buttonTapped();

    double _offsetX, _offsetY;
    std::shared_ptr<HoledBack> _back;
    std::shared_ptr<platform::Container> _notes;
    std::shared_ptr<platform::Clip> _button;
    std::string _open;
    int _page = 0;
    struct {
        double x = 0, y = 0, width = 960, height = 550, scale = 0.5;
    } _layout;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
