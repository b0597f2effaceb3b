// A student's way in, the program against the course server on loopback, on
// a device set up before and driven through the input layer: the selector
// lists the device's students, a wrong password gives Code-B3, the right one
// reaches the student home with the student's wallpaper and name, Logout
// brings the selector back; the same sign-in works with the server stopped,
// and the header's online mark follows connectivity.

#include <cairo.h>
#include <sqlite3.h>

#include <fstream>

#include "ControllerKit.h"
#include "platform/codec/Json.h"
#include "SampleMedia.h"
#include "components/OnlineIndicator.h"
#include "components/unscroller/Unscroller.h"
#include "components/PageHeader/PageHeaderUI.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "popups/Alert.h"
#include "views/UserMainMenuView.h"
#include "views/screens/StudentHomeMainMenu.h"
#include "views/screens/StudentLoginPasswordForm.h"

using namespace qv;
using namespace qv::controllertest;

namespace {

constexpr int CHUNK = 10;

class StudentLoginRoadE2E : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        const char* root = std::getenv("QV_SOURCE_DIR");
        for (const auto& entry : std::filesystem::directory_iterator(std::string(root ? root : ".") + "/package/clips")) {
            if (entry.path().extension() == ".json") {
                ASSERT_EQ(qv::testing::loadPackageClips(entry.path().filename().string()), "") << entry.path();
            }
        }
    }

    // The device as the first run leaves it (the course tables, the account,
    // Ann and Ben on this device, the set-up key), through a model of its own
    // that is gone before the application starts; Ann's wallpaper is on the
    // device as the downloads leave it.
    void prepareDevice(const std::string& url)
    {
        useServer(url);
        auto model = std::make_unique<QVModel>();
        model->init();
        ASSERT_TRUE(settle([] { return QVModel::databaseReady(); }));
        model->initCommunications();
        ASSERT_TRUE(settle([&] { return model->isOnline(); })) << "the probes did not answer";
        std::optional<bool> done;
        model->rebuildConfigTables([&](bool ok) { done = ok; });
        ASSERT_TRUE(settle([&] { return done.has_value(); }));
        int lessons = 0, bonus = 0;
        auto fetchAndSave = [&](const std::string& name, int first, int last) {
            std::optional<Json> reply;
            model->commGetTable(name, [&](const Json& r) { reply = r; }, first, last);
            ASSERT_TRUE(settle([&] { return reply.has_value(); }, 10000)) << name;
            TableData table;
            table.parseServerData(*reply);
            if (name == "course" && table.getRowCount() > 0) {
                lessons = table.getRowAtIndex(0).lessoncount;
                bonus = table.getRowAtIndex(0).bonuscount;
            }
            std::optional<bool> saved;
            model->saveTable(table, [&](bool ok) { saved = ok; });
            ASSERT_TRUE(settle([&] { return saved.has_value(); }, 10000)) << name;
        };
        for (auto name : ConfigTables::all) {
            std::string table(name);
            if (table == "bonusprob" && bonus == 0)
                continue;
            if (table == "lssnprob") {
                for (int first = 1; first <= lessons; first += CHUNK)
                    fetchAndSave(table, first, first + CHUNK - 1);
                continue;
            }
            fetchAndSave(table, -1, -1);
        }
        auto write = [&](const std::string& key, const std::string& value) {
            std::optional<bool> ok;
            model->setKey(key, value, [&](bool v) { ok = v; });
            ASSERT_TRUE(settle([&] { return ok.has_value(); }));
        };
        write("parentkey", "parent@example.com");
        std::optional<bool> downloaded;
        model->downloadSubscriptions([&](bool ok, const std::string&) { downloaded = ok; }, true);
        ASSERT_TRUE(settle([&] { return downloaded.has_value(); }, 10000));
        ASSERT_EQ(downloaded, true);
        std::optional<bool> loaded;
        auto accounts = model->getStudentSubscriptionData();
        accounts->loadAndNotify([&](bool ok) { loaded = ok; });
        ASSERT_TRUE(settle([&] { return loaded.has_value(); }));
        auto ann = accounts->getStudentById(11);
        auto ben = accounts->getStudentById(12);
        ASSERT_TRUE(ann && ben);
        ann->onDevice = ben->onDevice = true;
        bool saved = false;
        model->saveStudentsOnDevice({ann, ben}, [&] { saved = true; });
        ASSERT_TRUE(settle([&] { return saved; }));
        write("configtablesdownloaded", "1700000000000");
        model.reset();
        dropSubmodels();
        Communications::reset();
        for (const char* file : {"qv_PC.db", "downloads.db"})
            ASSERT_TRUE(loop.runUntil([&] { return unlocked(dir / "storage" / file); }, 10000)) << file;

        // Ann keeps the course's first wallpaper; a bright red sheet tells it from the default.
        auto picture = courseserver::Picture::draw(96, 55, [](cairo_t* cr) {
            cairo_set_source_rgb(cr, 1, 0, 0);
            cairo_paint(cr);
        });
        std::filesystem::create_directories(dir / "storage" / "wallpaperimages");
        std::ofstream(dir / "storage" / "wallpaperimages" / "DN.jpg", std::ios::binary)
            << courseserver::SampleMedia::jpeg(picture);
    }

    static bool unlocked(const std::filesystem::path& file)
    {
        sqlite3* db = nullptr;
        bool free = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, "BEGIN EXCLUSIVE; ROLLBACK;", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return free;
    }

    // The application started and its road run to the ready selector.
    void startToSelector()
    {
        startApp();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        auto ended = [&] {
            const auto& steps = controller()->startupSteps();
            return selectorNames().has_value() && !popups()->showingLoading() &&
                   (controller()->startupStep() == "loginScreenReady" ||
                    std::find(steps.begin(), steps.end(), "uploadAnswersAndViews") == steps.end());
        };
        ASSERT_TRUE(settle(ended, 120000, 10)) << "last step " << controller()->startupStep();
        pass(600); // the picker builds its page a frame later; the entrance ends
    }

    void pass(int64_t ms) { settle([] { return false; }, ms, 10); }

    std::shared_ptr<StudentLoginPasswordForm> lastForm;

    std::shared_ptr<StudentLoginSelectorScreen> selector() const
    {
        return login() ? login()->getStudentLoginScreen() : nullptr;
    }
    std::shared_ptr<StudentLoginPasswordForm> form() const
    {
        return login() ? login()->getStudentLoginPasswordForm() : nullptr;
    }

    void tapTag(int position)
    {
        auto s = selector();
        ASSERT_TRUE(s && s->picker());
        auto tag = s->picker()->clip()->childByName("nametag" + std::to_string(position));
        ASSERT_NE(tag, nullptr);
        tap(*tag);
        pass(600);
    }

    void type(const std::string& text)
    {
        for (char c : text) {
            shell->input().keyDown(c, static_cast<char32_t>(c));
            shell->input().keyUp(c, static_cast<char32_t>(c));
        }
        loop.pump();
    }

    // Ann's password typed and entered with the Enter key (on a device build
    // the on-screen keyboard covers Next); the answer has come when this returns.
    void signInAsAnn(const std::string& password)
    {
        tapTag(1);
        auto f = form();
        ASSERT_NE(f, nullptr) << "no password form";
        lastForm = f;
        type(password);
        ASSERT_EQ(f->getPassword(), password);
        EXPECT_TRUE(f->nextEnabled());
        shell->input().keyDown(platform::KeyCodes::ENTER);
        shell->input().keyUp(platform::KeyCodes::ENTER);
        loop.pump();
        EXPECT_TRUE(f->locked()) << "locked while the sign-in runs";
        ASSERT_TRUE(settle([&] { return !popups()->showingLoading(); }, 30000, 10));
    }

    std::shared_ptr<Alert> message() const { return std::dynamic_pointer_cast<Alert>(popups()->popupWindow()); }
    std::string messageText() const
    {
        auto alert = message();
        return alert && alert->messageField() ? alert->messageField()->text() : "";
    }
    std::string messageCode() const
    {
        auto alert = message();
        return alert && alert->errorField() ? alert->errorField()->text() : "";
    }
    // The message's only button, after its fade-in.
    void closeMessage()
    {
        pass(1000);
        auto alert = message();
        ASSERT_TRUE(alert && alert->buttonClips().size() == 1);
        tap(*alert->buttonClips()[0]);
        pass(1000);
    }

    // The selector header's online mark: frame 1 online, 2 offline.
    int selectorMarkFrame() const
    {
        auto s = selector();
        auto header = s ? std::dynamic_pointer_cast<PageHeaderUI>(s->headerMC) : nullptr;
        if (!header || !header->indicator())
            return 0;
        auto picture = std::dynamic_pointer_cast<platform::Clip>(header->indicator()->childAt(0));
        return picture ? picture->currentFrame() : 0;
    }

    // The home shown, filled and faded in.
    std::shared_ptr<UserMainMenuView> reachHome()
    {
        std::shared_ptr<UserMainMenuView> home;
        settle(
            [&] {
                home = view()->getMainMenuView();
                return home && home->getScreenMainMenu() && home->getScreenMainMenu()->studentData();
            },
            10000, 10);
        pass(700);
        return home;
    }

    static std::string homeTitle(UserMainMenuView& home)
    {
        auto header = std::dynamic_pointer_cast<PageHeaderUI>(home.getScreenMainMenu()->headerMC);
        return header ? header->titleLabel() : "";
    }

    void expectAnnsHome(UserMainMenuView& home)
    {
        EXPECT_EQ(homeTitle(home), "Ann's " + Config::PRODUCT_NAME);
        ASSERT_EQ(home.studentWP().numChildren(), 1);
        auto picture = home.studentWP().childAt(0);
        EXPECT_EQ(picture->name(), "studentWallpaper") << "her own wallpaper, not the default sheet";
        EXPECT_EQ(model()->getStudentSubscriptionData()->loggedInStudent()->id, 11);
    }

    void logout(UserMainMenuView& home)
    {
        auto header = std::dynamic_pointer_cast<PageHeaderUI>(home.getScreenMainMenu()->headerMC);
        ASSERT_NE(header, nullptr);
        tap(*header->getLeftButton());
        ASSERT_TRUE(settle([&] { return login() != nullptr && selectorNames().has_value(); }, 5000, 10));
        pass(600);
    }
};

} // namespace

TEST_F(StudentLoginRoadE2E, aWrongPasswordGivesCodeB3AndTheFormComesBackUnlocked)
{
    qv::testing::SampleServer server("qv-login");
    prepareDevice(server.url());
    startToSelector();
    ASSERT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben"}));
    EXPECT_EQ(selectorMarkFrame(), 1) << "the header reads online with the server";

    signInAsAnn("pear");
    EXPECT_EQ(messageText(), std::string(UIMessages::ERROR_STUDENT_LOGIN));
    EXPECT_EQ(messageCode(), "Code-B3");
    EXPECT_TRUE(form()->locked()) << "locked until the message is closed";
    EXPECT_TRUE(selector()->locked());

    closeMessage();
    EXPECT_FALSE(popups()->showingPopup());
    EXPECT_FALSE(form()->locked());
    EXPECT_TRUE(selector()->locked()) << "the selector stays locked behind the form";
    EXPECT_EQ(view()->getMainMenuView(), nullptr);
    EXPECT_EQ(model()->getStudentSubscriptionData()->loggedInStudent(), nullptr);
    app.reset();
}

TEST_F(StudentLoginRoadE2E, theRightPasswordReachesHerHomeAndLogoutBringsTheSelectorBack)
{
    qv::testing::SampleServer server("qv-login");
    prepareDevice(server.url());
    startToSelector();
    signInAsAnn("apple");
    auto home = reachHome();
    ASSERT_NE(home, nullptr) << Debug::getBuffer().substr(0, 3000);
    expectAnnsHome(*home);
    EXPECT_TRUE(lastForm->exited());

    logout(*home);
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben"}));
    EXPECT_EQ(selector()->getSelectedID(), -1) << "a fresh selector";
    EXPECT_FALSE(selector()->locked());
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(model()->getStudentSubscriptionData()->loggedInStudent(), nullptr);
    app.reset();
}

TEST_F(StudentLoginRoadE2E, withTheServerStoppedTheSameSignInWorksAndTheHeaderReadsOffline)
{
    {
        qv::testing::SampleServer server("qv-login");
        prepareDevice(server.url());
    }
    startToSelector();
    EXPECT_FALSE(model()->isOnline());
    EXPECT_EQ(selectorMarkFrame(), 2);
    signInAsAnn("apple");
    auto home = reachHome();
    ASSERT_NE(home, nullptr) << Debug::getBuffer().substr(0, 3000);
    expectAnnsHome(*home);
}
