/*
 * Checks the text side of a run: script lines and command-line options. Each script test parses a
 * whole text, then reads the resulting lines by index or expects a refusal whose message opens
 * with the line's number. The last two tests cover refused options and whether the help keeps up
 * with the usage line.
 */
#include <gtest/gtest.h>

#include "app/common/Script.h"
#include "app/common/Settings.h"

namespace zuno::app {
namespace {

TEST(ScriptTest, ReadsEveryCommandAndTellsCommentsFromMethodTargets) {
    std::string error;
    // Thirteen lines of text give eleven commands, as the comment line and the blank one yield
    // none. Indexes below count commands from 0: the tap is 1, the move 4, the two drags 5 and 6,
    // the key 10.
    auto lines = ParseScript(
        "# a comment\n"
        "wait 1.5\n"
        "\n"
        "tap #MainMenu.OnDoorSelect(2)   # the kitchen\n"
        "press 10,20\nrelease\nmove @DragableUI over 0.25\n"
        "drag @A to #B.Go over 1\ndrag /X to 5,5\nscreenshot out.png\ndump @MainMenu\nwhere @MainMenu.arrows[1]\n"
        "key escape   # back\n",
        error);
    // Stops the test here on a failed parse, since everything below dereferences the result.
    ASSERT_TRUE(lines) << error;
    ASSERT_EQ(lines->size(), 11u);
    using K = ScriptLine::Kind;
    EXPECT_EQ((*lines)[0].kind, K::Wait);
    EXPECT_DOUBLE_EQ((*lines)[0].seconds, 1.5);
    // The first # belongs to the target and stays; the later one, after spaces, starts a comment
    // and is cut off.
    EXPECT_EQ((*lines)[1].target, "#MainMenu.OnDoorSelect(2)");
    EXPECT_EQ((*lines)[1].line, 4);
    EXPECT_EQ((*lines)[4].kind, K::Move);
    EXPECT_DOUBLE_EQ((*lines)[4].seconds, 0.25);
    EXPECT_EQ((*lines)[5].target2, "#B.Go");
    EXPECT_DOUBLE_EQ((*lines)[6].seconds, 0.5);   // the default length of a drag
    EXPECT_EQ((*lines)[9].target, "@MainMenu.arrows[1]");
    EXPECT_EQ((*lines)[10].kind, K::Key);
    EXPECT_EQ((*lines)[10].target, "escape");
}

TEST(ScriptTest, ABadLineNamesItsNumber) {
    const char* bad[] = {"wait", "wait soon", "tap", "drag a b", "release now", "fly 1,1", "move x over",
                         // times that would never end, or wrap to a single step
                         "wait inf", "wait nan", "wait 1e12", "move x over 1e9", "drag a to b over 1e8",
                         // keys the game does not answer, or none
                         "key", "key shift", "key Enter", "key enter space"};
    for (const char* b : bad) {
        std::string error;
        EXPECT_FALSE(ParseScript(std::string("wait 1\n") + b + "\n", error)) << b;
        // Searching backwards from position 0 can match only at the start, so this tests how the
        // message begins.
        EXPECT_EQ(error.rfind("line 2 (", 0), 0u) << error;
    }
}

// A comment that begins with "@name" labels its line, also after a "#Type.Method" target;
// any other comment is only a comment, and a label must be a plain name.
TEST(ScriptTest, ACommentBeginningWithAnAtSignLabelsItsLine) {
    std::string error;
    auto lines = ParseScript("tap #MainMenu.OnDoorSelect(2)  # @door the kitchen\n"
                             "drag @A to #B.Go over 1 #@drop-1\n"
                             "where /X   # @x.y_2\n"
                             "wait 1  # a wait @noted\n"
                             "# @nothing on a line of its own\n"
                             "dump @A\n",
                             error);
    ASSERT_TRUE(lines) << error;
    // Six lines of text, five commands: the comment on its own line makes no entry.
    ASSERT_EQ(lines->size(), 5u);
    EXPECT_EQ((*lines)[0].target, "#MainMenu.OnDoorSelect(2)");
    EXPECT_EQ((*lines)[0].label, "door");
    EXPECT_EQ((*lines)[1].target2, "#B.Go");
    EXPECT_EQ((*lines)[1].label, "drop-1");
    EXPECT_EQ((*lines)[2].label, "x.y_2");
    // Here the @ comes later in the comment, so it is no label.
    EXPECT_EQ((*lines)[3].label, "");
    // The label on the comment line above is dropped, not carried over to the next command.
    EXPECT_EQ((*lines)[4].label, "");
    // An empty name, a colon and a slash are refused, while the hyphen, dot and underscore above
    // are accepted.
    for (const char* bad : {"tap 1,1 # @", "tap 1,1 # @a:b", "wait 1 #@a/b"}) {
        EXPECT_FALSE(ParseScript(std::string("wait 1\n") + bad + "\n", error)) << bad;
        EXPECT_EQ(error.rfind("line 2 (", 0), 0u) << error;
    }
}

TEST(ScriptTest, PauseTakesSecondsAndAScreenshotAScreenShape) {
    std::string error;
    auto lines = ParseScript("pause 2.5\nscreenshot a.png 19.5:9\nscreenshot b.png 4:3\nscreenshot c.png\n", error);
    ASSERT_TRUE(lines) << error;
    ASSERT_EQ(lines->size(), 4u);
    EXPECT_EQ((*lines)[0].kind, ScriptLine::Kind::Pause);
    EXPECT_DOUBLE_EQ((*lines)[0].seconds, 2.5);
    // The shape is kept as width over height: 19.5:9 becomes about 2.167.
    EXPECT_FLOAT_EQ((*lines)[1].aspect, 19.5f / 9);
    EXPECT_FLOAT_EQ((*lines)[2].aspect, 4.0f / 3);
    EXPECT_FLOAT_EQ((*lines)[3].aspect, 16.0f / 9);   // the frame alone
    // Refused shapes: one number alone, a zero side, words, text after the shape, and an infinite
    // side.
    for (const char* bad : {"pause", "pause -1", "screenshot a.png 19.5", "screenshot a.png 0:9", "screenshot a.png x:y",
                            "screenshot a.png 4:3 more", "screenshot a.png inf:1"}) {
        EXPECT_FALSE(ParseScript(std::string(bad) + "\n", error)) << bad;
        EXPECT_EQ(error.rfind("line 1 (", 0), 0u) << error;
    }
}

TEST(ScriptTest, CommandLineFaultsAreUsageErrors) {
    std::string error;
    EXPECT_TRUE(ParseArgs({"--headless", "--for", "2", "--fps", "30", "--seed", "7"}, error));
    // The last seed is 2 to the power 32, one more than an unsigned 32-bit number holds, so it
    // must be refused and not wrap to 0.
    for (auto args : std::vector<std::vector<std::string>>{{"--for"}, {"--for", "x"}, {"--fps", "0"}, {"--what"}, {"--for", "inf"}, {"--for", "nan"},
                                                               {"--for", "1e12"}, {"--seed", "4294967296"}}) {
        // The string is shared by all rounds; without clearing it, an earlier message would pass
        // for this round's.
        error.clear();
        EXPECT_FALSE(ParseArgs(args, error));
        EXPECT_FALSE(error.empty());
    }
}

// The help names every option the usage line names, each on a line of its own, and says
// how long a headless run without --for lasts.
TEST(ScriptTest, TheHelpHasALineForEveryOption) {
    const std::string usage = Usage(), help = Help();
    // Each search resumes two characters on, past the dashes just found, or it would find the same
    // option for ever.
    for (std::size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
        // A name ends at a space or a closing bracket; if neither follows, the length is cut at
        // the end of the text.
        const std::string option = usage.substr(at, usage.find_first_of(" ]", at) - at);
        // The line break and indent before the name demand a line of its own, and the space after
        // it stops a longer option that begins alike from counting.
        EXPECT_NE(help.find("\n  " + option + " "), std::string::npos) << option;
    }
    EXPECT_NE(help.find("runs 10 s unless --for"), std::string::npos);
    // The request for help is found after another option too, not just in first place.
    EXPECT_TRUE(AsksForHelp({"--headless", "-h"}));
    EXPECT_FALSE(AsksForHelp({"--headless"}));
}

}  // namespace
}  // namespace zuno::app
