/*
 * Drives a movie loader from start to finish against a temporary folder, a test HTTP server and a
 * sound sink that records what is played. A test writes movie files, starts a load and runs the
 * loop until an ending event arrives; listeners on the loader's info object copy event names,
 * error text and progress into fixture fields, which the assertions then read. One loader serves
 * several loads within a test, so the recorded events and text are cleared before each waited
 * load. The class library is shared by fixture and loader, which shows the classes a load defines
 * and an unload removes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/codec/Codec.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieLoader.h"
#include "platform/movie/MovieTestUtil.h"
#include "platform/movie/MovieWriter.h"
#include "platform/net/TestHttpServer.h"
#include "platform/storage/Storage.h"

using namespace qv::platform;
using namespace qv::platform::testing;
namespace fs = std::filesystem;

namespace {

// A content movie with a bitmap and a sound beside it and one exported class.
MovieWriter lessonWriter(const std::string& className = "qv.Lesson")
{
    // The 3 by 2 size declared here matches the pngBytes(3, 2) the tests write beside the movie;
    // the two have to change together.
    MovieWriter w;
    w.setStage(800, 500, 20);
    w.bitmapFile("pic", "images/pic.png", 3, 2);
    w.soundFile("voice", "sounds/voice.ogg");
    auto& main = w.clip("Main", 10);
    // Tests find the picture by this instance name, not by the symbol name "pic".
    main.place("pic", "picture").at(5, 5);
    main.streamSound("voice", 1);
    w.setRoot("Main");
    w.exportClass(className, "Main");
    return w;
}

// The loader is given a raw pointer to storage and the address of classes, so both have to outlive
// it. TearDown resets the loader before the storage, and classes is destroyed after loader because
// it is declared earlier.
struct MovieLoaderTest : ::testing::Test {
    fs::path base = makeTempFolder();
    RunLoop loop{std::make_shared<ManualClock>()};
    std::unique_ptr<Storage> storage;
    ClassLibrary classes;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::shared_ptr<MovieLoader> loader;
    std::vector<std::string> events;
    std::string message;
    // Unlike events and message, this is not cleared between loads, so it keeps the last value
    // seen until another progress event arrives.
    MovieLoadProgress lastProgress;

    void SetUp() override
    {
        // This folder is a sibling of the storage and package folders, a real place for locations
        // and links that try to leave them.
        fs::create_directories(base / "outside");
        storage = std::make_unique<Storage>(StorageFolders{base / "package", base / "storage", base / "cache"});
        MovieSoundSink::setShared(sink);
        makeLoader();
    }
    // The order matters: the loader goes while the storage it points to still exists, and the
    // folder is deleted only once the storage object is gone.
    void TearDown() override
    {
        loader.reset();
        MovieSoundSink::setShared(nullptr);
        storage.reset();
        fs::remove_all(base);
    }

    void makeLoader()
    {
        loader = std::make_shared<MovieLoader>(storage.get(), &classes);
        for (const char* type : {MovieLoaderEvents::PROGRESS, MovieLoaderEvents::INIT, MovieLoaderEvents::COMPLETE,
                                 MovieLoaderEvents::IO_ERROR, MovieLoaderEvents::LOAD_REFUSED}) {
            // The listener keeps a plain pointer to the fixture, so the loader must not report
            // after the fixture is gone; resetting it in TearDown takes care of that. The event
            // name is captured by value because the loop variable changes on each pass.
            loader->info().addEventListener(type, [this, type](Event& e) {
                events.push_back(type);
                // A payload is either text or progress, and valueAs gives null for the type it
                // does not hold. An event without a payload is still listed in events but leaves
                // message and lastProgress as they were.
                if (auto* v = dynamic_cast<ValueEvent*>(&e)) {
                    if (auto* text = v->valueAs<std::string>())
                        message = *text;
                    if (auto* p = v->valueAs<MovieLoadProgress>())
                        lastProgress = *p;
                }
            });
        }
    }

    void write(const std::string& nameInStorage, const std::string& bytes) { writeBytes(base / "storage" / nameInStorage, bytes); }
    // Writes a complete lesson that loads without error. The sound bytes are not real Ogg data,
    // yet tests expect such a lesson to complete, so loading must not depend on the sound being
    // decodable.
    void writeLesson(const std::string& folder = "lessons")
    {
        write(folder + "/l1.movie", lessonWriter().toBytes());
        write(folder + "/images/pic.png", pngBytes(3, 2));
        write(folder + "/sounds/voice.ogg", "OggS-not-really");
    }

    // True once a load has finished in one of its three ways. Init does not count, because
    // complete still follows it; stopping there would cut the success sequence short.
    bool ended() const
    {
        return std::any_of(events.begin(), events.end(), [](const std::string& e) {
            return e == MovieLoaderEvents::COMPLETE || e == MovieLoaderEvents::IO_ERROR || e == MovieLoaderEvents::LOAD_REFUSED;
        });
    }
    // Starts a load and runs the loop until an ending event or the 5000 limit; false means that
    // nothing ended in time. Use it only for locations that load() accepts. That includes ones
    // refused later, since those refusals arrive as an event.
    bool loadAndWait(const std::string& location)
    {
        events.clear();
        message.clear();
        EXPECT_TRUE(loader->load(location));
        // Callers may attach listeners or change state right after load() returns, so no event,
        // not even a refusal, may be sent from inside the call.
        EXPECT_TRUE(events.empty()) << "nothing is reported within load()";
        return loop.runUntil([&] { return ended(); }, 5000);
    }
    // Leaves out progress events, whose number the tests do not fix, so the rest can be compared
    // as an exact list.
    std::vector<std::string> endEvents() const
    {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e != MovieLoaderEvents::PROGRESS)
                out.push_back(e);
        return out;
    }
};

} // namespace

TEST_F(MovieLoaderTest, loadsAStorageFileWithAQuerySuffix)
{
    writeLesson();
    ASSERT_TRUE(loadAndWait("lessons/l1.movie?cbrk=1700000000000"));
    EXPECT_EQ(endEvents(), (std::vector<std::string>{"init", "complete"})) << message;
    // Progress covers the movie file alone: the picture and the sound beside it add nothing to
    // loaded or total.
    auto size = int64_t(fs::file_size(base / "storage/lessons/l1.movie"));
    EXPECT_EQ(lastProgress.loaded, size);
    EXPECT_EQ(lastProgress.total, size);
    EXPECT_EQ(loader->bytesLoaded(), size);

    auto root = std::dynamic_pointer_cast<Clip>(loader->content());
    ASSERT_TRUE(root) << "the content is a timeline movie";
    EXPECT_EQ(loader->numChildren(), 1);
    EXPECT_EQ(loader->childAt(0), root);
    auto picture = std::dynamic_pointer_cast<Bitmap>(root->childByName("picture"));
    ASSERT_TRUE(picture);
    // Reading a pixel shows that the picture was already decoded from its file by the time
    // complete was reported.
    EXPECT_EQ(picture->pixels()->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(loader->stageRect(), (Rect{0, 0, 800, 500}));
    EXPECT_EQ(loader->frameRate(), 20);
    EXPECT_TRUE(classes.isDefined("qv.Lesson"));
    // The defining location is recorded without its query, so "?cbrk=1700000000000" is missing
    // here.
    EXPECT_EQ(classes.definedBy("qv.Lesson"), "lessons/l1.movie");

    // The stream sound plays from the local file beside the movie.
    Stage stage;
    // The sound starts only when the movie is on a stage and a frame runs, so loading alone would
    // leave the sink empty.
    stage.addChild(loader);
    stage.tick();
    ASSERT_EQ(sink->playing().size(), 1u);
    // The expected path is resolved through links first, so the comparison also holds where the
    // temporary folder is itself reached by a link.
    EXPECT_EQ(sink->assets.back()->nativePath, (fs::weakly_canonical(base / "storage/lessons/sounds/voice.ogg")).string());
}

TEST_F(MovieLoaderTest, loadsGzipFromThePackageFolder)
{
    // The gzip bytes keep the plain .movie name, so the loader has to recognise compression from
    // the content.
    writeBytes(base / "package/congrats/c1.movie", lessonWriter().toBytes(true));
    writeBytes(base / "package/congrats/images/pic.png", pngBytes(3, 2));
    writeBytes(base / "package/congrats/sounds/voice.ogg", "x");
    // The leading "./package/" selects the package folder and is not part of the file name looked
    // up there.
    ASSERT_TRUE(loadAndWait("./package/congrats/c1.movie"));
    EXPECT_EQ(endEvents(), (std::vector<std::string>{"init", "complete"})) << message;
    EXPECT_TRUE(std::dynamic_pointer_cast<Clip>(loader->content()));
}

// Runs each bad movie or location through the same loader. The case must end in exactly one event
// with the expected text, and leave the loader and the class library empty for the next one.
TEST_F(MovieLoaderTest, damagedAndHostileMoviesGiveOneErrorEventAndNothingElse)
{
    // Starts from a valid lesson and applies one edit, so the error reported can come only from
    // that edit.
    auto doc = [](std::function<void(Json&)> edit) {
        Json j = MovieWriter::toJson(lessonWriter().document());
        edit(j);
        return j.dump();
    };
    // The explicit reference return is needed: returning by value would edit a copy and leave the
    // document unchanged.
    auto mainClip = [](Json& j) -> Json& { return j["symbols"]["Main"]; };
    struct Case {
        const char* what;
        std::string location;
        // Null for cases that need no files, where the location alone decides the result.
        std::function<void(MovieLoaderTest&)> prepare;
        const char* event;
        const char* expected;
    };
    const std::string movie = "lessons/l1.movie";
    // Writes the whole lesson first and then overwrites the movie, so the files beside it are
    // good. The bytes are captured by copy because the returned function runs long after this call
    // has ended.
    auto withMovie = [&](std::string bytes) {
        return [bytes](MovieLoaderTest& t) {
            t.writeLesson();
            t.write("lessons/l1.movie", bytes);
        };
    };
    const std::vector<Case> cases = {
        {"truncated JSON", movie, withMovie(lessonWriter().toText().substr(0, 80)), "ioError",
         "lessons/l1.movie: $: not valid JSON"},
        {"a wrong type", movie, withMovie(doc([&](Json& j) { mainClip(j)["frames"] = "10"; })), "ioError",
         "$.symbols.Main.frames: must be a whole number"},
        {"a missing symbol", movie, withMovie(doc([&](Json& j) { mainClip(j)["instances"][0]["symbol"] = "ghost"; })),
         "ioError", "$.symbols.Main.instances[0].symbol: names no symbol"},
        {"a cycle", movie,
         withMovie(doc([&](Json& j) { mainClip(j)["instances"].push_back(Json{{"symbol", "Main"}}); })), "ioError",
         "a cycle of symbols"},
        {"a bitmap of 100 000 by 100 000", movie,
         withMovie(doc([&](Json& j) { j["symbols"]["pic"]["width"] = j["symbols"]["pic"]["height"] = 100000; })),
         "ioError", "$.symbols.pic.width: must be a whole number from 1 to 16384"},
        {"a file name with ..", movie,
         withMovie(doc([&](Json& j) { j["symbols"]["pic"]["file"] = "../../outside/secret.png"; })), "refused",
         "$.symbols.pic.file: must be a relative name that stays in the movie's folder"},
        {"an unknown field", movie, withMovie(doc([&](Json& j) { mainClip(j)["onEnterFrame"] = "run()"; })),
         "ioError", "$.symbols.Main.onEnterFrame: is not a field"},
        {"bad base64", movie,
         withMovie(doc([&](Json& j) {
             // The file name is taken out so that the embedded data is the bitmap's only source.
             j["symbols"]["pic"].erase("file");
             j["symbols"]["pic"]["data"] = "***";
         })),
         "ioError", "$.symbols.pic.data: is not valid base64"},
        {"truncated gzip", movie,
         [](MovieLoaderTest& t) {
             t.writeLesson();
             // Half of the stream still begins with the gzip header, so it is recognised as gzip
             // and fails while unpacking, not as bad JSON.
             std::string gz = lessonWriter().toBytes(true);
             t.write("lessons/l1.movie", gz.substr(0, gz.size() / 2));
         },
         "ioError", "the gzip data is damaged"},
        {"an action not in the list", movie,
         withMovie(doc([&](Json& j) { mainClip(j)["actions"] = Json::parse(R"([{"frame":1,"do":"loadScript"}])"); })),
         "ioError", "$.symbols.Main.actions[0].do: is not an action of the list"},
        {"a location with ..", "lessons/../../outside/l1.movie", nullptr, "refused", "leaves its folder"},
        {"an absolute location", "/etc/passwd", nullptr, "refused", "leaves its folder"},
        {"a file address", "file:///etc/passwd", nullptr, "refused", "is not an http or https address"},
        {"a missing movie", "lessons/none.movie", nullptr, "ioError", "lessons/none.movie: no such file"},
        {"a missing bitmap beside", movie,
         [](MovieLoaderTest& t) {
             t.writeLesson();
             fs::remove(t.base / "storage/lessons/images/pic.png");
         },
         "ioError", "$.symbols.pic.file: the file \"images/pic.png\" is missing"},
        {"a damaged bitmap beside", movie,
         [](MovieLoaderTest& t) {
             t.writeLesson();
             // A PNG has an 8-byte signature and then a 25-byte header chunk, 33 bytes together,
             // so a cut at 30 ends inside that chunk.
             t.write("lessons/images/pic.png", pngBytes(3, 2).substr(0, 30));
         },
         "ioError", "$.symbols.pic.file: is a damaged image"},
        {"a link out of the movie's folder", movie,
         [](MovieLoaderTest& t) {
             t.writeLesson();
             writeBytes(t.base / "outside/pic.png", pngBytes(3, 2));
             fs::remove_all(t.base / "storage/lessons/images");
             // The name "images/pic.png" looks harmless as text; only resolving it on disk shows
             // that it leads outside. The old images folder has to be removed first, because the
             // link takes its place.
             fs::create_directory_symlink(t.base / "outside", t.base / "storage/lessons/images");
         },
         "refused", "\"images/pic.png\" leaves the movie's folder"},
        {"a movie over 64 MB", movie,
         [](MovieLoaderTest& t) {
             t.writeLesson();
             // One byte over the limit. The text expected is about size, so the size has to be
             // checked before the content is parsed.
             fs::resize_file(t.base / "storage/lessons/l1.movie", MovieLimits::MAX_DOCUMENT_BYTES + 1);
         },
         "ioError", "the file is larger than"},
    };

    for (const auto& c : cases) {
        // Clears what the previous case left. Removing a folder tree deletes a link itself and not
        // its target, so the linked folder outside is untouched.
        fs::remove_all(base / "storage/lessons");
        if (c.prepare)
            c.prepare(*this);
        ASSERT_TRUE(loadAndWait(c.location)) << c.what;
        // An exact list of one: a failed load must not send init first, nor a second error.
        EXPECT_EQ(endEvents(), std::vector<std::string>{c.event}) << c.what << ": " << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": got \"" << message << "\"";
        EXPECT_EQ(loader->content(), nullptr) << c.what;
        EXPECT_EQ(loader->numChildren(), 0) << c.what;
        EXPECT_FALSE(loader->isLoaded()) << c.what;
        EXPECT_FALSE(loader->isLoading()) << c.what;
        // The movie's exported class must not stay defined when its load fails.
        EXPECT_EQ(classes.size(), 0u) << c.what;
    }
    // The empty location is refused by the return value, whereas the other bad locations above are
    // accepted by load() and refused through an event.
    EXPECT_FALSE(loader->load("")) << "an empty location is refused at once";
}

TEST_F(MovieLoaderTest, unloadStopsSoundsAndRemovesContentAndClasses)
{
    writeLesson();
    ASSERT_TRUE(loadAndWait("lessons/l1.movie"));
    Stage stage;
    stage.addChild(loader);
    stage.tick();
    ASSERT_EQ(sink->playing().size(), 1u);

    // The loader is still on the stage here, so unload itself has to stop the sound; nothing is
    // taken off the stage first.
    loader->unload();
    EXPECT_TRUE(sink->playing().empty());
    EXPECT_EQ(loader->content(), nullptr);
    EXPECT_EQ(loader->numChildren(), 0);
    EXPECT_FALSE(classes.isDefined("qv.Lesson"));
}

TEST_F(MovieLoaderTest, aNewLoadDropsTheOneRunningAndReplacesTheLoadedMovie)
{
    writeLesson("a");
    // A different class name makes it possible to tell which of the two movies is in place.
    write("b/l1.movie", lessonWriter("qv.Other").toBytes());
    write("b/images/pic.png", pngBytes(3, 2));
    write("b/sounds/voice.ogg", "x");

    ASSERT_TRUE(loadAndWait("a/l1.movie"));
    ASSERT_TRUE(classes.isDefined("qv.Lesson"));
    // Holding this pointer keeps the first movie alive, so the new content cannot reuse its
    // address and the later comparison is meaningful.
    auto first = loader->content();

    // Started and dropped at once: its read finishes before b's (file work
    // runs in order), and nothing of it may arrive.
    loader->load("a/l1.movie");
    ASSERT_TRUE(loadAndWait("b/l1.movie"));
    EXPECT_EQ(endEvents(), (std::vector<std::string>{"init", "complete"}));
    // One more turn of the loop gives a late event from the dropped load the chance to show up;
    // the list must not grow.
    loop.pump();
    EXPECT_EQ(endEvents(), (std::vector<std::string>{"init", "complete"}));
    EXPECT_NE(loader->content(), first);
    // Replacing a movie also removes the classes of the old one, without a call to unload.
    EXPECT_FALSE(classes.isDefined("qv.Lesson"));
    EXPECT_TRUE(classes.isDefined("qv.Other"));
    EXPECT_EQ(classes.size(), 1u);
}

TEST_F(MovieLoaderTest, loadsFromAnAddressWithFilesBesideIt)
{
    TestHttpServer server;
    std::string movieBytes = lessonWriter().toBytes(true);
    std::string png = pngBytes(3, 2);
    // Routes match the path only, so the request with "?cbrk=5" is served here too.
    server.server.Get("/c/l1.movie", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(movieBytes, "application/octet-stream");
    });
    server.server.Get("/c/images/pic.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    server.server.Get("/c/sounds/voice.ogg", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("OggS", "audio/ogg");
    });
    server.start();

    ASSERT_TRUE(loadAndWait(server.url("/c/l1.movie?cbrk=5")));
    EXPECT_EQ(endEvents(), (std::vector<std::string>{"init", "complete"})) << message;
    // The count is of bytes as sent, the gzip size, and not of the unpacked document.
    EXPECT_EQ(lastProgress.loaded, int64_t(movieBytes.size()));
    auto root = std::dynamic_pointer_cast<Clip>(loader->content());
    ASSERT_TRUE(root);
    EXPECT_TRUE(std::dynamic_pointer_cast<Bitmap>(root->childByName("picture")));

    // No route matches this path, so the server answers 404. The failed load must also have
    // dropped the movie loaded just before it.
    ASSERT_TRUE(loadAndWait(server.url("/c/missing.movie")));
    EXPECT_EQ(endEvents(), std::vector<std::string>{"ioError"});
    EXPECT_NE(message.find("the server answered 404"), std::string::npos) << message;
    EXPECT_EQ(loader->content(), nullptr);
    server.stop();
}
