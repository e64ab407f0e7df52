#pragma once
// Saving a form being filled in and reading it back: encoded into bytes (kept
// by the caller, e.g. in a user activity) or into the encoder's own store, a
// file in the application's support folder. Both hold the form's keyed JSON,
// so a later run of the process reads them back.

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/Form.h"

#include "Base/Error.h"
#include "Base/Expected.h"

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Promises {
template <class T>
class Promise;
}

namespace RIRavaRodidirov {

struct FormEncoderItem {
    Form form;
    std::optional<std::string> viewLinkName;
    std::optional<std::string> recordLinkId;
    std::optional<Bytes> clientData;

    // The keyed JSON form: the form's settings and fields with their values
    // and rows. The task to open after a submit is not kept: a form being
    // filled in has none yet.
    nlohmann::json toJSON() const;
    static Base::Expected<FormEncoderItem, Base::Error> fromJSON(const nlohmann::json& json,
                                                                 std::string path = {});
    std::string encoded() const;
    static Base::Expected<FormEncoderItem, Base::Error> decode(std::string_view text);
};

// The saved form and the form it is compared against.
struct FormDecoderItem {
    Form form;
    Form initialForm;
};

class FormCodingError final : public Base::ErrorBase {
public:
    explicit FormCodingError(std::string message) : m_message(std::move(message)) {}
    std::string localizedDescription() const override { return m_message; }

private:
    std::string m_message;
};

class FormEncoder {
public:
    explicit FormEncoder(FormEncoderItem item);
    Base::Expected<Bytes, Base::Error> encodedData() const;
    // Replaces whatever the store held.
    Base::Expected<bool, Base::Error> storeInStore() const;

private:
    FormEncoderItem m_item;
};

class FormDecoder {
public:
    // Fails at once for bytes that are not a coded form.
    Base::Expected<Promises::Promise<FormDecoderItem>, Base::Error> decode(const Bytes& data) const;
    // The promise is rejected when the store is empty. A stored form that
    // cannot be read fails at once, naming why, and is moved aside beside the
    // store ("SavedForm.unreadable-1.json") rather than deleted.
    Base::Expected<Promises::Promise<FormDecoderItem>, Base::Error> decodeFromStore() const;
    Base::Expected<bool, Base::Error> removeFromStore() const;
    // Whether the store holds a form; for tests.
    static bool storeHoldsForm();
};

}  // namespace RIRavaRodidirov
