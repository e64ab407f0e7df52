// The local backend's offline store as the offline entries screens read it:
// the applications and forms that have entries, with their counts, a form's
// entries as records of displayable values, one entry's form, and deleting
// an entry. Stored pictures and files are written out beside the database so
// that the screens can show them from a path. Every value is bound.

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"
#include "RIRavaRodidirov/LocalBackendFormStore.h"

#include "RIRavaRodidirov/Form/Services/FormCoding.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/OfflineEntries.h"
#include "RIRavaRodidirov/SectionList.h"

#include "Foundation/FileManager.h"
#include "Promise/Promise.h"

#include <fstream>

namespace RIRavaRodidirov {

namespace {

namespace fs = std::filesystem;

Base::Error offlineStoreError(std::string message) {
    return Base::makeError<Base::GenericError>(std::move(message));
}

// Counts arrive from the store as text. Text that positiveNumber does not accept counts as 0, so
// "3" gives 3 and an unusable count never fails the whole list.
int offlineCount(const std::string& text) {
    return static_cast<int>(localbackend::positiveNumber(text).value_or(0));
}

// Where an entry's pictures and files are written out.
class OfflineFileWriter {
public:
    OfflineFileWriter(fs::path folder, std::string entryId)
        : m_folder(std::move(folder)), m_entryId(std::move(entryId)) {}

    // A path the screens can read: the stored bytes written out, else the
    // value's own path when it names a local file; "" when neither.
    std::string path(const MediaFieldValueProtocol& media, const std::string& fieldName) {
        // Stored bytes come before the value's own path. An empty folder turns writing off, and
        // then only the own path is tried.
        if (media.fileData && !m_folder.empty()) {
            std::string name = media.fileName.value_or("file");
            // A name that is not plain loses everything but its extension, so a refused name
            // ending in .png becomes "file.png". The check after it covers an extension that makes
            // even that name unusable.
            if (!localbackend::isPlainName(name)) name = "file" + fs::path(name).extension().string();
            if (!localbackend::isPlainName(name)) name = "file";
            // The name joins the entry id, a running number, the field and the file name. For
            // entry 12, the second file written, from field Photo with name a.png, gives
            // "12_1_Photo_a.png". The number keeps apart files that agree in all the rest, such as
            // the same field in two sub-form rows.
            const auto file =
                m_folder / (m_entryId + "_" + std::to_string(m_written++) + "_" +
                            (localbackend::isPlainName(fieldName) ? fieldName : "value") + "_" + name);
            // A folder that cannot be created is not reported here. The stream then fails to open,
            // which the check after the write sees.
            std::error_code ignored;
            fs::create_directories(m_folder, ignored);
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(media.fileData->data()),
                      static_cast<std::streamsize>(media.fileData->size()));
            // The path is handed out only when the stream is still good. Otherwise control goes on
            // to the value's own path below.
            if (out) return file.string();
        }
        // Only an absolute path counts, since a relative one would depend on the process's current
        // folder, and it must name a regular file that is there now.
        if (media.sourcePath && fs::path(*media.sourcePath).is_absolute() &&
            fs::is_regular_file(*media.sourcePath))
            return *media.sourcePath;
        // An empty path tells the caller there is nothing to show; it is not an error, so the
        // record keeps its value slot.
        return {};
    }

private:
    // May be empty, which means stored bytes are not written out.
    fs::path m_folder;
    std::string m_entryId;
    // Counts over the whole entry and goes up with each attempt, even a failed one. A new writer
    // starts at 0 again, so reading an unchanged entry a second time gives the same names and
    // overwrites its earlier files.
    int m_written = 0;
};

// Turns a value inside a sub-form row into what the screens show. Images and other media become
// paths through the shared writer; whatever has no case of its own becomes text, with a flag that
// is true for a decision value.
OfflineRecordValue::Value rowValue(const FieldProtocol& field, const FieldValue& value,
                                   OfflineFileWriter& files) {
    if (const auto* image = std::get_if<ImageFieldValue>(&value))
        return OfflineRecordValue::Image{files.path(*image, field.linkName())};
    if (const auto* media = std::get_if<MediaFieldValue>(&value))
        return OfflineRecordValue::File{files.path(*media, field.linkName())};
    // An AR value is shown as a collection holding its model's name, or as an empty collection
    // when it has no model.
    if (const auto* ar = std::get_if<ARFieldValue>(&value))
        return OfflineRecordValue::Collection{ar->model ? std::vector<std::string>{ar->model->name}
                                                        : std::vector<std::string>{}};
    return OfflineRecordValue::Text{localbackend::rowValueText(value),
                                    std::holds_alternative<DecisionFieldValue>(value)};
}

// Gives one record per sub-form entry, in the order of the entries. Each record holds the same
// displayable fields in the same order, so position n means the same field in every row.
std::vector<OfflineRecord> subFormRows(const SubFormField& subForm, OfflineFileWriter& files) {
    std::vector<OfflineRecord> rows;
    for (const auto& entry : subForm.getEntries()) {
        OfflineRecord row{entry.entryId, {}};
        for (const auto& field : subForm.fields()) {
            if (!field || !isDisplayableOnReport(*field)) continue;
            // Row values are keyed by the sub-form's link name, the row's entry id and the field's
            // link name together; the field name alone would not tell two rows apart.
            const auto found = entry.values.find(
                FieldAccessPath::subFormField(subForm.linkName(), entry.entryId, field->linkName()));
            // A row without a value for this field still gets an empty text. Leaving it out would
            // shift the later values under the wrong fields.
            row.values.push_back(
                {field->displayName(), found == entry.values.end()
                                           ? OfflineRecordValue::Value(OfflineRecordValue::Text{})
                                           : rowValue(*field, found->second, files)});
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

OfflineRecordValue::Value recordValue(const FieldProtocol& field, OfflineFileWriter& files) {
    // A sub-form is handled before getValue is asked, because its content comes from its entries.
    // Its rows go through rowValue, not back through this function, so the expansion goes one
    // level deep.
    if (const auto* subForm = dynamic_cast<const SubFormField*>(&field))
        return OfflineRecordValue::SubForm{subFormRows(*subForm, files)};
    const auto input = field.getValue();
    const auto& storage = input.storage();
    if (const auto* link = std::get_if<LinkInputValue>(&storage))
        return OfflineRecordValue::Link{link->url, link->linkName, link->title};
    if (const auto* image = std::get_if<ImageFieldValue>(&storage))
        return OfflineRecordValue::Image{files.path(*image, field.linkName())};
    if (const auto* media = std::get_if<MediaFieldValue>(&storage))
        return OfflineRecordValue::File{files.path(*media, field.linkName())};
    if (const auto* ar = std::get_if<ARFieldValue>(&storage))
        return OfflineRecordValue::Collection{ar->model ? std::vector<std::string>{ar->model->name}
                                                        : std::vector<std::string>{}};
    // An input that has no report text is shown as "" rather than dropped. The flag beside it
    // marks decision values, as in rowValue.
    return OfflineRecordValue::Text{localbackend::reportValueText(input).value_or(""),
                                    input.as<DecisionFieldValue>() != nullptr};
}

OfflineRecord offlineRecordOf(const std::string& entryId, const Form& form, const fs::path& fileFolder) {
    // One writer serves the whole entry, sub-form rows included, so its running number stays
    // unique among the entry's files. A writer per field would start again at 0 each time.
    OfflineFileWriter files(fileFolder, entryId);
    OfflineRecord record{entryId, {}};
    for (const auto& field : form.fields()) {
        if (!field || !isDisplayableOnReport(*field)) continue;
        record.values.push_back({field->displayName(), recordValue(*field, files)});
    }
    return record;
}

// An entry that cannot be read stays in the list, saying so, so it can be
// deleted; the other entries are read as usual.
OfflineRecord unreadableRecord(const std::string& entryId, const std::string& reason) {
    return OfflineRecord{
        entryId,
        {{"Unreadable entry", OfflineRecordValue::Text{"This stored entry cannot be read: " + reason}}}};
}

template <typename T>
Promises::Promise<T> offlineAnswer(Result<T> result) {
    if (!result) return Promises::Promise<T>::error(result.error());
    return Promises::Promise<T>::value(std::move(result).value());
}

}  // namespace

// --- Defaults: a store that keeps nothing -------------------------------------------------

Promises::Promise<std::optional<AppList>> OfflineServices::applicationsAvailableInOffline() {
    // Answers nullopt, not an empty list. The local backend's version answers a list even when it
    // has no entries, so callers must handle both.
    return Promises::Promise<std::optional<AppList>>::value(std::nullopt);
}

Promises::Promise<int> OfflineServices::fetchOfflineEntriesCount(const Application&) {
    return Promises::Promise<int>::value(0);
}

Promises::Promise<std::vector<std::pair<FormInfo, int>>> OfflineServices::fetchAvailableOfflineForms(
    const Application&) {
    return Promises::Promise<std::vector<std::pair<FormInfo, int>>>::value({});
}

// Listing and counting answer with nothing by default, while asking for a report or deleting an
// entry is an error, because the caller names something this store does not hold.
Promises::Promise<OfflineReport> OfflineServices::fetchOfflineReport(const FormInfo& formInfo) {
    return Promises::Promise<OfflineReport>::error(
        offlineStoreError("No offline entries of \"" + formInfo.linkName + "\" are kept."));
}

Promises::Promise<bool> OfflineServices::deleteOfflinRecord(const OfflineRecord& record,
                                                            const OfflineReport&) {
    return Promises::Promise<bool>::error(
        offlineStoreError("No offline entry \"" + record.id + "\" is kept."));
}

// --- The local backend's store ----------------------------------------------------------------

fs::path LocalBackend::offlineFilesFolder() const {
    // Without a data folder the files stay inside the sandbox, private to the user.
    return m_dataFolder.empty()
               ? fs::path(Foundation::FileManager::defaultManager().temporaryDirectory()) / "offline_files"
               : m_dataFolder / "offline_files";
}

Promises::Promise<std::optional<AppList>> LocalBackend::applicationsAvailableInOffline() {
    return promisedWhenStoreFree<std::optional<AppList>>(
        [this]() -> Promises::Promise<std::optional<AppList>> {
            // Grouping gives each application once, ordered by its lowest entry id. With entry 1
            // in A, 2 in B and 3 in A, the order is A, B.
            auto rows = formStore().run(
                "SELECT owner, app FROM offline_entries GROUP BY owner, app ORDER BY MIN(entry_id)", {});
            if (!rows) return Promises::Promise<std::optional<AppList>>::error(rows.error());
            AppList list;
            for (const auto& row : *rows) {
                // An application whose section list does not load is still listed, in a minimal
                // form built from owner and link name, so its entries stay reachable.
                auto sectionList = loadSectionList(row[0], row[1], std::nullopt);
                list.applications.push_back(sectionList ? sectionList->application()
                                                        : Application::minimal(row[0], row[1]));
            }
            return Promises::Promise<std::optional<AppList>>::value(std::optional<AppList>(std::move(list)));
        });
}

Promises::Promise<int> LocalBackend::fetchOfflineEntriesCount(const Application& application) {
    // The application is copied into the lambda, so the work does not depend on the caller's
    // reference still being alive when it runs.
    return promisedWhenStoreFree<int>([this, application]() -> Promises::Promise<int> {
        auto rows = formStore().run("SELECT COUNT(*) FROM offline_entries WHERE owner = ? AND app = ?",
                                    {application.appOwnerName, application.appLinkName});
        if (!rows) return Promises::Promise<int>::error(rows.error());
        return Promises::Promise<int>::value(rows->empty() ? 0 : offlineCount(rows->front().front()));
    });
}

Promises::Promise<std::vector<std::pair<FormInfo, int>>> LocalBackend::fetchAvailableOfflineForms(
    const Application& application) {
    return promisedWhenStoreFree<std::vector<std::pair<FormInfo, int>>>(
        [this, application]() -> Promises::Promise<std::vector<std::pair<FormInfo, int>>> {
            using Forms = std::vector<std::pair<FormInfo, int>>;
            auto& store = formStore();
            // Each row holds the form's link name, its number of entries and its lowest entry id.
            // The id is used below to read one body per form instead of all of them.
            auto rows = store.run(
                "SELECT form, COUNT(*), MIN(entry_id) FROM offline_entries WHERE owner = ? AND app = ? GROUP "
                "BY form "
                "ORDER BY MIN(entry_id)",
                {application.appOwnerName, application.appLinkName});
            if (!rows) return Promises::Promise<Forms>::error(rows.error());
            Forms forms;
            for (const auto& row : *rows) {
                // The display name as the oldest entry stored it; the link name when unreadable.
                std::string displayName = row[0];
                auto body = store.run("SELECT body FROM offline_entries WHERE entry_id = ?",
                                      {localbackend::positiveNumber(row[2]).value_or(0)});
                // A failed or empty read here does not fail the list; the form keeps its link name
                // as display name and its count still stands.
                if (body && !body->empty()) {
                    if (auto item = FormEncoderItem::decode(body->front().front());
                        item && !item->form.displayName.empty())
                        displayName = item->form.displayName;
                }
                forms.emplace_back(FormInfo(row[0], displayName, application.appLinkName,
                                            application.appOwnerName, std::nullopt, std::nullopt),
                                   offlineCount(row[1]));
            }
            return Promises::Promise<Forms>::value(std::move(forms));
        });
}

// Builds the report from all stored entries of one form in id order. Only a failing query fails
// the call; an entry that does not decode becomes a record of its own.
Promises::Promise<OfflineReport> LocalBackend::fetchOfflineReport(const FormInfo& formInfo) {
    return promisedWhenStoreFree<OfflineReport>([this, formInfo]() -> Promises::Promise<OfflineReport> {
        auto rows = formStore().run(
            "SELECT entry_id, body FROM offline_entries WHERE owner = ? AND app = ? AND form = ? ORDER BY "
            "entry_id",
            {formInfo.appOwner, formInfo.appLinkName, formInfo.linkName});
        if (!rows) return Promises::Promise<OfflineReport>::error(rows.error());
        OfflineReport report;
        report.title = formInfo.displayName;
        report.appOwnerName = formInfo.appOwner;
        report.appLinkName = formInfo.appLinkName;
        report.formLinkName = formInfo.linkName;
        // Turns true at the first entry that decodes, not at the first row, so a damaged oldest
        // entry does not leave the report without fields.
        bool haveFields = false;
        for (const auto& row : *rows) {
            auto item = FormEncoderItem::decode(row[1]);
            if (!item) {
                report.records.push_back(unreadableRecord(row[0], item.error()->localizedDescription()));
                continue;
            }
            if (!haveFields) {
                // The fields come from one entry, while each record below is built from its own
                // entry's form. If the stored forms differ, a record's values may not match this
                // list.
                report.fields = item->form.fields();
                // The caller's display name wins; the stored one only fills in for an empty title.
                if (report.title.empty()) report.title = item->form.displayName;
                haveFields = true;
            }
            // Reading the report also writes the entry's pictures and files into the offline
            // folder, since the records carry paths and not bytes.
            report.records.push_back(offlineRecordOf(row[0], item->form, offlineFilesFolder()));
        }
        return Promises::Promise<OfflineReport>::value(std::move(report));
    });
}

Promises::Promise<bool> LocalBackend::deleteOfflinRecord(const OfflineRecord& record,
                                                         const OfflineReport& report) {
    return promisedWhenStoreFree<bool>([this, record, report]() -> Promises::Promise<bool> {
        // The record carries its id as text. An id that is not a positive number is refused before
        // the store is touched.
        const auto id = localbackend::positiveNumber(record.id);
        if (!id)
            return Promises::Promise<bool>::error(
                offlineStoreError("No offline entry \"" + record.id + "\"."));
        auto& store = formStore();
        // The id must also belong to the report's owner, application and form. A record paired
        // with another form's report matches no row and deletes nothing.
        auto deleted =
            store.run("DELETE FROM offline_entries WHERE entry_id = ? AND owner = ? AND app = ? AND form = ?",
                      {*id, report.appOwnerName, report.appLinkName, report.formLinkName});
        if (!deleted) return Promises::Promise<bool>::error(deleted.error());
        // Read straight after the DELETE, because the count belongs to the last changing
        // statement. False means no row matched, which is an answer and not an error.
        const bool removed = store.changes() > 0;
        // Listeners hear of a change only when a row really went.
        if (removed) postOfflineNotification(OfflineEntiresNotification::entriesChanged);
        return Promises::Promise<bool>::value(removed);
    });
}

// Reads and decodes one entry at once, without waiting for the store; fetchOfflineEntryForm wraps
// it for callers that need a promise. A bad id and an entry not found give the same message, while
// a query or decoding failure passes on its own error.
Result<Form> LocalBackend::offlineEntryForm(const FormInfo& formInfo, const OfflineRecord& record) {
    const auto id = localbackend::positiveNumber(record.id);
    if (!id) return Base::makeUnexpected(offlineStoreError("No offline entry \"" + record.id + "\"."));
    auto rows = formStore().run(
        "SELECT body FROM offline_entries WHERE entry_id = ? AND owner = ? AND app = ? AND form = ?",
        {*id, formInfo.appOwner, formInfo.appLinkName, formInfo.linkName});
    if (!rows) return Base::makeUnexpected(rows.error());
    if (rows->empty())
        return Base::makeUnexpected(offlineStoreError("No offline entry \"" + record.id + "\"."));
    auto item = FormEncoderItem::decode(rows->front().front());
    if (!item) return Base::makeUnexpected(item.error());
    return std::move(item->form);
}

}  // namespace RIRavaRodidirov

namespace RIRavaRodidirov {

Promises::Promise<Form> LocalBackend::fetchOfflineEntryForm(const FormInfo& formInfo,
                                                            const OfflineRecord& record) {
    // Both arguments are copied into the lambda for the same reason as in the other calls: nothing
    // in it refers to the caller's objects.
    return promisedWhenStoreFree<Form>([this, formInfo, record]() -> Promises::Promise<Form> {
        auto form = offlineEntryForm(formInfo, record);
        if (!form) return Promises::Promise<Form>::error(form.error());
        return Promises::Promise<Form>::value(std::move(*form));
    });
}

}  // namespace RIRavaRodidirov
