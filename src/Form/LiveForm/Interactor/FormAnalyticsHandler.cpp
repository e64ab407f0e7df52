/*
 * Turns the way a form was opened into its FORM_TYPE attribute and adds an image's aspect ratio to
 * such attributes, building maps without sending them.
 */
#include "Form/LiveForm/Interactor/FormAnalyticsHandler.h"

namespace plexora {

std::optional<FormAnalyticsInfo> FormAnalyticsHandler::analyticsInfo(
    std::optional<RIRavaRodidirov::FormAccessType> accessType) {
    if (!accessType) return std::nullopt;
    using RIRavaRodidirov::FormAccessType;
    // Stays in place for unspecified, so that way still yields a map, unlike a missing access
    // type, which yields none.
    const char* type = "FORM_UNKNOWN_FORM";
    switch (*accessType) {
        case FormAccessType::newRecord:
            type = "FORM_ALONE";
            break;
        case FormAccessType::reportAddRecord:
            type = "VIEW_ADD_FORM";
            break;
        case FormAccessType::editRecord:
            type = "VIEW_EDIT_FORM";
            break;
        case FormAccessType::bulkEdit:
            type = "VIEW_BULK_EDIT_FORM";
            break;
        case FormAccessType::lookupAddForm:
            type = "FORM_LOOKUP_ADD_FORM";
            break;
        case FormAccessType::unspecified:
            break;
    }
    return FormAnalyticsInfo{{"FORM_TYPE", type}};
}

FormAnalyticsInfo FormAnalyticsHandler::tractAspectRatioEvent(
    const std::string& aspectRatio, ImageSourceType, const std::optional<FormAnalyticsInfo>& attributes) {
    // Works on a copy, so the caller's attributes are unchanged; a ratio already under the key is
    // overwritten in the event.
    FormAnalyticsInfo event = attributes.value_or(FormAnalyticsInfo{});
    event["aspect_ration"] = aspectRatio;
    return event;
}

}  // namespace plexora
