/*
 * Holds the style strings that decide which engine a buddy gets and which answers the standard
 * engine reacts to; they are compared exactly, so case and hyphen count.
 */
#pragma once

#include <string_view>

namespace qv {

// The reaction styles a buddy's settings name.
class BuddyStyle {
public:
    static constexpr std::string_view STANDARD = "standard";
    static constexpr std::string_view PENGUIN = "penguin";
    static constexpr std::string_view BUILDER = "builder";
    static constexpr std::string_view BREAKFAST = "breakfast";
    static constexpr std::string_view MIMSEL = "mimsel";
    static constexpr std::string_view GALAXY = "galaxy";
    static constexpr std::string_view DRESS_UP = "dress-up";
};

} // namespace qv
