#pragma once
// The one way to report a failure outside the loaders (which raise exceptions): a function
// returns a `Result<T>`, which holds either its value or the text that says why there is
// none. `Status` (a `Result<void>`) is the form for operations that return nothing.
//
// Both the type and the functions that return it are `[[nodiscard]]`, so a caller that drops
// an error does not compile quietly:
//
//     [[nodiscard]] eng::Status save(const Settings& s);
//     if (auto r = save(s); !r) logWarning("settings not saved: {}", r.error());
//
//     [[nodiscard]] eng::Result<int> parseCount(std::string_view text);
//     auto n = parseCount("12");
//     if (!n) return eng::fail(n.error());
//     use(*n);

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace eng {

/// Why an operation failed; converts to any `Result<T>`. Made by `fail(why)`.
struct [[nodiscard]] Failure {
    std::string why;
};

/// A failure with that text (which should name what failed and where).
[[nodiscard]] inline Failure fail(std::string why) { return Failure{std::move(why)}; }

/// A value of type T, or the reason there is none.
template <class T = void>
class [[nodiscard]] Result {
public:
    Result(T held) : value_(std::move(held)) {}
    Result(Failure failure) : error_(std::move(failure.why)) {}

    [[nodiscard]] bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    /// The value; raises std::logic_error (with the failure's text) when there is none.
    [[nodiscard]] T& value() & {
        check();
        return *value_;
    }
    [[nodiscard]] const T& value() const& {
        check();
        return *value_;
    }
    [[nodiscard]] T&& value() && {
        check();
        return std::move(*value_);
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    /// The value, or `fallback` when there is none.
    [[nodiscard]] T valueOr(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

    /// Why there is no value; empty when there is one.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    void check() const {
        if (!value_) throw std::logic_error("no value: " + error_);
    }

    std::optional<T> value_;
    std::string error_;
};

/// Success, or the reason for a failure, of an operation that returns nothing.
template <>
class [[nodiscard]] Result<void> {
public:
    /// Success.
    Result() = default;
    Result(Failure failure) : failed_(true), error_(std::move(failure.why)) {}

    [[nodiscard]] bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    /// Why it failed; empty on success.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

using Status = Result<void>;

/// Success of an operation that returns nothing (`return eng::ok();`).
[[nodiscard]] inline Status ok() { return Status(); }

}  // namespace eng
