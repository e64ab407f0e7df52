#pragma once
// The section launcher's module: a cover in the application's colour with
// its name, a loader and its icon or company logo, shown while the section
// list loads; then the layout the list names, or the no-component screen.

#include "PluginController/Views/ContentLoadingProtocol.h"

#include "RIRavaRodidirov/SectionList.h"

#include "Base/Error.h"

namespace plexora {

class SectionLauncherViewProtocol : public ContentLoadingProtocol {
public:
    ~SectionLauncherViewProtocol() override;
    virtual void renderedSectionList(const RIRavaRodidirov::SectionList& sectionList, bool fromFile) = 0;
    virtual void removeLauncherView() = 0;
};

class SectionLauncherRouterProtocol {
public:
    virtual ~SectionLauncherRouterProtocol();
    virtual void pushRespectiveLayout(const RIRavaRodidirov::SectionList& sectionList) = 0;
    virtual void pushErrorController(const Base::Error& error) = 0;
};

class SectionLauncherPresenterProtocol {
public:
    virtual ~SectionLauncherPresenterProtocol();
    virtual void launch(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) = 0;
    virtual void fetchSectionList(bool isOffline) = 0;
    virtual SectionLauncherRouterProtocol& router() = 0;
};

}  // namespace plexora
