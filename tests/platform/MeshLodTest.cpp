#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>

#include "platform/render3d/MeshRenderer.h"

namespace {

// Round meshes drawn small lose sides, but their outline never strays more than half a pixel
// from the detailed one, and they never gain sides over their template's detail.
TEST(MeshLod, SidesFollowTheSizeOnScreenWithinHalfAPixel) {
    int previous = 0;
    for (float r = 0.25f; r < 400.0f; r *= 1.3f) {
        int sides = engine::MeshRenderer::DetailForPixels(r, 48);
        EXPECT_GE(sides, 4) << r;
        EXPECT_LE(sides, 48) << r;
        EXPECT_EQ(sides % 2, 0) << r;
        EXPECT_GE(sides, previous) << "larger on screen, never coarser: " << r;
        if (sides < 48) {
            EXPECT_LE(r * (1 - std::cos(glm::pi<float>() / static_cast<float>(sides))), 0.5f) << r;
        }
        previous = sides;
    }
    EXPECT_EQ(engine::MeshRenderer::DetailForPixels(300.0f, 8), 8);  // the template's detail is the most
    EXPECT_EQ(engine::MeshRenderer::DetailForPixels(0.0f, 12), 12);  // unknown size: as authored
    EXPECT_EQ(engine::MeshRenderer::DetailForPixels(1.0f, 12), 4);
}

}  // namespace
