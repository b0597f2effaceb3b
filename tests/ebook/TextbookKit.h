#pragma once

// The textbook with the whole application against the course server on
// loopback, as Ann reaches it: the book downloaded, opened from her home's
// e-book tile, the first lesson opened from the contents, the tutorials closed
// with their button, Back; and the reader row the device stores.

#include "EbookFixture.h"
#include "LessonRoadKit.h"
#include "ebook/main/EBook.h"
#include "ebook/model/EBookModel.h"
#include "ebook/main/Ebook4View.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/utils/TextbookPageFiles.h"
#include "ebook/ui/TableOfContent.h"
#include "ebook/view/NavigationSimplified.h"
#include "ebook/view/ReaderHome.h"
#include "ebook/view/ReaderViews.h"
#include "ebook/view/TutorialsScreen.h"
#include "utils/QVString.h"

namespace qv::ebooktest {

using namespace qv::lessonroadtest;

class TextbookRoadE2E : public LessonRoadE2E {
protected:
    // The package ships the textbook's description.
    void SetUp() override
    {
        LessonRoadE2E::SetUp();
        const char* root = std::getenv("QV_SOURCE_DIR");
        fs::copy(fs::path(root ? root : ".") / "package" / "ebook", dir / "package" / "ebook",
                 fs::copy_options::recursive);
        fs::copy(fs::path(root ? root : ".") / "package" / "answers", dir / "package" / "answers",
                 fs::copy_options::recursive);
    }
    std::shared_ptr<Ebook4View> page() const { return view() ? view()->activeViewAs<Ebook4View>() : nullptr; }
    ebook::EBook* book() const { return page() && page()->eBook() ? page()->eBook().get() : nullptr; }
    ebook::ReaderViews* reader() const
    {
        return book() ? dynamic_cast<ebook::ReaderViews*>(book()->views()) : nullptr;
    }
    ebook::EBookModel* state() const
    {
        return book() && book()->models() ? book()->models()->getAppModel() : nullptr;
    }
    bool readerShown() const
    {
        return reader() && reader()->home() && state() && state()->isLaunched() && !popups()->showingLoading();
    }
    ebook::NavigationSimplified& nav() const { return *reader()->home()->navigation(); }
    const ebook::ReaderHome::Strip& strip() const { return reader()->home()->bookStrip(); }

    // Every page the description names, in the storage's ebook folder, fetched by the downloads.
    void untilTheBookIsDownloaded()
    {
        const auto names = ebook::TextbookPageFiles::namesOf(ebook::test::sampleDescription());
        ASSERT_FALSE(names.empty());
        ASSERT_TRUE(settle(
            [&] {
                if (!model()->ebookAvailable)
                    return false;
                for (const auto& n : names)
                    if (!fs::exists(dir / "storage" / "ebook" / n))
                        return false;
                return true;
            },
            180000, 10))
            << tail();
    }
    void openFromTheHome()
    {
        auto home = view()->getMainMenuView();
        ASSERT_TRUE(home && home->getScreenMainMenu());
        tap(*home->getScreenMainMenu()->part("btnEbook"));
        ASSERT_TRUE(settle([&] { return readerShown(); }, 30000, 10)) << tail();
        pass(500);
    }
    // A tap on the middle of a part, which must be what the stage finds there.
    void tapPart(const platform::DisplayItem* item, const char* name)
    {
        ASSERT_NE(item, nullptr) << name;
        const auto r = item->bounds(item->root());
        const platform::DisplayItem* hit = shell->stage().itemAt({r.x + r.width / 2, r.y + r.height / 2});
        while (hit && hit != item)
            hit = hit->parent();
        EXPECT_EQ(hit, item) << name << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        tap(*item);
        pass(300);
    }
    // GOT IT on every tutorial page shown, once its entrance lets it take taps.
    void closeTutorials()
    {
        for (int i = 0; i < 6 && state()->getOverlay().starts_with("tutorial"); ++i) {
            ASSERT_TRUE(settle([&] { return takesTaps(reader()->tutorials()->button().get()); }, 3000, 10))
                << "the tutorial's button";
            ASSERT_NO_FATAL_FAILURE(tapPart(reader()->tutorials()->button().get(), "GOT IT"));
        }
        EXPECT_EQ(state()->getOverlay(), "none");
    }
    // From the contents' first tile into the reader, its tutorials closed.
    void openTheFirstLesson()
    {
        ASSERT_NO_FATAL_FAILURE(closeTutorials());
        auto contents = reader()->home()->contents(false);
        ASSERT_TRUE(contents && !contents->tiles().empty());
        ASSERT_NO_FATAL_FAILURE(tapPart(contents->tiles().front().get(), "lesson 1"));
        ASSERT_NO_FATAL_FAILURE(closeTutorials());
        ASSERT_EQ(state()->getState(), "reader");
    }
    void leaveWithBack()
    {
        ASSERT_NO_FATAL_FAILURE(tapPart(nav().button("back")->clip.get(), "Back"));
        ASSERT_TRUE(settle([&] { return !page() && !popups()->showingLoading(); }, 5000, 10)) << tail();
        pass(1000);
    }
    // The reader rows the device keeps for the signed-in student.
    Json storedReaderRows() const
    {
        const auto id = std::to_string(model()->getStudentSubscriptionData()->loggedInStudent()->id);
        const auto text = rows(dir / "storage" / "qv_PC.db", "SELECT data FROM ebook WHERE userID = '" + id + "'");
        return Json::parse(QVString::unescape(text), nullptr, false);
    }
    // The reader record of one mode in a stored list.
    static Json record(const Json& list, bool parent)
    {
        for (const auto& r : list)
            if (r.is_object() && r.value("parent", !parent) == parent)
                return r;
        return Json();
    }
};

} // namespace qv::ebooktest
