#pragma once

#include <memory>

#include "views/base/QVScreenView.h"

namespace qv {

class BonusRoundForm;
class IScreenHost;

// The Bonus Round's screen: a back button, the game form on a holder, the
// developer panel's place and a background picture. No header bar. It sends
// EVENT_VIEW_BONUS_CREATION_COMPLETE once the form is built and
// EVENT_VIEW_BONUS_BACK on its back button.
class BonusView : public QVScreenView {
public:
    static constexpr double FORM_X = 435, FORM_Y = 300;
    static constexpr double DESIGN_W = 958, DESIGN_H = 548.05;

    BonusView();
    ~BonusView() override;

    // Scales (by the view manager's ratio) and centres the form and starts its show.
    void initializeView(IScreenHost& view);
    BonusRoundForm* getBonusRound() const { return _bonusRound.get(); }
    void hideBackButton();
    const std::shared_ptr<platform::DisplayItem>& backButton() const { return _back; }
    void exit();

protected:
    void onActivate() override;
    void onRemoving() override;

private:
    std::shared_ptr<platform::Container> _background;
    std::shared_ptr<platform::Container> _holder;
    std::shared_ptr<platform::DisplayItem> _back;
    std::unique_ptr<BonusRoundForm> _bonusRound;
    bool _announced = false;
};

} // namespace qv
