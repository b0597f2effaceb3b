// course-server --port PORT --data DIR [--api-key KEY] [--host 127.0.0.1] [fault switches] | --help
// Prints "listening on http://HOST:PORT" when ready and serves until it gets
// SIGTERM or SIGINT.
#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <thread>

#include "CourseServer.h"

using qv::courseserver::CourseServer;
using qv::courseserver::ServerOptions;

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ServerOptions::parse(args, error);
    if (!options) {
        std::cerr << "course-server: " << error << "\n" << ServerOptions::usage();
        return 2;
    }
    if (options->help) {
        std::cout << ServerOptions::usage();
        return 0;
    }

    // Every thread started from here on leaves the two signals to the waiter.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    try {
        CourseServer server(*options);
        server.bind();
        std::thread waiter([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.stop();
        });
        std::cout << "listening on " << server.url() << std::endl;
        bool served = server.listen();
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "course-server: " << e.what() << "\n";
        return 1;
    }
}
