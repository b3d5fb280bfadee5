/*
 * Writes game values to the HUD labels and runs the screen fade and the confetti. Points and
 * progress go through a remembered label and value, while level and boost are formatted on each
 * call. The fades share one routine and one image, so starting one ends the other. Handles that no
 * longer resolve are skipped.
 */
#include "interface/canvas_manager.h"

#include <algorithm>

#include "engine/runtime/format.h"

const engine::Color CanvasManager::blackColor{0, 0, 0, 1};
const engine::Color CanvasManager::transparentColor{0, 0, 0, 0};

namespace {
void SetLabel(const engine::Handle<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->text = std::move(text);
}
}  // namespace

void CanvasManager::SetPoints(int points) {
    // A replaced label has another instance id, so it is filled even when the points stay the
    // same.
    if (shownPoints_.Same(pointsText, points)) return;
    shownPoints_.Set(pointsText, points);
    SetLabel(pointsText, engine::Format("{0:00000000}", points));
}

void CanvasManager::SetProgress(float progressRatio) {
    // NaN compares false both ways; it shows as 0 like any ratio below the range.
    float ratio = progressRatio > 0 ? std::min(progressRatio, 1.0f) : 0.0f;
    if (shownProgress_.Same(progressText, ratio)) return;
    shownProgress_.Set(progressText, ratio);
    SetLabel(progressText, engine::Format("{0:0}", ratio * 100.0f));
}

void CanvasManager::SetLevel(int level) {
    SetLabel(levelText, engine::Format("Level: {0}", level));
}

void CanvasManager::SetBoost(int boost) {
    SetLabel(boostText, engine::Format("{0}", boost));
}

void CanvasManager::FadeIn() {
    StopAllRoutines();
    StartRoutine(FadingSequence(transparentColor));
}

void CanvasManager::FadeOut() {
    StopAllRoutines();
    StartRoutine(FadingSequence(blackColor));
}

void CanvasManager::ShootConfetti() {
    for (const auto& system : confettiParticleSystems) {
        if (engine::ParticleSystem* p = system.Get()) p->Play();
    }
}

engine::Routine CanvasManager::FadingSequence(engine::Color targetColor) {
    engine::Image* background = fadingBackground.Get();
    if (!background) co_return;
    // Starting from the colour now shown lets a fade that interrupts another go on without a jump.
    const engine::Color initialColor = background->color;
    float time = 0;
    // The factor 2 takes time from 0 to 1 in half a second.
    const float inverseTotalTime = 2.0f;
    while (true) {
        // The image may be destroyed during the wait, so the handle is read again each frame.
        background = fadingBackground.Get();
        if (!background) co_return;
        if (time >= 1) {
            background->color = targetColor;
            co_return;
        }
        float t = std::clamp(time, 0.0f, 1.0f);
        background->color = engine::Color::Lerp(initialColor, targetColor, t);
        time += world().time().deltaTime() * inverseTotalTime;
        co_await engine::NextFrame{};
    }
}
