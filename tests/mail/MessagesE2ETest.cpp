// Ann's messages from her home, against the course server: with the
// developer switch on the mailbox shows the demonstration messages, and a
// flick down its long inbox stops where the throw carries it; with the switch
// off it is empty and says so.
#include <algorithm>

#include "LessonRoadKit.h"
#include "SeamFills.h"
#include "components/AwardCertificate.h"
#include "components/PageHeader/StudentPageHeader.h"
#include "components/ui/Scroller.h"
#include "mail/constants/AppStates.h"
#include "mail/main/Mail.h"
#include "mail/model/MailsModel.h"
#include "mail/ui/FoldingMovie.h"
#include "mail/ui/MailItem.h"
#include "mail/ui/MailsList.h"
#include "mail/ui/NoMails.h"
#include "mail/ui/SortingEntity.h"
#include "mail/ui/SortingsEntity.h"
#include "mail/view/MailDialog.h"
#include "mail/view/Messages.h"
#include "mail/vo/MessageEntity.h"
#include "mail/vo/interfaces/IMessagesEntity.h"
#include "mail/ui/MailPopupImages.h"
#include "mail/ui/MailPopupRegular.h"
#include "utils/QVUtils.h"
#include "views/MessagesView2.h"
#include "views/screens/MessagesForm2.h"

namespace qv::mailtest {
namespace {

using namespace lessonroadtest;
using mail::AppStates;
using mail::MessageEntity;

class MessagesE2E : public LessonRoadE2E {
protected:
    void TearDown() override
    {
        QVUtils::randomSource().fill(nullptr);
        LessonRoadE2E::TearDown();
    }
    // The parent's account as the server holds it for a developer.
    void developerAccount()
    {
        qv::testing::sqlRun(server->dir() / "server.db", "UPDATE parent SET dev = 1");
    }
    std::shared_ptr<MessagesView2> screen() const { return view() ? view()->activeViewAs<MessagesView2>() : nullptr; }
    mail::Mail& mailbox() const { return *screen()->form()->mail(); }
    mail::MailsModel& mailModel() const { return *mailbox().model(); }
    bool ready() const
    {
        auto s = screen();
        if (!s || !s->form() || !s->form()->mail() || !s->form()->mail()->model())
            return false;
        const auto& state = s->form()->mail()->getState();
        return (state == AppStates::INBOX || state == AppStates::INBOX_EMPTY) && !popups()->showingLoading();
    }
    void openMessages()
    {
        auto home = view()->getMainMenuView()->getScreenMainMenu();
        auto tile = home->part("btnMessages");
        ASSERT_NE(tile, nullptr);
        // The home's developer layout is the home's own to check.
        tap(*tile, !model()->showDebugButton());
        ASSERT_TRUE(settle([&] { return ready(); }, 20000, 10)) << tail();
        pass(1500);
    }
    // The row in view of the first message (in list order) that is wanted.
    std::shared_ptr<mail::MailItem> rowOf(MessageEntity::Kind kind, bool storage = false)
    {
        return rowWhere([kind](const MessageEntity& m) { return m.kind() == kind; }, storage);
    }
    std::shared_ptr<mail::MailItem> rowWhere(const std::function<bool(const MessageEntity&)>& wanted, bool storage)
    {
        auto& messages = *mailbox().messages();
        auto list = storage ? messages.storageList() : messages.inboxList();
        std::shared_ptr<mail::MailItem> best;
        int bestIndex = 1 << 30;
        for (auto& [index, row] : list->shownRows()) {
            auto m = mailModel().store()->getMessageAt(row->mailId(), index, storage);
            if (m && wanted(*m) && index < bestIndex)
                bestIndex = index, best = row;
        }
        return best;
    }
    // The messages' ids in list order, without the one left out.
    template <class List>
    static std::vector<int32_t> ids(const List& list, int32_t without = -1)
    {
        std::vector<int32_t> out;
        for (const auto& m : list)
            if (m->id() != without)
                out.push_back(m->id());
        return out;
    }
    // A sort header of the binder page, by its place: sender, subject, date.
    void sortBy(size_t header)
    {
        auto hit = mailbox().messages()->sorting()->headers().at(header)->hit();
        tap(*hit);
        ASSERT_TRUE(settle([&] { return !popups()->showingLoading(); }, 5000, 10));
        pass(800);
    }
    void waitShown(IMailPopup* popup)
    {
        ASSERT_TRUE(settle([&] { return popup->isShowed(); }, 5000, 10));
        pass(2000);
    }
    // The archive or restore alert: its text, then OK.
    void confirm(const std::string& text)
    {
        ASSERT_TRUE(settle([&] { return popups()->alertPopup() != nullptr; }, 5000, 10)) << tail();
        pass(600);
        auto* alert = dynamic_cast<Alert*>(popups()->alertPopup());
        ASSERT_NE(alert, nullptr);
        const std::string shown = alert->messageField() ? alert->messageField()->text() : "";
        EXPECT_NE(shown.find(text), std::string::npos) << shown;
        tap(*alert->buttonClips().front());
        ASSERT_TRUE(settle([&] { return popups()->alertPopup() == nullptr; }, 5000, 10));
        pass(600);
    }
};

TEST_F(MessagesE2E, withTheDeveloperSwitchAnnReadsACardACertificateAndArchivesAndRestoresOne)
{
    // A fixed sequence for the generator, so the same mailbox comes every run.
    auto seed = std::make_shared<uint32_t>(20191024);
    qv::testing::fillRandom([seed] {
        *seed = *seed * 1664525u + 1013904223u;
        return (*seed >> 8) / double(1u << 24);
    });
    ASSERT_NO_FATAL_FAILURE(developerAccount());
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    // The sign-in screen's developer layout is its own road's to check: taken as seen here.
    qv::testing::LayoutCheck::reportOnce(shell->stage());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_TRUE(model()->showDebugButton());
    ASSERT_NO_FATAL_FAILURE(openMessages());
    EXPECT_EQ(mailbox().getState(), AppStates::INBOX);
    const size_t inbox = mailModel().store()->getInbox().size();
    const size_t stored = mailModel().store()->getArchive().size();
    EXPECT_EQ(inbox + stored, 500u);
    EXPECT_TRUE(mailbox().messages()->inboxPane()->visible());
    screenshot("mailbox.png");

    // A birthday card: its popup zooms in with the card on its front.
    auto& dialog = *mailbox().dialog();
    auto row = rowOf(MessageEntity::Kind::Birthday);
    ASSERT_NE(row, nullptr);
    tap(*row->hit());
    ASSERT_NO_FATAL_FAILURE(waitShown(dialog.birthday().get()));
    EXPECT_EQ(dialog.birthday()->pictures().size(), 1u);
    EXPECT_EQ(mailModel().getOverlayData()->status(), "read");
    screenshot("mailbox-card.png");
    tap(*dialog.birthday()->button("close"));
    ASSERT_TRUE(settle([&] { return !dialog.visible(); }, 3000, 10));

    // A text message unfolds like a letter.
    row = rowOf(MessageEntity::Kind::Text);
    ASSERT_NE(row, nullptr);
    tap(*row->hit());
    auto& letter = *dialog.regular();
    ASSERT_TRUE(settle([&] { return letter.isShowed(); }, 3000, 10));
    EXPECT_TRUE(letter.folding()->playing());
    EXPECT_FALSE(letter.contentHolder()->visible());
    ASSERT_TRUE(settle([&] { return !letter.folding()->playing(); }, 4000, 10));
    EXPECT_TRUE(letter.contentHolder()->visible());
    pass(500);
    tap(*letter.button("close"));
    ASSERT_TRUE(settle([&] { return !dialog.visible(); }, 3000, 10));

    // An award: its certificate on the card.
    row = rowOf(MessageEntity::Kind::Award);
    ASSERT_NE(row, nullptr);
    tap(*row->hit());
    ASSERT_NO_FATAL_FAILURE(waitShown(dialog.award().get()));
    ASSERT_EQ(dialog.award()->pictures().size(), 1u);
    auto* certificate = dynamic_cast<AwardCertificate*>(dialog.award()->pictures()[0].get());
    ASSERT_NE(certificate, nullptr);
    auto award = mailModel().getOverlayData();
    auto mc = certificate->source()->childAs<platform::Clip>("mc");
    EXPECT_EQ(mc->currentFrameLabel(), "PC");
    EXPECT_EQ(mc->childAs<platform::TextBox>("student_name")->text(),
              award->getAwardData("afn").get<std::string>() + " " + award->getAwardData("aln").get<std::string>());
    screenshot("mailbox-certificate.png");

    tap(*dialog.award()->button("close"));
    ASSERT_TRUE(settle([&] { return !dialog.visible(); }, 3000, 10));

    // The storage sorted by subject, its own order.
    auto& header = *screen()->form()->header();
    tap(*header.getRightButton());
    ASSERT_TRUE(settle([&] { return mailbox().getState() == AppStates::ARCHIVED; }, 3000, 10));
    pass(800);
    ASSERT_NO_FATAL_FAILURE(sortBy(1));
    const std::string storageSorting = mailModel().store()->getArchiveSorting();
    const std::vector<int32_t> storageOrder = ids(mailModel().store()->getArchive());
    tap(*header.getLeftButton());
    ASSERT_TRUE(settle([&] { return mailbox().getState() == AppStates::INBOX; }, 3000, 10));
    pass(600);

    // Sorted by sender, the first message is archived from its popup: the
    // alert, and it is in the storage, which keeps its own order.
    ASSERT_NO_FATAL_FAILURE(sortBy(0));
    EXPECT_EQ(mailModel().store()->getInboxSorting(), "by-sender-ascend");
    auto first = mailModel().store()->getInbox().front();
    const int32_t id = first->id();
    row = rowWhere([&](const MessageEntity& m) { return &m == first.get(); }, false);
    ASSERT_NE(row, nullptr);
    tap(*row->hit());
    ASSERT_TRUE(settle([&] { return mailModel().getOverlayData() == first; }, 3000, 10));
    auto shown = dialog.popupFor(*first);
    ASSERT_NO_FATAL_FAILURE(waitShown(shown.get()));
    tap(*shown->button("archive"));
    ASSERT_NO_FATAL_FAILURE(confirm("sent"));
    EXPECT_EQ(mailModel().store()->getArchive().size(), stored + 1);
    EXPECT_EQ(first->status(), "stored");
    EXPECT_EQ(mailModel().store()->getMessage(id, true), first);
    EXPECT_EQ(mailModel().store()->getArchiveSorting(), storageSorting);
    EXPECT_EQ(ids(mailModel().store()->getArchive(), id), storageOrder) << "the storage in its own order, not the inbox's";

    // The inbox now by subject; the storage, sorted by sender, where it is
    // restored: the inbox keeps its own order.
    ASSERT_NO_FATAL_FAILURE(sortBy(1));
    const std::string inboxSorting = mailModel().store()->getInboxSorting();
    ASSERT_NE(inboxSorting, "by-sender-ascend");
    const std::vector<int32_t> inboxOrder = ids(mailModel().store()->getInbox());
    tap(*header.getRightButton());
    ASSERT_TRUE(settle([&] { return mailbox().getState() == AppStates::ARCHIVED; }, 3000, 10));
    pass(800);
    EXPECT_FALSE(header.getRightButton()->visible());
    ASSERT_NO_FATAL_FAILURE(sortBy(0));
    auto storedRow = rowWhere([&](const MessageEntity& m) { return &m == first.get(); }, true);
    ASSERT_NE(storedRow, nullptr) << "the archived message in the storage list";
    EXPECT_EQ(storedRow->design()->childAs<platform::Clip>("icon")->currentFrame(), 3);
    tap(*storedRow->hit());
    ASSERT_NO_FATAL_FAILURE(waitShown(shown.get()));
    EXPECT_TRUE(shown->button("restore")->visible());
    tap(*shown->button("restore"));
    ASSERT_NO_FATAL_FAILURE(confirm("restored"));
    EXPECT_EQ(first->status(), "read");
    EXPECT_EQ(mailModel().store()->getMessage(id), first);
    EXPECT_EQ(mailModel().store()->getArchive().size(), stored);
    EXPECT_EQ(mailModel().store()->getInboxSorting(), inboxSorting);
    EXPECT_EQ(ids(mailModel().store()->getInbox(), id), inboxOrder) << "the inbox in its own order, not the storage's";

    // Back to the inbox page, then Back home.
    tap(*header.getLeftButton());
    ASSERT_TRUE(settle([&] { return mailbox().getState() == AppStates::INBOX; }, 3000, 10));
    pass(600);
    tap(*header.getLeftButton());
    ASSERT_TRUE(settle([&] { return view()->getMainMenuView() != nullptr; }, 5000, 10));
}

// A flick starts the list at the finger's speed and stops it within the
// longest throw, 1.8 s, its quintic ease-out carrying it v x 1.8 / 5 beyond
// the release: some dozens of rows down a long inbox, not at its end.
TEST_F(MessagesE2E, aFlickOnTheLongInboxCoastsAsFarAsTheThrowCarriesIt)
{
    ASSERT_NO_FATAL_FAILURE(developerAccount());
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    qv::testing::LayoutCheck::reportOnce(shell->stage());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_NO_FATAL_FAILURE(openMessages());
    auto pane = mailbox().messages()->inboxPane();
    auto list = mailbox().messages()->inboxList();
    ASSERT_TRUE(pane && list && pane->visible());
    const size_t messages = mailModel().store()->getInbox().size();
    ASSERT_GT(messages, 100u);
    const double top = list->y();
    double height = 0;
    for (const auto& m : mailModel().store()->getInbox())
        height = std::max(height, double(m->y + m->height));
    const double lowest = pane->getArea().height - height; // gap 0: flush with the pane's bottom
    ASSERT_LT(lowest, top - 10000) << "a long list";

    // Three quick moves up the pane, one frame apart, then the release.
    const auto area = pane->getHitArea()->bounds(pane->getHitArea()->root());
    const double x = area.x + area.width / 2;
    const double step = area.height / 5;
    double y = area.y + area.height * 0.85;
    shell->input().pointerDown({x, y});
    loop.pump();
    std::vector<double> before;
    std::vector<int64_t> at;
    for (int i = 0; i < 3; ++i) {
        pass(42);
        before.push_back(list->y());
        at.push_back(loop.now());
        y -= step;
        shell->input().pointerMove({x, y});
        loop.pump();
    }
    const double released = list->y();
    EXPECT_LT(released, top) << "the drag moved the list";
    shell->input().pointerUp({x, y});
    loop.pump();

    // Speed from just before the second-to-last move to the release.
    const double speed = (released - before[1]) / ((loop.now() - at[1]) / 1000.0);
    ASSERT_LT(speed, -180 * 1.8) << "hard enough to brake for longer than the longest throw";
    const double expected = std::max(lowest, released + speed * 1.8 / 5);
    pass(1850);
    const double stopped = list->y();
    pass(1000);
    EXPECT_EQ(list->y(), stopped) << "at rest within 1.8 s";
    EXPECT_NEAR(stopped, expected, 1.0) << "released at " << released << " at " << speed << " per second";
    EXPECT_GT(stopped, lowest + 2000) << "far from the end of the list";

    // The rows shown are those at the place it stopped.
    auto shown = list->shownRows();
    ASSERT_FALSE(shown.empty());
    auto first = std::min_element(shown.begin(), shown.end(), [](auto& a, auto& b) { return a.first < b.first; });
    const auto& row = *first->second;
    EXPECT_LE(row.y() + stopped, 0.0);
    EXPECT_GT(row.y() + row.height() + stopped, 0.0) << "the row at the pane's top edge";
    EXPECT_GT(first->first, 10);
}

TEST_F(MessagesE2E, withTheSwitchOffTheMailboxIsEmptyAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_FALSE(model()->showDebugButton());
    ASSERT_NO_FATAL_FAILURE(openMessages());
    EXPECT_EQ(mailbox().getState(), AppStates::INBOX_EMPTY);
    auto& page = *mailbox().messages();
    EXPECT_TRUE(page.emptyIcon()->visible());
    EXPECT_FALSE(page.inboxPane()->visible());
    EXPECT_TRUE(mailModel().store()->isEmpty() && mailModel().store()->isEmpty(true));
    checkLayout();
    auto& header = *screen()->form()->header();
    tap(*header.getRightButton());
    ASSERT_TRUE(settle([&] { return mailbox().getState() == AppStates::ARCHIVED_EMPTY; }, 3000, 10));
    EXPECT_TRUE(page.emptyIcon()->visible());
    tap(*header.getLeftButton());
    ASSERT_TRUE(settle([&] { return mailbox().getState() == AppStates::INBOX_EMPTY; }, 3000, 10));
    tap(*header.getLeftButton());
    ASSERT_TRUE(settle([&] { return view()->getMainMenuView() != nullptr; }, 5000, 10));
}

} // namespace
} // namespace qv::mailtest
