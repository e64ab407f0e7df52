/*
 * Decides from a field's type which manager serves it, and whether that manager offers the
 * requested action. managerKind maps the type first, and opensManager then checks the action's
 * variant alternative against that manager. Both only read the request, so they can be asked
 * before anything is opened.
 */
#include "Form/LiveForm/Managers/MediaRequest.h"

namespace plexora {

std::optional<MediaManagerKind> MediaRequest::managerKind() const {
    if (!field) return std::nullopt;
    using RIRavaRodidirov::FieldType;
    switch (field->fieldType()) {
        case FieldType::image:
            return MediaManagerKind::image;
        case FieldType::fileUpload:
            return MediaManagerKind::file;
        case FieldType::signature:
            return MediaManagerKind::signature;
        case FieldType::audio:
            return MediaManagerKind::audio;
        case FieldType::video:
            return MediaManagerKind::video;
        case FieldType::ar:
            return MediaManagerKind::ar;
        case FieldType::singleLine:
        case FieldType::multiLine:
        case FieldType::email:
        case FieldType::richText:
        case FieldType::number:
        case FieldType::decimal:
        case FieldType::percentage:
        case FieldType::currency:
        case FieldType::autoNumber:
        case FieldType::date:
        case FieldType::dateTime:
        case FieldType::dropdown:
        case FieldType::radio:
        case FieldType::multiselect:
        case FieldType::checkbox:
        case FieldType::decisionBox:
        case FieldType::url:
        case FieldType::formula:
        case FieldType::subForm:
        case FieldType::crm:
        case FieldType::externalLink:
        case FieldType::notes:
        case FieldType::usersSingleSelect:
        case FieldType::phoneNumber:
        case FieldType::section:
        case FieldType::name:
        case FieldType::address:
        case FieldType::integration:
        case FieldType::time:
        case FieldType::password:
        case FieldType::picklist:
        case FieldType::newRadio:
        case FieldType::usersMultiSelect:
        case FieldType::lumo:
        case FieldType::unknown:
            // The types without a manager are listed one by one instead of under a default, so a
            // compiler that warns about unhandled enumerators points here when a type is added.
            return std::nullopt;
    }
    // Reached only by a value that matches no enumerator above.
    return std::nullopt;
}

bool MediaRequest::opensManager() const {
    const auto manager = managerKind();
    if (!manager) return false;
    // The variant holds one alternative at a time, so at most one of these flags is true. An input
    // asked of a signature field sets only `input`, which that case does not accept, and the
    // answer is false.
    const bool sheet = std::holds_alternative<Sheet>(action);
    const bool input = std::holds_alternative<MediaInputType>(action);
    const bool mediaAction = std::holds_alternative<MediaOutputType>(action);
    const bool arAction = std::holds_alternative<AROutputType>(action);
    switch (*manager) {
        case MediaManagerKind::image:
        case MediaManagerKind::file:
        case MediaManagerKind::video:
            return sheet || input || mediaAction;
        case MediaManagerKind::signature:
        case MediaManagerKind::audio:
            return sheet || mediaAction;
        case MediaManagerKind::ar:
            return sheet || arAction;
    }
    return false;
}

}  // namespace plexora
