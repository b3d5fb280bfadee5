#include "engine/sdl/renderer_choice.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(RendererChoiceTest, AutoTakesSoftwareWhereGlWouldBeSoftwareAnyway) {
    struct Case {
        RendererChoice choice;
        const char* driver;
        bool direct;
        const char* alwaysSoftware;
        Presenter expected;
    };
    const Case cases[] = {
        // An X server without direct rendering: Xvfb, a remote display.
        {RendererChoice::Auto, "x11", false, "", Presenter::Software},
        {RendererChoice::Auto, "x11", true, "", Presenter::Gpu},
        // GL forced to software, read as Mesa reads the variable.
        {RendererChoice::Auto, "x11", true, "1", Presenter::Software},
        {RendererChoice::Auto, "wayland", false, "true", Presenter::Software},
        {RendererChoice::Auto, "x11", true, "YES", Presenter::Software},
        {RendererChoice::Auto, "x11", true, "0", Presenter::Gpu},
        {RendererChoice::Auto, "x11", true, "false", Presenter::Gpu},
        // No GL at all.
        {RendererChoice::Auto, "dummy", false, "", Presenter::Software},
        // Displays whose GL is the GPU's as far as can be told.
        {RendererChoice::Auto, "wayland", false, "", Presenter::Gpu},
        {RendererChoice::Auto, "emscripten", false, "", Presenter::Gpu},
        {RendererChoice::Auto, "", false, "", Presenter::Gpu},
        // An explicit choice is taken as it is.
        {RendererChoice::Gpu, "x11", false, "1", Presenter::Gpu},
        {RendererChoice::Gpu, "dummy", false, "", Presenter::Gpu},
        {RendererChoice::Software, "x11", true, "", Presenter::Software},
        {RendererChoice::Software, "wayland", false, "0", Presenter::Software},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChoosePresenter(c.choice, {c.driver, c.direct, c.alwaysSoftware}), c.expected)
            << "choice " << static_cast<int>(c.choice) << ", driver '" << c.driver << "', direct "
            << c.direct << ", LIBGL_ALWAYS_SOFTWARE '" << c.alwaysSoftware << "'";
    }
}

TEST(RendererChoiceTest, ReadsTheThreeNamesAndNothingElse) {
    EXPECT_EQ(ParseRendererChoice("auto"), RendererChoice::Auto);
    EXPECT_EQ(ParseRendererChoice("gpu"), RendererChoice::Gpu);
    EXPECT_EQ(ParseRendererChoice("software"), RendererChoice::Software);
    for (const char* bad : {"", "Auto", "opengl", "soft", "gpu "})
        EXPECT_EQ(ParseRendererChoice(bad), std::nullopt) << bad;
}

}  // namespace
