#pragma once
// Status and Result<T>: the error convention for fallible engine calls (loaders, file I/O).
// A failure carries one human-readable message; callers log it or pass it on.
// Reading the value of a failed Result is a programming error: debug builds stop there
// with the message; check ok() first.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace bm {

class [[nodiscard]] Status {
public:
    static Status Ok() { return Status(); }
    static Status Error(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& message() const {
        static const std::string empty;
        return error_ ? *error_ : empty;
    }

private:
    Status() = default;
    explicit Status(std::string m) : error_(std::move(m)) {}
    std::optional<std::string> error_;
};

namespace detail {
[[noreturn]] inline void ValueOfFailedResult(const std::string& message) {
    std::fprintf(stderr, "Result::value() called on an error: %s\n", message.c_str());
    std::abort();
}
} // namespace detail

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status error) : error_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The value; only when ok().
    T& value() & {
        CheckValue();
        return *value_;
    }
    const T& value() const& {
        CheckValue();
        return *value_;
    }
    T&& value() && {
        CheckValue();
        return std::move(*value_);
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const std::string& message() const { return error_.message(); }
    const Status& status() const { return error_; }

private:
    void CheckValue() const {
#ifndef NDEBUG
        if (!ok()) detail::ValueOfFailedResult(error_.message());
#endif
    }

    std::optional<T> value_;
    Status error_ = Status::Ok();
};

} // namespace bm
