#pragma once

#include "components/ui/IUIItem.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"

namespace qv {

// The base of the toolkit's display items. An item builds its children once,
// in init, when it first reaches a stage or when validate asks for it; show
// and hide change its visibility after a delay, always on a later turn of the
// run loop, the last call winning. dispose takes the item out of its
// container (through its layout group when it has one) and leaves every
// other release to the subclass.
class UIAbstract : public platform::Clip, public IUIItem {
public:
    UIAbstract();
    ~UIAbstract() override;

    bool isCreated() const override { return _inited; }
    bool isDisposed() const override { return _disposed; }
    bool isShowed() const { return _showed; }

    void scale(double factor) override;
    void move(double x, double y) override;
    void validate() override;
    void dispose() override;
    double show(double delay = 0) override;
    double hide(double delay = 0) override;

protected:
    // Overrides begin with the same guard, call this, then build children.
    virtual void init();
    // Run right after a show or a hide took effect.
    virtual void showHandler() {}
    virtual void hideHandler() {}

    void onStageChanged(platform::Stage* oldStage, platform::Stage* newStage) override;

    bool _inited = false;
    bool _disposed = false;
    bool _showed = false;
    platform::RunLoop::TimerId _showTimer = 0;
    platform::RunLoop::TimerId _hideTimer = 0;

private:
    void cancelTimers();
    void changeVisibility(bool shown);
};

} // namespace qv
