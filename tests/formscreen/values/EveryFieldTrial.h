#pragma once
// The screen trials' fixture: a copy of the sample application whose
// every-field form a trial may rewrite first (its signature no longer
// required, so that its records can be stored), on a phone or a tablet;
// the form opened as a link opens it, what it holds, a field's cell found
// as a person finds it by its name, and the message line under it.

#include "../FormScreenFixture.h"

#include "Form/Cells/FieldCell.h"
#include "Form/Cells/TextCells/TextInputCell.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/Pickers/DatePicker.h"
#include "Form/Pickers/DatePickerViewController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "UISDK/ComponentDetail.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "support/WrittenDates.h"

#include "BuildPaths.h"
#include "Foundation/Calendar.h"
#include "Foundation/TimeZone.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <unistd.h>

namespace formscreen {

class EveryFieldTrial : public FormScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        if (GetParam()) useTablet();
    }
    void TearDown() override {
        screen.reset();
        FormScreenFixture::TearDown();
        if (!scratch.empty()) std::filesystem::remove_all(scratch);
    }
    const char* device() const { return GetParam() ? "tablet" : "phone"; }
    // From now on the backend reads a fresh copy of the sample application
    // whose every-field form `patch` has rewritten, with `report` (a
    // report document's text) as its "All_Fields" report when given.
    void useSampleCopy(const std::function<void(std::string&)>& patch, const std::string& report = "") {
        namespace fs = std::filesystem;
        if (scratch.empty())
            scratch = fs::temp_directory_path() / ("plx-every-field-trial-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "data");
        const auto sample = scratch / "sample";
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", sample, fs::copy_options::recursive);
        const auto app = sample / "apps" / "plexora_demo" / "field_catalog";
        const auto form = app / "forms" / "every_field.json";
        std::string definition;
        {
            std::ifstream in(form);
            definition.assign(std::istreambuf_iterator<char>(in), {});
        }
        const auto signature = definition.find("\"customer_signature\"");
        const auto required = definition.find("\"required\": true", signature);
        ASSERT_NE(required, std::string::npos) << "the form requires no signature";
        definition.replace(required, std::string("\"required\": true").size(), "\"required\": false");
        if (patch) patch(definition);
        std::ofstream(form, std::ios::trunc) << definition;
        if (!report.empty()) {
            fs::create_directories(app / "reports");
            std::ofstream(app / "reports" / "All_Fields.json") << report;
        }
        RIRavaRodidirov::ServiceLocator::setDefaultBackendFolders(sample, scratch / "data");
    }
    // A patch for useSampleCopy: the customer's name is not asked for, so a
    // record may hold the fields a trial fills alone.
    static void nameNotRequired(std::string& definition) {
        const auto name = definition.find("\"customer_name\"");
        const auto required = definition.find("\"required\": true", name);
        if (name != std::string::npos && required != std::string::npos)
            definition.replace(required, std::string("\"required\": true").size(), "\"required\": false");
    }
    // A bulk edit's question before it empties the chosen fields left empty,
    // agreed to as a person who means it does; false when none is asked.
    bool agreeToEmptying() {
        const auto alert = driver->alert();
        if (!alert || alert->message.rfind("Submitting empties ", 0) != 0 || alert->actions.empty())
            return false;
        (void)driver->tapAlertAction(alert->actions.front());
        settle();
        advance(3);
        settle();
        return true;
    }
    // The every-field form as a link opens it, with the link's query.
    void openEveryField(const std::optional<std::string>& query) {
        screen.reset();
        auto detail = plexora::ComponentDetail::make("plexora_demo", "field_catalog", "every_field",
                                                     std::string("Every Field"), query);
        ASSERT_TRUE(detail);
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::KQUIService::getViewControllerForForm(*detail, nullptr));
        ASSERT_TRUE(screen);
        showOnStack(screen);
        settle();
        driver->pump();
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    // The bulk edit of the "All_Fields" report's records, as its selection
    // opens it, with the fields `chosen` takes, as the field selection
    // chooses them; false when its form did not load.
    bool openBulkEdit(const std::vector<std::string>& recordIDs,
                      const std::function<bool(const RIRavaRodidirov::FieldProtocol&)>& chosen) {
        namespace RR = RIRavaRodidirov;
        auto report = plexora::ComponentDetail::make("plexora_demo", "field_catalog", "All_Fields",
                                                     std::string("All Fields"), std::nullopt);
        std::optional<RR::Result<RR::Form>> loaded;
        RR::KQFormAPIService::shared().fetchForBulkEditingRecordsIn(
            RR::Reports::reportInfo(report->coreComponent(RR::ComponentType::report)), "every_field",
            [&](RR::Result<RR::Form> answer) { loaded = std::move(answer); });
        for (int second = 0; second < 30 && !loaded; ++second) advance(1);
        if (!loaded || !*loaded) return false;
        std::vector<RR::FieldPtr> fields;
        for (const auto& field : (*loaded)->fields())
            if (chosen(*field)) fields.push_back(field);
        auto form = std::make_shared<RR::Form>(**loaded);
        form->replace(std::move(fields));
        screen.reset();
        plexora::FormModuleArguments arguments;
        arguments.form = form;
        arguments.accessType = RR::FormAccessType::bulkEdit;
        arguments.viewLinkName = "All_Fields";
        arguments.bulkRecordLinkIds = recordIDs;
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::ModuleRegistry::build(plexora::ScreenModule::form, arguments));
        EXPECT_TRUE(screen);
        if (!screen) return false;
        showOnStack(screen);
        settle();
        driver->pump();
        return true;
    }
    std::optional<RIRavaRodidirov::Form> engineForm() {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        return presenter ? presenter->interactor()->form() : std::nullopt;
    }
    // The text the form holds for a field.
    std::string held(const std::string& linkName) {
        const auto form = engineForm();
        const auto field = form ? form->getField(linkName) : nullptr;
        const auto value = field ? field->getValue() : RIRavaRodidirov::InputValues::none();
        const auto* text = value.as<RIRavaRodidirov::TextFieldValue>();
        return text ? text->value : "";
    }
    // The cell's editor a person reads the name of, scrolled into view.
    UIKit::UITextView* onScreen(UIKit::UITableView& table, const std::string& name) {
        for (int tries = 0; tries < 200; ++tries) {
            if (auto* field = dynamic_cast<UIKit::UITextView*>(driver->findTextInput(name));
                field && driver->visibleRect(*field).height() > 0)
                return field;
            const auto before = table.contentOffset().y;
            driver->scroll(table, {0, before + table.bounds().height() / 3});
            if (table.contentOffset().y == before) driver->scroll(table, {0, 0});
        }
        return nullptr;
    }
    // The field tapped as a person does until it has the caret.
    UIKit::UITextView* focused(UIKit::UITableView& table, const std::string& name) {
        for (int tries = 0; tries < 6; ++tries) {
            auto* editor = onScreen(table, name);
            if (!editor) return nullptr;
            if (driver->tap(*editor) && editor->isFirstResponder()) return editor;
            driver->scroll(table, {0, table.contentOffset().y + table.bounds().height() / 4});
        }
        return nullptr;
    }
    // The day a person spins a date field's wheel to, at noon in the
    // device's zone, and Done: on a phone the field's keyboard, on a tablet
    // its pop-over. False when no picker opened.
    bool pickDate(UIKit::UITableView& table, const std::string& displayName,
                  const writtendates::WallClock& day) {
        // A field under the form's footer is scrolled up first.
        UIKit::UITextView* editor = nullptr;
        for (int tries = 0; tries < 6 && !editor; ++tries) {
            auto* found = onScreen(table, displayName);
            if (!found) return false;
            if (driver->tap(*found))
                editor = found;
            else
                driver->scroll(table, {0, table.contentOffset().y + table.bounds().height() / 4});
        }
        if (!editor) return false;
        advance(1);
        auto picker = std::dynamic_pointer_cast<plexora::DatePicker>(editor->inputView());
        auto popover =
            std::dynamic_pointer_cast<plexora::DatePickerViewController>(driver->presentedController());
        if (!editor->isFirstResponder()) picker = popover ? popover->picker() : nullptr;
        if (!picker) return false;
        Foundation::Calendar calendar;
        calendar.setTimeZone(Foundation::TimeZone::current());
        Foundation::DateComponents parts;
        parts.year = day.year;
        parts.month = day.month;
        parts.day = day.day;
        parts.hour = 12;
        const auto date = calendar.date(parts);
        if (!date) return false;
        // Turned as a person turns it; a day it already shows stays as given.
        picker->pick(*date);
        if (editor->isFirstResponder()) {
            picker->doneClicked();
        } else if (!driver->tapButton("Done")) {
            return false;
        }
        advance(1);
        return true;
    }
    // The edit ended and the form saved with its Submit or Update, as it
    // names it; true once it has answered.
    bool saveForm() {
        window->endEditing(true);
        driver->pump();
        scrollToEnd(*screen->tableView());
        if (!driver->tapButton("Submit") && !driver->tapButton("Update")) return false;
        settle();
        advance(3);
        settle();
        return true;
    }
    // The message line of the cell an editor is in; empty when none shows.
    static std::string messageOf(const UIKit::UIView& editor) {
        for (auto* view = editor.superview(); view; view = view->superview()) {
            auto* cell = dynamic_cast<plexora::FieldCell*>(view);
            if (!cell) continue;
            const UIKit::UILabel* lines[] = {cell->errorLabel().get(), nullptr};
            if (const auto* text = dynamic_cast<const plexora::TextInputCell*>(cell))
                lines[1] = text->errorTextLabel().get();
            for (const auto* label : lines)
                if (label && !label->isHidden() && !label->text().empty()) return label->text();
            return "";
        }
        return "";
    }
    // A link's query value: everything but the unreserved characters
    // percent-encoded, as a careful link writer does.
    static std::string queryValue(const std::string& text) {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
        return out;
    }

    std::shared_ptr<plexora::FormViewController> screen;
    std::filesystem::path scratch;
};

}  // namespace formscreen
