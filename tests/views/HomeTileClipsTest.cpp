// The home pages' design clips: the parts the screens and the tours find by
// name, and tile pictures that are drawings, not plain plates, and that
// differ from tile to tile.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "components/ComponentsFixtures.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/StateButton.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"

using namespace qv;
using platform::Clip;
using platform::DisplayItem;

namespace {

std::shared_ptr<Clip> body(const char* file, const char* className)
{
    EXPECT_EQ(qv::testing::loadPackageClips(file), "") << file;
    std::string error;
    auto clip = platform::ClassLibrary::instance().createAs<Clip>(className, &error);
    EXPECT_NE(clip, nullptr) << className << ": " << error;
    return clip;
}

// An icon drawn alone on a clear buffer, with a margin for its edge line.
struct Drawn {
    std::string name;
    std::vector<uint32_t> pixels; // opaque ones as 0xRRGGBB, the rest as ~0u
    uint32_t plate = 0;           // the commonest colour
    double plateShare = 0;        // of the opaque pixels
    int colours = 0;              // colours that cover 1% of them or more
};

constexpr int MARGIN = 4;

Drawn draw(const std::string& name, DisplayItem& icon)
{
    Drawn d{name};
    const auto r = icon.bounds(&icon);
    auto buffer = platform::PixelBuffer::create(int(r.width) + 2 * MARGIN, int(r.height) + 2 * MARGIN);
    if (!buffer)
        return d;
    buffer->fill(0);
    platform::Matrix m;
    m.tx = MARGIN - r.x;
    m.ty = MARGIN - r.y;
    buffer->draw(icon, m);
    std::map<uint32_t, int> counts;
    int opaque = 0;
    for (uint32_t p : buffer->getPixels(buffer->rect())) {
        const bool solid = (p >> 24) == 0xFF;
        d.pixels.push_back(solid ? p & 0xFFFFFF : ~0u);
        if (solid) {
            ++counts[p & 0xFFFFFF];
            ++opaque;
        }
    }
    int most = 0;
    for (auto [colour, n] : counts) {
        if (n > most) {
            most = n;
            d.plate = colour;
        }
        d.colours += n * 100 >= opaque;
    }
    d.plateShare = opaque ? double(most) / opaque : 1;
    return d;
}

// The share of pixels that one picture covers (off its plate) and the other does not.
double maskDifference(const Drawn& a, const Drawn& b)
{
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty())
        return 0;
    int differ = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const bool onA = a.pixels[i] != ~0u && a.pixels[i] != a.plate;
        const bool onB = b.pixels[i] != ~0u && b.pixels[i] != b.plate;
        differ += onA != onB;
    }
    return double(differ) / a.pixels.size();
}

// Each icon is a picture over its plate: three colours at least and the
// plate under three quarters of it (a plain plate with its edge line has two
// and seven eighths); and no two tiles show the same picture.
void expectPictures(const std::vector<Drawn>& icons)
{
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.name);
        ASSERT_FALSE(icon.pixels.empty());
        EXPECT_GE(icon.colours, 3);
        EXPECT_LT(icon.plateShare, 0.75);
    }
    for (size_t i = 0; i < icons.size(); ++i)
        for (size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_GT(maskDifference(icons[i], icons[j]), 0.03) << icons[i].name << " and " << icons[j].name;
}

void expectInside(const DisplayItem& inner, const DisplayItem& outer, const Clip& space, const std::string& what)
{
    const auto in = inner.bounds(&space);
    const auto out = outer.bounds(&space);
    EXPECT_TRUE(in.x >= out.x && in.y >= out.y && in.right() <= out.right() && in.bottom() <= out.bottom())
        << what << " lies outside its tile";
}

} // namespace

TEST(HomeTileClips, theStudentTilesCarryTheirNamedPartsAndEachAPictureOfItsOwn)
{
    auto home = body("student.json", "StudentHomeBody2");
    ASSERT_NE(home, nullptr);
    std::vector<Drawn> icons;
    for (const char* tile : {"Ebook", "Lesson", "Gradebook", "Wallpaper", "Sticker", "Hint"}) {
        const std::string key = tile;
        SCOPED_TRACE(key);
        auto frame = home->childAs<Clip>("mc" + key);
        ASSERT_NE(frame, nullptr);
        auto mortise = frame->childAs<Clip>("mortise");
        ASSERT_NE(mortise, nullptr) << "the ruled paper the code dyes";
        EXPECT_NE(mortise->childByName("fill"), nullptr);
        auto title = home->childAs<Clip>("txt" + key);
        ASSERT_NE(title, nullptr);
        EXPECT_NE(title->childAs<platform::TextBox>("tf_text"), nullptr);
        auto button = home->childAs<platform::StateButton>("btn" + key);
        ASSERT_NE(button, nullptr);
        auto icon = home->childByName("mc" + key + "Icon");
        ASSERT_NE(icon, nullptr);
        expectInside(*icon, *frame, *home, "the icon");
        expectInside(*title, *frame, *home, "the title");
        icons.push_back(draw(key, *icon));
    }
    expectPictures(icons);
    for (const char* part : {"closedWP", "closedSticker", "closedHints", "loadingEbook", "loadingWP", "loadingStick",
                             "wpNewBadge", "stickerNewBadge", "lockWallpaper", "lockSticker", "btnMessages",
                             "mcMessages"})
        EXPECT_NE(home->childByName(part), nullptr) << part;
}

TEST(HomeTileClips, theParentTilesAreOfOneSizeEachWithTitleButtonAndAPictureOfItsOwn)
{
    auto home = body("parent.json", "ParentHomeBody2");
    ASSERT_NE(home, nullptr);
    EXPECT_NE(home->childByName("loadingEbook"), nullptr);
    std::vector<Drawn> icons;
    std::shared_ptr<Clip> first;
    for (const char* name : {"gradebook_mc", "settings_mc", "students_mc", "ebook_mc", "password_mc"}) {
        SCOPED_TRACE(name);
        auto tile = home->childAs<Clip>(name);
        ASSERT_NE(tile, nullptr);
        if (!first)
            first = tile;
        EXPECT_EQ(tile->width(), first->width());
        EXPECT_EQ(tile->height(), first->height());
        EXPECT_NE(tile->childAs<platform::TextBox>("txt"), nullptr);
        auto button = tile->childByName("btn");
        ASSERT_NE(button, nullptr);
        auto icon = tile->childByName("icon");
        ASSERT_NE(icon, nullptr);
        expectInside(*icon, *button, *tile, "the icon");
        icons.push_back(draw(name, *icon));
    }
    expectPictures(icons);
}
