// The offline store as the offline screens read it: applications and forms
// in the order of their oldest entries with their counts, entries read as
// records of values with their pictures written out, an unreadable entry kept
// as a record that says so, deletions scoped to their form, and the
// notifications that follow every change.
#include "offline/OfflineTestSupport.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Foundation/NotificationCenter.h"
#include "Promise/Promise.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace offlinetests {

using namespace RIRavaRodidirov;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

class OfflineStoreTest : public OfflineScreensTest {
protected:
    // Parses the sample application's own form definition into a form. It is returned by value, so
    // each test can fill in its copy.
    Form everyField() {
        const Component component(Application::minimal("plexora_demo", "field_catalog"), "every_field",
                                  "Every Field", ComponentType::form, false, {}, std::nullopt, std::nullopt,
                                  std::nullopt);
        auto form = FormDocument::parse(*backend->formDefinition(component));
        EXPECT_TRUE(form);
        return *form;
    }
    // Reduces the listed forms to pairs of name and count, in the order the store gives them. A
    // failed fetch is recorded as a test failure before the empty list is returned, so it cannot
    // pass for a store without forms.
    std::vector<std::pair<std::string, int>> forms(const Application& application) {
        std::vector<std::pair<std::string, int>> names;
        auto listed = backend->fetchAvailableOfflineForms(application).wait();
        EXPECT_TRUE(listed);
        if (listed) {
            for (const auto& [info, count] : *listed) names.emplace_back(info.displayName, count);
        }
        return names;
    }
};

TEST_F(OfflineStoreTest, ApplicationsAndFormsComeWithTheirCounts) {
    auto nothing = backend->applicationsAvailableInOffline().wait();
    // Two levels are checked: the request succeeded, and the optional inside it holds a list. An
    // empty store must still give a list.
    ASSERT_TRUE(nothing && *nothing);
    EXPECT_TRUE((*nothing)->applications.empty()) << "an empty store lists no application, not none";

    // The order is chosen to tell oldest from newest: Field Service holds both the first and the
    // last entry, with Field Catalog between them. Sorted by oldest entry, Field Service comes
    // first.
    storeWorkOrder("Ana");
    ASSERT_TRUE(backend->submitForm(everyField()).wait());
    storeWorkOrder("Ben");
    auto listed = backend->applicationsAvailableInOffline().wait();
    ASSERT_TRUE(listed && *listed);
    std::vector<std::string> names;
    for (const auto& application : (*listed)->applications) names.push_back(application.appName.value_or(""));
    EXPECT_THAT(names, ElementsAre("Field Service", "Field Catalog"));
    const auto& fieldService = (*listed)->applications[0];
    EXPECT_EQ(backend->fetchOfflineEntriesCount(fieldService).wait().value(), 2);
    EXPECT_THAT(forms(fieldService), ElementsAre(Pair("Add Work Order", 2)));
    // An application with no stored entries gives an empty list and not an error.
    EXPECT_TRUE(forms(Application::minimal("plexora_demo", "inventory")).empty());
}

TEST_F(OfflineStoreTest, EntriesAreReadAsRecordsAndAnUnreadableOneSaysSo) {
    storeWorkOrder("Ana", "Leaking tap");
    storeUnreadableWorkOrder();
    const auto report = storedReport();
    ASSERT_EQ(report.records.size(), 2u);
    EXPECT_EQ(report.title, "Add Work Order");
    // Each displayable field has one value in the record, so the two can be walked side by side.
    EXPECT_EQ(report.displayableFields().size(), report.records[0].values.size());
    EXPECT_EQ(report.records[0].getPrimaryTitle(), "Ana");
    EXPECT_EQ(report.records[0].getSecondaryTitle(), "Leaking tap");
    // The unreadable entry keeps its place in the order and carries the message as its title, so a
    // list needs no special case for it.
    EXPECT_THAT(report.records[1].getPrimaryTitle().value_or(""),
                HasSubstr("This stored entry cannot be read"));

    auto form = backend->offlineEntryForm(workOrderInfo(), report.records[0]);
    ASSERT_TRUE(form);
    // The value is held in a variant, and std::get throws if the field came back as anything but
    // text.
    EXPECT_EQ(std::get<TextFieldValue>(form->getField("Technician")->getValue().storage()).value, "Ana");
    // An entry that cannot be read is still a record, but no form can be filled from it.
    EXPECT_FALSE(backend->offlineEntryForm(workOrderInfo(), report.records[1]));
}

TEST_F(OfflineStoreTest, PicturesAreWrittenOutAndSubFormRowsRead) {
    auto form = everyField();
    ImageFieldValue photo;
    // Four bytes, which the size check at the end compares with the file written out.
    photo.fileData = Bytes{0x89, 'P', 'N', 'G'};
    // The name climbs two folders up, so using it as given would put the picture outside the
    // store's folder.
    photo.fileName = "../../escape.png";
    form.setField(form.getField("site_photo")->setValueFor(photo));
    ASSERT_TRUE(backend->submitForm(form).wait());
    const auto report = backend
                            ->fetchOfflineReport(FormInfo("every_field", "Every Field", "field_catalog",
                                                          "plexora_demo", std::nullopt, std::nullopt))
                            .wait();
    ASSERT_TRUE(report);
    ASSERT_EQ(report->records.size(), 1u);
    const OfflineRecordValue::Image* image = nullptr;
    for (const auto& value : report->records[0].values) {
        // Gives null when the value is not a picture, so the assertion below covers both a missing
        // field and one of another kind.
        if (value.name == "Site photo") image = std::get_if<OfflineRecordValue::Image>(&value.value);
    }
    ASSERT_NE(image, nullptr);
    const std::filesystem::path path(image->path);
    EXPECT_EQ(path.parent_path(), backend->offlineFilesFolder())
        << "a name from outside never picks the folder";
    // Also proves that the file exists, because file_size throws for a missing one.
    EXPECT_EQ(std::filesystem::file_size(path), 4u);
}

TEST_F(OfflineStoreTest, DeletionsStayInTheirFormAndEveryChangeIsPosted) {
    // The observers hold these counters by reference. Declared first, the counters are destroyed
    // last, after the observers have been removed.
    int changed = 0, submitted = 0;
    auto& center = Foundation::NotificationCenter::defaultCenter();
    Foundation::ScopedObserver onChange(
        center, center.addObserver(offlineEntriesNotificationName(OfflineEntiresNotification::entriesChanged),
                                   nullptr, [&](const Foundation::Notification&) { ++changed; }));
    Foundation::ScopedObserver onSubmit(
        center,
        center.addObserver(offlineEntriesNotificationName(OfflineEntiresNotification::entriesSubmitted),
                           nullptr, [&](const Foundation::Notification&) { ++submitted; }));
    const auto ana = storeWorkOrder("Ana");
    const auto ben = storeWorkOrder("Ben");
    // Pending notifications are let through before each count is read; otherwise a late one would
    // be counted against the next step.
    settle();
    EXPECT_EQ(changed, 2);

    // Changes the entry in place: one more notification, and still two records further down.
    ASSERT_TRUE(backend->updateForm(workOrder("Ann"), {ana}).wait());
    settle();
    EXPECT_EQ(changed, 3);

    // Another form's report cannot delete this form's entry, nor can an id that is not one.
    OfflineReport other = storedReport();
    other.formLinkName = "every_field";
    // A well-formed id that matches nothing in the given form succeeds with false, while a
    // malformed id, on the next line, is an error.
    EXPECT_EQ(backend->deleteOfflinRecord({ana}, other).wait().value(), false);
    EXPECT_FALSE(backend->deleteOfflinRecord({ana + " OR 1=1"}, storedReport()).wait());
    EXPECT_EQ(storedReport().records.size(), 2u);
    settle();
    EXPECT_EQ(changed, 3) << "nothing deleted, nothing posted";

    // The same id with its own form's report does delete, which shows that the refusals above came
    // from the form and the id's shape.
    EXPECT_EQ(backend->deleteOfflinRecord({ana}, storedReport()).wait().value(), true);
    settle();
    EXPECT_EQ(changed, 4);

    // With the network there the entry is sent instead of kept. Success takes it out of the store
    // and posts the submitted notification; Ana is already gone, so nothing remains.
    setNetworkAvailable(true);
    ASSERT_TRUE(backend->submitFailedEntry({ben}, workOrder("Ben")).wait());
    settle();
    EXPECT_EQ(submitted, 1);
    EXPECT_TRUE(storedReport().records.empty());
}

}  // namespace offlinetests
