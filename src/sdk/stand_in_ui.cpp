#include "sdk/stand_in_ui.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_helpers.h"

namespace sdk::stand_in_ui {

engine::Canvas& OverlayCanvas(engine::GameObject& self, int sortingOrder) {
    auto* canvas = self.GetComponent<engine::Canvas>();
    if (!canvas) canvas = &self.AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return *canvas;
}

engine::GameObject& CoverLayer(engine::GameObject& parent, const std::string& name,
                               engine::Color ground) {
    engine::GameObject& layer =
        engine::ui::CreateUIObject(parent.world(), name, &parent.transform());
    engine::ui::RectOf(layer).Stretch();
    layer.AddComponent<engine::Image>().color = ground;
    return layer;
}

engine::Image& Card(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                    engine::Vector2 offset, engine::Vector2 size, engine::Color face,
                    float radius) {
    auto& card = engine::ui::CreateAnchored(parent, name, anchor, offset, size)
                     .AddComponent<engine::Image>();
    card.color = face;
    card.cornerRadius = radius;
    card.shadowColor = {0.02f, 0.03f, 0.08f, 0.4f};
    card.shadowDistance = 14;
    return card;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                    engine::Vector2 offset, engine::Vector2 size, int fontSize,
                    engine::TextAnchor alignment, engine::Color color, engine::FontStyle style) {
    engine::Text& text = engine::ui::AddLabel(
        engine::ui::CreateAnchored(parent, name, anchor, offset, size), fontSize, alignment, color);
    text.fontStyle = style;
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = fontSize;
    text.resizeTextMinSize = std::max(8, fontSize / 2);
    return text;
}

engine::Button& PressButton(engine::GameObject& parent, const std::string& name,
                            engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size,
                            int fontSize, engine::Text** label) {
    engine::GameObject& go = engine::ui::CreateAnchored(parent, name, anchor, offset, size);
    auto& face = go.AddComponent<engine::Image>();
    face.color = kAccent;
    face.cornerRadius = std::min(size.x, size.y) * 0.3f;
    face.shadowColor = kShadow;
    face.shadowDistance = 5;
    auto& button = go.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    button.pressedScale = 0.94f;
    engine::GameObject& caption = engine::ui::CreateUIObject(go.world(), "Label", &go.transform());
    engine::ui::RectOf(caption).Stretch();
    engine::Text& text = engine::ui::AddLabel(caption, fontSize, engine::TextAnchor::MiddleCenter,
                                              engine::Color::White());
    text.fontStyle = engine::FontStyle::Bold;
    if (label) *label = &text;
    return button;
}

}  // namespace sdk::stand_in_ui
