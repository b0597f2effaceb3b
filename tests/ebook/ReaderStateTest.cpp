#include <gtest/gtest.h>

#include "ebook/factories/DataFactory.h"
#include "ebook/model/EBookModel.h"
#include "platform/events/Event.h"

using namespace qv;
using namespace qv::ebook;

namespace {

// A reader brought to its default state; unless given data, a later visit with every tutorial seen.
struct Reader {
    std::vector<std::string> saves;
    std::vector<std::string> calls;
    std::vector<std::string> updates;
    std::unique_ptr<EBookModel> model;

    explicit Reader(bool standalone, bool parent = false, Json data = Json())
    {
        EBookModel::Links links;
        links.parentMode = parent;
        links.standalone = standalone;
        links.save = [this](const std::string& text) { saves.push_back(text); };
        links.back = [this] { calls.push_back("host-back"); };
        links.contentsNext = [this](bool tests) { calls.push_back(tests ? "tests-next" : "contents-next"); };
        links.indexPrev = [this] { calls.push_back("index-prev"); };
        links.keyOpen = [this](bool iconOnly) { calls.push_back(iconOnly ? "icon" : "keyboard"); };
        model = std::make_unique<EBookModel>(links);
        model->addEventListener(EBookModel::UPDATED, [this](platform::Event& e) {
            updates.push_back(*static_cast<platform::ValueEvent&>(e).valueAs<std::string>());
        });
        if (data.is_null()) {
            data = DataFactory::getUserDataTemplate();
            for (auto& r : data) {
                r["launched"] = true;
                r["tutorials"] = {{"toc", true}, {"indices", true}, {"highlights", true}};
            }
        }
        model->setUserData(DataFactory::getUserDataEntity(data));
        model->appReady();
    }
    std::string go(const std::string& step)
    {
        if (step == "tab0" || step == "tab1" || step == "tab2")
            model->menuSelect(step.back() - '0');
        else if (step == "entry")
            model->contentSelect();
        else if (step == "test")
            model->testsContentSelect();
        else if (step == "index-entry")
            model->indexSelect();
        else if (step == "hide")
            model->hide();
        else if (step == "show")
            model->show();
        else
            model->navTap(step);
        return model->getState();
    }
};

TEST(ReaderState, TransitionTable)
{
    struct Row {
        bool standalone;
        std::vector<std::string> steps;
        std::vector<std::string> states;
    };
    const std::vector<Row> rows = {
        // Menu goes back to the index or the tests contents it came from, else to the contents.
        {true, {"tab1", "index-entry", "menu"}, {"indices", "reader", "indices"}},
        {true, {"tab0", "entry", "menu"}, {"content", "reader", "content"}},
        {true, {"tab2", "test", "menu"}, {"tests-content", "tests", "tests-content"}},
        {true, {"tab1", "menu"}, {"indices", "content"}},
        // Back, standalone: the strips go to where they came from, the lists to the strips.
        {true, {"tab1", "index-entry", "back"}, {"indices", "reader", "indices"}},
        {true, {"back"}, {"content"}}, // history "launched" counts as the contents
        {true, {"tab0", "back"}, {"content", "reader"}},
        {true, {"tab1", "back"}, {"indices", "reader"}},
        {true, {"tab2", "back"}, {"tests-content", "tests"}},
        {true, {"hide", "show", "back"}, {"hidden", "reader", "content"}},
        // Embedded: Back is the host's, the state stays.
        {false, {"tab1", "back"}, {"indices", "indices"}},
        {false, {"back", "menu"}, {"reader", "content"}},
        {false, {"tab3", "unknown-key"}, {"reader", "reader"}},
    };
    for (const auto& r : rows) {
        std::string trace;
        for (const auto& s : r.steps)
            trace += s + " ";
        SCOPED_TRACE(std::string(r.standalone ? "standalone: " : "embedded: ") + trace);
        Reader reader(r.standalone);
        ASSERT_EQ(reader.model->getState(), "reader");
        for (size_t i = 0; i < r.steps.size(); ++i)
            EXPECT_EQ(reader.go(r.steps[i]), r.states[i]) << "after " << r.steps[i];
    }
    Reader embedded(false);
    embedded.go("back");
    EXPECT_EQ(embedded.calls, (std::vector<std::string>{"host-back"}));
}

TEST(ReaderState, NavigationKeysReachTheListsOfTheState)
{
    Reader r(true);
    r.go("tab0");
    r.go("next");
    r.go("tab2");
    r.go("next");
    r.go("tab1");
    r.go("previous");
    r.go("entry");
    r.go("next");
    r.go("soft-keyboard");
    r.model->openCloseKeyboard(false);
    r.go("soft-keyboard");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"contents-next", "tests-next", "index-prev", "keyboard", "icon"}));
}

TEST(ReaderState, FirstVisitTutorialsAndSaves)
{
    // First visit of the student: the contents with its tutorial; the launched mark is stored.
    Reader student(true, false, DataFactory::getUserDataTemplate());
    EXPECT_EQ(student.model->getState(), "content");
    EXPECT_EQ(student.model->getOverlay(), "tutorial");
    EXPECT_EQ(student.model->getOverlayData().value_or(""), "content");
    ASSERT_EQ(student.saves.size(), 1u);
    student.model->hide(); // hiding closes the tutorial, marks it seen and saves
    EXPECT_EQ(student.saves.size(), 2u);
    auto saved = DataFactory::getUserDataEntity(Json(student.saves.back()));
    EXPECT_TRUE(saved.getContent(false));
    EXPECT_FALSE(saved.getFirstLaunch(false));
    EXPECT_TRUE(saved.getFirstLaunch(true)); // the parent's record is untouched

    // In parent mode the reader brings no tutorial; the tests never do.
    Reader parent(true, true, DataFactory::getUserDataTemplate());
    parent.model->closeOverlay();
    parent.go("entry");
    EXPECT_EQ(parent.model->getOverlay(), "none");
    parent.go("tab2");
    parent.go("test");
    EXPECT_EQ(parent.model->getOverlay(), "none");
    parent.model->setScroll(0.2, true);

    // A later visit opens at the strip read last, with its zoom.
    Reader later(true, false, DataFactory::getUserDataEntity(Json(parent.saves.back())).toObject());
    EXPECT_EQ(later.model->getState(), "content"); // the student's own first visit
    Reader parentAgain(true, true, Json::parse(parent.saves.back()));
    EXPECT_EQ(parentAgain.model->getState(), "tests");
    parentAgain.model->setZoom(0.8, true);
    Reader parentThird(true, true, Json::parse(parentAgain.saves.back()));
    EXPECT_EQ(parentThird.model->getZoom(true), 0.8);
    EXPECT_EQ(parentThird.model->getZoom(false), 0.5);
}

TEST(ReaderState, AnnouncementsOverlaysAndHighlightStrips)
{
    Reader r(true);
    r.updates.clear();
    r.model->setState("reader");
    EXPECT_TRUE(r.updates.empty()); // the same state again is not announced
    r.model->setState("loading-content-progress", 0.3);
    r.model->setState("loading-content-progress", 0.6);
    EXPECT_EQ(r.updates.size(), 2u);
    EXPECT_EQ(r.model->getStateData().value_or(-1), 0.6);
    r.model->setOverlay("search", std::string("sine"));
    r.model->setOverlay("search", std::string("cosine"));
    EXPECT_EQ(r.model->getOverlayData().value_or(""), "sine");
    size_t saves = r.saves.size();
    r.model->closeOverlay(); // closing the search saves nothing
    EXPECT_EQ(r.saves.size(), saves);

    // A highlight save goes to the strip it was made on, even when the other strip is shown by then.
    r.model->menuSelect(2);
    r.model->internalSaveUserData(R"([{"page": 3, "shapes": []}])", true, false);
    EXPECT_EQ(r.model->getHighlights(false).size(), 1u);
    EXPECT_TRUE(r.model->getHighlights(true).empty());
    r.model->internalSaveUserData(R"([{"page": 1, "shapes": []}])", true);
    EXPECT_EQ(r.model->getHighlights(true).size(), 1u); // without a strip: the one shown

    // Dispose is final.
    r.model->dispose();
    r.go("tab0");
    EXPECT_EQ(r.model->getState(), "tests-content");
}

TEST(ReaderState, ZoomBeforeReadyIsNeitherKeptNorSaved)
{
    std::vector<std::string> saves;
    EBookModel::Links links;
    links.save = [&](const std::string& t) { saves.push_back(t); };
    EBookModel m(links);
    EXPECT_EQ(m.getState(), "none");
    m.show();
    EXPECT_EQ(m.getState(), "none");
    m.setUserData(DataFactory::getUserDataEntity(Json()));
    m.setZoom(0.9, false);
    EXPECT_EQ(m.getZoom(false), 0.5);
    EXPECT_TRUE(saves.empty());
}

} // namespace
