/*
 * Holds a picture as RGBA pixels, bottom row first, and converts it to and from PNG through
 * libpng. Pixel access goes through one index function that wraps or clamps coordinates, so
 * out-of-range positions still land on a pixel. Loading filters the file's chunks, reads the
 * header, checks the size, and only then decodes, flips the rows and replaces the texture's
 * contents. Width, height and pixel array change together, and an empty array marks a texture
 * without pixels.
 */
#include "platform/io/texture2d.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/io/file_system.h"

namespace engine {
namespace {

// Brings a coordinate into 0..size-1; size must be above 0. Modes other than Clamp repeat: with
// size 4, 5 gives 1, and -1 leaves the remainder -1, which becomes 3.
int Wrap(int v, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
    const int m = v % size;
    return m < 0 ? m + size : m;
}

// The chunks a picture needs. Text and colour-profile chunks are compressed, and the decoder
// inflates them whole while it reads the header: a file of a hundred bytes can ask it for
// gigabytes. We draw none of them, so the decoder never sees them.
bool IsPictureChunk(const std::uint8_t* type) {
    static constexpr const char* kKept[] = {"IHDR", "PLTE", "IDAT", "IEND", "tRNS", "gAMA",
                                            "cHRM", "sRGB", "sBIT", "bKGD", "pHYs"};
    // A chunk type is four bytes with no terminator, hence memcmp over exactly 4.
    for (const char* k : kKept)
        if (std::memcmp(type, k, 4) == 0) return true;
    return false;
}

// The file's signature and its picture chunks, in order. A chunk cut short ends the copy: a
// picture chunk goes in as it is (the decoder then reports the file as cut), any other is left
// out, since the decoder would reserve the whole length it claims before it reads a byte.
std::vector<std::uint8_t> PictureChunks(std::span<const std::uint8_t> bytes) {
    // The caller must have checked that the 8 signature bytes are there.
    std::vector<std::uint8_t> kept(bytes.begin(), bytes.begin() + 8);
    kept.reserve(bytes.size());
    std::size_t at = 8;
    // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each. at never passes
    // the end, so the subtraction can't wrap.
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                     (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
        // Comparing with what is left, rather than adding length to at, keeps a huge claimed
        // length from overflowing.
        if (length > bytes.size() - at - 12) {
            if (IsPictureChunk(bytes.data() + at + 4))
                kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
            break;
        }
        // An IHDR chunk with 13 data bytes takes 25, so the chunk after it starts at 8 + 25 = 33.
        const std::size_t whole = 12 + static_cast<std::size_t>(length);
        if (IsPictureChunk(bytes.data() + at + 4))
            kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + whole));
        at += whole;
    }
    return kept;
}

}  // namespace

Texture2D::Texture2D(int width, int height)
    : width_(std::clamp(width, 0, kMaxDimension)), height_(std::clamp(height, 0, kMaxDimension)) {
    // If one side is 0 both become 0, so an empty texture has no leftover width or height.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{0, 0, 0, 0});
}

// Rows lie one after another: at width 4, pixel (1, 2) is 2 * 4 + 1 = 9. Callers must rule out an
// empty texture first, since wrapping divides by the size.
std::size_t Texture2D::Index(int x, int y) const {
    return static_cast<std::size_t>(Wrap(y, height_, wrapMode)) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(Wrap(x, width_, wrapMode));
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (pixels_.empty()) return Color32{0, 0, 0, 0};
    return pixels_[Index(x, y)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (pixels_.empty()) return;
    pixels_[Index(x, y)] = color;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // A wrong count changes nothing; the array must keep width times height entries.
    if (pixels.size() != pixels_.size()) return false;
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    return true;
}

void Texture2D::Fill(Color32 color) { std::fill(pixels_.begin(), pixels_.end(), color); }

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (pixels_.empty()) return {};
    std::vector<std::uint8_t> rgba(pixels_.size() * 4);
    // PNG rows run from the top; ours from the bottom.
    for (int y = 0; y < height_; ++y) {
        // Output row 0 is read from our row height - 1, the top one.
        const Color32* src = pixels_.data() + static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_);
        std::uint8_t* dst = rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 4;
        for (int x = 0; x < width_; ++x) {
            dst[4 * x + 0] = src[x].r;
            dst[4 * x + 1] = src[x].g;
            dst[4 * x + 2] = src[x].b;
            dst[4 * x + 3] = src[x].a;
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, this call only works out the size needed; the second one writes the bytes. A
    // row stride of 0 means tightly packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    // The second call sets size to the bytes it really wrote, so the buffer is cut to that.
    out.resize(size);
    return out;
}

// Works on local buffers until nothing can fail any more, so a false return leaves the texture as
// it was.
bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
    const std::vector<std::uint8_t> picture = PictureChunks(bytes);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, picture.data(), picture.size())) {
        png_image_free(&image);
        return false;
    }
    const auto w = static_cast<std::int64_t>(image.width);
    const auto h = static_cast<std::int64_t>(image.height);
    // The header's size is checked before memory is reserved for it. The product is taken in 64
    // bits, where two sides within kMaxDimension can't overflow.
    if (w < 1 || h < 1 || w > kMaxDimension || h > kMaxDimension || w * h > kMaxPixels) {
        png_image_free(&image);
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which depends on it. It also makes libpng turn palette,
    // grey and 16-bit pictures into four bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    png_image_free(&image);
    std::vector<Color32> pixels(static_cast<std::size_t>(w * h));
    for (std::int64_t y = 0; y < h; ++y) {
        // Undoes the top-down order of PNG, the mirror of the flip in EncodeToPNG.
        const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4;
        Color32* dst = pixels.data() + static_cast<std::size_t>(y * w);
        for (std::int64_t x = 0; x < w; ++x) dst[x] = Color32{src[4 * x], src[4 * x + 1], src[4 * x + 2], src[4 * x + 3]};
    }
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    pixels_ = std::move(pixels);
    return true;
}

Result<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    Result<std::vector<std::uint8_t>> bytes = FileSystem::ReadAllBytes(path);
    // A read error is passed on as it came; only a decoding failure gets its own text here, with
    // the path.
    if (!bytes) return Error{bytes.error()};
    Texture2D texture;
    if (!texture.LoadImage(*bytes)) return Error{"'" + path + "': not a readable PNG picture"};
    texture.name = std::string(FileSystem::FileName(path));
    return texture;
}

}  // namespace engine
