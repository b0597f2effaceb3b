#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ebook/ui/TutorialOverlay.h"

namespace qv::ebook {

class HoledBack;
class TutorialFrame;

// The highlighting tutorial: the reader dimmed, and framed pages one at a
// time, one page a text, NEXT on each but the last, which says DONE. NEXT,
// DONE and every page's cross send "tapped"; DONE and the cross close it,
// sending "closed" with its key. Shown again, it starts at its first page.
class MultipageTutorial : public TutorialOverlay {
public:
    static constexpr double FRAMES_SCALE = 2;

    MultipageTutorial(std::string key, double width, double height, std::vector<std::string> texts);
    double show(double delay = 0) override;
    const std::vector<std::shared_ptr<TutorialFrame>>& pages() const { return _pages; }
    // The page shown, -1 before the first.
    int current() const { return _current; }
    std::shared_ptr<TutorialFrame> currentPage() const;

protected:
    void init() override;

private:
    void pageTapped(const std::string& key);

    std::vector<std::shared_ptr<TutorialFrame>> _pages;
    int _current = -1;
};

} // namespace qv::ebook
