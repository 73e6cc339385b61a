// The control ids of resources/dialogs/NAME.h, which a dialog's procedure and its tests share,
// against the template NAME.ui: every id a header names is a control of its template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string ReadWhole(const std::filesystem::path &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// name = value pairs of the header's enums, a name without a value one more than the last.
std::vector<std::pair<std::string, int>> HeaderIds(const std::string &header)
{
    std::vector<std::pair<std::string, int>> ids;
    static const std::regex enumBody(R"(enum\s*\{([^}]*)\})");
    static const std::regex entry(R"(\s*([A-Z_0-9]+)\s*(?:=\s*(\d+))?\s*)");
    for (std::sregex_iterator e(header.begin(), header.end(), enumBody), end; e != end; ++e) {
        std::stringstream body((*e)[1].str());
        std::string part;
        int value = -1;
        while (std::getline(body, part, ',')) {
            std::smatch m;
            if (!std::regex_match(part, m, entry))
                continue;
            value = m[2].matched ? std::stoi(m[2].str()) : value + 1;
            ids.emplace_back(m[1].str(), value);
        }
    }
    return ids;
}

}  // namespace

TEST(DialogIds, EveryIdOfAHeaderIsAControlOfItsTemplate)
{
    const std::filesystem::path dir = std::filesystem::path(VARN_SOURCE_DIR) / "resources" / "dialogs";
    int headers = 0;
    for (const auto &file : std::filesystem::directory_iterator(dir)) {
        if (file.path().extension() != ".h")
            continue;
        headers++;
        std::filesystem::path ui = file.path();
        ui.replace_extension(".ui");
        ASSERT_TRUE(std::filesystem::exists(ui)) << file.path() << " has no template";
        const std::string tmpl = ReadWhole(ui);
        const auto ids = HeaderIds(ReadWhole(file.path()));
        EXPECT_FALSE(ids.empty()) << file.path();
        for (const auto &[name, id] : ids)
            EXPECT_NE(tmpl.find("name=\"id_" + std::to_string(id) + "\""), std::string::npos)
                << name << " = " << id << " is no control of " << ui.filename();
    }
    EXPECT_GE(headers, 16);   // every template but About_Dlg, whose procedure names no control
}
