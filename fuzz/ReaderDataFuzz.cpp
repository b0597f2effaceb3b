// The saved reader data as the reader opens it: the stored text read into
// the two records, every setting read for both modes and strips, and each
// strip's highlights restored over a strip of three pages.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ebook/factories/DataFactory.h"
#include "ebook/vo/UserDataEntity.h"
#include "ebook/ui/Highlights.h"
#include "platform/codec/Codec.h"
#include "platform/display/Container.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (platform::codec::jsonNestingBeyond(text, 64))
        return 0;
    ebook::UserDataEntity entity = ebook::DataFactory::getUserDataEntity(Json(text));
    const std::vector<std::shared_ptr<platform::DisplayItem>> pages = {std::make_shared<platform::Container>(),
        std::make_shared<platform::Container>(), std::make_shared<platform::Container>()};
    for (bool parent : {false, true}) {
        entity.getFirstLaunch(parent);
        entity.tutorialsRequired(parent);
        entity.getKeyboard(parent);
        entity.getAlternateReading(parent);
        for (bool tests : {false, true}) {
            entity.getZoom(parent, tests);
            entity.getScroll(parent, tests);
            ebook::Highlights highlights{ebook::HighlightsConfig()};
            highlights.restore(entity.getHighlightsData(parent, tests), pages);
            highlights.toJSON();
        }
    }
    return 0;
}
