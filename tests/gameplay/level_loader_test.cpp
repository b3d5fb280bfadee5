#include "gameplay/level_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The replacements below search for pieces of this text exactly as written, without spaces after
// the colons. A change in spacing or values here has to be repeated there.
const char* kGood = R"({"name":"L","color":"Red","rowCount":3,"emptyRowCount":1,
                        "blockChancePerRow":0.5,"deadlyBlocksChancePerRow":0.25})";

// Changes the first match. If the piece is not found, the failure is recorded but the unchanged
// text is still returned, so a follow-up error in the same test may stem from this.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    if (at == std::string::npos)
        ADD_FAILURE() << "fixture lacks " << from;
    else
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(LevelLoader, EveryShippedLevelLoads) {
    LevelSet set = LevelLoader::LoadLevelSet(fs::path(ROWFALL_ASSETS_DIR) / "levels");
    ASSERT_EQ(set.levelDefinitions.size(), 100u);
    EXPECT_EQ(set.levelDefinitions.front().name, "Level 1 First Fall");
    // The curve rises: the last tenth is harder than the first.
    EXPECT_GT(set.levelDefinitions[95].rowCount, set.levelDefinitions[5].rowCount);
    EXPECT_GT(set.levelDefinitions[95].deadlyBlocksChancePerRow,
              set.levelDefinitions[5].deadlyBlocksChancePerRow);
    for (std::size_t i = 1; i < set.levelDefinitions.size(); ++i) {
        EXPECT_NE(set.levelDefinitions[i].color, set.levelDefinitions[i - 1].color) << i;
    }
}

TEST(LevelLoader, ReadsAGoodLevel) {
    LevelDefinition l = LevelLoader::ParseLevel(kGood, "good.json");
    EXPECT_EQ(l.name, "L");
    EXPECT_EQ(l.color, BlockColor::Red);
    EXPECT_EQ(l.rowCount, 3);
    EXPECT_EQ(l.emptyRowCount, 1);
    EXPECT_FLOAT_EQ(l.blockChancePerRow, 0.5f);
    EXPECT_FLOAT_EQ(l.deadlyBlocksChancePerRow, 0.25f);
}

// The plain files the tools write are read without a JSON document; every other spelling of a
// good level goes through the document. Both give the same level.
TEST(LevelLoader, EverySpellingOfAGoodLevelReadsTheSame) {
    struct Case {
        std::string text;
        std::string name;
        int rowCount;
        float blockChance;
    } cases[] = {
        {kGood, "L", 3, 0.5f},
        {"\n\t{ \"deadlyBlocksChancePerRow\" : 0.25 ,\r\n \"blockChancePerRow\":5e-1,"
         "\"emptyRowCount\":1,\"rowCount\":3,\"color\":\"Red\",\"name\":\"L\"}\n",
         "L", 3, 0.5f},
        {Replace(kGood, R"("blockChancePerRow":0.5)", R"("blockChancePerRow":1)"), "L", 3, 1.0f},
        {Replace(kGood, R"("blockChancePerRow":0.5)", R"("blockChancePerRow":0)"), "L", 3, 0.0f},
        {Replace(kGood, R"("blockChancePerRow":0.5)", R"("blockChancePerRow":0.3333333333333333)"),
         "L", 3, 0.33333334f},
        {Replace(kGood, R"("rowCount":3)", R"("rowCount":-0)"), "L", 0, 0.5f},
        {Replace(kGood, R"("rowCount":3)", R"("rowCount":1000)"), "L", 1000, 0.5f},
        {Replace(kGood, R"("name":"L")", R"("name":"L\u00e9vel \"1\"")"), "L\u00e9vel \"1\"", 3,
         0.5f},
        {Replace(kGood, R"("name":"L")", "\"name\":\"L\u00e9\""), "L\u00e9", 3, 0.5f},
        {Replace(kGood, R"("name":"L",)", R"("name":"L","note":"x","v":2,"t":true,"n":null,)"), "L",
         3, 0.5f},
        {Replace(kGood, R"("name":"L",)", R"("name":"L","tags":["a",{"b":1}],)"), "L", 3, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LevelDefinition l = LevelLoader::ParseLevel(c.text, "good.json");
        EXPECT_EQ(l.name, c.name);
        EXPECT_EQ(l.color, BlockColor::Red);
        EXPECT_EQ(l.rowCount, c.rowCount);
        EXPECT_EQ(l.emptyRowCount, 1);
        EXPECT_EQ(l.blockChancePerRow, c.blockChance);
        EXPECT_EQ(l.deadlyBlocksChancePerRow, 0.25f);
    }
}

TEST(LevelLoader, EachKindOfBadLevelNamesFileAndField) {
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"{not json", "bad.json: not valid JSON"},
        // Numbers beyond a double, and nesting beyond the reader's limit, once ended the process.
        {Replace(kGood, R"("rowCount":3)", R"("rowCount":3e999)"),
         "bad.json: field \"rowCount\": not valid JSON"},
        {Replace(kGood, R"("blockChancePerRow":0.5)", R"("blockChancePerRow":-1e400)"),
         "bad.json: field \"blockChancePerRow\": not valid JSON"},
        {"{\"name\":" + std::string(100000, '['), "bad.json: field \"name"},
        {Replace(kGood, R"("rowCount":3)", R"("rowCount":1001)"),
         "bad.json: field \"rowCount\": must be at most 1000, got 1001"},
        {Replace(kGood, R"("emptyRowCount":1)", R"("emptyRowCount":100000)"),
         "bad.json: field \"emptyRowCount\": must be at most 1000"},
        {Replace(kGood, R"("rowCount":3)", R"("rowCount":18446744073709551615)"),
         "bad.json: field \"rowCount\": must be at most 1000"},
        {"[1,2]", "bad.json: must hold a JSON object"},
        {Replace(kGood, R"("rowCount":3,)", ""), "bad.json: field \"rowCount\": missing"},
        {Replace(kGood, R"("rowCount":3)", R"("rowCount":"3")"),
         "bad.json: field \"rowCount\": must be a whole number"},
        {Replace(kGood, R"("rowCount":3)", R"("rowCount":2.5)"),
         "bad.json: field \"rowCount\": must be a whole number"},
        {Replace(kGood, R"("emptyRowCount":1)", R"("emptyRowCount":-1)"),
         "bad.json: field \"emptyRowCount\": must not be negative"},
        {Replace(kGood, R"("blockChancePerRow":0.5)", R"("blockChancePerRow":1.5)"),
         "bad.json: field \"blockChancePerRow\": must be from 0 to 1"},
        {Replace(kGood, R"("deadlyBlocksChancePerRow":0.25)", R"("deadlyBlocksChancePerRow":-0.1)"),
         "bad.json: field \"deadlyBlocksChancePerRow\": must be from 0 to 1"},
        {Replace(kGood, R"("deadlyBlocksChancePerRow":0.25)", R"("deadlyBlocksChancePerRow":null)"),
         "bad.json: field \"deadlyBlocksChancePerRow\": must be a number"},
        {Replace(kGood, R"("color":"Red")", R"("color":"Crimson")"),
         "bad.json: field \"color\": unknown colour \"Crimson\""},
        {Replace(kGood, R"("color":"Red")", R"("color":2)"),
         "bad.json: field \"color\": must be a colour name"},
        {Replace(kGood, R"("name":"L")", R"("name":"")"),
         "bad.json: field \"name\": must be a non-empty text"},
        {std::string(kGood) + "}", "bad.json: not valid JSON"},
        {Replace(kGood, R"("rowCount":3)", R"("rowCount":03)"),
         "bad.json: field \"rowCount\": not valid JSON"},
        {Replace(kGood, R"("rowCount":3)", R"("rowCount":3.)"),
         "bad.json: field \"rowCount\": not valid JSON"},
    };
    for (const auto& c : cases) {
        try {
            LevelLoader::ParseLevel(c.text, "bad.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LevelLoadError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
}

TEST(LevelLoader, LevelSetFaults) {
    test_support::TempDir dir;
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the loader opens the file.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    };
    // Looks for the fragment anywhere in the message, unlike the prefix check above.
    auto expectError = [&](const std::string& fragment) {
        try {
            LevelLoader::LoadLevelSet(fs::path(dir.path()));
            ADD_FAILURE() << "accepted a set expected to fail with " << fragment;
        } catch (const LevelLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    };
    // Must come first, while the folder is still empty. The later steps build on each other:
    // one.json stays in place once written, and each new level_set.json replaces the last.
    expectError("level_set.json: cannot be read");
    write("level_set.json", R"({"levelDefinitions":["one.json","missing.json"]})");
    write("one.json", kGood);
    expectError("missing.json: cannot be read");
    write("level_set.json", R"({"levelDefinitions":["../one.json"]})");
    expectError("field \"levelDefinitions[0]\": must be a plain file name");
    // A NUL once cut the name short silently: "one.json\u0000x" opened "one.json".
    for (const char* entry : {R"("one.json\u0000x")", R"("one.json\n")", R"("\u0007one.json")",
                              R"("one\u007f.json")", R"("one\u0085.json")"}) {
        // The raw strings keep the backslashes, so the control characters reach the loader as JSON
        // escapes and appear only when it decodes them. U+0085 takes two bytes in UTF-8, so a
        // check for single bytes below 0x20 would miss it.
        write("level_set.json", std::string(R"({"levelDefinitions":[)") + entry + "]}");
        expectError("field \"levelDefinitions[0]\": must not contain control characters, found U+");
    }
    write("level_set.json", R"({"levelDefinitions":["one.json","tw\u00f6.json"]})");  // not control
    // The name passes the check for control characters and fails later because no such file was
    // written. The bytes C3 B6 are the UTF-8 form of the escaped letter.
    expectError("tw\xC3\xB6.json: cannot be read");
    write("level_set.json", R"({"levelDefinitions":[]})");
    expectError("must name at least one level");
    write("level_set.json", R"({"levelDefinitions":["one.json","one.json"]})");
    // Naming the same file twice is allowed and gives two levels.
    EXPECT_EQ(LevelLoader::LoadLevelSet(fs::path(dir.path())).levelDefinitions.size(), 2u);
}

// The plain set file the tools write is read without a JSON document; every other spelling goes
// through the document. Both give the same names, and a fault of either kind gets the same
// message whichever reader saw the file first.
TEST(LevelLoader, EverySpellingOfALevelSetReadsTheSame) {
    const std::vector<std::string> two = {"a.json", "b c.json"};
    struct Case {
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"{\n  \"levelDefinitions\": [\n    \"a.json\",\n    \"b c.json\"\n  ]\n}\n", two},
        {R"({"levelDefinitions":["a.json","b c.json"]})", two},
        {R"({"note":"x","n":1.5,"levelDefinitions":["a.json","b c.json"],"t":true})", two},
        {R"({"levelDefinitions":["a.json","b\u0020c.json"]})", two},
        {R"({"tags":["x"],"levelDefinitions":["a.json","b c.json"]})", two},
        {R"({"levelDefinitions":["l\u00e9vel.json"]})", {"l\u00e9vel.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LevelLoader::ParseLevelSet(c.text, "set.json"), c.names);
    }
    struct Bad {
        std::string text;
        std::string expected;
    } bad[] = {
        {R"({"levelDefinitions":[]})", "set.json: field \"levelDefinitions\": must name at least"},
        {R"({"levelDefinitions":["a.json",".."]})",
         "set.json: field \"levelDefinitions[1]\": must be a plain file name"},
        {R"({"levelDefinitions":["a/b.json"]})",
         "set.json: field \"levelDefinitions[0]\": must be a plain file name"},
        {R"({"levelDefinitions":["a\\b.json"]})",
         "set.json: field \"levelDefinitions[0]\": must be a plain file name"},
        {R"({"levelDefinitions":[""]})",
         "set.json: field \"levelDefinitions[0]\": must be a plain file name"},
        {R"({"levelDefinitions":["a.json",2]})",
         "set.json: field \"levelDefinitions[1]\": must be a file name, got 2"},
        {R"({"levelDefinitions":"a.json"})",
         "set.json: field \"levelDefinitions\": must be a list of file names"},
        {R"({"levels":["a.json"]})", "set.json: field \"levelDefinitions\": missing"},
        {R"({"levelDefinitions":["a.json"]}})", "set.json: not valid JSON"},
        {R"({"levelDefinitions":["a.json",]})",
         "set.json: field \"levelDefinitions[1]\": not valid JSON"},
        {R"(["a.json"])", "set.json: must hold a JSON object"},
    };
    for (const Bad& c : bad) {
        try {
            LevelLoader::ParseLevelSet(c.text, "set.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LevelLoadError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
}

// A damaged level names its file as the folder was given, with or without a final separator.
TEST(LevelLoader, MessagesNameTheFileInTheFolderAsGiven) {
    test_support::TempDir dir;
    std::ofstream(dir / "level_set.json") << R"({"levelDefinitions":["one.json","two.json"]})";
    std::ofstream(dir / "one.json") << kGood;
    std::ofstream(dir / "two.json") << Replace(kGood, R"("rowCount":3)", R"("rowCount":-3)");
    for (const std::string& folder : {dir.path(), dir.path() + "/"}) {
        try {
            LevelLoader::LoadLevelSet(fs::path(folder));
            ADD_FAILURE() << "accepted";
        } catch (const LevelLoadError& e) {
            EXPECT_EQ(std::string(e.what()), dir.path() +
                                                 "/two.json: field \"rowCount\": must not "
                                                 "be negative, got -3")
                << folder;
        }
    }
}

// What a level set may name in place of a level file: each refused at once with its reason. A
// link to /dev/zero once grew the process until the kernel killed it, and a FIFO hung start-up.
TEST(LevelLoader, OnlyRegularFilesOfASensibleSizeAreRead) {
    test_support::TempDir dir;
    std::ofstream(dir / "level_set.json") << R"({"levelDefinitions":["one.json","odd.json"]})";
    std::ofstream(dir / "one.json") << kGood;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* says;
    };
    const Case cases[] = {
        {"a link to a device",
         [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
         "odd.json: cannot be read ('"},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "is a FIFO, not a regular file"},
        {"too large",
         [](const std::string& p) {
             std::ofstream(p) << kGood << std::string(LevelLoader::kMaxLevelFileBytes, ' ');
         },
         "more than the 4 MiB it may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir / "odd.json");
        c.make(dir / "odd.json");
        try {
            LevelLoader::LoadLevelSet(fs::path(dir.path()));
            ADD_FAILURE() << "accepted";
        } catch (const LevelLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(LevelLoader, TheLargestAllowedLevelLoads) {
    LevelDefinition l =
        LevelLoader::ParseLevel(Replace(Replace(kGood, R"("rowCount":3)", R"("rowCount":1000)"),
                                        R"("emptyRowCount":1)", R"("emptyRowCount":1000)"),
                                "big.json");
    EXPECT_EQ(l.rowCount, LevelLoader::kMaxRowCount);
    EXPECT_EQ(l.emptyRowCount, LevelLoader::kMaxRowCount);
}
