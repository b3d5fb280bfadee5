#include "assembly/ball_colour_tint.h"

#include "gameplay/gameplay_helper.h"

namespace assembly {

void BallColourTint::Apply() {
    engine::Graphic* g = graphic.Get();
    if (!g) g = GetComponent<engine::Graphic>();
    const Player* p = ball.Get();
    if (!g || !p) return;
    engine::Color c = GameplayHelper::GetColor(p->Color());
    c.a = alpha;
    g->color = c;
}

}  // namespace assembly
