/*
 * Checks that pixels survive encoding to PNG and decoding again, through a file and in memory, and
 * that bad sizes throw while unwritable paths and unreadable data are reported through the return
 * value.
 */
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/render/png.h"
#include "tests/engine/storage_test_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace engine;

TEST(Png, RoundTripsATextureThroughAFile) {
    auto t = Texture::Create(5, 3);
    // Red follows the column and green the row, so swapped or flipped axes would show. The largest
    // values, 4 * 50 and 2 * 100, still fit a byte.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            t->SetPixel32(x, y,
                          {std::uint8_t(x * 50), std::uint8_t(y * 100), 7, std::uint8_t(255 - x)});
    storage_test::TempFolder folder;
    const std::string path = (folder / "roundtrip.png").string();
    ASSERT_TRUE(WritePng(path, *t));
    std::optional<PngImage> image = ReadPng(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    // 5 * 3 texels of 4 bytes each.
    ASSERT_EQ(image->rgba.size(), 60u);
    EXPECT_TRUE(std::equal(image->rgba.begin(), image->rgba.end(), t->Data()));
    // The first bytes are the top-left texel.
    EXPECT_EQ(image->rgba[3], 255);
}

TEST(Png, EncodesToMemoryAndReportsFailures) {
    std::vector<std::uint8_t> rgba = {10, 20, 30, 40};
    std::vector<std::uint8_t> bytes = EncodePng(1, 1, rgba);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_EQ(DecodePng(bytes)->rgba, rgba);

    // Two texels need 8 bytes and the buffer holds 4.
    EXPECT_THROW(EncodePng(2, 1, rgba), InvalidArgumentError);
    // The capture has to be in place before the write that fails, or its error line would be
    // missed.
    LogCapture log;
    EXPECT_FALSE(WritePng("/nonexistent-folder/x.png", 1, 1, rgba));
    EXPECT_EQ(log.ErrorLines(),
              std::vector<std::string>{"Could not write PNG /nonexistent-folder/x.png"});
    EXPECT_FALSE(ReadPng("/nonexistent-folder/x.png"));
    // Three bytes are fewer than the eight of a PNG signature.
    std::vector<std::uint8_t> junk = {1, 2, 3};
    EXPECT_FALSE(DecodePng(junk));
}
