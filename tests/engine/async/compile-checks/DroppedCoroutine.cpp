// Compiled by the build's compile checks, not linked into the tests. Calling a coroutine
// and dropping what it returns runs nothing, so it must not compile under -Werror.
// Built once per DROP_* macro (each must fail with the type's nodiscard error) and once with
// KEEP (which must compile: the file itself is sound).

#include "engine/async/Routine.h"
#include "engine/async/Task.h"

namespace {

engine::Routine LoadSomething() { co_await engine::NextFrame(); }
engine::Task<int> ComputeSomething() { co_return 1; }

[[maybe_unused]] void Caller() {
#if defined(DROP_ROUTINE)
    LoadSomething();
#elif defined(DROP_TASK)
    ComputeSomething();
#else
    engine::Routine routine = LoadSomething();
    engine::Task<int> task = ComputeSomething();
#endif
}

}  // namespace
