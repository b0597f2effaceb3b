/*
 * Shows the sticker book and passes its switch changes on at a limited rate. init puts the body on
 * the holder, relays the book's loading events to this object's own listeners and fills the book
 * from the stickers given by setData, which therefore has to be called first. Each click in the
 * book then runs through changed, where _delay marks an open interval and _pending a change that
 * waits for its end. exit, run by Back, sends a waiting change early.
 */
#include "views/screens/StickerMainMenu.h"

#include <algorithm>
#include <cmath>

#include "components/dynamicButton/UIbutton.h"
#include "components/ui/UIEvent.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "downloading/ContentPaths.h"
#include "model/data/StickerConfig.h"
#include "model/data/Subscription.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "testing/Debug.h"
#include "views/base/AssetContainer.h"
#include "views/base/ScreenUtils.h"
#include "views/screens/components/stickerBook/RewardBookPage.h"
#include "views/screens/components/stickerBook/StickersBook.h"

namespace qv {

StickerMainMenu::StickerMainMenu(std::shared_ptr<AssetContainer> holder, const UserPreference& prefs,
                                 std::shared_ptr<Subscription> subscription)
    : _holder(std::move(holder)), _prefs(std::make_unique<UserPreference>(prefs)), _subscription(std::move(subscription))
{
}

StickerMainMenu::~StickerMainMenu()
{
    _life.end();
    _bookListeners.clear();
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _delay >= 0)
        loop->clearTimer(_delay);
}

void StickerMainMenu::sendChosen()
{
    if (_holder)
        _holder->dispatch(std::string(QVEvents::EVENT_VIEW_STICKER_CHOSEN));
}

// With an interval of 1000 ms, changes at 0, 300 and 600 ms send one event at 0 and one at 1000.
// The second send goes through here again from windowEnded and so opens an interval of its own.
// Without a run loop no timer starts, _delay stays -1 and every change goes out at once.
void StickerMainMenu::changed()
{
    if (_delay >= 0) {
        _pending = true;
        return;
    }
    sendChosen();
    if (auto* loop = platform::RunLoop::currentOrNull())
        _delay = loop->setTimeout(SELECT_INTERVAL, _life.guard([this] { windowEnded(); }));
}

void StickerMainMenu::windowEnded()
{
    _delay = -1;
    if (!_pending)
        return;
    _pending = false;
    changed();
}

// The timer is cleared before the waiting change is sent, so windowEnded cannot send it a second
// time. sendChosen is called directly because changed would start a new timer on a screen that is
// being left.
void StickerMainMenu::exit()
{
    if (_book)
        _book->exit();
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _delay >= 0)
        loop->clearTimer(_delay);
    _delay = -1;
    if (_pending) {
        _pending = false;
        sendChosen();
    }
}

} // namespace qv

namespace qv {

void StickerMainMenu::init()
{
    if (!_holder)
        return;
    // The book's own Back is in its body: no page header over it.
    auto body = RewardBookPage::addBody(*_holder, BODY_CLASS, "StickerMainMenu");
    if (!body)
        return;
    bodyMC = body;
    useEffect();
    _back = RewardBookPage::backButton(*body);
    _book = std::make_shared<StickersBook>(body->childAs<platform::Clip>("stickerbookAsset"));
    for (std::string name : {std::string(QVEvents::EVENT_VIEW_STICKER_LOADING), std::string(QVEvents::EVENT_VIEW_STICKER_LOADED)})
        _bookListeners.listen(*_book, name, [this, name](platform::Event&) {
            platform::Event e(name, false, false);
            dispatchEvent(e);
        });
    _bookListeners.listen(*_book, UIEvent::LIST_CLICK, [this](platform::Event&) { changed(); });
    _book->directory(ContentPaths::getStickerPath());
    const auto sorted = sortStickers(_stickers, *_prefs, _subscription ? _subscription->unlock_stickers : 0);
    _book->populate(sorted.grouped);
    if (!_prefs->stickersNew().empty())
        _holder->dispatch(std::string(QVEvents::EVENT_VIEW_STICKER_VIEWED));
    HeaderAndBodyScreen::layout();
    if (_back)
        ScreenUtils::buttonDispatch(_holder, _back->clip(), std::string(QVEvents::EVENT_VIEW_BACK), true,
                                    [this] { exit(); });
}

double StickerMainMenu::bodyHeight() const
{
    return bodyMC ? RewardBookPage::fittingHeight(*bodyMC) : 0;
}

std::vector<int> StickerMainMenu::getSelectedItemsData() const
{
    return _book ? _book->getSelectedIDs() : std::vector<int>{};
}

// The parent check leaves a body alone that was already taken off the holder or moved to another
// parent.
void StickerMainMenu::dispose()
{
    _bookListeners.clear();
    if (_holder && bodyMC && bodyMC->parent() == _holder.get())
        _holder->removeChild(bodyMC.get());
}

} // namespace qv
