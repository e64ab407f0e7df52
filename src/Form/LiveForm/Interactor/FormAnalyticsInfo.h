#pragma once
// The attributes a form's usage events carry. The form's engine, its
// presenter and the screens it opens answer them alike, so an event raised
// anywhere inside a form names the form it belongs to.

#include <map>
#include <optional>
#include <string>

namespace plexora {

// Analytics attributes: "FORM_TYPE" and its text.
using FormAnalyticsInfo = std::map<std::string, std::string>;

class FormAnalyticsInfoProtocol {
public:
    virtual ~FormAnalyticsInfoProtocol();
    virtual std::optional<FormAnalyticsInfo> formAnalyticsInfo() const = 0;
};

}  // namespace plexora
