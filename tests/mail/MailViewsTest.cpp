/*
 * Runs the mail module's views on a test stage and checks what a user would see and what the host
 * is told. The first fixture drives the module directly: it registers it, feeds it JSON, waits for
 * the launch callback, then taps items through the input and moves the clock by hand. Host
 * callbacks are logged as strings in the order they arrive, so tests compare whole sequences. The
 * second fixture drives the messages form that hosts the module behind a page header. Both empty
 * the shared factories again when they are torn down.
 */
#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScrollKit.h"
#include "components/AwardCertificate.h"
#include "components/ui/Scroller.h"
#include "constants/Config.h"
#include "mail/constants/ActionsKeys.h"
#include "mail/constants/AppStates.h"
#include "mail/factories/DataFactory.h"
#include "mail/factories/UIFactory.h"
#include "mail/main/Mail.h"
#include "mail/main/MailModule.h"
#include "mail/model/MailsModel.h"
#include "mail/ui/LoadScreen.h"
#include "mail/ui/MailItem.h"
#include "mail/ui/MailsList.h"
#include "mail/ui/NoMails.h"
#include "mail/ui/SortingEntity.h"
#include "mail/ui/SortingsEntity.h"
#include "mail/view/MailDialog.h"
#include "mail/view/Messages.h"
#include "mail/view/Sounds.h"
#include "mail/model/MailsSoundsModel.h"
#include "platform/media/SoundSystem.h"
#include "utils/InstallFolders.h"
#include "mail/vo/MessageEntity.h"
#include "mail/vo/interfaces/IMessagesEntity.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "mail/ui/MailPopupImages.h"
#include "mail/ui/MailPopupRegular.h"
#include "components/PageHeader/StudentPageHeader.h"
#include "constants/QVEvents.h"
#include "views/base/AssetContainer.h"
#include "views/screens/MessagesForm2.h"

using namespace qv;
using namespace qv::mail;

namespace {

// The module on a stage as the messages screen runs it: data, then the launch.
struct MailViews : qv::scrollkit::ScrollFixture {
    // Shared with the stage once started. It stays null in tests that never call start.
    std::shared_ptr<Mail> mail;
    // The host callbacks in order of arrival, as a verb and the message id: "archive 1" for the
    // request, "archived 1" once it is done.
    std::vector<std::string> calls;
    // Run on each tick while the launch is awaited.
    std::function<void()> eachTick;

    // The base set-up comes first because it provides the stage and clock. The clip loader returns
    // an empty string on success and otherwise a text, which the assertion prints.
    void SetUp() override
    {
        ScrollFixture::SetUp();
        ASSERT_EQ(qv::testing::loadPackageClips("mail.json"), "");
        MailModule::registerWith();
    }
    // Runs while the base fixture's stage and loop still exist, so the module can be taken down
    // and given 100 ms to finish what it had scheduled. The factories are emptied last so that
    // they do not carry over into the next test. The module may already be disposed here, so a
    // second dispose must do nothing.
    ~MailViews() override
    {
        if (mail)
            mail->dispose();
        advance(100);
        Mail::factories().fill(nullptr);
    }
    // Brings the module up and returns once it has launched. A test that calls this twice must
    // clear calls in between, or the old "launch" entry ends the wait at once.
    void start(const Json& data, Json settings = Json::object())
    {
        Json base = {{"background", false}, {"autoLaunch", false}, {"headquarters", true}};
        // Values in settings win over the defaults: {"standalone", true} is added, and a key that
        // exists in both is replaced.
        base.update(settings);
        MailHandlers h;
        h.launch = [this] { calls.push_back("launch"); };
        h.read = [this](int32_t id) { calls.push_back("read " + std::to_string(id)); };
        h.archive = [this](int32_t id) { calls.push_back("archive " + std::to_string(id)); };
        h.archived = [this](int32_t id) { calls.push_back("archived " + std::to_string(id)); };
        h.restore = [this](int32_t id) { calls.push_back("restore " + std::to_string(id)); };
        h.restored = [this](int32_t id) { calls.push_back("restored " + std::to_string(id)); };
        h.sorting = [this] { calls.push_back("sorting"); };
        h.sorted = [this] { calls.push_back("sorted"); };
        mail = std::make_shared<Mail>(base, h);
        mail->validate();
        stage->addChild(mail);
        mail->show();
        mail->launch();
        mail->setMailData(data);
        mail->resize(960, 550, 1);
        // Waits at most 200 ticks of 42 ms, about 8.4 seconds of manual time, so a launch that
        // never comes ends in a failed expectation.
        for (int i = 0; i < 200 && std::find(calls.begin(), calls.end(), "launch") == calls.end(); ++i) {
            advance(42);
            if (eachTick)
                eachTick();
        }
        // Gives whatever the launch leaves running half a second to settle before a test looks at
        // the stage.
        advance(500);
    }
    Messages& page() { return *mail->messages(); }
    // Presses and releases at the item's centre in stage coordinates: a box at x 100 with width 40
    // is hit at 120. Going through the input tests the hit handling too, and the closing tick lets
    // the result take effect.
    void tap(const platform::DisplayItem& item)
    {
        const auto box = item.bounds(stage.get());
        const platform::Point at{box.x + box.width / 2, box.y + box.height / 2};
        input.pointerDown(at);
        input.pointerUp(at);
        advance(42);
    }
    // Returns the shown row with the lowest index, or null when no row is shown. The starting
    // value lies far above any index used here, so the first row seen always replaces it.
    std::shared_ptr<MailItem> firstRow(MailsList& list)
    {
        std::shared_ptr<MailItem> best;
        int index = 1 << 30;
        for (auto& [i, row] : list.shownRows())
            if (i < index)
                index = i, best = row;
        return best;
    }
};

// Dates fall as ids rise, so newest first puts message n at place n - 1; tests rely on this when
// they select {4, 3} or {3, 2}. Message 4 has markup in its course name, and message 5 names
// pictures that lie outside the package and must not be shown.
Json oneOfEach()
{
    return Json::parse(R"({"mails":[
        {"id":1,"date":"05/01/2019 10:00:00","subject":"Hello","body":"Text body","sender":"Bela"},
        {"id":2,"date":"04/01/2019 10:00:00","birthday":true,"body":"Happy Birthday Sam!","frontAsset":"birthday_dummy_card"},
        {"id":3,"date":"03/01/2019 10:00:00","postcard":true,"frontAsset":"postcard_dummy_card_front","backAsset":"postcard_dummy_card_back"},
        {"id":4,"date":"02/01/2019 10:00:00","award":{"date":"10/20/2019","firstName":"Ann","lastName":"Lee",
            "course":"Geo <b>&</b>","chapter":12,"signature":"Mira","isChapter":true},"frontAsset":"award_dummy_card"},
        {"id":5,"date":"01/01/2019 10:00:00","thank":true,"frontAsset":"../../etc/passwd","frontPath":"/etc/hosts",
            "backPath":"http://example.com/x.png"}]})");
}

TEST_F(MailViews, aLongMailboxLaysOutInSlicesWithPooledRows)
{
    start(Mail::generateMails(500, "unread"));
    EXPECT_EQ(calls.front(), "launch");
    EXPECT_EQ(mail->getState(), AppStates::INBOX);
    auto& inbox = *page().inboxList();
    ASSERT_TRUE(inbox.created());
    EXPECT_TRUE(page().inboxPane()->visible());
    EXPECT_FALSE(page().storagePane()->visible());
    // Rows exist for the visible part of the list and are reused while scrolling, so 500 messages
    // must yield a handful of rows and hardly any spares.
    const size_t shown = inbox.rowsOnShow();
    EXPECT_GT(shown, 3u);
    EXPECT_LT(shown, 12u) << "only the rows in view exist";
    EXPECT_LE(inbox.pooledRows(), 2u);
    // Newest first: the first row is the newest message.
    auto row = firstRow(inbox);
    ASSERT_NE(row, nullptr);
    const auto& list = mail->model()->store()->getInbox();
    EXPECT_EQ(row->mailId(), list.front()->id());
    // An unread row shows its sender in this field and its icon at frame 1; a stored message's
    // icon is at frame 3, as the archive test below checks.
    auto bold = row->design()->childAs<platform::TextBox>("bsender");
    EXPECT_EQ(bold->text(), list.front()->sender());
    EXPECT_EQ(row->design()->childAs<platform::Clip>("icon")->currentFrame(), 1);
}

TEST_F(MailViews, theListSlicesEndAtTheSameLimit)
{
    // The two counts lie on either side of the slice limit: 499 rows are laid out within
    // validate(), while 500 need one more tick.
    for (int count : {499, 500}) {
        Json data = Mail::generateMails(count, "unread");
        auto store = DataFactory::getInstance().getMessagesEntity(data, "none", "none");
        // No callback is needed, as the loop below polls isParsed() instead.
        store->init(nullptr);
        for (int i = 0; i < 10 && !store->isParsed(); ++i)
            advance(42);
        MailsListConfig settings;
        settings.messages = store;
        settings.itemGenerator = [] { return std::make_shared<MailItem>(); };
        settings.area = {0, 0, 1740, 710};
        settings.records = &DataFactory::getInstance();
        auto list = std::make_shared<MailsList>(settings);
        list->validate();
        EXPECT_EQ(list->created(), count == 499) << count;
        advance(42);
        EXPECT_TRUE(list->created()) << count;
        // Disposing twice must be harmless. The list goes before the store whose messages it
        // shows.
        list->dispose();
        list->dispose();
        store->dispose();
    }
}

TEST_F(MailViews, anEmptyMailboxShowsTheNoMessagesView)
{
    start(Json{{"mails", Json::array()}});
    EXPECT_EQ(calls, std::vector<std::string>{"launch"});
    EXPECT_EQ(mail->getState(), AppStates::INBOX_EMPTY);
    EXPECT_TRUE(page().emptyIcon()->visible());
    EXPECT_FALSE(page().blockIcon()->visible());
    EXPECT_FALSE(page().inboxPane()->visible());
    mail->storageAction();
    advance(100);
    EXPECT_EQ(mail->getState(), AppStates::ARCHIVED_EMPTY);
    EXPECT_TRUE(page().emptyIcon()->visible());
    // The storage page is not the start page, even when both lists are empty.
    EXPECT_FALSE(mail->isStartPage());
}

// One rule for the subject and the popup; cards only from the package's designs.
TEST_F(MailViews, eachKindOpensItsPopup)
{
    start(oneOfEach());
    auto& dialog = *mail->dialog();
    struct Case {
        int32_t id;
        std::shared_ptr<MailPopupBase> popup;
        // How many pictures the popup should hold: two for a postcard's faces, none for message 5,
        // whose paths are refused.
        size_t pictures;
    };
    const Case cases[] = {{1, dialog.regular(), 0},
                          {2, dialog.birthday(), 1},
                          {3, dialog.postcard(), 2},
                          {4, dialog.award(), 1},
                          {5, dialog.thank(), 0}};
    auto& inbox = *page().inboxList();
    for (const auto& c : cases) {
        std::shared_ptr<MailItem> row;
        for (auto& [i, r] : inbox.shownRows())
            if (r->mailId() == c.id)
                row = r;
        ASSERT_NE(row, nullptr) << c.id;
        // The tap goes to the row's hit area, and two seconds are enough for the popup to open
        // fully.
        tap(*row->hit());
        advance(2000);
        ASSERT_EQ(mail->model()->getOverlay(), AppStates::MAIL_DETAILS) << c.id;
        EXPECT_TRUE(c.popup->isShowed()) << c.id;
        EXPECT_EQ(dialog.popupFor(*mail->model()->getOverlayData()), c.popup);
        // The cast leaves out a popup that is not built on pictures, so the count is compared only
        // where it applies.
        if (auto* images = dynamic_cast<MailPopupImages*>(c.popup.get())) {
            EXPECT_EQ(images->pictures().size(), c.pictures) << c.id;
        }
        // The popup has to be gone before the next round taps a row in the list behind it.
        tap(*c.popup->button("close"));
        advance(500);
        EXPECT_FALSE(c.popup->isShowed()) << c.id;
    }
    // One read for each opened message, in opening order, and nothing from closing them.
    EXPECT_EQ(calls, (std::vector<std::string>{"launch", "read 1", "read 2", "read 3", "read 4", "read 5"}));
    EXPECT_TRUE(dialog.regular()->avatar() == nullptr) << "reset on close";
}

// The subject's kind and the popup's agree; a card without a body shows an empty field.
TEST_F(MailViews, theSubjectAndThePopupAgreeOnTheKind)
{
    // Each record fits two kinds, which fixes the precedence: birthday before thank, thank before
    // award, award before postcard. An empty award object still counts as an award.
    start(Json::parse(R"({"mails":[{"id":1,"birthday":true,"thank":true},{"id":2,"award":{},"postcard":true},
        {"id":3,"thank":true,"award":{"chapter":"x"}}]})"));
    auto& dialog = *mail->dialog();
    struct Case {
        int32_t id;
        const char* subject;
        std::shared_ptr<MailPopupBase> popup;
    };
    const Case cases[] = {{1, "Happy Birthday!", dialog.birthday()},
                          {2, "You got an Award!", dialog.award()},
                          {3, "Thank You!", dialog.thank()}};
    for (const auto& c : cases) {
        auto m = mail->model()->store()->getMessage(c.id);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->subject(), c.subject);
        EXPECT_EQ(dialog.popupFor(*m), c.popup) << c.id;
    }
    // The pair is the message id and its place in the list; -1 leaves the place open, so the id
    // alone finds the message.
    mail->model()->listSelect({1, -1}, false);
    advance(1000);
    ASSERT_TRUE(dialog.birthday()->isShowed());
    EXPECT_EQ(dialog.birthday()->bodyField()->text(), "") << "not the record's '-'";
    mail->model()->closeOverlay();
    advance(500);
    // An award whose number is not a number still gets its certificate, as number 0.
    mail->model()->listSelect({3, -1}, false);
    advance(1000);
    // The thank-you popup shows a certificate because the record also carries an award, even
    // though the award does not decide its kind.
    ASSERT_EQ(dialog.thank()->pictures().size(), 1u);
    auto* cert = dynamic_cast<AwardCertificate*>(dialog.thank()->pictures()[0].get());
    ASSERT_NE(cert, nullptr);
    EXPECT_EQ(cert->data().number, 0);
    EXPECT_FALSE(cert->data().isChapter);
}

TEST_F(MailViews, theCertificateNamesTheAwardWithItsCourseEscaped)
{
    start(oneOfEach());
    mail->model()->listSelect({4, 3}, false);
    advance(1000);
    auto& award = *mail->dialog()->award();
    ASSERT_EQ(award.pictures().size(), 1u);
    auto* cert = dynamic_cast<AwardCertificate*>(award.pictures()[0].get());
    ASSERT_NE(cert, nullptr);
    // The certificate's artwork has a frame for the course, found by its label; the text fields
    // sit inside this clip.
    auto mc = cert->source()->childAs<platform::Clip>("mc");
    EXPECT_EQ(cert->scaleX(), 1) << "fitted once, to the card's picture area";
    EXPECT_EQ(mc->currentFrameLabel(), Config::COURSE_ID);
    EXPECT_EQ(mc->childAs<platform::TextBox>("student_name")->text(), "Ann Lee");
    EXPECT_EQ(mc->childAs<platform::TextBox>("date")->text(), "October 20th 2019");
    // The field shows the course name with its tags as plain characters. The markup string below
    // shows why: the name is in capitals but its entities are in lower case, so capitals have to
    // come before escaping. Unescaped, <B> would act as formatting and vanish from the text.
    EXPECT_EQ(mc->childAs<platform::TextBox>("description")->text(), "FOR COMPLETING CHAPTER 12 OF GEO <B>&</B>");
    EXPECT_EQ(AwardCertificate::description(cert->data()),
              "FOR COMPLETING <font face=\"Copperplate Gothic Bold\">CHAPTER 12</font> OF "
              "<font face=\"Copperplate Gothic Bold\">GEO &lt;B&gt;&amp;&lt;/B&gt;</font>");
}

TEST_F(MailViews, certificateDatesAndWording)
{
    struct Case {
        const char* date;
        const char* text;
    };
    // Month comes first with slashes, year first with dashes, and a time after the date is
    // dropped. The suffix follows the last digit, 22 to nd and 31 to st, except that 11 to 13 take
    // th. Days keep two digits, as in 01st.
    const Case dates[] = {{"10/20/2019 10:05:38", "October 20th 2019"}, {"2019-10-20", "October 20th 2019"},
                          {"04/01/2020", "April 01st 2020"},          {"09/02/2020", "September 02nd 2020"},
                          {"03/03/2021", "March 03rd 2021"},          {"01/11/2021", "January 11th 2021"},
                          {"01/12/2021", "January 12th 2021"},        {"01/13/2021", "January 13th 2021"},
                          {"05/22/2021", "May 22nd 2021"},            {"12/31/2021", "December 31st 2021"}};
    for (const auto& c : dates) {
        AwardCertificate cert(UIFactory::clip("awards_source"), "PC", Json(c.date), "A", "B", "C", 1, "S");
        EXPECT_EQ(cert.data().dateText, c.text) << c.date;
    }
    // The last argument, false, turns CHAPTER into SECTION. The empty course name leaves the
    // sentence ending after "OF ".
    AwardCertificate section(UIFactory::clip("awards_source"), "ZZ", Json(), "", "", "", 7, "", false);
    EXPECT_EQ(section.source()->childAs<platform::Clip>("mc")->currentFrame(), 1) << "an unknown course: frame 1";
    EXPECT_EQ(section.source()->childAs<platform::Clip>("mc")->childAs<platform::TextBox>("description")->text(),
              "FOR COMPLETING SECTION 7 OF ");
    EXPECT_FALSE(section.data().dateText.empty()) << "a missing date is now";
    // A certificate without artwork must survive being fitted and disposed; reaching the end of
    // the test is the check.
    AwardCertificate empty(nullptr, "PC", Json(), "", "", "", 0, "");
    empty.fit({0, 0, 10, 10});
    empty.dispose();
}

TEST_F(MailViews, aPostcardTurnsAndReopensOnItsFront)
{
    start(oneOfEach());
    auto& card = *mail->dialog()->postcard();
    mail->model()->listSelect({3, 2}, false);
    advance(1000);
    ASSERT_TRUE(card.rotateButton()->visible());
    EXPECT_EQ(card.rotateLabel(), "See back");
    tap(*card.rotateButton());
    advance(1000);
    EXPECT_FALSE(card.showingFront());
    EXPECT_EQ(card.rotateLabel(), "See front");
    // Picture 1 is the postcard's back, so it is the one on show after the turn.
    EXPECT_TRUE(card.pictures()[1]->visible());
    mail->model()->closeOverlay();
    advance(500);
    // The card was closed on its back. Opening the same message again must start from the front,
    // so the turn may not outlive the popup.
    mail->model()->listSelect({3, 2}, false);
    advance(1000);
    EXPECT_TRUE(card.showingFront());
    EXPECT_EQ(card.rotateLabel(), "See back");
}

TEST_F(MailViews, archiveFromThePopupThenRestoreFromTheStorage)
{
    start(oneOfEach());
    mail->model()->listSelect({1, 0}, false);
    advance(2000);
    auto& popup = *mail->dialog()->regular();
    // The same popup serves both lists: it offers archive for an inbox message and restore for a
    // stored one.
    ASSERT_TRUE(popup.button("archive")->visible());
    EXPECT_FALSE(popup.button("restore")->visible());
    EXPECT_EQ(popup.contentHolder()->childAs<platform::TextBox>("sender")->text(), "Bela");
    tap(*popup.button("archive"));
    advance(500);
    EXPECT_EQ(calls.back(), "archived 1");
    // The host hears the request before the result, so "archive 1" comes just ahead of "archived
    // 1".
    EXPECT_EQ(calls[calls.size() - 2], "archive 1");
    EXPECT_EQ(mail->model()->store()->getArchive().size(), 1u);
    EXPECT_FALSE(popup.isShowed());
    mail->storageAction();
    advance(200);
    EXPECT_TRUE(page().storagePane()->visible());
    auto row = firstRow(*page().storageList());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->design()->childAs<platform::Clip>("icon")->currentFrame(), 3);
    tap(*row->hit());
    advance(2000);
    EXPECT_EQ(mail->model()->getOverlay(), AppStates::MAIL_DETAILS);
    ASSERT_TRUE(popup.isShowed());
    EXPECT_TRUE(popup.button("restore")->visible());
    tap(*popup.button("restore"));
    advance(500);
    EXPECT_EQ(calls.back(), "restored 1");
    // Restoring the last stored message leaves the user on the storage page, which now shows its
    // empty state.
    EXPECT_EQ(mail->getState(), AppStates::ARCHIVED_EMPTY);
    EXPECT_EQ(mail->model()->store()->getMessage(1)->status(), "read");
}

TEST_F(MailViews, loadScreenFadesInAfterItsDelayAndComesBackAtFullOpacity)
{
    auto screen = UIFactory::getInstance().getLoadScreen();
    stage->addChild(screen);
    ASSERT_TRUE(screen->isCreated()) << "it builds on reaching the stage";
    EXPECT_FALSE(screen->visible());
    EXPECT_EQ(screen->alpha(), 0);
    ASSERT_NE(screen->spinner(), nullptr);
    // The spinner is centred: half of 960 by 550 is 480, 275.
    EXPECT_EQ(screen->spinner()->x(), 480);
    EXPECT_EQ(screen->spinner()->y(), 275);
    const auto backing = screen->backing()->bounds(screen.get());
    EXPECT_EQ(backing.width, 960);
    EXPECT_EQ(backing.height, 550);

    // The result is the time in seconds until the fade is over: the 0.2 delay plus a fade of 0.1.
    // At 150 ms the screen is still waiting, and at 350 ms it is fully shown.
    EXPECT_DOUBLE_EQ(screen->show(0.2), 0.3);
    advance(150);
    EXPECT_FALSE(screen->visible()) << "not before its delay";
    advance(200);
    EXPECT_TRUE(screen->visible());
    EXPECT_EQ(screen->alpha(), 1);
    EXPECT_DOUBLE_EQ(screen->hide(0), 0.1);
    advance(200);
    EXPECT_FALSE(screen->visible());
    // Hiding sets the opacity back to 1 once the screen is invisible, which is why the next show
    // appears in full without a fade.
    EXPECT_EQ(screen->alpha(), 1);
    screen->show(0);
    advance(1);
    EXPECT_TRUE(screen->visible());
    EXPECT_EQ(screen->alpha(), 1) << "a later show is at full opacity at once";
    screen->resize(400, 300);
    EXPECT_EQ(screen->spinner()->x(), 200);
    EXPECT_EQ(screen->spinner()->y(), 150);
}

// Standalone, the module's own load screen lies over its views (under the
// shade); hosted there is none.
TEST_F(MailViews, theStandaloneModuleCoversItsLaunchAndItsStoreActions)
{
    start(oneOfEach());
    EXPECT_EQ(mail->loadScreen(), nullptr);
    // The first module is taken down and the log cleared before the next start, which waits for a
    // fresh "launch" entry.
    mail->dispose();
    calls.clear();

    start(oneOfEach(), {{"standalone", true}});
    auto screen = mail->loadScreen();
    ASSERT_NE(screen, nullptr);
    // One place below the overlay, so the shade covers the load screen too.
    EXPECT_EQ(mail->childIndex(screen.get()), mail->childIndex(mail->overlay().get()) - 1);
    EXPECT_FALSE(screen->visible()) << "gone at launch";

    mail->dispose();
    calls.clear();

    // A long mailbox lays out and sorts over several ticks: the cover shows
    // for the launch and for the re-sort a header starts, and goes with them.
    bool coveredLaunch = false;
    // The cover comes and goes inside start(), so it has to be watched from the tick hook. The
    // flag is a local held by reference, so the hook is cleared straight after the start.
    eachTick = [&] { coveredLaunch |= mail->loadScreen() && mail->loadScreen()->visible(); };
    start(Mail::generateMails(600, "unread"), {{"standalone", true}});
    eachTick = nullptr;
    EXPECT_TRUE(coveredLaunch);
    EXPECT_FALSE(mail->loadScreen()->visible());
    calls.clear();
    tap(*page().sorting()->headers()[2]->hit());
    bool coveredSort = false;
    // Looks at the cover before each advance, since it may be gone by the tick that reports
    // "sorted". The empty check guards back(), and 100 rounds bound the wait.
    for (int i = 0; i < 100 && (calls.empty() || calls.back() != "sorted"); ++i) {
        coveredSort |= mail->loadScreen()->visible();
        advance(42);
    }
    ASSERT_EQ(calls, (std::vector<std::string>{"sorting", "sorted"}));
    EXPECT_TRUE(coveredSort);
    advance(200);
    EXPECT_FALSE(mail->loadScreen()->visible());
}

// The tap sound comes from the package; a second tap restarts it.
TEST_F(MailViews, theTapSoundPlaysFromThePackage)
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    // Points the install folders at the source tree's package, taken from the environment or else
    // the current directory. The seam outlasts the test, so it is emptied again at the end.
    InstallFolders::seam().fill(InstallFolders::at(std::filesystem::path(root ? root : ".") / "package"));
    {
        // The inner block ends the sound objects before the folders are reset. Sounds gets a plain
        // pointer to the model, so the model is declared first and destroyed after it.
        platform::SoundSystem system{loop};
        auto model = std::make_shared<MailsSoundsModel>();
        auto sounds = std::make_shared<Sounds>();
        sounds->setSoundsModel(model.get());
        sounds->validate();
        for (int tap = 0; tap < 2; ++tap) {
            model->playSound("nav-tap");
            sounds->update(std::string(ActionsKeys::SOUND_PLAYED));
            // Still one sound after the second tap: it replaces the first and does not play over
            // it.
            EXPECT_EQ(system.playingCount(), 1u) << "tap " << tap;
        }
        EXPECT_EQ(sounds->lastPlayed(), "nav-tap");
    }
    InstallFolders::seam().fill(nullptr);
}

TEST_F(MailViews, sortHeadersCycleAndSortTheShownList)
{
    start(oneOfEach());
    auto& sorting = *page().sorting();
    ASSERT_EQ(sorting.headers().size(), 3u);
    EXPECT_EQ(sorting.sorting(), "by-date-descend");
    // The headers stand in the order sender, subject, date.
    auto date = sorting.headers()[2];
    auto sender = sorting.headers()[0];
    calls.clear();
    // Tapping the header already in use flips its direction, so newest first becomes oldest first
    // and message 5 leads. Tapping a different header, as below, starts ascending.
    tap(*date->hit());
    advance(200);
    EXPECT_EQ(sorting.sorting(), "by-date-ascend");
    EXPECT_EQ(calls, (std::vector<std::string>{"sorting", "sorted"}));
    EXPECT_EQ(mail->model()->store()->getInbox().front()->id(), 5);
    EXPECT_EQ(firstRow(*page().inboxList())->mailId(), 5);
    tap(*sender->hit());
    advance(200);
    EXPECT_EQ(sorting.sorting(), "by-sender-ascend");
    EXPECT_FALSE(date->arrow()->visible());
    // Arrow frame 2 stands for ascending and frame 1 for descending; an arrow shows only on the
    // header in use.
    EXPECT_EQ(sender->arrow()->currentFrame(), 2);
    sorting.setSorting(std::string("by-subject-descend"));
    EXPECT_TRUE(sorting.headers()[1]->arrow()->visible());
    EXPECT_EQ(sorting.headers()[1]->arrow()->currentFrame(), 1);
    EXPECT_FALSE(sender->arrow()->visible());
}

TEST_F(MailViews, blockedShowsItsNoticeAndNoLists)
{
    start(oneOfEach(), Json{{"blocked", true}});
    EXPECT_EQ(mail->getState(), AppStates::BLOCKED);
    EXPECT_TRUE(page().blockIcon()->visible());
    EXPECT_FALSE(page().emptyIcon()->visible());
    EXPECT_EQ(page().inboxList(), nullptr);
    calls.clear();
    // With no lists built, a header tap must not start a sort, so the host hears nothing.
    tap(*page().sorting()->headers()[0]->hit());
    EXPECT_TRUE(calls.empty());
}

TEST_F(MailViews, autoDisposeAfterAHide)
{
    start(oneOfEach(), Json{{"autoDispose", 1}});
    // hide(2) hides after two seconds: still visible at 1990 ms, gone at 2010. The autoDispose
    // second counts from then, so the module is disposed by 3010 ms, and its model with it.
    mail->hide(2);
    advance(1990);
    EXPECT_TRUE(mail->visible());
    advance(20);
    EXPECT_FALSE(mail->visible());
    EXPECT_FALSE(mail->isDisposed());
    advance(1000);
    EXPECT_TRUE(mail->isDisposed());
    EXPECT_TRUE(mail->model()->isDisposed());
}

} // namespace

namespace {

// The messages panel on its own holder: its header's two pages and Back.
struct MessagesPanel : qv::scrollkit::ScrollFixture {
    void SetUp() override
    {
        ScrollFixture::SetUp();
        ASSERT_EQ(qv::testing::loadPackageClips("mail.json"), "");
        // The form's page header has its own clips, which the mail package does not supply.
        ASSERT_EQ(qv::testing::loadPackageClips("headers.json"), "");
        MailModule::registerWith();
    }
    ~MessagesPanel() override
    {
        // Longer than the two seconds to hide plus one to release, so a module still closing is
        // finished before its factories go.
        advance(4000);
        Mail::factories().fill(nullptr);
    }
    // Leaves the clock alone, unlike the tap of the other fixture, so two taps in a row fall in
    // the same instant.
    void tap(const platform::DisplayItem& item)
    {
        const auto box = item.bounds(stage.get());
        input.pointerDown({box.x + box.width / 2, box.y + box.height / 2});
        input.pointerUp({box.x + box.width / 2, box.y + box.height / 2});
    }
};

TEST_F(MessagesPanel, backOnTheStoragePageReturnsAndTwoQuickBacksLeaveOnce)
{
    auto holder = std::make_shared<AssetContainer>();
    stage->addChild(holder);
    int backs = 0;
    holder->addEventListener(std::string(QVEvents::EVENT_VIEW_BACK), [&](platform::Event&) { ++backs; });
    std::vector<std::string> sent;
    auto form = std::make_shared<MessagesForm2>(holder, false);
    // The name is copied into each listener because the loop variable is gone when the event
    // arrives; the list is shared by reference and keeps the order.
    for (auto name : {QVEvents::EVENT_VIEW_MESSAGES_LOADING, QVEvents::EVENT_VIEW_MESSAGES_LOADED})
        form->addEventListener(std::string(name), [&sent, name](platform::Event&) { sent.emplace_back(name); });
    form->enable(); // before the module exists: nothing happens
    form->layout();
    for (int i = 0; i < 50 && sent.size() < 2; ++i)
        advance(42);
    advance(1000);
    EXPECT_EQ(sent, (std::vector<std::string>{"EVENT_VIEW_MESSAGES_LOADING", "EVENT_VIEW_MESSAGES_LOADED"}));
    auto& header = *form->header();
    // The right button opens the storage page and is hidden there. The left button is Back.
    tap(*header.getRightButton());
    advance(500);
    EXPECT_TRUE(form->onStoragePage());
    EXPECT_FALSE(header.getRightButton()->visible());
    EXPECT_EQ(form->mail()->getState(), mail::AppStates::ARCHIVED_EMPTY);
    tap(*header.getLeftButton());
    advance(500);
    EXPECT_FALSE(form->onStoragePage());
    EXPECT_TRUE(header.getRightButton()->visible());
    EXPECT_EQ(backs, 0) << "Back on the storage page stays on the screen";
    // Both taps come before the clock moves, as an impatient double tap would. The screen must be
    // left once, so a single event is expected.
    tap(*header.getLeftButton());
    tap(*header.getLeftButton());
    advance(100);
    EXPECT_EQ(backs, 1);
    advance(3100);
    EXPECT_TRUE(form->mail()->isDisposed()) << "hidden after 2 s, released a second later";
}

} // namespace
