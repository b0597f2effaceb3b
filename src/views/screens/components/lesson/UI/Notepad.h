#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class Container;
class DisplayItem;
class GifPlayer;
class TextBox;
} // namespace qv::platform

namespace qv {

class PerformanceModel;
class StickerConfig;
class UserPreference;

// The answer notecard: its front shows the problem, its back the outcome
// (answers and score, filled by the navigator) with up to two feedback
// buttons; a ribbon turns it. A controller object over the body's
// "notepadComponent" clip. It decides how the card turns and what the
// buttons say; when it turns and which layout applies are the callers'.
class Notepad {
public:
    static constexpr int NOTEPAD_MIDDLE_FRAME = 30;
    static constexpr int FLIP_MIDDLE_FRAME = 29;
    static constexpr double GIF_SCALE_X = 1;
    static constexpr const char* FLIP_BUTTON = "EVENT_VIEW_LESSON_FLIP_BUTTON";
    static constexpr const char* SEE_ANSWER = "EVENT_VIEW_LESSON_SEE_ANSWER";
    static constexpr const char* WATCH_SOLUTION = "EVENT_VIEW_LESSON_WATCH_SOLUTION";
    static constexpr const char* SPECIAL_CONTENT = "EVENT_VIEW_PROBNAV_SPECIAL_CONTENT";
    static constexpr const char* TRY_AGAIN_LABEL = "Try Again";
    static constexpr const char* VIEW_ANSWER_LABEL = "See the Answer";
    static constexpr const char* WATCH_SOLUTION_LABEL = "Watch the Solution";

    // performance: in low-quality mode the card flips at once; none: it
    // always animates.
    Notepad(std::shared_ptr<platform::Clip> notepad, std::shared_ptr<platform::Container> watermarkLayer,
            const PerformanceModel* performance = nullptr);
    ~Notepad();
    Notepad(const Notepad&) = delete;
    Notepad& operator=(const Notepad&) = delete;

    // The stickers a right answer can show: the student's unlocked,
    // downloaded, switched-on stickers of their gender or of none, never a
    // sad one. unlockFraction: the share of each group that is unlocked.
    void initData(const std::vector<std::shared_ptr<StickerConfig>>& stickers, const UserPreference& prefs,
                  double unlockFraction);
    const std::vector<std::shared_ptr<StickerConfig>>& genderStickers() const { return _genderStickers; }
    // A sticker for the answer: one of the student's for a right answer,
    // a default one when stickers are off, the list is empty or the answer
    // is wrong. Only the newest request ends up in the holder.
    void setCorrectAnswer(bool stickersDisabled);
    void setWrongAnswer(bool stickersDisabled);
    // The picture on show or on its way; null for none.
    const std::shared_ptr<platform::GifPlayer>& sticker() const { return _sticker; }
    platform::Rect stickerArea() const { return _stickerArea; }

    bool isAnimating() const;
    // Turns the card; false, and nothing happens, while it turns.
    bool flipNotepad();
    void showCardFront();
    void showCardBack();
    bool isCardFront() const { return _onCardFront; }
    void enableFeedback(bool on);
    bool feedbackEnabled() const;
    void enableNavButtons(bool on);
    void disableFlip();
    void enableFlip();
    bool flipShown() const;
    void feedbackSetup(bool secondTryOpen, bool customContent = false);
    void setWatermark(bool correct);
    void hideWatermark();
    // 1 correct, 0 wrong, 2 none.
    int visibleWatermark() const;
    void dyeNotecard(uint32_t rgb);
    // Nothing calls it; for a card that hides its back side's parts in one step.
    void toggleBacksideAssets();

    const std::shared_ptr<platform::Clip>& notepad() const { return _notepad; }
    const std::shared_ptr<platform::Clip>& answerContainer() const { return _answerContainer; }
    const std::shared_ptr<platform::Clip>& feedbackBtns() const { return _feedbackBtns; }
    const std::shared_ptr<platform::Clip>& tryAgainButton() const { return _tryAgainButton; }
    const std::shared_ptr<platform::Clip>& solutionButton() const { return _solutionButton; }
    const std::shared_ptr<platform::Clip>& flipBtn() const { return _flipBtn; }
    const std::shared_ptr<platform::Clip>& notecard() const { return _notecard; }
    const std::shared_ptr<platform::Clip>& stickerContainer() const { return _stickerContainer; }

private:
    // The front holds no result: the next problem's card starts empty.
    void clearAnswer();
    std::shared_ptr<platform::Clip> replaceButton(const char* placeholder);
    void setLabel(const std::shared_ptr<platform::Clip>& button, const char* text);
    void playTurn();
    void applyDye();
    void onRibbon();
    void onLeftButton();
    void onRightButton();
    bool lowQuality() const;
    void showSticker(bool correct, bool stickersDisabled);
    void dropSticker();
    void placeSticker();

    std::shared_ptr<platform::Clip> _notepad;
    std::shared_ptr<platform::Container> _markContainer;
    const PerformanceModel* _performance = nullptr;
    std::shared_ptr<platform::Clip> _notecard;
    std::shared_ptr<platform::DisplayItem> _ncColor;
    std::optional<uint32_t> _cardRgb; // none: the design's own colour
    std::shared_ptr<platform::Clip> _flipBtn;
    std::shared_ptr<platform::Clip> _stickerContainer;
    std::shared_ptr<platform::Clip> _answerContainer;
    std::shared_ptr<platform::Clip> _feedbackBtns;
    std::shared_ptr<platform::Clip> _tryAgainButton;
    std::shared_ptr<platform::Clip> _solutionButton;
    std::shared_ptr<platform::Clip> _waterMarkC;
    std::shared_ptr<platform::Clip> _waterMarkW;
    bool _onCardFront = true;
    bool _watchSolution = false;
    bool _viewMyAnswer = false;
    platform::Rect _stickerArea;
    std::vector<std::shared_ptr<StickerConfig>> _genderStickers;
    std::shared_ptr<platform::GifPlayer> _sticker;
    uint64_t _stickerRequest = 0;
    platform::ListenerScope _stickerListeners;
    // Gone with the card: a file read that ends later finds nobody.
    LifeToken _life;
    platform::ListenerScope _listeners;
};

} // namespace qv
