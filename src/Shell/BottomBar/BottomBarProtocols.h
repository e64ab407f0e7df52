#pragma once
// How the bottom-bar screen, its presenter, its tabs data source and the
// More tab talk.

#include "PluginController/Views/ActionLoadingProtocol.h"
#include "Shell/OneColumnLayout/OneColumnProtocols.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/SectionList.h"

#include <memory>

namespace plexora {

class SectionListInteractorInputProtocol;

class BottomBarPresenterProtocol : public SectionLanguageSettingProtocol, public SectionListOfflineHandlingProtocol {
public:
    ~BottomBarPresenterProtocol() override;
    virtual void kqViewDidLoad() = 0;
    virtual void changeInSectionLayout(const RIRavaRodidirov::SectionList& sectionList) = 0;
    virtual void changeIn(const std::shared_ptr<UIKit::UIViewController>& sectionController) = 0;
    virtual void fetchSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo, bool offline) = 0;
    virtual std::shared_ptr<SectionListInteractorInputProtocol> interactor() const = 0;
};

class BottomBarViewProtocol : public virtual ActionLoadingProtocol {
public:
    ~BottomBarViewProtocol() override;
    virtual std::shared_ptr<BottomBarPresenterProtocol> presenter() const = 0;
    virtual void reload(const RIRavaRodidirov::SectionList& sectionList) = 0;
    // A component was opened from the More list.
    virtual void pushed(const RIRavaRodidirov::Component& component) = 0;
    // The line above the bar while the More list shows.
    virtual void moreListAppeared() = 0;
};

}  // namespace plexora
