/*
 * Runs the PDF maker through its pages in a loop of events and short timers. Each page-creating
 * event updates the count in the wait message and, after a pause, asks for the page; the
 * pages-done event closes the message, drops both listeners and runs done. The alive watch is
 * tested before each step that needs the road.
 */
#include "controllers/PdfPages.h"

#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/QVController.h"
#include "controllers/RoadContext.h"
#include "platform/core/RunLoop.h"
#include "platform/events/ListenerScope.h"
#include "popups/PopupManager.h"
#include "views/QVView.h"
#include "views/base/PDFUtil.h"

namespace qv {

void PdfPages::start(IControllerSteps& c, platform::ListenerScope& listeners, LifeToken::Watch alive,
                     std::function<void()> done)
{
    using M = UIMessages;
    PDFUtil& pdf = c.roads().pdf();
    c.roads().alerts().remove();
    c.roads().alerts().wait(std::string(M::CREATING_PAGE) + " 1 of " + std::to_string(pdf.totalPages()));
    listeners.clear();
    listeners.listen(
        pdf, std::string(QVEvents::EVENT_PRINT_CREATING_PAGE),
        [&c, &pdf, alive](platform::Event&) {
            if (alive.expired())
                return;
            c.roads().alerts().updateWait(std::string(M::CREATING_PAGE) + " " + std::to_string(pdf.currentPage()) +
                                             " of " + std::to_string(pdf.totalPages()));
            // The page is added from a later turn of the run loop, after this event's handlers
            // have returned; the road may end during the pause, so alive is tested again.
            platform::RunLoop::current().setTimeout(PAGE_DELAY_MS, [&pdf, alive] {
                if (!alive.expired())
                    pdf.addPDFPage();
            });
        });
    listeners.listen(
        pdf, std::string(QVEvents::EVENT_PRINT_PAGES_DONE),
        [&listeners, alive, done, close = c.roads().closePopup()](platform::Event&) {
            close();
            listeners.clear();
            if (done && !alive.expired())
                done();
        });
    // The maker outlives the road: its late word reaches the controller only while the road lives.
    pdf.setOnWritten([&c, alive](const PDFUtil::Written& written) {
        if (!alive.expired())
            c.roads().alerts().message(written.message);
    });
    // makePDF starts only after both listeners and the written callback are set.
    platform::RunLoop::current().setTimeout(PAGE_DELAY_MS, [&pdf, alive] {
        if (!alive.expired())
            pdf.makePDF();
    });
}

} // namespace qv
