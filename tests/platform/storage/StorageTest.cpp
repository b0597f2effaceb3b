/*
 * Runs Storage against real folders and checks the outcome twice, through its own replies and by
 * looking at the disk directly. Reads, writes, lists and deletes reply through callbacks on the
 * run loop, so the fixture's helpers start an operation and turn the loop until its reply arrives;
 * moves, queries and folder creation answer at once. Much of the checking is about limits: names
 * that would leave their folder, the read-only package, private permissions, and moves that could
 * destroy their source. The choice of folders and the folder lock are tested on their own, without
 * the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/RunLoop.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/Storage.h"

using namespace qv::platform;
namespace fs = std::filesystem;
using Folder = Storage::Folder;

namespace {

// Throws instead of using ASSERT, which only works in functions returning void; it also runs in a
// member initializer, before SetUp.
fs::path makeTempDir(const fs::path& parent)
{
    std::string pattern = (parent / "qv-storage-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// Writes past Storage, so a test can set up states that Storage itself would refuse, such as files
// in the package. The temporary stream is closed at the end of its statement, so the bytes are in
// the file on return.
void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that can't be opened gives an empty string, so comparing with known contents also proves
// that the file is still there.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Real folders under a fresh temporary folder: package, storage, cache, and
// an "outside" folder that nothing may reach.
struct StorageTest : ::testing::Test {
    fs::path base = makeTempDir(fs::temp_directory_path());
    fs::path outside = base / "outside";
    // Declared before storage, so it is destroyed after it.
    RunLoop loop{std::make_shared<ManualClock>()};
    std::unique_ptr<Storage> storage;

    void SetUp() override
    {
        writeFile(base / "package" / "ebook.json", "{}");
        writeFile(outside / "secret.txt", "secret");
        storage = std::make_unique<Storage>(
            StorageFolders{base / "package", base / "storage", base / "cache"});
    }
    // Storage has to go first: its destructor finishes queued writes, which must not land in a
    // folder that is being removed.
    void TearDown() override
    {
        storage.reset();
        fs::remove_all(base);
    }

    fs::path inStorage(const std::string& name) const { return base / "storage" / name; }

    // Turns a callback operation into a plain call. The callback writes to a local by reference,
    // so the loop runs until it has come. Should the loop give up, the fallback result fails the
    // test with a message instead of reading an empty optional.
    FileResult write(Folder folder, const std::string& name, const std::string& data)
    {
        std::optional<FileResult> result;
        storage->writeFile(folder, name, data, [&](const FileResult& r) { result = r; });
        EXPECT_TRUE(loop.runUntil([&] { return result.has_value(); }));
        return result.value_or(FileResult{false, "no reply"});
    }
    // Both reads share one callback; text chooses readText, which drops a byte order mark, over
    // readFile, which gives the bytes as they are.
    std::pair<FileResult, std::string> read(Folder folder, const std::string& name, bool text = false)
    {
        std::optional<std::pair<FileResult, std::string>> result;
        auto done = [&](const FileResult& r, std::string data) { result.emplace(r, std::move(data)); };
        if (text)
            storage->readText(folder, name, done);
        else
            storage->readFile(folder, name, done);
        EXPECT_TRUE(loop.runUntil([&] { return result.has_value(); }));
        return result.value_or(std::pair{FileResult{false, "no reply"}, std::string()});
    }
    std::pair<FileResult, std::vector<DirEntry>> list(Folder folder, const std::string& name)
    {
        std::optional<std::pair<FileResult, std::vector<DirEntry>>> result;
        storage->list(folder, name,
                      [&](const FileResult& r, std::vector<DirEntry> entries) { result.emplace(r, std::move(entries)); });
        EXPECT_TRUE(loop.runUntil([&] { return result.has_value(); }));
        return result.value_or(std::pair{FileResult{false, "no reply"}, std::vector<DirEntry>()});
    }
    FileResult deleteFile(Folder folder, const std::string& name)
    {
        std::optional<FileResult> result;
        storage->deleteFile(folder, name, [&](const FileResult& r) { result = r; });
        EXPECT_TRUE(loop.runUntil([&] { return result.has_value(); }));
        return result.value_or(FileResult{false, "no reply"});
    }
    FileResult deleteDirectory(Folder folder, const std::string& name)
    {
        std::optional<FileResult> result;
        storage->deleteDirectory(folder, name, [&](const FileResult& r) { result = r; });
        EXPECT_TRUE(loop.runUntil([&] { return result.has_value(); }));
        return result.value_or(FileResult{false, "no reply"});
    }

    // Drops the FileResult, so a test that cares whether listing succeeded calls list itself.
    std::vector<std::string> namesIn(Folder folder, const std::string& name)
    {
        std::vector<std::string> names;
        for (const auto& entry : list(folder, name).second)
            names.push_back(entry.name);
        return names;
    }
};

TEST_F(StorageTest, writeThenReadRoundTripsBytesAndLeavesNoTemporaryFile)
{
    // The length is given because the first byte is zero: built from the literal alone, the string
    // would be empty. The 11 bytes are three escapes, a space, the six letters of "binary" and a
    // newline.
    const std::string bytes("\x00\x01\xFF binary\n", 11);
    ASSERT_TRUE(write(Folder::Storage, "lessons/L1/data.bin", bytes).ok);
    auto [result, data] = read(Folder::Storage, "lessons/L1/data.bin");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(data, bytes);
    // A temporary file left beside the target would show up as a second name here.
    EXPECT_EQ(namesIn(Folder::Storage, "lessons/L1"), std::vector<std::string>{"data.bin"});

    // Writing over a file replaces it whole: 11 bytes become 3, with no tail of the old contents.
    ASSERT_TRUE(write(Folder::Storage, "lessons/L1/data.bin", "new").ok);
    EXPECT_EQ(read(Folder::Storage, "lessons/L1/data.bin").second, "new");
    EXPECT_EQ(storage->size(Folder::Storage, "lessons/L1/data.bin"), std::optional<uint64_t>(3));
}

// Uses lstat, so a link is reported itself and not its target. The mask drops the file type and
// keeps the permission and special bits: 0100600 becomes 0600.
mode_t modeOf(const fs::path& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// The family's data is private to this account: a new storage folder, one an
// older version left open to every account, and the files written later.
TEST_F(StorageTest, theStorageFolderTreeIsPrivateFromTheStartAndWhatIsWrittenInItToo)
{
    // The fixture makes only the package and outside folders, so this one was created by Storage,
    // with its mode.
    EXPECT_EQ(modeOf(base / "storage"), 0700u) << "a new storage folder";
    storage.reset();

    // An old folder: 0755 folders, 0644 databases, journals and downloads, a link out.
    const fs::path old = base / "old";
    for (const char* name : {"qv_PC.db", "qv_PC.db-wal", "downloads.db-journal", "content/L001/lesson.json"})
        writeFile(old / name, "x");
    fs::create_directories(old / "content/L002");
    // The modes are set explicitly so that they don't depend on the umask of the process. The
    // iterator doesn't visit the top folder itself, which therefore gets a chmod of its own.
    for (const auto& entry : fs::recursive_directory_iterator(old))
        ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
    ::chmod(old.c_str(), 0755);
    ::chmod((outside / "secret.txt").c_str(), 0644);
    // Made after the loop above, since chmod follows links and would reach the file outside.
    fs::create_symlink(outside / "secret.txt", old / "link");
    storage = std::make_unique<Storage>(StorageFolders{base / "package", old, base / "cache"});
    // The empty name stands for the old folder itself.
    for (const char* folder : {"", "content", "content/L001", "content/L002"})
        EXPECT_EQ(modeOf(old / folder), 0700u) << folder;
    for (const char* name : {"qv_PC.db", "qv_PC.db-wal", "downloads.db-journal", "content/L001/lesson.json"})
        EXPECT_EQ(modeOf(old / name), 0600u) << name;
    // Tightening that followed the link would have left 0600 here.
    EXPECT_EQ(modeOf(outside / "secret.txt"), 0644u) << "what a link points at is left as it is";

    ASSERT_TRUE(write(Folder::Storage, "lessons/L1/data.bin", "bytes").ok);
    EXPECT_EQ(modeOf(old / "lessons/L1/data.bin"), 0600u) << "a file written later";
}

// The cache holds the family's exported gradebooks: a cache folder an older
// version left open is made private at the start as the storage folder is.
TEST_F(StorageTest, theCacheFolderIsMadePrivateAtTheStartToo)
{
    // Like the storage folder, the cache folder doesn't exist until Storage creates it.
    EXPECT_EQ(modeOf(base / "cache"), 0700u) << "a new cache folder";
    storage.reset();
    const fs::path old = base / "old-cache";
    writeFile(old / "Ann's gradebook.pdf", "%PDF");
    writeFile(old / "pages/1.png", "png");
    for (const auto& entry : fs::recursive_directory_iterator(old))
        ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
    ::chmod(old.c_str(), 0755);
    storage = std::make_unique<Storage>(StorageFolders{base / "package", base / "storage", old});
    // The tree is tightened at every level: the folder itself, a folder in it, and files at both
    // depths.
    EXPECT_EQ(modeOf(old), 0700u);
    EXPECT_EQ(modeOf(old / "pages"), 0700u);
    EXPECT_EQ(modeOf(old / "Ann's gradebook.pdf"), 0600u);
    EXPECT_EQ(modeOf(old / "pages/1.png"), 0600u);
}

// The mark is the three bytes EF BB BF. It is only dropped on a text read; it stays in the file,
// as the byte read that follows shows.
TEST_F(StorageTest, readTextDropsAByteOrderMark)
{
    ASSERT_TRUE(write(Folder::Storage, "config.cfg", "\xEF\xBB\xBFshow-debug=true").ok);
    EXPECT_EQ(read(Folder::Storage, "config.cfg", true).second, "show-debug=true");
    EXPECT_EQ(read(Folder::Storage, "config.cfg").second, "\xEF\xBB\xBFshow-debug=true");
}

TEST_F(StorageTest, failedWriteReportsAndLeavesNoTemporaryFile)
{
    // A folder with something in it stands where the file should go, so a file can't replace it.
    // The error has to name the target, and the listing has to show nothing but that folder.
    fs::create_directories(inStorage("target/inner"));
    FileResult result = write(Folder::Storage, "target", "x");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("target"), std::string::npos) << result.message;
    EXPECT_EQ(namesIn(Folder::Storage, "."), std::vector<std::string>{"target"});
}

TEST_F(StorageTest, readingWhatIsNotAFileGivesAnError)
{
    auto [missing, data] = read(Folder::Storage, "nothing.txt");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("nothing.txt"), std::string::npos) << missing.message;
    EXPECT_TRUE(data.empty());

    // A folder exists and can be opened on Linux, but it has no bytes to read, so it must give an
    // error and not empty data.
    fs::create_directories(inStorage("folder"));
    EXPECT_FALSE(read(Folder::Storage, "folder").first.ok);
}

TEST_F(StorageTest, callbacksRunLaterOnTheLoopThread)
{
    const auto loopThread = std::this_thread::get_id();
    int calls = 0;
    std::thread::id seen;
    storage->writeFile(Folder::Storage, "a.txt", "a", [&](const FileResult&) { ++calls, seen = std::this_thread::get_id(); });
    // Even a refusal is reported later, never within the call.
    storage->readFile(Folder::Storage, "../x", [&](const FileResult& r, std::string) { ++calls; });
    // Nothing may have been called yet, as the loop hasn't run since the two calls. Callers can
    // thus finish their own work before a reply arrives, for refusals too.
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(loop.runUntil([&] { return calls == 2; }));
    EXPECT_EQ(seen, loopThread);
}

// The four operations are queued without waiting in between. Each depends on the one before: the
// first read finds "1" only after the write, and the last fails only after the delete. Run side by
// side, they could give another order or other results.
TEST_F(StorageTest, operationsRunInCallOrder)
{
    std::vector<std::string> order;
    storage->writeFile(Folder::Storage, "f", "1", [&](const FileResult&) { order.push_back("write"); });
    storage->readFile(Folder::Storage, "f", [&](const FileResult& r, std::string d) { order.push_back("read " + d); });
    storage->deleteFile(Folder::Storage, "f", [&](const FileResult& r) { order.push_back(r.ok ? "deleted" : "?"); });
    storage->readFile(Folder::Storage, "f", [&](const FileResult& r, std::string) { order.push_back(r.ok ? "?" : "gone"); });
    ASSERT_TRUE(loop.runUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<std::string>{"write", "read 1", "deleted", "gone"}));
}

TEST_F(StorageTest, listGivesSortedNamesKindsAndSizes)
{
    writeFile(inStorage("b.txt"), "12345");
    writeFile(inStorage("a/inner.txt"), "x");
    writeFile(inStorage("qv_PC.db"), "");
    auto [result, entries] = list(Folder::Storage, ".");
    ASSERT_TRUE(result.ok) << result.message;
    // Three entries, not four: the file inside the folder a isn't listed, so a listing covers one
    // level.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a");
    EXPECT_TRUE(entries[0].isDirectory);
    EXPECT_EQ(entries[1].name, "b.txt");
    EXPECT_FALSE(entries[1].isDirectory);
    EXPECT_EQ(entries[1].size, 5u);
    EXPECT_EQ(entries[2].name, "qv_PC.db");

    EXPECT_EQ(namesIn(Folder::Package, "."), std::vector<std::string>{"ebook.json"});
    // An absent folder and a plain file both give an error, which keeps them apart from an empty
    // folder.
    EXPECT_FALSE(list(Folder::Storage, "missing").first.ok);
    EXPECT_FALSE(list(Folder::Storage, "b.txt").first.ok);
}

TEST_F(StorageTest, deleteFileRemovesOnlyFiles)
{
    writeFile(inStorage("stickers/s1.png"), "png");
    EXPECT_TRUE(deleteFile(Folder::Storage, "stickers/s1.png").ok);
    EXPECT_FALSE(fs::exists(inStorage("stickers/s1.png")));
    // Deleting a file that is already gone is reported as a failure.
    EXPECT_FALSE(deleteFile(Folder::Storage, "stickers/s1.png").ok);
    // The folder is empty by now, so a plain std::filesystem::remove would have deleted it. The
    // refusal has to come from a check of the kind.
    EXPECT_FALSE(deleteFile(Folder::Storage, "stickers").ok);
    EXPECT_TRUE(fs::is_directory(inStorage("stickers")));
}

TEST_F(StorageTest, deleteDirectoryIsRecursiveAndKeepsWhatLinksPointTo)
{
    writeFile(inStorage("ebook/pages/p1.json"), "1");
    writeFile(inStorage("ebook/index.json"), "2");
    // A recursive delete has to remove this link as a link. Following it would empty the outside
    // folder.
    fs::create_directory_symlink(outside, inStorage("ebook/pages/link"));
    EXPECT_TRUE(deleteDirectory(Folder::Storage, "ebook").ok);
    EXPECT_FALSE(fs::exists(inStorage("ebook")));
    EXPECT_EQ(readFile(outside / "secret.txt"), "secret");

    // The folder is gone, so a second delete fails, and a plain file is refused just as deleteFile
    // refuses folders.
    EXPECT_FALSE(deleteDirectory(Folder::Storage, "ebook").ok);
    writeFile(inStorage("file"), "f");
    EXPECT_FALSE(deleteDirectory(Folder::Storage, "file").ok);
    // The folder itself is never deleted.
    EXPECT_FALSE(deleteDirectory(Folder::Storage, ".").ok);
    EXPECT_TRUE(fs::exists(inStorage("file")));
}

TEST_F(StorageTest, namesThatLeaveTheirFolderAreRefusedByEveryOperation)
{
    fs::create_directory_symlink(outside, inStorage("out"));
    fs::create_symlink(outside / "secret.txt", inStorage("secret-link"));
    fs::create_symlink("../outside/secret.txt", inStorage("relative-link"));
    fs::create_symlink(outside / "nowhere.txt", inStorage("dangling-link"));
    writeFile(inStorage("b.txt"), "b");
    // The names cover parent steps, an absolute path, the empty name and links that lead outside.
    // "a/../b" would end up inside but is refused as well, so a parent step isn't worked out
    // first. The absolute path matters because joining it to a root with std::filesystem would
    // discard the root.
    const char* refusedNames[] = {"../x", "/etc/passwd", "a/../../b", "a/../b", "", "..",
                                  "out/secret.txt", "out", "secret-link", "relative-link", "dangling-link"};
    for (const char* name : refusedNames) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(storage->resolve(Folder::Storage, name).has_value());
        EXPECT_FALSE(storage->nativePath(Folder::Storage, name).has_value());
        EXPECT_FALSE(storage->exists(Folder::Storage, name));
        EXPECT_FALSE(storage->size(Folder::Storage, name).has_value());
        EXPECT_FALSE(storage->createDirectories(Folder::Storage, name).ok);
        // A move is tried with the name as source and then as destination, since each side is a
        // way out of the folder.
        EXPECT_FALSE(storage->move(Folder::Storage, name, Folder::Storage, "moved").ok);
        EXPECT_FALSE(storage->move(Folder::Storage, "b.txt", Folder::Storage, name).ok);
        EXPECT_FALSE(read(Folder::Storage, name).first.ok);
        EXPECT_FALSE(list(Folder::Storage, name).first.ok);
        EXPECT_FALSE(write(Folder::Storage, name, "overwritten").ok);
        EXPECT_FALSE(deleteFile(Folder::Storage, name).ok);
        EXPECT_FALSE(deleteDirectory(Folder::Storage, name).ok);
    }
    // Results alone wouldn't show a refusal that came too late, so the disk is checked. Writing
    // through the dangling link would have created nowhere.txt, and "../x" and "a/../../b" would
    // have landed at x and b in the base folder.
    EXPECT_EQ(readFile(outside / "secret.txt"), "secret");
    EXPECT_EQ(readFile(inStorage("b.txt")), "b");
    EXPECT_FALSE(fs::exists(outside / "nowhere.txt"));
    EXPECT_FALSE(fs::exists(base / "x"));
    EXPECT_FALSE(fs::exists(base / "b"));
}

TEST_F(StorageTest, namesThatStayInsideAreAccepted)
{
    writeFile(inStorage("real/file.txt"), "inside");
    fs::create_directory_symlink("real", inStorage("alias"));
    // Each name is paired with the path it resolves to. Doubled slashes, a leading "./" and a
    // trailing slash disappear, and a link that stays inside is replaced by its target:
    // alias/file.txt becomes real/file.txt.
    const std::map<std::string, std::string> accepted = {
        {"real/file.txt", "real/file.txt"}, {"./real//file.txt", "real/file.txt"},
        {"alias/file.txt", "real/file.txt"}, {"real/", "real"}, {".", ""}};
    for (const auto& [name, expected] : accepted) {
        auto path = storage->resolve(Folder::Storage, name);
        ASSERT_TRUE(path.has_value()) << name;
        const fs::path root = fs::canonical(base / "storage");
        // Joining an empty path would add a trailing slash and make the paths unequal, so "." is
        // compared with the root alone. The root is made canonical because the temporary folder
        // may itself be reached through a link.
        EXPECT_EQ(*path, expected.empty() ? root : root / expected) << name;
    }
    EXPECT_EQ(read(Folder::Storage, "alias/file.txt").second, "inside");
}

TEST_F(StorageTest, packageFolderIsReadOnly)
{
    EXPECT_TRUE(storage->exists(Folder::Package, "ebook.json"));
    EXPECT_EQ(read(Folder::Package, "ebook.json").second, "{}");
    EXPECT_FALSE(write(Folder::Package, "ebook.json", "changed").ok);
    EXPECT_FALSE(write(Folder::Package, "new.json", "new").ok);
    EXPECT_FALSE(deleteFile(Folder::Package, "ebook.json").ok);
    EXPECT_FALSE(storage->createDirectories(Folder::Package, "dir").ok);
    // Moving out of the package is refused too, because a move removes its source.
    EXPECT_FALSE(storage->move(Folder::Package, "ebook.json", Folder::Storage, "ebook.json").ok);
    writeFile(inStorage("x.json"), "x");
    EXPECT_FALSE(storage->move(Folder::Storage, "x.json", Folder::Package, "ebook.json").ok);
    EXPECT_EQ(readFile(base / "package" / "ebook.json"), "{}");
    EXPECT_FALSE(fs::exists(base / "package" / "new.json"));
}

// A file takes the place of the old file and disappears from where it was.
TEST_F(StorageTest, moveReplacesFilesAndFoldersAndCrossesFolders)
{
    writeFile(inStorage("download.tmp"), "new");
    writeFile(inStorage("lessons/L1/ps.json"), "old");
    FileResult result = storage->move(Folder::Storage, "download.tmp", Folder::Storage, "lessons/L1/ps.json");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(readFile(inStorage("lessons/L1/ps.json")), "new");
    EXPECT_FALSE(fs::exists(inStorage("download.tmp")));

    // A folder replaces a folder; the parents of the destination are created.
    writeFile(inStorage("staged/a.txt"), "a");
    writeFile(base / "cache" / "deep/target/old.txt", "old");
    result = storage->move(Folder::Storage, "staged", Folder::Cache, "deep/target");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(readFile(base / "cache" / "deep/target/a.txt"), "a");
    // The old contents are gone, so the moved folder replaces the one at the destination and isn't
    // merged into it.
    EXPECT_FALSE(fs::exists(base / "cache" / "deep/target/old.txt"));

    EXPECT_FALSE(storage->move(Folder::Storage, "missing", Folder::Storage, "x").ok);
    // Source and destination are the same, which counts as success; the absent source in the line
    // above does not.
    EXPECT_TRUE(storage->move(Folder::Storage, "lessons", Folder::Storage, "lessons").ok);
}

TEST_F(StorageTest, moveNeverDeletesItsOwnSource)
{
    writeFile(inStorage("lessons/L1/ps.json"), "keep");
    // The destination lies inside the source, so the folder would have to move into itself.
    EXPECT_FALSE(storage->move(Folder::Storage, "lessons", Folder::Storage, "lessons/L1/inner").ok);
    // Here the source lies inside the destination. Replacing lessons would delete lessons/L1
    // before it could be moved, so the move has to be refused before anything is removed.
    EXPECT_FALSE(storage->move(Folder::Storage, "lessons/L1", Folder::Storage, "lessons").ok);
    EXPECT_EQ(readFile(inStorage("lessons/L1/ps.json")), "keep");
}

TEST_F(StorageTest, moveAcrossFileSystemsCopies)
{
    const fs::path shm = "/dev/shm";
    struct stat a {}, b {};
    // A rename can't cross file systems, so the test needs two different device numbers. Where
    // /dev/shm is absent or lies on the same device as the base folder, it is skipped, as it would
    // only repeat an ordinary move.
    if (::stat(shm.c_str(), &a) != 0 || ::stat(base.c_str(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system at " << shm;
    fs::path otherBase = makeTempDir(shm);
    {
        Storage across(StorageFolders{base / "package", base / "storage", otherBase});
        writeFile(inStorage("file.txt"), "file");
        writeFile(inStorage("dir/inner.txt"), "inner");
        // An old file already lies at the destination, so the copying move has to replace it as a
        // rename would.
        writeFile(otherBase / "file.txt", "old");
        EXPECT_TRUE(across.move(Folder::Storage, "file.txt", Folder::Cache, "file.txt").ok);
        EXPECT_TRUE(across.move(Folder::Storage, "dir", Folder::Cache, "dir").ok);
    }
    EXPECT_EQ(readFile(otherBase / "file.txt"), "file");
    EXPECT_EQ(readFile(otherBase / "dir/inner.txt"), "inner");
    // The sources have to be gone as well: a copy that left them behind would not be a move.
    EXPECT_FALSE(fs::exists(inStorage("file.txt")));
    EXPECT_FALSE(fs::exists(inStorage("dir")));
    fs::remove_all(otherBase);
}

TEST_F(StorageTest, syncQueriesAndCreateDirectories)
{
    EXPECT_TRUE(storage->createDirectories(Folder::Cache, "a/b/c").ok);
    EXPECT_TRUE(storage->isDirectory(Folder::Cache, "a/b/c"));
    // A folder has no size, so the result is empty and not zero.
    EXPECT_FALSE(storage->size(Folder::Cache, "a/b/c").has_value());
    writeFile(base / "cache" / "a/file", "abc");
    // A plain file already has that name, so success here would wrongly tell the caller that a
    // folder exists.
    EXPECT_FALSE(storage->createDirectories(Folder::Cache, "a/file").ok);
    EXPECT_TRUE(storage->exists(Folder::Cache, "a/file"));
    EXPECT_FALSE(storage->isDirectory(Folder::Cache, "a/file"));
    EXPECT_EQ(storage->nativePath(Folder::Cache, "a/file"), (fs::canonical(base / "cache") / "a/file").string());
}

TEST_F(StorageTest, destroyingFinishesQueuedWritesAndDropsTheirCallbacks)
{
    int callbacks = 0;
    for (int i = 0; i < 20; ++i)
        storage->writeFile(Folder::Storage, "f" + std::to_string(i), std::string(10000, 'x'),
                           [&](const FileResult&) { ++callbacks; });
    // The writes are still queued or running. Destroying the Storage has to wait for all of them,
    // so no data is lost, while their callbacks are dropped, since they may refer to things that
    // are gone by then.
    storage.reset();
    // Gives a callback that was already posted to the loop the chance to run, so the zero below
    // means something.
    loop.pump();
    EXPECT_EQ(callbacks, 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(fs::file_size(inStorage("f" + std::to_string(i))), 10000u) << i;
}

TEST_F(StorageTest, processWideInstanceIsReplaceable)
{
    // The instance belongs to the whole process and could be left from elsewhere, so the test
    // starts from none.
    Storage::setInstance(nullptr);
    EXPECT_THROW(Storage::instance(), std::logic_error);
    auto first = std::make_shared<Storage>(StorageFolders{base / "package", base / "s1", base / "c1"});
    Storage::setInstance(first);
    EXPECT_EQ(&Storage::instance(), first.get());
    // No local pointer keeps this second one, so it lives only as long as the registration holds
    // it.
    Storage::setInstance(std::make_shared<Storage>(StorageFolders{base / "package", base / "s2", base / "c2"}));
    EXPECT_EQ(Storage::instance().root(Folder::Storage), fs::canonical(base / "s2"));
    // Unregisters the instance before TearDown removes the folders it works in.
    Storage::setInstance(nullptr);
}

// The environment comes in as a function, so the cases don't depend on the variables of the
// machine or change them.
TEST(StorageFolders, optionsThenXdgThenHome)
{
    const fs::path tmp = makeTempDir(fs::temp_directory_path());
    const fs::path exeDir = tmp / "repo/build/bin";
    fs::create_directories(exeDir);
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        StorageFolders::Options options;
        fs::path storage, cache;
    };
    // An option wins over the XDG variables, and those win over HOME. An XDG value that is
    // relative or empty counts as unset. Storage and cache are settled separately: in the last
    // case storage comes from the option, while the cache, with no XDG_CACHE_HOME, falls back to
    // HOME.
    const Case cases[] = {
        {"xdg", {{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CACHE_HOME", "/c"}}, {}, "/d/orvessa", "/c/orvessa"},
        {"home", {{"HOME", "/home/u"}}, {}, "/home/u/.local/share/orvessa", "/home/u/.cache/orvessa"},
        {"relative xdg ignored", {{"HOME", "/home/u"}, {"XDG_DATA_HOME", "rel"}, {"XDG_CACHE_HOME", ""}}, {},
         "/home/u/.local/share/orvessa", "/home/u/.cache/orvessa"},
        {"option", {{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/d"}}, {"/given/storage", ""}, "/given/storage",
         "/home/u/.cache/orvessa"},
    };
    for (const auto& c : cases) {
        auto env = [&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        StorageFolders folders = StorageFolders::choose(c.options, env, exeDir);
        EXPECT_EQ(folders.storage, c.storage) << c.what;
        EXPECT_EQ(folders.cache, c.cache) << c.what;
    }

    // Answers "/h" to every name; just the package folder is checked from here on.
    auto noEnv = [](const char*) -> std::optional<std::string> { return "/h"; };
    // No package folder has been made near the program yet, so the choice falls to one under the
    // current directory.
    EXPECT_EQ(StorageFolders::choose({}, noEnv, exeDir).package, fs::absolute("package"));
    // The program's folder is repo/build/bin, so this lies beside build, two levels up, and is now
    // found in place of the current directory's.
    fs::create_directories(tmp / "repo/package");
    EXPECT_EQ(StorageFolders::choose({}, noEnv, exeDir).package, fs::canonical(tmp / "repo/package"));
    // The option wins even though a folder was found, and is taken as given although no such
    // folder was made here.
    EXPECT_EQ(StorageFolders::choose({"", "/given/package"}, noEnv, exeDir).package, "/given/package");
    fs::remove_all(tmp);
}

} // namespace

// One holder of a folder at a time; the hold ends with its holder.
TEST(FolderLockTest, aSecondHoldOnTheFolderIsRefusedUntilTheFirstEnds)
{
    // The process id keeps test processes running at the same time apart. Removing the folder
    // first clears what an earlier process with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("qv-lock-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string error;
    auto first = FolderLock::acquire(dir / "storage", &error);
    ASSERT_TRUE(first.has_value()) << error;
    // Both holds are tried in one process, so the lock has to work within a process too; POSIX
    // record locks, which belong to the process as a whole, would let the second one through.
    EXPECT_FALSE(FolderLock::acquire(dir / "storage", &error).has_value());
    EXPECT_EQ(error, "in use");
    // Another folder isn't affected by the hold. The result is a temporary, so this hold ends with
    // the statement.
    EXPECT_TRUE(FolderLock::acquire(dir / "other").has_value());
    // Dropping the holder is all it takes to release the folder; there is no separate unlock call.
    first.reset();
    EXPECT_TRUE(FolderLock::acquire(dir / "storage").has_value());
    fs::remove_all(dir);
}
