/*
 * Turns page images into one PDF in memory and hands it to CUPS as a single job. start picks the
 * printer and opens a fresh document, addPage fills it, and send closes it and streams the bytes.
 * Until start succeeds, pages are dropped and send fails.
 */
#include "platform/print/PrintJob.h"

#include <cups/cups.h>

#include "platform/print/PdfWriter.h"

namespace qv::platform {

std::vector<PrintJob::Printer> PrintJob::printers()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<Printer> list;
    for (int i = 0; i < count; ++i) {
        // An instance is a saved option set for a printer, so listing it would repeat the
        // printer's name.
        if (dests[i].instance)
            continue;
        Printer p{dests[i].name, dests[i].is_default != 0};
        if (p.isDefault)
            list.insert(list.begin(), p);
        else
            list.push_back(p);
    }
    cupsFreeDests(count, dests);
    return list;
}

PrintJob::PrintJob(std::string title) : _title(std::move(title)) {}

PrintJob::~PrintJob() = default;

bool PrintJob::start(const std::string& printer)
{
    const auto known = printers();
    if (known.empty()) {
        _error = "no printer is set up";
        return false;
    }
    _printer = known.front().name;
    for (const auto& p : known)
        if (p.name == printer)
            _printer = p.name;
    _document = std::make_unique<PdfWriter>(PdfWriter::A4_WIDTH, PdfWriter::A4_HEIGHT, _title);
    return true;
}

void PrintJob::addPage(const PixelBuffer& page, double density)
{
    // Fit takes its scale from the page alone: a 1000 by 1000 image gets min(0.595, 0.842) =
    // 0.595, whatever density says.
    if (_document)
        _document->addPage(page, PdfWriter::Placement::Fit, density);
}

bool PrintJob::send()
{
    if (!_document || _document->pageCount() == 0) {
        _error = "the job has no pages";
        return false;
    }
    const std::string bytes = _document->finish();
    if (bytes.empty()) {
        _error = "the pages could not be made";
        return false;
    }
    cups_option_t* options = nullptr;
    int count = 0;
    // Each call returns the new count and may move the array, so both are carried through to
    // cupsFreeOptions.
    count = cupsAddOption("media", "iso_a4_210x297mm", count, &options);
    count = cupsAddOption("orientation-requested", "3", count, &options);
    count = cupsAddOption("copies", "1", count, &options);
    _jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, _printer.c_str(), _title.c_str(), count, options);
    bool ok = _jobId > 0;
    if (ok) {
        ok = cupsStartDocument(CUPS_HTTP_DEFAULT, _printer.c_str(), _jobId, _title.c_str(), CUPS_FORMAT_PDF, 1) ==
             HTTP_STATUS_CONTINUE;
        if (ok)
            ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE;
        // Runs after a failed start or write too, to end the request; its status counts only when
        // the earlier steps succeeded.
        const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, _printer.c_str());
        ok = ok && finished <= IPP_STATUS_OK_CONFLICTING;
    }
    if (!ok) {
        // Read before the cancel below, which is a request of its own and sets the last error
        // anew.
        const char* why = cupsLastErrorString();
        _error = why && *why ? why : "the print service refused the job";
        if (_jobId > 0)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, _printer.c_str(), _jobId, 0);
    }
    cupsFreeOptions(count, options);
    return ok;
}

} // namespace qv::platform
