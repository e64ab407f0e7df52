/*
 * Shows the offered languages as a table with a checkmark on the chosen one, and keeps a tap apart
 * from a stored choice. The data source holds two lists in the same order, the languages and their
 * codes, and a table row is an index into both. A tap moves the mark in memory and redraws the
 * table; setLanguage then leaves the screen, stores the mark and tells the presenter, in that
 * order. The router at the end builds the screen and gives it that presenter.
 */
#include "Shell/ApplicationSettings/LanguageSettingsViewController.h"

#include "Extensions/UIView+Layout.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "SectionList/Utils/FontManager.h"
#include "Shell/OneColumnLayout/OneColumnProtocols.h"
#include "Utilities/Translator.h"

#include "Foundation/Locale.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

namespace {
// Registration in viewDidLoad and the dequeue in cellForRow have to use the same identifier.
constexpr const char* cellIdentifier = "UITableViewCell";
}

// languageCode is filled from languages in the same order, so row 2 means the same language in
// both. The row count comes from one list and a tap reads the other, so a change to one has to be
// made to both. A stored code that matches no offered language leaves the selection empty, and no
// row is marked.
LanguageSettingsDataSource::LanguageSettingsDataSource(
    std::vector<RIRavaRodidirov::Language::LanguageInfo> languageList,
    const std::optional<RIRavaRodidirov::Language::LanguageInfo>&, RIRavaRodidirov::Application applicationInfo)
    : languages(std::move(languageList)), application(std::move(applicationInfo)) {
    for (const auto& language : languages) languageCode.push_back(language.languageCode);
    if (auto stored = ApplicationUtil::languageCode(application)) {
        for (const auto& language : languages) {
            if (language.languageCode == *stored) {
                selectedLanguageCode = language;
                // With a repeated code the first entry is taken.
                break;
            }
        }
    }
}

// A row outside the list gives no name: with three languages, rows -1 and 3 both give none. Other
// than for "en", the code serves both as the locale and as the language asked for, so "fr" is
// named in French.
std::optional<std::string> LanguageSettingsDataSource::languageName(const Foundation::IndexPath& indexPath) const {
    if (indexPath.row < 0 || indexPath.row >= long(languageCode.size())) return std::nullopt;
    const auto& code = languageCode[std::size_t(indexPath.row)];
    if (code == "en") return KQLocalizedString("sectionsettings.label.defaultlanguage");
    return Foundation::Locale(code).localizedStringForLanguageCode(code);
}

LanguageSettingsViewController::LanguageSettingsViewController(RIRavaRodidirov::SectionList sectionList)
    : ParentTableViewController(UIKit::UITableViewStyle::grouped),
      m_sectionList(std::move(sectionList)),
      m_settingsData(m_sectionList.language().languages, m_sectionList.language().defaultLanguage,
                     m_sectionList.application()) {}

LanguageSettingsViewController::~LanguageSettingsViewController() = default;

void LanguageSettingsViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    setTitle(KQLocalizedString("sectionsettings.label.selectlanguage"));
    // A reserved item from the holder takes the left place; without one the navigation item is
    // left as it is.
    if (auto reserved = holder(*this).reservedLeftBarButtonItem()) navigationItem().setLeftBarButtonItem(reserved);
    auto& table = *tableView();
    // The cell class must be registered before the table asks for rows, because dequeuing by index
    // path needs a registered identifier.
    table.registerCell<UIKit::UITableViewCell>(cellIdentifier);
    table.setDataSource(sharedAs<LanguageSettingsViewController>());
    table.setDelegate(sharedAs<LanguageSettingsViewController>());
    auto done = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.done"), UIKit::UIBarButtonItemStyle::done);
    done->setTarget(std::static_pointer_cast<LanguageSettingsViewController>(sharedController()),
                    &LanguageSettingsViewController::setLanguage);
    navigationItem().setRightBarButtonItem(done);
}

void LanguageSettingsViewController::setLanguage() {
    // Kept alive through the pop: the presenter is told after the screen left.
    auto self = sharedController();
    if (auto navigation = navigationController()) navigation->popViewController(true);
    // The code is stored before the presenter is told, so the reload that follows runs with the
    // new language already in place.
    ApplicationUtil::setLanguageCode(m_settingsData.selectedLanguageCode, m_sectionList.application());
    if (m_sectionPresenter) m_sectionPresenter->reloadSectionList(ApplicationUtil::environmentInfoForTopMostApplication());
}

long LanguageSettingsViewController::numberOfRows(UIKit::UITableView&, long) {
    return long(m_settingsData.languageCode.size());
}

// Cells are reused, so text, font, alignment and accessory are set again on each call. The row
// indexes languageCode directly and relies on numberOfRows having given that list's size.
std::shared_ptr<UIKit::UITableViewCell> LanguageSettingsViewController::cellForRow(
    UIKit::UITableView& table, const Foundation::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell(cellIdentifier, indexPath);
    cell->setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    auto* label = cell->textLabel();
    label->setText(m_settingsData.languageName(indexPath));
    // The label keeps its current point size; the font manager is asked for a regular font of that
    // size.
    label->setFont(FontManager::shared().customFont(label->font().pointSize(), UIKit::UIFontWeight::regular));
    label->setTextAlignment(appLayoutIsRightToLeft() ? UIKit::NSTextAlignment::right : UIKit::NSTextAlignment::left);
    const auto& selected = m_settingsData.selectedLanguageCode;
    // The mark compares codes and not row numbers, so it needs no stored index. With no selection
    // it is false for all rows.
    const bool marked = selected && selected->languageCode == m_settingsData.languageCode[std::size_t(indexPath.row)];
    cell->setAccessoryType(marked ? UIKit::UITableViewCellAccessoryType::checkmark
                                  : UIKit::UITableViewCellAccessoryType::none);
    return cell;
}

// Nothing is stored here, so leaving without Done drops the new mark. The whole table is reloaded
// because two rows may change: the one that loses the checkmark and the one that gains it.
void LanguageSettingsViewController::didSelectRow(UIKit::UITableView& table, const Foundation::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= long(m_settingsData.languages.size())) return;
    m_settingsData.selectedLanguageCode = m_settingsData.languages[std::size_t(indexPath.row)];
    table.reloadData();
}

std::string LanguageSettingsViewController::className() const { return "LanguageSettingsViewController"; }

// The presenter is handed over after construction. With a null one the screen still stores the
// language but asks for no reload.
std::shared_ptr<LanguageSettingsViewController> SectionListSettingsRouter::createModule(
    const RIRavaRodidirov::SectionList& sectionList, const std::shared_ptr<SectionLanguageSettingProtocol>& presenter) {
    auto screen = UIKit::UIViewController::make<LanguageSettingsViewController>(sectionList);
    screen->setSectionPresenter(presenter);
    return screen;
}

}  // namespace plexora
