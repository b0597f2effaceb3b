/*
 * Builds the clip map of one course and hands it out by constant reference. The map holds the keys
 * that share a panel class, one extra clip and the class lists of the units, with the long list of
 * lesson 5 generated by a loop.
 */
#include "views/screens/components/lesson/DLCAssetMapPC.h"

namespace qv {

namespace {

// Lesson 5 shows one problem of every answer type, each on its own panel.
std::vector<std::string> everyKindOfAnswer()
{
    std::vector<std::string> classes;
    // Both ends count, so the names run from L5_User1 to L5_User82 without a gap.
    for (int n = 1; n <= 82; ++n)
        classes.push_back("L5_User" + std::to_string(n));
    return classes;
}

} // namespace

const DLCAssetMap& DLCAssetMapPC::instance()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A representative is also sent to itself: L4_UserA and L4_User2 both give L4_User2,
    // and only L4_User2 stands in the L4 list.
    static const DLCAssetMap map{
        std::string(DLCAssetMap::PACKAGE) + "PC",
        {
            // one typed answer box
            {"L1_User1", "L1_User1"},
            {"L1_UserA", "L1_User1"},
            {"L2_User1", "L2_User1"},
            {"L2_UserA", "L2_User1"},
            {"L3_User1", "L3_User1"},
            {"L3_UserA", "L3_User1"},
            {"L4_User1", "L4_User1"},
            {"L4_UserC", "L4_User1"},
            // one box followed by pi
            {"L4_User2", "L4_User2"},
            {"L4_UserA", "L4_User2"},
        },
        {"btnMCTabSelected"},
        {
            {"L1", {"L1_User1", "L1_User2", "L1_User3", "L1_User4", "L1_User5", "L1_UserB", "L1_UserC", "L1_hint1",
                    "L1_hintA"}},
            {"L2", {"L2_User1", "L2_User2", "L2_User3", "L2_User4", "L2_User5", "L2_User6", "L2_UserB", "L2_UserC",
                    "L2_hint1", "L2_hintB"}},
            {"L3", {"L3_User1", "L3_User2", "L3_User3", "L3_User4", "L3_User5", "L3_UserB", "L3_UserC", "L3_hint1",
                    "L3_hintC"}},
            {"L4", {"L4_User1", "L4_User2", "L4_User3", "L4_User4", "L4_User5", "L4_UserB", "L4_hint1", "L4_hintC"}},
            {"L5", everyKindOfAnswer()},
            {"Q1", {"Q1_User1", "Q1_User2", "Q1_User3", "Q1_User4", "Q1_User5", "Q1_User6", "Q1_hint1"}},
            {"Q2", {"Q2_User1", "Q2_User2", "Q2_User3", "Q2_User4", "Q2_User5", "Q2_User6", "Q2_hint3"}},
        },
    };
    return map;
}

} // namespace qv
