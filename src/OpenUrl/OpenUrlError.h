#pragma once
// Why an open-URL task gave no screen of its own. processed: the runner did
// all there was to do (a file shown, a script run); loadData: the screen
// that handed the task over should load its data again.

#include "Base/Error.h"

#include <cstdint>

namespace plexora {

class OpenUrlError final : public Base::ErrorBase {
public:
    enum class Kind : std::uint8_t {
        unableToFindApplication,
        unableToFindComponent,
        unableToOpen,
        processed,
        loadData
    };

    explicit OpenUrlError(Kind kind) : m_kind(kind) {}
    Kind kind() const { return m_kind; }
    std::string localizedDescription() const override;

    static Base::Error make(Kind kind);

private:
    Kind m_kind;
};

}  // namespace plexora
