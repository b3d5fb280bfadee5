#include "assembly/shaft_scene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "advertising/ads_manager.h"
#include "advertising/ads_scene.h"
#include "assembly/desktop_controls.h"
#include "assembly/game_audio.h"
#include "assembly/game_sounds.h"
#include "assembly/interface_scene.h"
#include "assembly/shaft_effects.h"
#include "assembly/shaft_framing.h"
#include "engine/animation/animated_properties.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "gameplay/block.h"
#include "gameplay/block_row.h"
#include "gameplay/camera_control.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/level_generator.h"
#include "gameplay/player.h"
#include "gameplay/shaft_geometry.h"
#include "gameplay/swipe_manager.h"
#include "services/achievements/achievements_manager.h"
#include "services/identity/identity_manager.h"
#include "services/identity/standalone_identity_adapter.h"
#include "services/leaderboards/leaderboards_manager.h"
#include "services/storage/standalone_encrypted_storage_adapter.h"
#include "services/storage/storage_manager.h"
#include "services/tessel_unit.h"

namespace assembly {
namespace {

using namespace engine;

// The scene values. Physics runs 50 steps a second and the ball's speed is per step.
//  - maxVerticalSpeed 0.3 per step (15 units/s) and gravity 0.9: a bounce rises
//    0.3^2 / (2 * 0.02 * 0.9) = 2.5 units in about 0.33 s, half of the 5-unit row spacing, so the
//    ball visibly lands, lifts and drops with a rhythm of about 0.7 s; the fastest fall (1.8x
//    with five boosts) still crosses a row in about a tenth of a second.
//  - swipe multiplier 3.5 world units per inch with a 0.1 s ease: a drag of a finger's width
//    (about 0.6 inch) moves the rows about 3 units, one block, including the ease-out tail.
//  - a 45-degree view looking straight ahead, its distance set by ShaftFraming so the whole ring
//    of a row (30 units, ten slots) spans a portrait window; the lens is shifted so the camera's
//    own height shows a third of the way down, and the camera follows 4 units below the ball:
//    the ball sits a quarter of the way down, clear of the HUD, every row below it shows its top
//    face, and about eight rows are in view below it, the first row from the level's start.
//  - blocks 2.9 x 1 x 2.9 on 3-unit slots leave a thin seam; the ball's radius is 0.6, so it
//    fits through a one-slot hole (3 units) with room to spare.
const ShaftValues kValues{0.3f, 0.9f, 3.5f, 0.1f, -4.0f, 64.4f, 0.6f, 2.9f, 1.0f};

std::shared_ptr<Material> MakeMaterial(const std::string& name, Color color, Color rim) {
    auto m = std::make_shared<Material>(name);
    m->SetColor("_Color", color);
    m->SetColor("_RimColor", rim);
    return m;
}

// The break-up of a block: its collider goes at once so the ball falls through the broken row,
// then it shrinks away over half a second.
std::shared_ptr<const AnimatorController> BlockController() {
    static std::shared_ptr<AnimatorController> controller = [] {
        AnimatedProperties::Register("Collider.enabled",
                                     {[](GameObject& go) -> std::optional<Vector4> {
                                          auto* c = go.GetComponent<Collider>();
                                          if (!c) return std::nullopt;
                                          return Vector4(c->enabled() ? 1.0f : 0.0f, 0, 0, 0);
                                      },
                                      [](GameObject& go, Vector4 v) {
                                          if (auto* c = go.GetComponent<Collider>())
                                              c->SetEnabled(v.x > 0.5f);
                                      }});
        auto c = std::make_shared<AnimatorController>("Block");
        c->AddTrigger("Hide");
        c->AddState("Idle", 0);
        c->AddState("Hide", 0.5f)
            .Track("", "Collider.enabled", {{0, 0.0f}}, Interpolation::Step)
            .Track("", "Transform.localScale", {{0, Vector3{1, 1, 1}}, {1, Vector3{0, 0, 0}}})
            // A spin about the forward axis, along which the block slides away as it breaks.
            .Track("", "Transform.localEulerAngles",
                   {{0, Vector3{0, 0, 0}}, {1, Vector3{0, 0, 140}}});
        c->AddTransition("Idle", "Hide").OnTrigger("Hide");
        return c;
    }();
    return controller;
}

Block& MakeBlockTemplate(World& world) {
    GameObject& go = world.CreateTemplate("Block");
    auto& renderer = go.AddComponent<MeshRenderer>();
    renderer.mesh = Mesh::Cube({kValues.blockWidth, kValues.blockHeight, kValues.blockWidth});
    renderer.wrapWidth = 30;  // the row's ring (Block::Move wraps at +-15)
    auto black = MakeMaterial("Block Black", {0.08f, 0.08f, 0.1f, 1}, {0.35f, 0.35f, 0.4f, 1});
    renderer.SetSharedMaterial(black);
    auto& collider = go.AddComponent<BoxCollider>();
    // The collider fills the whole slot, so the ball finds no gap between two blocks.
    collider.SetSize({ShaftGeometry::kSlotWidth, kValues.blockHeight, kValues.blockWidth});
    go.AddComponent<Animator>().SetController(BlockController());
    auto& block = go.AddComponent<Block>();
    // The top face: only a touch from above counts as a landing.
    block.referenceOffset = {0, kValues.blockHeight * 0.5f, 0};
    block.coll = &collider;
    block.colorMaterial = MakeMaterial("Block Colour", Color::White(), Color::White());
    block.colorMaterial->SetFloat("_Hazard", 1);  // striped and glowing: deadly at a glance
    block.blackMaterial = black;
    return block;
}

BlockRow& MakeRowTemplate(World& world, Block& blockTemplate) {
    GameObject& go = world.CreateTemplate("BlockRow");
    auto& row = go.AddComponent<BlockRow>();
    row.blockTemplate = &blockTemplate;
    return row;
}

GameObject& MakeGoalTemplate(World& world) {
    GameObject& go = world.CreateTemplate("Goal");
    auto& renderer = go.AddComponent<MeshRenderer>();
    renderer.mesh = Mesh::Cube({ShaftGeometry::kRingWidth, 1, ShaftGeometry::kSlotWidth});
    renderer.SetSharedMaterial(MakeMaterial("Goal", {0.95f, 0.95f, 0.95f, 1}, {1, 0.85f, 0.2f, 1}));
    go.AddComponent<BoxCollider>().SetSize(
        {ShaftGeometry::kRingWidth, 1, ShaftGeometry::kSlotWidth});
    go.AddComponent<Goal>();
    return go;
}

ParticleSystem& MakeParticles(World& world, Transform& parent, const char* name) {
    GameObject& go = world.CreateObject(name, &parent);
    auto& p = go.AddComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.simulationSpace = ParticleSimulationSpace::World;
    return p;
}

Player& MakeBall(World& world) {
    GameObject& ball = world.CreateObject("Ball");
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>().SetRadius(kValues.ballRadius);
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.time = 0.25f;
    trail.startWidth = kValues.ballRadius * 1.2f;
    trail.endWidth = 0;
    trail.fade = true;
    GameObject& view = world.CreateObject("View", &ball.transform());
    auto& renderer = view.AddComponent<MeshRenderer>();
    renderer.mesh = Mesh::Sphere(kValues.ballRadius * 2);
    renderer.SetSharedMaterial(MakeMaterial("Ball", Color::White(), Color::White()));
    renderer.sortingOrder = 2;  // over its shadow and the row it rests on

    auto& trailParticles = MakeParticles(world, ball.transform(), "TrailParticles");
    trailParticles.loop = true;
    trailParticles.playOnAwake = true;
    trailParticles.rateOverTime = 30;
    trailParticles.startLifetime = 0.4f;
    trailParticles.startSpeed = 0.5f;
    trailParticles.startSize = 0.25f;
    trailParticles.shape = ParticleShape::Sphere;
    trailParticles.shapeRadius = kValues.ballRadius * 0.6f;
    trailParticles.endColorMultiplier = {1, 1, 1, 0};

    auto& death = MakeParticles(world, ball.transform(), "DeathParticles");
    death.loop = false;
    death.duration = 1.0f;
    death.rateOverTime = 0;
    death.bursts = {{0, 48}};
    death.startLifetime = 0.8f;
    death.startSpeed = 11;
    death.startSize = 0.6f;
    death.gravityModifier = 0.6f;
    death.shape = ParticleShape::Sphere;
    death.shapeRadius = kValues.ballRadius;
    death.endColorMultiplier = {1, 1, 1, 0};

    auto& player = ball.AddComponent<Player>();
    player.maxVerticalSpeed = kValues.maxVerticalSpeed;
    player.gravityMultiplier = kValues.gravityMultiplier;
    player.playerView = &view;
    player.trailRenderer = &trail;
    player.trailParticles = &trailParticles;
    player.deathParticles = &death;
    return player;
}

// The service unit with its five managers. Only the ads are used by the game; storage and identity
// come with their device-local back ends and stay idle, as do achievements and leaderboards. The
// first unit of the process survives scene loads; later copies remove themselves.
void MakeServiceUnit(World& world) {
    GameObject& go = world.CreateObject("TesselUnit");
    go.AddComponent<TesselEntity::TesselUnit>();
    go.AddComponent<TesselEntity::StorageManager>();
    go.AddComponent<TesselEntity::StandaloneEncryptedStorageAdapter>();
    go.AddComponent<TesselEntity::IdentityManager>();
    go.AddComponent<TesselEntity::StandaloneIdentityAdapter>();
    go.AddComponent<TesselEntity::AchievementsManager>();
    go.AddComponent<TesselEntity::LeaderboardsManager>();
    TesselEntity::AddAdsManagerTo(go);
}

// The sound of the game: one mixer whose "SoundVolume" carries the sound switch and whose
// "MusicVolume" the music follows, and the clips of the game's sound bank (made in code, and
// synthesised only for an audio output that will play them).
struct GameSounds {
    std::shared_ptr<AudioMixer> mixer;
    const GameSoundBank* bank = nullptr;
};

GameSounds MakeSounds(World& world) {
    GameSounds s;
    s.mixer = std::make_shared<AudioMixer>("Game");
    s.mixer->Expose(GameAudio::kSoundVolume, 0);
    s.mixer->Expose(GameAudio::kMusicVolume, 0);
    s.bank = &GameSoundBank::Get();
    // An output gets them ready off the main thread (nothing happens without one).
    auto& audio = world.GetSystem<AudioSystem>();
    audio.Prepare(s.bank->music);
    for (const auto& clip : s.bank->All()) audio.Prepare(clip);
    return s;
}

// The interface, the controller with every setting, and the bindings of the HUD's buttons.
void BuildGame(World& world, const LevelSet& levels, Player& player, LevelGenerator& generator,
               SwipeManager& swipe, CameraControl& camera) {
    GameSounds sounds = MakeSounds(world);
    // Sounds at a point (a panel hiding) go through the same switch.
    world.GetSystem<AudioSystem>().defaultOutput = {sounds.mixer, GameAudio::kSoundVolume};

    InterfaceOptions ui;
    ui.ball = &player;
    ui.confettiParent = &camera.transform();
    ui.panelHideSound = sounds.bank->panelHide;
    InterfaceScene hud = BuildInterface(world, ui);

    GameObject& go = world.CreateObject("GameplayManager");
    auto& source = go.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.outputAudioMixerGroup = {sounds.mixer, GameAudio::kSoundVolume};
    auto& manager = go.AddComponent<GameplayManager>();
    manager.levelDefinitions = levels.levelDefinitions;
    manager.cameraControl = &camera;
    manager.player = &player;
    manager.levelGenerator = &generator;
    manager.swipeManager = &swipe;
    manager.canvasManager = hud.canvasManager;
    manager.countdownGroup = hud.countdown;
    manager.logoGroup = hud.logo;
    manager.audioMixer = sounds.mixer;
    manager.bounceSounds = sounds.bank->bounces;
    manager.hitHardSound = sounds.bank->hitHard;
    manager.soundAudioSource = &source;

    GameObject& audioObject = world.CreateObject("GameAudio");
    auto& effects = audioObject.AddComponent<AudioSource>();
    effects.playOnAwake = false;
    effects.outputAudioMixerGroup = {sounds.mixer, GameAudio::kSoundVolume};
    GameObject& musicObject = world.CreateObject("Music", &audioObject.transform());
    auto& music = musicObject.AddComponent<AudioSource>();
    music.clip = sounds.bank->music;
    music.loop = true;
    music.playOnAwake = true;  // from the scene's start, under the logo too
    music.outputAudioMixerGroup = {sounds.mixer, GameAudio::kMusicVolume};
    auto& gameAudio = audioObject.AddComponent<GameAudio>();
    gameAudio.player = &player;
    gameAudio.effects = &effects;
    gameAudio.music = &music;
    gameAudio.mixer = sounds.mixer;

    hud.pauseButton->onClick.AddPersistentListener(manager, &GameplayManager::OnPauseButtonPressed);
    hud.settingsButton->onClick.AddPersistentListener(manager,
                                                      &GameplayManager::OnSettingsButtonPressed);
    hud.gameServicesButton->onClick.AddPersistentListener(
        manager, &GameplayManager::OnGameServicesButtonPressed);
    // The keys and a game controller: sliding, the panels' buttons, pausing (also on a lost
    // focus) as the pause button does.
    auto& controls = go.AddComponent<DesktopControls>();
    controls.pauseButton = hud.pauseButton;
    controls.swipe = &swipe;
    controls.canvas = hud.canvasManager;
}

}  // namespace

const ShaftValues& Values() {
    return kValues;
}

void BuildShaftScene(World& world, const LevelSet& levels, SceneOptions options) {
    Block& blockTemplate = MakeBlockTemplate(world);
    BlockRow& rowTemplate = MakeRowTemplate(world, blockTemplate);
    GameObject& goalTemplate = MakeGoalTemplate(world);

    MakeServiceUnit(world);

    GameObject& swipeObject = world.CreateObject("SwipeManager");
    auto& swipe = swipeObject.AddComponent<SwipeManager>();
    swipe.multiplier = kValues.swipeMultiplier;
    swipe.smoothTime = kValues.swipeSmoothTime;

    GameObject& generatorObject = world.CreateObject("LevelGenerator");
    auto& generator = generatorObject.AddComponent<LevelGenerator>();
    generator.swipeManager = &swipe;
    generator.blockRowTemplate = &rowTemplate;
    generator.goalTemplate = &goalTemplate;

    Player& player = MakeBall(world);

    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition({0, kValues.cameraOffset, -kValues.cameraDistance});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 45;
    camera.lensShift = {0, 0.18f};
    camera.backgroundColor = {0.93f, 0.94f, 0.97f, 1};
    camera.backgroundFalloff = 0.32f;
    auto& follow = cameraObject.AddComponent<CameraControl>();
    follow.target = &player.transform();
    follow.offset = kValues.cameraOffset;
    auto& framing = cameraObject.AddComponent<ShaftFraming>();
    framing.camera = &camera;
    framing.player = &player;
    // The rows far from the ball and out of this view stand still until they come near.
    generator.ball = &player.transform();
    generator.camera = &camera;
    // The scenery beside the shaft on a wide window: two walls the framing places.
    auto wallMaterial = MakeMaterial("Shaft Wall", framing.wallColor, {0.62f, 0.64f, 0.74f, 1});
    // Laid in stone courses one row high, so the walls pass by with the rows.
    wallMaterial->SetFloat("_Tile", ShaftGeometry::kRowPitch);
    for (int side = 0; side < 2; ++side) {
        GameObject& wall = world.CreateObject(side == 0 ? "Left Wall" : "Right Wall");
        auto& r = wall.AddComponent<MeshRenderer>();
        r.mesh = Mesh::Cube({1, 1, 0.4f});
        r.SetSharedMaterial(wallMaterial);
        r.SetEnabled(false);
        (side == 0 ? framing.leftWall : framing.rightWall) = &r;
    }

    GameObject& effectsObject = world.CreateObject("ShaftEffects");
    auto& shards = MakeParticles(world, effectsObject.transform(), "Shards");
    shards.loop = false;
    shards.rateOverTime = 0;
    shards.startLifetime = 0.9f;
    shards.startSpeed = 8;
    shards.startSize = 0.55f;
    shards.gravityModifier = 1.4f;
    shards.shape = ParticleShape::Sphere;
    shards.shapeRadius = 1.2f;
    shards.maxParticles = 600;
    shards.endColorMultiplier = {1, 1, 1, 0};
    auto& effects = effectsObject.AddComponent<ShaftEffects>();
    effects.player = &player;
    effects.levelGenerator = &generator;
    effects.shards = &shards;
    // The ball's shadow on the row below it, placed by the effects each frame.
    GameObject& shadowObject = world.CreateObject("BallShadow", &effectsObject.transform());
    auto& shadow = shadowObject.AddComponent<MeshRenderer>();
    shadow.mesh = Mesh::Quad({kValues.ballRadius * 2, kValues.ballRadius * 2});
    shadow.sortingOrder = 1;  // over the blocks of its row, under the ball
    auto shade = MakeMaterial("Ball Shadow", {0.02f, 0.02f, 0.06f, 0}, {0, 0, 0, 0});
    shade->SetFloat("_Shadow", 1);
    shadow.SetSharedMaterial(std::move(shade));
    shadow.SetEnabled(false);
    effects.ballShadow = &shadow;

    if (!options.playFlow) return;
    BuildGame(world, levels, player, generator, swipe, follow);
}

void RegisterShaftScene(World& world, LevelSet levels, SceneOptions options) {
    world.RegisterScene(kGameScene, [levels = std::move(levels), options](World& w) {
        BuildShaftScene(w, levels, options);
    });
}

}  // namespace assembly
