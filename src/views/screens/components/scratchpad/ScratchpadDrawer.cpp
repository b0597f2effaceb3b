/*
 * Slides a panel in and out and switches it between a paper tab and a pencil tab. The constructor
 * needs certain named children in the clip and records their design positions; initializePapers
 * and initializePencil then attach the tabs, and until they run the getters answer with defaults.
 * A choice made in a tab is dispatched again from the clip. slideTo does the movement for both
 * open and close, and _open changes when its tween completes.
 */
#include "views/screens/components/scratchpad/ScratchpadDrawer.h"

#include <cmath>

#include "components/ui/DataEvent.h"
#include "constants/QVEvents.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "views/screens/components/scratchpad/PapersTab.h"
#include "views/screens/components/scratchpad/PencilOptionsUI.h"

namespace qv {

using platform::InputEvents;

ScratchpadDrawer::ScratchpadDrawer(std::shared_ptr<platform::Container> clip) : StageSpriteComponent(clip), _clip(clip)
{
    auto background = _clip->childAs<platform::Container>("background");
    auto arrow = _clip->childByName("arrow");
    auto paperButton = _clip->childAs<platform::Container>("paperTabButton");
    auto pencilButton = _clip->childAs<platform::Container>("pencilTabButton");
    if (!background || !arrow || !paperButton || !pencilButton)
        throw std::invalid_argument("the drawer's design needs its background, arrow and two tab buttons");
    // The open position comes from where the design puts the background: at x -80 the drawer opens
    // at x 40.
    _openX = -background->x() / 2;
    _arrowX = arrow->x();
    // showTab swaps the buttons between these two design slots, so they are read before anything
    // reorders the children.
    _frontSlot = _clip->childIndex(paperButton.get());
    _backSlot = _clip->childIndex(pencilButton.get());
    background->setMouseChildren(false);
    arrow->setMouseEnabled(false);
    _listeners.listen(*background, InputEvents::CLICK, [this](platform::Event&) {
        if (_open)
            close();
        else
            open();
    });
    for (auto& button : {paperButton, pencilButton}) {
        button->setMouseChildren(false);
        const bool pencil = button == pencilButton;
        _listeners.listen(*button, InputEvents::CLICK, [this, pencil](platform::Event&) {
            // A tap on the tab already shown is ignored, even while the drawer is closed; a tap on
            // the other one opens the drawer and switches.
            if (pencil == _pencilShown)
                return;
            open();
            showTab(pencil);
        });
    }
    if (auto label = pencilButton->childAs<platform::TextBox>("labelField"))
        label->setText(PENCIL_BUTTON_TEXT);
    drawArrow(false);
}

ScratchpadDrawer::~ScratchpadDrawer() { dispose(); }

void ScratchpadDrawer::setX(double v)
{
    // A slide moves the clip itself and does not come through here, so it leaves _closedX alone.
    // While the drawer is open, this moves the clip but close() still returns to the earlier
    // closed position.
    StageSpriteComponent::setX(v);
    if (!_open)
        _closedX = v;
}

void ScratchpadDrawer::initializePapers(const std::vector<std::shared_ptr<platform::PixelBuffer>>& patterns)
{
    _papers = std::make_shared<PapersTab>(patterns);
    _papers->moveTo(PAPERS_X, PAPERS_Y);
    _papers->setVisible(false);
    _clip->addChild(_papers);
    _listeners.listen(*_papers, PapersTab::DATA, [this](platform::Event& e) {
        auto* data = dynamic_cast<DataEvent*>(&e);
        if (!data)
            return;
        // The data must be a std::string that starts with a number, or any_cast or stoi throws.
        // The index is stored before the dispatch, so a listener that reads it back gets the new
        // choice.
        _paperIndex = std::stoi(std::any_cast<std::string>(data->data()));
        _clip->dispatch(std::string(QVEvents::EVENT_VIEW_SCRATCHPAD_CHANGE_PAPER), true);
    });
    showTab(false);
}

void ScratchpadDrawer::initializePencil()
{
    auto ui = _clip->childAs<platform::Container>("pencilui");
    if (!ui)
        throw std::invalid_argument("the drawer's design needs \"pencilui\"");
    _pencil = std::make_unique<PencilOptionsUI>(ui);
    _listeners.listen(*ui, PencilOptionsUI::WEIGHT_CHANGED, [this](platform::Event&) {
        _clip->dispatch(std::string(QVEvents::EVENT_VIEW_SCRATCHPAD_ADJUST_THICKNESS), true);
    });
    _listeners.listen(*ui, PencilOptionsUI::COLOR_CHANGED, [this](platform::Event&) {
        _clip->dispatch(std::string(QVEvents::EVENT_VIEW_SCRATCHPAD_SET_COLOR), true);
    });
    ui->setVisible(_pencilShown);
}

void ScratchpadDrawer::open() { slideTo(_openX, true); }
void ScratchpadDrawer::close() { slideTo(_closedX, false); }

void ScratchpadDrawer::slideTo(double x, bool opening)
{
    // A slide still running would compete for x, and its onComplete would later set _open to an
    // outdated state.
    platform::Tweener::shared().killTweensOf(_clip.get());
    // The drawer is open only once the slide has ended: a tap during the
    // opening slide opens again, one during the closing slide closes again.
    platform::TweenOptions options;
    options.onComplete = [this, opening] {
        if (_disposed)
            return;
        _open = opening;
        drawArrow(opening);
    };
    platform::Tweener::shared().to(_clip, SLIDE_SECONDS, {{"x", x}}, options);
}

void ScratchpadDrawer::drawArrow(bool open)
{
    auto arrow = _clip->childByName("arrow");
    if (!arrow)
        return;
    // A negative scale mirrors the arrow about its origin, so the closed arrow is shifted by its
    // width to cover the same spot: with _arrowX 10 and width 20 it sits at x 30 and is drawn back
    // towards 10.
    const double w = std::fabs(arrow->width());
    arrow->setScaleX(open ? 1 : -1);
    arrow->setX(open ? _arrowX : _arrowX + w);
}

void ScratchpadDrawer::showTab(bool pencil)
{
    _pencilShown = pencil;
    auto paperButton = _clip->childByName("paperTabButton");
    auto pencilButton = _clip->childByName("pencilTabButton");
    setLabelColor("pencilTabButton", pencil ? ACTIVE_BUTTON_LABEL_COLOR : INACTIVE_BUTTON_LABEL_COLOR);
    setLabelColor("paperTabButton", pencil ? INACTIVE_BUTTON_LABEL_COLOR : ACTIVE_BUTTON_LABEL_COLOR);
    // The shown button takes the higher slot and the other the lower. With slots 3 and 5 the shown
    // one goes to 5 and the other to 3, whichever held them before.
    _clip->setChildIndex((pencil ? pencilButton : paperButton).get(), std::max(_frontSlot, _backSlot));
    _clip->setChildIndex((pencil ? paperButton : pencilButton).get(), std::min(_frontSlot, _backSlot));
    pencilButton->setButtonMode(!pencil);
    paperButton->setButtonMode(pencil);
    // Looked up by name rather than through _pencil, so the options are hidden even before
    // initializePencil has run.
    if (auto ui = _clip->childByName("pencilui"))
        ui->setVisible(pencil);
    if (_papers)
        _papers->setVisible(!pencil);
    if (auto title = _clip->childAs<platform::TextBox>("titleField"))
        title->setText(pencil ? PENCIL_TEXT : PAPER_TEXT);
}

void ScratchpadDrawer::setLabelColor(const char* button, uint32_t color)
{
    auto b = _clip->childAs<platform::Container>(button);
    auto label = b ? b->childAs<platform::TextBox>("labelField") : nullptr;
    if (!label)
        return;
    platform::TextFormat f;
    f.color = color;
    label->setTextFormat(f);
}

void ScratchpadDrawer::setSeletedPaperIndex(int index)
{
    _paperIndex = index;
    if (_papers)
        _papers->setSelectedButton(index);
}

uint32_t ScratchpadDrawer::getSelectedColor() const { return _pencil ? _pencil->colr() : 0; }
int ScratchpadDrawer::getSelectedThickness() const { return _pencil ? _pencil->weight() : 6; }

void ScratchpadDrawer::updateThickness(double thickness)
{
    // Rounds to the nearest whole weight, halves up: 2.5 becomes 3, 2.4 becomes 2.
    if (_pencil)
        _pencil->setWeight(static_cast<int>(std::floor(thickness + 0.5)));
}

int ScratchpadDrawer::setColorByNumber(uint32_t rgb) { return _pencil ? _pencil->setColor(rgb) : -1; }

void ScratchpadDrawer::setVisible(bool v) { _clip->setVisible(v); }

void ScratchpadDrawer::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    // The slide's callback and the listeners capture this, so both are dropped before the tabs and
    // the base are disposed.
    platform::Tweener::shared().killTweensOf(_clip.get());
    _listeners.clear();
    if (_papers)
        _papers->dispose();
    if (_pencil)
        _pencil->dispose();
    StageSpriteComponent::dispose();
}

} // namespace qv
