/*
 * Sorts messages without moving the records themselves: start pairs each sort value "k" with the
 * record's place "i" in the source and launches the toolkit's sorter on these light items. When it
 * finishes, the places are turned back into a new list of records for the done function.
 */
#include "mail/vo/MessagesSorter.h"

#include "components/ui/AsyncQuickSorter.h"
#include "mail/constants/SortingTypes.h"
#include "mail/vo/MessageEntity.h"
#include "platform/codec/Json.h"

namespace qv::mail {

bool MessagesSorter::descending(const std::string& key)
{
    return key == SortingTypes::BY_DATE_DESCEND || key == SortingTypes::BY_SENDER_DESCEND ||
           key == SortingTypes::BY_SUBJECT_DESCEND;
}

MessagesSorter::MessagesSorter(MessageList source, std::string key, std::function<void(MessageList)> done)
    : _source(std::move(source)), _key(std::move(key)), _done(std::move(done))
{
}

MessagesSorter::~MessagesSorter() { dispose(); }

void MessagesSorter::start()
{
    const bool byDate = _key.rfind(SortingTypes::BY_DATE, 0) == 0;
    const bool bySender = _key.rfind(SortingTypes::BY_SENDER, 0) == 0;
    // The sorter hands a run of equal values back in reverse: given the list
    // backwards, equal values keep their order.
    Json items = Json::array();
    items.get_ref<Json::array_t&>().reserve(_source.size());
    // The test comes before the decrement, so the unsigned index never wraps: three records give
    // 2, 1, 0 and an empty list gives nothing.
    for (size_t i = _source.size(); i-- > 0;) {
        const auto& m = *_source[i];
        // Filled field by field: an initializer list would copy each value again.
        Json item = Json::object();
        item["k"] = byDate ? Json(m.dateInt()) : Json(bySender ? m.sender() : m.subject());
        item["i"] = i;
        items.push_back(std::move(item));
    }
    _sorter = std::make_unique<AsyncQuickSorter>(std::move(items), [this] {
        MessageList sorted;
        if (const auto* result = _sorter->sorted()) {
            sorted.reserve(result->size());
            for (const auto& item : *result)
                sorted.push_back(_source[item.at("i").get<size_t>()]);
        }
        // Called through a copy, because the call may dispose this sorter and so clear _done while
        // it runs.
        auto done = _done;
        if (done)
            done(std::move(sorted));
    });
    // Launched only once _sorter is set: a short list finishes inside launch, and the callback
    // reads _sorter.
    _sorter->launch(descending(_key), std::string("k"));
}

void MessagesSorter::dispose()
{
    if (_sorter)
        _sorter->dispose();
    _done = nullptr;
}

} // namespace qv::mail
