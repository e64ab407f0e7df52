// Exporting and printing a report's records as a person does it on the
// listing of "All Work Orders" over the local backend: the all-or-selected
// choice, the export settings sheet, the saved file and its preview, the
// PDF of a record, printing by snapshots or from the print template; and the
// interactor's file step over a report service the test answers.

#include "Report/ExportSettings/ExportSettingViewController.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/QuickView/QuickViewRouter.h"

#include "BuildPaths.h"
#include "Placeholder/ModuleArguments.h"
#include "ReportTestSupport.h"
#include "SampleAppSandboxFixture.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ExportConfiguration.h"
#include "RIRavaRodidirov/ReportService.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/Data.h"
#include "Foundation/FileManager.h"
#include "Foundation/URL.h"
#include "Promise/Promise.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPrintInteractionController.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace exportprinttest {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;
using RR::Reports::MenuItem;
using RR::Reports::MenuPosition;

// The payload matters for PDFs: when present it names the saved file, and without it the report's
// name is used.
MenuItem menuItem(MenuItem::Kind kind, std::optional<std::string> payload = std::nullopt) {
    MenuItem item;
    item.kind = kind;
    item.payload = std::move(payload);
    return item;
}

// Read as binary so that PDF and zip contents arrive unchanged. A missing file gives an empty
// string and no error, so tests that need the file to exist assert that separately.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts newline characters, so a last line counts only if it ends with one.
long lineCount(const std::string& text) {
    return long(std::count(text.begin(), text.end(), '\n'));
}

class ReportExportPrintTest : public report_fixture::SampleAppSandboxTest {
protected:
    ReportExportPrintTest() : SampleAppSandboxTest("export") {}

    void TearDown() override {
        // The print controller is shared by the whole process, so a sheet left open would still be
        // presented in the next test. It is closed first, then the driver and the listing go,
        // before the sandbox under them is removed.
        UIKit::UIPrintInteractionController::shared().dismiss();
        driver.reset();
        listing.reset();
        SampleAppSandboxTest::TearDown();
    }

    // Opens the listing the way the app does, through the router's module factory, and pushes it
    // on a navigation controller so that sheets and previews have something to appear over. It
    // returns void because gtest's ASSERT macros need that.
    void openListing() {
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        ReportModuleArguments arguments;
        arguments.component = RR::Component(RR::Application::minimal("plexora_demo", "field_service"),
                                            "All_Work_Orders", "All Work Orders", RR::ComponentType::report,
                                            false, {}, std::nullopt, std::nullopt, std::nullopt);
        listing =
            std::dynamic_pointer_cast<QuickViewController>(QuickViewRouter::createReportModule(arguments));
        ASSERT_TRUE(listing);
        navigation->pushViewController(listing, false);
        driver->pump();
    }
    // Valid only after openListing. The cast is to a reference, so a presenter of another type
    // throws instead of giving null.
    QuickViewPresenter& presenter() { return dynamic_cast<QuickViewPresenter&>(*listing->presenter()); }
    UIKit::UITableView& table() {
        return *dynamic_cast<ListReportViewController&>(*listing->childReport()).tableView();
    }
    // Copies the records at these row indexes in the order given, so {4, 1, 7} stays in that
    // order. The rows must already be loaded, as the index is not checked.
    std::vector<RR::Reports::Record> loaded(std::initializer_list<std::size_t> rows) {
        std::vector<RR::Reports::Record> picked;
        for (auto row : rows) picked.push_back(presenter().state().records[row]);
        return picked;
    }
    // The sheet may sit inside a navigation controller, which is unwrapped first. Null means that
    // something else is on top, be it the listing, a preview or the password screen, and the tests
    // use that to tell where the user is.
    std::shared_ptr<ExportSettingViewController> settings() {
        auto top = driver->topViewController();
        if (auto navigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(top))
            top = navigation->topViewController();
        return std::dynamic_pointer_cast<ExportSettingViewController>(top);
    }
    // An empty name gives the export folder itself.
    fs::path exported(const std::string& name) const {
        return fs::path(Foundation::FileManager::defaultManager().cachesDirectory()) / "Exports" / name;
    }
    // Matches a whole text, not a part of one.
    bool shows(const std::string& text) {
        auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Closes whatever is on top, after making sure it is not the listing itself; the advance lets
    // the listing come back before the test goes on.
    void closePreview() {
        auto* shown = driver->topViewController().get();
        ASSERT_NE(shown, listing.get());
        shown->dismiss(false);
        driver->advance(1);
    }
    bool loaderShown() { return driver->findViewByClass("ActionLoadingView") != nullptr; }
    // The file type row opens its picker; a row of it picks the type.
    void chooseFileType(const std::string& type) {
        const auto tapped = driver->tapText("File type");
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        ASSERT_TRUE(driver->tapRow(type));
        driver->advance(1);
        ASSERT_TRUE(settings()) << "back on the sheet";
    }
    // The password link opens its screen; both fields are typed and Done tapped.
    void typePassword(const std::string& password, const std::string& confirmation) {
        // Does not check where Done leads: a refused password keeps this screen open and an
        // accepted one returns to the sheet, so the calling test decides which to expect.
        const auto tapped = driver->tapText("Password protection");
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        ASSERT_TRUE(driver->typeInto("Password", password));
        ASSERT_TRUE(driver->typeInto("Confirm password", confirmation));
        ASSERT_TRUE(driver->tapBarButton("Done"));
        driver->advance(1);
    }

    std::shared_ptr<QuickViewController> listing;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(ReportExportPrintTest, HeaderExportOfAllRecordsGoesThroughTheSettingsToThePreviewedFile) {
    openListing();
    // For an export, chooseReportAction first asks whether to take all or selected records.
    // performReportAction, used in later tests, skips that question and opens the settings with
    // the records it is given.
    presenter().chooseReportAction(ReportAction::menuItem(menuItem(MenuItem::Kind::export_)),
                                   MenuPosition::header, std::nullopt);
    driver->advance(1);
    auto choice = driver->alert();
    ASSERT_TRUE(choice) << "50 loaded records: all or selected first";
    EXPECT_EQ(choice->message, "Export");
    ASSERT_TRUE(driver->tapAlertAction("All records"));
    driver->advance(1);

    auto sheet = settings();
    ASSERT_TRUE(sheet) << "the export settings";
    chooseFileType("CSV");
    ASSERT_TRUE(driver->tapBarButton("Export"));
    driver->advance(1);
    driver->advance(1);

    const auto file = exported("All Work Orders.csv");
    ASSERT_TRUE(fs::exists(file));
    const auto text = fileText(file);
    // The listing holds 50 loaded records, so 300 in the file means the export asked the backend
    // and did not write out what was on screen. With the header that makes 301 newlines.
    EXPECT_EQ(lineCount(text), 301) << "a header and every one of the 300 records";
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(text.rfind("Technician,Problem,Priority", 0), 0u);
    EXPECT_TRUE(driver->topViewController()->className().find("Preview") != std::string::npos)
        << driver->topViewController()->className();
    EXPECT_FALSE(loaderShown());
}

TEST_F(ReportExportPrintTest, SelectedRecordsAreChosenInTheListingAndOnlyThoseExported) {
    openListing();
    const auto exportAction = ReportAction::menuItem(menuItem(MenuItem::Kind::export_));
    presenter().chooseReportAction(exportAction, MenuPosition::header, std::nullopt);
    driver->advance(1);
    ASSERT_TRUE(driver->tapAlertAction("Selected records"));
    driver->advance(1);
    // Choosing "Selected records" leaves the export pending on the listing, and it stays pending
    // until the picked records are handed over.
    ASSERT_TRUE(listing->currentAction()) << "the listing picks records for the export";
    EXPECT_FALSE(settings()) << "nothing is exported yet";

    // Row 0 is left out so that its ID can serve below as the record that must be missing from the
    // file.
    const auto picked = loaded({4, 1, 7});
    presenter().performReportAction(exportAction, MenuPosition::header, picked);
    driver->advance(1);
    ASSERT_TRUE(settings());
    chooseFileType("JSON");
    ASSERT_TRUE(driver->tapBarButton("Export"));
    driver->advance(2);

    const auto text = fileText(exported("All Work Orders.json"));
    for (const auto& record : picked) EXPECT_NE(text.find(record.recordID), std::string::npos);
    EXPECT_EQ(text.find(presenter().state().records[0].recordID), std::string::npos);
    EXPECT_FALSE(listing->currentAction()) << "the listing is back to normal";
}

TEST_F(ReportExportPrintTest, TheSettingsSheetRefusesABadPasswordAndACancelExportsNothing) {
    openListing();
    const auto exportAction = ReportAction::menuItem(menuItem(MenuItem::Kind::export_));
    struct Case {
        const char* name;
        const char* password;
        const char* confirmation;
        const char* message;
    };
    // Each case breaks one rule alone: "12345" matches its confirmation but has five characters,
    // while "123456" is long enough but differs in the last one.
    const Case cases[] = {
        {"too short", "12345", "12345", "The password must have at least six characters."},
        {"typed differently", "123456", "123457", "The passwords do not match."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter().performReportAction(exportAction, MenuPosition::header, {});
        driver->advance(1);
        ASSERT_TRUE(settings());
        typePassword(c.password, c.confirmation);
        EXPECT_TRUE(shows(c.message)) << "under the second row";
        EXPECT_FALSE(settings()) << "the password screen stays for another try";
        // Two cancels are needed to get out: this one leaves the password screen for the sheet,
        // and the next closes the sheet.
        ASSERT_TRUE(driver->tapBarButton("Cancel"));
        driver->advance(1);
        ASSERT_TRUE(settings());
        EXPECT_FALSE(settings()->viewModel().passwordSetting.password) << "nothing was handed back";
        ASSERT_TRUE(driver->tapBarButton("Cancel"));
        driver->advance(1);
        EXPECT_FALSE(settings());
    }
    // Either a missing folder or an empty one counts as no file. The order of the two tests
    // matters, because is_empty throws for a path that does not exist.
    EXPECT_FALSE(fs::exists(exported("")) && !fs::is_empty(exported(""))) << "no file was made";
    EXPECT_FALSE(loaderShown());
}

TEST_F(ReportExportPrintTest, APasswordProtectedCSVIsSavedAsAnArchive) {
    openListing();
    presenter().performReportAction(ReportAction::menuItem(menuItem(MenuItem::Kind::export_)),
                                    MenuPosition::header, loaded({0}));
    driver->advance(1);
    chooseFileType("CSV");
    typePassword("secret1", "secret1");
    ASSERT_TRUE(settings());
    EXPECT_TRUE(settings()->viewModel().passwordSetting.password) << "the sheet holds it";
    ASSERT_TRUE(driver->tapBarButton("Export"));
    driver->advance(2);
    EXPECT_TRUE(fs::exists(exported("All Work Orders.zip")));
    // The plain file must not be left beside the archive, or the password would protect nothing.
    EXPECT_FALSE(fs::exists(exported("All Work Orders.csv")));
}

TEST_F(ReportExportPrintTest, APasswordProtectedPDFOpensOnlyWithItAndAWorkbookOffersNone) {
    openListing();
    const auto exportAction = ReportAction::menuItem(menuItem(MenuItem::Kind::export_));
    const auto record = loaded({0});
    presenter().performReportAction(exportAction, MenuPosition::header, record);
    driver->advance(1);
    ASSERT_TRUE(settings());
    // No file type is chosen first, so this also relies on PDF being the type the sheet starts
    // with.
    typePassword("secret1", "secret1");
    ASSERT_TRUE(driver->tapBarButton("Export"));
    driver->advance(2);
    const auto file = exported("All Work Orders.pdf");
    ASSERT_TRUE(fs::exists(file)) << "a PDF, not an archive";
    const auto bytes = fileText(file);
    // The password is tried as both the owner's and the user's. Poppler reads from `bytes` without
    // copying it, so that string has to outlive every document opened here.
    const auto open = [&](const std::string& password) {
        return std::unique_ptr<poppler::document>(
            poppler::document::load_from_raw_data(bytes.data(), int(bytes.size()), password, password));
    };
    auto locked = open("");
    // With a wrong password Poppler still returns a document, but a locked one, so the lock is
    // what has to be checked and not the pointer.
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->is_locked()) << "no password, no pages";
    auto unlocked = open("secret1");
    ASSERT_TRUE(unlocked && !unlocked->is_locked() && unlocked->pages() > 0);
    // create_page hands over ownership, hence the unique_ptr. The page is declared after its
    // document and so is destroyed before it.
    std::unique_ptr<poppler::page> page(unlocked->create_page(0));
    const auto text = page->text().to_utf8();
    EXPECT_NE(std::string(text.begin(), text.end()).find("All Work Orders"), std::string::npos);
    closePreview();

    // A password typed for a CSV goes with the password row when the type
    // becomes a workbook: the workbook is saved bare, as the sheet showed.
    presenter().performReportAction(exportAction, MenuPosition::header, record);
    driver->advance(1);
    chooseFileType("CSV");
    typePassword("secret1", "secret1");
    ASSERT_TRUE(shows("Password protection"));
    // Changing the type from CSV to XLS takes away the password row and also clears the password
    // already stored, so the export cannot use a password that the sheet no longer shows.
    chooseFileType("XLS");
    EXPECT_FALSE(shows("Password protection"));
    EXPECT_FALSE(settings()->viewModel().passwordSetting.password);
    ASSERT_TRUE(driver->tapBarButton("Export"));
    driver->advance(2);
    EXPECT_TRUE(fs::exists(exported("All Work Orders.xlsx")));
    EXPECT_FALSE(fs::exists(exported("All Work Orders.zip")));
}

TEST_F(ReportExportPrintTest, ALinkExportIsNamedAfterTheReportAndAFailedOneSaysSo) {
    openListing();
    // This kind of action carries its file type, and optionally a name, with it, so no settings
    // sheet appears and the file is made straight away. With no name set the report's is used, and
    // "xls" is saved as .xlsx.
    auto link = ReportAction::ofKind(ReportAction::Kind::openUrlExport);
    link.exportFileType = "xls";
    presenter().performReportAction(link, MenuPosition::header, {});
    driver->advance(2);
    const auto book = exported("All Work Orders.xlsx");
    ASSERT_TRUE(fs::exists(book));
    EXPECT_EQ(fileText(book).rfind("PK", 0), 0u) << "a zip container";
    closePreview();

    RR::setNetworkAvailable(false);
    link.customName = "Offline attempt";
    link.exportFileType = "csv";
    presenter().performReportAction(link, MenuPosition::header, {});
    driver->advance(0.5);
    // Offline, the export stops at the audit log, and the user is told so. The name "Offline
    // attempt" lets the next check look for this file alone, apart from the workbook saved
    // earlier.
    EXPECT_TRUE(shows("The audit log could not be loaded. Check your connection."));

    EXPECT_FALSE(fs::exists(exported("Offline attempt.csv")));
}

TEST_F(ReportExportPrintTest, APDFOfARecordIsExportedOrRenderedFromTheTemplate) {
    openListing();
    const auto record = loaded({3});
    // The payload "Order sheet" becomes the file's name. The report has no print template yet, so
    // this call takes the plain export route.
    presenter().chooseReportAction(
        ReportAction::menuItem(menuItem(MenuItem::Kind::pdf, std::string("Order sheet"))),
        MenuPosition::footer, record.front());
    EXPECT_FALSE(loaderShown()) << "no template: no loader";
    driver->advance(2);
    const auto pdf = exported("Order sheet.pdf");
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(fileText(pdf).rfind("%PDF", 0), 0u);
    closePreview();

    // Changed in place on the loaded report, which sends the next call down the template route.
    // The loader is checked before the driver advances, while the work is still pending.
    presenter().state().report->meta.hasPrintTemplate = true;
    presenter().chooseReportAction(ReportAction::menuItem(menuItem(MenuItem::Kind::pdf)),
                                   MenuPosition::footer, record.front());
    EXPECT_TRUE(loaderShown());
    driver->advance(2);
    EXPECT_TRUE(fs::exists(exported("All Work Orders.pdf"))) << "named after the report without a payload";

    // Without a record a PDF is not made at all.
    presenter().chooseReportAction(ReportAction::menuItem(menuItem(MenuItem::Kind::pdf)),
                                   MenuPosition::header, std::nullopt);
    // The template flag is still set here, so the loader would show if a PDF had been started.
    EXPECT_FALSE(loaderShown());
}

TEST_F(ReportExportPrintTest, PrintingStacksEachRecordsPageInOrderAndPrintsOnce) {
    openListing();
    const auto picked = loaded({0, 1, 2});
    presenter().performReportAction(ReportAction::menuItem(menuItem(MenuItem::Kind::print)),
                                    MenuPosition::header, picked);
    EXPECT_TRUE(loaderShown());
    driver->advance(2);
    auto& sheet = UIKit::UIPrintInteractionController::shared();
    ASSERT_TRUE(sheet.isPresented());
    ASSERT_TRUE(sheet.printFormatter());
    // The printed content is a single image view whose picture holds all the pages.
    auto picture = std::dynamic_pointer_cast<UIKit::UIImageView>(sheet.printFormatter()->view());
    ASSERT_TRUE(picture && picture->image());
    // Each page is 555 by 802, so three records make one picture 555 wide and 3 * 802 = 2406 high.
    EXPECT_EQ(picture->image()->size().height, 3 * 802.0) << "three pages one below the other";
    EXPECT_EQ(picture->image()->size().width, 555.0);
    EXPECT_FALSE(loaderShown());
    // Three records printed together leave one audit entry, because they are one print job.
    EXPECT_EQ(backend->auditEntryCount(), 1);
    // Closed so that isPresented below can only be true because of the second job.
    sheet.dismiss();

    // A report printed from its template prints the server's PDF file.
    presenter().state().report->meta.hasPrintTemplate = true;
    presenter().performReportAction(ReportAction::menuItem(menuItem(MenuItem::Kind::print)),
                                    MenuPosition::header, picked);
    driver->advance(2);
    ASSERT_TRUE(sheet.isPresented());
    // The template route hands the print controller a file, where the snapshot route gave it a
    // formatter.
    ASSERT_TRUE(sheet.printingItem());
    EXPECT_EQ(fs::path(sheet.printingItem()->path()).filename(), "All Work Orders.pdf");
    EXPECT_FALSE(loaderShown());
}

// --- The interactor's file step over a service the test answers ----------------------------------

class ExportService final : public RR::KQReportService {
public:
    // Keeps the arguments of each call and answers before returning. The three lists grow
    // together, so back() on each of them describes the same, latest request.
    void exportReport(const RR::Reports::ReportInfo&, const RR::Reports::ExportActionType& option,
                      const RR::ReportAPIConfiguration& reportConfig,
                      const RR::Reports::ExportConfiguration& exportConfig,
                      RR::CompletionHandler<Foundation::Data> completion) override {
        options.push_back(option);
        descriptions.push_back(reportConfig);
        configurations.push_back(exportConfig);
        completion(Foundation::Data::fromString("bytes"));
    }
    void auditLog(RR::Reports::AuditActionType, const RR::Reports::ReportInfo&,
                  const std::vector<RR::Reports::Record>&, const RR::ReportAPIConfiguration&,
                  RR::CompletionHandler<bool> completion) override {
        completion(auditAnswer);
    }
    void exportCustomRecordSummary(const std::string& recordID, const RR::Reports::ReportInfo&,
                                   std::optional<bool>, std::optional<RR::Reports::AuditActionType>,
                                   RR::CompletionHandler<Foundation::Data> completion) override {
        // Noted before answering, so a test can see which record was asked for and how many
        // requests were made.
        summaries.push_back(recordID);
        completion(Foundation::Data::fromString("%PDF-1.5"));
    }
    std::vector<RR::Reports::ExportActionType> options;
    std::vector<RR::ReportAPIConfiguration> descriptions;
    std::vector<RR::Reports::ExportConfiguration> configurations;
    std::vector<std::string> summaries;
    bool auditAnswer = true;
};

// A host with a fixed answer to whether the link's query is kept on refresh.
class RetainingHost final : public ReportInteractorDataSource {
public:
    explicit RetainingHost(bool retain) : m_retain(retain) {}
    bool retainQueryOnRefresh() const override { return m_retain; }

private:
    bool m_retain;
};

class ExportInteractorTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The process ID keeps test runs going on at the same time out of each other's folder.
        m_folder = fs::temp_directory_path() / ("plx-export-step-" + std::to_string(::getpid()));
        Foundation::FileManager::setSandboxRoot(m_folder.string());
        // The interactor finds its service through this shared slot, so the fake has to be in
        // place before a test exports anything.
        RR::KQReportService::setShared(service);
    }
    void TearDown() override {
        RR::KQReportService::setShared(nullptr);
        Foundation::FileManager::setSandboxRoot("");
        // Runs after the sandbox root has been pointed elsewhere. remove_all accepts a folder that
        // was never created, as in tests that save no file.
        fs::remove_all(m_folder);
        RuntimeFixture::TearDown();
    }
    // Gives the interactor a report; without this call it has none. `generatedByUrl` is set as a
    // mark, so a test can recognise the report's own query when it reaches the service.
    void loadReport(std::optional<RR::ComponentOpenUrlInfo> openUrl = std::nullopt) {
        RR::ListReport report;
        report.component = std::make_shared<RR::Component>(reporttest::reportComponent(), std::move(openUrl));
        RR::Reports::ReportQueryItems query;
        query.generatedByUrl = true;
        report.queryItems = query;
        interactor->setReport(report);
    }
    // Waits for a promise by pumping the queue. The result is empty if the promise failed or has
    // not settled by then, so callers assert on it first.
    template <class T>
    std::optional<T> answer(Promises::Promise<T> promise) {
        // Shared with the callback, which may outlive this call if the promise settles later; a
        // plain local would be gone by then.
        auto seen = std::make_shared<std::optional<T>>();
        promise.then([seen](const T& value) { *seen = value; });
        pump();
        return *seen;
    }

    std::shared_ptr<ExportService> service = std::make_shared<ExportService>();
    std::shared_ptr<QuickViewInteractor> interactor = std::make_shared<QuickViewInteractor>();

private:
    fs::path m_folder;
};

TEST_F(ExportInteractorTest, TheSavedFilesExtensionFollowsTheTypeAndThePassword) {
    loadReport();
    using T = RR::Reports::ExportFileType;
    struct Case {
        T type;
        std::optional<std::string> password;
        const char* name;
    };
    // A password turns the text formats into .zip, while .xlsx and .pdf keep their extension with
    // or without one: csv with "secret1" gives r.zip, xls with it gives r.xlsx.
    const Case cases[] = {
        {T::csv, std::nullopt, "r.csv"},   {T::csv, "secret1", "r.zip"}, {T::tsv, "secret1", "r.zip"},
        {T::json, std::nullopt, "r.json"}, {T::xml, "secret1", "r.zip"}, {T::xls, std::nullopt, "r.xlsx"},
        {T::xls, "secret1", "r.xlsx"},     {T::pdf, "secret1", "r.pdf"}, {T::pdf, std::nullopt, "r.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto configuration = RR::Reports::ExportConfiguration::config(c.type, "r");
        configuration.password = c.password;
        auto url = answer(interactor->exportAllRecords(configuration));
        ASSERT_TRUE(url);
        EXPECT_EQ(fs::path(url->path()).filename(), c.name);
        // Holds for the .zip names as well: at this step the service's bytes are saved as they
        // came, and only the name depends on the type and password.
        EXPECT_EQ(fileText(url->path()), "bytes");
    }
}

TEST_F(ExportInteractorTest, SelectionsQueryAndQueryStringGoToTheServiceAsTheReportHoldsThem) {
    const RR::ComponentOpenUrlInfo retained("Status=Open", std::nullopt, std::nullopt, std::nullopt, true);
    const RR::ComponentOpenUrlInfo notRetained("Status=Open", std::nullopt, std::nullopt, std::nullopt,
                                               false);
    struct Case {
        const char* name;
        std::optional<RR::ComponentOpenUrlInfo> openUrl;
        std::optional<bool> hostRetains;
        std::optional<std::string> queryString;
    };
    // The query string is passed on when the report has open-URL information and either the host
    // or the link retains it. A host that answers true still gives nothing when there is no link,
    // as the fourth case shows.
    const Case cases[] = {
        {"embedded, the host retains", notRetained, true, "Status=Open"},
        {"the host declines, the link retains", retained, false, "Status=Open"},
        {"neither retains", notRetained, false, std::nullopt},
        {"the host retains without open-URL information", std::nullopt, true, std::nullopt},
        {"opened from the section list", std::nullopt, std::nullopt, std::nullopt},
    };
    const auto csv = RR::Reports::ExportConfiguration::config(RR::Reports::ExportFileType::csv, "r");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One interactor serves all the cases, so the report and the data source are both replaced
        // each time; a null host clears the one before.
        loadReport(c.openUrl);
        auto host = c.hostRetains ? std::make_shared<RetainingHost>(*c.hostRetains) : nullptr;
        interactor->setDataSource(host);
        ASSERT_TRUE(answer(interactor->exportAllRecords(csv)));
        EXPECT_EQ(service->descriptions.back().queryString, c.queryString);
        ASSERT_TRUE(service->descriptions.back().queryItems);
        // Recognised by the mark that loadReport sets.
        EXPECT_TRUE(service->descriptions.back().queryItems->generatedByUrl) << "the report's own query";
        EXPECT_TRUE(service->descriptions.back().columns.empty());
        EXPECT_TRUE(service->options.back().isAllRecords());
    }

    // No list of IDs means all records, and an empty list means none of them. Mixing the two up
    // would export the whole report when nothing was selected.
    ASSERT_TRUE(answer(interactor->exportRecords({}, csv)));
    EXPECT_FALSE(service->options.back().isAllRecords()) << "an empty list is an empty selection";
    EXPECT_TRUE(service->options.back().recordIDs->empty());
    ASSERT_TRUE(
        answer(interactor->exportRecords({reporttest::record("b", {}), reporttest::record("a", {})}, csv)));
    // The IDs go out in the order of the selection; "b" before "a" shows that they are not sorted.
    EXPECT_EQ(*service->options.back().recordIDs, (std::vector<std::string>{"b", "a"}));

    // The summary of the first record only, saved as a PDF.
    auto summary = answer(interactor->exportCustomRecordSummary(
        {reporttest::record("1", {}), reporttest::record("2", {}), reporttest::record("3", {})}, "Sheet",
        RR::Reports::AuditActionType::pdf));
    ASSERT_TRUE(summary);
    EXPECT_EQ(fs::path(summary->path()).filename(), "Sheet.pdf");
    // Three records were passed and one request was made, for the first.
    EXPECT_EQ(service->summaries, (std::vector<std::string>{"1"}));
}

// Calls each of the interactor's four requests with no report set. Each must fail through its
// promise, so that the screen waiting for it gets an answer.
TEST_F(ExportInteractorTest, WithoutAReportNothingIsSentAndTheAnswerSaysSo) {
    const auto csv = RR::Reports::ExportConfiguration::config(RR::Reports::ExportFileType::csv, "r");
    std::vector<std::string> errors;
    const auto keep = [&errors](const Base::Error& error) {
        errors.push_back(error->localizedDescription());
    };
    interactor->exportAllRecords(csv).catch_(keep);
    interactor->exportRecords({reporttest::record("1", {})}, csv).catch_(keep);
    interactor->auditLog(RR::Reports::AuditActionType::print, {}).catch_(keep);
    interactor
        ->exportCustomRecordSummary({reporttest::record("1", {})}, "x", RR::Reports::AuditActionType::pdf)
        .catch_(keep);
    pump();
    // One message for each of the four calls above.
    EXPECT_EQ(errors, std::vector<std::string>(4, "No report exists"));
    // With a report, an empty choice of records says so, not that the report is missing.
    errors.clear();
    loadReport();
    interactor->exportCustomRecordSummary({}, "x", RR::Reports::AuditActionType::pdf).catch_(keep);
    pump();
    EXPECT_EQ(errors, std::vector<std::string>{"No records found."});
    // Covers both halves of the test: neither the calls without a report nor the empty choice got
    // as far as the service.
    EXPECT_TRUE(service->options.empty());
    EXPECT_TRUE(service->summaries.empty());
}

}  // namespace exportprinttest
