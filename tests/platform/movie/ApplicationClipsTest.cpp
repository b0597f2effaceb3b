/*
 * Exercises the loading of a package's clips folder into a ClassLibrary, using files written to a
 * temporary folder. Each test writes movie documents under clips/, calls ApplicationClips::load
 * and then asks the library what became defined. The load returns an optional error, so an empty
 * result means success. Because the tests share one fixture layout, they differ in which files
 * exist, when those are rewritten and which message comes back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display/Clip.h"
#include "platform/movie/ApplicationClips.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/movie/MovieTestUtil.h"
#include "platform/movie/MovieWriter.h"

using namespace qv::platform;
using namespace qv::platform::testing;
namespace fs = std::filesystem;

namespace {

// The frame count goes into the document as given, so a caller can pass 0 to get a movie that the
// load refuses.
std::string libraryWith(const std::string& className, int frames)
{
    MovieWriter w;
    w.clip("clip", frames);
    w.exportClass(className, "clip");
    return w.toText(true);
}

// GoogleTest builds a new fixture object for each test, so each starts with its own folder and an
// empty class library. TearDown also runs after a failed ASSERT, which keeps the temporary folders
// from piling up.
struct ApplicationClipsTest : ::testing::Test {
    fs::path package = makeTempFolder();
    ClassLibrary classes;
    void TearDown() override { fs::remove_all(package); }
};

} // namespace

TEST_F(ApplicationClipsTest, theRepositorysClipLibraryLoads)
{
    // The check for null has to come before the path is built, since constructing a path from a
    // null pointer is undefined.
    const char* root = std::getenv("QV_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "run the tests through ctest";
    auto error = ApplicationClips::load(fs::path(root) / "package", classes);
    ASSERT_FALSE(error) << *error;
    EXPECT_TRUE(classes.createAs<Clip>("EmptyClip"));
    EXPECT_TRUE(classes.isDefined("PlaceholderBox"));
}

// Each file is checked whole at the start; its movie is built again when
// one of its classes is first created, from the file as it is then.
TEST_F(ApplicationClipsTest, aFileIsCheckedAtTheStartAndBuiltOnFirstUse)
{
    writeBytes(package / "clips/library.json", libraryWith("Widget", 1));
    writeBytes(package / "clips/later.json", libraryWith("Later", 5));
    ASSERT_FALSE(ApplicationClips::load(package, classes));
    EXPECT_TRUE(classes.isDefined("Later"));
    EXPECT_EQ(classes.definedBy("Later"), (package / "clips/later.json").string());

    // The frame count moves from 5 to 6 after the load, so an answer of 6 proves that the create
    // read the new text.
    writeBytes(package / "clips/later.json", libraryWith("Later", 6));
    EXPECT_EQ(classes.createAs<Clip>("Later")->totalFrames(), 6);

    // Widget has not been created yet, so its file is still to be read again. The damage therefore
    // surfaces at create, through the error string, and not at load.
    writeBytes(package / "clips/library.json", "{");
    std::string error;
    EXPECT_EQ(classes.create("Widget", &error), nullptr);
    EXPECT_NE(error.find("clips/library.json: $: not valid JSON"), std::string::npos) << error;
}

TEST_F(ApplicationClipsTest, theOtherFilesFollowTheLibraryInNameOrder)
{
    writeBytes(package / "clips/library.json", libraryWith("Widget", 1));
    writeBytes(package / "clips/b.json", libraryWith("Widget", 3));
    writeBytes(package / "clips/a.json", libraryWith("Widget", 2));
    writeBytes(package / "clips/notes.txt", "not a movie");
    ASSERT_FALSE(ApplicationClips::load(package, classes));
    // The size counts movies and not class names: three files export the same Widget, and the text
    // file adds nothing. The order is library (1 frame), a (2), b (3), and the last one added
    // answers, hence 3 below.
    EXPECT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes.createAs<Clip>("Widget")->totalFrames(), 3);
}

TEST_F(ApplicationClipsTest, aMissingOrDamagedLibraryNamesTheFile)
{
    auto error = ApplicationClips::load(package, classes);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, (package / "clips/library.json").string() + ": the clip library is missing");

    writeBytes(package / "clips/library.json", "{\"format\": \"orvessa-movie\", \"version\": 1, \"symbols\": {");
    error = ApplicationClips::load(package, classes);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("clips/library.json: $: not valid JSON"), std::string::npos) << *error;

    writeBytes(package / "clips/library.json", libraryWith("Widget", 1));
    writeBytes(package / "clips/extra.json", libraryWith("Widget", 0));
    error = ApplicationClips::load(package, classes);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("clips/extra.json: $.symbols.clip.frames: must be a whole number from 1"),
              std::string::npos) << *error;

    MovieWriter w;
    w.bitmapFile("pic", "pic.png", 1, 1);
    writeBytes(package / "clips/extra.json", w.toText());
    writeBytes(package / "secret.png", pngBytes(1, 1));
    // The link lies inside clips, but its target is one level up in the package. The target is a
    // real 1 x 1 PNG, as declared, so the place it resolves to is the reason for the refusal.
    fs::create_symlink(package / "secret.png", package / "clips/pic.png");
    error = ApplicationClips::load(package, classes);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("\"pic.png\" leaves the clips folder"), std::string::npos) << *error;
}
