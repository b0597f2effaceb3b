// The clip map of the sample course against the course itself: every
// problem of every lesson and test finds a panel, the groups follow their
// rule, and a problem sent to another panel gets the same inputs as its own
// design (read from the problem-set movies the content generator draws).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SampleContent.h"
#include "SampleCourse.h"
#include "platform/movie/MovieDocument.h"
#include "platform/movie/MovieParser.h"
#include "views/screens/components/lesson/DLCAssetMap.h"
#include "views/screens/components/lesson/DLCAssetMapPC.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

struct Slot {
    std::string unit;  // "L1", "Q2"
    std::string key;   // "L1_UserA"
    std::string label; // "A", "3"
    bool hint = false;
};

// The course's slots in course order: unit number ascending, the test
// before the lesson of the same number; numbered problems, then letters.
std::vector<Slot> courseSlots()
{
    const auto& d = courseserver::SampleCourse::description();
    std::vector<const courseserver::SampleUnit*> units;
    for (const auto& u : d.lessons)
        units.push_back(&u);
    for (const auto& u : d.quizzes)
        units.push_back(&u);
    std::stable_sort(units.begin(), units.end(), [](auto* a, auto* b) {
        return a->number != b->number ? a->number < b->number : a->isQuiz > b->isQuiz;
    });
    std::vector<Slot> slots;
    for (auto* u : units) {
        const std::string unit = (u->isQuiz ? "Q" : "L") + std::to_string(u->number);
        for (const auto& p : u->problems)
            slots.push_back({unit, unit + "_User" + std::to_string(p.pnum), std::to_string(p.pnum), p.hint});
        for (const auto& p : u->practice) {
            const std::string letter(1, static_cast<char>('A' + p.pnum - 1));
            slots.push_back({unit, unit + "_User" + letter, letter, p.hint});
        }
    }
    return slots;
}

bool listed(const DLCAssetMap& map, const std::string& unit, const std::string& cls)
{
    auto it = map.lists.find(unit);
    return it != map.lists.end() && std::find(it->second.begin(), it->second.end(), cls) != it->second.end();
}

} // namespace

TEST(ClipMapData, everySlotOfTheCourseIsCoveredAndTheGroupsFollowTheirRule)
{
    const DLCAssetMap& map = DLCAssetMapPC::instance();
    EXPECT_EQ(map.fullName, "com.qv.productSpecific.DLCAssetMapPC");
    const auto slots = courseSlots();
    std::map<std::string, size_t> order;
    for (size_t i = 0; i < slots.size(); ++i)
        order[slots[i].key] = i;

    for (const auto& s : slots) {
        SCOPED_TRACE(s.key);
        const bool key = map.MAP.count(s.key) > 0;
        EXPECT_TRUE(key || listed(map, s.unit, s.key)) << "no panel for the slot";
        if (!key) {
            for (const auto& [k, v] : map.MAP)
                EXPECT_NE(v, s.key) << "a slot of its own is shown by no other slot";
        }
        // Hint clips: registered exactly for the problems that have a hint.
        EXPECT_EQ(listed(map, s.unit, s.unit + "_hint" + s.label), s.hint);
    }

    std::map<std::string, std::vector<std::string>> groups;
    for (const auto& [k, v] : map.MAP) {
        ASSERT_TRUE(order.count(k)) << k << " is no slot of the course";
        groups[v].push_back(k);
    }
    for (const auto& [rep, members] : groups) {
        SCOPED_TRACE(rep);
        ASSERT_TRUE(order.count(rep));
        auto it = map.MAP.find(rep);
        ASSERT_NE(it, map.MAP.end()) << "the representative is a key itself";
        EXPECT_EQ(it->second, rep);
        for (const auto& m : members)
            EXPECT_LE(order[rep], order[m]) << m << " comes before its representative";
        EXPECT_TRUE(listed(map, slots[order[rep]].unit, rep)) << "the representative is in its unit's list";
    }

    // Nothing is registered that the course does not have.
    std::set<std::string> known;
    for (const auto& s : slots) {
        known.insert(s.key);
        known.insert(s.unit + "_hint" + s.label);
    }
    for (const auto& [unit, classes] : map.lists)
        for (const auto& cls : classes) {
            EXPECT_TRUE(known.count(cls)) << unit << " lists " << cls;
            EXPECT_EQ(cls.rfind(unit + "_", 0), 0u) << cls << " is listed under " << unit;
        }
    EXPECT_EQ(map.extra, std::vector<std::string>{"btnMCTabSelected"});
}

// The panels live in each unit's problem-set movie: a class the map sends a
// problem to must be there, with the same inputs as the problem's own panel.
TEST(ClipMapData, aProblemSentToAnotherPanelGetsTheInputsOfItsOwnDesign)
{
    const fs::path dir = fs::temp_directory_path() / ("qv-clip-map-" + std::to_string(::getpid()));
    courseserver::SampleContent::write(dir);
    const DLCAssetMap& map = DLCAssetMapPC::instance();

    std::map<std::string, std::shared_ptr<const platform::MovieDocument>> movies;
    auto movieOf = [&](const std::string& unit) -> const platform::MovieDocument* {
        auto& doc = movies[unit];
        if (!doc) {
            const bool quiz = unit[0] == 'Q';
            const int n = std::stoi(unit.substr(1));
            char folder[32], file[32];
            std::snprintf(folder, sizeof folder, quiz ? "quiz%02d" : "lesson%03d", n);
            std::snprintf(file, sizeof file, quiz ? "QV.PC.Q%02d.swf" : "QV.PC.L%03d.swf", n);
            std::ifstream in(dir / "PC" / folder / file, std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            auto parsed = platform::MovieParser::parse(bytes.str(), file);
            EXPECT_TRUE(parsed) << parsed.error;
            doc = parsed.document;
        }
        return doc.get();
    };
    // The named parts a problem type binds to.
    auto inputsOf = [](const platform::MovieDocument& doc, const std::string& cls) {
        std::vector<std::string> names;
        auto it = doc.exports.find(cls);
        if (it == doc.exports.end())
            return names;
        const auto* symbol = doc.symbol(it->second);
        if (const auto* timeline = symbol ? std::get_if<platform::MovieTimeline>(&symbol->body) : nullptr)
            for (const auto& inst : timeline->instances)
                if (!inst.name.empty())
                    names.push_back(inst.name);
        return names;
    };

    int mapped = 0;
    for (const auto& s : courseSlots()) {
        SCOPED_TRACE(s.key);
        const auto* doc = movieOf(s.unit);
        ASSERT_NE(doc, nullptr);
        for (const auto& cls : map.lists.at(s.unit))
            EXPECT_TRUE(doc->exports.count(cls)) << cls << " is registered but not in the movie";
        auto it = map.MAP.find(s.key);
        const std::string shown = it == map.MAP.end() ? s.key : it->second;
        ASSERT_TRUE(doc->exports.count(shown)) << shown << " is not in the unit's movie";
        if (shown != s.key) {
            ++mapped;
            EXPECT_EQ(inputsOf(*doc, shown), inputsOf(*doc, s.key)) << "shown as " << shown;
        }
    }
    EXPECT_GT(mapped, 0);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
