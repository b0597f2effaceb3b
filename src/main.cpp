// orvessa: the course application. Reads the options and runs the shell in a
// window or headless.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "AppMobile.h"
#include "constants/Config.h"
#include "model/ServerSettings.h"
#include "platform/core/RunLoop.h"
#include "platform/device/DeviceInfo.h"
#include "platform/media/SoundSystem.h"
#include "platform/movie/ApplicationClips.h"
#include "platform/movie/MediaSoundSink.h"
#include "platform/movie/MovieSoundSink.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/shell/HeadlessHost.h"
#include "platform/shell/ProgramOptions.h"
#include "platform/shell/SdlHost.h"
#include "platform/shell/StopSignals.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFolders.h"
#include "platform/text/FontRegistry.h"
#include "platform/tween/Tweener.h"
#include "utils/InstallFolders.h"

using namespace qv::platform;

namespace {

bool screenshot(ApplicationShell& shell, const std::string& path)
{
    std::string error;
    if (path.empty() || HeadlessHost::writeScreenshot(shell.stage(), path, &error))
        return true;
    std::fprintf(stderr, "orvessa: could not write the screenshot: %s\n", error.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Before any thread starts, so that every thread leaves the signals to it.
    StopSignals stopSignals;
    auto parsed = ProgramOptions::parse(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "orvessa: %s\n", parsed.error.c_str());
        return 2;
    }
    const ProgramOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(ProgramOptions::usage(), stdout);
        return 0;
    }
    // What the program writes (databases, downloads, their folders) is for this account alone.
    ::umask(077);
    StorageFolders folders = StorageFolders::choose({options.storageDir, options.packageDir});
    // Two programs on one storage folder would send the same answers twice
    // and trip over each other's set-up: the second one does not start.
    std::string lockError;
    auto storageLock = FolderLock::acquire(folders.storage, &lockError);
    if (!storageLock) {
        if (lockError == "in use")
            std::fprintf(stderr,
                "orvessa: another orvessa is running on the storage folder %s; end it first, or give this one "
                "another folder with --storage\n",
                folders.storage.c_str());
        else
            std::fprintf(stderr, "orvessa: the storage folder cannot be locked: %s\n", lockError.c_str());
        return 3;
    }
    if (auto error = ApplicationClips::load(folders.package)) {
        std::fprintf(stderr, "orvessa: %s\n", error->c_str());
        return 1;
    }
    if (auto error = qv::ServerSettings::load(folders.package / qv::ServerSettings::FILE_NAME,
                                              {options.serverUrl, options.contentUrl, options.apiKey})) {
        std::fprintf(stderr, "orvessa: %s\n", error->c_str());
        return 2;
    }
    if (!FontRegistry::loadConfig((folders.package / "fonts" / "fonts.conf").string()))
        std::fprintf(stderr, "orvessa: the font settings in %s could not be read; using the default fonts\n",
                     folders.package.c_str());

    RunLoop loop;
    loop.setFrameRate(24);
    // The tweens end just before the loop, after every screen that may still
    // stop its own: a tween's callbacks hold display items whose ending needs the loop.
    struct TweensGuard {
        ~TweensGuard() { Tweener::reset(); }
    } tweensGuard;
    Storage::setInstance(std::make_shared<Storage>(folders));
    SoundSystem sound(loop);
    MovieSoundSink::setShared(std::make_shared<MediaSoundSink>(sound));
    // Unplugged before the sound system goes.
    struct SinkGuard {
        ~SinkGuard() { MovieSoundSink::setShared(nullptr); }
    } sinkGuard;
    ApplicationShell shell(loop);
    // A signal ends the run even when the application would keep it going.
    stopSignals.watch(loop, [&] {
        if (!shell.requestExit())
            loop.quit();
    });
    struct WatchGuard {
        StopSignals& signals;
        ~WatchGuard() { signals.unwatch(); }
    } watchGuard{stopSignals};
    // A machine without a touch screen runs the desktop build: the first exit
    // ends the run, the larger stress test, forms that wait for the keyboard
    // icon. A touch screen, or --tablet, gives the tablet build.
    qv::Config::DESKTOP_VERSION = !options.tablet && !DeviceInfo::hasTouchScreen();
    // The modules read the program's own files from the package folder named above.
    qv::AppMobile::registerServices(qv::InstallFolders::at(folders.package));
    qv::AppMobile app(shell);
    app.start();

    if (options.headless) {
        HeadlessHost host(shell);
        if (options.frames)
            host.runFrames(*options.frames);
        else
            host.run();
        return screenshot(shell, options.screenshot) ? 0 : 1;
    }
    SdlHost host(shell, options.windowWidth, options.windowHeight);
    if (!host.open()) {
        std::fprintf(stderr, "orvessa: %s\n", host.error().c_str());
        return 1;
    }
    host.run(options.frames);
    return screenshot(shell, options.screenshot) ? 0 : 1;
}
