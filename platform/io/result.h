// Error values for the file and record layer: Result<T> holds a value or an error text, Status
// holds success or an error text. Readers of files return these instead of throwing, so a broken
// or foreign file reaches the caller as a message naming the file, never as a crash.
//
//   Result<std::string> text = FileSystem::ReadAllText(path);
//   if (!text) { Debug::LogError(text.error()); return; }
//   Use(*text);
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// The failure half of a Result or Status: a text naming the file and what went wrong.
struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value; calling these on an error is a programming fault (std::bad_optional_access).
    T& value() & { return value_.value(); }
    const T& value() const& { return value_.value(); }
    T&& value() && { return std::move(value_.value()); }
    T& operator*() & { return value_.value(); }
    const T& operator*() const& { return value_.value(); }
    T* operator->() { return &value_.value(); }
    const T* operator->() const { return &value_.value(); }
    T value_or(T fallback) const& { return value_ ? *value_ : std::move(fallback); }

    // Empty when ok().
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

class [[nodiscard]] Status {
public:
    static Status Ok() { return Status(); }
    Status(Error error) : ok_(false), error_(std::move(error.message)) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Empty when ok().
    const std::string& error() const { return error_; }

private:
    Status() = default;
    bool ok_ = true;
    std::string error_;
};

}  // namespace engine
