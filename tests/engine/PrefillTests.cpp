// Field values from a query, embed properties, and the task after a submit.
#include "engine/EngineTestSupport.h"

#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/Plexora.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace {

using plexora::FormInteractor;
using RIRavaRodidirov::ButtonType;
using RIRavaRodidirov::WindowType;

std::shared_ptr<RIRavaRodidirov::AddressField> addressField() {
    auto field = std::make_shared<RIRavaRodidirov::AddressField>(named("address"));
    for (const auto* link : {"address_line_1", "district_city"}) {
        RIRavaRodidirov::SubField sub;
        sub.type = RIRavaRodidirov::SubFieldType::addressLine1;
        sub.linkName = link;
        sub.value = RIRavaRodidirov::TextFieldValue{};
        field->subFieldList.push_back(sub);
    }
    return field;
}

std::string subText(const Form& form, const std::string& sub) {
    const auto* composite =
        dynamic_cast<const RIRavaRodidirov::CompositeFieldProtocol*>(form.getField("address").get());
    const auto value = composite ? composite->getValue(sub) : std::nullopt;
    const auto* textValue = value ? std::get_if<RIRavaRodidirov::TextFieldValue>(&*value) : nullptr;
    return textValue ? textValue->value : "<none>";
}

TEST(PrefillTest, QueryValuesReachFieldsAndCompositeSubFields) {
    auto agree = std::make_shared<RIRavaRodidirov::DecisionBox>(named("agree"), true);
    auto subForm = std::make_shared<RIRavaRodidirov::SubFormField>(named("items"));
    const Form form = makeForm({text("name", "old"), addressField(), agree, subForm});
    struct Case {
        const char* name;
        std::map<std::string, std::string> values;
        std::string expectedName;
        std::string expectedLine1;
        std::string expectedCity;
    } cases[] = {
        {"unknown field changes nothing", {{"nothing", "x"}}, "old", "", ""},
        {"plain field", {{"name", "Ann"}}, "Ann", "", ""},
        {"sub-field", {{"address.address_line_1", "Main St"}}, "old", "Main St", ""},
        {"third part ignored", {{"address.district_city.extra", "Oslo"}}, "old", "", "Oslo"},
        {"two sub-fields of one field",
         {{"address.address_line_1", "Main"}, {"address.district_city", "Oslo"}},
         "old",
         "Main",
         "Oslo"},
        {"leading dot names no field", {{".address_line_1", "x"}}, "old", "", ""},
        {"dotted key on a plain field", {{"name.first", "x"}}, "old", "", ""},
        {"dotted key on a sub-form", {{"items.x", "y"}}, "old", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto filled = FormInteractor::populateFormFromFieldValueDict(form, c.values);
        ASSERT_TRUE(filled);
        EXPECT_EQ(textOf(*filled, "name"), c.expectedName);
        EXPECT_EQ(subText(*filled, "address_line_1"), c.expectedLine1);
        EXPECT_EQ(subText(*filled, "district_city"), c.expectedCity);
    }
    // A text that gives no value leaves the earlier value in place.
    const auto refused = FormInteractor::populateFormFromFieldValueDict(
        form, std::map<std::string, std::string>{{"agree", "maybe"}});
    EXPECT_EQ(refused->getField("agree")->getValue(),
              RIRavaRodidirov::InputValues(RIRavaRodidirov::DecisionFieldValue{true}));
    EXPECT_FALSE(FormInteractor::populateFormFromFieldValueDict(form, std::nullopt));
    EXPECT_FALSE(
        FormInteractor::populateFormFromFieldValueDict(std::nullopt, std::map<std::string, std::string>{}));
    EXPECT_EQ(
        textOf(*FormInteractor::populateFormFromFieldValueDict(form, std::map<std::string, std::string>{}),
               "name"),
        "old");
}

class EmbedTest : public EngineFixture {
protected:
    std::shared_ptr<FormInteractor> withEmbed(OMLKit::EmbedProperties::Attributes attributes) {
        auto interactor = makeInteractor();
        interactor->embedProperties = OMLKit::EmbedProperties(std::move(attributes));
        return interactor;
    }
    Form buttonsForm() {
        Form form = makeForm({}, "order",
                             {button(ButtonType::submit, "Submit"), button(ButtonType::reset, "Reset"),
                              button(ButtonType::submit, "Send"), button(ButtonType::saveDraft, "Draft")});
        form.successMessage = "Saved.";
        return form;
    }
};

TEST_F(EmbedTest, CaptionsAndMessageReplaceOnlyWhatIsGiven) {
    struct Case {
        const char* name;
        OMLKit::EmbedProperties::Attributes attributes;
        std::vector<std::string> captions;
        std::string message;
    } cases[] = {
        {"nothing given", {}, {"Submit", "Reset", "Send", "Draft"}, "Saved."},
        {"empty message given", {{"kq_SuccessMessage", ""}}, {"Submit", "Reset", "Send", "Draft"}, ""},
        {"submit caption with empty reset caption",
         {{"kq_SubmitCaption", "Go"}, {"kq_ResetCaption", ""}},
         {"Go", "Reset", "Go", "Draft"},
         "Saved."},
        {"reset caption", {{"kq_ResetCaption", "Clear"}}, {"Submit", "Clear", "Send", "Draft"}, "Saved."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Form result = withEmbed(c.attributes)->addEmbedProperties(buttonsForm());
        std::vector<std::string> captions;
        for (const auto& b : result.buttons) captions.push_back(b.displayName);
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(result.successMessage, c.message);
    }
    EXPECT_TRUE(withEmbed({{"kq_SubmitCaption", "Go"}})->addEmbedProperties(makeForm({})).buttons.empty());
}

TEST_F(EmbedTest, SuccessUrlNeedsItsWindowToReplaceTheFormsTask) {
    Form form = makeForm({});
    RIRavaRodidirov::OpenUrlTask kept;
    kept.urlString = "#Form:kept";
    form.nextUrlTask = kept;
    EXPECT_EQ(withEmbed({{"kq_SuccessURL", "#Report:all"}})->addEmbedProperties(form).nextUrlTask->urlString,
              "#Form:kept");
    const auto replaced =
        withEmbed({{"kq_SuccessURL", ""}, {"kq_SuccessURLWindow", "same window"}})->addEmbedProperties(form);
    ASSERT_TRUE(replaced.nextUrlTask);
    EXPECT_EQ(replaced.nextUrlTask->urlString, "");
    EXPECT_EQ(replaced.nextUrlTask->windowType.kind(), WindowType::Kind::sameWindow);
}

class NextTaskTest : public EngineFixture {};

TEST_F(NextTaskTest, SourcesTakePrecedenceInOrder) {
    RIRavaRodidirov::OpenUrlTask componentTask;
    componentTask.urlString = "#Report:from_component";
    RIRavaRodidirov::OpenUrlTask formTask;
    formTask.urlString = "#Report:from_form";
    Form form = makeForm({});
    form.nextUrlTask = formTask;
    struct Case {
        const char* name;
        bool embed;
        bool window;
        bool componentHasTask;
        bool network;
        std::optional<std::string> expected;
        WindowType::Kind kind;
    } cases[] = {
        {"embed with window", true, true, true, true, "#Report:from_embed", WindowType::Kind::sameWindow},
        {"embed without window", true, false, true, false, "#Report:from_embed", WindowType::Kind::newWindow},
        {"component task online", false, false, true, true, "#Report:from_component",
         WindowType::Kind::unspecifiedWindow},
        {"form task online", false, false, false, true, std::nullopt, WindowType::Kind::unspecifiedWindow},
        {"form task offline", false, false, false, false, "#Report:from_form",
         WindowType::Kind::unspecifiedWindow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto base = *component();
        base.setOpenUrlInfo(RIRavaRodidirov::ComponentOpenUrlInfo(
            std::nullopt, std::nullopt, c.componentHasTask ? std::optional(componentTask) : std::nullopt,
            std::nullopt, false));
        FormInteractor interactor(
            FormInteractor::Configuration{.component = std::make_shared<RIRavaRodidirov::Component>(base),
                                          .accessType = RIRavaRodidirov::FormAccessType::newRecord});
        interactor.setForm(form);
        if (c.embed) {
            OMLKit::EmbedProperties::Attributes attributes{{"kq_SuccessURL", "#Report:from_embed"}};
            if (c.window) attributes.emplace("kq_SuccessURLWindow", "same window");
            interactor.embedProperties = OMLKit::EmbedProperties(attributes);
        }
        setNetwork(c.network);
        const auto next = interactor.nextUrlTask();
        ASSERT_EQ(next.has_value(), c.expected.has_value());
        if (!next) continue;
        EXPECT_EQ(next->task.urlString, *c.expected);
        EXPECT_FALSE(next->executeOnParent);
        if (c.embed) {
            EXPECT_EQ(next->task.windowType.kind(), c.kind);
        }
    }
    FormInteractor bare(FormInteractor::Configuration{
        .component = component(), .accessType = RIRavaRodidirov::FormAccessType::newRecord});
    setNetwork(false);
    EXPECT_FALSE(bare.nextUrlTask());
}

TEST_F(NextTaskTest, ParentWindowTaskIsParsedAgainForTheSameWindow) {
    RIRavaRodidirov::OpenUrlTask parentTask;
    parentTask.urlString = "#Report:orders";
    parentTask.windowType = WindowType(static_cast<WindowType::Kind>(4));
    parentTask.target = "stale";
    auto base = *component();
    base.setOpenUrlInfo(
        RIRavaRodidirov::ComponentOpenUrlInfo(std::nullopt, std::nullopt, parentTask, std::nullopt, false));
    FormInteractor interactor(
        FormInteractor::Configuration{.component = std::make_shared<RIRavaRodidirov::Component>(base),
                                      .accessType = RIRavaRodidirov::FormAccessType::newRecord});
    const auto next = interactor.nextUrlTask();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->executeOnParent);
    EXPECT_EQ(next->task.urlString, "#Report:orders");
    EXPECT_EQ(next->task.windowType.kind(), WindowType::Kind::sameWindow);
    EXPECT_EQ(next->task.target, "");
    for (auto kind :
         {WindowType::Kind::unspecifiedWindow, WindowType::Kind::sameWindow, WindowType::Kind::newWindow,
          WindowType::Kind::currentWindow, WindowType::Kind::iframe}) {
        parentTask.windowType = WindowType(kind, "frame");
        base.setOpenUrlInfo(RIRavaRodidirov::ComponentOpenUrlInfo(std::nullopt, std::nullopt, parentTask,
                                                                  std::nullopt, false));
        FormInteractor other(
            FormInteractor::Configuration{.component = std::make_shared<RIRavaRodidirov::Component>(base),
                                          .accessType = RIRavaRodidirov::FormAccessType::newRecord});
        EXPECT_FALSE(other.nextUrlTask()->executeOnParent);
    }
    // A page that embeds the form names the parent window in its own words.
    for (const char* window : {"parent window", "popup window"}) {
        SCOPED_TRACE(window);
        FormInteractor embedded(FormInteractor::Configuration{
            .component = component(), .accessType = RIRavaRodidirov::FormAccessType::newRecord});
        embedded.embedProperties = OMLKit::EmbedProperties(OMLKit::EmbedProperties::Attributes{
            {"kq_SuccessURL", "#Report:orders"}, {"kq_SuccessURLWindow", window}});
        const auto onParent = embedded.nextUrlTask();
        ASSERT_TRUE(onParent);
        EXPECT_TRUE(onParent->executeOnParent);
        EXPECT_EQ(onParent->task.windowType.kind(), WindowType::Kind::sameWindow);
        EXPECT_EQ(onParent->task.urlString, "#Report:orders");
    }
}

}  // namespace
}  // namespace enginetest
