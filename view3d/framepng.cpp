// The PNG is made in memory, then written whole by the safe write every file of ours goes through:
// links followed, protection respected, and the file in place only once every byte is on disk.
#include "view3d/framepng.h"

#include "levelfile/fileio.h"

#include <png.h>

namespace {

void PngFailed(png_structp png, png_const_charp message)
{
    if (auto *error = static_cast<std::string *>(png_get_error_ptr(png))) *error = message;
    png_longjmp(png, 1);
}

void PngBytes(png_structp png, png_bytep data, png_size_t n)
{
    auto *out = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

void PngFlush(png_structp) {}

// The rows as RGB bytes, encoded; false with the reason.
bool Encode(const VIEWFRAME &frame, std::vector<uint8_t> *bytes, std::string *why)
{
    std::vector<uint8_t> rgb(size_t(frame.width) * size_t(frame.height) * 3);
    for (size_t i = 0; i < frame.pixels.size(); i++) {
        rgb[3 * i] = uint8_t(frame.pixels[i] >> 16);
        rgb[3 * i + 1] = uint8_t(frame.pixels[i] >> 8);
        rgb[3 * i + 2] = uint8_t(frame.pixels[i]);
    }
    std::vector<png_bytep> rows(size_t(frame.height));
    for (size_t y = 0; y < rows.size(); y++) rows[y] = &rgb[y * size_t(frame.width) * 3];
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, why, PngFailed, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        *why = "out of memory for the PNG writer";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, bytes, PngBytes, PngFlush);
    // Fastest deflate and no filters: the frame is written on every call of varntool view.
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(frame.width), png_uint_32(frame.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

int16_t WriteFramePng(const char *path, const VIEWFRAME &frame, std::string *error)
{
    std::string why;
    if (frame.width <= 0 || frame.height <= 0 || frame.pixels.size() != size_t(frame.width) * size_t(frame.height)) {
        why = "the frame is empty";
    } else {
        std::vector<uint8_t> bytes;
        if (Encode(frame, &bytes, &why)) {
            if (WriteWholeFile(path, bytes.data(), bytes.size())) return 0;
            why = std::string("cannot write ") + path + ": " + FileFailure();
        }
    }
    if (error) *error = why;
    return -1;
}
