/*
 * Holds the rows of a sub-form field and one template of field view models that the rows share.
 * Row paths carry an entry id, which recordIndices turns into a position in `records`, so an
 * operation that moves rows must bring that index up to date before the next lookup. The template
 * is built from the definitions in m_allFields that are not hidden, and its library and index are
 * passed to a record whenever its values change. Writes to an unknown row or a position past the
 * end change nothing.
 */
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"

namespace plexora {

using namespace RIRavaRodidirov;

namespace {
constexpr const char* kDefaultRowImage = "ic_image_template";

// The cast to the input interface gives null for a field without it. An image field gets a second
// test, so it can count through its camera settings even when it does not scan on load.
bool startsInputOnOpen(const FieldProtocol& field) {
    if (auto input = dynamic_cast<const UserInputPropertiesProtocol*>(&field);
        input && input->userInputProperties().scanOnLoad)
        return true;
    auto image = dynamic_cast<const ImageField*>(&field);
    return image && image->cameraProperties.captureOnLoad && image->inputType != 0;
}
}  // namespace

// The first rule that applies wins: a type set on the field, then add or delete row handlers, then
// any one field that reacts to input, has a dynamic picklist or is computed. With no type and no
// handlers, a single formula field gives `inPlace`, while plain text fields alone give
// `rowEditor`.
SubformViewType SubFormViewModel::viewType(const SubFormField& field) {
    if (field.viewType) return *field.viewType;
    if (field.onAddRowExists || field.onDeleteRowExists) return SubformViewType::inPlace;
    for (const auto& f : field.fields()) {
        if (!f) continue;
        if (f->onUserInputExists() || f->dynamicPicklistExists() || f->fieldType() == FieldType::formula ||
            f->fieldType() == FieldType::lumo)
            return SubformViewType::inPlace;
    }
    return SubformViewType::rowEditor;
}

SubFormViewModel::SubFormViewModel(const SubFormField& field, FormatDetails details)
    : ClonableViewModel(FieldBaseViewModel(field)),
      subformViewType(viewType(field)),
      isCustomSortEnabled(field.isCustomSortEnabled),
      formatDetails(std::move(details)),
      shouldShowAddEntry(field.allowAddRow),
      shouldShowDeleteEntry(field.allowDeleteRow),
      maximumRows(field.maximumRows),
      onAddRowExists(field.onAddRowExists),
      onDeleteRowExists(field.onDeleteRowExists),
      onLoadHiddenFields(field.hiddenOnLoad.begin(), field.hiddenOnLoad.end()) {
    // The order of the steps matters. The template needs `formatDetails`, already set in the
    // initialiser list, and each record built below reads the template for its summary and initial
    // values. The index comes last, when the rows have their final positions.
    setFields(field.fields());
    // The search runs over all definitions in their given order, hidden ones included, and keeps
    // the first media field for getImage.
    for (const auto& f : m_allFields)
        if (f && isMediaField(f->fieldType())) {
            firstMediaField = f;
            break;
        }
    records.reserve(field.getEntriesCount());
    for (const auto& entry : field.getEntries()) {
        records.emplace_back(entry, SubFormRecordMode::normal, fieldsViewModelLibrary, fieldsBaseIndicies,
                             field.linkName());
        recordsInitialCapturingInfo[entry.entryId] = true;
    }
    rebuildIndex();
}

void SubFormViewModel::setFields(std::vector<FieldPtr> fields) {
    m_allFields = std::move(fields);
    rebuildTemplate();
}

// Replaces the definition with the same link name. A field with an unknown link name is not added,
// and the template is rebuilt in either case, even for null.
void SubFormViewModel::setField(FieldPtr field) {
    if (field) {
        auto same = std::find_if(m_allFields.begin(), m_allFields.end(),
                                 [&](const FieldPtr& f) { return f && f->linkName() == field->linkName(); });
        if (same != m_allFields.end()) *same = std::move(field);
    }
    rebuildTemplate();
}

// Builds the template anew, which discards view models put into the old one by setViewModel. With
// definitions a, b and c, where b is hidden, it covers a and c, and getViewModel finds nothing for
// b.
void SubFormViewModel::rebuildTemplate() {
    std::vector<FieldPtr> shown;
    shown.reserve(m_allFields.size());
    for (const auto& f : m_allFields)
        if (f && !f->isHidden()) shown.push_back(f);
    auto built = ViewModelConstructor::subFormViewModelLibrary(shown, formatDetails);
    // The index holds positions inside this very library, so the two are replaced together.
    fieldsViewModelLibrary = std::move(built.base);
    fieldsBaseIndicies = std::move(built.baseIndices);
}

void SubFormViewModel::rebuildIndex() {
    // Clearing first is what removes the ids of deleted rows. Should two rows share an entry id,
    // the later one wins.
    recordIndices.clear();
    recordIndices.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) recordIndices[records[i].entry.entryId] = static_cast<int>(i);
}

std::optional<std::string> SubFormViewModel::displayText() const {
    if (records.empty()) return std::nullopt;
    if (records.size() == 1) return "1 " + viewModelText("form.subform.label.recordadded");
    return std::to_string(records.size()) + " " + viewModelText("form.subform.label.recordsadded");
}

// False as soon as one definition starts scanning or capturing on open; hidden fields count as
// well.
bool SubFormViewModel::canAnimatePresenting() const {
    return std::none_of(m_allFields.begin(), m_allFields.end(),
                        [](const FieldPtr& f) { return f && startsInputOnOpen(*f); });
}

std::optional<int> SubFormViewModel::getRowNumber(const std::string& entryId) const {
    auto it = recordIndices.find(entryId);
    if (it == recordIndices.end()) return std::nullopt;
    return it->second;
}

// None means that the sub-form has no media field at all. An unknown row, or a row without usable
// metadata, gets the default image instead.
std::optional<SubFormRowImage> SubFormViewModel::getImage(const std::string& entryId) const {
    if (!firstMediaField) return std::nullopt;
    const SubFormRowImage fallback{kDefaultRowImage, std::nullopt};
    auto row = getRowNumber(entryId);
    if (!row || *row < 0 || static_cast<std::size_t>(*row) >= records.size()) return fallback;
    const auto& media = records[static_cast<std::size_t>(*row)].mediaInfo;
    // Media is keyed by the full row path, so the key is put together from this field, the row's
    // entry id and the media field.
    auto info = media.find(rowPath(fieldBase.linkName, entryId, firstMediaField->linkName()));
    if (info == media.end() || !info->second.mediaMetaData) return fallback;
    const MediaMetaData& meta = *info->second.mediaMetaData;
    auto preview = [&]() -> SubFormRowImage {
        if (!meta.previewData) return fallback;
        // The image name stays empty when there is preview data, so a result carries either a name
        // or data.
        return SubFormRowImage{{}, meta.previewData};
    };
    switch (firstMediaField->fieldType()) {
        case FieldType::image: return preview();
        case FieldType::audio:
        case FieldType::video:
        case FieldType::fileUpload:
            // For these fields the stored file decides, not the field type: a picture in a file
            // upload field shows its preview, another file the icon of its type.
            if (meta.fileType == MediaMetaData::MediaType::image) return preview();
            return SubFormRowImage{std::string(icon(meta.fileType)), std::nullopt};
        default: return fallback;
    }
}

// The pointer leads into the `records` vector. Adding, removing or moving rows can invalidate it,
// so it must be used at once and not kept.
const SubFormRecordViewModel* SubFormViewModel::recordFor(const FieldAccessPath& path) const {
    if (!path.isRowPath()) return nullptr;
    auto row = getRowNumber(path.entryId());
    if (!row || *row < 0 || static_cast<std::size_t>(*row) >= records.size()) return nullptr;
    return &records[static_cast<std::size_t>(*row)];
}

SubFormRecordViewModel* SubFormViewModel::recordFor(const FieldAccessPath& path) {
    // Casting const away is sound here, because this overload runs on a non-const object and the
    // record is one of its own.
    return const_cast<SubFormRecordViewModel*>(std::as_const(*this).recordFor(path));
}

bool SubFormViewModel::hasError(const FieldAccessPath& path) const {
    auto record = recordFor(path);
    return record && record->errors.count(path) > 0;
}

// Answers by value, or empty when the template lacks the field. A changed view model has to go
// back through setViewModel to reach the template, as addLookupChoice does.
FieldViewModel SubFormViewModel::getViewModel(const std::string& linkName) const {
    auto it = fieldsBaseIndicies.find(linkName);
    if (it == fieldsBaseIndicies.end()) return {};
    const FieldViewModel* vm = fieldsViewModelLibrary.viewModel(it->second);
    return vm ? *vm : FieldViewModel();
}

void SubFormViewModel::appendRecord(SubFormRecordViewModel record) {
    // The id and the size are read before the record is moved in: with two rows present the new
    // one gets position 2. The other positions stay valid, so no rebuild is needed.
    recordIndices[record.entry.entryId] = static_cast<int>(records.size());
    records.push_back(std::move(record));
}

void SubFormViewModel::deleteRecord(std::size_t index) {
    if (index < records.size()) records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
    // The rows behind the deleted one have moved down by one, so their positions are all written
    // again.
    rebuildIndex();
}

void SubFormViewModel::deleteRecords(std::vector<std::size_t> indices) {
    // One pass over the rows, whatever the order or repeats of the indices.
    std::vector<bool> doomed(records.size(), false);
    // Marking first makes order and repeats harmless. For rows A to E and indices 3, 1, 3, 9, the
    // marks fall on B and D and 9 is ignored; then C moves to position 1, E to position 2, and
    // three rows are kept.
    for (std::size_t index : indices)
        if (index < records.size()) doomed[index] = true;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!doomed[i]) {
            // The test avoids moving a record onto itself, which could empty its strings and maps.
            if (kept != i) records[kept] = std::move(records[i]);
            ++kept;
        }
    records.resize(kept);
    rebuildIndex();
}

bool SubFormViewModel::replaceRecord(std::size_t index, SubFormRecordViewModel record) {
    if (index >= records.size()) return false;
    // Only a changed entry id moves the index: a refresh replaces every row.
    const bool sameEntry = records[index].entry.entryId == record.entry.entryId;
    records[index] = std::move(record);
    if (sameEntry)
        recordIndices[records[index].entry.entryId] = static_cast<int>(index);
    else
        rebuildIndex();
    return true;
}

// Moves one row to a new place; the rows in between shift by one. Taking A, B, C, D from 0 to 2
// gives B, C, A, D.
bool SubFormViewModel::swapRecords(std::size_t from, std::size_t to) {
    if (from >= records.size() || to >= records.size()) return false;
    SubFormRecordViewModel moved = std::move(records[from]);
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(from));
    // `to` is a position in the finished list. After the erase the list is one shorter, so the
    // highest allowed `to` equals its end, which is still a valid place to insert.
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    rebuildIndex();
    return true;
}

// Keeps the row with its flags and initial values, so shouldExecuteTextOnUserInput reports a field
// that had an initial value as changed. With the media gone too, getImage falls back to the
// default image.
void SubFormViewModel::deleteRecordValues(std::size_t index) {
    if (index >= records.size()) return;
    records[index].entry.values.clear();
    records[index].mediaInfo.clear();
}

// This overload can set values but not remove them, since each map entry holds one. Removal takes
// the overload with an optional value.
void SubFormViewModel::updateRecord(std::size_t index, const FieldValueDictionary& values, bool shouldSetInitialValue) {
    if (index >= records.size()) return;
    for (const auto& [path, value] : values)
        records[index].update(value, path, fieldsViewModelLibrary, fieldsBaseIndicies, fieldBase.linkName,
                              shouldSetInitialValue);
}

// The value is stored under `path` as given, with no check that the path names the row at `index`;
// the caller has to pair the two.
void SubFormViewModel::updateRecord(std::size_t index, const FieldAccessPath& path,
                                    const std::optional<FieldValue>& value, bool shouldSetInitialValue) {
    if (index >= records.size()) return;
    records[index].update(value, path, fieldsViewModelLibrary, fieldsBaseIndicies, fieldBase.linkName,
                          shouldSetInitialValue);
}

// Finds the row through the entry id in the path, so the caller needs no position.
void SubFormViewModel::updateRecord(const FieldAccessPath& path, const std::optional<FieldValue>& value,
                                    bool shouldSetInitialValue) {
    if (auto record = recordFor(path))
        record->update(value, path, fieldsViewModelLibrary, fieldsBaseIndicies, fieldBase.linkName,
                       shouldSetInitialValue);
}

void SubFormViewModel::updateRecordWithHiddenFieldsInfo(std::size_t index, const FieldAccessPathMap<bool>& info) {
    if (index >= records.size()) return;
    // Flags not named in `info` keep their state. The summary depends on the hidden flags, hence
    // the refresh afterwards.
    for (const auto& [path, hidden] : info) records[index].entry.hidden[path] = hidden;
    // The summary after the last flag is the one every intermediate step ends in.
    records[index].refreshDisplayText(fieldsViewModelLibrary, fieldBase.linkName);
}

void SubFormViewModel::updateRecordWithDisabledFieldsInfo(std::size_t index, const FieldAccessPathMap<bool>& info) {
    if (index >= records.size()) return;
    // The summary does not look at disabled flags, so no refresh follows.
    for (const auto& [path, disabled] : info) records[index].entry.disabled[path] = disabled;
}

namespace {
// The field's path in each of the first `rows` rows of the form's sub-form,
// by row; none when the sub-form lacks the field. The walk ends at the first
// row the form does not hold.
std::vector<std::pair<std::size_t, FieldAccessPath>> formRowPaths(const Form& form,
                                                                  const std::string& subFormName,
                                                                  const std::string& fieldName,
                                                                  std::size_t rows) {
    std::vector<std::pair<std::size_t, FieldAccessPath>> paths;
    // The handle is kept in a local, so that the raw `subForm` pointer taken from it does not rest
    // on a temporary.
    auto field = form.getField(std::string_view(subFormName));
    auto subForm = dynamic_cast<const SubFormField*>(field.get());
    if (!subForm || !subForm->getField(fieldName)) return paths;
    for (std::size_t i = 0; i < rows; ++i) {
        const SubFormEntry* formRow = subForm->getEntry(i);
        if (!formRow) break;
        // The entry id comes from the form's row, the position from the count. Callers use that
        // position in their own `records`, so both lists must hold the rows in the same order.
        paths.emplace_back(i, FieldAccessPath::subFormField(subFormName, formRow->entryId, fieldName));
    }
    return paths;
}
}  // namespace

void SubFormViewModel::updateHiddenStatusOfAllRows(const std::string& fieldLinkName, const Form& form,
                                                   const std::string& subFormFieldName, bool isHidden) {
    // Passing `records.size()` as the limit keeps each `row` valid below, even if the form holds
    // more rows than this model.
    for (const auto& [row, path] : formRowPaths(form, subFormFieldName, fieldLinkName, records.size())) {
        records[row].entry.hidden[path] = isHidden;
        records[row].refreshDisplayText(fieldsViewModelLibrary, fieldBase.linkName);
    }
}

void SubFormViewModel::updateDisabledStatusOfAllRows(const std::string& fieldLinkName, const Form& form,
                                                     const std::string& subFormFieldName, bool isDisabled) {
    for (const auto& [row, path] : formRowPaths(form, subFormFieldName, fieldLinkName, records.size()))
        records[row].entry.disabled[path] = isDisabled;
}

// The row is found by `entryId` and the task stored under `path`, so both should name the same
// row.
void SubFormViewModel::updateRecordChoiceInfo(const std::string& entryId, const FieldAccessPath& path,
                                              FieldTaskType taskType) {
    auto row = getRowNumber(entryId);
    if (!row || *row < 0 || static_cast<std::size_t>(*row) >= records.size()) return;
    records[static_cast<std::size_t>(*row)].choiceInfo[path] = taskType;
}

void SubFormViewModel::setLoader(bool loading, const std::optional<std::string>& tagId, const FieldAccessPath& path) {
    // A finished loader is stored with `loading` false and not erased, so the entry for the path
    // remains.
    if (auto record = recordFor(path)) record->loadingInfo[path] = SubFormRecordProperties::LoadingInfo{loading, tagId};
}

void SubFormViewModel::setProgress(float progress, const FieldAccessPath& path) {
    if (auto record = recordFor(path)) record->progressInfo[path] = progress;
}

void SubFormViewModel::setError(const std::optional<std::string>& error, const FieldAccessPath& path) {
    auto record = recordFor(path);
    if (!record) return;
    // Passing none erases the entry, since hasError tests for its presence: an empty text would
    // still count as an error.
    if (error) record->errors[path] = *error;
    else record->errors.erase(path);
}

void SubFormViewModel::setLumoComputationStatus(bool computed, const FieldAccessPath& path) {
    if (auto record = recordFor(path)) record->lumoComputationStatusInfo[path] = computed;
}

// Puts a view model back at the place its link name has in the template. False means nothing was
// replaced, because the model is empty, its link name is not indexed or its position does not fit.
bool SubFormViewModel::setViewModel(const FieldViewModel& viewModel) {
    if (!viewModel) return false;
    auto it = fieldsBaseIndicies.find(viewModel->linkName());
    if (it == fieldsBaseIndicies.end()) return false;
    if (auto field = it->second.asField())
        return field->section >= 0 && field->no >= 0 &&
               setViewModel(static_cast<std::size_t>(field->section), static_cast<std::size_t>(field->no), viewModel);
    // A link name indexed as a section takes a section view model and nothing else; it replaces
    // the whole section with its fields.
    auto section = viewModel.as<SectionFieldViewModel>();
    int s = it->second.sectionIndex();
    if (!section || s < 0 || static_cast<std::size_t>(s) >= fieldsViewModelLibrary.sections.size()) return false;
    fieldsViewModelLibrary.sections[static_cast<std::size_t>(s)] = *section;
    return true;
}

bool SubFormViewModel::setViewModel(std::size_t sectionIndex, std::size_t viewModelIndex, FieldViewModel viewModel) {
    if (sectionIndex >= fieldsViewModelLibrary.sections.size()) return false;
    return fieldsViewModelLibrary.sections[sectionIndex].setFieldViewModel(viewModelIndex, std::move(viewModel));
}

void SubFormViewModel::addLookupChoice(const Choice& choice, const FieldAccessPath& path) {
    const std::string& linkName = path.fieldLinkName();
    // Taken before the rebuild below, which replaces the library: this copy carries the choice
    // models as they are now.
    FieldViewModel viewModel = getViewModel(linkName);
    if (!viewModel.as<ChoiceViewModelProtocol>()) return;
    auto definition = std::find_if(m_allFields.begin(), m_allFields.end(),
                                   [&](const FieldPtr& f) { return f && f->linkName() == linkName; });
    if (definition == m_allFields.end() || !isChoiceField((*definition)->fieldType())) return;
    // Definitions are held through pointers that others may share, so the choice is added to a
    // clone that then takes the old one's place.
    auto copy = (*definition)->clone();
    if (auto single = dynamic_cast<SingleSelectChoiceFieldBase*>(copy.get())) {
        single->value.choices.push_back(choice);
        *definition = std::move(copy);
    } else if (auto multi = dynamic_cast<MultiSelectChoiceFieldBase*>(copy.get())) {
        multi->value.choices.push_back(choice);
        *definition = std::move(copy);
    }
    rebuildTemplate();
    ChoiceModel model{.allowsDeselection = true, .selected = true, .key = choice.key, .value = choice.value};
    viewModel.mutateAs<ChoiceViewModelProtocol>()->manager.models.push_back(std::move(model));
    // Has to follow the rebuild, which would discard a model stored earlier. The saved model, with
    // the new choice added as selected, replaces the freshly built one.
    setViewModel(viewModel);
}

double SubFormViewModel::estimatedHeight(FormViewMode) const { return simpleCellEstimatedHeight(fieldBase); }

bool SubFormViewModel::shouldDisableDisplay() const {
    // A disabled or read-only sub-form that has rows can still be opened to look at them.
    return records.empty() && isDisabledOrReadOnly();
}

}  // namespace plexora
