// Batches of draw items: alike opaque items share one batch wherever they stand, nearest
// first; blended items share one only with the item just before them.
#include "engine/render/draw_batches.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace eng {
namespace {

using ::testing::ElementsAre;

// Keys hold a mesh as an untyped pointer, so the addresses of two ints are enough to tell two
// meshes apart.
int meshA, meshB;

BatchKey opaque(const void* mesh, unsigned texture = 0, unsigned lights = 0) {
    return {mesh, texture, 0, lights, false};
}
BatchKey blended(const void* mesh) { return {mesh, 0, 0, 0, true}; }

TEST(DrawBatches, AlikeOpaqueItemsJoinTheBatchOfTheFirstOfThem) {
    const BatchPlan plan =
        planBatches({opaque(&meshA), opaque(&meshB), opaque(&meshA), opaque(&meshA, 7), opaque(&meshB)});
    ASSERT_EQ(plan.batches.size(), 3u);
    // The order lists indices into the input, batch after batch: 0 and 2 share mesh A, 1 and 4
    // share mesh B, and 3 stands alone because of texture 7. A batch's first is a position in this
    // list, hence 2 for the second batch.
    EXPECT_THAT(plan.order, ElementsAre(0, 2, 1, 4, 3));
    EXPECT_EQ(plan.batches[0].key, opaque(&meshA));
    EXPECT_EQ(plan.batches[0].count, 2u);
    EXPECT_EQ(plan.batches[1].first, 2u);
    EXPECT_EQ(plan.batches[1].count, 2u);
    EXPECT_EQ(plan.batches[2].key, opaque(&meshA, 7));
}

TEST(DrawBatches, EveryDifferenceInTheKeySplitsABatch) {
    const BatchKey base = opaque(&meshA, 1, 1);
    BatchKey texture = base, culling = base, lights = base, mesh = base, shadowed = base;
    texture.texture = 2;
    culling.culling = 1;
    lights.lights = 3;
    mesh.mesh = &meshB;
    shadowed.shadowed = true;
    // Seven items go in: five variants, each differing from the base in one field, and the base at
    // both ends. The last joins the first, leaving six batches.
    EXPECT_EQ(planBatches({base, texture, culling, lights, mesh, shadowed, base}).batches.size(), 6u);
}

TEST(DrawBatches, BlendedItemsKeepTheirOrderAndMergeOnlyWhenNeighbours) {
    const BatchPlan plan =
        planBatches({opaque(&meshA), blended(&meshA), blended(&meshA), blended(&meshB), blended(&meshA)});
    // Item 4 has the key of items 1 and 2, but joining them would draw it before item 3 and change
    // what blends over what.
    EXPECT_THAT(plan.order, ElementsAre(0, 1, 2, 3, 4));
    ASSERT_EQ(plan.batches.size(), 4u);
    EXPECT_EQ(plan.batches[1].count, 2u);
    EXPECT_EQ(plan.batches[2].key, blended(&meshB));
    EXPECT_EQ(plan.batches[3].first, 4u);
}

TEST(DrawBatches, ABlendedItemNeverJoinsAnOpaqueBatch) {
    BatchKey glass = opaque(&meshA);
    glass.blended = true;
    const BatchPlan plan = planBatches({opaque(&meshA), glass});
    EXPECT_EQ(plan.batches.size(), 2u);
    EXPECT_TRUE(planBatches({}).batches.empty());
}

}  // namespace
}  // namespace eng
