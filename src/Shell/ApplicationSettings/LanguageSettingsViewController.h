#pragma once
// The settings screen of an application: the user picks the language the
// application is shown in, among those its section list offers. Done stores
// the choice per application and asks the layout to fetch its list again.

#include "Parent/ParentTableViewController.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Language.h"
#include "RIRavaRodidirov/SectionList.h"

#include "UIKit/UITableView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class SectionLanguageSettingProtocol;

struct LanguageSettingsDataSource {
    // The marked language is the one whose code is stored for the
    // application; the default-choice language takes no part.
    LanguageSettingsDataSource(std::vector<RIRavaRodidirov::Language::LanguageInfo> languages,
                               const std::optional<RIRavaRodidirov::Language::LanguageInfo>& defaulChoiceLanguage,
                               RIRavaRodidirov::Application applicationInfo);

    // "en" reads as the default-language label; any other as its own name.
    std::optional<std::string> languageName(const Foundation::IndexPath& indexPath) const;

    std::vector<RIRavaRodidirov::Language::LanguageInfo> languages;
    RIRavaRodidirov::Application application;
    std::optional<RIRavaRodidirov::Language::LanguageInfo> selectedLanguageCode;
    std::vector<std::string> languageCode;
};

class LanguageSettingsViewController : public ParentTableViewController,
                                       public UIKit::UITableViewDataSource,
                                       public UIKit::UITableViewDelegate {
public:
    explicit LanguageSettingsViewController(RIRavaRodidirov::SectionList sectionList);
    ~LanguageSettingsViewController() override;

    void setSectionPresenter(std::shared_ptr<SectionLanguageSettingProtocol> presenter) {
        m_sectionPresenter = std::move(presenter);
    }
    const RIRavaRodidirov::SectionList& sectionList() const { return m_sectionList; }

    void viewDidLoad() override;
    // Done: closes the screen, stores the marked language and asks for a reload.
    void setLanguage();

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

    std::string className() const override;

private:
    // Strong: the layout presenter lives on while its settings screen is open.
    std::shared_ptr<SectionLanguageSettingProtocol> m_sectionPresenter;
    RIRavaRodidirov::SectionList m_sectionList;
    LanguageSettingsDataSource m_settingsData;
};

class SectionListSettingsRouter {
public:
    SectionListSettingsRouter() = delete;
    static std::shared_ptr<LanguageSettingsViewController> createModule(
        const RIRavaRodidirov::SectionList& sectionList, const std::shared_ptr<SectionLanguageSettingProtocol>& presenter);
};

}  // namespace plexora
