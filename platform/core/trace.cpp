// The trace channels of WIN16_TRACE, and where their lines go: standard error, or a test's sink.
#include "platform/core/trace.h"

#include "platform/testing.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace win16 {
namespace {

// The channels in force: WIN16_TRACE as the process found it, unless a test chose others.
std::optional<std::string> chosen_channels;
testing::TraceSink trace_sink;

const std::string& Channels() {
    static const std::string from_environment = [] {
        const char* value = std::getenv("WIN16_TRACE");
        return std::string(value ? value : "");
    }();
    return chosen_channels ? *chosen_channels : from_environment;
}

} // namespace

bool TraceEnabled(std::string_view channel) {
    std::string_view rest = Channels();
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view name = rest.substr(0, comma);
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        if (name == channel)
            return true;
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

std::string TraceQuote(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
    return out;
}

void TraceLine(std::string_view channel, const std::string& line) {
    if (!TraceEnabled(channel))
        return;
    if (trace_sink) {
        trace_sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void testing::CaptureTrace(const std::string& channels, TraceSink sink) {
    chosen_channels = channels;
    trace_sink = std::move(sink);
}

void testing::StopCapturingTrace() {
    chosen_channels.reset();
    trace_sink = nullptr;
}

} // namespace win16
