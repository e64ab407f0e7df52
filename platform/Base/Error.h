#pragma once
// Errors as values: a shared, immutable, polymorphic error. Kinds are told
// apart by type (errorAs<T>), the way the platform's callers switch on them.

#include <memory>
#include <string>

namespace Base {

class ErrorBase {
public:
    virtual ~ErrorBase();
    virtual std::string localizedDescription() const = 0;
};

using Error = std::shared_ptr<const ErrorBase>;

template <typename E>
const E* errorAs(const Error& error) {
    return dynamic_cast<const E*>(error.get());
}

// An error that is only a message.
class GenericError final : public ErrorBase {
public:
    explicit GenericError(std::string message) : m_message(std::move(message)) {}
    std::string localizedDescription() const override;

private:
    std::string m_message;
};

template <typename E, typename... Args>
Error makeError(Args&&... args) {
    return std::make_shared<const E>(std::forward<Args>(args)...);
}

}  // namespace Base
