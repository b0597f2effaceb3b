#pragma once

#include "components/gradebookLists/GradebookAbstractList.h"

namespace qv {

// The awards pane over "awardsAsset" (its frame "border"). The course has no
// source of awards: with none, its "emptyText" says so. Only under the
// developer switch is it fed sample rows, which say that they are samples.
class GradebookAwardsList : public GradebookAbstractList {
public:
    static constexpr const char* NO_AWARDS = "No awards.";
    // How many sample rows the developer switch brings, drawn between these.
    static constexpr int SAMPLES_MIN = 5;
    static constexpr int SAMPLES_MAX = 30;

    explicit GradebookAwardsList(std::shared_ptr<platform::Container> panel);

    // `count` sample awards, ids 0 to count - 1: a section from 1 to 99, a
    // lesson from 1 to 140 and, about every other row, a test from 1 to 10.
    static Json getFakeData(int count);

protected:
    std::shared_ptr<platform::DisplayItem> getBorder() const override;
    void itemsParsed() override;
};

} // namespace qv
