#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace qv::testing {

// A page of a PDF rendered grey at 72 dots an inch (a dot a point) by pdftoppm.
struct Gray {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    // The dark dots in the rectangle.
    int ink(double x, double y, double w, double h) const
    {
        int n = 0;
        for (int j = std::max(0, int(y)); j < std::min(height, int(y + h)); ++j)
            for (int i = std::max(0, int(x)); i < std::min(width, int(x + w)); ++i)
                n += pixels[size_t(j) * size_t(width) + size_t(i)] < 160;
        return n;
    }
};

// Page `page` (from 1) of the PDF, rendered in work; empty when pdftoppm fails.
inline Gray render(const std::filesystem::path& pdf, int page, const std::filesystem::path& work)
{
    Gray g;
    const std::filesystem::path prefix = work / ("page" + std::to_string(page));
    const std::string command = "pdftoppm -gray -r 72 -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                " -singlefile '" + pdf.string() + "' '" + prefix.string() + "'";
    if (std::system(command.c_str()) != 0)
        return g;
    std::FILE* f = std::fopen((prefix.string() + ".pgm").c_str(), "rb");
    if (!f)
        return g;
    int max = 0;
    if (std::fscanf(f, "P5 %d %d %d", &g.width, &g.height, &max) == 3) {
        std::fgetc(f);
        g.pixels.resize(size_t(g.width) * size_t(g.height));
        if (std::fread(g.pixels.data(), 1, g.pixels.size(), f) != g.pixels.size())
            g = Gray{};
    }
    std::fclose(f);
    return g;
}

// The page count pdfinfo gives, or -1.
inline int pageCount(const std::filesystem::path& pdf)
{
    std::string out;
    if (std::FILE* p = popen(("pdfinfo '" + pdf.string() + "'").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p))
            out += buffer;
        pclose(p);
    }
    const auto at = out.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 6);
}

} // namespace qv::testing
