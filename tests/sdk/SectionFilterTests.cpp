/*
 * Checks how SectionListInteractor turns a loaded section list into the list it shows and into the
 * results of a search. The interactors are created with fetching off and then told to update, so
 * the lists come from the given sections alone. Results are compared as text from describe(), in
 * the form "Section:Component,Component|Section:Component". The network state is global and
 * affects the settings group, so tests that depend on it set it before building the interactor.
 */
#include "SettingsFixture.h"

#include "SectionList/SectionListInteractor.h"

#include "RIRavaRodidirov/Plexora.h"

#include <gtest/gtest.h>

#include <functional>

using namespace plexora;
using RIRavaRodidirov::Language;
using RIRavaRodidirov::Section;

namespace {

class SectionFilterTest : public SettingsFixture {
protected:
    // Sales shows Orders only; Secret is hidden whole; Ghosts keeps no listed
    // component; Support shows both of its components.
    std::shared_ptr<SectionListInteractor> interactor(Language::LanguageType type,
                                                      bool connectionReferenced) {
        // The language type reaches the interactor through the application and the connection flag
        // through the section list. Together with the network state they decide whether the
        // settings group appears.
        auto app = RIRavaRodidirov::Application::minimal("jane", "field_service");
        Language language;
        language.type = type;
        app.language = language;
        std::vector<Section> sections = {
            Section("Sales", "sales", {}, false,
                    {listed("Orders"), listed("Hidden Report", Listing::hidden),
                     listed("Bare", Listing::noProperty)}),
            Section("Secret", "secret", {}, true, {listed("Visible In Hidden")}),
            Section("Ghosts", "ghosts", {}, false, {listed("Ghost", Listing::hidden)}),
            Section("Support", "support", {}, false,
                    {listed("Tickets"), listed("order notes"), listed("Café")}),
        };
        auto made = SectionListInteractor::create(
            RIRavaRodidirov::SectionList(app, std::move(sections), std::nullopt, connectionReferenced), false,
            std::nullopt);
        // This brings the visible list up to date with the network state of the moment, which is
        // why callers set that state before calling this helper.
        made->updateSections();
        return made;
    }
};

TEST_F(SectionFilterTest, VisibleListKeepsListedComponentsAndAddsTheSettingsGroupOnlyWhenItApplies) {
    // Sales loses the hidden component and the one without a view property. Secret goes although
    // its own component is listed, and Ghosts goes because none of its components is left.
    const std::string visible = "Sales:Orders|Support:Tickets,order notes,Café";
    struct Case {
        Language::LanguageType type;
        bool connectionReferenced;
        bool online;
        std::string expected;
    };
    // In these rows the group needs the network and, besides that, either the userChoice language
    // type or a referenced connection. The third row meets both of the latter and still gets no
    // group, because it is offline.
    const Case cases[] = {
        {Language::LanguageType::userChoice, false, true, visible + "|Other:"},
        {Language::LanguageType::fixed, true, true, visible + "|Other:"},
        {Language::LanguageType::userChoice, true, false, visible},
        {Language::LanguageType::fixed, false, true, visible},
        {Language::LanguageType::device, false, true, visible},
    };
    for (const auto& c : cases) {
        // The last digit is the connection flag and the digits before it are the language type;
        // the network state is not part of the number.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.connectionReferenced);
        RIRavaRodidirov::setNetworkAvailable(c.online);
        auto made = interactor(c.type, c.connectionReferenced);
        EXPECT_EQ(describe(made->visibleSectionList()), c.expected);
        EXPECT_EQ(made->sectionList().sections().size(), 4u) << "the loaded list is never changed";
    }
}

// A list that shows everything it loaded is the loaded list, held once; any
// one thing left out, or the settings group added, makes a list of its own.
TEST_F(SectionFilterTest, VisibleListIsTheLoadedOneOnlyWhenItListsEverything) {
    using Sections = std::vector<Section>;
    // Builds the sections anew on each call, so a case can alter its copy without affecting the
    // next one.
    const auto full = [] {
        return Sections{Section("Sales", "sales", {}, false, {listed("Orders"), listed("Quotes")}),
                        Section("Support", "support", {}, false, {listed("Tickets")})};
    };
    const std::string everything = "Sales:Orders,Quotes|Support:Tickets";
    struct Case {
        const char* name;
        std::function<void(Sections&)> change;
        Language::LanguageType language;
        bool shared;
        std::string expected;
    };
    // An empty list counts as showing everything, so it is shared too. A section without
    // components is left out of the visible list, which makes that list a separate one even though
    // its text equals the full one.
    const Case cases[] = {
        {"everything listed", [](Sections&) {}, Language::LanguageType::fixed, true, everything},
        {"no sections", [](Sections& s) { s.clear(); }, Language::LanguageType::fixed, true, ""},
        {"the settings group added", [](Sections&) {}, Language::LanguageType::userChoice, false,
         everything + "|Other:"},
        {"a component hidden", [](Sections& s) { s[0].components[1] = listed("Quotes", Listing::hidden); },
         Language::LanguageType::fixed, false, "Sales:Orders|Support:Tickets"},
        {"a component without a view property",
         [](Sections& s) { s[1].components[0] = listed("Tickets", Listing::noProperty); },
         Language::LanguageType::fixed, false, "Sales:Orders,Quotes"},
        {"a section hidden", [](Sections& s) { s[1].isHidden = true; }, Language::LanguageType::fixed, false,
         "Sales:Orders,Quotes"},
        {"a section without components",
         [](Sections& s) { s.push_back(Section("Empty", "empty", {}, false, {})); },
         Language::LanguageType::fixed, false, everything},
    };
    RIRavaRodidirov::setNetworkAvailable(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = RIRavaRodidirov::Application::minimal("jane", "field_service");
        Language language;
        language.type = c.language;
        app.language = language;
        Sections sections = full();
        c.change(sections);
        // The count has to be taken here, because the sections are moved into the list just below.
        const auto loadedCount = sections.size();
        auto made = SectionListInteractor::create(
            RIRavaRodidirov::SectionList(app, std::move(sections), std::nullopt, false), false, std::nullopt);
        made->updateSections();
        EXPECT_EQ(describe(made->visibleSectionList()), c.expected);
        // Compares addresses, not contents: the two lists must return the very same vector when
        // nothing is left out or added. In the case of the section without components the text
        // alone would not show the difference, since describe() gives the full text either way.
        EXPECT_EQ(&made->visibleSectionList().sections() == &made->sectionList().sections(), c.shared);
        EXPECT_EQ(made->sectionList().sections().size(), loadedCount) << "the loaded list is never changed";
    }
}

TEST_F(SectionFilterTest, SettingsGroupHasNoIconAndNoComponents) {
    auto made = interactor(Language::LanguageType::userChoice, false);
    // The group is added after the loaded sections, so it is the last one; without it, this would
    // be Support.
    const auto& group = made->visibleSectionList().sections().back();
    EXPECT_EQ(group.sectionLinkName, "Other");
    EXPECT_TRUE(group.icon.isNone());
    EXPECT_FALSE(group.isHidden);
    EXPECT_TRUE(group.components.empty());
}

// A search keeps the matching components under their sections and drops sections left with none.
// "ORD" therefore gives Orders under Sales and "order notes" under Support, without Tickets and
// Café.
TEST_F(SectionFilterTest, SearchMatchesComponentNamesIgnoringCaseOnly) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        Language::LanguageType type;
        bool online;
        std::string expected;
    };
    const auto choice = Language::LanguageType::userChoice;
    const auto fixed = Language::LanguageType::fixed;
    // "sales" finds nothing because it occurs only as a section name. The settings group is the
    // exception: it has no components and is found by its label, which contains "sett", although
    // describe() prints it as "Other". "CAFÉ" finds "Café" but "cafe" does not, so letter case is
    // ignored beyond ASCII while accents still count.
    const Case cases[] = {
        {"no text gives the visible list", std::nullopt, choice, true,
         "Sales:Orders|Support:Tickets,order notes,Café|Other:"},
        {"empty text gives the visible list", "", fixed, true,
         "Sales:Orders|Support:Tickets,order notes,Café"},
        {"capitals match small letters anywhere", "ORD", fixed, true, "Sales:Orders|Support:order notes"},
        {"section names are not searched", "sales", fixed, true, ""},
        {"hidden components are not found", "hidden", fixed, true, ""},
        {"the settings label alone", "sett", choice, true, "Other:"},
        {"settings label offline", "sett", choice, false, ""},
        {"settings label without the condition", "sett", fixed, true, ""},
        {"no diacritic folding", "cafe", fixed, true, ""},
        {"spaces are not trimmed", " notes", fixed, true, "Support:order notes"},
        {"accented letters", "CAFÉ", fixed, true, "Support:Café"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The interactor is built online in every case, and the case's own state is set only
        // afterwards. In the offline "sett" case the visible list was thus made while the group
        // applied, and the search must still leave it out, so the network state counts at the time
        // of the search.
        RIRavaRodidirov::setNetworkAvailable(true);
        auto made = interactor(c.type, false);
        RIRavaRodidirov::setNetworkAvailable(c.online);
        EXPECT_EQ(describe(made->filteredSectionList(c.text)), c.expected);
    }
}

// describe() prints only sections and components, so the other tests would not notice a search
// result that lost its application, environment or connection flag. The values here are a stage
// environment and a set flag, so that plain defaults would not pass.
TEST_F(SectionFilterTest, SearchResultKeepsTheListsApplicationAndEnvironment) {
    auto app = RIRavaRodidirov::Application::minimal("jane", "field_service");
    const RIRavaRodidirov::EnvironmentInfo environment{RIRavaRodidirov::Environment::stage, "u1"};
    auto made = SectionListInteractor::create(
        RIRavaRodidirov::SectionList(app, {Section("S", "s", {}, false, {listed("Orders")})}, environment,
                                     true),
        false, std::nullopt);
    made->updateSections();
    const auto found = made->filteredSectionList("ord");
    EXPECT_EQ(found.application(), app);
    EXPECT_EQ(found.environmentInfo(), environment);
    EXPECT_TRUE(found.isConnectionReferenced());
}

}  // namespace
