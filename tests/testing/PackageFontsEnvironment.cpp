// Every test process lays its texts out in the package's fonts, as the program
// does from its start: text measured in the system's default face has shorter
// lines and hides text that the program cuts.
#include <gtest/gtest.h>

#include "platform/text/PackageFonts.h"

namespace {

class PackageFontsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { loadPackageFonts(); }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new PackageFontsEnvironment);

} // namespace
