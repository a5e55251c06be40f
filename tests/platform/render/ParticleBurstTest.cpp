/*
 * Runs two bursts with the same seed and the same steps side by side, expecting identical
 * positions, a mean rise, fading and finally no particle alive.
 */
#include "platform/render/ParticleBurst.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(ParticleBurstTest, BurstFliesFadesAndDiesDeterministically) {
    const ParticleBurst::Desc desc{
        .count = 40, .origin = {1, 2, 3}, .lifetime = 1, .lifetimeJitter = 0.2f, .seed = 7};
    ParticleBurst a, b;
    a.Emit(desc);
    b.Emit(desc);
    EXPECT_EQ(a.Count(), 40u);
    // Thirty steps of a sixtieth make half a second, short enough that all forty particles must
    // still be there.
    for (int i = 0; i < 30; ++i) a.Update(1 / 60.0f), b.Update(1 / 60.0f);
    std::vector<Particle> pa, pb;
    a.Collect(pa);
    b.Collect(pb);
    ASSERT_EQ(pa.size(), 40u);
    float risen = 0;
    for (size_t i = 0; i < pa.size(); ++i) {
        EXPECT_EQ(pa[i].position, pb[i].position);
        // 2 is the height of the origin, so this sums the climb alone.
        risen += pa[i].position.y - 2;
    }
    EXPECT_GT(risen / 40, 0.5f);  // thrown upwards

    a.Update(0.75f);  // past the youngest death, inside the fade of the oldest
    pa.clear();
    a.Collect(pa);
    for (const Particle& p : pa) EXPECT_LT(p.color.a, 1.0f);
    // This brings the total to 1.75 seconds, well past the lifetime of 1 even with its jitter.
    a.Update(0.5f);
    EXPECT_FALSE(a.Alive());
}

}  // namespace
}  // namespace pw
