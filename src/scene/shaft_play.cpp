/*
 * Runs the loop of play: GenerateLevel sets up camera, ball, swipes and rows, then the ball's
 * events drive the rest. A death or a win stops the swipes and starts a timed routine, which ends
 * by calling GenerateLevel again, for the same level or the next. Update only refreshes the
 * progress label.
 */
#include "scene/shaft_play.h"

#include <algorithm>

#include "engine/platform/player_prefs.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime/format.h"

namespace scene {

void ShaftPlay::Awake() {
    int stored = engine::PlayerPrefs::GetInt("currentLevel", 0);
    int n = static_cast<int>(levelDefinitions.size());
    // A stored level beyond a shortened list starts again from the first.
    currentLevel = (n > 0 && stored >= 0 && stored < n) ? stored : 0;
    if (Player* p = player.Get()) {
        p->OnBounce.Add(this, &ShaftPlay::OnBounce);
        p->OnBlockColorChange.Add(this, &ShaftPlay::OnColorBounce);
        p->OnBoost.Add(this, &ShaftPlay::OnBoost);
        p->OnHitHard.Add(this, &ShaftPlay::OnHitHard);
        p->OnDeath.Add(this, &ShaftPlay::OnDeath);
        p->OnWin.Add(this, &ShaftPlay::OnWin);
    }
}

void ShaftPlay::Start() {
    GenerateLevel();
}

// Undoes the subscriptions of Awake; an event added there needs its removal here.
void ShaftPlay::OnDestroy() {
    if (Player* p = player.Get()) {
        p->OnBounce.RemoveAll(this);
        p->OnBlockColorChange.RemoveAll(this);
        p->OnBoost.RemoveAll(this);
        p->OnHitHard.RemoveAll(this);
        p->OnDeath.RemoveAll(this);
        p->OnWin.RemoveAll(this);
    }
}

// Uses at(), so an index outside the list throws instead of reading stray memory. GenerateLevel
// returns early on an empty list before it gets here.
const LevelDefinition& ShaftPlay::CurrentDefinition() const {
    return levelDefinitions.at(static_cast<std::size_t>(currentLevel));
}

void ShaftPlay::GenerateLevel() {
    if (levelDefinitions.empty()) return;
    const LevelDefinition& level = CurrentDefinition();
    // Puts the camera back to its starting height but keeps its depth, which ShaftFraming sets
    // from the window's shape.
    if (CameraControl* cam = cameraControl.Get()) {
        engine::Vector3 p = cam->transform().position();
        cam->transform().SetPosition({0, cam->offset, p.z});
    }
    if (Player* p = player.Get()) {
        if (p->isDead) {
            // A restart after a death brings the ball back without the continue's lift.
            if (auto* view = p->playerView.Get()) view->SetActive(true);
            p->isDead = false;
        }
        p->Reset();
        p->verticalSpeed = 0;
        p->SetColor(level.color);
        p->MakeInvulnerable(levelStartInvulnerability);
        // Cleared after the ball has been reset, so that no streak from the previous run is left
        // on screen.
        if (auto* trail = p->trailRenderer.Get()) trail->Clear();
    }
    // Lifts the stop that OnDeath or OnWin put on the swipes.
    if (SwipeManager* s = swipeManager.Get()) s->SetIsStopped(false);
    if (LevelGenerator* g = levelGenerator.Get()) g->Generate(level);
    if (engine::Text* t = levelText.Get()) t->text = engine::Format("Level: {0}", currentLevel + 1);
}

void ShaftPlay::Update() {
    engine::Text* t = progressText.Get();
    Player* p = player.Get();
    LevelGenerator* g = levelGenerator.Get();
    // The row count is the divisor below, so nothing is shown until there are rows.
    if (!t || !p || !g || g->RowCount() <= 0) return;
    // Row 10 of 40 gives 0.25, shown as "25%". The clamp holds a row before the first at 0 and one
    // past the last at 1.
    float ratio = std::clamp(static_cast<float>(p->CurrentRow()) / g->RowCount(), 0.0f, 1.0f);
    // Formatted only when it changes: a frame of play makes no new string.
    if (ratio == shownRatio_ && t == shownIn_.Get()) return;
    shownRatio_ = ratio;
    shownIn_ = t;
    t->text = engine::Format("{0:0}%", ratio * 100.0f);
}

void ShaftPlay::OnDeath() {
    ++stats.deaths;
    if (SwipeManager* s = swipeManager.Get()) s->SetIsStopped(true);
    StartRoutine(AfterRealSeconds(restartDelay, false));
}

void ShaftPlay::OnWin() {
    ++stats.levelsCompleted;
    if (SwipeManager* s = swipeManager.Get()) s->SetIsStopped(true);
    StartRoutine(AfterRealSeconds(nextLevelDelay, true));
}

engine::Routine ShaftPlay::AfterRealSeconds(float seconds, bool nextLevel) {
    co_await engine::WaitRealSeconds{seconds};
    if (nextLevel) {
        // Wraps from the last level to the first: with three levels, index 2 leads to 0. The new
        // index is stored before the level is built, so Awake resumes from it on the next run.
        currentLevel = (currentLevel + 1) % static_cast<int>(levelDefinitions.size());
        engine::PlayerPrefs::SetInt("currentLevel", currentLevel);
    }
    GenerateLevel();
}

}  // namespace scene
