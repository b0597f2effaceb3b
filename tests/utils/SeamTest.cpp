#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "utils/Seam.h"

namespace qv {
namespace {

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int greet() = 0;
};
struct Greeter : IGreeter {
    int greet() override { return 7; }
};

bool listed(const std::string& name)
{
    // Asks the registry afresh on each call, so a result reflects the seam's state at that moment.
    auto names = SeamRegistry::unfilled();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(SeamTest, EmptySeamIsListedUntilFilledAndForgottenWhenGone)
{
    {
        // The inner scope ends the seam's life before the last check.
        Seam<IGreeter> seam("greeter");
        EXPECT_TRUE(listed("greeter"));
        seam.fill(std::make_shared<Greeter>());
        EXPECT_FALSE(listed("greeter"));
        ASSERT_NE(seam.get(), nullptr);
        EXPECT_EQ(seam.get()->greet(), 7);
        seam.fill(nullptr);
        EXPECT_TRUE(listed("greeter"));
    }
    EXPECT_FALSE(listed("greeter"));
}

TEST(SeamTest, AStandInIsFilledButListedUntilTheRealCodeReplacesIt)
{
    auto standIn = [](const std::string& name) {
        auto names = SeamRegistry::standIns();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    Seam<IGreeter> seam("greeter to come");
    seam.fillStandIn(std::make_shared<Greeter>());
    EXPECT_FALSE(listed("greeter to come"));
    EXPECT_TRUE(seam.standIn());
    EXPECT_TRUE(standIn("greeter to come"));
    seam.fill(std::make_shared<Greeter>());
    EXPECT_FALSE(standIn("greeter to come"));
    seam.fillStandIn(nullptr);
    EXPECT_FALSE(standIn("greeter to come"));
    EXPECT_TRUE(listed("greeter to come"));
}

TEST(SeamTest, UseBeforeFillFailsLoudlyInDeveloperBuilds)
{
    Seam<IGreeter> seam("unfilled greeter");
    // peek may be used on an empty seam in either build; only get throws, and only without NDEBUG.
    EXPECT_EQ(seam.peek(), nullptr);
#ifndef NDEBUG
    EXPECT_THROW(seam.get(), std::logic_error);
#else
    EXPECT_EQ(seam.get(), nullptr);
    EXPECT_EQ(seam.get(), nullptr);
#endif
}

} // namespace
} // namespace qv
