// The notecard's stickers with the sample course's own: the program signs a
// student in, downloads the course's sticker pictures from the course
// server on loopback, and a right answer in lesson 1 shows one of that
// student's stickers on the card's back.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "LessonTapsKit.h"
#include "SampleCourse.h"
#include "constants/Config.h"
#include "model/data/StickerConfig.h"
#include "platform/media/GifPlayer.h"

namespace qv {
namespace {

using namespace lessontaps;
using namespace lessonroadtest;

struct Student {
    const char* name;
    const char* password;
    char set; // the sticker set of her gender
};

void PrintTo(const Student& s, std::ostream* os) { *os << s.name; }

class NotecardStickers : public LessonTapsE2E, public ::testing::WithParamInterface<Student> {};

TEST_P(NotecardStickers, aRightAnswerShowsOneOfTheStudentsStickersOnTheBack)
{
    // Each student gets the neutral stickers and those of her set, a dozen
    // of each; the sad ones are never given.
    std::map<char, std::set<std::string>> groups;
    std::map<std::string, std::string> files;
    for (const auto& s : courseserver::SampleCourse::description().stickers) {
        groups[s.sad ? 'S' : s.group].insert(s.name);
        files[s.name] = s.name + "." + s.ext;
    }
    ASSERT_EQ(groups['N'].size(), 12u);
    ASSERT_EQ(groups['B'].size(), 12u);
    ASSERT_EQ(groups['G'].size(), 12u);
    ASSERT_FALSE(groups['S'].empty());
    std::set<std::string> hers = groups['N'];
    hers.insert(groups[GetParam().set].begin(), groups[GetParam().set].end());

    ASSERT_NO_FATAL_FAILURE(inLessonOne(GetParam().name, GetParam().password));
    ASSERT_NO_FATAL_FAILURE(open(0, PRACTICE_A));
    ASSERT_FALSE(card().genderStickers().empty()) << "the stickers her progress has unlocked";
    for (const auto& s : card().genderStickers()) {
        ASSERT_TRUE(s && s->name);
        EXPECT_TRUE(hers.count(*s->name)) << *s->name << " is of her set or neutral, never sad";
        // On the device as the server holds it: the program downloaded it.
        const std::string file = files[*s->name];
        const std::string served = bytesOf(server->dir() / "content" / "sticker" / file);
        ASSERT_FALSE(served.empty()) << file;
        EXPECT_EQ(bytesOf(dir / "storage" / Config::LOCAL_STICKER_DOWNLOADS / file), served) << file;
    }

    // The card after a right answer: its back with the answers and the sticker.
    ASSERT_NO_FATAL_FAILURE(fill({"7"}));
    ASSERT_NO_FATAL_FAILURE(submit());
    ASSERT_EQ(current()->field_problems, "C");
    auto& holder = *card().stickerContainer();
    ASSERT_TRUE(settle([&] { return holder.numChildren() > 0; }, 5000, 10)) << "the sticker arrives";
    auto picture = std::dynamic_pointer_cast<platform::GifPlayer>(holder.childAt(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->totalFrames(), 1) << "an animated sticker";
    EXPECT_GT(picture->width(), 0);
    EXPECT_NE(cardText().find("7"), std::string::npos) << cardText();
    if (GetParam().set == 'G') {
        ASSERT_NO_FATAL_FAILURE(screenshot("lesson-notecard-stickers.png"));
    } else {
        checkLayout();
    }
}

INSTANTIATE_TEST_SUITE_P(, NotecardStickers,
                         ::testing::Values(Student{"Ann", "apple", 'G'}, Student{"Ben", "banana", 'B'}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
