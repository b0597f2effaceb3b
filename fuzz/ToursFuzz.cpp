// The guided tours' configuration from the package, read for each kind of
// device the first byte picks, and every tour walked to its end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/codec/Codec.h"
#include "tutorials/TutorialsConfig.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (platform::codec::jsonNestingBeyond(text, 64))
        return 0;
    TutorialsConfig config(text, data[0] & 1, data[0] & 2);
    for (const char* id : {"parent-home", "student-home", "t"})
        if (auto* tour = config.getTutorial(id))
            while (auto* frame = tour->nextFrame())
                frame->clipName();
    return 0;
}
