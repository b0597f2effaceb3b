#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/component/Composite.h"
#include "components/component/IController.h"
#include "components/component/ModelEvent.h"
#include "components/component/View.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"

using namespace qv;
using qv::platform::ManualClock;
using qv::platform::RunLoop;
using qv::platform::Stage;

namespace {

// A module of its own: a model that announces keys, a controller that records actions.
struct Model : platform::EventDispatcher {
    std::string state = "none";
    // The event lives on the stack and only for the dispatch, so a listener that wants to keep it
    // has to clone it.
    void announce(const std::string& key)
    {
        component::ModelEvent e(key);
        dispatchEvent(e);
    }
};

struct Controller : component::IController<std::vector<std::string>> {
    std::vector<std::string> actions;
    // The key is copied into a string, since a string_view may point at text that is gone by the
    // time a test reads the list.
    void action(std::string_view key, const std::vector<std::string>&) override { actions.emplace_back(key); }
};

// A leaf that records its builds and the keys it is told, reading the model as it handles one.
class Leaf : public component::View<Controller> {
public:
    int builds = 0;
    std::vector<std::string> seen;
    std::function<void(const std::string&)> onKey;

    // The first model wins: a later one is ignored, and so is any model given after dispose. The
    // composite test relies on the first rule, the dispose test on the second.
    virtual void setModel(Model* model)
    {
        if (!_model && !_disposed)
            _model = model;
    }
    Model* model() const { return _model; }
    void tap(const std::string& key) { action(key, {}); }

    // The key is recorded before onKey runs, so a key sent from within the callback lands after
    // the one that caused it. Without a model the entry ends in \":-\", which shows that none was
    // read.
    void update(std::string_view key) override
    {
        seen.push_back(std::string(key) + (_model ? ":" + _model->state : ":-"));
        if (onKey)
            onKey(std::string(key));
    }

protected:
    // Both validate and reaching the stage can lead here, so the guard comes first and builds
    // counts real builds, not calls.
    void init() override
    {
        if (_built || _disposed)
            return;
        View::init();
        ++builds;
    }
    // Dropping the model here lets setModel's null check pass again, which is why that method also
    // tests for dispose.
    void forget() override
    {
        View::forget();
        _model = nullptr;
    }
    // Not owned; it must not be read once its owner is gone.
    Model* _model = nullptr;
};

class Group : public component::Composite<Leaf> {
public:
    void setModel(Model* model) override
    {
        Leaf::setModel(model);
        // Each child applies its own first-one-wins rule. When a second model is given, the group
        // keeps its first and the children that have one refuse the new one.
        eachView([model](Leaf& view) { view.setModel(model); });
    }
    void setController(Controller* controller) override
    {
        Leaf::setController(controller);
        eachView([controller](Leaf& view) { view.setController(controller); });
    }

protected:
    // Serves children that join after the model or controller was set. A group that has neither
    // yet passes on null, which changes nothing in a fresh child; the setters reach it later.
    void handOn(Leaf& view) override
    {
        view.setModel(_model);
        view.setController(_controller);
    }
};

struct ComponentView : ::testing::Test {
    RunLoop loop{std::make_shared<ManualClock>()};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
};

} // namespace

TEST_F(ComponentView, buildsOnceOnReachingTheStageOrOnValidateAndNeverAfterDispose)
{
    auto early = std::make_shared<Leaf>();
    early->validate();
    stage->addChild(early);
    stage->removeChild(early.get());
    stage->addChild(early);
    EXPECT_EQ(early->builds, 1) << "validate first, then the stage twice";

    auto late = std::make_shared<Leaf>();
    EXPECT_FALSE(late->visible()) << "a view starts hidden";
    stage->addChild(late);
    late->validate();
    EXPECT_EQ(late->builds, 1);

    // Disposed before it was ever built, so neither the stage nor validate may build it now.
    auto gone = std::make_shared<Leaf>();
    gone->dispose();
    stage->addChild(gone);
    gone->validate();
    EXPECT_EQ(gone->builds, 0);
    EXPECT_FALSE(gone->isBuilt());

    class Plain : public component::ViewBase {};
    Plain plain;
    try {
        plain.update("page-changed");
        ADD_FAILURE() << "a view without update must fail";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ViewAbstract \"update\" error! Implementation required");
    }
}

// What the composite is given reaches every child, whenever it is added; each
// key reaches each live child once, nested keys before the rest of the outer pass.
TEST_F(ComponentView, compositeHandsOnWhatItHoldsAndPassesEveryKeyToEachChild)
{
    Model model, other;
    Controller controller;
    auto root = std::make_shared<Group>();
    auto first = std::make_shared<Leaf>();
    auto second = std::make_shared<Leaf>();
    auto third = std::make_shared<Leaf>();
    // The first child joins before the model is set and gets it through setModel; the second and
    // third join afterwards and get it through handOn.
    root->add(first);
    root->setModel(&model);
    root->setController(&controller);
    root->add(second);
    root->add(second);
    root->add(third);
    root->setModel(&other);
    ASSERT_EQ(root->views().size(), 3u) << "a child added twice is listed once";
    for (auto& child : root->views()) {
        EXPECT_EQ(child->model(), &model) << "the first model given stays";
        EXPECT_EQ(child->controller(), &controller);
        EXPECT_EQ(child->parent(), root.get()) << "a child is shown on its composite";
    }

    model.state = "open";
    // Reacts to the outer key alone; answering the nested one as well would recurse without end.
    first->onKey = [&](const std::string& key) {
        if (key == "outer")
            root->update("nested");
    };
    third->dispose();
    // The first child hears \"outer\" and sends \"nested\" from inside its update. That pass runs
    // in full, to first and second, before the outer pass goes on to second, so second hears them
    // in reverse order.
    root->update("outer");
    EXPECT_EQ(first->seen, (std::vector<std::string>{"outer:open", "nested:open"}));
    EXPECT_EQ(second->seen, (std::vector<std::string>{"nested:open", "outer:open"}))
        << "the nested key reaches the children not yet told the outer one first";
    EXPECT_TRUE(third->seen.empty()) << "a disposed child is told nothing";

    root->remove(second.get());
    root->remove(second.get());
    EXPECT_EQ(second->parent(), nullptr);
    // What stays is the first child and the third: dispose stops a child from being told keys but
    // doesn't take it off the list.
    EXPECT_EQ(root->views().size(), 2u);

    root->dispose();
    EXPECT_TRUE(first->isDisposed()) << "dispose reaches every child";
    EXPECT_TRUE(root->isDisposed());
    EXPECT_FALSE(second->isDisposed()) << "a removed child is no longer the composite's";
}

// The module's main object owns the models and the controller; a view only holds
// them, and once disposed neither calls the controller nor reads a model, even
// when it outlives them.
TEST_F(ComponentView, aDisposedViewLetsGoOfTheModelsAndTheControllerItWasGiven)
{
    auto root = std::make_shared<Group>();
    auto leaf = std::make_shared<Leaf>();
    {
        auto model = std::make_unique<Model>();
        auto controller = std::make_unique<Controller>();
        root->setModel(model.get());
        root->setController(controller.get());
        root->add(leaf);
        leaf->tap("nav-tap");
        EXPECT_EQ(controller->actions, std::vector<std::string>{"nav-tap"});

        root->dispose();
        leaf->tap("nav-tap");
        EXPECT_EQ(controller->actions.size(), 1u) << "a disposed view sends no action";
        EXPECT_EQ(leaf->model(), nullptr);
        EXPECT_EQ(leaf->controller(), nullptr);
        leaf->setModel(model.get());
        leaf->setController(controller.get());
        EXPECT_EQ(leaf->controller(), nullptr) << "nothing is taken after dispose";
    } // the models and the controller go with their owner
    // A direct call still reaches the disposed leaf and is recorded; being skipped is the
    // composite's doing. The cleared pointer keeps it from touching the destroyed model.
    leaf->update("app-disposed");
    EXPECT_EQ(leaf->seen, std::vector<std::string>{"app-disposed:-"}) << "the view reads no model that is gone";
    leaf->tap("nav-tap");
}

TEST_F(ComponentView, theModelEventCarriesItsKeyThroughACopy)
{
    Model model;
    std::vector<std::string> keys;
    // A failed ASSERT leaves just this lambda, not the test. The second key would then be missing
    // and the comparison after the dispatch fails too.
    model.addEventListener(component::ModelEvent::UPDATED, [&](platform::Event& e) {
        keys.push_back(component::ModelEvent::keyOf(e));
        auto copy = e.clone();
        auto* same = dynamic_cast<component::ModelEvent*>(copy.get());
        ASSERT_NE(same, nullptr) << "a copy is a model event still";
        EXPECT_EQ(same->data(), same->key());
        keys.push_back(same->key());
    });
    model.announce("page-changed");
    EXPECT_EQ(keys, (std::vector<std::string>{"page-changed", "page-changed"}));
    // It holds the same text as the update did, so an empty result shows that the kind of event
    // decides and not its data.
    platform::ValueEvent other("loaded", std::string("page-changed"));
    EXPECT_EQ(component::ModelEvent::keyOf(other), "") << "only an update carries a key";
}
