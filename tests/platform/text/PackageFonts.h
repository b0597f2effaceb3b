#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/text/FontRegistry.h"

// Loads the package's font configuration, as the program does at start-up.
// ctest passes the repository's location in QV_SOURCE_DIR.
inline void loadPackageFonts()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "QV_SOURCE_DIR is not set; run the tests through ctest";
    ASSERT_TRUE(qv::platform::FontRegistry::loadConfig(std::string(root) + "/package/fonts/fonts.conf"));
}
