/*
 * Checks that a Watch taken from a LifeToken reports expiry once the token is ended or destroyed,
 * and can still be asked after the token is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/LifeToken.h"

namespace qv::platform {
namespace {

TEST(LifeTokenTest, AWatchOutlivesItsOwnerAndSeesTheEndOrTheDestruction)
{
    LifeToken::Watch early, late;
    {
        std::optional<LifeToken> life;
        life.emplace();
        early = life->watch();
        EXPECT_FALSE(early.expired());
        life->end();
        EXPECT_TRUE(early.expired()) << "ended before the owner goes";
        EXPECT_FALSE(life->alive());
        EXPECT_TRUE(life->watch().expired()) << "a watch taken after the end is expired too";

        // Never ended explicitly, so its watch can expire only through destruction.
        LifeToken other;
        late = other.watch();
        EXPECT_FALSE(late.expired());
    }
    EXPECT_TRUE(late.expired()) << "gone with its owner";
}

} // namespace
} // namespace qv::platform
