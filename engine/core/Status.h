#pragma once
// Status and Result<T>: the error convention for fallible engine calls (loaders, file I/O).
// A failure carries one human-readable message; callers log it or pass it on.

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

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status error) : error_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() { return *value_; }
    const std::string& message() const { return error_.message(); }
    const Status& status() const { return error_; }

private:
    std::optional<T> value_;
    Status error_ = Status::Ok();
};

} // namespace bm
