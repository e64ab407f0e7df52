/*
 * Sets up a sample application with a local backend in a sandbox, fills its offline store and
 * walks the driver to the stored records. Setup installs one backend both for the tests and for
 * the screens, so an entry written here is the one a screen reads. The opening helpers build on
 * each other: a plain root, the entries screen over it, then the application and the form by their
 * row titles. The tablet switch has to come before them.
 */
#include "offline/OfflineTestSupport.h"

#include "BuildPaths.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/Services.h"

#include "Promise/Promise.h"
#include "UIKit/PlatformSettings.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace offlinetests {

namespace fs = std::filesystem;
using namespace RIRavaRodidirov;

void OfflineScreensTest::SetUp() {
    AppFixture::SetUp();
    // One backend serves everything: the form service reads the default one.
    ServiceLocator::setDefaultBackendFolders(fs::path(plx::build::resourcesDir()) / "sample-app",
                                             sandbox() / "data");
    backend = ServiceLocator::defaultBackend();
    ServiceLocator::setBackend(backend);
    setNetworkAvailable(false);
}

// The driver goes before the screens it drives, and settle lets pending work end while the backend
// is still there to answer it.
void OfflineScreensTest::TearDown() {
    driver.reset();
    root.reset();
    settle();
    backend.reset();
    AppFixture::TearDown();
}

Form OfflineScreensTest::workOrder(const std::string& technician, const std::string& problem) {
    const Component component(Application::minimal("plexora_demo", "field_service"), "Add_Work_Order",
                              "Add Work Order", ComponentType::form, false, {}, std::nullopt, std::nullopt,
                              std::nullopt);
    auto form = FormDocument::parse(*backend->formDefinition(component));
    EXPECT_TRUE(form);
    form->setField(form->getField("Technician")->setValueFor(TextFieldValue{technician}));
    form->setField(form->getField("Problem")->setValueFor(TextFieldValue{problem}));
    return *form;
}

// Submits with the network off, then takes the id of the last entry listed for the form as the new
// one. No entries, or a failed read, give an empty string.
std::string OfflineScreensTest::storeWorkOrder(const std::string& technician, const std::string& problem) {
    auto stored = backend->submitForm(workOrder(technician, problem)).wait();
    EXPECT_TRUE(stored);
    auto entries = backend->offlineEntries(workOrder(technician));
    return entries && !entries->empty() ? entries->back().first : std::string();
}

// Writes to the database directly because submitForm takes a form, which could not carry a broken
// body. The table must already exist for the insert to succeed.
void OfflineScreensTest::storeUnreadableWorkOrder() {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((sandbox() / "data" / LocalBackend::databaseFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO offline_entries (owner, app, form, body) VALUES ('plexora_demo', "
                           "'field_service', 'Add_Work_Order', '{not a form')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

FormInfo OfflineScreensTest::workOrderInfo() const {
    return FormInfo("Add_Work_Order", "Add Work Order", "field_service", "plexora_demo", std::nullopt,
                    std::nullopt);
}

// A failed read is recorded as a test failure and gives an empty report, so callers can go on to
// count its records.
OfflineReport OfflineScreensTest::storedReport() {
    auto report = backend->fetchOfflineReport(workOrderInfo()).wait();
    EXPECT_TRUE(report);
    return report ? *report : OfflineReport{};
}

void OfflineScreensTest::useTablet() {
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    UIKit::PlatformSettings::setMainScreenSize({1024, 768});
}

void OfflineScreensTest::openEntries(plexora::OfflineScreenState state) {
    root = UIKit::UIViewController::make();
    driver = std::make_unique<UIKit::TestDriver>(root);
    driver->pump();
    if (state == plexora::OfflineScreenState::offline) {
        plexora::showOfflineEntries(*root);
    } else {
        plexora::showFailedEntries(*root);
    }
    driver->advance(1);
}

void OfflineScreensTest::openWorkOrderRecords(plexora::OfflineScreenState state) {
    openEntries(state);
    ASSERT_TRUE(driver->tapRow("Field Service"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapRow("Add Work Order"));
    driver->advance(1);
}

// Compares whole texts: "Ana" is not found in a label reading "Ana B".
bool OfflineScreensTest::shows(const std::string& text) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
}

// Pictures are saved when the variable names a folder; otherwise this does nothing, and no test
// depends on them.
void OfflineScreensTest::snapshot(const std::string& name) {
    if (const char* folder = std::getenv("PLX_OFFLINE_SNAPSHOTS")) {
        driver->saveSnapshot(std::string(folder) + "/" + name + ".png");
    }
}

}  // namespace offlinetests
