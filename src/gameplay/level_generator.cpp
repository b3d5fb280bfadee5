/*
 * Builds a level's rows and goal and slides the rows sideways. Generate clears the old level,
 * creates the rows from a template, places the goal and then empties a random subset; Update and
 * MakeRowSafe work on the list it filled. A row's index in that list is also its number for height
 * and content, so entries keep their positions after generation.
 */
#include "gameplay/level_generator.h"

#include "engine/errors.h"
#include "engine/render/renderer.h"
#include "extensions/collections/i_list_extensions.h"
#include "extensions/collections/list_generator.h"
#include "gameplay/shaft_geometry.h"
#include "gameplay/swipe_manager.h"

void Goal::Light() {
    if (lighted) return;
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
        renderer->material().SetColor("_Color", engine::Color(0, 1, 0, 1) * 0.5f);
        renderer->material().SetColor("_RimColor", {0, 1, 0, 1});
    }
    // Set even when no renderer was found, so the lookup is not repeated.
    lighted = true;
}

float LevelGenerator::RowHeight(int rowIndex) {
    return ShaftGeometry::RowHeight(rowIndex);
}

void LevelGenerator::Generate(const LevelDefinition& levelDefinition) {
    blockRows.clear();
    engine::Transform& self = transform();
    // Runs backwards so that the remaining indices stay valid even if a destroyed child leaves the
    // list at once.
    for (int i = self.childCount() - 1; i >= 0; --i) world().Destroy(self.GetChild(i).gameObject());
    if (engine::GameObject* old = goal.Get()) world().Destroy(*old);

    for (int i = 0; i < levelDefinition.rowCount; ++i) {
        BlockRow& row = world().Instantiate(*blockRowTemplate, &self);
        row.transform().SetLocalPosition({0, RowHeight(i), 0});
        row.Generate(levelDefinition, i);
        blockRows.emplace_back(&row);
    }
    engine::GameObject& g = world().Instantiate(*goalTemplate, &self);
    g.transform().SetLocalPosition({0, RowHeight(levelDefinition.rowCount), 0});
    goal = &g;

    // Empty rows keep their place in the list (row numbers index it) and become rows of holes.
    // They are drawn on the shared list generator, never from row 0.
    std::vector<int> candidates =
        Extensions::ListGenerator::IntegerRange(1, levelDefinition.rowCount, 1);
    // The drawn numbers index blockRows directly, so this has to follow the loop that fills it.
    for (int i :
         Extensions::IListExtensions::RandomSubset(candidates, levelDefinition.emptyRowCount)) {
        blockRows[static_cast<std::size_t>(i)]->MakeEmpty();
    }
}

void LevelGenerator::MakeRowSafe(int rowIndex) {
    // An index outside the list throws, while a row that has been destroyed is passed over
    // quietly.
    if (rowIndex < 0 || rowIndex >= static_cast<int>(blockRows.size())) {
        throw engine::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection.",
            "index");
    }
    if (BlockRow* row = blockRows[static_cast<std::size_t>(rowIndex)].Get()) row->MakeSafe();
}

void LevelGenerator::Update() {
    // Swipes move nothing while time is nearly stopped, as at the end of a tutorial's slowdown.
    if (world().time().timeScale() <= 0.1f) return;
    SwipeManager* swipe = swipeManager.Get();
    float speed = (!swipe || swipe->IsStopped()) ? 0.0f : swipe->HorizontalSpeed();
    if (speed == 0) return;  // rows at rest: nothing moves, nothing to pay for
    for (auto& h : blockRows) {
        if (BlockRow* row = h.Get()) row->Move(speed);
    }
}
