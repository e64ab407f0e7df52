// Record and print tasks: a summary opens paging with the custom layout and
// loads its record; a record print runs print, or the PDF with its file
// name, once loaded; an edit of a form the device does not know opens in
// edit access under the stand-by theme; a print of a report prints or
// exports its PDF, other kinds open without printing.

#include "openurl/TaskRunFixture.h"

#include "OpenUrl/OpenURLUtil.h"
#include "OpenUrl/TaskScreens/OpenURLTaskScreens.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "PluginController/InstanceCarrierProtocol.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/SectionList.h"

#include <gtest/gtest.h>

namespace urltasks_run_test {
namespace {

using namespace plexora;

class RecordTaskTest : public TaskRunTest {
protected:
    ModuleRegistry::ScopedBuilder keepSummary{ScreenModule::recordSummary};
    ModuleRegistry::ScopedBuilder keepForm{ScreenModule::form};
    ModuleRegistry::ScopedBuilder keepReport{ScreenModule::report};
    ModuleRegistry::ScopedBuilder keepCalendar{ScreenModule::calendar};

    void SetUp() override {
        TaskRunTest::SetUp();
        for (auto module : {ScreenModule::recordSummary, ScreenModule::report, ScreenModule::calendar}) {
            ModuleRegistry::registerModule(module, [this, module](const ReportModuleArguments& arguments) {
                reports.emplace_back(module, arguments);
                built.push_back(UIKit::UIViewController::make<UIKit::UIViewController>());
                return built.back();
            });
        }
        ModuleRegistry::registerModule(ScreenModule::form, [this](const FormModuleArguments& arguments) {
            forms.push_back(arguments);
            built.push_back(UIKit::UIViewController::make<UIKit::UIViewController>());
            return built.back();
        });
    }

    std::vector<std::pair<ScreenModule, ReportModuleArguments>> reports;
    std::vector<FormModuleArguments> forms;
    std::vector<std::shared_ptr<UIKit::UIViewController>> built;
};

TEST_F(RecordTaskTest, SummariesPageWithTheCustomLayoutAndPrintOrSaveTheirPDFOnceLoaded) {
    RR::RecordPrintOrPDFInfo pdf = *parsedTask("#Print:Orders/3021").type.as<RR::RecordPrintOrPDFInfo>();
    pdf.action = RR::PrintOrPDFInfo::UrlAction::pdf;
    pdf.fileName = "order-3021.pdf";
    struct Case {
        const char* name;
        RR::OpenUrlTask task;
        std::optional<ReportLoadAction> onLoad;
    };
    const std::vector<Case> cases = {
        {"summary", parsedTask("#Report:Orders/3021"), std::nullopt},
        {"print", parsedTask("#Print:Orders/3021"),
         ReportLoadAction{ReportLoadAction::Kind::print, std::nullopt}},
        {"pdf", makeTask("#Print:Orders/3021", RR::WindowType::newWindow(), pdf),
         ReportLoadAction{ReportLoadAction::Kind::pdf, "order-3021.pdf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        EXPECT_EQ(runAndSettle({c.task}), OpenUrlManagerStatus::success);
        ASSERT_EQ(reports.size(), 1u);
        const auto& [module, arguments] = reports[0];
        EXPECT_EQ(module, ScreenModule::recordSummary);
        EXPECT_EQ(arguments.recordID, "3021");
        ASSERT_TRUE(arguments.component);
        EXPECT_EQ(arguments.component->linkName(), "Orders");
        EXPECT_EQ(arguments.component->type(), RR::ComponentType::recordSummary);
        EXPECT_EQ(arguments.component->application().appOwnerName, "acme");
        ASSERT_TRUE(arguments.viewConfiguration);
        EXPECT_TRUE(arguments.viewConfiguration->showPageNumber);
        EXPECT_TRUE(arguments.viewConfiguration->allowsPaging);
        EXPECT_EQ(arguments.viewConfiguration->summaryType, DetailViewConfiguration::SummaryType::custom);
        EXPECT_FALSE(arguments.viewConfiguration->showCloseButton);
        EXPECT_EQ(arguments.onLoadAction, c.onLoad);
        root->popToRootViewController(false);
        driver->advance(1);
    }
}

TEST_F(RecordTaskTest, AnEditOfAnUnknownFormOpensInEditAccessUnderTheStandByTheme) {
    EXPECT_EQ(runAndSettle({parsedTask("#Form:Order_Form/edit/3021")}), OpenUrlManagerStatus::success);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].accessType, RR::FormAccessType::editRecord);
    EXPECT_EQ(forms[0].recordLinkId, "3021");
    ASSERT_TRUE(forms[0].component);
    EXPECT_EQ(forms[0].component->linkName(), "Order_Form");
    ASSERT_EQ(built.size(), 1u);
    auto& carrier = holder(*built[0]);
    EXPECT_EQ(carrier.theme(), OpenURLUtil::standByTheme());
    EXPECT_FALSE(carrier.languageLayout());
    ASSERT_TRUE(carrier.parentApplication());
    EXPECT_EQ(carrier.parentApplication()->appLinkName, "crm");
}

TEST_F(RecordTaskTest, AReportPrintsOrExportsItsPDFAndOtherKindsOpenWithoutPrinting) {
    using UrlAction = RR::PrintOrPDFInfo::UrlAction;
    const RR::SectionList sections(RR::Application::minimal("acme", "crm"), {}, std::nullopt, false);
    auto component = [](RR::ComponentType type) {
        return RR::Component(RR::Application::minimal("acme", "crm"), "Orders", "Orders", type, false,
                             RR::ThemeColor::blue, std::nullopt, std::nullopt, std::nullopt);
    };
    struct Case {
        RR::ComponentType type;
        UrlAction action;
        ScreenModule module;
        std::optional<ReportLoadAction> onLoad;
    };
    const std::vector<Case> cases = {
        {RR::ComponentType::report, UrlAction::print, ScreenModule::report, ReportLoadAction{}},
        {RR::ComponentType::report, UrlAction::none, ScreenModule::report, ReportLoadAction{}},
        {RR::ComponentType::report, UrlAction::pdf, ScreenModule::report,
         ReportLoadAction{ReportLoadAction::Kind::pdfExport, std::nullopt}},
        {RR::ComponentType::calendar, UrlAction::print, ScreenModule::calendar, std::nullopt},
    };
    for (const auto& c : cases) {
        reports.clear();
        auto shown = OpenURLTaskScreens::printController({component(c.type), sections}, c.action);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].first, c.module);
        EXPECT_EQ(reports[0].second.onLoadAction, c.onLoad);
        ASSERT_TRUE(holder(*shown).parentApplication());
        EXPECT_EQ(holder(*shown).parentApplication()->appOwnerName, "acme");
    }
}

}  // namespace
}  // namespace urltasks_run_test
