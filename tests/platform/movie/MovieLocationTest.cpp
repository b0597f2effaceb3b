/*
 * Checks how a location string is sorted into a package file, a storage file, a web address or a
 * refusal, and how the names of files beside a movie are derived from it. The results are compared
 * as plain values, so no file or server is needed.
 */
#include <gtest/gtest.h>

#include "platform/movie/MovieLocation.h"

using namespace qv::platform;

TEST(MovieLocationTest, readsFilesAddressesAndRefusals)
{
    using K = MovieLocation::Kind;
    using F = Storage::Folder;
    // For refused rows folder and name are only fillers, and for addresses the folder is; the loop
    // does not compare them.
    struct Case {
        const char* location;
        K kind;
        F folder;
        const char* name;
    };
    // A file location loses its query, while an address keeps it, since the server may need it.
    // The scheme is matched without regard to case.
    const Case cases[] = {
        {"lessons/12/lecture.movie?cbrk=1700000000000", K::File, F::Storage, "lessons/12/lecture.movie"},
        {"lessons/lecture.movie", K::File, F::Storage, "lessons/lecture.movie"},
        {"./package/bonusRoundTutorial/bonusRoundTutorial.movie", K::File, F::Package,
         "bonusRoundTutorial/bonusRoundTutorial.movie"},
        {"package/congrats/c1.movie", K::File, F::Package, "congrats/c1.movie"},
        {"https://content.example/l/1.movie?x=1", K::Url, F::Storage, "https://content.example/l/1.movie?x=1"},
        {"HTTP://content.example/a.movie", K::Url, F::Storage, "HTTP://content.example/a.movie"},
        {"", K::Refused, F::Storage, ""},
        {"../outside.movie", K::Refused, F::Storage, ""},
        {"lessons/../../etc/passwd", K::Refused, F::Storage, ""},
        {"package/../secret", K::Refused, F::Storage, ""},
        {"/etc/passwd", K::Refused, F::Storage, ""},
        {"file:///etc/passwd", K::Refused, F::Storage, ""},
        {"ftp://host/a.movie", K::Refused, F::Storage, ""},
        {"javascript:alert(1)", K::Refused, F::Storage, ""},
        {"a\\b.movie", K::Refused, F::Storage, ""},
    };
    for (const auto& c : cases) {
        auto l = MovieLocation::parse(c.location);
        EXPECT_EQ(l.kind, c.kind) << c.location;
        // A refusal has to carry a reason; its exact wording is left open.
        if (c.kind == K::Refused) {
            EXPECT_FALSE(l.reason.empty()) << c.location;
            continue;
        }
        EXPECT_EQ(l.name, c.name) << c.location;
        if (c.kind == K::File) {
            EXPECT_EQ(l.folder, c.folder) << c.location;
        }
    }
}

TEST(MovieLocationTest, filesBesideStayBeside)
{
    auto file = MovieLocation::parse("package/lessons/l1.movie");
    auto pic = file.beside("images/p 1.png");
    EXPECT_EQ(pic.kind, MovieLocation::Kind::File);
    EXPECT_EQ(pic.folder, Storage::Folder::Package);
    // The last part of the movie's name is replaced: "lessons/l1.movie" gives "lessons/" plus the
    // new name.
    EXPECT_EQ(pic.name, "lessons/images/p 1.png");
    EXPECT_EQ(MovieLocation::parse("top.movie").beside("a.png").name, "a.png");

    auto url = MovieLocation::parse("https://host.example/c/l1.movie?cbrk=5");
    // For an address the query is dropped and the space becomes %20; a file name keeps its space.
    EXPECT_EQ(url.beside("images/p 1.png").name, "https://host.example/c/images/p%201.png");
    // An address without a path gets the missing slash.
    EXPECT_EQ(MovieLocation::parse("https://host.example").beside("a.png").name, "https://host.example/a.png");

    // Leaving the folder gives a refused location as the result, for files and addresses alike.
    EXPECT_EQ(file.beside("../x.png").kind, MovieLocation::Kind::Refused);
    EXPECT_EQ(url.beside("/x.png").kind, MovieLocation::Kind::Refused);
}
