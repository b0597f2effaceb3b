// orvessa: the course application. Parses the options and runs the loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/RunLoop.h"

int main(int argc, char** argv)
{
    bool headless = false;
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "orvessa: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--headless")
            headless = true;
        else if (arg == "--frames")
            frames = std::strtol(value().c_str(), nullptr, 10);
        else if (arg == "--storage" || arg == "--package" || arg == "--server" || arg == "--content" ||
                 arg == "--screenshot" || arg == "--window" || arg == "--api-key")
            value();
        else {
            std::fprintf(stderr, "orvessa: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    (void)headless;

    qv::platform::RunLoop loop;
    loop.setFrameRate(24);
    if (frames >= 0) {
        loop.addFrameListener([&] {
            if (loop.frameCount() >= frames)
                loop.quit();
        });
    }
    loop.run();
    return 0;
}
