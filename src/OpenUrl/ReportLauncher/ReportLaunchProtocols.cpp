/*
 * Defines the protocols' virtual destructors out of line; under the Itanium C++ ABI this also
 * places each protocol's vtable in this one object file.
 */
#include "OpenUrl/ReportLauncher/ReportLaunchProtocols.h"

namespace plexora {

ReportLauncherViewProtocol::~ReportLauncherViewProtocol() = default;
ReportLaunchPresenterProtocol::~ReportLaunchPresenterProtocol() = default;
ReportLaunchInteractorOutputProtocol::~ReportLaunchInteractorOutputProtocol() = default;
ReportLaunchInteractorInputProtocol::~ReportLaunchInteractorInputProtocol() = default;
ReportLaunchRouterProtocol::~ReportLaunchRouterProtocol() = default;

}  // namespace plexora
