/*
 * Exercises the PNG coding, pixel access and wrap modes of Texture2D, and the rect that a Sprite
 * covers on a shared texture. Most tests build a small texture in memory, encode it and load the
 * bytes into a second one. A mistake made alike in both directions would survive such a round
 * trip, so the row order is checked with libpng directly. Damaged or oversized input must neither
 * change an existing texture nor take much memory.
 */
#include "platform/io/texture2d.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/io/file_system.h"
#include "platform/io/sprite.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

TEST(Texture2D, PngRoundTripKeepsEveryPixel) {
    // The sides differ and each channel follows the position in its own way, so swapped axes,
    // flipped rows or exchanged channels would show.
    Texture2D t(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            t.SetPixel(x, y, Color32{static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100),
                                     static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)});
    const std::vector<std::uint8_t> png = t.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    Texture2D u;
    ASSERT_TRUE(u.LoadImage(png));
    EXPECT_EQ(u.width(), 5);
    EXPECT_EQ(u.height(), 3);
    EXPECT_EQ(u.GetPixels32(), t.GetPixels32());
}

// A text chunk, with its CRC, put right after the header chunk of a PNG file.
std::vector<std::uint8_t> WithTextChunk(std::vector<std::uint8_t> png, const char* type, const std::string& data) {
    std::vector<std::uint8_t> chunk(4 + 4 + data.size());
    // The length field counts the data alone, without type or CRC, and is stored high byte first:
    // 90 bytes of data give 0, 0, 0, 90.
    const auto n = static_cast<std::uint32_t>(data.size());
    chunk[0] = static_cast<std::uint8_t>(n >> 24);
    chunk[1] = static_cast<std::uint8_t>(n >> 16);
    chunk[2] = static_cast<std::uint8_t>(n >> 8);
    chunk[3] = static_cast<std::uint8_t>(n);
    std::memcpy(chunk.data() + 4, type, 4);
    std::memcpy(chunk.data() + 8, data.data(), data.size());
    // A PNG checksum covers type and data but not the length, hence the offset of 4. It has to be
    // right, or the chunk could be dropped for its checksum before its text matters.
    const uLong crc = crc32(0L, chunk.data() + 4, static_cast<uInt>(4 + data.size()));
    for (int k = 3; k >= 0; --k) chunk.push_back(static_cast<std::uint8_t>(crc >> (8 * k)));
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());  // signature 8, header chunk 25
    return png;
}

TEST(Texture2D, TextChunksAreNeverHandedToTheDecoder) {
    Texture2D t(3, 2);
    // One marked pixel shows that the picture itself was decoded, not just that the load reported
    // success.
    t.SetPixel(1, 1, Color32{10, 200, 30, 255});
    const std::vector<std::uint8_t> plain = t.EncodeToPNG();
    // A text chunk whose keyword has no end: the decoder refuses the whole file when it reads it.
    for (const char* type : {"tEXt", "zTXt", "iTXt"}) {
        SCOPED_TRACE(type);
        Texture2D u;
        ASSERT_TRUE(u.LoadImage(WithTextChunk(plain, type, std::string(90, 'k')))) << "the chunk is left out";
        EXPECT_EQ(u.GetPixel32(1, 1).g, 200);
    }
    // 129 bytes whose text chunks would inflate to gigabytes in the decoder.
    const Result<std::vector<std::uint8_t>> bomb =
        FileSystem::ReadAllBytes(std::string(CALLSIGN_SOURCE_DIR) + "/tests/fuzz/png/text_chunk_bomb.png");
    ASSERT_TRUE(bomb);
    // ru_maxrss is the peak of the whole process and does not fall, so the difference of the two
    // readings is how far this load raised it. The limit of 256 * 1024 kilobytes is 256 MiB.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    Texture2D u;
    (void)u.LoadImage(*bomb);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024) << "kilobytes of peak memory taken";
}

TEST(Texture2D, RowZeroIsTheBottomOfThePicture) {
    Texture2D t(1, 2);
    t.SetPixel(0, 0, Color32{255, 0, 0, 255});  // bottom
    t.SetPixel(0, 1, Color32{0, 0, 255, 255});  // top
    const auto png = t.EncodeToPNG();
    // Read the file back with libpng itself: the first row of a PNG is the top of the picture.
    png_image image;
    // The simplified libpng interface needs the struct zeroed and its version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // The format is chosen between the begin and finish calls, and before the buffer is sized,
    // because PNG_IMAGE_SIZE depends on it: 1 x 2 pixels of 4 bytes make 8.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rows(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr));
    EXPECT_EQ((std::vector<std::uint8_t>(rows.begin(), rows.begin() + 4)), (std::vector<std::uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ((std::vector<std::uint8_t>(rows.begin() + 4, rows.end())), (std::vector<std::uint8_t>{255, 0, 0, 255}));
}

TEST(Texture2D, BadBytesLeaveTheTextureUnchanged) {
    Texture2D t(2, 2);
    t.Fill(Color32{1, 2, 3, 4});
    Texture2D good(1, 1);
    std::vector<std::uint8_t> png = good.EncodeToPNG();
    // Three ways to fail: no bytes at all, bytes without the signature, and a file that starts
    // correctly but breaks off half-way, after a decoder has already begun.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'n', 'o', 't', ' ', 'p', 'n', 'g', '!', '!'},
        std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)),
    };
    for (const auto& bytes : bad) {
        EXPECT_FALSE(t.LoadImage(bytes));
        EXPECT_EQ(t.width(), 2);
        EXPECT_EQ(t.GetPixel32(1, 1), (Color32{1, 2, 3, 4}));
    }
    testing_support::TempDir dir;
    ASSERT_TRUE(FileSystem::WriteAllText(dir.str() + "/fake.png", "text"));
    // The error text has to name the file, so that a failed load can be traced.
    const auto loaded = Texture2D::LoadFromFile(dir.str() + "/fake.png");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("fake.png"), std::string::npos);
}

TEST(Texture2D, ColoursAndWrapModes) {
    Texture2D t(4, 4);
    t.SetPixel(0, 0, Color{1, 0.5f, 0, 1});
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{255, 128, 0, 255}));
    EXPECT_FLOAT_EQ(t.GetPixel(0, 0).g, 128 / 255.0f);
    // Repeat is the default mode: 4 and 8 are both 0 modulo the side of 4.
    EXPECT_EQ(t.GetPixel32(4, 8), t.GetPixel32(0, 0));  // repeat
    t.wrapMode = TextureWrapMode::Clamp;
    t.SetPixel(3, 3, Color32{9, 9, 9, 9});
    // Clamping moves 100 to the last index, 3, and -5 to 0.
    EXPECT_EQ(t.GetPixel32(100, 100), (Color32{9, 9, 9, 9}));
    EXPECT_EQ(t.GetPixel32(-5, -5), t.GetPixel32(0, 0));
    Texture2D empty;
    // A texture without pixels reads as transparent black, ignores writes and encodes to no bytes.
    EXPECT_EQ(empty.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
    empty.SetPixel(0, 0, Color32{});
    EXPECT_TRUE(empty.EncodeToPNG().empty());
    // A 4 x 4 texture needs 16 pixels, so an array of 3 is refused.
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(3)));
}

TEST(Sprite, CoversARectOfASharedTexture) {
    auto texture = std::make_shared<Texture2D>(200, 100);
    const auto sprite = Sprite::Create(texture, {0, 0, 200, 100}, {0.5f, 0.5f}, 2500.0f);
    EXPECT_EQ(sprite->texture().get(), texture.get());
    // The pivot is passed as a fraction of the rect and kept in pixels: 0.5 * 200 = 100. The world
    // size is pixels over pixels per unit: 200 / 2500 = 0.08.
    EXPECT_FLOAT_EQ(sprite->pivot().x, 100.0f);
    EXPECT_FLOAT_EQ(sprite->worldSize().x, 0.08f);
    // Zero pixels per unit would mean a division by zero, so it falls back to 100.
    EXPECT_FLOAT_EQ(Sprite::Create(texture, {0, 0, 10, 10}, {}, 0.0f)->pixelsPerUnit(), 100.0f);
}

}  // namespace
}  // namespace engine
