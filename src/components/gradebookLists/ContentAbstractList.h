#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"
#include "utils/SlicedTask.h"
#include "components/gradebookLists/ContentListConfig.h"

namespace qv {

class GradebookItemEntity;
class GradebookItemsEntity;
class IGradebookListItem;

// The rows of a gradebook list stacked one under the other in timer slices,
// one row view per row. Sends "creation-complete" when laid out and
// "list-click" for a row view's "tapped".
class ContentAbstractList : public platform::Container {
public:
    static constexpr const char* CREATION_COMPLETE = "creation-complete";
    static constexpr const char* LIST_CLICK = "list-click";
    static constexpr const char* TAPPED = "tapped";

    ContentAbstractList(ContentListConfig config, std::shared_ptr<GradebookItemsEntity> store);
    ~ContentAbstractList() override;

    void validate();
    void updateContent();
    void updateData(const GradebookItemsEntity& store);
    bool created() const { return _created; }
    int getID() const { return 0; }
    void dispose();
    const ContentListConfig& config() const { return _config; }
    const std::vector<std::shared_ptr<IGradebookListItem>>& shownViews() const { return _shown; }

protected:
    virtual std::shared_ptr<IGradebookListItem> generateItem();

private:
    bool layOut();
    void finish();

    ContentListConfig _config;
    std::shared_ptr<GradebookItemsEntity> _store;
    std::map<int, std::shared_ptr<GradebookItemEntity>> _laidOut;
    std::vector<std::shared_ptr<IGradebookListItem>> _shown;
    std::shared_ptr<IGradebookListItem> _pattern;
    bool _started = false, _created = false, _disposed = false;
    SlicedTask _slices;
    int _position = -1;
    double _y = 0;
    double _rowW = 0, _rowH = 0; // the pattern row's size, read at each tick's start
    platform::ListenerScope _itemListeners; // on the rows' items
};

} // namespace qv
