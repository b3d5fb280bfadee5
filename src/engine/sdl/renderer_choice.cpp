#include "engine/sdl/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {
namespace {

// Mesa's reading of a yes/no variable: 1, true, y, yes (any case) are yes; anything else no.
bool MesaTrue(std::string_view value) {
    std::string v(value);
    std::transform(v.begin(), v.end(), v.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return v == "1" || v == "true" || v == "y" || v == "yes";
}

}  // namespace

std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
    if (text == "auto") return RendererChoice::Auto;
    if (text == "gpu") return RendererChoice::Gpu;
    if (text == "software") return RendererChoice::Software;
    return std::nullopt;
}

const char* PresenterName(Presenter presenter) {
    return presenter == Presenter::Software ? "software" : "gpu";
}

Presenter ChoosePresenter(RendererChoice choice, const DisplayFacts& facts) {
    if (choice == RendererChoice::Gpu) return Presenter::Gpu;
    if (choice == RendererChoice::Software) return Presenter::Software;
    if (MesaTrue(facts.alwaysSoftwareGl)) return Presenter::Software;
    if (facts.videoDriver == "x11" && !facts.directRendering) return Presenter::Software;
    if (facts.videoDriver == "dummy") return Presenter::Software;
    return Presenter::Gpu;
}

}  // namespace engine
