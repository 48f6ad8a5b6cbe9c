#pragma once
// Result of reading outside input: a value, or an error that says what is wrong and where.

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// What went wrong while reading a file or stream, and where.
struct SerialError {
    std::string record;      // the record (or part of the file) at fault; empty when none applies
    std::size_t offset = 0;  // byte offset of that record in the stream
    std::string problem;     // what is wrong, in words
    // The system's error number when the file itself could not be opened or read (as opposed to
    // content that was read and is wrong); 0 otherwise.
    int systemError = 0;

    // One line for a log or a terminal: "<record> at offset <n>: <problem>".
    std::string describe() const {
        if (record.empty()) return problem;
        return record + " at offset " + std::to_string(offset) + ": " + problem;
    }
};

// Holds either a T or the SerialError that prevented it. Check ok() before value().
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(SerialError error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const SerialError& error() const { return std::get<1>(state_); }

private:
    std::variant<T, SerialError> state_;
};

}  // namespace engine
