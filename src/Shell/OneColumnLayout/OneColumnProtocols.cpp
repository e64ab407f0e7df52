/*
 * Defines the protocols' destructors out of line, though they do nothing of their own. Each is its
 * class's first virtual function that is neither pure nor inline, so common ABIs emit the vtable
 * just here.
 */
#include "Shell/OneColumnLayout/OneColumnProtocols.h"

namespace plexora {

SectionLanguageSettingProtocol::~SectionLanguageSettingProtocol() = default;
SectionListOfflineHandlingProtocol::~SectionListOfflineHandlingProtocol() = default;
ComponentListRouterProtocol::~ComponentListRouterProtocol() = default;
OneColumnRouterProtocol::~OneColumnRouterProtocol() = default;
OneColumnPresenterProtocol::~OneColumnPresenterProtocol() = default;
OneColumnViewProtocol::~OneColumnViewProtocol() = default;
OneColumnSearchProtocol::~OneColumnSearchProtocol() = default;
OneColumnListViewProtocol::~OneColumnListViewProtocol() = default;
OneColumnViewControllerDelegate::~OneColumnViewControllerDelegate() = default;

}  // namespace plexora
