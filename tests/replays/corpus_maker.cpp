// Makes a recording of the replay corpus: the built-in player on the corpus's levels, headless,
// set up and recorded as the program records a run (`rowfall --record`). With --fidget it also
// changes the settings on the start screen (sound off, vibration off, sound on again) and
// pauses the game twice along the way, through the same taps and keys a player would use.
//
//   replay_corpus_maker OUT --levels-dir DIR --skill S --seed N --levels K [--fidget]
//                       [--retry-after N]
//
// --retry-after N: once N continues were made in a level, the next death is answered with a
// restart of the level instead.
//
// scripts/rerecord runs it for every recording of tests/replays.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "app/auto_player.h"
#include "app/game_scene.h"
#include "app/recording.h"
#include "app/run_recorder.h"
#include "app/run_recording.h"
#include "app/run_summary.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/headless/headless_backend.h"
#include "engine/platform/device.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/level_loader.h"
#include "interface/panels/retry_panel.h"
#include "support/temp_dir.h"

namespace {

// What the fidgeting player does, one step a frame: a tap on a named control (down, then up
// the next frame), a key press, or a wait.
struct Action {
    enum Kind { Tap, Key, Wait } kind;
    std::string name;
    int frames = 0;
};

class Fidget {
  public:
    explicit Fidget(bool fidget, int retryAfter) : fidget_(fidget), retryAfter_(retryAfter) {}
    // The continues made in the level being played (the run's record counts them).
    int continues = 0;

    // Runs when the next sequence is due; true while it runs (the built-in player waits).
    bool Busy(engine::World& world, engine::HeadlessBackend& backend, std::int64_t frame) {
        if (actions_.empty()) Plan(world, frame);
        if (actions_.empty()) return false;
        Action& a = actions_.front();
        if (a.kind == Action::Wait) {
            if (--a.frames <= 0) actions_.pop_front();
            return true;
        }
        if (a.kind == Action::Key) {
            backend.PressKey(engine::KeyCode::P);
            actions_.pop_front();
            actions_.push_front({Action::Wait, {}, 2});
            return true;
        }
        // The control on the screen now (not a panel template's, nor one that is hidden).
        engine::RectTransform* rect = nullptr;
        for (engine::RectTransform* r : world.FindObjectsOfType<engine::RectTransform>()) {
            if (r->gameObject().Name() == a.name) rect = r;
        }
        if (rect) {
            backend.Tap(rect->ScreenRect().center(), 1);
            actions_.pop_front();
            actions_.push_front({Action::Wait, {}, 2});
        } else if (++missing_ > 600) {
            std::fprintf(stderr, "replay_corpus_maker: no %s to tap\n", a.name.c_str());
            std::exit(1);
        }
        return true;
    }

  private:
    void Plan(engine::World& world, std::int64_t frame) {
        missing_ = 0;
        // Once, after enough continues, the next death is answered with a restart.
        if (retryAfter_ >= 0 && !retried_ && continues >= retryAfter_) {
            bool open = false;  // shown, and not the last one still leaving the screen
            for (RetryPanel* panel : world.FindObjectsOfType<RetryPanel>()) {
                const engine::Animator* a = panel->animator.Get();
                open = open || (a && a->GetBool("Shown"));
            }
            if (open) {
                retried_ = true;
                actions_ = {
                    {Action::Wait, {}, 40}, {Action::Tap, "RetryButton"}, {Action::Wait, {}, 10}};
            }
            return;
        }
        if (!fidget_) return;
        if (!settingsDone_ && frame > 30) {
            engine::GameObject* settings = world.Find("SettingsButton");
            if (settings && settings->activeInHierarchy()) {
                settingsDone_ = true;
                actions_ = {{Action::Tap, "SettingsButton"},  {Action::Wait, {}, 40},
                            {Action::Tap, "SoundToggle"},     {Action::Wait, {}, 20},
                            {Action::Tap, "VibrationToggle"}, {Action::Wait, {}, 20},
                            {Action::Tap, "SoundToggle"},     {Action::Wait, {}, 20},
                            {Action::Tap, "CloseButton"},     {Action::Wait, {}, 40}};
            }
            return;
        }
        // Twice, a pause a while into play: P, a look at the panel, then its resume button.
        if (pauses_ < 2 && frame >= 900 + 700 * pauses_ && world.time().timeScale() > 0.5f &&
            !world.IsSuspended()) {
            ++pauses_;
            actions_ = {{Action::Key},
                        {Action::Wait, {}, 90},
                        {Action::Tap, "ResumeButton"},
                        {Action::Wait, {}, 30}};
        }
    }

    std::deque<Action> actions_;
    bool fidget_ = false;
    int retryAfter_ = -1;
    bool retried_ = false;
    bool settingsDone_ = false;
    int pauses_ = 0;
    int missing_ = 0;
};

template <typename T>
bool Number(const char* text, T& out) {
    const std::string s = text;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, levelsDir;
    float skill = 1;
    std::uint32_t seed = 1;
    int levelLimit = 1;
    bool fidget = false;
    int retryAfter = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--levels-dir" && more) {
            levelsDir = argv[++i];
        } else if (a == "--skill" && more && Number(argv[i + 1], skill)) {
            ++i;
        } else if (a == "--seed" && more && Number(argv[i + 1], seed)) {
            ++i;
        } else if (a == "--levels" && more && Number(argv[i + 1], levelLimit)) {
            ++i;
        } else if (a == "--retry-after" && more && Number(argv[i + 1], retryAfter)) {
            ++i;
        } else if (a == "--fidget") {
            fidget = true;
        } else if (out.empty() && a.rfind("--", 0) != 0) {
            out = a;
        } else {
            std::fprintf(stderr,
                         "usage: replay_corpus_maker OUT --levels-dir DIR --skill S --seed N "
                         "--levels K [--fidget] [--retry-after N]\n");
            return 2;
        }
    }
    if (out.empty() || levelsDir.empty()) {
        std::fprintf(stderr, "replay_corpus_maker: OUT and --levels-dir are needed\n");
        return 2;
    }
    const LevelSet levels = LevelLoader::LoadLevelSet(levelsDir);
    test_support::TempDir data;
    engine::Device::SetDataDirectory(data.path());
    rowfall::SeedRun(seed);
    nlohmann::json summary;
    std::unique_ptr<rowfall::RunRecording> recording;
    {
        engine::World world;
        engine::Device::SetHeadless(true);
        engine::HeadlessBackend backend(engine::HeadlessBackend::Settings{.recordDraws = false});
        backend.Attach(world);
        rowfall::LeaveAdsToThePlayer();
        recording = std::make_unique<rowfall::RunRecording>(levels, levelsDir, seed);
        recording->SetAutoplay(skill, false);
        recording->Begin(world, false, false);
        rowfall::LoadGameScene(world, levels);
        rowfall::AutoPlayer player(skill, seed, false);
        rowfall::RunRecorder recorder;
        Fidget fidgeting(fidget, retryAfter);
        std::int64_t frames = 0;
        while (frames < 36000 && recorder.Totals().levelsCompleted < levelLimit) {
            fidgeting.continues = recorder.Current().continues;
            if (!fidgeting.Busy(world, backend, frames + 1)) {
                const rowfall::AutoPlayer::Finger f = player.Think(world);
                if (auto input = f.AsInput()) backend.Queue(std::move(*input));
            }
            world.Step();
            ++frames;
            const int completed = recorder.Totals().levelsCompleted;
            recorder.Observe(world);
            recording->Observe(world, recorder.Totals().levelsCompleted != completed);
        }
        summary = rowfall::RunSummary(frames, world, recorder);
        recording->End(world);
        world.Shutdown();
    }
    std::string error;
    if (!rowfall::SaveRecording(recording->Finish(summary), out, &error)) {
        std::fprintf(stderr, "replay_corpus_maker: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", summary.dump().c_str());
    return 0;
}
