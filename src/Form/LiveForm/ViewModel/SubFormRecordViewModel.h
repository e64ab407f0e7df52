#pragma once
// One row of a sub-form field: the core entry with its values and flags, the
// row's summary text, the values it was loaded with, how the rows listing
// shows it, and per-field errors, media, loaders, choice changes, assistant
// states and upload progress.

#include <optional>
#include <string>
#include <unordered_map>

#include "Form/LiveForm/ViewModel/FormViewModelLibrary.h"
#include "Form/LiveForm/ViewModel/SubFormRecordProperties.h"
#include "RIRavaRodidirov/Form/FieldTaskType.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

namespace plexora {

template <typename T>
using FieldAccessPathMap = std::unordered_map<RIRavaRodidirov::FieldAccessPath, T>;

struct SubFormRecordViewModel {
    RIRavaRodidirov::SubFormEntry entry;
    RIRavaRodidirov::FieldValueDictionary initialValues;
    SubFormRecordMode mode = SubFormRecordMode::normal;
    std::string displayText;
    FieldAccessPathMap<std::string> errors;
    FieldAccessPathMap<SubFormRecordProperties::MediaInfo> mediaInfo;
    FieldAccessPathMap<SubFormRecordProperties::LoadingInfo> loadingInfo;
    FieldAccessPathMap<RIRavaRodidirov::FieldTaskType> choiceInfo;
    FieldAccessPathMap<bool> lumoComputationStatusInfo;
    FieldAccessPathMap<float> progressInfo;
    std::string subFormLinkName;

    SubFormRecordViewModel() = default;
    // Text, composite and URL values become the initial values; media values
    // give the row's media metadata.
    SubFormRecordViewModel(RIRavaRodidirov::SubFormEntry entry, SubFormRecordMode mode,
                           const FormViewModelLibrary& fieldsViewModelLibrary, const LinkNameIndex& fieldsBaseIndicies,
                           std::string subFormLinkName);

    // Stores (or, with none, removes) one value, recomputes the summary and
    // the field's media metadata, and optionally the initial value.
    void update(const std::optional<RIRavaRodidirov::FieldValue>& value, const RIRavaRodidirov::FieldAccessPath& path,
                const FormViewModelLibrary& fieldsViewModelLibrary, const LinkNameIndex& fieldsBaseIndicies,
                const std::string& subFormLinkName, bool shouldSetInitialValue);
    // Whether a text edit changed the field from its initial value.
    bool shouldExecuteTextOnUserInput(const RIRavaRodidirov::FieldAccessPath& path) const;
    void refreshDisplayText(const FormViewModelLibrary& fieldsViewModelLibrary, const std::string& subFormLinkName);

    bool operator==(const SubFormRecordViewModel&) const = default;
};

// The kind of the field a row path names in a sub-form's template (the
// composite field for a row sub-field path); none when the link name is not
// indexed, the position lies outside the template, or the path is no row path.
std::optional<RIRavaRodidirov::FieldType> subFormFieldType(const RIRavaRodidirov::FieldAccessPath& path,
                                                           const FormViewModelLibrary& library,
                                                           const LinkNameIndex& indices);

// The summary of a row: the non-empty texts of the template's fields that the
// row flags as shown (hidden flag present and false), joined with ", ".
std::optional<std::string> getDisplayText(const RIRavaRodidirov::SubFormEntry& entry,
                                          const FormViewModelLibrary& library, const std::string& subFormLinkName);

}  // namespace plexora
