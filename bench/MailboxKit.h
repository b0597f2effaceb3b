#pragma once

// What the benchmarks of the messages screen share: the package's clips and
// fonts, loaded once, and the mail module on a stage as the screen runs it,
// with its frames timed as the program's 24 a second on the manual clock.
// Set QV_SOURCE_DIR to the repository.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "ComponentsFixtures.h"
#include "mail/main/Mail.h"
#include "mail/main/MailConfig.h"
#include "mail/main/MailModule.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/text/FontRegistry.h"
#include "platform/tween/Tweener.h"

namespace benchkit {

constexpr int MAIL_FRAME_MS = 42;

// Whether the mailbox's clips and fonts loaded; a benchmark without them is
// skipped with the reason.
inline bool mailPackageReady(benchmark::State& state)
{
    static const bool ready = [] {
        const char* root = std::getenv("QV_SOURCE_DIR");
        qv::platform::FontRegistry::loadConfig(std::string(root ? root : ".") + "/package/fonts/fonts.conf");
        for (const char* file : {"buttons.json", "scrollbars.json", "mail.json"})
            if (!qv::testing::loadPackageClips(file).empty())
                return false;
        return true;
    }();
    if (!ready)
        state.SkipWithError("the package clips did not load (set QV_SOURCE_DIR to the repository)");
    return ready;
}

// The module on a 960 by 550 stage as the messages screen runs it, launched;
// given a count, that many generated messages are handed to it before its
// first layout.
struct MailScene {
    explicit MailScene(int messages = 0)
        : loop(std::make_shared<qv::platform::ManualClock>()),
          stage(std::make_shared<qv::platform::Stage>(960, 550)), input(stage),
          target(qv::platform::PixelBuffer::create(960, 550, false))
    {
        qv::platform::Tweener::reset();
        // The mailbox builds its views through the factories the application registers.
        qv::mail::MailModule::registerWith();
        ticker = loop.addFrameListener([this] { stage->tick(); });
        loop.setFrameRate(24);
        qv::mail::MailHandlers h;
        h.launch = [this] { launched = true; };
        h.sorted = [this] { sorted = true; };
        mail = std::make_shared<qv::mail::Mail>(
            qv::Json{{"background", false}, {"autoLaunch", false}, {"headquarters", true}}, h);
        mail->validate();
        stage->addChild(mail);
        mail->show();
        mail->launch();
        if (messages > 0)
            mail->setMailData(qv::mail::Mail::generateMails(messages, "unread"));
        mail->resize(960, 550, 1);
    }
    ~MailScene()
    {
        mail->dispose();
        loop.advance(100);
        loop.removeFrameListener(ticker);
        stage->removeChildren();
        qv::mail::Mail::factories().fill(nullptr);
        qv::platform::Tweener::reset();
    }
    MailScene(const MailScene&) = delete;
    MailScene& operator=(const MailScene&) = delete;

    // One frame of the clock and the drawing of what changed; its time in ms.
    double frame(bool* drew = nullptr)
    {
        const auto start = std::chrono::steady_clock::now();
        loop.advance(MAIL_FRAME_MS);
        const bool d = renderer.renderIfNeeded(*stage, *target, qv::platform::Matrix{});
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (drew)
            *drew = d;
        return ms;
    }

    qv::platform::RunLoop loop;
    std::shared_ptr<qv::platform::Stage> stage;
    qv::platform::InputRouter input;
    std::shared_ptr<qv::platform::PixelBuffer> target;
    qv::platform::Renderer renderer;
    std::shared_ptr<qv::mail::Mail> mail;
    qv::platform::RunLoop::FrameListenerId ticker = 0;
    bool launched = false, sorted = false;
};

} // namespace benchkit
