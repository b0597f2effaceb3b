/*
 * Checks that ProgramOptions::parse turns an argument list into either a set of options or an
 * error text, and that the usage text covers the options.
 */
#include <gtest/gtest.h>

#include "platform/shell/ProgramOptions.h"

using namespace qv::platform;

TEST(ProgramOptions, readsEveryOption)
{
    auto r = ProgramOptions::parse({"--headless", "--frames", "30", "--screenshot", "out.png", "--window", "1024x768",
                                    "--storage", "/tmp/s", "--package", "pkg", "--server", "http://127.0.0.1:8080/",
                                    "--content", "http://127.0.0.1:8080/c/", "--api-key", "k3y"});
    // The options are dereferenced next, so a refused parse has to end the test here.
    ASSERT_TRUE(r.options) << r.error;
    const auto& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.windowWidth, 1024);
    EXPECT_EQ(o.windowHeight, 768);
    EXPECT_EQ(o.storageDir, "/tmp/s");
    EXPECT_EQ(o.packageDir, "pkg");
    EXPECT_EQ(o.serverUrl, "http://127.0.0.1:8080/");
    EXPECT_EQ(o.contentUrl, "http://127.0.0.1:8080/c/");
    EXPECT_EQ(o.apiKey, "k3y");
}

TEST(ProgramOptions, defaultsWithoutOptions)
{
    auto r = ProgramOptions::parse(std::vector<std::string>{});
    ASSERT_TRUE(r.options);
    EXPECT_FALSE(r.options->headless);
    // An unset frame count is distinct from any number given with --frames.
    EXPECT_FALSE(r.options->frames);
    EXPECT_EQ(r.options->windowWidth, 960);
    EXPECT_EQ(r.options->windowHeight, 550);
}

TEST(ProgramOptions, refusesWhatItCannotRead)
{
    // Covers an unknown option, missing and empty values, a negative number, trailing letters, a
    // size with a side missing, zero or too large, and a word without dashes.
    const std::vector<std::vector<std::string>> bad = {
        {"--fullscreen"},          {"--frames"},         {"--frames", "-1"},     {"--frames", "3x"},
        {"--frames", ""},          {"--window", "800"},  {"--window", "0x600"},  {"--window", "800x"},
        {"--window", "99999x10"},  {"--storage"},        {"--server", ""},       {"headless"},
    };
    for (const auto& args : bad) {
        // One bad argument refuses the whole list: no options come back, and the error must say
        // something.
        auto r = ProgramOptions::parse(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

TEST(ProgramOptions, errorNeverRepeatsTheApiKey)
{
    // The key is read before the unknown option fails, so the message is made when the key is
    // already known. It must name the option at fault and leave the key out, since error texts
    // tend to end up in logs.
    auto r = ProgramOptions::parse({"--api-key", "s3cret-value", "--bogus"});
    ASSERT_FALSE(r.options);
    EXPECT_EQ(r.error.find("s3cret"), std::string::npos);
    EXPECT_NE(r.error.find("--bogus"), std::string::npos);
}

TEST(ProgramOptions, helpIsAskedByEitherSpellingAndListsEveryOption)
{
    for (const char* ask : {"--help", "-h"}) {
        // Asking for help is a successful parse with a flag set, even next to other options.
        auto r = ProgramOptions::parse({"--headless", ask});
        ASSERT_TRUE(r.options) << ask;
        EXPECT_TRUE(r.options->help) << ask;
    }
    EXPECT_FALSE(ProgramOptions::parse(std::vector<std::string>{}).options->help);
    EXPECT_FALSE(ProgramOptions::parse(std::vector<std::string>{}).options->tablet);
    EXPECT_TRUE(ProgramOptions::parse({"--tablet", "--headless"}).options->tablet);
    const std::string usage = ProgramOptions::usage();
    // The value placeholders are part of the match, so rewording one in the usage text fails here.
    for (const char* option : {"--headless", "--tablet", "--frames N", "--screenshot FILE", "--window WxH", "--storage DIR",
                               "--package DIR", "--server URL", "--content URL", "--api-key KEY", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}
