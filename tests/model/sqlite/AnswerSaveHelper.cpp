// Saves answers to the course database in a storage folder, one after
// another, and prints "saved N" once the save of answer N has reported
// success. The kill test stops it at random points and then looks for every
// answer it printed.
//
//   answer_save_helper STORAGE_DIR FIRST_N

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "constants/Config.h"
#include "model/data/AnswerData.h"
#include "model/sqlite/LocalDatabase.h"
#include "platform/core/RunLoop.h"
#include "platform/events/Event.h"
#include "platform/storage/Storage.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s STORAGE_DIR FIRST_N\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    long next = std::strtol(argv[2], nullptr, 10);

    qv::Config::COURSE_ID = "PC";
    qv::platform::RunLoop loop;
    qv::platform::Storage storage({dir / "package", dir / "storage", dir / "cache"});
    qv::LocalDatabase db(storage);

    auto answerFor = [](long n) {
        return qv::AnswerData(7, 11, "QV.PC.L001", "P" + std::to_string(n), "answer " + std::to_string(n), n % 2,
            1, "2024-01-01 10:00:" + std::to_string(n % 60), "2024-01-01 09:00:00");
    };
    auto saveNext = [&] { db.saveAnswer(answerFor(next)); };

    db.addEventListener(std::string(qv::Database::EVENT_DATABASE_INITIALIZED), [&](qv::platform::Event&) {
        std::printf("ready\n");
        std::fflush(stdout);
        saveNext();
    });
    db.addEventListener(std::string(qv::Database::EVENT_DATABASE_ERROR_INIT), [&](qv::platform::Event&) {
        std::fprintf(stderr, "the course database did not open\n");
        std::exit(1);
    });
    db.addEventListener(std::string(qv::LocalDatabase::EVENT_ANSWER_SAVED), [&](qv::platform::Event&) {
        std::printf("saved %ld\n", next);
        std::fflush(stdout);
        ++next;
        saveNext();
    });
    db.addEventListener(std::string(qv::LocalDatabase::EVENT_ANSWER_SAVE_FAIL), [&](qv::platform::Event&) {
        std::printf("failed %ld\n", next);
        std::fflush(stdout);
        saveNext();
    });
    db.init();
    loop.run();
    return 0;
}
