// Cost of one touch ray cast: 500 box volumes (statics under parents, and kinematic goods in
// baskets), a ray through 64 of them. Every cast first reads all transforms.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace pw;

constexpr int kVolumes = 500;
constexpr int kOnRay = 64;

struct Scene {
    Engine engine;
    Transform* moving = nullptr;

    Scene() {
        // The column the ray goes down: 64 stacked boxes on 8 shelves.
        int made = 0;
        for (int shelf = 0; shelf < kOnRay / 8; ++shelf) {
            GameObject* parent = GameObject::Create("shelf");
            parent->transform().SetPosition({0, shelf * 8.0f, 0});
            for (int i = 0; i < 8; ++i, ++made) {
                GameObject* box = parent->CreateChild("box");
                box->transform().SetLocalPosition({0, i * 1.0f, 0});
                box->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
            }
        }
        // The rest beside it: baskets of kinematic goods and plain scenery.
        for (int basket = 0; made < kVolumes; ++basket) {
            GameObject* b = GameObject::Create("basket");
            const int column = basket % 10, row = basket / 10;
            b->transform().SetPosition({3.0f + float(column) * 3.0f, float(row) * 3.0f, 2});
            b->transform().SetEulerAngles({0, 15, 0});
            b->AddComponent<BoxCollider>();
            ++made;
            for (int g = 0; g < 9 && made < kVolumes; ++g, ++made) {
                GameObject* good = b->CreateChild("good");
                const int gx = g % 3, gz = g / 3;
                good->transform().SetLocalPosition({float(gx) * 0.4f - 0.4f, 0.6f, float(gz) * 0.4f - 0.4f});
                if (g % 2 == 0) good->AddComponent<Rigidbody>()->SetIsKinematic(true);
                good->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
                moving = &good->transform();
            }
        }
        Physics::SyncTransforms();
    }
};

void Cast(benchmark::State& state, bool moveOne) {
    Scene scene;
    RaycastHit hits[64];
    const Ray ray{{0, 100, 0}, {0, -1, 0}};
    int n = 0;
    float x = 0;
    for (auto _ : state) {
        if (moveOne) scene.moving->SetLocalPosition({x += 1e-4f, 0.6f, 0});
        n = Physics::RaycastNonAlloc(ray, hits, 64);
        benchmark::DoNotOptimize(hits);
    }
    if (n != kOnRay) state.SkipWithError("the ray did not hit 64 volumes");
}

void BM_Raycast64Hits500Volumes(benchmark::State& state) { Cast(state, false); }
BENCHMARK(BM_Raycast64Hits500Volumes)->Unit(benchmark::kMicrosecond);

// The same with one good moved before each cast (a tween), so the world has something to update.
void BM_Raycast64Hits500VolumesOneMoved(benchmark::State& state) { Cast(state, true); }
BENCHMARK(BM_Raycast64Hits500VolumesOneMoved)->Unit(benchmark::kMicrosecond);

}  // namespace
