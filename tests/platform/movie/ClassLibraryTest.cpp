/*
 * Checks how ClassLibrary picks among several movies that define the same class, and how it treats
 * movies whose loading is deferred. Small movies are written, parsed and built in memory, each
 * exporting "Shared" with a telling frame count, so the count of a created clip reveals which
 * movie answered. The order of add and addDeferred calls decides precedence, and removing a movie
 * uncovers the one beneath it.
 */
#include <gtest/gtest.h>

#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"
#include "platform/movie/MovieWriter.h"

using namespace qv::platform;

namespace {

// A movie that exports "Shared" (a clip of the given frame count) and one class of its own.
std::shared_ptr<MovieLibrary> movieWith(const std::string& own, int sharedFrames)
{
    MovieWriter w;
    w.clip("shared", sharedFrames);
    w.shape("mine").fill(0).rect(0, 0, 1, 1);
    w.exportClass("Shared", "shared");
    w.exportClass(own, "mine");
    auto parsed = MovieParser::parse(w.toText(), own + ".movie");
    std::string error;
    return MovieLibrary::build(parsed.document, {}, own + ".movie", &error);
}

// A null item and an item that is not a Clip both give -1, so a failed create shows up as a wrong
// count instead of a crash.
int framesOf(const std::shared_ptr<DisplayItem>& item)
{
    auto clip = std::dynamic_pointer_cast<Clip>(item);
    return clip ? clip->totalFrames() : -1;
}

} // namespace

TEST(ClassLibraryTest, answersFromTheMovieLoadedLast)
{
    ClassLibrary classes;
    auto app = classes.add(movieWith("AppOnly", 1));
    auto content = classes.add(movieWith("ContentOnly", 7));

    EXPECT_TRUE(classes.isDefined("AppOnly"));
    EXPECT_TRUE(classes.isDefined("ContentOnly"));
    EXPECT_EQ(framesOf(classes.create("Shared")), 7);
    EXPECT_EQ(classes.definedBy("Shared"), "ContentOnly.movie");
    EXPECT_NE(classes.create("Shared"), classes.create("Shared")) << "each create makes a fresh instance";
    EXPECT_TRUE(classes.createAs<Shape>("AppOnly"));

    // The newer movie goes first, which exposes the older "Shared" again: the count falls from 7
    // back to 1.
    classes.remove(content);
    EXPECT_FALSE(classes.isDefined("ContentOnly"));
    EXPECT_EQ(framesOf(classes.create("Shared")), 1) << "the older definition answers again";
    classes.remove(app);
    EXPECT_EQ(classes.size(), 0u);
}

TEST(ClassLibraryTest, unknownNamesAreReportedToTheCaller)
{
    ClassLibrary classes;
    classes.add(movieWith("Known", 1));
    std::string error;
    EXPECT_FALSE(classes.isDefined("WaterMarkCorrect"));
    EXPECT_EQ(classes.create("WaterMarkCorrect", &error), nullptr);
    EXPECT_EQ(error, "no loaded movie defines the class \"WaterMarkCorrect\"");
    EXPECT_FALSE(classes.isDefined("mine")) << "symbol names are not class names";
    EXPECT_EQ(classes.definedBy("WaterMarkCorrect"), "");
}

TEST(ClassLibraryTest, aDeferredMovieLoadsOnItsFirstCreateInItsPlaceInTheOrder)
{
    ClassLibrary classes;
    int loads = 0;
    classes.add(movieWith("AppOnly", 1));
    // The names are handed over up front, so isDefined and definedBy can answer without calling
    // the loader. The lambda counts its calls through a reference, which makes any early load
    // visible.
    classes.addDeferred({"Shared", "Later"}, "later.movie", [&](std::string&) {
        ++loads;
        return movieWith("Later", 4);
    });
    classes.add(movieWith("ContentOnly", 7));

    EXPECT_TRUE(classes.isDefined("Later"));
    EXPECT_EQ(classes.definedBy("Later"), "later.movie");
    EXPECT_EQ(framesOf(classes.create("Shared")), 7) << "the movie added last still answers";
    EXPECT_EQ(loads, 0) << "asking and naming load nothing";
    // The first create runs the loader and the second reuses its result, so the counter stops at
    // 1.
    EXPECT_TRUE(classes.createAs<Shape>("Later"));
    EXPECT_TRUE(classes.createAs<Shape>("Later"));
    EXPECT_EQ(loads, 1);
    // The name changes with the load: before it, the library gives the one passed to addDeferred;
    // after it, the one the built movie carries, which movieWith forms as "Later" plus ".movie".
    EXPECT_EQ(classes.definedBy("Later"), "Later.movie");
}

TEST(ClassLibraryTest, aDeferredMovieThatCannotLoadReportsWhyOnEachCreate)
{
    ClassLibrary classes;
    int loads = 0;
    classes.addDeferred({"Broken"}, "broken.movie", [&](std::string& error) {
        ++loads;
        error = "broken.movie: $: not valid JSON";
        return std::shared_ptr<MovieLibrary>();
    });
    for (int i = 0; i < 2; ++i) {
        // The string is new in each round, so the second message can't be left over from the
        // first. With the loader run once in total, the library must have kept the reason itself.
        std::string error;
        EXPECT_EQ(classes.create("Broken", &error), nullptr);
        EXPECT_EQ(error, "broken.movie: $: not valid JSON");
    }
    EXPECT_EQ(loads, 1);
}
