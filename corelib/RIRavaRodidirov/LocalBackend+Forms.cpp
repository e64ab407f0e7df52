// The local backend's side of filled-in forms: submitted records go into the
// records store the reports read; drafts and offline entries keep the whole
// form as its keyed JSON in tables of their own. Every value is bound.

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"
#include "RIRavaRodidirov/LocalBackendFormStore.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormCoding.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/StoredChoices.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/URLUtil.h"
#include "RIRavaRodidirov/OfflineEntries.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/WriteIdentity.h"
#include "RIRavaRodidirov/WriteKey.h"

#include "Foundation/Date.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"
#include "Promise/Promise.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <variant>

namespace RIRavaRodidirov {

namespace {

namespace fs = std::filesystem;

Base::Error formStoreError(std::string message) {
    return Base::makeError<Base::GenericError>(std::move(message));
}

// Link names become scope keys, never SQL; still refuse what no form has.
bool isFormName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::optional<Base::Error> checkScope(const Form& form) {
    if (isFormName(form.linkName) && isFormName(form.appLinkName) && isFormName(form.appOwnerName))
        return std::nullopt;
    return formStoreError("The form \"" + form.linkName + "\" does not name its application.");
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const auto& part : parts) {
        if (part.empty()) continue;
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

// A CRM record is named by its display text. A value that carries only the
// record's id is named as the CRM module names that id, as a server keeping
// the id would; an id the module does not know is kept as it came.
std::string crmValueText(const CRMFieldValue& crm, const LocalBackend* backend) {
    if (!crm.displayText.empty() || crm.id.empty() || !backend) return crm.displayText;
    auto record = backend->crmRecord(crm.moduleType, crm.id);
    return record && !record->displayText.empty() ? record->displayText : crm.id;
}

std::string choicesText(const MultiSelectChoiceFieldValue& multi) {
    std::vector<std::string> values;
    for (const auto& choice : multi.selectedChoices) values.push_back(choice.value);
    return joined(values, ", ");
}

std::string fieldValueText(const FieldValue& value, const LocalBackend* backend = nullptr) {
    if (const auto* text = std::get_if<TextFieldValue>(&value)) return text->value;
    if (const auto* media = std::get_if<MediaFieldValue>(&value))
        return media->sourcePath.value_or(media->fileName.value_or(""));
    if (const auto* image = std::get_if<ImageFieldValue>(&value))
        return image->sourcePath.value_or(image->fileName.value_or(""));
    if (const auto* choice = std::get_if<SingleSelectChoiceFieldValue>(&value))
        return choice->selectedChoice ? choice->selectedChoice->value : std::string();
    if (const auto* multi = std::get_if<MultiSelectChoiceFieldValue>(&value)) return choicesText(*multi);
    if (const auto* decision = std::get_if<DecisionFieldValue>(&value))
        return decision->value ? "true" : "false";
    if (const auto* crm = std::get_if<CRMFieldValue>(&value)) return crmValueText(*crm, backend);
    if (const auto* ar = std::get_if<ARFieldValue>(&value))
        return ar->model ? ar->model->name : std::string();
    return {};
}

// The text a report shows for a field's value; none for kinds without one
// (sections, sub-forms).
std::optional<std::string> valueText(const InputValues& value, const LocalBackend* backend = nullptr) {
    const auto& storage = value.storage();
    if (const auto* text = std::get_if<TextFieldValue>(&storage)) return text->value;
    if (const auto* decision = std::get_if<DecisionFieldValue>(&storage))
        return decision->value ? "true" : "false";
    if (const auto* single = std::get_if<SingleSelectChoiceFieldValue>(&storage))
        return single->selectedChoice ? single->selectedChoice->value : std::string();
    if (const auto* multi = std::get_if<MultiSelectChoiceFieldValue>(&storage)) return choicesText(*multi);
    if (const auto* media = std::get_if<MediaFieldValue>(&storage))
        return media->sourcePath.value_or(media->fileName.value_or(""));
    if (const auto* image = std::get_if<ImageFieldValue>(&storage))
        return image->sourcePath.value_or(image->fileName.value_or(""));
    if (const auto* composite = std::get_if<CompositeInputValue>(&storage)) {
        std::vector<std::string> parts;
        for (const auto& [name, part] : composite->subFieldValues) parts.push_back(fieldValueText(part));
        return joined(parts, " ");
    }
    if (const auto* link = std::get_if<LinkInputValue>(&storage)) return link->url;
    if (const auto* phone = std::get_if<PhoneInputValue>(&storage))
        return phone->number.empty() ? std::string() : phone->callingCode + phone->number;
    if (const auto* crm = std::get_if<std::optional<CRMFieldValue>>(&storage))
        return *crm ? crmValueText(**crm, backend) : std::string();
    if (const auto* ar = std::get_if<ARFieldValue>(&storage))
        return ar->model ? ar->model->name : std::string();
    return std::nullopt;
}

// The choices a choice value holds chosen; none when it is no choice value
// or holds none.
std::optional<std::vector<Choice>> chosenChoices(const FieldValue& value) {
    if (const auto* single = std::get_if<SingleSelectChoiceFieldValue>(&value);
        single && single->selectedChoice)
        return std::vector<Choice>{*single->selectedChoice};
    if (const auto* multi = std::get_if<MultiSelectChoiceFieldValue>(&value);
        multi && !multi->selectedChoices.empty())
        return multi->selectedChoices;
    return std::nullopt;
}

// Keeps the chosen choices beside the text stored as `column`.
void addChosenChoices(const FieldValue& value, const std::string& column,
                      std::vector<std::pair<std::string, std::string>>& values) {
    if (auto chosen = chosenChoices(value))
        values.emplace_back(storedChoicesName(column), storedChoicesText(*chosen));
}

// A sub-form's rows are kept beside the form's own values, one value per
// filled row field, named "<sub-form>.<row number from 1>.<field>".
void addSubFormRowValues(const SubFormField& subForm,
                         std::vector<std::pair<std::string, std::string>>& values,
                         const LocalBackend* backend, bool withChoices) {
    const auto& entries = subForm.getEntries();
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const std::string prefix = subForm.linkName() + "." + std::to_string(row + 1) + ".";
        for (const auto& field : subForm.fields()) {
            if (!field) continue;
            const auto value = entries[row].values.find(
                FieldAccessPath::subFormField(subForm.linkName(), entries[row].entryId, field->linkName()));
            if (value == entries[row].values.end()) continue;
            auto text = fieldValueText(value->second, backend);
            // A row's link is kept as the form's own URL field keeps one: the address.
            if (field->fieldType() == FieldType::url)
                if (auto link = URLUtil::url(text)) text = link->url;
            if (text.empty()) continue;
            values.emplace_back(prefix + field->linkName(), std::move(text));
            if (withChoices) addChosenChoices(value->second, prefix + field->linkName(), values);
        }
    }
}

// A record's values. A name or an address is kept as its joined text, for
// reports, and, for a record, part by part as "<field>.<part>" too, and a
// choice field's chosen choices beside its texts (StoredChoices.h), so an
// edit reads it back as it was entered.
enum class Parts { joined, kept };
std::vector<std::pair<std::string, std::string>> formRecordValues(const Form& form,
                                                                  const LocalBackend* backend = nullptr,
                                                                  Parts parts = Parts::kept) {
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& field : form.fields()) {
        if (!field) continue;
        if (auto text = valueText(field->getValue(), backend)) {
            values.emplace_back(field->linkName(), std::move(*text));
            if (parts == Parts::kept)
                if (auto value = InputValues::getFieldValue(field->getValue()))
                    addChosenChoices(*value, field->linkName(), values);
        } else if (const auto* subForm = dynamic_cast<const SubFormField*>(field.get()))
            addSubFormRowValues(*subForm, values, backend, parts == Parts::kept);
        if (const auto* composite = dynamic_cast<const CompositeFieldProtocol*>(field.get());
            composite && parts == Parts::kept)
            for (const auto& sub : composite->subFields())
                if (auto text = fieldValueText(sub.fieldValue()); !text.empty())
                    values.emplace_back(field->linkName() + "." + sub.linkName, std::move(text));
    }
    return values;
}

// A file the form carries itself and that was never uploaded (an offline
// entry's): its source path is at most a bare file name. Links and server
// paths stay as they are.
bool carriesUnsentFile(const MediaFieldValueProtocol& value) {
    return value.fileData && (!value.sourcePath || value.sourcePath->find('/') == std::string::npos);
}

// Stores a carried file as an upload and points the value at it, as a
// form's own uploads do before it is sent.
std::optional<Base::Error> storeCarriedFile(LocalBackend& backend, const Form& form,
                                            MediaFieldValueProtocol& value, const std::string& linkName) {
    if (!carriesUnsentFile(value)) return std::nullopt;
    std::string name = value.fileName.value_or(value.sourcePath.value_or(""));
    if (name.empty()) name = linkName;
    auto path = backend.storeUpload(form, name, *value.fileData);
    if (!path) return path.error();
    value.sourcePath = std::move(*path);
    return std::nullopt;
}

// The form with every carried file of its fields and rows stored.
Result<Form> withStoredFiles(LocalBackend& backend, Form form) {
    const auto fields = form.fields();
    for (const auto& field : fields) {
        if (!field) continue;
        if (const auto* subForm = dynamic_cast<const SubFormField*>(field.get())) {
            auto rows = mutableCopy(*subForm);
            bool changed = false;
            for (const auto& entry : subForm->getEntries()) {
                for (const auto& [path, cell] : entry.values) {
                    FieldValue value = cell;
                    MediaFieldValueProtocol* media = std::get_if<ImageFieldValue>(&value);
                    if (!media) media = std::get_if<MediaFieldValue>(&value);
                    if (!media || !carriesUnsentFile(*media)) continue;
                    if (auto error = storeCarriedFile(backend, form, *media, path.fieldLinkName()))
                        return Base::makeUnexpected(*error);
                    rows->updateEntry(entry.entryId, path, std::move(value));
                    changed = true;
                }
            }
            if (changed) form.setField(rows);
            continue;
        }
        const auto input = field->getValue();
        std::optional<Base::Error> failed;
        auto store = [&](auto value) -> std::optional<InputValues> {
            if (!carriesUnsentFile(value)) return std::nullopt;
            if ((failed = storeCarriedFile(backend, form, value, field->linkName()))) return std::nullopt;
            return InputValues(std::move(value));
        };
        std::optional<InputValues> stored;
        if (const auto* image = input.as<ImageFieldValue>()) stored = store(*image);
        if (const auto* media = input.as<MediaFieldValue>()) stored = store(*media);
        if (failed) return Base::makeUnexpected(*failed);
        if (stored) form.setField(field->setValueFor(*stored));
    }
    return form;
}

// A form kept before its lookups' display fields were kept with it takes
// them from the form's own definition: without one a lookup lists no more
// records than the kept form holds.
void withLookupDisplayFields(Form& kept, const Form& definition) {
    const auto fields = kept.fields();
    for (const auto& field : fields) {
        const auto* lookup = dynamic_cast<const ChoiceFieldProtocol*>(field.get());
        if (!lookup || !lookup->lookupSettings().isLookupField ||
            !lookup->lookupSettings().displayField.empty())
            continue;
        const auto* own =
            dynamic_cast<const ChoiceFieldProtocol*>(definition.getField(field->linkName()).get());
        if (!own || own->lookupSettings().displayField.empty()) continue;
        auto copy = field->clone();
        dynamic_cast<ChoiceFieldProtocol&>(*copy).editLookupSettings().displayField =
            own->lookupSettings().displayField;
        kept.setField(std::move(copy));
    }
}

// The time of a save as the drafts listing receives it: the wall clock of
// the zone it was saved in with that zone's offset, so that the listing can
// show the same instant in whatever zone it is read.
std::string savedTime() {
    Foundation::DateFormatter formatter;
    formatter.setLocale(Foundation::Locale("en_US_POSIX"));
    formatter.setTimeZone(Foundation::TimeZone::current());
    formatter.setDateFormat("dd-MMM-yyyy HH:mm:ss xxx");
    return formatter.string(Foundation::Date::now());
}

// Kinds that take no value of their own (or whose value the server makes)
// are never missing one; a sub-form's rows are checked field by field.
constexpr FieldType kKindsWithoutOwnValue[] = {FieldType::section, FieldType::notes, FieldType::formula,
                                               FieldType::autoNumber, FieldType::subForm};

bool takesRequiredValue(FieldType type) {
    return std::find(std::begin(kKindsWithoutOwnValue), std::end(kKindsWithoutOwnValue), type) ==
           std::end(kKindsWithoutOwnValue);
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string requiredValueMessage(const FieldProtocol& field) {
    return "Please enter a value for " +
           (field.displayName().empty() ? field.linkName() : field.displayName());
}

}  // namespace

std::vector<std::pair<FieldAccessPath, std::string>> LocalBackend::missingRequiredValues(
    const Form& form) const {
    std::vector<std::pair<FieldAccessPath, std::string>> missing;
    for (const auto& field : form.fields()) {
        if (!field || field->isHidden()) continue;
        if (const auto* rows = dynamic_cast<const SubFormField*>(field.get())) {
            for (const auto& entry : rows->getEntries()) {
                for (const auto& rowField : rows->fields()) {
                    if (!rowField || !rowField->fieldRequired() || !takesRequiredValue(rowField->fieldType()))
                        continue;
                    const auto path =
                        FieldAccessPath::subFormField(rows->linkName(), entry.entryId, rowField->linkName());
                    if (const auto hidden = entry.hidden.find(path);
                        hidden != entry.hidden.end() && hidden->second)
                        continue;
                    const auto value = entry.values.find(path);
                    if (value == entry.values.end() || isBlank(fieldValueText(value->second, this)))
                        missing.emplace_back(path, requiredValueMessage(*rowField));
                }
            }
            continue;
        }
        if (!field->fieldRequired() || !takesRequiredValue(field->fieldType())) continue;
        const auto text = valueText(field->getValue(), this);
        if (!text || isBlank(*text))
            missing.emplace_back(FieldAccessPath::field(field->linkName()), requiredValueMessage(*field));
    }
    return missing;
}

std::optional<std::string> localbackend::reportValueText(const InputValues& value) {
    return valueText(value);
}

std::string localbackend::rowValueText(const FieldValue& value) {
    return fieldValueText(value);
}

namespace {

// The form store's road for a keyed write's statements (writeOnce), each
// under the store's lock.
template <class Store>
writekeys::Statement formStoreStatement(Store& store) {
    return
        [&store](const char* sql, const std::vector<SQLiteValue>& params) { return store.run(sql, params); };
}

// What a form's write was sent with, as the store's own digest of it.
std::string formDigest(const Form& form, const std::string& body) {
    return writeDigest(WriteBody{form.appOwnerName, form.appLinkName, form.linkName, body}.text());
}

}  // namespace

LocalBackend::FormStore& LocalBackend::formStore() {
    std::call_once(m_formStoreOnce, [this] {
        m_formStore =
            std::make_shared<FormStore>(m_dataFolder.empty() ? fs::path() : m_dataFolder / databaseFileName);
    });
    return *m_formStore;
}

namespace {

// A write of a form replaces every field the form holds; a person's (keyed)
// write in the turn the store gives it, or an attempt's whose key another
// store keeps in that attempt's turn.
Reports::RecordEditOptions replacingFormFields(const Form& form, const std::string& attempt = {}) {
    Reports::RecordEditOptions options;
    for (const auto& field : form.fields())
        if (field) options.replacing.push_back(field->linkName());
    options.ordered = !attempt.empty() || (form.writeKey && !form.writeKey->empty());
    options.attempt = attempt;
    options.attemptOrder = turnOfWriteKey(!attempt.empty() ? attempt : form.writeKey.value_or(""));
    return options;
}

}  // namespace

void LocalBackend::keepReportKeys(const std::string& owner, const std::string& appLinkName,
                                  const std::string& formLinkName) {
    {
        std::lock_guard lock(m_keptFormsMutex);
        if (!m_keptForms.emplace(owner, appLinkName, formLinkName).second) return;
    }
    const auto& records = recordStore();
    if (!records) return;
    for (const auto& report : reportsOverForm(owner, appLinkName, formLinkName))
        if (auto definition = unseededReportDefinition(owner, appLinkName, report))
            records->keepKeysOf({owner, appLinkName}, *definition);
}

Result<std::string> LocalBackend::submitRecord(const Form& form) {
    if (auto error = checkScope(form)) return Base::makeUnexpected(*error);
    keepReportKeys(form.appOwnerName, form.appLinkName, form.linkName);
    const Reports::ReportRecordStore::Scope scope{form.appOwnerName, form.appLinkName};
    // The record store keeps the record and its key in one transaction of its
    // own; a correction of the entry replaces the record it made.
    if (form.writeKey && !form.writeKey->empty())
        return recordStore()->insert(scope, form.linkName, formRecordValues(form, this),
                                     Reports::ReportRecordStore::KeyedWrite{*form.writeKey, "record"},
                                     replacingFormFields(form));
    return recordStore()->insert(scope, form.linkName, formRecordValues(form, this));
}

namespace {

// An edit of a record that no longer exists (deleted meanwhile, or never made).
Base::Error recordGone(const std::string& recordID) {
    return Base::makeError<PlexoraError::FormError>(PlexoraError::FormError::Case::recordNotFound,
                                                    "No record \"" + recordID + "\" exists.");
}

// An edit's key: the one its form was sent with.
std::optional<Reports::ReportRecordStore::KeyedWrite> keyedEdit(const Form& form, const char* kind) {
    if (!form.writeKey || form.writeKey->empty()) return std::nullopt;
    return Reports::ReportRecordStore::KeyedWrite{*form.writeKey, kind};
}

}  // namespace

Result<Base::Unit> LocalBackend::updateFormRecord(const Form& form, const std::string& recordID,
                                                  const std::string& attempt) {
    if (auto error = checkScope(form)) return Base::makeUnexpected(*error);
    const Reports::ReportRecordStore::Scope scope{form.appOwnerName, form.appLinkName};
    auto values = formRecordValues(form, this);
    // A decision box the record holds nothing for opens unticked; saved
    // unticked it still holds nothing, rather than a "false" nobody chose.
    if (auto stored = recordStore()->values(scope, form.linkName, recordID))
        for (auto& [name, text] : values) {
            if (text != "false") continue;
            const auto field = form.getField(name);
            if (!field || field->fieldType() != FieldType::decisionBox) continue;
            const auto held =
                std::find_if(stored->begin(), stored->end(),
                             [&name = name](const auto& column) { return column.first == name; });
            if (held == stored->end() || held->second.empty()) text.clear();
        }
    auto gone =
        recordStore()->updateExisting(scope, form.linkName, {recordID}, values,
                                      keyedEdit(form, "record edit"), replacingFormFields(form, attempt));
    if (!gone) return Base::makeUnexpected(gone.error());
    if (!gone->empty()) return Base::makeUnexpected(recordGone(recordID));
    return Base::Unit{};
}

Result<std::vector<std::string>> LocalBackend::updateFormRecords(const Form& form,
                                                                 const std::string& reportLinkName,
                                                                 const std::vector<std::string>& recordIDs) {
    if (auto error = checkScope(form)) return Base::makeUnexpected(*error);
    if (!isNetworkAvailable()) return Base::makeUnexpected(localbackend::offlineError());
    auto definition = reportDefinition(form.appOwnerName, form.appLinkName, reportLinkName);
    if (!definition) return Base::makeUnexpected(definition.error());
    // The form holds the fields chosen to change: each replaced whole in
    // every record that still exists. Those deleted meanwhile are answered,
    // and when none is left the edit is refused as one of a gone record.
    auto gone = recordStore()->updateExisting({form.appOwnerName, form.appLinkName}, definition->formLinkName,
                                              recordIDs, formRecordValues(form, this),
                                              keyedEdit(form, "bulk edit"), replacingFormFields(form));
    if (!gone) return Base::makeUnexpected(gone.error());
    if (!recordIDs.empty() && gone->size() >= recordIDs.size())
        return Base::makeUnexpected(recordGone(recordIDs.front()));
    return gone;
}

Result<std::vector<LocalBackend::FormRecord>> LocalBackend::formRecords(const std::string& owner,
                                                                        const std::string& appLinkName,
                                                                        const std::string& formLinkName) {
    auto stored = recordStore()->formRecords({owner, appLinkName}, formLinkName);
    if (!stored) return Base::makeUnexpected(stored.error());
    std::vector<FormRecord> records;
    for (auto& record : *stored) records.emplace_back(std::move(record.recordID), std::move(record.values));
    return records;
}

Result<int> LocalBackend::saveDraft(const Form& form) {
    if (auto error = checkScope(form)) return Base::makeUnexpected(*error);
    const std::string body = FormEncoderItem{form, std::nullopt, std::nullopt, std::nullopt}.encoded();
    auto saved = writeOnce(
        form.writeKey, "draft", formDigest(form, body),
        [&](const std::optional<std::string>& earlier) -> Result<std::string> {
            // A correction after a lost answer saves over the draft its entry made.
            auto id = saveDraftOnce(form, earlier ? earlier : form.appliedDraftId, body);
            if (!id) return Base::makeUnexpected(id.error());
            return std::to_string(*id);
        },
        formStoreStatement(formStore()));
    if (!saved) return Base::makeUnexpected(saved.error());
    const auto id = localbackend::positiveNumber(*saved);
    if (!id)
        return Base::makeUnexpected(formStoreError("The draft's answer \"" + *saved + "\" is no draft."));
    return static_cast<int>(*id);
}

Result<int> LocalBackend::saveDraftOnce(const Form& form, const std::optional<std::string>& draftID,
                                        const std::string& body) {
    auto& store = formStore();
    if (const auto id = draftID ? localbackend::positiveNumber(*draftID) : std::nullopt) {
        auto updated = store.run(
            "UPDATE form_drafts SET modified = ?, body = ? WHERE draft_id = ? AND owner = ? AND app = ? AND "
            "form = ?",
            {savedTime(), body, *id, form.appOwnerName, form.appLinkName, form.linkName});
        if (!updated) return Base::makeUnexpected(updated.error());
        if (store.changes() > 0) return static_cast<int>(*id);
        // The applied draft was deleted meanwhile: keep the values as a new one.
    }
    auto inserted =
        store.run("INSERT INTO form_drafts (owner, app, form, modified, body) VALUES (?, ?, ?, ?, ?)",
                  {form.appOwnerName, form.appLinkName, form.linkName, savedTime(), body});
    if (!inserted) return Base::makeUnexpected(inserted.error());
    return static_cast<int>(store.lastRowid());
}

Result<Form> LocalBackend::draft(const Form& form, int draftId) {
    if (auto error = checkScope(form)) return Base::makeUnexpected(*error);
    auto rows = formStore().run(
        "SELECT body FROM form_drafts WHERE draft_id = ? AND owner = ? AND app = ? AND form = ?",
        {static_cast<long long>(draftId), form.appOwnerName, form.appLinkName, form.linkName});
    if (!rows) return Base::makeUnexpected(rows.error());
    if (rows->empty())
        return Base::makeUnexpected(formStoreError("No draft " + std::to_string(draftId) + "."));
    auto item = FormEncoderItem::decode(rows->front().front());
    if (!item) return Base::makeUnexpected(item.error());
    Form stored = std::move(item->form);
    withLookupDisplayFields(stored, form);
    stored.appliedDraftId = std::to_string(draftId);
    return stored;
}

Result<Base::Unit> LocalBackend::deleteDraft(const Form& form, int draftId) {
    if (auto error = checkScope(form)) return Base::makeUnexpected(*error);
    auto& store = formStore();
    auto deleted =
        store.run("DELETE FROM form_drafts WHERE draft_id = ? AND owner = ? AND app = ? AND form = ?",
                  {static_cast<long long>(draftId), form.appOwnerName, form.appLinkName, form.linkName});
    if (!deleted) return Base::makeUnexpected(deleted.error());
    if (store.changes() == 0)
        return Base::makeUnexpected(formStoreError("No draft " + std::to_string(draftId) + "."));
    return Base::Unit{};
}

Result<DraftPreview> LocalBackend::drafts(const Form& form) {
    if (auto error = checkScope(form)) return Base::makeUnexpected(*error);
    auto rows = formStore().run(
        "SELECT draft_id, modified, body FROM form_drafts WHERE owner = ? AND app = ? AND form = ? ORDER BY "
        "draft_id "
        "DESC",
        {form.appOwnerName, form.appLinkName, form.linkName});
    if (!rows) return Base::makeUnexpected(rows.error());
    DraftPreview preview;
    for (const auto& row : *rows) {
        auto item = FormEncoderItem::decode(row[2]);
        if (!item) continue;  // an unreadable draft is left in place, not listed
        SingleDraftInPreview draft;
        draft.draftId = static_cast<int>(localbackend::positiveNumber(row[0]).value_or(0));
        draft.modifiedDate = row[1];
        for (auto& [linkName, text] : formRecordValues(item->form, this, Parts::joined)) {
            if (!text.empty()) draft.content.push_back({{linkName, text}});
        }
        preview.drafts.push_back(std::move(draft));
    }
    return preview;
}

namespace {

// The answer of an entry sent: the form's own words.
Promises::Promise<SubmitResponse> sentOffline(const Form& form) {
    SuccessResponse success;
    success.message = form.successMessage.empty() ? std::optional<std::string>() : form.successMessage;
    return Promises::Promise<SubmitResponse>::value(SubmitResponse{success});
}

// The record an entry's send made, by the entry its key names: kept with
// the send's key, the one written with the entry's removal.
template <class FormStore>
Result<std::optional<std::string>> entrySentAs(FormStore& store, const Form& form) {
    const auto entry = form.writeKey ? entryOfWriteKey(*form.writeKey) : std::string();
    if (entry.empty()) return std::optional<std::string>();
    auto rows = store.run(
        "SELECT answer FROM write_keys WHERE entry = ? AND kind = 'offline entry send' ORDER BY turn DESC "
        "LIMIT 1",
        {entry});
    if (!rows) return Base::makeUnexpected(rows.error());
    if (rows->empty() || rows->front().front().empty()) return std::optional<std::string>();
    return std::optional<std::string>(rows->front().front());
}

// A correction of an entry whose send was made but not answered, kept
// offline until it can be sent.
SuccessResponse sentBeforeKeptOffline() {
    SuccessResponse success;
    success.message =
        "Saved offline. The entry may already have been sent; this change will be made to it when you are "
        "online.";
    return success;
}

Promises::Promise<SubmitResponse> storedOffline(const Result<std::string>& entry) {
    if (!entry) return Promises::Promise<SubmitResponse>::error(entry.error());
    SuccessResponse success;
    success.message = "Saved offline.";
    return Promises::Promise<SubmitResponse>::value(SubmitResponse{success});
}

}  // namespace

Promises::Promise<SubmitResponse> LocalBackend::keepOfflineEntry(const Form& form) {
    if (auto error = checkScope(form)) return Promises::Promise<SubmitResponse>::error(*error);
    const std::string body = FormEncoderItem{form, std::nullopt, std::nullopt, std::nullopt}.encoded();
    auto& store = formStore();
    auto entry = writeOnce(
        form.writeKey, "offline entry", formDigest(form, body),
        [&](const std::optional<std::string>& earlier) -> Result<std::string> {
            // A correction after a lost answer is kept as the entry it made.
            if (const auto id = earlier ? localbackend::positiveNumber(*earlier) : std::nullopt) {
                auto updated = store.run(
                    "UPDATE offline_entries SET body = ? WHERE entry_id = ? AND owner = ? AND app = ? AND "
                    "form = ?",
                    {body, *id, form.appOwnerName, form.appLinkName, form.linkName});
                if (!updated) return Base::makeUnexpected(updated.error());
                if (store.changes() > 0) return *earlier;
            }
            auto inserted =
                store.run("INSERT INTO offline_entries (owner, app, form, body) VALUES (?, ?, ?, ?)",
                          {form.appOwnerName, form.appLinkName, form.linkName, body});
            if (!inserted) return Base::makeUnexpected(inserted.error());
            return std::to_string(store.lastRowid());
        },
        formStoreStatement(store));
    if (!entry) return Promises::Promise<SubmitResponse>::error(entry.error());
    postOfflineNotification(OfflineEntiresNotification::entriesChanged);
    return storedOffline(*entry);
}

Promises::Promise<SubmitResponse> LocalBackend::editOfflineEntry(const Form& form,
                                                                 const OfflineRecord& offlineRecord) {
    if (auto error = checkScope(form)) return Promises::Promise<SubmitResponse>::error(*error);
    const auto id = localbackend::positiveNumber(offlineRecord.id);
    if (!id)
        return Promises::Promise<SubmitResponse>::error(
            formStoreError("No offline entry \"" + offlineRecord.id + "\"."));
    const std::string body = FormEncoderItem{form, std::nullopt, std::nullopt, std::nullopt}.encoded();
    auto& store = formStore();
    const auto digest = formDigest(form, body);
    // The same values sent again offline after a send whose answer was lost:
    // that send made the record with them, so the change is made.
    auto madeBySend = writeOnce(
        form.writeKey, "offline entry send", digest,
        [](const std::optional<std::string>&) -> Result<std::string> {
            return Base::makeUnexpected(formStoreError("Only asked."));
        },
        formStoreStatement(store));
    if (madeBySend) return sentOffline(form);
    // Keyed as every write is: the same edit sent again is answered as the
    // first, and an earlier turn arriving after its correction leaves the
    // entry as last sent.
    bool resent = false;
    auto edited = writeOnce(
        form.writeKey, "offline entry edit", digest,
        [&](const std::optional<std::string>&) -> Result<std::string> {
            auto updated = store.run(
                "UPDATE offline_entries SET body = ? WHERE entry_id = ? AND owner = ? AND app = ? AND form = "
                "?",
                {body, *id, form.appOwnerName, form.appLinkName, form.linkName});
            if (!updated) return Base::makeUnexpected(updated.error());
            if (store.changes() > 0) return offlineRecord.id;
            // Gone because this entry's send made its record (its answer was
            // lost): the correction is kept again, marked with that record,
            // and its send edits the record instead of making another.
            auto sentAs = entrySentAs(store, form);
            if (!sentAs) return Base::makeUnexpected(sentAs.error());
            if (!*sentAs)
                return Base::makeUnexpected(formStoreError("No offline entry \"" + offlineRecord.id + "\"."));
            auto kept = store.run(
                "INSERT INTO offline_entries (entry_id, owner, app, form, body, record_id) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {*id, form.appOwnerName, form.appLinkName, form.linkName, body, **sentAs});
            if (!kept) return Base::makeUnexpected(kept.error());
            resent = true;
            return offlineRecord.id;
        },
        formStoreStatement(store));
    if (!edited) return Promises::Promise<SubmitResponse>::error(edited.error());
    postOfflineNotification(OfflineEntiresNotification::entriesChanged);
    if (resent) return Promises::Promise<SubmitResponse>::value(SubmitResponse{sentBeforeKeptOffline()});
    return storedOffline(*edited);
}

namespace {

// The ID the entry's record is made with: the one kept with the entry
// (an earlier send may have made the record), or a new one kept with it first.
struct SendingRecord {
    std::string id;
    bool keptBefore = false;
};

template <class FormStore>
Result<SendingRecord> sendingRecordID(FormStore& store, Reports::ReportRecordStore& records, const Form& form,
                                      long long entryID) {
    auto kept = [&]() -> Result<std::optional<std::string>> {
        auto rows = store.run(
            "SELECT coalesce(record_id, '') FROM offline_entries WHERE entry_id = ? AND owner = ? AND app = "
            "? "
            "AND form = ?",
            {entryID, form.appOwnerName, form.appLinkName, form.linkName});
        if (!rows) return Base::makeUnexpected(rows.error());
        if (rows->empty())
            return Base::makeUnexpected(
                formStoreError("No offline entry \"" + std::to_string(entryID) + "\"."));
        const auto& text = rows->front().front();
        return text.empty() ? std::nullopt : std::optional<std::string>(text);
    };
    auto held = kept();
    if (!held) return Base::makeUnexpected(held.error());
    if (*held) return SendingRecord{**held, true};
    auto reserved = records.reserveRecordID();
    if (!reserved) return Base::makeUnexpected(reserved.error());
    auto marked =
        store.run("UPDATE offline_entries SET record_id = ? WHERE entry_id = ? AND record_id IS NULL",
                  {*reserved, entryID});
    if (!marked) return Base::makeUnexpected(marked.error());
    // Another send may have kept its ID first: that one is the record's.
    held = kept();
    if (!held) return Base::makeUnexpected(held.error());
    if (!*held)
        return Base::makeUnexpected(formStoreError("The offline entry could not be marked as sending."));
    return SendingRecord{**held, **held != *reserved};
}

}  // namespace

Promises::Promise<SubmitResponse> LocalBackend::sendOfflineEntry(const OfflineRecord& offlineRecord,
                                                                 const Form& form) {
    if (!isNetworkAvailable()) return editOfflineEntry(form, offlineRecord);
    // An entry missing a required value is refused as a submission is, and kept.
    if (auto missing = missingRequiredValues(form); !missing.empty()) {
        FailureResponse refused;
        refused.fieldErrors = std::move(missing);
        return Promises::Promise<SubmitResponse>::value(SubmitResponse{std::move(refused)});
    }
    const auto id = localbackend::positiveNumber(offlineRecord.id);
    if (!id)
        return Promises::Promise<SubmitResponse>::error(
            formStoreError("No offline entry \"" + offlineRecord.id + "\"."));
    auto& store = formStore();
    const std::string body = FormEncoderItem{form, std::nullopt, std::nullopt, std::nullopt}.encoded();
    const auto digest = formDigest(form, body);
    // The record lives in another store, which cannot be written inside the
    // form store's transaction: the send's key is asked first, what it
    // answers is done, and the key is kept with the entry's removal last.
    std::optional<std::optional<std::string>> earlier;
    auto kept = writeOnce(
        form.writeKey, "offline entry send", digest,
        [&](const std::optional<std::string>& made) -> Result<std::string> {
            earlier = made;
            return Base::makeUnexpected(formStoreError("Only asked."));
        },
        formStoreStatement(store));
    // Kept: this send (or a later correction of the entry) was made whole.
    if (!earlier && kept) return sentOffline(form);
    if (!earlier) return Promises::Promise<SubmitResponse>::error(kept.error());
    // The entry's files go with it; then the record is made: a failure
    // keeps the entry for another try.
    auto sent = withStoredFiles(*this, form);
    if (!sent) return Promises::Promise<SubmitResponse>::error(sent.error());
    if (auto error = checkScope(*sent)) return Promises::Promise<SubmitResponse>::error(*error);
    std::string recordID;
    // The record's fields take this send's turn, kept with its key in the
    // record store: a retry of it is not newer than a change made since.
    const std::string sendAttempt = form.writeKey ? *form.writeKey : std::string();
    if (*earlier) {
        // A correction sent after a lost answer edits the record the entry
        // made, under the send's key alone (kept with the removal below).
        recordID = **earlier;
        Form edit = *sent;
        edit.writeKey.reset();
        auto edited = updateFormRecord(edit, recordID, sendAttempt);
        if (!edited) return Promises::Promise<SubmitResponse>::error(edited.error());
    } else {
        // The record's ID is kept with the entry before the record is made,
        // and the record is made with it: a retry after a kill, a lost
        // answer or a failed removal finds the record made and makes no
        // second one.
        auto reserved = sendingRecordID(store, *recordStore(), form, *id);
        if (!reserved) return Promises::Promise<SubmitResponse>::error(reserved.error());
        recordID = reserved->id;
        keepReportKeys(sent->appOwnerName, sent->appLinkName, sent->linkName);
        auto record = recordStore()->insert({sent->appOwnerName, sent->appLinkName}, sent->linkName,
                                            formRecordValues(*sent, this), recordID,
                                            replacingFormFields(*sent, sendAttempt));
        if (!record) return Promises::Promise<SubmitResponse>::error(record.error());
        // An earlier send (killed before the entry went, or answered too
        // late) may have made it with other values: it holds this send's.
        if (reserved->keptBefore) {
            Form edit = *sent;
            edit.writeKey.reset();
            auto edited = updateFormRecord(edit, recordID, sendAttempt);
            if (!edited) return Promises::Promise<SubmitResponse>::error(edited.error());
        }
    }
    auto removed = writeOnce(
        form.writeKey, "offline entry send", digest,
        [&](const std::optional<std::string>&) -> Result<std::string> {
            auto gone = store.run("DELETE FROM offline_entries WHERE entry_id = ?", {*id});
            if (!gone) return Base::makeUnexpected(gone.error());
            return recordID;
        },
        formStoreStatement(store));
    if (!removed)
        return Promises::Promise<SubmitResponse>::error(formStoreError(
            "The entry was sent but is still kept on the device; sending it again will not repeat it. " +
            removed.error()->localizedDescription()));
    postOfflineNotification(OfflineEntiresNotification::entriesSubmitted);
    return sentOffline(form);
}

// The offline entry's writes wait for a store another program holds off the
// main thread, as the lists do, and say it is in use.
Promises::Promise<SubmitResponse> LocalBackend::submitForm(const Form& form) {
    return promisedWhenStoreFree<SubmitResponse>([this, form] { return keepOfflineEntry(form); });
}

Promises::Promise<SubmitResponse> LocalBackend::updateForm(const Form& form,
                                                           const OfflineRecord& offlineRecord) {
    return promisedWhenStoreFree<SubmitResponse>(
        [this, form, offlineRecord] { return editOfflineEntry(form, offlineRecord); });
}

Promises::Promise<SubmitResponse> LocalBackend::submitFailedEntry(const OfflineRecord& offlineRecord,
                                                                  const Form& form) {
    return promisedWhenStoreFree<SubmitResponse>(
        [this, offlineRecord, form] { return sendOfflineEntry(offlineRecord, form); });
}

Result<std::vector<std::pair<std::string, Form>>> LocalBackend::offlineEntries(const Form& form) {
    if (auto error = checkScope(form)) return Base::makeUnexpected(*error);
    auto rows = formStore().run(
        "SELECT entry_id, body FROM offline_entries WHERE owner = ? AND app = ? AND form = ? ORDER BY "
        "entry_id",
        {form.appOwnerName, form.appLinkName, form.linkName});
    if (!rows) return Base::makeUnexpected(rows.error());
    std::vector<std::pair<std::string, Form>> entries;
    for (const auto& row : *rows) {
        auto item = FormEncoderItem::decode(row[1]);
        if (!item) continue;
        withLookupDisplayFields(item->form, form);
        entries.emplace_back(row[0], std::move(item->form));
    }
    return entries;
}

Result<std::string> LocalBackend::storeUpload(const Form& form, const std::string& fileName,
                                              const Bytes& data) {
    if (auto error = checkScope(form)) return Base::makeUnexpected(*error);
    if (fileName.empty()) return Base::makeUnexpected(formStoreError("The file has no name."));
    auto& store = formStore();
    auto inserted = store.run("INSERT INTO uploaded_files (owner, app, file_name, data) VALUES (?, ?, ?, ?)",
                              {form.appOwnerName, form.appLinkName, fileName, data});
    if (!inserted) return Base::makeUnexpected(inserted.error());
    // The name stays data: the path keeps only the id in front of it.
    return "/uploads/" + std::to_string(store.lastRowid()) + "/" + fileName;
}

Result<Bytes> LocalBackend::uploadedFile(const std::string& sourcePath) {
    const std::string prefix = "/uploads/";
    const auto slash = sourcePath.find('/', prefix.size());
    const auto id =
        sourcePath.rfind(prefix, 0) == 0 && slash != std::string::npos
            ? localbackend::positiveNumber(sourcePath.substr(prefix.size(), slash - prefix.size()))
            : std::nullopt;
    if (!id) return Base::makeUnexpected(formStoreError("No uploaded file \"" + sourcePath + "\"."));
    auto rows = formStore().run("SELECT data FROM uploaded_files WHERE file_id = ?", {*id});
    if (!rows) return Base::makeUnexpected(rows.error());
    if (rows->empty())
        return Base::makeUnexpected(formStoreError("No uploaded file \"" + sourcePath + "\"."));
    const auto& text = rows->front().front();
    return Bytes(text.begin(), text.end());
}

}  // namespace RIRavaRodidirov
