// Outcome of a core routine: Ok, or a code with a message naming the file and record.
#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace qiv {

class [[nodiscard]] Status {
public:
    // Stale: what the caller worked from (a listing, a record number) no longer
    // describes the data, which was left as it was.
    enum class Code { Ok, NotFound, Corruption, IoError, InvalidArgument, Cancelled, Stale };

    Status() = default;
    static Status ok() { return {}; }
    static Status notFound(QString message) { return {Code::NotFound, std::move(message)}; }
    static Status corruption(QString message) { return {Code::Corruption, std::move(message)}; }
    static Status ioError(QString message) { return {Code::IoError, std::move(message)}; }
    static Status invalidArgument(QString message) { return {Code::InvalidArgument, std::move(message)}; }
    static Status cancelled(QString message = {}) { return {Code::Cancelled, std::move(message)}; }
    static Status stale(QString message) { return {Code::Stale, std::move(message)}; }

    bool isOk() const { return m_code == Code::Ok; }
    explicit operator bool() const { return isOk(); }
    Code code() const { return m_code; }
    const QString &message() const { return m_message; }

private:
    Status(Code code, QString message) : m_code(code), m_message(std::move(message)) {}
    Code m_code = Code::Ok;
    QString m_message;
};

// A value or the Status that explains why there is none.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Status status) : m_status(std::move(status)) {}

    bool isOk() const { return m_value.has_value(); }
    explicit operator bool() const { return isOk(); }
    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    // By value: a reference into a temporary Result would outlive it in a
    // range-for over f().value().
    T value() && { return std::move(*m_value); }
    T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }
    // The value; or fallback, with *failure (when given) set to why there is
    // none, for the routines that say a failure through an out Status.
    T valueOr(T fallback, Status *failure) &&
    {
        if (m_value)
            return std::move(*m_value);
        if (failure)
            *failure = m_status;
        return fallback;
    }
    const Status &status() const { return m_status; }

private:
    std::optional<T> m_value;
    Status m_status;
};

} // namespace qiv
