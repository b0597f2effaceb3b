#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/ui/UIAbstract.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"

namespace qv::ebook {

class HoledBack;
class TutorialFrame;

// The highlighting tutorial: the reader dimmed, and framed pages one at a
// time, one page a text, NEXT on each but the last, which says DONE. NEXT,
// DONE and every page's cross send "tapped"; DONE and the cross close it,
// sending "closed" with its key. Shown again, it starts at its first page.
class MultipageTutorial : public UIAbstract {
public:
    static constexpr double FRAMES_SCALE = 2;

    MultipageTutorial(std::string key, double width, double height, std::vector<std::string> texts);
    ~MultipageTutorial() override;
    double show(double delay = 0) override;
    double hide(double delay = 0) override;
    void resize(double x, double y, double stageWidth, double stageHeight, double scale);
    void dispose() override;

    const std::string& key() const { return _key; }
    const std::shared_ptr<HoledBack>& back() const { return _back; }
    const std::vector<std::shared_ptr<TutorialFrame>>& pages() const { return _pages; }
    // The page shown, -1 before the first.
    int current() const { return _current; }
    std::shared_ptr<TutorialFrame> currentPage() const;

protected:
    void init() override;

private:
    void pageTapped(const std::string& key);

    LifeToken _life;
    std::string _key;
    double _width, _height;
    std::vector<std::string> _texts;
    std::shared_ptr<HoledBack> _back;
    std::vector<std::shared_ptr<TutorialFrame>> _pages;
    int _current = -1;
    int _generation = 0;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
