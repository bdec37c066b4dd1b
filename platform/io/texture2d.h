// A run-time texture: width x height RGBA8 pixels with pixel access, PNG encoding and decoding.
// Used for map pictures, terrain pictures (whose colours the pathfinding grid reads) and save-slot
// pictures. Row 0 is the bottom row, as in the engine the game was written for: a PNG's top row
// becomes row height-1 on loading and is written first on encoding.
//
//   Texture2D t(64, 32);
//   t.SetPixel(3, 4, Color::red());
//   std::vector<std::uint8_t> png = t.EncodeToPNG();
//   Texture2D u;  bool ok = u.LoadImage(png);
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/vector.h"
#include "platform/io/result.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };

class Texture2D {
public:
    // Largest picture LoadImage accepts (either side, and in total), so a hostile file cannot
    // make it allocate gigabytes.
    static constexpr int kMaxDimension = 16384;
    static constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

    Texture2D() = default;  // 0 x 0
    // Every pixel transparent black; sizes below 0 become 0, above kMaxDimension are clamped.
    Texture2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;
    // How GetPixel and SetPixel treat coordinates outside the picture.
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // Outside coordinates wrap or clamp by wrapMode; an empty texture reads as clear and ignores writes.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y); }
    void SetPixel(int x, int y, Color32 color);
    void SetPixel(int x, int y, Color color) { SetPixel(x, y, static_cast<Color32>(color)); }

    // All pixels, row by row from the bottom row.
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Replaces all pixels; false (nothing changed) when the count is not width x height.
    bool SetPixels32(std::span<const Color32> pixels);
    // Sets every pixel.
    void Fill(Color32 color);
    // Marks the pixels as changed so that a drawing driver uploads them again.
    void Apply() { ++version_; }
    // Counts the Apply calls (and pixel replacements); drivers compare it with their copy.
    std::uint64_t version() const { return version_; }

    // PNG bytes of the picture (8-bit RGBA); empty for an empty texture or on an encoder failure.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Replaces size and pixels with the decoded PNG; false, with the texture unchanged, when the
    // bytes are not a PNG it can read or the picture is larger than the limits.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    // A texture from a PNG file; the error names the file.
    static Result<Texture2D> LoadFromFile(const std::string& path);

private:
    std::size_t Index(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
