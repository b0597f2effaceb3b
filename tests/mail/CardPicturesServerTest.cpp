// A message card whose pictures are named by address, opened in the messages
// module against the course server on loopback: the front that the content
// host serves shows on the card; a back the host does not have, and a
// picture on another host, show nothing and tell the student nothing.
// (No message source of this build names pictures by address, so the
// module is handed such messages here, and the test is not labelled e2e.)

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LoopSettle.h"
#include "SampleContent.h"
#include "ScrollKit.h"
#include "constants/Config.h"
#include "mail/constants/AppStates.h"
#include "mail/main/Mail.h"
#include "mail/main/MailModule.h"
#include "mail/model/MailsModel.h"
#include "mail/ui/MailItem.h"
#include "mail/ui/MailPopupImages.h"
#include "mail/ui/MailsList.h"
#include "mail/view/MailDialog.h"
#include "mail/view/Messages.h"
#include "model/SampleServer.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"

using namespace qv;
using namespace qv::mail;
namespace fs = std::filesystem;

namespace {

// Runs the messages module against a live loopback server. SetUp points the content host at that
// server and installs a temporary storage, start() hands the module a mail list and waits for the
// inbox, and open() taps a row so that the dialog loads that card's pictures. The host setting,
// the storage instance and the module factories are static, so TearDown puts back or clears them.
// Where a load has to finish, the test waits on a condition through settle(), and advance() only
// lets a given time pass.
struct CardPicturesServer : qv::scrollkit::ScrollFixture {
    std::unique_ptr<qv::testing::SampleServer> server;
    std::shared_ptr<platform::Storage> storage;
    fs::path dir;
    std::string contentHost;
    std::shared_ptr<Mail> mail;

    void SetUp() override
    {
        ScrollFixture::SetUp();
        ASSERT_EQ(qv::testing::loadPackageClips("mail.json"), "");
        MailModule::registerWith();
        server = std::make_unique<qv::testing::SampleServer>("qv-card-pictures");
        courseserver::SampleContent::writeCardPictures(server->dir() / "content");
        // Read before the next line overwrites it, because TearDown must put the same value back
        // for later tests.
        contentHost = Config::CONTENT_HOST_ROOT;
        Config::CONTENT_HOST_ROOT = server->url() + "/content";
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("qv-card-device-" + std::to_string(::getpid()));
        fs::create_directories(dir / "package");
        fs::create_directories(dir / "storage");
        storage = std::make_shared<platform::Storage>(
            platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"});
        platform::Storage::setInstance(storage);
        // The test later searches this buffer for the failed load's line, so text from an earlier
        // test must not satisfy the search.
        Debug::clearBuffer();
    }
    void TearDown() override
    {
        // Null when the test ended before start() made the module, as googletest runs TearDown
        // even after a fatal failure in SetUp.
        if (mail)
            mail->dispose();
        advance(100);
        mail.reset();
        Mail::factories().fill(nullptr);
        platform::Storage::setInstance(nullptr);
        storage.reset();
        Config::CONTENT_HOST_ROOT = contentHost;
        server.reset();
        // With an error code, remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    bool settle(const std::function<bool()>& done, int64_t ms = 5000)
    {
        return qv::testing::settle(loop, done, ms, {});
    }
    void start(const Json& data)
    {
        mail = std::make_shared<Mail>(Json{{"background", false}, {"autoLaunch", false}, {"headquarters", true}});
        mail->validate();
        stage->addChild(mail);
        mail->show();
        mail->launch();
        mail->setMailData(data);
        mail->resize(960, 550, 1);
        // A failed ASSERT returns from this helper only, so the test wraps its calls in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(settle([&] { return mail->getState() == AppStates::INBOX; }, 10000));
        advance(500);
    }
    // A tap on the inbox row of the message.
    void open(int32_t id)
    {
        // Holds its own reference, so the row stays alive while the tap on it is handled.
        std::shared_ptr<MailItem> row;
        for (auto& [i, r] : mail->messages()->inboxList()->shownRows())
            if (r->mailId() == id)
                row = r;
        ASSERT_NE(row, nullptr) << id;
        tap(*row->hit());
    }
    void tap(const platform::DisplayItem& item)
    {
        // Measured in stage coordinates, which is what the pointer input takes; the tap lands on
        // the centre of the box.
        const auto box = item.bounds(stage.get());
        const platform::Point at{box.x + box.width / 2, box.y + box.height / 2};
        input.pointerDown(at);
        input.pointerUp(at);
        // Just over one frame at 24 frames a second (1000 / 24 is about 41.7 ms).
        advance(42);
    }
    // Uses the same root as SetUp gave to the content host, so these addresses count as the host's
    // own.
    std::string at(const std::string& path) const { return server->url() + "/content/" + path; }
};

TEST_F(CardPicturesServer, theContentHostsPictureShowsAndMissingOrForeignOnesShowNothing)
{
    const std::string front = at(courseserver::SampleContent::CARD_PICTURE);
    // The second message names the same picture path as the first but on another address, so only
    // the host can account for the different outcome.
    ASSERT_NO_FATAL_FAILURE(start(Json{{"mails",
        Json::array({Json{{"id", 1}, {"date", "05/01/2019 10:00:00"}, {"postcard", true}, {"frontPath", front},
                          {"backPath", at("cards/no_such_card.swf")}},
                     Json{{"id", 2}, {"date", "04/01/2019 10:00:00"}, {"thank", true},
                          {"frontPath", "http://127.0.0.2:9/content/" + std::string(courseserver::SampleContent::CARD_PICTURE)}}})}}));
    auto& dialog = *mail->dialog();

    ASSERT_NO_FATAL_FAILURE(open(1));
    auto& postcard = *dialog.postcard();
    // A slot exists as soon as a picture is accepted and stays null until its load ends, so the
    // size alone would not prove that the front arrived.
    ASSERT_TRUE(settle([&] { return postcard.isShowed() && postcard.pictures().size() == 2 && postcard.pictures()[0]; }))
        << Debug::getBuffer().substr(0, 3000);
    // The missing back has had its answer too.
    ASSERT_TRUE(settle([&] { return Debug::getBuffer().find("no_such_card.swf did not load") != std::string::npos; }))
        << Debug::getBuffer().substr(0, 3000);
    advance(500);
    const auto& picture = postcard.pictures()[0];
    auto holder = postcard.design()->childAs<platform::Container>("pictures");
    // Counts only once both loads have been answered; checked earlier, a back still loading would
    // pass for a missing one.
    ASSERT_EQ(holder->numChildren(), 1) << "only the front shows";
    EXPECT_EQ(holder->childAt(0), picture);
    EXPECT_DOUBLE_EQ(picture->alpha(), 1);
    EXPECT_NE(picture->mask(), nullptr) << "masked as a picture by path is";
    EXPECT_NEAR(picture->width(), postcard.bodyArea().width, 1e-6) << "fitted to the card";
    EXPECT_DOUBLE_EQ(picture->scaleY(), picture->scaleX()) << "in its own proportions";
    EXPECT_GT(picture->scaleX(), 1) << "the picture is smaller than the card";
    EXPECT_EQ(postcard.pictures()[1], nullptr) << "the back the host lacks shows nothing";
    tap(*postcard.rotateButton());
    EXPECT_TRUE(postcard.showingFront()) << "there is no back to turn to";
    EXPECT_EQ(mail->model()->getOverlay(), AppStates::MAIL_DETAILS) << "the card stays open, no notice over it";

    tap(*postcard.button("close"));
    advance(500);
    ASSERT_NO_FATAL_FAILURE(open(2));
    auto& thanks = *dialog.thank();
    ASSERT_TRUE(settle([&] { return thanks.isShowed(); }));
    // Nothing signals a picture that is never fetched, so the test gives one a second to turn up.
    advance(1000);
    // The list is empty here, whereas the missing back above kept a null slot: a refused address
    // is never given one.
    EXPECT_TRUE(thanks.pictures().empty()) << "a picture of another host is not fetched";
    EXPECT_FALSE(thanks.rotateButton()->visible());
    EXPECT_EQ(mail->model()->getOverlay(), AppStates::MAIL_DETAILS);
}

} // namespace
