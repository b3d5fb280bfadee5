#include "assembly/game_audio.h"

#include <algorithm>

#include "assembly/game_sounds.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"

namespace assembly {

void GameAudio::Awake() {
    if (Player* p = player.Get()) {
        p->OnBounce.Add(this, &GameAudio::OnBounce);
        p->OnBlockColorChange.Add(this, &GameAudio::OnColourBounce);
        p->OnBoost.Add(this, &GameAudio::OnBoost);
        p->OnHitHard.Add(this, &GameAudio::OnHitHard);
        p->OnDeath.Add(this, &GameAudio::OnDeath);
        p->OnWin.Add(this, &GameAudio::OnWin);
    }
    engine::Handle<GameAudio> self(this);
    world().GetSystem<engine::EventSystem>().onPressed = [self](engine::Selectable&) {
        if (GameAudio* audio = self.Get()) audio->PlayOnce(GameSoundBank::Get().click);
    };
    Update();  // the music's level before its first sample
}

void GameAudio::OnDestroy() {
    if (Player* p = player.Get()) {
        p->OnBounce.Remove(this, &GameAudio::OnBounce);
        p->OnBlockColorChange.Remove(this, &GameAudio::OnColourBounce);
        p->OnBoost.Remove(this, &GameAudio::OnBoost);
        p->OnHitHard.Remove(this, &GameAudio::OnHitHard);
        p->OnDeath.Remove(this, &GameAudio::OnDeath);
        p->OnWin.Remove(this, &GameAudio::OnWin);
    }
    world().GetSystem<engine::EventSystem>().onPressed = nullptr;
}

void GameAudio::PlayOnce(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (engine::AudioSource* source = effects.Get(); source && clip) source->PlayOneShot(clip);
}

void GameAudio::Update() {
    // A bounce whose block was not safe has its note from the controller; the others knock.
    if (knockPending_) {
        knockPending_ = false;
        PlayOnce(GameSoundBank::Get().knock);
    }
    if (!mixer) return;
    const engine::World& w = world();
    const float target = w.IsSuspended() ? kAdDip : w.time().timeScale() <= 0.1f ? kStillDip : 0.0f;
    const float step = kDipRate * static_cast<float>(w.time().unscaledDeltaTime());
    dip_ = dip_ < target ? std::min(target, dip_ + step) : std::max(target, dip_ - step);
    const float sound = mixer->GetFloat(kSoundVolume).value_or(0.0f);
    // Never louder than the switch allows, and as silent as it when it is off.
    const float level = std::min(0.0f, sound) + dip_;
    mixer->SetFloat(kMusicVolume, std::max(level, std::min(sound, kSilence)));
}

void GameAudio::OnBounce() {
    knockPending_ = true;
}

void GameAudio::OnColourBounce() {
    knockPending_ = false;
}

void GameAudio::OnBoost() {
    const auto& whooshes = GameSoundBank::Get().whooshes;
    const Player* p = player.Get();
    if (!p || whooshes.empty()) return;
    const int i = std::clamp(p->CurrentBoost() - 1, 0, static_cast<int>(whooshes.size()) - 1);
    PlayOnce(whooshes[static_cast<std::size_t>(i)]);
}

void GameAudio::OnHitHard() {
    PlayOnce(GameSoundBank::Get().crunch);
}

void GameAudio::OnDeath() {
    PlayOnce(GameSoundBank::Get().death);
}

void GameAudio::OnWin() {
    PlayOnce(GameSoundBank::Get().win);
}

}  // namespace assembly
