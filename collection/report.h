// What an operation of an engine has to tell the user: the messages it would show, in order,
// each an error or a notice, returned with its result for the program to show.
#pragma once

#include <string>
#include <utility>
#include <vector>

// One message for the user.
struct Report {
    enum class Kind { Error, Notice };
    Kind kind;
    std::string text;
    bool operator==(const Report&) const = default;
};

using Reports = std::vector<Report>;

// The result of an operation and the messages it gives, in the order they come.
template <class T> struct Outcome {
    T value;
    Reports reports;
};

// An error message.
inline Report ErrorReport(std::string text) {
    return {Report::Kind::Error, std::move(text)};
}

// A notice.
inline Report NoticeReport(std::string text) {
    return {Report::Kind::Notice, std::move(text)};
}
