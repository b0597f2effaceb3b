#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qv::platform {
class Clip;
class PixelBuffer;
} // namespace qv::platform

namespace qv {

class GradebookScreen;
class LessonGrade;
class PDFUtil;

// Lays the gradebook out on printed pages (the overview table, or one page
// per lesson) and sends them to the print service, or, on a device without
// one, hands them to the PDF export.
class PrintUtil {
public:
    static constexpr uint32_t BACK_COLOR = 0xFFFFFF;
    static constexpr int LESSONS_PER_PAGE = 25;
    static constexpr int LESSONS_PER_PAGE_NO_TIMESTAMP = 50;
    static constexpr int PROBLEM_ROWS = 31;
    static constexpr double WHITEOUT_STEP = 20;
    // Pixels per point of a page image.
    static constexpr double DENSITY = 2;
    enum class Outcome { Printed, ToPdf, NotStarted, Failed };

    static PrintUtil& getInstance();
    static bool exists();
    // Drops the single instance (tests, and the end of the application).
    static void destroyInstance();

    void setOverView(bool v) { _overView = v; }
    void setAllPages(bool v) { _allPages = v; }
    void setShowTime(bool v) { _showTime = v; }
    bool overView() const { return _overView; }
    bool canPrint() const;

    // pdf: where the pages go on a device without a print service.
    Outcome start(GradebookScreen& screen, PDFUtil& pdf);
    const std::string& lastError() const { return _error; }
    // The queue the last print went to.
    const std::string& lastPrinter() const { return _printer; }

    // The pages of a print, made and filled but not placed.
    std::vector<std::shared_ptr<platform::Clip>> makePages(const GradebookScreen& screen);
    static std::string headText(const GradebookScreen& screen);
    static std::string lessonLabelOnPaper(const LessonGrade& lesson);
    static std::shared_ptr<platform::PixelBuffer> pageImage(platform::Clip& page, double density = DENSITY);

private:
    PrintUtil() = default;
    std::shared_ptr<platform::Clip> overviewPage(const std::vector<std::shared_ptr<LessonGrade>>& lessons, int first,
                                                 int pageCount);
    std::vector<std::shared_ptr<platform::Clip>> lessonPages(const std::vector<std::shared_ptr<LessonGrade>>& lessons,
                                                             int index);
    void title(platform::Clip& page);

    bool _overView = true;
    bool _allPages = false;
    bool _showTime = true;
    std::string _head;
    std::string _error;
    std::string _printer;
};

} // namespace qv
