#pragma once
// A sub-form field: the template library of its fields, its rows with their
// per-field state, and the settings copied from the core field. Every state
// change a row gets (value, error, loader, progress, choices, flags) goes
// through this value, by row index or by a path that points into a row.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/LiveForm/ViewModel/SubFormRecordViewModel.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

// What the rows listing shows as a row's thumbnail: an image asset by name,
// or the JPEG preview of the row's file.
struct SubFormRowImage {
    std::string assetName;
    std::optional<RIRavaRodidirov::Bytes> previewData;
    bool operator==(const SubFormRowImage&) const = default;
};

class SubFormViewModel final : public ClonableViewModel<SubFormViewModel> {
public:
    SubFormViewModel(const RIRavaRodidirov::SubFormField& field, FormatDetails formatDetails);

    RIRavaRodidirov::SubformViewType subformViewType = RIRavaRodidirov::SubformViewType::rowEditor;
    bool isCustomSortEnabled = false;
    FormViewModelLibrary fieldsViewModelLibrary;
    LinkNameIndex fieldsBaseIndicies;
    FormatDetails formatDetails;
    bool shouldShowAddEntry = true;
    bool shouldShowDeleteEntry = true;
    std::unordered_map<std::string, int> recordIndices;
    std::vector<SubFormRecordViewModel> records;
    std::unordered_map<std::string, bool> recordsInitialCapturingInfo;
    RIRavaRodidirov::FieldPtr firstMediaField;
    int maximumRows = -1;
    bool onAddRowExists = false;
    bool onDeleteRowExists = false;
    FieldAccessPathMap<bool> onLoadHiddenFields;

    const std::vector<RIRavaRodidirov::FieldPtr>& allFields() const { return m_allFields; }
    // Replaces the definitions and rebuilds the template from the shown ones.
    void setFields(std::vector<RIRavaRodidirov::FieldPtr> fields);
    // Replaces the definition with the same link name; the template is rebuilt
    // even when none matched.
    void setField(RIRavaRodidirov::FieldPtr field);

    // "1 <record added>", "n <records added>", or none without rows.
    std::optional<std::string> displayText() const;
    // False when a field would start a scan or capture the moment a row opens.
    bool canAnimatePresenting() const;
    std::optional<int> getRowNumber(const std::string& entryId) const;
    // None without a media field; else the row's preview, its file-kind icon
    // or the default "ic_image_template".
    std::optional<SubFormRowImage> getImage(const std::string& entryId) const;
    bool hasError(const RIRavaRodidirov::FieldAccessPath& path) const;
    // The template view model with the link name; null for a section or an
    // unknown name.
    FieldViewModel getViewModel(const std::string& linkName) const;

    // Rows. Indices out of range are passed over.
    void appendRecord(SubFormRecordViewModel record);
    void deleteRecord(std::size_t index);
    void deleteRecords(std::vector<std::size_t> indices);
    bool replaceRecord(std::size_t index, SubFormRecordViewModel record);
    // Moves the row at `from` to `to` (rows between shift by one).
    bool swapRecords(std::size_t from, std::size_t to);
    void deleteRecordValues(std::size_t index);

    void updateRecord(std::size_t index, const RIRavaRodidirov::FieldValueDictionary& values,
                      bool shouldSetInitialValue);
    void updateRecord(std::size_t index, const RIRavaRodidirov::FieldAccessPath& path,
                      const std::optional<RIRavaRodidirov::FieldValue>& value, bool shouldSetInitialValue);
    void updateRecord(const RIRavaRodidirov::FieldAccessPath& path,
                      const std::optional<RIRavaRodidirov::FieldValue>& value, bool shouldSetInitialValue);
    void updateRecordWithHiddenFieldsInfo(std::size_t index, const FieldAccessPathMap<bool>& hiddenFieldsInfo);
    void updateRecordWithDisabledFieldsInfo(std::size_t index, const FieldAccessPathMap<bool>& disabledFieldsInfo);
    void updateHiddenStatusOfAllRows(const std::string& fieldLinkName, const RIRavaRodidirov::Form& formWithActions,
                                     const std::string& subFormFieldName, bool isHidden);
    void updateDisabledStatusOfAllRows(const std::string& fieldLinkName, const RIRavaRodidirov::Form& formWithActions,
                                       const std::string& subFormFieldName, bool isDisabled);
    void updateRecordChoiceInfo(const std::string& entryId, const RIRavaRodidirov::FieldAccessPath& path,
                                RIRavaRodidirov::FieldTaskType taskType);

    // Row state by path; a path that does not point into a known row changes nothing.
    void setLoader(bool loading, const std::optional<std::string>& tagId, const RIRavaRodidirov::FieldAccessPath& path);
    void setProgress(float progress, const RIRavaRodidirov::FieldAccessPath& path);
    void setError(const std::optional<std::string>& error, const RIRavaRodidirov::FieldAccessPath& path);
    void setLumoComputationStatus(bool computed, const RIRavaRodidirov::FieldAccessPath& path);

    // Template view models. False when nothing was stored.
    bool setViewModel(const FieldViewModel& viewModel);
    bool setViewModel(std::size_t sectionIndex, std::size_t viewModelIndex, FieldViewModel viewModel);
    // After a record was made from a lookup field of a row: the choice joins
    // the field's choices (definition and template), selected.
    void addLookupChoice(const RIRavaRodidirov::Choice& choice, const RIRavaRodidirov::FieldAccessPath& path);

    double estimatedHeight(FormViewMode mode) const override;
    // Rows already added stay readable and open: never greyed out.
    bool shouldDisableDisplay() const override;
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary&, const std::string&,
                                           const std::string&) const override {
        return std::nullopt;
    }

    // In place (0) or in the row editor (1), from the field's own choice or its workflows and fields.
    static RIRavaRodidirov::SubformViewType viewType(const RIRavaRodidirov::SubFormField& field);

private:
    void rebuildTemplate();
    void rebuildIndex();
    SubFormRecordViewModel* recordFor(const RIRavaRodidirov::FieldAccessPath& path);
    const SubFormRecordViewModel* recordFor(const RIRavaRodidirov::FieldAccessPath& path) const;

    std::vector<RIRavaRodidirov::FieldPtr> m_allFields;
};

}  // namespace plexora
