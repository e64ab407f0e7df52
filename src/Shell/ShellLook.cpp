/*
 * Hands a section list's theme, application and language table to a screen, and reloads the
 * navigation controller around it.
 */
#include "Shell/ShellLook.h"

#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "SectionList/Utils/ApplicationUtil.h"

#include "RIRavaRodidirov/SectionList.h"
#include "UIKit/UINavigationController.h"

namespace plexora {

void takeSectionListLook(UIKit::UIViewController& screen, const RIRavaRodidirov::SectionList& sectionList) {
    setTheme(screen, sectionList.themeInfo());
    setParentApplication(screen, sectionList.application());
    setParentLocalizableDictionary(screen, ApplicationUtil::updatedLanguageDict(sectionList.application()));
}

void reloadNavigationLook(UIKit::UIViewController& screen) {
    auto navigation = screen.navigationController();
    // A screen outside a navigation controller has nothing to reload, so callers need not check
    // first.
    if (!navigation) return;
    reloadLanguageLayout(*navigation);
    reloadTheme(*navigation, true);
}

}  // namespace plexora
