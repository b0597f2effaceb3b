/*
 * Tests BackgroundWorker with a module on a real second thread. Commands go out through
 * postMessage, ProbeModule answers through its context, and the answers reach the fixture's
 * listeners as events while the test runs its loop. Shared properties form a second path that both
 * sides can read and write. Tests therefore wait with waitFor or runUntil before they look at
 * results, and a ProbeModule's first result is its "started" greeting, which puts the answer to
 * the first command at index 1.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/worker/BackgroundWorker.h"
#include "platform/worker/WorkerContext.h"

using namespace qv::platform;

namespace {

// Answers each command on the worker's thread:
//   ["echo", ...]         -> ["echo", ...] sent back
//   ["get", name]         -> ["value", name, the shared property or null]
//   ["set", name, value]  -> sets the shared property, answers ["set", name]
//   ["busy"]              -> works until the owner terminates
//   ["throw"]             -> throws
//   ["sendObject"]        -> tries to send a non-array
//   ["later", ms]         -> answers ["later"] from a timer of the worker's loop
struct ProbeModule : WorkerModule {
    // Incremented on the worker's thread and read on the test's, hence atomic. The fixture owns
    // it, and it must outlive the module.
    std::atomic<int>* handled;
    // Set in onStart and not owned. onMessage uses it unchecked, so it relies on onStart having
    // run first.
    WorkerContext* context = nullptr;

    explicit ProbeModule(std::atomic<int>* counter) : handled(counter) { }

    void onStart(WorkerContext& c) override
    {
        context = &c;
        auto greeting = c.sharedProperty("greeting");
        // A property that was never set is sent as JSON null, so the message has two elements
        // either way.
        c.send(Json::array({"started", greeting ? *greeting : Json()}));
    }

    void onMessage(const Json& message) override
    {
        // Counted before the command is looked at, so commands that throw or send something
        // refused are included.
        ++*handled;
        const std::string id = message.at(0).get<std::string>();
        if (id == "echo") {
            context->send(message);
        } else if (id == "get") {
            std::string name = message.at(1);
            auto value = context->sharedProperty(name);
            context->send(Json::array({"value", name, value ? *value : Json()}));
        } else if (id == "set") {
            // Stored before the answer is sent, so an owner that has received ["set", name] can
            // read the value straight away.
            context->setSharedProperty(message.at(1), message.at(2));
            context->send(Json::array({"set", message.at(1)}));
        } else if (id == "busy") {
            // Tells the owner that the module is now inside its loop. Tests wait for this property
            // instead of sleeping for a guessed time.
            context->setSharedProperty("busy", true);
            // Nothing but the owner's termination ends this loop, so the message after it is
            // always sent while the worker is ending.
            while (!context->terminating())
                std::this_thread::yield();
            context->send(Json::array({"finished busy work"}));
        } else if (id == "throw") {
            throw std::runtime_error("module failure");
        } else if (id == "sendObject") {
            // The refusal concerns this one message: the tests expect an error event on the
            // owner's side and a worker that takes the next command.
            context->send(Json::object({{"not", "an array"}}));
        } else if (id == "later") {
            // Returns at once and answers later from the worker's own loop, which shows that this
            // loop also serves timers between messages.
            context->loop().setTimeout(message.at(1).get<int>(), [this] { context->send(Json::array({"later"})); });
        }
    }
};

// The worker is the last member and so the first destroyed, while the counter its module uses and
// the lists its listeners fill still exist.
struct BackgroundWorkerTest : ::testing::Test {
    RunLoop loop;
    std::atomic<int> handled{0};
    std::vector<Json> results;
    std::vector<std::string> errors;
    std::vector<WorkerState> states;
    std::vector<std::thread::id> resultThreads;
    int ready = 0;
    std::unique_ptr<BackgroundWorker> worker;

    // Makes the worker without starting it, so a test can first post messages or set properties.
    void SetUp() override { worker = make([this] { return std::make_unique<ProbeModule>(&handled); }); }

    // Attaches the listeners before the caller can start the worker, so the first state change is
    // recorded too. Workers made here all write to the same lists.
    std::unique_ptr<BackgroundWorker> make(BackgroundWorker::ModuleFactory factory)
    {
        auto w = std::make_unique<BackgroundWorker>(std::move(factory), loop);
        w->addEventListener(BackgroundWorker::EVENT_MESSAGE, [this](Event& e) {
            // The pointer is used unchecked: a message event has to carry a Json, just as the
            // error and state events below carry their own types.
            results.push_back(*static_cast<ValueEvent&>(e).valueAs<Json>());
            resultThreads.push_back(std::this_thread::get_id());
        });
        w->addEventListener(BackgroundWorker::EVENT_ERROR, [this](Event& e) {
            errors.push_back(*static_cast<ValueEvent&>(e).valueAs<std::string>());
        });
        w->addEventListener(BackgroundWorker::EVENT_STATE, [this](Event& e) {
            states.push_back(*static_cast<ValueEvent&>(e).valueAs<WorkerState>());
        });
        w->addEventListener(BackgroundWorker::EVENT_READY, [this](Event&) { ++ready; });
        return w;
    }

    // Waits for a total, not for new results, because the list is never cleared: after three
    // results, the next one is waitFor(4).
    bool waitFor(size_t resultCount) { return loop.runUntil([&] { return results.size() >= resultCount; }); }
};

TEST_F(BackgroundWorkerTest, echoRoundTripsThroughBothChannels)
{
    EXPECT_EQ(worker->state(), WorkerState::New);
    Json early = Json::array({"echo", "sent before start"});
    // A message is accepted before the start and kept until the module can take it.
    EXPECT_TRUE(worker->postMessage(early));
    worker->start();
    EXPECT_EQ(worker->state(), WorkerState::Running);
    Json message = Json::array({"echo", 42, Json::object({{"locationLocal", "lesson001/a.swf"}}), Json::array({1, 2})});
    worker->postMessage(message);
    ASSERT_TRUE(waitFor(3));

    // No greeting was set, so the property arrives as null.
    EXPECT_EQ(results[0], Json::array({"started", nullptr}));
    EXPECT_EQ(results[1], early); // queued until the module had started
    EXPECT_EQ(results[2], message);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(worker->isReady());
    // The events must arrive on the thread that runs the loop, not on the worker's.
    for (auto id : resultThreads)
        EXPECT_EQ(id, std::this_thread::get_id());

    worker->postMessage(Json::array({"later", 5}));
    ASSERT_TRUE(waitFor(4));
    EXPECT_EQ(results[3], Json::array({"later"}));

    worker->terminate();
    EXPECT_EQ(worker->state(), WorkerState::Terminated);
    // Only changes are reported, so the initial New state does not appear.
    EXPECT_EQ(states, (std::vector<WorkerState>{WorkerState::Running, WorkerState::Terminated}));
    // After termination a well-formed message is turned down with false, not with an exception.
    EXPECT_FALSE(worker->postMessage(Json::array({"echo"})));
}

TEST_F(BackgroundWorkerTest, sharedPropertiesAreSeenOnBothSides)
{
    // Set before the start, so the module can already read it in onStart.
    worker->setSharedProperty("greeting", "hello");
    worker->setSharedProperty("folder", Json::object({{"path", "/storage"}}));
    worker->start();
    ASSERT_TRUE(waitFor(1));
    EXPECT_EQ(results[0], Json::array({"started", "hello"}));

    // Changed while the worker runs and before the "get" is posted, so the answer has to carry the
    // new value.
    worker->setSharedProperty("greeting", "changed");
    worker->postMessage(Json::array({"get", "greeting"}));
    worker->postMessage(Json::array({"get", "folder"}));
    worker->postMessage(Json::array({"get", "absent"}));
    worker->postMessage(Json::array({"set", "fromWorker", Json::array({1, "two"})}));
    // The greeting and four answers make five.
    ASSERT_TRUE(waitFor(5));
    EXPECT_EQ(results[1], Json::array({"value", "greeting", "changed"}));
    EXPECT_EQ(results[2], Json::array({"value", "folder", Json::object({{"path", "/storage"}})}));
    EXPECT_EQ(results[3], Json::array({"value", "absent", nullptr}));
    EXPECT_EQ(worker->sharedProperty("fromWorker"), Json::array({1, "two"}));
    EXPECT_FALSE(worker->sharedProperty("never set"));
}

TEST_F(BackgroundWorkerTest, terminateWhileBusyReturnsAndDropsWhatIsLeft)
{
    worker->start();
    worker->postMessage(Json::array({"busy"}));
    // These pile up behind the busy command, which holds the module until the end.
    for (int i = 0; i < 100; ++i)
        worker->postMessage(Json::array({"echo", i}));
    // Without this wait the termination could come before the busy command was taken, and handled
    // could be 0 instead of 1.
    ASSERT_TRUE(loop.runUntil([&] { return worker->sharedProperty("busy").has_value(); }));

    worker->terminate();
    EXPECT_EQ(worker->state(), WorkerState::Terminated);
    EXPECT_EQ(handled, 1); // the queued commands never ran
    // Gives anything still queued for this loop the chance to arrive, so a late answer would show
    // up in the check below.
    loop.pump();
    for (auto& r : results)
        EXPECT_NE(r, Json::array({"finished busy work"})); // sent while ending: dropped
}

TEST_F(BackgroundWorkerTest, nonArrayMessagesAreRefused)
{
    // An object, a string, a number and null. The worker has not been started, so the refusal has
    // to come from the call itself.
    for (Json bad : {Json::object({{"id", "LESSON_START_DOWNLOAD"}}), Json("LESSON_START_DOWNLOAD"), Json(7), Json()}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_THROW(worker->postMessage(bad), std::invalid_argument);
    }
    worker->start();
    worker->postMessage(Json::array({"sendObject"}));
    worker->postMessage(Json::array({"echo", "still running"}));
    // The greeting and the echo. The refused object adds an error but no result.
    ASSERT_TRUE(waitFor(2));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("array"), std::string::npos) << errors[0];
    EXPECT_EQ(results.back(), Json::array({"echo", "still running"}));
    // Both commands reached the module; the four refused above never did.
    EXPECT_EQ(handled, 2);
}

TEST_F(BackgroundWorkerTest, moduleErrorsAreReportedAndTheWorkerGoesOn)
{
    worker->start();
    worker->postMessage(Json::array({"throw"}));
    worker->postMessage(Json::array({"echo", "after"}));
    // The echo was posted after the failing command, so its arrival shows that the worker survived
    // the exception.
    ASSERT_TRUE(waitFor(2));
    EXPECT_EQ(errors, std::vector<std::string>{"module failure"});
    EXPECT_EQ(results[1], Json::array({"echo", "after"}));
    EXPECT_EQ(worker->state(), WorkerState::Running);
}

TEST_F(BackgroundWorkerTest, moduleThatFailsToStartEndsTheWorker)
{
    struct FailingModule : WorkerModule {
        void onStart(WorkerContext&) override { throw std::runtime_error("cannot start"); }
        void onMessage(const Json&) override { }
    };
    auto failing = make([] { return std::make_unique<FailingModule>(); });
    failing->start();
    // Nobody calls terminate here: the failed start alone has to end the worker, and the test
    // learns of it by running the loop.
    ASSERT_TRUE(loop.runUntil([&] { return failing->state() == WorkerState::Terminated; }));
    EXPECT_EQ(errors, std::vector<std::string>{"cannot start"});
    EXPECT_EQ(ready, 0);
    // Running is reported although the module never became ready: the state says that the worker
    // was started, the ready event that onStart succeeded.
    EXPECT_EQ(states, (std::vector<WorkerState>{WorkerState::Running, WorkerState::Terminated}));
    EXPECT_FALSE(failing->postMessage(Json::array({"echo"})));
}

TEST_F(BackgroundWorkerTest, destroyingARunningWorkerEndsItsThread)
{
    // Declared before the worker, so it is still there when the module's destructor writes to it.
    std::atomic<bool> moduleGone{false};
    struct TrackedModule : ProbeModule {
        std::atomic<bool>* gone;
        TrackedModule(std::atomic<int>* counter, std::atomic<bool>* flag) : ProbeModule(counter), gone(flag) { }
        ~TrackedModule() override { *gone = true; }
    };
    auto tracked = make([&] { return std::make_unique<TrackedModule>(&handled, &moduleGone); });
    tracked->start();
    tracked->postMessage(Json::array({"busy"}));
    ASSERT_TRUE(loop.runUntil([&] { return tracked->sharedProperty("busy").has_value(); }));
    // Destroyed in the middle of its work without a terminate() call. The destructor has to raise
    // the terminating flag itself, or the busy loop would never end.
    tracked.reset();
    // Read right after the reset with no waiting, so the module must be gone by the time the
    // destructor returns.
    EXPECT_TRUE(moduleGone);
    // Runs whatever the destroyed worker may have left on the loop; none of it may touch the
    // worker any more.
    loop.pump();
}

} // namespace
