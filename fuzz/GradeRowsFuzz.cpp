// A server's list of grades as the synchronisation reads it: the rows taken
// (those within the course's bounds), then what the lesson builds from one:
// its score, its parts, and the progress strings of a new grade. The first
// byte picks the lesson list (even) or the test list (odd). A grade taken
// is within the bounds, so what is built from it stays small.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/data/Grade.h"
#include "platform/codec/Codec.h"
#include "platform/codec/Json.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool quiz = data[0] % 2 == 1;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (platform::codec::jsonNestingBeyond(text, 64))
        return 0;
    Json list = Json::parse(text, nullptr, false);
    if (list.is_discarded())
        return 0;
    for (Grade& g : Grade::fromServerList(list, quiz)) {
        if (g.boundsFault())
            std::abort();
        g.updateScore();
        g.calculateProblemsCorrect();
        g.checkAttempts(true);
        g.checkAttempts(false);
        g.getWorkValue();
        Grade fresh = g;
        fresh.createEmptyLessonData();
    }
    return 0;
}
