// The sample answer key (package/answers): the cover answers_0, then the
// pages of the sample course's answers, one page movie each, with the answers
// as static text. The pages come from the course the server serves.
#include <filesystem>
#include <fstream>

#include "ClipFiles.h"
#include "SampleCourse.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t ACCENT = 0x375982;
constexpr uint32_t INK = 0x1F2F45;
constexpr uint32_t WHITE = 0xFFFFFF;

using AnswerPage = courseserver::SampleAnswerPage;

std::string pageMovie(const AnswerPage& page, bool cover)
{
    MovieWriter w;
    w.setStage(768, 994, 24);
    auto& paper = w.shape("answers_paper");
    paper.fill(WHITE).rect(0, 0, 768, 994).endFill();
    paper.fill(ACCENT).rect(0, 0, 768, cover ? 994 : 10).endFill();
    auto& title = label(w, "answers_title", page.title, 680, 60, cover ? 48 : 30, cover ? WHITE : ACCENT,
                        cover ? TextAlign::Center : TextAlign::Left, true);
    title.isStatic = true;
    auto& root = w.clip("AnswerPage");
    root.place("answers_paper", "", 1);
    // The cover's title stands high: the binder opens on the top of the cover,
    // the answer pages' first lines in sight.
    root.place("answers_title", "", 2).at(44, cover ? 70 : 50);
    for (size_t i = 0; i < page.lines.size(); ++i) {
        const std::string name = "answers_line" + std::to_string(i + 1);
        auto& line = label(w, name, page.lines[i], 680, 40, cover ? 28 : 24, cover ? WHITE : INK,
                           cover ? TextAlign::Center : TextAlign::Left);
        line.isStatic = true;
        const double y = cover ? 150 + 50.0 * static_cast<double>(i) : 130 + 60.0 * static_cast<double>(i);
        root.place(name, "", 3 + static_cast<int>(i)).at(44, y);
    }
    root.action(MovieAction::stop(1));
    w.setRoot("AnswerPage");
    return w.toBytes(true);
}

bool writeAnswers(const std::filesystem::path& package, std::string& error)
{
    const std::vector<AnswerPage> pages = courseserver::SampleCourse::answerKey();
    const std::filesystem::path folder = package / "answers";
    std::filesystem::create_directories(folder);
    // Pages of an earlier, longer key go.
    for (size_t i = pages.size(); std::filesystem::remove(folder / ("answers_" + std::to_string(i) + ".swf")); ++i) {
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        const auto file = folder / ("answers_" + std::to_string(i) + ".swf");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << pageMovie(pages[i], i == 0);
        if (!out) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

const RegisterPackageFiles answers{"answers (the sample answer key's pages)", writeAnswers};

} // namespace
} // namespace qv::clips
