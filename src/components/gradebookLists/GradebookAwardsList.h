#pragma once

#include "components/gradebookLists/GradebookAbstractList.h"

namespace qv {

// The awards pane over "awardsAsset" (its frame "border"). Nothing feeds it
// awards yet: with none, its "emptyText" says so.
class GradebookAwardsList : public GradebookAbstractList {
public:
    static constexpr const char* NO_AWARDS = "No awards yet.";

    explicit GradebookAwardsList(std::shared_ptr<platform::Container> panel);

protected:
    std::shared_ptr<platform::DisplayItem> getBorder() const override;
    void itemsParsed() override;
};

} // namespace qv
