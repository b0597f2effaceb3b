#pragma once

// A first run driven as a parent would: taps at the widgets' stage positions
// and keys typed on the on-screen keyboard, against the course server on
// loopback, on an empty storage folder.

#include <sqlite3.h>

#include <cmath>
#include <map>
#include <set>

#include "ControllerKit.h"
#include "SetupFormReading.h"
#include "SqlRows.h"
#include "CourseServer.h"
#include "SampleCourse.h"
#include "ServerStore.h"
#include "CourseTables.h"
#include "components/FauxTextInputs.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "controllers/CourseConfigController.h"
#include "controllers/FirstTimeSetup.h"
#include "controllers/SubscriptionSetupController.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "popups/Alert.h"
#include "popups/DialogBox.h"
#include "popups/PopupDialog.h"
#include "views/base/AssetContainer.h"
#include "views/screens/AddBirthdayForm.h"
#include "views/screens/AddNewStudentForm.h"
#include "views/screens/AddPasswordForm.h"
#include "views/screens/AppSetupForm.h"
#include "views/screens/ConfirmationForm.h"
#include "views/screens/FirstTimeLogin.h"
#include "views/screens/StudentAddedForm.h"
#include "views/screens/SubscriptionStudentSelectForm.h"
#include "views/screens/SubscriptionsView.h"

namespace qv::controllertest {

class SetupFixture : public AppFixture {
public:
    // The whole kit is open to the drivers of a case table.
    using AppFixture::app;
    using AppFixture::dir;
    using AppFixture::login;
    using AppFixture::loop;
    using AppFixture::popups;
    using AppFixture::selectorNames;
    using AppFixture::settle;
    using AppFixture::tap;
    using AppFixture::middleOf;
    using AppFixture::tapAt;
    using AppFixture::tapRefused;
    using AppFixture::view;

protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        for (const char* file : {"buttons.json", "keyboard.json", "setup.json", "checkboxes.json"})
            ASSERT_EQ(qv::testing::loadPackageClips(file), "") << file;
        struct BothNetworks : FirstTimeSetup::NetworkFactsSource {
            FirstTimeSetup::NetworkFacts current() override { return {true, true}; }
        };
        FirstTimeSetup::networkFacts().fill(std::make_shared<BothNetworks>());
    }
    void TearDown() override
    {
        FirstTimeSetup::networkFacts().fill(nullptr);
        AppFixture::TearDown();
    }

public:
    std::shared_ptr<SubscriptionsView> wizard() const { return view() ? view()->getSubscriptionsView() : nullptr; }
    std::shared_ptr<FirstTimeLogin> signIn() const
    {
        auto l = login();
        auto f = l ? l->getFirstTimeScreen() : nullptr;
        return f && !f->exited() && f->nextButton() ? f : nullptr;
    }
    bool waitFor(const std::function<bool()>& pred, int64_t maxMs = 20000) { return settle(pred, maxMs, 5); }

    Alert* alert() const { return dynamic_cast<Alert*>(popups()->popupWindow().get()); }
    // Taps the shown alert's button n, from 0 in creation order.
    void tapAlertButton(size_t n)
    {
        auto* a = alert();
        ASSERT_NE(a, nullptr) << "no alert";
        auto clips = a->buttonClips();
        ASSERT_LT(n, clips.size());
        tap(*clips[n]);
        loop.advance(20);
        loop.pump();
    }

    void tapButton(const std::shared_ptr<DynamicButton2>& button,
                   std::source_location where = std::source_location::current())
    {
        ASSERT_NE(button, nullptr);
        tap(*button->clip(), true, where);
        loop.advance(20);
        loop.pump();
    }

    // Taps the keys of the on-screen keyboard that type the text.
    void typeOnKeyboard(const std::string& text)
    {
        // The keyboard slides in: its keys hold still only once it is up.
        loop.advance(1000);
        loop.pump();
        auto keyboard = popups()->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr) << "no on-screen keyboard";
        static const std::map<char, std::string> symbols = {
            {'@', "Accent"}, {'-', "Minus"}, {'.', "Period"}, {' ', "Space"}, {'_', "Minus"}};
        for (char c : text) {
            std::string id;
            bool shift = false;
            if (std::isalpha(static_cast<unsigned char>(c))) {
                id = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
                shift = std::isupper(static_cast<unsigned char>(c));
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                id = std::string(1, c);
            } else {
                ASSERT_TRUE(symbols.count(c)) << "no key for " << c;
                id = symbols.at(c);
                shift = c == '_';
            }
            if (shift)
                tapKey(*keyboard, "ShiftL");
            tapKey(*keyboard, id);
        }
    }
    // The on-screen keyboard's tab key: the next box.
    void nextBox()
    {
        auto keyboard = popups()->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr) << "no on-screen keyboard";
        tapKey(*keyboard, "Tab");
    }
    // The on-screen keyboard's Enter key; the keyboard covers the forms' Next buttons.
    void pressEnter()
    {
        auto keyboard = popups()->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr) << "no on-screen keyboard";
        tapKey(*keyboard, "Enter");
    }
    void tapKey(QVFullKeyboard& keyboard, const std::string& id)
    {
        auto key = keyboard.asset()->childByName("key" + id);
        ASSERT_NE(key, nullptr) << id;
        tap(*key, false);
        loop.advance(10);
        loop.pump();
    }
    // Selects a text box by tapping it.
    void tapBox(FauxTextInputs& inputs, int index)
    {
        auto field = inputs.getTextFieldByIndex(index);
        ASSERT_NE(field, nullptr);
        tap(*field->parent());
    }

    // The first screens up to the parent's sign-in form.
    void reachSignIn()
    {
        startApp();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        openSignIn();
    }
    // From the login screen's splash to the parent's sign-in form.
    void openSignIn()
    {
        ASSERT_TRUE(waitFor([&] { return login() && login()->splashArmed(); })) << Debug::getBuffer().substr(0, 2000);
        loop.advance(1600);
        tap(login()->wallpaper());
        ASSERT_TRUE(waitFor([&] { return signIn() != nullptr; }));
    }
    void signInWith(const std::string& email, const std::string& password)
    {
        auto form = signIn();
        ASSERT_NE(form, nullptr);
        typeOnKeyboard(email);
        nextBox();
        typeOnKeyboard(password);
        EXPECT_EQ(form->getEmail(), email);
        EXPECT_EQ(form->getPassword(), password) << popupText();
        ASSERT_TRUE(form->nextButton()->enabled()) << "Next stays locked";
        loop.advance(QVController::DOUBLE_ENTRY_LOCK_MS);
        pressEnter();
    }

    // Signed in, Ann and Ben chosen for this device, the grades synchronised:
    // the app set-up form at its download choice, the size page's text kept
    // in sizePage when given.
    void reachDownloadChoice(std::string* sizePage = nullptr)
    {
        signInWith("parent@example.com", "sample-parent");
        ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->getStudentSelectForm(); }, 30000))
            << popupText() << "\n" << Debug::getBuffer().substr(0, 3000);
        auto select = wizard()->getStudentSelectForm();
        tap(*select->tag(0));
        tap(*select->tag(1));
        ASSERT_TRUE(select->nextEnabled());
        tap(*select->nextButtonClip());
        ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->confirmationForm(); }, 60000))
            << popupText() << "\n" << Debug::getBuffer().substr(0, 3000);
        auto confirm = wizard()->confirmationForm();
        loop.advance(ConfirmationForm::ENABLE_DELAY_MS);
        tapButton(confirm->getStartedButton());
        ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->getAppSetupForm(); }, 60000))
            << popupText() << "\n" << Debug::getBuffer().substr(0, 3000);
        auto appSetup = wizard()->getAppSetupForm();
        tapButton(appSetup->nextButton());
        tapButton(appSetup->nextButton());
        if (sizePage)
            *sizePage = appSetup->text();
        tap(*appSetup->acceptClip()->childByName("btn"));
        tapButton(appSetup->nextButton());
        ASSERT_EQ(appSetup->step(), 3) << "mobile data: the choice page";
    }

    // A picture of the stage under docs/ when QV_WRITE_DOC_SCREENSHOTS names the repository.
    void screenshot(const char* name)
    {
        const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS");
        if (!out)
            return;
        loop.advance(800); // the entry effects end
        loop.pump();
        checkLayout();
        auto pixels = platform::PixelBuffer::create(960, 550, false);
        platform::Renderer renderer;
        renderer.render(shell->stage(), *pixels, {});
        std::string error;
        EXPECT_TRUE(pixels->writePng((std::filesystem::path(out) / "docs" / name).string(), &error)) << error;
    }

    // Every value of the server's tables against the device's copy, by column name.
    static std::string compareTables(const std::filesystem::path& serverDir, const std::filesystem::path& deviceDb)
    {
        auto tables = courseserver::CourseTables::load(serverDir / "tables");
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(deviceDb.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return "cannot open " + deviceDb.string();
        std::string faults;
        auto same = [](const std::string& a, const std::string& b) {
            if (a == b)
                return true;
            char* ea = nullptr;
            char* eb = nullptr;
            double x = std::strtod(a.c_str(), &ea), y = std::strtod(b.c_str(), &eb);
            return !a.empty() && !b.empty() && *ea == 0 && *eb == 0 && std::fabs(x - y) < 1e-9;
        };
        for (const auto& desc : courseserver::tableDescs()) {
            std::vector<std::string> named;
            for (auto c : desc.columns)
                if (!c.empty())
                    named.emplace_back(c);
            std::multiset<std::vector<std::string>> server, device;
            for (const auto& row : tables.rows(desc.name)) {
                auto values = courseserver::splitRow(row);
                std::vector<std::string> kept;
                for (size_t i = 0; i < desc.columns.size(); ++i)
                    if (!desc.columns[i].empty())
                        kept.push_back(i < values.size() ? values[i] : std::string());
                server.insert(kept);
            }
            std::string sql = "SELECT ";
            for (size_t i = 0; i < named.size(); ++i)
                sql += (i ? ", " : "") + std::string("\"") + named[i] + "\"";
            sql += " FROM \"" + std::string(desc.name) + "\"";
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
                faults += std::string(desc.name) + ": " + sqlite3_errmsg(db) + "\n";
                continue;
            }
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::vector<std::string> kept;
                for (int i = 0; i < static_cast<int>(named.size()); ++i) {
                    auto* t = sqlite3_column_text(st, i);
                    kept.push_back(t ? reinterpret_cast<const char*>(t) : "");
                }
                device.insert(kept);
            }
            sqlite3_finalize(st);
            if (server.size() != device.size()) {
                faults += std::string(desc.name) + ": " + std::to_string(server.size()) + " rows on the server, " +
                          std::to_string(device.size()) + " on the device\n";
                continue;
            }
            auto a = server.begin();
            auto b = device.begin();
            for (; a != server.end(); ++a, ++b)
                for (size_t i = 0; i < named.size(); ++i)
                    if (!same((*a)[i], (*b)[i])) {
                        faults += std::string(desc.name) + "." + named[i] + ": '" + (*a)[i] + "' on the server, '" +
                                  (*b)[i] + "' on the device\n";
                        i = named.size();
                    }
        }
        sqlite3_close(db);
        return faults;
    }

    // Each row's columns joined by "|" (NULL as ""); a file or statement
    // that fails fails the test. poll() is for waits: no file or table yet is no rows yet.
    static std::vector<std::string> query(const std::filesystem::path& file, const std::string& sql,
        qv::testing::SqlAbsent absent = qv::testing::SqlAbsent::Fails)
    {
        std::vector<std::string> out;
        for (const auto& r : qv::testing::sqlRows(file, sql, absent)) {
            std::string row;
            for (size_t i = 0; i < r.values.size(); ++i)
                row += (i ? "|" : "") + r.values[i].value_or("");
            out.push_back(row);
        }
        return out;
    }
    static std::vector<std::string> poll(const std::filesystem::path& file, const std::string& sql)
    {
        return query(file, sql, qv::testing::SqlAbsent::IsEmpty);
    }
};

} // namespace qv::controllertest
