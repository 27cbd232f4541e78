// One frame of the runtime with 1,000 active objects and 1,000 routines
// waiting a frame each: the loop's own cost, before any game work.
#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"

namespace {

class Spinner : public engine::Component {
public:
    engine::Routine Spin() {
        for (;;) {
            angle += 1.f;
            co_await engine::NextFrame();
        }
    }
    float angle = 0.f;

protected:
    void Update() override { angle += 0.5f; }
};

void BM_RuntimeFrame(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < 1000; ++i) {
        auto& s = engine::SceneObject::Create("o").AddComponent<Spinner>();
        s.StartRoutine(s.Spin());
    }
    rt.RunFrame(1.f / 60);
    for (auto _ : state)
        rt.RunFrame(1.f / 60);
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
