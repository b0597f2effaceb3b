/*
 * Builds a grid of paper buttons, one for each pattern, and reports taps by index. The constructor
 * does nearly all the work: it makes a button from the class library, lays the pattern under its
 * art, and connects the click. A tap does not move the highlight; the listener has to call
 * setSelectedButton for that.
 */
#include "views/screens/components/scratchpad/PapersTab.h"

#include "components/ui/DataEvent.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"

namespace qv {
namespace {

// The button's parts exist once its frame (and theirs) is built.
void buildFrames(platform::DisplayItem& item)
{
    // The clip's own frame is built before its children are visited, since that step may create
    // them.
    if (auto* clip = dynamic_cast<platform::Clip*>(&item))
        clip->constructFrame();
    if (auto* c = dynamic_cast<platform::Container*>(&item))
        for (const auto& child : c->children())
            buildFrames(*child);
}

} // namespace

PapersTab::PapersTab(const std::vector<std::shared_ptr<platform::PixelBuffer>>& patterns)
{
    for (size_t i = 0; i < patterns.size(); ++i) {
        std::string error;
        auto button = platform::ClassLibrary::instance().createAs<platform::Clip>("ScratchPadPaperTab", &error);
        if (!button)
            throw std::runtime_error("the paper button cannot be made: " + error);
        buildFrames(*button);
        // Fills row by row: index 5 goes to column 1, row 2, at x 140 and y 160.
        button->moveTo(static_cast<double>(i % 2) * STEP_X, STEP_Y * static_cast<double>(i / 2));
        auto mask = button->childByName("paperMask");
        // A null pattern or a missing mask leaves out the paper but keeps the button, so indices
        // still match the patterns.
        if (mask && patterns[i]) {
            // Drawn at half the window's size and scaled by 2: the pattern shows doubled.
            auto paper = std::make_shared<platform::Shape>();
            paper->drawing().beginBitmapFill(patterns[i]);
            paper->drawing().drawRect(0, 0, mask->width() / 2, mask->height() / 2);
            paper->drawing().endFill();
            paper->moveTo(mask->x(), mask->y());
            paper->setScale(2);
            // Index 0 puts the paper beneath the rest of the button's art, including "selection".
            button->addChildAt(paper, 0);
            paper->setMask(mask);
        }
        button->setMouseChildren(false);
        button->setButtonMode(true);
        const std::string index = std::to_string(i);
        // The index is captured by value, since the loop's text is gone by the time of a tap.
        _listeners.listen(*button, platform::InputEvents::CLICK, [this, index](platform::Event&) {
            DataEvent e(DATA, false, false, index);
            dispatchEvent(e);
        });
        addChild(button);
        _buttons.push_back(button);
    }
    setSelectedButton(-1);
}

PapersTab::~PapersTab() { dispose(); }

void PapersTab::setSelectedButton(int index)
{
    // The comparison is made on signed numbers, so -1 matches no button and hides them all.
    for (size_t i = 0; i < _buttons.size(); ++i)
        if (auto selection = _buttons[i]->childByName("selection"))
            selection->setVisible(static_cast<int>(i) == index);
}

void PapersTab::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    // The click callbacks hold this object, so they are disconnected; the buttons themselves stay
    // in place.
    _listeners.clear();
}

} // namespace qv
