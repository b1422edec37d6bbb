// The trace's quoting of strings: C escapes, so that one event is always one line.
#include "platform/core/trace.h"

#include <gtest/gtest.h>

namespace {

TEST(TraceQuote, EscapesControlBytesQuotesAndBackslashes) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"Poetry index compiled.", "\"Poetry index compiled.\""},
        {"Poetry data file versola.dat not found\n",
         "\"Poetry data file versola.dat not found\\n\""},
        {"line\r\nnext", "\"line\\r\\nnext\""},
        {"tab\there", "\"tab\\there\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\poems", "\"C:\\\\poems\""},
        {std::string("nul\0byte", 8), "\"nul\\x00byte\""},
        {"\x1A\x7F", "\"\\x1A\\x7F\""},
        {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win16::TraceQuote(c.text), c.quoted);
}

} // namespace
