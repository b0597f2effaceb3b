#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qv::platform {

class PdfWriter;
class PixelBuffer;

// A job for the desktop's print service (CUPS): the printers it knows, the
// user's default first; pages are images, printed A4 portrait, one copy.
class PrintJob {
public:
    struct Printer {
        std::string name;
        bool isDefault = false;
    };
    static std::vector<Printer> printers();
    static bool isSupported() { return !printers().empty(); }

    explicit PrintJob(std::string title);
    ~PrintJob();

    // Picks the printer (the named one, else the default, else the first);
    // false when there is none.
    bool start(const std::string& printer = {});
    // density: pixels per point of the page image.
    void addPage(const PixelBuffer& page, double density = 1);
    // False, with the reason in error(), when CUPS refuses or fails the job.
    bool send();

    const std::string& printer() const { return _printer; }
    int jobId() const { return _jobId; }
    const std::string& error() const { return _error; }

private:
    std::string _title;
    std::string _printer;
    std::unique_ptr<PdfWriter> _document;
    int _jobId = 0;
    std::string _error;
};

} // namespace qv::platform
