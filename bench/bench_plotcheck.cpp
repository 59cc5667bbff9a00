// The plot checker's play-order walk over an episode repeated n times, where every repetition adds
// the same characters again while they are still on stage, so the stage keeps growing: the time and
// the states kept must grow with the script's length, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/plotcheck/Diagnostic.h"
#include "tools/plotcheck/PlayOrder.h"
#include "tools/plotcheck/ScriptModel.h"

namespace {

// Each copy ends with both characters on stage: the black scene deletes them and adds velkie back,
// and mio follows. The next copy then opens by adding both again.
constexpr const char* kEpisode = R"(
<AddCharacter From="Velkie" CharacterID="velkie" SendMessage="Outside-ToLeft"/>
<AddCharacter From="Mio" CharacterID="mio" SendMessage="Outside-ToRight"/>
<Speak CharacterID="velkie" Content="Welcome to the club!"/>
<ChangeCharacterImg CharacterID="mio" Img="Portrait-Smile"/>
<Speak CharacterID="mio" Content="There are only two of us.">
  <Choice JumpID="yes">Count me in.</Choice>
  <Choice JumpID="think">Let me think.</Choice>
  <Choice JumpID="-1">Maybe later.</Choice>
</Speak>
<Speak CharacterID="mio" Content="Dress warmly tonight."/>
<Black>
  <DeleteCharacter CharacterID="mio"/>
  <DeleteCharacter CharacterID="velkie"/>
  <ChangeBackImg Path="Rooftop"/>
  <AddCharacter From="Velkie" CharacterID="velkie" SendMessage="ToShow"/>
</Black>
<Speak CharacterID="velkie" Content="You came!"/>
<AddCharacter From="Mio" CharacterID="mio" SendMessage="Outside-ToRight"/>
<Speak CharacterID="mio" Content="The telescope is ready."/>
)";

// Only the episode is repeated. The two branches appear once, so the choices of every copy jump to
// the same "yes" and "think".
std::string RepeatedEpisode(int times) {
    std::string script = "<Plot><title><text>Bench</text><img>ClubRoom</img></title><MainPlot>";
    for (int i = 0; i < times; ++i) script += kEpisode;
    return script +
           "</MainPlot><BranchPlot>"
           "<Branch ID=\"yes\"><Speak CharacterID=\"velkie\" Content=\"Great!\"/></Branch>"
           "<Branch ID=\"think\"><ChangeCharacterImg CharacterID=\"velkie\" Img=\"Portrait-Wink\"/>"
           "<Speak CharacterID=\"velkie\" Content=\"Take your time.\"/></Branch>"
           "</BranchPlot></Plot>";
}

void BM_CheckPlayOrderOfAGrowingStage(benchmark::State& state) {
    const std::string text = RepeatedEpisode(static_cast<int>(state.range(0)));
    plotcheck::DiagnosticList readDiagnostics;
    // Read once, ahead of the loop: the measured time covers the walk alone, not the parsing.
    const auto script = plotcheck::ReadScriptModel("bench.xml", text, readDiagnostics);
    if (!script) {
        state.SkipWithError("the generated script does not read");
        // The return is needed because SkipWithError only marks the run as failed, and the loop
        // below would go on to dereference an empty script.
        return;
    }
    for (auto _ : state) {
        // A new list per iteration, so that findings from earlier walks do not pile up and slow
        // later ones.
        plotcheck::DiagnosticList diagnostics;
        const plotcheck::PlayOrderResult result = plotcheck::CheckPlayOrder(*script, diagnostics);
        benchmark::DoNotOptimize(result.playedNodes.size());
    }
    // The byte rate makes growth easy to read: a linear walk keeps it about level from size to
    // size, while a quadratic one would cut it to roughly a quarter each time the script grows
    // fourfold.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
// Runs with 64, 256, 1024 and 4096 repetitions.
BENCHMARK(BM_CheckPlayOrderOfAGrowingStage)
    ->RangeMultiplier(4)
    ->Range(64, 4096)
    ->Unit(benchmark::kMillisecond);

}  // namespace
