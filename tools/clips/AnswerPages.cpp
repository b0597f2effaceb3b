// The sample answer key (package/answers): the cover answers_0 and a few pages
// of answers, one page movie each, with the answers as static text.
#include <filesystem>
#include <fstream>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t ACCENT = 0x375982;
constexpr uint32_t INK = 0x1F2F45;
constexpr uint32_t WHITE = 0xFFFFFF;

struct AnswerPage {
    std::string title;
    std::vector<std::string> lines;
};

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
    root.place("answers_title", "", 2).at(44, cover ? 400 : 50);
    for (size_t i = 0; i < page.lines.size(); ++i) {
        const std::string name = "answers_line" + std::to_string(i + 1);
        auto& line = label(w, name, page.lines[i], 680, 40, cover ? 28 : 24, cover ? WHITE : INK,
                           cover ? TextAlign::Center : TextAlign::Left);
        line.isStatic = true;
        root.place(name, "", 3 + static_cast<int>(i)).at(44, (cover ? 500 : 130) + 60.0 * static_cast<double>(i));
    }
    root.action(MovieAction::stop(1));
    w.setRoot("AnswerPage");
    return w.toBytes(true);
}

bool writeAnswers(const std::filesystem::path& package, std::string& error)
{
    const std::vector<AnswerPage> pages = {
        {"Zed-Uzurovor: Answer Key", {"Problem set and chapter test answers", "For the parent"}},
        {"Lesson 1: Functions",
         {"1. f(3) = 7", "2. The domain is every real number.", "3. f(x) = x^2 is a function.", "4. g(2) = 5"}},
        {"Lesson 2: Lines", {"1. The slope is 2.", "2. y = 3x - 1", "3. The lines are parallel.", "4. x = 4"}},
        {"Lesson 3: Polynomials", {"1. deg p = 3", "2. p(1) = 0", "3. (x - 1)(x + 2)", "4. Two real roots"}},
        {"Quiz 1: Functions and lines", {"1. f(3) = 7", "2. x = 6", "3. Yes: one output for every input."}},
    };
    const std::filesystem::path folder = package / "answers";
    std::filesystem::create_directories(folder);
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
