// The command line between the layer and the program: the layer joins the arguments, the
// program takes them apart again, word for word, whatever they hold.
#include "app/command_line.h"
#include "platform/core/command_line.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WordsCase {
    const char* name;
    std::vector<std::string> words;
    const char* line; // as the layer writes it
};

class CommandLineTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CommandLineTest, JoinedAndSplitAgain) {
    const WordsCase& c = GetParam();
    const std::vector<std::string_view> arguments(c.words.begin(), c.words.end());
    const std::string line = win16::JoinCommandLine(arguments);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(SplitCommandLine(line), c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(WordsCase{"Nothing", {}, ""}, WordsCase{"OneWord", {"poems"}, "poems"},
                      WordsCase{"TwoWords", {"--launcher", "love.dat"}, "--launcher love.dat"},
                      WordsCase{"Blank", {"my poems/love.dat"}, "\"my poems/love.dat\""},
                      WordsCase{"Tab", {"a\tb"}, "\"a\tb\""},
                      WordsCase{"Quote", {"say \"hi\""}, "\"say \"\"hi\"\"\""},
                      WordsCase{"LoneQuote", {"\""}, "\"\"\"\""},
                      WordsCase{"Empty", {"", "x"}, "\"\" x"},
                      WordsCase{"LeadingAndTrailingBlanks", {" a "}, "\" a \""},
                      WordsCase{
                          "Utf8", {"Gedichte/Über Nacht.dat"}, "\"Gedichte/Über Nacht.dat\""}),
    [](const auto& info) { return info.param.name; });

struct SplitCase {
    const char* name;
    const char* line;
    std::vector<std::string> words;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, Words) {
    EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    ::testing::Values(SplitCase{"RunsOfBlanksAndTabs", "  a \t b  ", {"a", "b"}},
                      SplitCase{"QuotesInsideAWord", "my\" \"poems", {"my poems"}},
                      SplitCase{"UnclosedQuote", "\"my poems", {"my poems"}},
                      SplitCase{"OnlyBlanks", " \t ", {}}),
    [](const auto& info) { return info.param.name; });

} // namespace
