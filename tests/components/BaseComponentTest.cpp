/*
 * Builds a small component out of a model, a view and a controller and checks the order in which
 * BaseComponent wires them up and takes them down. During creation the controller sets the model's
 * value, the model announces it, and the view's listener stores what it read. On disposal each
 * piece writes its name to a log shared by reference, so the log must outlive the component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/base/BaseComponent.h"
#include "components/base/BaseComponentController.h"
#include "components/base/BaseComponentModel.h"
#include "components/base/BaseComponentView.h"
#include "platform/display/Stage.h"

using namespace qv;
using qv::platform::Event;
using qv::platform::Stage;

namespace {

using Log = std::vector<std::string>;

// A model that announces a change as soon as the controller sets a value.
class CounterModel : public BaseComponentModel {
public:
    explicit CounterModel(Log& log) : _log(log) {}
    void set(int v)
    {
        // The value is stored before the event goes out, because the view's listener reads it
        // during the dispatch.
        value = v;
        dispatch("changed");
    }
    void dispose() override { _log.push_back("model"); }
    int value = 0;

private:
    Log& _log;
};

class CounterController : public BaseComponentController {
public:
    explicit CounterController(Log& log) : _log(log) {}
    // Needs _model to be set already. The unchecked cast holds because Counter provides a
    // CounterModel.
    void initComponent() override { std::static_pointer_cast<CounterModel>(_model)->set(5); }
    void dispose() override
    {
        _log.push_back("controller");
        BaseComponentController::dispose();
    }

private:
    Log& _log;
};

class CounterView : public BaseComponentView {
public:
    explicit CounterView(Log& log, bool buildChildren) : _log(log), _buildChildren(buildChildren) {}
    // Stays -1 if the announcement was missed, which cannot be confused with the 5 that the
    // controller sets.
    int seen = -1;
    void dispose() override
    {
        _log.push_back("view");
        BaseComponentView::dispose();
    }

protected:
    void initModelEventListeners() override
    {
        auto model = std::static_pointer_cast<CounterModel>(_model);
        // The listener keeps a plain pointer to the model. A shared one would let the model own a
        // listener that owns the model, and neither would be freed.
        model->addEventListener("changed", [this, m = model.get()](Event&) { seen = m->value; });
    }
    void initSubComponents() override
    {
        // The base version throws, so an override that does nothing counts as having built the
        // children. With false the base version runs and creation must fail.
        if (!_buildChildren)
            BaseComponentView::initSubComponents();
    }

private:
    Log& _log;
    bool _buildChildren;
};

class Counter : public BaseComponent {
public:
    explicit Counter(Log& log, bool viewBuildsChildren = true) : _log(log), _viewBuildsChildren(viewBuildsChildren) {}
    std::shared_ptr<CounterView> view() const { return std::static_pointer_cast<CounterView>(_view); }

protected:
    std::shared_ptr<IComponentView> provideComponentView() override
    {
        return std::make_shared<CounterView>(_log, _viewBuildsChildren);
    }
    std::shared_ptr<IComponentController> provideComponentController() override
    {
        return std::make_shared<CounterController>(_log);
    }
    std::shared_ptr<IComponentModel> provideComponentModel() override { return std::make_shared<CounterModel>(_log); }

private:
    Log& _log;
    bool _viewBuildsChildren;
};

} // namespace

TEST(BaseComponent, viewHearsWhatTheModelAnnouncesDuringInitComponent)
{
    Log log;
    auto counter = BaseComponent::create<Counter>(log);
    // The test sets nothing itself: 5 can only be seen if the listener was attached before
    // initComponent ran.
    EXPECT_EQ(counter->view()->seen, 5);
    ASSERT_EQ(counter->numChildren(), 1);
    EXPECT_EQ(counter->childAt(0), counter->view());
}

TEST(BaseComponent, leavingTheStageDisposesThePiecesOnceInOrder)
{
    Log log;
    auto stage = std::make_shared<Stage>();
    auto counter = BaseComponent::create<Counter>(log);
    stage->addChild(counter);
    EXPECT_TRUE(log.empty());
    // Leaving the stage is what triggers the disposal; dispose is not called by hand here.
    stage->removeChild(counter.get());
    EXPECT_EQ(log, (Log{"model", "controller", "view"}));
    EXPECT_TRUE(counter->isDisposed());
    EXPECT_EQ(counter->view()->parent(), counter.get()) << "the view stays on the display";

    // Neither a second round on the stage nor a direct dispose may add to the three entries.
    stage->addChild(counter);
    stage->removeChild(counter.get());
    counter->dispose();
    EXPECT_EQ(log.size(), 3u);
}

TEST(BaseComponent, missingOverridesFailWhileConstructing)
{
    Log log;
    // Caught by hand because the message is compared as well as the type.
    try {
        BaseComponent::create<Counter>(log, false);
        FAIL() << "a view without its children must not construct";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Override in subclass");
    }

    // Provides none of the three pieces, so creation has to throw.
    struct Bare : BaseComponent {};
    EXPECT_THROW(BaseComponent::create<Bare>(), std::logic_error);
}
