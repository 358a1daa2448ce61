#pragma once

#include <exception>
#include <string>

namespace tessel2 {

// A remark in the same two words as Error, for something that ends nothing
// (a sidecar that was ignored, fields that held no number). Empty: no remark.
struct Notice {
    std::string japanese;
    std::string english;
    bool empty() const { return english.empty(); }
    bool operator==(const Notice&) const = default;
};

// The one error type of readers, writers and operations. It carries the same
// problem in two words: Japanese for the program's message boxes and English
// for the command-line tool's stderr. Each names the file (and line) and says
// what was wrong, so the front ends print it as it stands.
class Error : public std::exception {
public:
    Error(std::string japanese, std::string english)
        : japanese_(std::move(japanese)), english_(std::move(english)) {}

    const std::string& japanese() const noexcept { return japanese_; }
    const std::string& english() const noexcept { return english_; }
    const char* what() const noexcept override { return english_.c_str(); }

private:
    std::string japanese_;
    std::string english_;
};

// An Error in what was asked rather than in a file: the choices given cannot
// be carried out as they stand (an output that is an input, a reduction with
// which the grid does not fit). The batch tool reports it as a usage error.
class ChoiceError : public Error {
public:
    using Error::Error;
};

}  // namespace tessel2
