/*
 * Checks that SharedArray shares its buffer between copies while each copy keeps its values when
 * another is changed. Pointers from data() are compared as well as values, because both sharing
 * and the reuse of buffers can only be seen there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/SharedArray.h"

namespace platform {
namespace {

std::vector<double> values(const SharedArray<double>& a) { return {a.begin(), a.end()}; }

TEST(SharedArray, CopiesKeepTheirValuesWhateverTheOriginalDoesNext) {
    SharedArray<double> batch{1, 2};
    SharedArray<double> recorded = batch;
    EXPECT_EQ(recorded.data(), batch.data()) << "a copy shares, it does not copy";

    batch.append({3.0});
    EXPECT_EQ(values(batch), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(values(recorded), (std::vector<double>{1, 2}));

    SharedArray<double> next = batch;
    // next still holds the old buffer, so clearing and refilling batch must not write into it.
    batch.clear();
    batch.append({9.0});
    EXPECT_EQ(values(next), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(values(batch), (std::vector<double>{9}));
    EXPECT_EQ(values(recorded), (std::vector<double>{1, 2}));
}

TEST(SharedArray, RefilledEveryFrameItSettlesOnTwoBuffers) {
    SharedArray<double> batch;
    SharedArray<double> canvas, renderer;  // the frame's command and what a renderer kept of the last one
    std::vector<const double*> buffers;
    for (int frame = 0; frame < 8; ++frame) {
        batch.clear();
        canvas = {};  // the canvas is cleared after the batch
        for (int quad = 0; quad < 1000; ++quad) batch.append({double(frame), double(quad)});
        canvas = batch;
        // Until this assignment renderer still holds the last frame's buffer, so batch has to fill
        // a different one. Letting it go here frees it for the next frame, and the two buffers
        // take turns.
        renderer = canvas;
        // The first two frames are left out, as the buffers are still being allocated and grown.
        if (frame >= 2) buffers.push_back(batch.data());
        ASSERT_EQ(renderer.size(), 2000u);
        EXPECT_EQ(renderer[0], frame);
    }
    for (size_t i = 2; i < buffers.size(); ++i) EXPECT_EQ(buffers[i], buffers[i - 2]) << "frame " << i + 2;
    EXPECT_NE(buffers[0], buffers[1]);
}

}  // namespace
}  // namespace platform
