#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/codec/Json.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"
#include "views/screens/components/stickerBook/StickerSort.h"

namespace qv {

class AssetContainer;
class StickerConfig;
class StickersBook;
class Subscription;
class UIbutton;
class UserPreference;

// The sticker book's panel, showing the stickers by the rule that decides
// which a student sees, which are unlocked and which are new (StickerSort).
// Switch changes reach the controller at most once a second.
class StickerMainMenu : public HeaderAndBodyScreen {
public:
    using StickerPtr = std::shared_ptr<StickerConfig>;
    static constexpr int SELECT_INTERVAL = 1000;
    static constexpr const char* BODY_CLASS = "StickersViewer";

    using STCategories = StickerSort::STCategories;
    using Sorted = StickerSort::Sorted;

    StickerMainMenu(std::shared_ptr<AssetContainer> holder, const UserPreference& prefs,
                    std::shared_ptr<Subscription> subscription);
    ~StickerMainMenu() override;

    // The rule itself is StickerSort's, which the lesson's notecard shares.
    static Sorted sortStickers(const std::vector<StickerPtr>& stickers, const UserPreference& prefs,
                               double unlockFraction, bool unlockedOnly = false, bool skipSwitchedOff = false,
                               bool splitMissing = false)
    {
        return StickerSort::sortStickers(stickers, prefs, unlockFraction, unlockedOnly, skipSwitchedOff, splitMissing);
    }

    void setData(std::vector<StickerPtr> stickers) { _stickers = std::move(stickers); }
    const std::vector<StickerPtr>& stickers() const { return _stickers; }
    // Puts the body on the holder and fills the book.
    void init() override;
    // The ids switched off; empty while there is no book.
    std::vector<int> getSelectedItemsData() const;
    void dispose();
    StickersBook* book() const { return _book.get(); }
    // The body's Back; null before init or without its clip.
    UIbutton* backButton() const { return _back.get(); }
    // A switch changed: the first change goes out at once, then at most one a
    // second, the last one always.
    void changed();
    // Back: a waiting change goes out before the screen is left.
    void exit();
    bool changePending() const { return _pending; }

protected:
    double bodyHeight() const override;

private:
    void windowEnded();
    void sendChosen();

    std::shared_ptr<AssetContainer> _holder;
    std::unique_ptr<UserPreference> _prefs;
    std::shared_ptr<Subscription> _subscription;
    std::vector<StickerPtr> _stickers;
    std::shared_ptr<StickersBook> _book;
    std::shared_ptr<UIbutton> _back;
    platform::ListenerScope _bookListeners;
    bool _pending = false;
    int _delay = -1;
    LifeToken _life;
};

} // namespace qv
