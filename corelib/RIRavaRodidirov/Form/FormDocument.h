#pragma once
// Reads a form definition written as a JSON document (the sample
// application's forms; the format is described beside them in
// resources/sample-app/apps/plexora_demo/field_catalog/forms/README.md).

#include <string>
#include <string_view>

#include "Base/Error.h"
#include "Base/Expected.h"
#include "RIRavaRodidirov/Form/Form.h"

namespace RIRavaRodidirov {

// A form document that cannot be read: bad JSON, an unknown kind, a missing
// or repeated link name. The message names the field at fault.
class FormDocumentError final : public Base::ErrorBase {
public:
    explicit FormDocumentError(std::string message) : m_message(std::move(message)) {}
    std::string localizedDescription() const override { return m_message; }

private:
    std::string m_message;
};

struct FormDocument {
    // Fields inside fields (sub-forms in sub-forms) are read, kept and shown
    // by recursion, so a document nesting them deeper is refused.
    static constexpr int kMaxSubFormDepth = 32;
    // The fields of a document's own list are kept together: each may be
    // held apart from the form, and their memory goes once the last of them
    // is let go.
    static Base::Expected<Form, Base::Error> parse(std::string_view json);
    // A string with room past its end for the parser's padding is read where
    // it stands, without a copy.
    static Base::Expected<Form, Base::Error> parse(const std::string& json);
    static Base::Expected<Form, Base::Error> parse(const char* json) { return parse(std::string_view(json)); }
    static Base::Expected<Form, Base::Error> load(const std::string& path);
};

}  // namespace RIRavaRodidirov
