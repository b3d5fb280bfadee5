#include "app/command_line.h"

#include <gtest/gtest.h>

using rowfall::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    auto r = ParseCommandLine({"--headless", "--autoplay", "--levels", "3", "--frames", "600",
                               "--seed", "42", "--data-dir", "/tmp/x", "--json"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.levels, 3);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_TRUE(r.options.json);
    EXPECT_FALSE(r.options.reckless);
    EXPECT_TRUE(ParseCommandLine({"--autoplay-reckless"}).options.reckless);
    EXPECT_FALSE(r.options.fixedStep);
    EXPECT_TRUE(ParseCommandLine({"--fixed-step"}).options.fixedStep);
    EXPECT_EQ(r.options.autoplaySkill, 1.0f);  // a player who makes no mistakes by default
    EXPECT_EQ(r.options.renderer, engine::RendererChoice::Auto);
    EXPECT_EQ(ParseCommandLine({"--renderer", "gpu"}).options.renderer,
              engine::RendererChoice::Gpu);
    EXPECT_EQ(ParseCommandLine({"--renderer", "software"}).options.renderer,
              engine::RendererChoice::Software);
    EXPECT_EQ(ParseCommandLine({"--renderer", "gpu", "--renderer", "auto"}).options.renderer,
              engine::RendererChoice::Auto);

    r = ParseCommandLine(
        {"--autoplay-skill", "0.6", "--levels-dir", "more/levels", "--validate-levels"});
    ASSERT_EQ(r.error, "");
    EXPECT_FLOAT_EQ(r.options.autoplaySkill, 0.6f);
    EXPECT_EQ(r.options.levelsDir, "more/levels");
    EXPECT_TRUE(r.options.validateLevels);
}

TEST(CommandLine, TheHelpNamesEveryOption) {
    for (const char* option :
         {"--headless", "--autoplay", "--autoplay-skill", "--levels", "--frames", "--seed",
          "--data-dir", "--json", "--levels-dir", "--validate-levels", "--help", "--version",
          "--autoplay-reckless", "--screenshot-at", "--fixed-step", "--renderer"}) {
        EXPECT_NE(rowfall::Usage().find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, RejectsWrongArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--levels"},
        {"--levels", "0"},
        {"--levels", "x"},
        {"--frames", "-5"},
        {"--seed", "4294967296"},
        {"--seed", "1e3"},
        {"--data-dir", ""},
        {"play"},
        {"--autoplay-skill"},
        {"--autoplay-skill", "1.5"},
        {"--autoplay-skill", "-0.1"},
        {"--autoplay-skill", "nan"},
        {"--autoplay-skill", "0.5x"},
        {"--levels-dir", ""},
        {"--screenshot-at", "0:a.png"},
        {"--screenshot-at", "12"},
        {"--screenshot-at", "12:"},
        {"--screenshot-at", "x:a.png"},
        {"--renderer"},
        {"--renderer", "GPU"},
        {"--renderer", "opengl"},
    };
    for (const auto& args : bad) {
        EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
    }
    EXPECT_EQ(ParseCommandLine({"--renderer", "opengl"}).error,
              "--renderer needs auto, gpu or software, not 'opengl'");
}

TEST(CommandLine, ScreenshotsAtFramesInTheOrderGiven) {
    auto r = ParseCommandLine(
        {"--screenshot-at", "90:shots/start.png", "--screenshot-at", "900:/tmp/a:b.png"});
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.options.screenshots.size(), 2u);
    EXPECT_EQ(r.options.screenshots[0].frame, 90);
    EXPECT_EQ(r.options.screenshots[0].path, "shots/start.png");
    EXPECT_EQ(r.options.screenshots[1].frame, 900);
    EXPECT_EQ(r.options.screenshots[1].path, "/tmp/a:b.png");  // only the first colon splits
}

TEST(CommandLine, VerbosityIsTheLastOfQuietAndVerbose) {
    using rowfall::Verbosity;
    struct Case {
        std::vector<std::string> args;
        Verbosity verbosity;
    };
    for (const Case& c :
         {Case{{}, Verbosity::Normal}, Case{{"--verbose"}, Verbosity::Verbose},
          Case{{"-v"}, Verbosity::Verbose}, Case{{"--quiet"}, Verbosity::Quiet},
          Case{{"-q"}, Verbosity::Quiet}, Case{{"-q", "--verbose"}, Verbosity::Verbose},
          Case{{"--verbose", "--headless", "--quiet"}, Verbosity::Quiet}}) {
        auto r = ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.verbosity, c.verbosity) << testing::PrintToString(c.args);
    }
    EXPECT_EQ(ParseCommandLine({"--verbose=1"}).error, "unknown option '--verbose=1'");
}
