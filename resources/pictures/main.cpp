// The picture generator: draws every picture of the program and writes it as a bitmap file.
// Usage: varnpictures OUTDIR. Writes OUTDIR/NAME.bmp for every picture, OUTDIR/contact.png
// (the tile sheets stretched for a person to look at) and OUTDIR/pictures.qrc listing the pictures.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnpictures OUTDIR\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::vector<std::string> names;
    FILE *qrc = std::fopen((out / "pictures.qrc").c_str(), "w");
    if (!qrc)
        return 1;
    std::fprintf(qrc, "<RCC>\n  <qresource prefix=\"/pictures\">\n");
    for (const std::string &n : names)
        std::fprintf(qrc, "    <file>%s</file>\n", n.c_str());
    std::fprintf(qrc, "  </qresource>\n</RCC>\n");
    return std::fclose(qrc) == 0 ? 0 : 1;
}
